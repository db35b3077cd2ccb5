#pragma once

#include "core/Result.h"
#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QByteArray>

// The first sheet of an OpenDocument spreadsheet (.ods) held in `bytes`, each cell
// as the sheet shows it. The message of a failure gives the reason only; the
// caller names the file.
Result<SheetGrid> readOds(const QByteArray& bytes, const SheetLimits& limits);
