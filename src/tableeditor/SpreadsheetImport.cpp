/*
 * Turns a spreadsheet file into a table document: the sheet is read within the table's limits, its
 * texts are copied, and the reader's notes are handed on with the result. Failures come back as
 * messages, without a partly filled table.
 */
#include "tableeditor/SpreadsheetImport.h"

#include "sheets/SpreadsheetRead.h"

#include <QFileInfo>

#include <algorithm>

namespace sheetimport {

namespace {
// A rough width for a text in the table's default type: a column grows for its
// longest text up to a limit, so that a long note does not push the rest away.
constexpr int kPixelsPerCharacter = 7;
constexpr int kTextMargin = 8;
constexpr int kWidestColumn = 320;
}  // namespace

bool isSpreadsheetExtension(const QString& ext) {
    static const QStringList kTypes{QStringLiteral(".xls"), QStringLiteral(".xlsx"), QStringLiteral(".xlsm"),
                                    QStringLiteral(".ods"), QStringLiteral(".csv")};
    // Expects the extension with its dot; upper and lower case are equal.
    return kTypes.contains(ext.toLower());
}

Result<MosaDocument> tableFromSheet(const SheetGrid& grid, const QString& caption) {
    if (grid.rowCount() == 0 || grid.columnCount() == 0)
        return Result<MosaDocument>::failure(
            QStringLiteral("The sheet is empty: there is nothing to make a table of"));
    MosaDocument doc;
    // Row 0 and column 0 hold no data, so the table is one larger each way and sheet cell (0, 0)
    // lands in (1, 1).
    if (Status s = doc.resize(grid.columnCount() + 1, grid.rowCount() + 1); !s) return s;
    for (int c = 0; c < grid.columnCount(); ++c) {
        int longest = 0;
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QString text = grid.cell(r, c);
            if (text.isEmpty()) continue;
            doc.setCellText({c + 1, r + 1}, text);
            longest = std::max(longest, int(text.size()));
        }
        // A longest text of 20 characters asks for 20 * 7 + 8 = 148 pixels and one of 60 for 428,
        // which is cut to 320. An empty column gets the default width.
        doc.setColumnWidth(c + 1, std::clamp(longest * kPixelsPerCharacter + kTextMargin,
                                             MosaDocument::kDefaultColumnWidth, kWidestColumn));
    }
    doc.DocumentProperties[MosaDocument::Caption] = caption;
    return doc;
}

Result<Imported> importSpreadsheet(const QString& path) {
    SheetLimits limits;
    // These count data only; tableFromSheet adds the extra row and column.
    limits.maxColumns = MosaDocument::kMaxDataColumns;
    limits.maxRows = MosaDocument::kMaxDataRows;
    Result<SheetGrid> grid = readSpreadsheet(path, limits);
    if (!grid) return grid.status();
    Result<MosaDocument> table = tableFromSheet(grid.value(), QFileInfo(path).completeBaseName());
    // The path is put in front because tableFromSheet does not know the file.
    if (!table) return Result<Imported>::failure(QStringLiteral("%1: %2").arg(path, table.message()));
    Imported imported;
    imported.table = std::move(table.value());
    imported.notes = grid->notes;
    return imported;
}

}  // namespace sheetimport
