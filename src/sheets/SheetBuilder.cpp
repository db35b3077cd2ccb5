/*
 * Collects cells at any position of a sheet into a grid no larger than the given limits, and
 * writes notes on what did not fit. Readers call setCell or setRepeated as they go and finish once
 * at the end, which moves the rows and notes out of the builder. The full extent of the sheet is
 * tracked apart from the kept rows, so the notes can tell how much was left out.
 */
#include "sheets/SheetBuilder.h"

#include "core/MessageText.h"

#include <algorithm>

namespace {

// Positions past this are all "very far": keeps sums of repeat counts from overflowing.
constexpr qint64 kFarPosition = qint64(1) << 40;

QString oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            line.append(u' ');
        } else if (c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029)) {
            line.append(u' ');
        } else {
            line.append(c);
        }
    }
    return line;
}

QString leftOutNote(qint64 sheetCount, int kept, QStringView singular, QStringView plural) {
    // With 1001 rows and 1000 kept, this is 1 and the note says "was" instead of "were".
    const qint64 left = sheetCount - kept;
    return QStringLiteral("The sheet has %1; the table holds %2: %3 left out.")
        .arg(countedNoun(sheetCount, singular, plural), QString::number(kept),
             countedNoun(left, singular, plural) +
                 (left == 1 ? QLatin1String(" was") : QLatin1String(" were")));
}

}  // namespace

SheetBuilder::SheetBuilder(const SheetLimits& limits) : limits_(limits) {
    // A negative limit acts as zero: nothing is kept, but the extent is still counted for the
    // notes.
    limits_.maxRows = std::max(limits_.maxRows, 0);
    limits_.maxColumns = std::max(limits_.maxColumns, 0);
}

void SheetBuilder::setCell(qint64 row, qint64 column, const QString& text) {
    setRepeated(row, 1, column, 1, text);
}

void SheetBuilder::setRepeated(qint64 row, qint64 rowCount, qint64 column, qint64 columnCount,
                               const QString& text) {
    // Empty text is dropped before the extent grows, so a long blank tail is not reported as left
    // out.
    if (text.isEmpty() || row < 0 || column < 0 || rowCount < 1 || columnCount < 1) return;
    row = std::min(row, kFarPosition);
    column = std::min(column, kFarPosition);
    rowCount = std::min(rowCount, kFarPosition);
    columnCount = std::min(columnCount, kFarPosition);
    // Taken before the limits cut the range. With maxRows 1000, 5 rows from row 998 make the
    // extent 1003, while only rows 998 and 999 are filled.
    sheetRows_ = std::max(sheetRows_, row + rowCount);
    sheetColumns_ = std::max(sheetColumns_, column + columnCount);
    const qint64 rowEnd = std::min<qint64>(row + rowCount, limits_.maxRows);
    const qint64 columnEnd = std::min<qint64>(column + columnCount, limits_.maxColumns);
    if (row >= rowEnd || column >= columnEnd) return;

    QString kept = oneLine(text);
    if (kept.size() > kMaxCellChars) {
        kept.truncate(kMaxCellChars);
        // Counts the kept copies only, not those beyond the limits.
        cutTexts_ += (rowEnd - row) * (columnEnd - column);
    }
    if (rows_.size() < rowEnd) rows_.resize(rowEnd);
    for (qint64 r = row; r < rowEnd; ++r) {
        QStringList& cells = rows_[r];
        if (cells.size() < columnEnd) cells.resize(columnEnd);
        for (qint64 c = column; c < columnEnd; ++c) cells[c] = kept;
    }
}

SheetGrid SheetBuilder::finish() {
    SheetGrid grid;
    qsizetype columns = 0;
    for (const QStringList& cells : std::as_const(rows_)) columns = std::max(columns, cells.size());
    // Rows were grown only as far as their own last cell; here they are padded to the widest so
    // the grid is rectangular.
    for (QStringList& cells : rows_) cells.resize(columns);
    if (columns == 0) rows_.clear();
    grid.rows = std::move(rows_);
    grid.notes = std::move(notes_);
    if (cutTexts_ > 0) {
        grid.notes.append(QStringLiteral("%1 longer than %2 characters and cut to that length.")
                              .arg(countedNoun(cutTexts_, u"cell text", u"cell texts") +
                                       (cutTexts_ == 1 ? QLatin1String(" was") : QLatin1String(" were")),
                                   QString::number(kMaxCellChars)));
    }
    if (sheetRows_ > limits_.maxRows)
        grid.notes.append(leftOutNote(sheetRows_, limits_.maxRows, u"row", u"rows"));
    if (sheetColumns_ > limits_.maxColumns) {
        grid.notes.append(leftOutNote(sheetColumns_, limits_.maxColumns, u"column", u"columns"));
    }
    return grid;
}
