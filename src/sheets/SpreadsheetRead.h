#pragma once

#include "core/Result.h"
#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QString>

// The most bytes of a .csv file that are read, and of an .xls, .xlsx or .ods file.
inline constexpr qint64 kMaxCsvBytes = qint64(64) * 1024 * 1024;
inline constexpr qint64 kMaxWorkbookBytes = qint64(256) * 1024 * 1024;

// The first sheet of the spreadsheet at `path`, by its extension (.xls, .xlsx,
// .xlsm, .ods, .csv, in any case). Cells past the limits are left out with a note.
// The message of a failure names the file and the reason; a file that is not what
// its extension says is refused.
Result<SheetGrid> readSpreadsheet(const QString& path, const SheetLimits& limits);
