#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QString>
#include <QStringList>

class SheetGrid;

// A spreadsheet becomes a table: the first sheet, its cell A1 in the table's first
// data cell, nothing of it lost within the table's capacity.
namespace sheetimport {

// The file name the converted table gets in the version store.
inline const QString kConvertedName = QStringLiteral("covert_XLS_To_Mosa.mosa");
inline const QString kImportedMessage = QStringLiteral("Table has been exported!");
// The spreadsheet types the open-file panel offers for the conversion.
inline const QString kSpreadsheetMask = QStringLiteral("*.xls;*.xlsx;*.xlsm;*.ods;*.csv");
bool isSpreadsheetExtension(const QString& ext);  // ".xls", ".xlsx", ".xlsm", ".ods", ".csv"

// The sheet's cells in a table of the sheet's size, columns wide enough for their
// longest text (within reason). An empty sheet is refused.
Result<MosaDocument> tableFromSheet(const SheetGrid& grid, const QString& caption);

struct Imported {
    MosaDocument table;
    QStringList notes;  // what was left out, for the user
};
// Reads the spreadsheet at `path` into a table.
Result<Imported> importSpreadsheet(const QString& path);

}  // namespace sheetimport
