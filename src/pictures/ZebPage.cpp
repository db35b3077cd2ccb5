/*
 * Turns the bytes of a Zeb page into lists of text fields, one list per line, without judging what
 * the fields mean. readZebFile() reads the file and hands the bytes to LoadZebPage(), which checks
 * the byte and line limits before it splits and the field limit while it splits. Each character is
 * kept in the current field, taken as a separator or a quote, or dropped.
 */
#include "pictures/ZebPage.h"

#include "core/CodePage.h"
#include "core/FileRead.h"
#include "core/OwnFileText.h"

namespace {

bool keptInHeader(QChar c) {
    const char16_t u = c.unicode();
    return u == u'.' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Outside quotes a record keeps these and drops the rest (":" and ";" among them).
bool keptInRecord(QChar c) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'(' || u == u')' || u == u'-' || u == u'.' || u == u'/' || u == u'?' ||
        u == u'\\' || u == u'_' || u == u'|')
        return true;
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) return true;
    // The Cyrillic letters, bytes 192 to 255 of Windows-1251, whichever way the file was stored.
    return cp1251::fromUnicode(u) >= 192;
}

// Fields are only ever appended to; a separator opens the next one, empty until written.
void append(QStringList& fields, int field, QChar c) {
    fields[field].append(c);
}

QString tooManyFields(int line) {
    return QStringLiteral("line %1 of the Zeb page has more than %2 fields").arg(line).arg(zeb::kMaxFields);
}

}  // namespace

// Works through a record in one pass. Text=10,20,"a,b" gives the four fields Text, 10, 20 and a,b:
// the quotes go, and the comma between them stays as text.
Result<ZebPage> LoadZebPage(const QByteArray& bytes) {
    if (bytes.size() > zeb::kMaxBytes)
        return Result<ZebPage>::failure(QStringLiteral("the Zeb page is %1 bytes; a page is at most %2 MB")
                                            .arg(bytes.size())
                                            .arg(zeb::kMaxBytes / (1024 * 1024)));
    const QStringList lines = splitLines(decodeOwnFile(bytes).text);
    if (lines.size() > zeb::kMaxLines)
        return Result<ZebPage>::failure(QStringLiteral("the Zeb page has %1 lines; a page has at most %2")
                                            .arg(lines.size())
                                            .arg(zeb::kMaxLines));
    ZebPage page;
    page.lines.reserve(lines.size());
    bool quoted = false;  // carried from one record line to the next
    for (qsizetype l = 0; l < lines.size(); ++l) {
        // One entry exists from the start, so the list holds field + 1 entries and a blank line
        // still yields one empty field.
        QStringList fields{QString()};
        int field = 0;
        for (const QChar c : lines.at(l)) {
            bool nextField = false;
            // The header knows no quotes, and only a comma splits it; an equals sign there is
            // dropped.
            if (l == 0) {
                if (keptInHeader(c)) append(fields, field, c);
                nextField = c == u',';
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (quoted) {
                append(fields, field, c);
            } else if (keptInRecord(c)) {
                append(fields, field, c);
            } else {
                nextField = c == u'=' || c == u',';
            }
            if (!nextField) continue;
            // Indexes 0 to 499 pass; the separator that would open a 501st field is refused.
            if (++field >= zeb::kMaxFields) return Result<ZebPage>::failure(tooManyFields(int(l) + 1));
            fields.append(QString());
        }
        page.lines.append(std::move(fields));
    }
    return page;
}

Result<ZebPage> readZebFile(const QString& path) {
    Result<QByteArray> bytes = readWholeFile(path, zeb::kMaxBytes);
    if (!bytes) return Result<ZebPage>::failure(bytes.message());
    Result<ZebPage> page = LoadZebPage(bytes.value());
    // The splitter's messages get the path put in front; a read failure above is passed on as it
    // came.
    if (!page) return Result<ZebPage>::failure(QStringLiteral("%1: %2").arg(path, page.message()));
    return page;
}
