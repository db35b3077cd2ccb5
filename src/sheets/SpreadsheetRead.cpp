/*
 * Chooses a reader by the file's extension and hands it the bytes, read whole up to a size limit.
 * Workbook files must first show the opening bytes their extension calls for, so a renamed file
 * gets a message that says what it is instead of a parser's error. The workbook readers report a
 * bare reason, to which the path is added here; failures from reading the file and from the CSV
 * reader are passed on as they come.
 */
#include "sheets/SpreadsheetRead.h"

#include "core/FileRead.h"
#include "core/MessageText.h"
#include "sheets/CsvRead.h"
#include "sheets/OdsRead.h"
#include "sheets/XlsRead.h"
#include "sheets/XlsxRead.h"

#include <QFileInfo>

namespace {

constexpr QByteArrayView kZipMagic("PK\x03\x04", 4);
// Compound documents: .xls workbooks, and .xlsx workbooks locked with a password.
constexpr QByteArrayView kCompoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

QString failureText(const QString& path, const QString& why) {
    return QStringLiteral("Cannot open \"%1\": %2").arg(escapedForMessage(path), why);
}

// Why the first bytes of a file do not fit its extension; empty when they do.
QString mismatchText(const QString& suffix, QByteArrayView head) {
    const QString kind = u'.' + suffix;
    const bool zip = head.startsWith(kZipMagic);
    const bool compound = head.startsWith(kCompoundMagic);
    if (suffix == u"xls") {
        if (compound) return {};
        if (zip)
            return QStringLiteral("it is not an .xls file but a zip archive, as .xlsx and .ods files are");
        return QStringLiteral("it is not an .xls file");
    }
    // Any zip archive passes at this point; whether it holds a workbook is for the reader to find
    // out.
    if (zip) return {};
    // The opening bytes are the same for a locked workbook and an .xls file, so the message has to
    // offer both.
    if (compound && suffix != u"ods") {
        return QStringLiteral(
                   "it is not a zip archive, as %1 files are: it is protected by a password, "
                   "or it is an .xls file")
            .arg(kind);
    }
    if (compound)
        return QStringLiteral("it is not a zip archive, as %1 files are: it is an .xls file").arg(kind);
    return QStringLiteral("it is not a zip archive, as %1 files are").arg(kind);
}

// Passes a grid through and rebuilds a failure with the path in front of its reason.
Result<SheetGrid> named(const QString& path, Result<SheetGrid> read) {
    if (read) return read;
    return Result<SheetGrid>::failure(failureText(path, read.message()));
}

}  // namespace

Result<SheetGrid> readSpreadsheet(const QString& path, const SheetLimits& limits) {
    // The part after the last dot counts, in lower case: "Budget.2024.XLSX" gives "xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Plain text has no opening bytes to compare, so this branch has no mismatch test.
    if (suffix == u"csv") {
        const Result<QByteArray> bytes = readWholeFile(path, kMaxCsvBytes);
        if (!bytes) return bytes.status();
        return readCsv(bytes.value(), limits);
    }
    if (suffix == u"xls" || suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"ods") {
        const Result<QByteArray> bytes = readWholeFile(path, kMaxWorkbookBytes);
        if (!bytes) return bytes.status();
        const QString mismatch = mismatchText(suffix, bytes.value());
        if (!mismatch.isEmpty()) return Result<SheetGrid>::failure(failureText(path, mismatch));
        // The path goes along with the bytes because the .xls library opens the file itself.
        if (suffix == u"xls") return named(path, readXls(path, bytes.value(), limits));
        return named(path,
                     suffix == u"ods" ? readOds(bytes.value(), limits) : readXlsx(bytes.value(), limits));
    }
    const QString why = suffix.isEmpty()
                            ? QStringLiteral("a spreadsheet is read by its extension, and the name has none")
                            : QStringLiteral(".%1 files are not spreadsheets that can be read").arg(suffix);
    return Result<SheetGrid>::failure(
        failureText(path, why + QStringLiteral(" (.xls, .xlsx, .xlsm, .ods and .csv files are)")));
}
