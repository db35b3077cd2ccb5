/*
 * Turns the bytes of a Kiva file into a KivaDocument and back, working by line number and not as
 * an HTML parser. Reading checks the size, then the two marker lines on the raw bytes, and only
 * then splits the file, copies the property lines and cuts the trailer off the text. Writing
 * checks the document, puts head, text and trailer into one list of lines, checks its characters
 * and size, and encodes it. Both directions take line numbers and trailer from kiva::layout, so a
 * change there affects reading and writing alike.
 */
#include "kiva/KivaFile.h"

#include "core/CodePage.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"
#include "kiva/KivaLayout.h"

namespace kiva {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr int kNamedCharacters = 8;  // a refusal names this many characters at most

bool sameTag(const QString& line, QLatin1String tag) {
    return line.trimmed().compare(tag, Qt::CaseInsensitive) == 0;
}

// Where the text ends in lines[from, end): before the writer's own trailer when the
// file ends with it; before whatever trailer an editor elsewhere left (tags in
// another case or with blanks, an extra line break, "</html>" or "</body>" alone,
// both on one line); at the end of the file when none can be told.
qsizetype textEnd(const QStringList& lines, qsizetype from) {
    // The exact trailer is tried first and cut once. A text whose own last line is "</html>"
    // therefore comes back whole: the writer's three lines go and the text's line stays.
    const qsizetype end = lines.size();
    const QStringList& trailer = layout::trailerLines();
    if (end - from >= trailer.size() && lines.sliced(end - trailer.size()) == trailer)
        return end - trailer.size();
    // Blank lines around the tags belong to the trailer, but only once a tag is found.
    auto skipBlank = [&](qsizetype e) {
        while (e > from && lines[e - 1].trimmed().isEmpty()) --e;
        return e;
    };
    auto tagBefore = [&](qsizetype e, const char* tag) {
        return e > from && sameTag(lines[e - 1], QLatin1String(tag));
    };
    // For "a", "", "</BODY>", "</html>", "" with from 0: last is 4, the tags move e to 2, and the
    // empty line before them moves it to 1, so only "a" is text.
    const qsizetype last = skipBlank(end);
    qsizetype e = last - 1;
    if (tagBefore(last, "</html>")) {
        if (const qsizetype body = skipBlank(e); tagBefore(body, "</body>")) e = body - 1;
    } else if (!tagBefore(last, "</body></html>") && !tagBefore(last, "</body>")) {
        // Returns end and not last, so blank lines at the end of a text without a trailer are
        // kept.
        return end;  // no trailer that can be told: every line is text
    }
    // Takes one line at most, and only a wholly empty one: further empty lines belong to the text.
    if (e > from && lines[e - 1].isEmpty()) --e;  // the writer's empty line before "</body>"
    return e;
}

bool holdsLineBreak(const QString& s) {
    return s.contains(u'\r') || s.contains(u'\n');
}

bool misreadAsUtf8(const QByteArray& cp1251Bytes) {
    for (char c : cp1251Bytes) {
        // Plain ASCII reads the same in both encodings, so a check is needed only from the first
        // byte of 0x80 or more. The bytes D0 B0 are two characters in Windows-1251 but valid UTF-8
        // for one Cyrillic letter.
        if (static_cast<unsigned char>(c) >= 0x80) return isValidUtf8(cp1251Bytes);
    }
    return false;
}

Status checkLines(const KivaDocument& doc) {
    for (int i = 0; i < kSlots; ++i) {
        if (!holdsLineBreak(doc.properties[size_t(i)])) continue;
        const KivaSlot* slot = kivaSlot(i);
        const QString name =
            slot ? QStringLiteral("\"%1\"").arg(slot->label.chopped(2)) : QStringLiteral("P%1").arg(i);
        return Status::failure(
            QStringLiteral("The Kiva document is not saved: its property %1 holds a line break").arg(name));
    }
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        if (holdsLineBreak(doc.lines[i]))
            return Status::failure(
                QStringLiteral("The Kiva document is not saved: line %1 of its text holds a line break")
                    .arg(i + 1));
    }
    return Status::success();
}

Status checkCharacters(const QStringList& fileLines) {
    QStringList named;
    for (const QString& line : fileLines) {
        if (cp1251::canEncode(line)) continue;
        for (qsizetype i = 0; i < line.size() && named.size() < kNamedCharacters; ++i) {
            if (cp1251::fromUnicode(line[i].unicode()) >= 0) continue;
            // One character: a surrogate pair is taken whole.
            const bool pair =
                line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
            const QString ch = line.mid(i, pair ? 2 : 1);
            if (pair) ++i;
            if (!named.contains(ch)) named << ch;
        }
        if (named.size() >= kNamedCharacters) break;
    }
    if (named.isEmpty()) return Status::success();
    return Status::failure(
        QStringLiteral("The Kiva document cannot be saved in Windows-1251: %1").arg(named.join(u' ')));
}

}  // namespace

bool isKivaHead(QByteArrayView start) {
    QByteArrayView marker, version;
    int line = 0;
    qsizetype lineStart = 0;
    const qsizetype n = start.size();
    for (qsizetype i = 0; i <= n && line <= layout::kVersionLine; ++i) {
        if (i < n && start[i] != '\r' && start[i] != '\n') continue;
        if (i == n && lineStart == n) break;  // a final line break starts no line
        const QByteArrayView text = start.sliced(lineStart, i - lineStart);
        if (line == layout::kMarkerLine) marker = text;
        if (line == layout::kVersionLine) version = text;
        ++line;
        // CR LF is one break: without this step the LF would count as an empty line and the marker
        // would be looked for on the wrong lines.
        if (i + 1 < n && start[i] == '\r' && start[i + 1] == '\n') ++i;
        lineStart = i + 1;
    }
    return line > layout::kVersionLine && marker == QByteArrayView(layout::kMarker) &&
           version == QByteArrayView(layout::kVersion);
}

Result<KivaDocument> ReadKiva(const QByteArray& bytes) {
    if (bytes.size() > kMaxKivaBytes)
        return Result<KivaDocument>::failure(
            QStringLiteral("The Kiva document is not read: it is larger than %1, the most that is read")
                .arg(byteCountText(kMaxKivaBytes)));
    if (!isKivaHead(bytes))
        return Result<KivaDocument>::failure(QStringLiteral(
            "This is not a Kiva document: its 12th line must read \"Kiva\" and its 14th \"100\""));
    OwnLines file = splitOwnFile(bytes);
    const QStringList& lines = file.lines;
    // Every propertyLine() index lies below kLeastLines, so this check keeps the loop that copies
    // the properties inside the list.
    if (lines.size() < layout::kLeastLines)
        return Result<KivaDocument>::failure(
            QStringLiteral("The Kiva document is cut short: it has %1 lines, its properties need %2")
                .arg(lines.size())
                .arg(layout::kLeastLines));
    KivaDocument doc;
    for (int i = 0; i < kSlots; ++i) doc.properties[size_t(i)] = lines[layout::propertyLine(i)];
    if (lines.size() > layout::kTextStart) {
        const qsizetype end = textEnd(lines, layout::kTextStart);
        doc.lines = lines.sliced(layout::kTextStart, end - layout::kTextStart);
    }
    return doc;
}

Result<QByteArray> WriteKiva(const KivaDocument& doc) {
    if (Status lines = checkLines(doc); !lines) return lines;
    QStringList fileLines = layout::headLines(doc.properties);
    fileLines << doc.lines << layout::trailerLines();
    if (Status characters = checkCharacters(fileLines); !characters) return characters;
    qint64 total = 0;
    // One byte a character, as checkCharacters has passed, plus CR LF; the size is known before
    // anything is encoded.
    for (const QString& line : std::as_const(fileLines)) total += line.size() + 2;
    // Checked on the Windows-1251 size; the UTF-8 form is checked again below.
    if (total > kMaxKivaBytes)
        return Result<QByteArray>::failure(
            QStringLiteral("The Kiva document is not saved: its file would be larger than %1, "
                           "the most that is read back")
                .arg(byteCountText(kMaxKivaBytes)));
    QByteArray bytes;
    bytes.reserve(total);
    for (const QString& line : std::as_const(fileLines)) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    if (!misreadAsUtf8(bytes)) return bytes;
    QByteArray utf8(kUtf8Bom);
    for (const QString& line : std::as_const(fileLines)) {
        utf8 += line.toUtf8();
        utf8 += "\r\n";
    }
    // A Cyrillic letter takes two bytes in UTF-8: a line of ten grows from 12 bytes to 22, so a
    // file within the limit above can exceed it here.
    if (utf8.size() > kMaxKivaBytes)
        return Result<QByteArray>::failure(
            QStringLiteral("The Kiva document is not saved: its file would be larger than %1, "
                           "the most that is read back")
                .arg(byteCountText(kMaxKivaBytes)));
    return utf8;
}

}  // namespace kiva
