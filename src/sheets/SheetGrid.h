#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The cell texts of a sheet from A1 to its last non-empty cell: row 0 is the
// sheet's row 1, column 0 its column A. Every row holds columnCount() texts.
class SheetGrid {
public:
    QList<QStringList> rows;
    // What was clipped or skipped on the way, in words for the user.
    QStringList notes;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().size()); }
    // Empty outside the grid.
    QString cell(int row, int column) const;
};
