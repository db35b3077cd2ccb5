#pragma once

#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QByteArrayView>

// Comma-separated values as a sheet. The text is UTF-8 (a byte-order mark is
// dropped), UTF-16 with its byte-order mark, or else Windows-1251. The separator
// is a comma, or a semicolon when the first record has more semicolons than commas
// outside quotes, or a tab when it has tabs and neither. Quoted fields may hold
// separators, line breaks and doubled quotes; a quote left open runs to the end.
SheetGrid readCsv(QByteArrayView bytes, const SheetLimits& limits);
