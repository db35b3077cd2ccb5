// Settings files: any bytes as the file, then one write.
// Input: "section<TAB>key<TAB>value" NUL file bytes (without a NUL, all of it is the file).
// Properties: every read answers; a value written reads back as written (a value with
// a line break reads back as one line); a write changes or adds only its own lines,
// so every other line, its bytes and every other key survive; a number written reads
// back; a file that could not be read is not written.
#include "FuzzSupport.h"

#include "core/OwnFileText.h"
#include "core/ProfileFile.h"

#include <algorithm>
#include <cstring>

namespace {

struct Entry {
    QString section, key, value;
};

// A name as the program passes it: one line, no blanks at its ends, not
// mistakable for a comment, a section line or an assignment.
bool usableKey(const QString& key) {
    return !key.isEmpty() && key == key.trimmed() && !fuzz::holdsLineBreak(key) && !key.contains(u'=') &&
           !key.startsWith(u'[') && !key.startsWith(u';') && !key.startsWith(u'#');
}
bool usableSection(const QString& section) {
    return !section.isEmpty() && section == section.trimmed() && !fuzz::holdsLineBreak(section) &&
           !section.contains(u']');
}
// A value comes back exactly when the reader has nothing to take off it.
bool comesBackExactly(const QString& v) {
    if (fuzz::holdsLineBreak(v) || v != v.trimmed()) return false;
    return !(v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front());
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Every key the file shows, with its value; bounded so that a file of many tiny
// sections cannot make one input run for seconds.
QList<Entry> visibleEntries(const ProfileFile& ini) {
    QList<Entry> out;
    for (const QString& section : ini.sections().mid(0, 16)) {
        for (const QString& key : ini.keys(section).mid(0, 16)) {
            out.append({section, key, ini.readString(section, key, QStringLiteral("\x01missing"))});
            (void)parseProfileInteger(out.back().value);
        }
    }
    return out;
}

QStringList linesOf(const QString& path) {
    Result<OwnLines> read = readOwnLines(path);
    return read ? read->lines : QStringList();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::splitInput(data, size, 2);
    const QByteArray params = parts.size() == 2 ? parts[0] : QByteArray("Other\tFuzz\tvalue");
    const QString section = fuzz::param(params, 0);
    const QString key = fuzz::param(params, 1);
    const QString value = fuzz::param(params, 2);
    if (!usableSection(section) || !usableKey(key)) return 0;

    const QString path = fuzz::scratchDir() + QStringLiteral("/options.ini");
    fuzz::writeFile(path, parts.last());
    const QStringList before = linesOf(path);
    const QList<Entry> entries = visibleEntries(ProfileFile(path));

    ProfileFile ini(path);
    if (!ini.readStatus().ok()) {
        // A file that could not be read is never written over.
        FUZZ_CHECK(!ini.writeString(section, key, value).ok(), path);
        FUZZ_CHECK(fuzz::readFile(path) == parts.last(), path);
        return 0;
    }
    FUZZ_CHECK(ini.writeString(section, key, value).ok(), path);
    const QString back = ProfileFile(path).readString(section, key, QStringLiteral("\x01missing"));
    if (comesBackExactly(value)) FUZZ_CHECK(back == value, back);
    FUZZ_CHECK(!fuzz::holdsLineBreak(back), back);
    (void)ini.readColor(section, key, 0);
    (void)ini.readSwitch(section, key, false);

    // The lines before and after the change are the old ones; at most one old line
    // (the key's) was replaced, and at most two (a section and the key) were added.
    const QStringList after = linesOf(path);
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const qsizetype removed = before.size() - head - tail;
    const qsizetype added = after.size() - head - tail;
    FUZZ_CHECK(removed <= 1 && added >= removed && added <= removed + 2,
               QStringLiteral("removed %1, added %2").arg(removed).arg(added));

    // Byte for byte, too: the mark, the line ends and the encoding stay, unless the
    // encoding had to change to keep every character.
    const QByteArray bytesAfter = fuzz::readFile(path);
    const bool asciiValue = std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (asciiValue && !fuzz::holdsLineBreak(value) &&
        decodeOwnFile(parts.last()).encoding == decodeOwnFile(bytesAfter).encoding) {
        FUZZ_CHECK(fuzz::changedWithinOneLine(parts.last(), bytesAfter), QString::fromLatin1(bytesAfter.left(200).toHex(' ')));
    }

    ProfileFile reread(path);
    for (const Entry& e : entries) {
        if (same(e.section, section) && same(e.key, key)) continue;
        FUZZ_CHECK(reread.readString(e.section, e.key, QStringLiteral("\x01missing")) == e.value,
                   e.section + u'/' + e.key);
    }

    // Numbers: what is written as a number reads back as that number.
    int number = 0;
    const QByteArray raw = value.toUtf8();
    std::memcpy(&number, raw.constData(), size_t(std::min<qsizetype>(raw.size(), sizeof number)));
    FUZZ_CHECK(ini.writeInteger(section, key, number).ok(), path);
    FUZZ_CHECK(ProfileFile(path).readInteger(section, key, ~number) == number, QString::number(number));
    return 0;
}
