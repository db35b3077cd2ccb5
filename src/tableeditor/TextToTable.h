#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

// A text as a table: its lines down the first column from the second line on, the
// column `columnWidth` pixels wide. Refused when the lines do not fit a table.
Result<MosaDocument> textToTable(const QString& text, int columnWidth);
