/*
 * Turns the first sheet of a zipped XML workbook into a SheetGrid. readXlsx follows the package
 * from part to part: the root relationships name the workbook, the workbook gives its date system
 * and the id of its first sheet, and the workbook's own relationships lead to the sheet, the
 * shared strings and the styles. Strings and styles have to be loaded before the sheet, because
 * its cells refer to both by index. Parts are streamed through QXmlStreamReader, and a cell
 * reaches the SheetBuilder as finished text. A part that cannot be read ends the work with its own
 * message, except the root relationships, which have a fallback.
 */
#include "sheets/XlsxRead.h"

#include "core/MessageText.h"
#include "sheets/SheetBuilder.h"
#include "sheets/SheetNumbers.h"
#include "sheets/SheetXml.h"
#include "sheets/ZipEntries.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

using sheetnumbers::NumberLook;

namespace {

// Also the name quoted when an archive turns out not to hold a workbook, even if the package named
// another part.
const QString kDefaultWorkbook = QStringLiteral("xl/workbook.xml");
// A cell reference past these is no reference (the largest is XFD1048576).
constexpr int kMaxColumnLetters = 4;
// Nine digits stay below 10^9, so neither the conversion nor the later minus one can overflow a
// qint64.
constexpr int kMaxRowDigits = 9;

struct Relationship {
    QString type;
    // Also empty when resolveTarget finds that the path climbs out of the archive, so callers have
    // one test for both cases.
    QString target;  // the part's name in the archive; empty when it points outside
};

struct Workbook {
    bool hasSheet = false;
    QString firstSheetId;
    bool date1904 = false;
    // Set once a `<workbook>` element is seen; it tells a workbook without sheets from some other
    // XML stored under the workbook's name.
    bool isWorkbook = false;
};

// The raw content of one `<c>`. The type decides in cellText whether `value` or `inlineText`
// counts and whether `style` matters.
struct Cell {
    QString type;
    QString value;
    QString inlineText;
    int style = 0;
};

// Keeps the trailing slash: "xl/workbook.xml" gives "xl/". Without a slash lastIndexOf gives -1,
// so the result is empty, which stands for the archive's root.
QString directoryOf(const QString& part) {
    return part.left(part.lastIndexOf(u'/') + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty name gives "_rels/.rels", the
// relationships of the package itself.
QString relationshipsPartOf(const QString& part) {
    return directoryOf(part) + QStringLiteral("_rels/") + part.mid(part.lastIndexOf(u'/') + 1) +
           QStringLiteral(".rels");
}

// Targets are relative to the part's directory, or from the archive's root with a leading '/'.
QString resolveTarget(const QString& fromDirectory, QString target) {
    target.replace(u'\\', u'/');
    // From "xl/", the target "../custom/a.xml" becomes "custom/a.xml", and "/xl/a.xml" becomes
    // "xl/a.xml" whatever the directory is.
    const QString path = QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : fromDirectory + target);
    // After cleaning, ".." can remain only at the front of a relative path, where it means a place
    // above the archive's root.
    if (path.isEmpty() || path == u"." || path.startsWith(QLatin1String("../")) || path == u"..") return {};
    return path;
}

// Takes the default limit of ZipEntries::read, so a part that unpacks to more than 256 MiB is a
// failure.
Result<QByteArray> readPart(const ZipEntries& zip, const QString& part) {
    return zip.read(part);
}

// `<Relationship Id= Type= Target=>` by id; no part means no relationships.
Result<QHash<QString, Relationship>> readRelationships(const ZipEntries& zip, const QString& ofPart) {
    QHash<QString, Relationship> relationships;
    const QString part = relationshipsPartOf(ofPart);
    if (!zip.contains(part)) return relationships;
    const Result<QByteArray> bytes = readPart(zip, part);
    if (!bytes) return bytes.status();
    QXmlStreamReader xml(bytes.value());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship") continue;
        const QXmlStreamAttributes a = xml.attributes();
        // External relationships stay in the table without a target, so a lookup by their id finds
        // an entry but no part to read.
        const bool external =
            a.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0;
        relationships.insert(
            a.value(QLatin1String("Id")).toString(),
            {a.value(QLatin1String("Type")).toString(),
             external ? QString()
                      : resolveTarget(directoryOf(ofPart), a.value(QLatin1String("Target")).toString())});
    }
    // atEnd() is also true after a parse error, so malformed XML leaves the loop quietly and has
    // to be caught here. The other readers follow the same pattern.
    if (xml.hasError()) return Status::failure(sheetxml::errorText(part, xml));
    return relationships;
}

// Compares only the end of the type, because the strict and transitional forms of the format use
// different URI prefixes for the same kind of part.
QString targetOfType(const QHash<QString, Relationship>& relationships, QStringView typeEnd) {
    for (const Relationship& r : relationships) {
        if (r.type.endsWith(typeEnd) && !r.target.isEmpty()) return r.target;
    }
    return {};
}

Result<Workbook> readWorkbook(const ZipEntries& zip, const QString& part) {
    const Result<QByteArray> bytes = readPart(zip, part);
    if (!bytes) return bytes.status();
    Workbook workbook;
    QXmlStreamReader xml(bytes.value());
    // Stops at the first `<sheet>`. The format puts `<workbookPr>` ahead of the sheets, so the
    // date system is already known by then.
    while (!xml.atEnd() && !workbook.hasSheet) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"workbook") {
            workbook.isWorkbook = true;
        } else if (xml.name() == u"workbookPr") {
            const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
            workbook.date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet") {
            workbook.hasSheet = true;
            // `<sheet>` also has a plain sheetId; the namespaced id is the one that keys the
            // workbook's relationships.
            workbook.firstSheetId = sheetxml::namespacedAttribute(xml, u"id");
        }
    }
    // Once the first sheet is found, nothing after it was read, so an error matters only while
    // there is no sheet.
    if (xml.hasError() && !workbook.hasSheet) return Status::failure(sheetxml::errorText(part, xml));
    return workbook;
}

// "_x000D_" stands for the character U+000D in the text of strings.
QString withEscapesDecoded(QString text) {
    if (!text.contains(QLatin1String("_x"))) return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    // Decoded text is not scanned again, which lets an underscore itself be escaped:
    // "_x005F_x000D_" becomes "_" followed by "x000D_", so the literal text "_x000D_" survives.
    for (const QRegularExpressionMatch& m : escape.globalMatch(text)) {
        decoded += QStringView(text).sliced(from, m.capturedStart() - from);
        // Four hex digits fit one UTF-16 unit exactly; a character beyond U+FFFF comes out of two
        // escapes in a row.
        decoded += QChar(char16_t(m.capturedView(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    decoded += QStringView(text).sliced(from);
    return decoded;
}

// The text of an `<si>` or `<is>` the reader stands on: its `<t>`, and those of its
// rich text runs `<r><t>`, without the phonetic runs `<rPh>`.
QString stringItemText(QXmlStreamReader& xml) {
    QString text;
    // A copy, because the view from name() does not outlast the next readNext(). It lets the same
    // loop end at `</si>` or `</is>`.
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element) break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"t") {
            text += xml.readElementText(QXmlStreamReader::SkipChildElements);
            // Cut to one character over the limit, not to the limit: an overlong text can still be
            // told from one that just fits, while further runs cannot pile up in memory.
            if (text.size() > SheetBuilder::kMaxCellChars) text.truncate(SheetBuilder::kMaxCellChars + 1);
        } else if (xml.name() == u"rPh" || xml.name() == u"phoneticPr") {
            // A phonetic run has a `<t>` of its own, which the loop would otherwise add to the
            // text.
            xml.skipCurrentElement();
        }
    }
    return withEscapesDecoded(text);
}

Result<QStringList> readSharedStrings(const ZipEntries& zip, const QString& part) {
    QStringList strings;
    // A workbook without shared strings is valid, as its cells may hold only numbers or inline
    // text; the list is then empty.
    if (part.isEmpty() || !zip.contains(part)) return strings;
    const Result<QByteArray> bytes = readPart(zip, part);
    if (!bytes) return bytes.status();
    QXmlStreamReader xml(bytes.value());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
            // Empty items are appended too, since cells refer to strings by position and a gap
            // would shift all the later ones.
            strings.append(stringItemText(xml));
        }
    }
    if (xml.hasError()) return Status::failure(sheetxml::errorText(part, xml));
    return strings;
}

// The look of each cell style (`<cellXfs>`), by its index.
Result<QList<NumberLook>> readStyleLooks(const ZipEntries& zip, const QString& part) {
    QList<NumberLook> looks;
    if (part.isEmpty() || !zip.contains(part)) return looks;
    const Result<QByteArray> bytes = readPart(zip, part);
    if (!bytes) return bytes.status();
    // Filled before it is needed, because the format places `<numFmts>` ahead of `<cellXfs>`.
    QHash<int, NumberLook> custom;
    // `<cellStyleXfs>` holds `<xf>` elements as well. Counting those would shift the indexes that
    // the cells' `s` attributes use.
    bool inCellStyles = false;
    QXmlStreamReader xml(bytes.value());
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellStyles = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"numFmt") {
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                          sheetnumbers::formatCodeLook(a.value(QLatin1String("formatCode"))));
        } else if (xml.name() == u"cellXfs") {
            inCellStyles = true;
        } else if (xml.name() == u"xf" && inCellStyles) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            // A format defined in the file wins over the built-in one of the same id; an `<xf>`
            // without numFmtId counts as id 0.
            looks.append(custom.value(id, sheetnumbers::builtInNumberLook(id)));
        }
    }
    if (xml.hasError()) return Status::failure(sheetxml::errorText(part, xml));
    return looks;
}

// "B3" → column 1, row 2.
bool parseCellReference(QStringView reference, qint64* column, qint64* row) {
    qsizetype i = 0;
    qint64 c = 0;
    // Reads up to one letter more than allowed, so that a run that is too long is seen below and
    // refused.
    while (i < reference.size() && i < kMaxColumnLetters + 1 && reference[i].isLetter() &&
           reference[i].unicode() < 128) {
        // Base 26 with digits 1 to 26 and no zero: "AB3" gives 1, then 1 * 26 + 2 = 28, which is
        // column 27 counted from zero.
        c = c * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    const QStringView digits = reference.sliced(i);
    if (i == 0 || i > kMaxColumnLetters || digits.isEmpty() || digits.size() > kMaxRowDigits) return false;
    bool ok = false;
    const qint64 r = digits.toLongLong(&ok);
    // toLongLong would accept a sign, so "B+3" is refused by its first character; row 0 is refused
    // because rows start at 1.
    if (!ok || r < 1 || !digits.front().isDigit()) return false;
    *column = c - 1;
    *row = r - 1;
    return true;
}

// Picks the text by the cell's type first; the style's look counts only for numbers, which have
// type "n" or none.
QString cellText(const Cell& cell, const QStringList& sharedStrings, const QList<NumberLook>& looks,
                 bool date1904) {
    if (cell.type == u"s") {
        bool ok = false;
        const qsizetype index = cell.value.trimmed().toLongLong(&ok);
        // An index that is no number or lies outside the list gives an empty cell rather than a
        // failure of the whole sheet.
        return ok && index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index) : QString();
    }
    if (cell.type == u"inlineStr") return cell.inlineText;
    if (cell.type == u"b") {
        if (cell.value.trimmed() == u"1") return QStringLiteral("TRUE");
        if (cell.value.trimmed() == u"0") return QStringLiteral("FALSE");
        return cell.value;
    }
    if (cell.type == u"d") return sheetnumbers::dateTimeText(cell.value);
    if (!cell.type.isEmpty() && cell.type != u"n") return withEscapesDecoded(cell.value);  // str, e
    double number = 0;
    // A value that does not parse as a number is kept as it is written, so its text is not lost.
    if (!sheetnumbers::parseNumber(cell.value, &number)) return cell.value;
    // A style beyond the list, as when the workbook has no styles part, is shown as General.
    const NumberLook look =
        cell.style >= 0 && cell.style < looks.size() ? looks.at(cell.style) : NumberLook::General;
    switch (look) {
        case NumberLook::Percent:
            return sheetnumbers::percentText(number);
        case NumberLook::Date:
        case NumberLook::Time:
        case NumberLook::ElapsedTime: {
            const QString date = sheetnumbers::serialDateText(number, date1904, look);
            // A number that serialDateText cannot turn into a date comes back empty and is shown
            // as a plain number.
            return date.isEmpty() ? sheetnumbers::numberText(number) : date;
        }
        case NumberLook::General:
            break;
    }
    return sheetnumbers::numberText(number);
}

// The `<c>` the reader stands on, up to its end.
Cell readCell(QXmlStreamReader& xml) {
    Cell cell;
    const QXmlStreamAttributes a = xml.attributes();
    cell.type = a.value(QLatin1String("t")).toString();
    // A cell without `s` uses style 0, the first entry of `<cellXfs>`.
    cell.style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"c") break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"v") {
            cell.value = xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (xml.name() == u"is") {
            cell.inlineText = stringItemText(xml);
        } else {
            // Skipped whole, so that elements nested in it are not mistaken for the cell's own
            // `<v>` or `<is>`.
            xml.skipCurrentElement();  // the formula, extensions
        }
    }
    return cell;
}

Status readSheetCells(const ZipEntries& zip, const QString& part, const QStringList& sharedStrings,
                      const QList<NumberLook>& looks, bool date1904, SheetBuilder& builder) {
    const Result<QByteArray> bytes = readPart(zip, part);
    if (!bytes) return bytes.status();
    QXmlStreamReader xml(bytes.value());
    // Starts at -1 so that a first row without a number becomes row 0.
    qint64 row = -1;
    qint64 nextColumn = 0;
    bool inSheetData = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData") inSheetData = false;
        if (token != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"sheetData") {
            inSheetData = true;
        } else if (inSheetData && xml.name() == u"row") {
            // A row without its number follows the one before.
            bool ok = false;
            const qint64 number = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
            // After r="5", stored as 4, a row without a number becomes 5, the sixth row.
            row = ok && number >= 1 ? number - 1 : row + 1;
            nextColumn = 0;
        } else if (inSheetData && xml.name() == u"c") {
            qint64 column = nextColumn;
            qint64 cellRow = std::max<qint64>(row, 0);
            const QString reference = xml.attributes().value(QLatin1String("r")).toString();
            // A valid reference decides both column and row, even against the enclosing `<row>`.
            // Otherwise the cell goes right after the previous one in the current row.
            if (!parseCellReference(reference, &column, &cellRow)) {
                column = nextColumn;
                cellRow = std::max<qint64>(row, 0);
            }
            // Moves the reader to `</c>`, so the cell's attributes must be taken before this call.
            const Cell cell = readCell(xml);
            builder.setCell(cellRow, column, cellText(cell, sharedStrings, looks, date1904));
            // After a cell at C1, one without a reference lands in column 3, which is D.
            nextColumn = column + 1;
        }
    }
    if (xml.hasError()) return Status::failure(sheetxml::errorText(part, xml));
    return Status::success();
}

}  // namespace

Result<SheetGrid> readXlsx(const QByteArray& bytes, const SheetLimits& limits) {
    Result<ZipEntries> opened = ZipEntries::open(bytes);
    if (!opened) return opened.status();
    // Refers into `opened`, which therefore has to live until the sheet is read.
    const ZipEntries& zip = opened.value();

    // The package names its workbook; the usual place is the fallback.
    QString workbookPart = kDefaultWorkbook;
    const Result<QHash<QString, Relationship>> package = readRelationships(zip, QString());
    // A failure here is not reported: the workbook may still be at its usual place, and the check
    // below decides.
    if (package) {
        const QString named = targetOfType(package.value(), u"/officeDocument");
        if (!named.isEmpty() && zip.contains(named)) workbookPart = named;
    }
    const QString notSpreadsheet =
        QStringLiteral("not a spreadsheet file (the zip archive has no %1)").arg(kDefaultWorkbook);
    if (!zip.contains(workbookPart)) return Status::failure(notSpreadsheet);
    const Result<Workbook> workbook = readWorkbook(zip, workbookPart);
    if (!workbook) return workbook.status();
    if (!workbook->isWorkbook) return Status::failure(notSpreadsheet);
    if (!workbook->hasSheet) return Status::failure(QStringLiteral("the workbook has no sheet"));

    const Result<QHash<QString, Relationship>> relationships = readRelationships(zip, workbookPart);
    if (!relationships) return relationships.status();
    // An unknown id yields a default Relationship, whose empty target leads to the message below.
    const Relationship sheet = relationships->value(workbook->firstSheetId);
    if (sheet.target.isEmpty() || !zip.contains(sheet.target)) {
        const QString why =
            sheet.target.isEmpty()
                ? QStringLiteral("the workbook does not say where it is")
                : QStringLiteral("the zip archive has no %1").arg(escapedForMessage(sheet.target));
        return Status::failure(QStringLiteral("the first sheet is missing (%1)").arg(why));
    }
    if (sheet.type.endsWith(u"/chartsheet") || sheet.type.endsWith(u"/dialogsheet")) {
        return Status::failure(QStringLiteral("the workbook's first sheet is a chart, not a table of cells"));
    }

    const QString directory = directoryOf(workbookPart);
    QString stringsPart = targetOfType(relationships.value(), u"/sharedStrings");
    // Without a relationship the usual name beside the workbook is tried; if no such part exists,
    // the reader returns an empty list.
    if (stringsPart.isEmpty()) stringsPart = directory + QStringLiteral("sharedStrings.xml");
    QString stylesPart = targetOfType(relationships.value(), u"/styles");
    if (stylesPart.isEmpty()) stylesPart = directory + QStringLiteral("styles.xml");

    const Result<QStringList> sharedStrings = readSharedStrings(zip, stringsPart);
    if (!sharedStrings) return sharedStrings.status();
    const Result<QList<NumberLook>> looks = readStyleLooks(zip, stylesPart);
    if (!looks) return looks.status();

    SheetBuilder builder(limits);
    const Status read =
        readSheetCells(zip, sheet.target, sharedStrings.value(), looks.value(), workbook->date1904, builder);
    // Cells already set are dropped with the builder, so a damaged sheet never comes back as a
    // partial grid.
    if (!read) return read;
    return builder.finish();
}
