#pragma once

#include "sheets/SheetGrid.h"
#include "sheets/SheetLimits.h"

#include <QString>
#include <QStringList>

// Collects the cells a reader finds, in any order, into a SheetGrid. Only cells
// inside the limits are stored; the others are only measured, so that a sheet
// that claims a cell at its far corner costs nothing and the note can say how
// much was left out.
class SheetBuilder {
public:
    // The most characters kept of one cell text (as much as a spreadsheet cell holds).
    static constexpr int kMaxCellChars = 32767;

    explicit SheetBuilder(const SheetLimits& limits);

    // Row and column from 0. An empty text changes nothing; a line break becomes a blank.
    void setCell(qint64 row, qint64 column, const QString& text);
    // The same text in `rowCount` rows from `row` and `columnCount` columns from `column`.
    void setRepeated(qint64 row, qint64 rowCount, qint64 column, qint64 columnCount, const QString& text);
    void addNote(const QString& note) { notes_.append(note); }

    // The grid trimmed to its last non-empty row and column, with the notes.
    SheetGrid finish();

private:
    SheetLimits limits_;
    QList<QStringList> rows_;
    // The extent of the non-empty cells of the whole sheet, kept or not.
    qint64 sheetRows_ = 0;
    qint64 sheetColumns_ = 0;
    qint64 cutTexts_ = 0;
    QStringList notes_;
};
