#pragma once

#include "mosa/MosaDocument.h"

#include <QString>

// The quick search of the table page: cells whose text begins with the query
// (without regard to case) are marked, and drawn on yellow.
namespace pagesearch {

// Clears every mark, then marks the matching cells of rows `fromRow` onwards. An
// empty query only clears. Returns the first row with a match, -1 for none.
int markMatches(MosaDocument& doc, const QString& query, int fromRow = 1);

// The page's vertical offset that puts the top of `row` at the top of the page
// area, just under the column numbers.
int scrollYForRow(const MosaDocument& doc, int row);

}  // namespace pagesearch
