/*
 * Marks the cells that begin with a query and turns a row into the scroll offset that shows it;
 * row 0 and column 0 are not searched.
 */
#include "mosa/PageSearch.h"

namespace pagesearch {

int markMatches(MosaDocument& doc, const QString& query, int fromRow) {
    // Clearing covers rows before fromRow too, so no mark of an earlier query remains.
    for (int column = 1; column < doc.columnCount(); ++column) {
        for (int row = 1; row < doc.rowCount(); ++row) {
            if (doc.findMark({column, row})) doc.setFindMark({column, row}, false);
        }
    }
    if (query.isEmpty()) return -1;
    int first = -1;
    // Rows form the outer loop, so the first hit is also the topmost.
    for (int row = std::max(fromRow, 1); row < doc.rowCount(); ++row) {
        for (int column = 1; column < doc.columnCount(); ++column) {
            const QStringView text = doc.cellTextView({column, row});
            if (!text.startsWith(query, Qt::CaseInsensitive)) continue;
            doc.setFindMark({column, row}, true);
            if (first < 0) first = row;
        }
    }
    return first;
}

int scrollYForRow(const MosaDocument& doc, int row) {
    return MosaDocument::kHeaderSize - doc.cellGeometry({1, row}).y;
}

}  // namespace pagesearch
