/*
 * Finds one cell text, checking the column against the length of its own row, so a shorter row
 * gives an empty text too.
 */
#include "sheets/SheetGrid.h"

QString SheetGrid::cell(int row, int column) const {
    if (row < 0 || row >= rows.size()) return QString();
    const QStringList& cells = rows.at(row);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}
