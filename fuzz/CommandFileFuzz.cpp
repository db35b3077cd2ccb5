// Command files (menus, toolbar, INI-editor description, favorites, history).
// Input: byte 0 picks the value set, byte 1 the entry room, byte 2 the field room;
// the rest is the file.
// Properties: the reader answers within its room, no value holds a line break, and
// for the path set an entry written back with quoted values reads back the same.
#include "FuzzSupport.h"

#include "core/CommandFile.h"
#include "core/OwnFileText.h"

namespace {

using commandfile::ValueSet;

bool isWord(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    }
    return true;
}

// An entry as the favorites and history writers put it down.
QString pathEntryLine(const QStringList& fields) {
    QStringList values;
    for (const QString& v : fields.mid(1)) values.append(commandfile::quotePathValue(v));
    return fields[0] + QStringLiteral(":=") + values.join(u',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const ValueSet sets[] = {ValueSet::Menu, ValueSet::MenuSlash, ValueSet::IniEditor, ValueSet::Paths};
    const ValueSet set = sets[data[0] % 4];
    const int maxEntries = 1 + data[1];
    const int maxFields = data[2] % 12;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 3, qsizetype(size - 3));

    const QString path = fuzz::scratchDir() + QStringLiteral("/menu.vorn");
    fuzz::writeFile(path, bytes);
    Result<commandfile::Parsed> parsed = commandfile::ReadCommandFile(path, set, maxEntries, maxFields);
    FUZZ_CHECK(parsed.ok(), parsed.message());

    const qsizetype lineCount = splitLines(decodeOwnFile(bytes).text).size();
    const qsizetype entryLines = std::max<qsizetype>(0, lineCount - 1);
    FUZZ_CHECK(parsed->entries.size() <= maxEntries, QString::number(parsed->entries.size()));
    FUZZ_CHECK(parsed->entries.size() + parsed->droppedLines == entryLines,
               QStringLiteral("%1 + %2 != %3").arg(parsed->entries.size()).arg(parsed->droppedLines).arg(entryLines));
    FUZZ_CHECK(parsed->title.isEmpty() || isWord(parsed->title), parsed->title);
    for (const QStringList& fields : parsed->entries) {
        FUZZ_CHECK(!fields.isEmpty() && fields.size() <= std::max(1, maxFields), fields.join(u'|'));
        for (const QString& f : fields) FUZZ_CHECK(!fuzz::holdsLineBreak(f), f);
    }

    if (set != ValueSet::Paths) return 0;
    for (const QStringList& fields : parsed->entries.mid(0, 64)) {
        if (!isWord(fields[0])) continue;
        const QString line = pathEntryLine(fields);
        const commandfile::Parsed again = commandfile::ReadCommandLines({QString(), line}, set, 1, maxFields);
        FUZZ_CHECK(again.entries.size() == 1, line);
        for (qsizetype i = 0; i < std::max(fields.size(), again.entries[0].size()); ++i) {
            FUZZ_CHECK(again.entries[0].value(i) == fields.value(i),
                       QStringLiteral("field %1 of %2 read back as \"%3\"").arg(i).arg(line, again.entries[0].value(i)));
        }
    }
    return 0;
}
