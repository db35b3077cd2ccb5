/*
 * Reads the first sheet of an OpenDocument zip by walking its content.xml with a stream reader.
 * readOds opens the archive and finds the table, readTable and readRow keep the row and column
 * positions, and cellText gathers the text that goes to the SheetBuilder. They share one reader: a
 * helper that consumes an element is entered on its start tag and leaves the reader on the
 * matching end tag, so attributes must be read before the content. Broken XML ends the loops
 * through atEnd and is reported once, in readOds.
 */
#include "sheets/OdsRead.h"

#include "sheets/SheetBuilder.h"
#include "sheets/SheetNumbers.h"
#include "sheets/SheetXml.h"
#include "sheets/ZipEntries.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kContentPart = QStringLiteral("content.xml");
const QString kManifestPart = QStringLiteral("META-INF/manifest.xml");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kDrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
// Sheets repeat their empty tail up to the last row and column there can be; the
// count only moves positions, it is never spent cell by cell past the limits.
constexpr qint64 kMaxRepeat = qint64(1) << 31;
// Caps columns as well as rows. With counts held to kMaxRepeat, a position plus a count stays far
// below the qint64 limit however many repeats a file lists.
constexpr qint64 kFarRow = qint64(1) << 40;

bool isElement(const QXmlStreamReader& xml, const QString& ns, QStringView name) {
    return xml.name() == name && xml.namespaceUri() == ns;
}

// A missing, unreadable, zero or negative count means one, so an element takes at least one place.
qint64 repeatCount(const QXmlStreamReader& xml, QLatin1String attribute) {
    bool ok = false;
    const qint64 count = xml.attributes().value(kTableNs, attribute).toLongLong(&ok);
    return ok && count >= 1 ? std::min(count, kMaxRepeat) : 1;
}

void appendCapped(QString& text, QStringView more) {
    // Lets one character more than the cell limit through, so that SheetBuilder still sees the
    // text as too long, cuts it and counts it in its note.
    const qsizetype room = SheetBuilder::kMaxCellChars + 1 - text.size();
    if (room > 0) text += more.first(std::min(room, more.size()));
}

// The text of the `<text:p>` or `<text:h>` the reader stands on, up to its end:
// runs of blanks, tabs and line breaks as elements, spans and links as their text.
QString paragraphText(QXmlStreamReader& xml) {
    QString text;
    // Open elements, the paragraph itself included. The branches that call skipCurrentElement
    // consume the end tag there, so they leave the depth alone.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            appendCapped(text, xml.text());
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (isElement(xml, kTextNs, u"s")) {
                bool ok = false;
                const qint64 count = xml.attributes().value(kTextNs, QLatin1String("c")).toLongLong(&ok);
                const qsizetype room = SheetBuilder::kMaxCellChars + 1 - text.size();
                // A missing count is one blank. The count is held to the room left before the
                // string is made, so a huge number in the file cannot allocate a huge string.
                text += QString(std::clamp<qint64>(ok ? count : 1, 0, std::max<qsizetype>(room, 0)), u' ');
                xml.skipCurrentElement();
            } else if (isElement(xml, kTextNs, u"tab")) {
                appendCapped(text, u"\t");
                xml.skipCurrentElement();
            } else if (isElement(xml, kTextNs, u"line-break")) {
                appendCapped(text, u" ");
                xml.skipCurrentElement();
            } else if (isElement(xml, kTextNs, u"note") || isElement(xml, kOfficeNs, u"annotation")) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        }
    }
    return text;
}

// A cell without paragraphs shows its value.
QString valueText(const QXmlStreamAttributes& a) {
    const QStringView type = a.value(kOfficeNs, QLatin1String("value-type"));
    double number = 0;
    const bool isNumber = sheetnumbers::parseNumber(a.value(kOfficeNs, QLatin1String("value")), &number);
    // A number that does not parse falls through to the last line, which gives the attribute as it
    // is written, or empty text if there is none.
    if ((type == u"float" || type == u"currency") && isNumber) return sheetnumbers::numberText(number);
    if (type == u"percentage" && isNumber) return sheetnumbers::percentText(number);
    if (type == u"date") return sheetnumbers::dateTimeText(a.value(kOfficeNs, QLatin1String("date-value")));
    if (type == u"time") return sheetnumbers::durationText(a.value(kOfficeNs, QLatin1String("time-value")));
    if (type == u"boolean") {
        const QStringView value = a.value(kOfficeNs, QLatin1String("boolean-value"));
        return value == u"true" || value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    if (type == u"string") return a.value(kOfficeNs, QLatin1String("string-value")).toString();
    return a.value(kOfficeNs, QLatin1String("value")).toString();
}

// The text of the `<table:table-cell>` the reader stands on, up to its end: its
// paragraphs joined by a blank, without its comments and drawings.
QString cellText(QXmlStreamReader& xml) {
    // Taken now because the reader moves on to other tokens below, and valueText needs the
    // attributes of the cell's own start tag.
    const QXmlStreamAttributes attributes = xml.attributes();
    QStringList paragraphs;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (isElement(xml, kTextNs, u"p") || isElement(xml, kTextNs, u"h")) {
                paragraphs.append(paragraphText(xml));
            } else if (isElement(xml, kOfficeNs, u"annotation") || isElement(xml, kTableNs, u"table") ||
                       xml.namespaceUri() == kDrawNs) {
                xml.skipCurrentElement();
            } else {
                ++depth;
            }
        }
    }
    // An empty paragraph still counts as one, so such a cell comes out empty instead of showing
    // its value.
    return paragraphs.isEmpty() ? valueText(attributes) : paragraphs.join(u' ');
}

// The `<table:table-row>` the reader stands on, up to its end, repeated `rowCount` times from `row`.
void readRow(QXmlStreamReader& xml, qint64 row, qint64 rowCount, SheetBuilder& builder) {
    qint64 column = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Each child is consumed up to its own end tag, so the first end tag met here is the
        // row's.
        if (token == QXmlStreamReader::EndElement) break;
        if (token != QXmlStreamReader::StartElement) continue;
        if (isElement(xml, kTableNs, u"table-cell")) {
            const qint64 columnCount = repeatCount(xml, QLatin1String("number-columns-repeated"));
            builder.setRepeated(row, rowCount, column, columnCount, cellText(xml));
            // The position moves even when the cell is empty: a blank repeated 3 times from column
            // 0 puts the next cell in column 3.
            column = std::min(column + columnCount, kFarRow);
        } else if (isElement(xml, kTableNs, u"covered-table-cell")) {
            // The cell under a merged one shows nothing.
            column = std::min(column + repeatCount(xml, QLatin1String("number-columns-repeated")), kFarRow);
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
}

// The `<table:table>` the reader stands on, up to its end; rows may sit in groups.
void readTable(QXmlStreamReader& xml, SheetBuilder& builder) {
    qint64 row = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            if (isElement(xml, kTableNs, u"table-row")) {
                const qint64 rowCount = repeatCount(xml, QLatin1String("number-rows-repeated"));
                readRow(xml, row, rowCount, builder);
                row = std::min(row + rowCount, kFarRow);
            } else if (isElement(xml, kTableNs, u"table-row-group") ||
                       isElement(xml, kTableNs, u"table-header-rows") ||
                       isElement(xml, kTableNs, u"table-rows")) {
                // Groups only add a level; the row position runs on through them, so grouped rows
                // keep their place in the sheet.
                ++depth;
            } else {
                xml.skipCurrentElement();
            }
        }
    }
}

// Without a manifest, or with one that cannot be read, the file counts as not encrypted and
// reading goes on to the content.
bool isEncrypted(const ZipEntries& zip) {
    if (!zip.contains(kManifestPart)) return false;
    const Result<QByteArray> manifest = zip.read(kManifestPart);
    return manifest && manifest->contains("encryption-data");
}

}  // namespace

Result<SheetGrid> readOds(const QByteArray& bytes, const SheetLimits& limits) {
    Result<ZipEntries> opened = ZipEntries::open(bytes);
    if (!opened) return opened.status();
    const ZipEntries& zip = opened.value();
    if (!zip.contains(kContentPart)) {
        return Status::failure(QStringLiteral("not a spreadsheet file (the zip archive has no content.xml)"));
    }
    // Checked before parsing, as encrypted content would otherwise end in an error that hides the
    // real reason.
    if (isEncrypted(zip)) return Status::failure(QStringLiteral("it is protected by a password"));
    const Result<QByteArray> content = zip.read(kContentPart);
    if (!content) return content.status();

    SheetBuilder builder(limits);
    bool spreadsheet = false;
    bool sheet = false;
    QXmlStreamReader xml(content.value());
    // Stops after the first sheet, so what follows it in the document is not parsed.
    while (!xml.atEnd() && !sheet) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (isElement(xml, kOfficeNs, u"spreadsheet")) {
            spreadsheet = true;
        } else if (spreadsheet && isElement(xml, kTableNs, u"table")) {
            sheet = true;
            readTable(xml, builder);
        }
    }
    // Comes before the two checks below, because broken XML can end the loop before a sheet is
    // reached.
    if (xml.hasError()) return Status::failure(sheetxml::errorText(kContentPart, xml));
    if (!spreadsheet)
        return Status::failure(QStringLiteral("not a spreadsheet (the document holds no sheets)"));
    if (!sheet) return Status::failure(QStringLiteral("the workbook has no sheet"));
    return builder.finish();
}
