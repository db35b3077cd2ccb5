#pragma once

#include "core/Result.h"
#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QByteArrayView>
#include <QString>

// The first worksheet of an .xls workbook (Excel 97-2003 and older) at `path`,
// whose bytes are `bytes`: they are looked through first for claims that would
// cost the reader too much. The message of a failure gives the reason only; the
// caller names the file.
Result<SheetGrid> readXls(const QString& path, QByteArrayView bytes, const SheetLimits& limits);
