#pragma once

#include "core/Result.h"
#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QByteArray>

// The first sheet of an .xlsx (or .xlsm) workbook held in `bytes`. The message of a
// failure gives the reason only; the caller names the file.
Result<SheetGrid> readXlsx(const QByteArray& bytes, const SheetLimits& limits);
