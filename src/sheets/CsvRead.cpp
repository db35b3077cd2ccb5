/*
 * Turns the bytes of a comma-separated file into a sheet in one pass over the decoded text. The
 * bytes are first decoded whole, then the first record decides the separator, and then the fields
 * are handed one by one to a SheetBuilder, which applies the limits. Remarks about the encoding or
 * an open quote go to that same builder, so they come back with the grid instead of as a failure.
 */
#include "sheets/CsvRead.h"

#include "core/CodePage.h"
#include "sheets/SheetBuilder.h"

#include <QStringDecoder>

namespace {

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

QString decodedText(QByteArrayView bytes, SheetBuilder& builder) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(bytes.sliced(2));
    }
    // Stateless makes a sequence cut off at the end of the bytes count as an error too, so such a
    // file falls to Windows-1251 below.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    builder.addNote(QStringLiteral("The file is not UTF-8 text; it was read as Windows-1251 (Cyrillic)."));
    return cp1251::decode(bytes);
}

// Separators counted outside quotes in the first record.
QChar separatorOf(QStringView text) {
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    qsizetype tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"') {
            // A doubled quote flips this twice and leaves the state as it was.
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (isLineEnd(c)) {
            break;
        } else if (c == u',') {
            ++commas;
        } else if (c == u';') {
            ++semicolons;
        } else if (c == u'\t') {
            ++tabs;
        }
    }
    // With a;b,c;d there are two semicolons to one comma, so the semicolon wins; a tie goes to the
    // comma.
    if (semicolons > commas) return u';';
    if (tabs > 0 && commas == 0 && semicolons == 0) return u'\t';
    return u',';
}

qsizetype lineNumberAt(QStringView text, qsizetype position) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        // A CR followed by LF is not counted, as its LF will be, so the pair adds one line.
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) ++line;
    }
    return line;
}

}  // namespace

SheetGrid readCsv(QByteArrayView bytes, const SheetLimits& limits) {
    SheetBuilder builder(limits);
    const QString text = decodedText(bytes, builder);
    const QChar separator = separatorOf(text);
    const qsizetype size = text.size();
    qint64 row = 0;
    qint64 column = 0;
    qsizetype i = 0;
    while (i < size) {
        QString field;
        if (text[i] == u'"') {
            const qsizetype opened = i++;
            bool closed = false;
            while (i < size) {
                const qsizetype quote = text.indexOf(u'"', i);
                if (quote < 0) break;
                field += QStringView(text).sliced(i, quote - i);
                // A doubled quote stands for one: "a""b" gives a"b.
                if (quote + 1 < size && text[quote + 1] == u'"') {
                    field += u'"';
                    i = quote + 2;
                } else {
                    i = quote + 1;
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                field += QStringView(text).sliced(std::min(i, size));
                i = size;
                builder.addNote(QStringLiteral("The quote that opens a field on line %1 is never closed; "
                                               "the field was read to the end of the file.")
                                    .arg(lineNumberAt(text, opened)));
            }
        }
        // Unquoted text, and anything after a closing quote, up to the separator.
        const qsizetype start = i;
        while (i < size && text[i] != separator && !isLineEnd(text[i])) ++i;
        field += QStringView(text).sliced(start, i - start);
        builder.setCell(row, column, field);

        if (i >= size) break;
        if (text[i] == separator) {
            ++column;
            ++i;
            if (i == size) break;  // a trailing separator: the last field is empty
            continue;
        }
        // CR LF is one line end; taken as two it would add an empty row after the record.
        i += text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1;
        // A line end that closes the text moves to a new row, but the loop stops before a cell is
        // set there.
        ++row;
        column = 0;
    }
    return builder.finish();
}
