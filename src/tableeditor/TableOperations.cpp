// The table editor's operations on lines, columns and whole cells.
#include "app/CommandIds.h"
#include "mosa/CellFunctions.h"
#include "tableeditor/PastedText.h"
#include "tableeditor/TableEditor.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
constexpr int kMaxCellSize = 4000;  // pixels: wider or higher than any screen

// The status's own words come first; the general sentence stands in when it has none, so that no
// empty message is shown.
QString capacityMessage(const Status& s) {
    return s.message().isEmpty() ? QStringLiteral("The table cannot grow any further") : s.message();
}
}  // namespace

// The first cell's content is kept by value, since that cell is overwritten before the second is
// written. The caller has to have touched both cells in the recorder, or Undo would not bring them
// back.
void TableEditor::swapCells(CellRef a, CellRef b) {
    MosaDocument& doc = table_.mosa;
    const CellContent first = readCell(doc, a);
    writeCell(doc, a, readCell(doc, b));
    writeCell(doc, b, first);
}

// Record 0 belongs to line kFirstRow. With 5 records, position 5 still appends and position 6 is
// ignored, as there would be a gap before it. The new records are blank ones.
void TableEditor::insertIniRows(int row, int count) {
    auto& rows = table_.iniSource.rows;
    const int at = row - initable::kFirstRow;
    if (at < 0 || at > int(rows.size())) return;
    rows.insert(rows.begin() + at, size_t(count), initable::SourceRow());
}

// A line that has no record, above the first or below the last one, leaves the records as they
// are.
void TableEditor::removeIniRow(int row) {
    auto& rows = table_.iniSource.rows;
    const int at = row - initable::kFirstRow;
    if (at >= 0 && at < int(rows.size())) rows.erase(rows.begin() + at);
}

// One of the two lines may lie below the last record: with 4 records, swapping positions 3 and 4
// first makes a blank fifth one, then the record moves down and the blank comes up. When both lie
// below, there is nothing to move.
void TableEditor::swapIniRows(int a, int b) {
    auto& rows = table_.iniSource.rows;
    const int i = a - initable::kFirstRow, j = b - initable::kFirstRow;
    const int size = int(rows.size());
    if (i < 0 || j < 0 || (i >= size && j >= size)) return;
    if (std::max(i, j) >= size) rows.resize(size_t(std::max(i, j) + 1));
    std::swap(rows[size_t(i)], rows[size_t(j)]);
}

void TableEditor::insertColumn() {
    if (!canChange() || columnsFixed()) return;
    MosaDocument& doc = table_.mosa;
    const int c = doc.currentCell.column, columns = doc.columnCount(), rows = doc.rowCount();
    // Checked before the step begins, so a refusal changes nothing and the result of resize can be
    // ignored inside it.
    if (Status s = MosaDocument::checkCapacity(columns + 1, rows); !s) {
        app_.showMessage(capacityMessage(s));
        return;
    }
    recordStep([&](StepRecorder& step) { step.touchColumnsFrom(c + 1); },
               [&] {
                   (void)doc.resize(columns + 1, rows);
                   // Right of the current column everything moves one column on.
                   for (int k = columns; k > c + 1; --k) {
                       // From the right end leftwards, so that a column is read before it is
                       // overwritten. With 5 columns and the cursor in 2, column 5 takes 4, column
                       // 4 takes 3, and column 3 is emptied afterwards. The other direction would
                       // spread one column over the rest.
                       for (int r = 1; r < rows; ++r) writeCell(doc, {k, r}, readCell(doc, {k - 1, r}));
                       doc.setColumnWidth(k, doc.columnWidth(k - 1));
                   }
                   for (int r = 1; r < rows; ++r) writeCell(doc, {c + 1, r}, CellContent());
                   // The new column is made as wide as the current one.
                   doc.setColumnWidth(c + 1, doc.columnWidth(c));
               });
}

void TableEditor::deleteColumn() {
    if (!canChange() || columnsFixed()) return;
    MosaDocument& doc = table_.mosa;
    const int c = doc.currentCell.column, columns = doc.columnCount(), rows = doc.rowCount();
    // The column count stays: an empty column is left at the right end.
    recordStep([&](StepRecorder& step) { step.touchColumnsFrom(c); },
               [&] {
                   // Left to right here, as content moves left: with 5 columns and the cursor in
                   // 2, column 2 takes 3, column 3 takes 4, and column 4 is emptied. In the last
                   // column the loop does not run and that column is just emptied.
                   for (int k = c; k < columns - 1; ++k) {
                       for (int r = 1; r < rows; ++r) writeCell(doc, {k, r}, readCell(doc, {k + 1, r}));
                       doc.setColumnWidth(k, doc.columnWidth(k + 1));
                   }
                   for (int r = 1; r < rows; ++r) writeCell(doc, {columns - 1, r}, CellContent());
                   doc.setColumnWidth(columns - 1, MosaDocument::kDefaultColumnWidth);
               });
}

// Unlike insertColumn, the new line takes the current position and pushes the current line down,
// so the cursor ends up on the empty line.
void TableEditor::insertLine() {
    if (!canChange()) return;
    MosaDocument& doc = table_.mosa;
    const int l = doc.currentCell.row, columns = doc.columnCount(), rows = doc.rowCount();
    if (Status s = MosaDocument::checkCapacity(columns, rows + 1); !s) {
        app_.showMessage(capacityMessage(s));
        return;
    }
    recordStep([&](StepRecorder& step) { step.touchRowsFrom(l); },
               [&] {
                   (void)doc.resize(columns, rows + 1);
                   // From the bottom up, for the same reason as with columns: with 5 rows and the
                   // cursor in 2, row 5 takes 4, row 4 takes 3, row 3 takes 2, and row 2 is then
                   // emptied.
                   for (int r = rows; r > l; --r) {
                       for (int c = 1; c < columns; ++c) writeCell(doc, {c, r}, readCell(doc, {c, r - 1}));
                       doc.setRowHeight(r, doc.rowHeight(r - 1));
                   }
                   for (int c = 1; c < columns; ++c) writeCell(doc, {c, l}, CellContent());
                   doc.setRowHeight(l, MosaDocument::kDefaultRowHeight);
                   // Without this the records below would belong to the wrong lines. recordStep
                   // compares them before and after the change, so Undo takes this back as well.
                   insertIniRows(l, 1);
               });
}

void TableEditor::deleteLine() {
    if (!canChange()) return;
    MosaDocument& doc = table_.mosa;
    const int l = doc.currentCell.row, columns = doc.columnCount(), rows = doc.rowCount();
    recordStep([&](StepRecorder& step) { step.touchRowsFrom(l); },
               [&] {
                   // With 5 rows and the cursor in 2, row 2 takes 3 and row 3 takes 4. Row 4 is
                   // then a duplicate, which the resize below cuts off.
                   for (int r = l; r < rows - 1; ++r) {
                       for (int c = 1; c < columns; ++c) writeCell(doc, {c, r}, readCell(doc, {c, r + 1}));
                       doc.setRowHeight(r, doc.rowHeight(r + 1));
                   }
                   if (rows > 2) {
                       (void)doc.resize(columns, rows - 1);
                   } else {  // the only line is emptied: a table keeps one line
                       for (int c = 1; c < columns; ++c) writeCell(doc, {c, 1}, CellContent());
                   }
                   // After the last line is deleted the cursor would stand below the table: with 5
                   // rows and the cursor in 4, 4 rows remain and it goes to 3.
                   if (!doc.isDataCell(doc.currentCell)) doc.currentCell.row = doc.rowCount() - 1;
                   // Uses `l`, the line deleted, because the cursor's row may just have changed.
                   removeIniRow(l);
               });
}

void TableEditor::moveLine(int delta) {
    if (!canChange()) return;
    MosaDocument& doc = table_.mosa;
    const int r = doc.currentCell.row, other = r + delta;
    // Column 1 stands for the whole line, so this tests the target row alone. At the top or bottom
    // edge the move ends here without a message.
    if (!doc.isDataCell({1, other})) return;
    recordStep(
        [&](StepRecorder& step) {
            // Both lines are touched before the swap, because the recorder has to see their
            // content as it was.
            for (int c = 1; c < doc.columnCount(); ++c) step.touch({c, r}), step.touch({c, other});
        },
        [&] {
            // Whole cells move, functions and their pictures and links included.
            for (int c = 1; c < doc.columnCount(); ++c) swapCells({c, r}, {c, other});
            const int height = doc.rowHeight(r);
            doc.setRowHeight(r, doc.rowHeight(other));
            doc.setRowHeight(other, height);
            // The INI records are swapped too, so that the lines are written back in their new
            // order.
            swapIniRows(r, other);
            // The cursor goes with its line: the next press moves it on, the opposite one back.
            doc.currentCell.row = other;
        });
}

void TableEditor::moveColumn(int delta) {
    if (!canChange() || columnsFixed()) return;
    MosaDocument& doc = table_.mosa;
    const int c = doc.currentCell.column, other = c + delta;
    // Row 1 stands for the whole column here. No INI records need to move, since columnsFixed has
    // turned such a table away above.
    if (!doc.isDataCell({other, 1})) return;
    recordStep(
        [&](StepRecorder& step) {
            for (int r = 1; r < doc.rowCount(); ++r) step.touch({c, r}), step.touch({other, r});
        },
        [&] {
            for (int r = 1; r < doc.rowCount(); ++r) swapCells({c, r}, {other, r});
            const int width = doc.columnWidth(c);
            doc.setColumnWidth(c, doc.columnWidth(other));
            doc.setColumnWidth(other, width);
            doc.currentCell.column = other;
        });
}

void TableEditor::moveCellLeft() {
    // From the open editor's menu: what was typed goes with the cell.
    if (editing()) commitEdit();
    if (!canChange()) return;
    const CellRef cell = table_.mosa.currentCell, left{cell.column - 1, cell.row};
    // The edge is tested first, since reachesFile would put a note on the status line when there
    // is no cell to move to.
    if (!table_.mosa.isDataCell(left) || !reachesFile(left)) return;
    recordChange(
        {cell, left},
        [&] {
            // `cell` and `left` are copies taken before the step, so moving the cursor afterwards
            // does not change which cells are swapped. The closing `false` keeps this
            // rearrangement from growing the table.
            swapCells(cell, left);
            table_.mosa.currentCell = left;
        },
        false);
}

void TableEditor::addNewLines(int count) {
    // A count below 1 is turned away, so this cannot shrink the table.
    if (!canChange() || count < 1) return;
    MosaDocument& doc = table_.mosa;
    const int columns = doc.columnCount(), rows = doc.rowCount();
    if (Status s = MosaDocument::checkCapacity(columns, rows + count); !s) {
        app_.showMessage(capacityMessage(s));
        return;
    }
    // No cell is touched in the recorder: the present ones keep their content and just the number
    // of lines changes.
    recordStep([](StepRecorder&) {}, [&] { (void)doc.resize(columns, rows + count); });
}

// Reads the cell without asking canChange, so copying works from a read-only table too.
void TableEditor::copyCell() {
    if (!table_.mosa.isDataCell(table_.mosa.currentCell)) return;
    state().cellClipboard = readCell(table_.mosa, table_.mosa.currentCell);
    // The cell itself stays here; the system clipboard says that a cell was copied.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(kCellMarker);
}

void TableEditor::cutCell() {
    if (!canChange()) return;
    // Copied before the write below empties the cell. That write replaces the whole content, look
    // included, where clearCurrentCell leaves the look.
    copyCell();
    const CellRef cell = table_.mosa.currentCell;
    recordChange(
        {cell}, [&] { writeCell(table_.mosa, cell, CellContent()); }, false);
}

QString TableEditor::applyCaseMode(const QString& text, const QString& mode) {
    if (mode == u"AB") return text.toUpper();
    if (mode == u"ab") return text.toLower();
    // "hELLO wORLD" becomes "Hello world": one capital for the whole text, not one per word. A
    // mode not named here, "Aa" among them, returns the text as it came.
    if (mode == u"Ab") {
        QString out = text.toLower();
        if (!out.isEmpty()) out[0] = out[0].toUpper();
        return out;
    }
    return text;
}

void TableEditor::pasteCell() {
    if (!canChange() || !reachesFile(table_.mosa.currentCell)) return;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    const CellRef cell = table_.mosa.currentCell;
    // The marker's text is not pasted; it says that the cell lies in cellClipboard. Once another
    // text is copied the marker is gone, and that text wins over the older cell.
    if (text.startsWith(QLatin1String("Quillbox"))) {
        // The case is changed in a copy, so the clipboard keeps the text as it was and a later
        // paste in another mode starts from the original.
        CellContent content = state().cellClipboard;
        content.text = applyCaseMode(content.text, caseMode);
        recordChange({cell}, [&] { writeCell(table_.mosa, cell, content); });
        return;
    }
    const QStringList lines = pastedtext::splitLines(text);
    if (lines.isEmpty()) {
        // Nothing to paste is no reason to empty the cell.
        app_.setStatusText(QStringLiteral("The clipboard holds no text to paste"));
        app_.startStatusTimer();
        return;
    }
    if (lines.size() > 1) {
        // Nothing is written yet: the view asks how, and the answer comes back through pasteLines.
        emit pasteLinesQuestion(lines);
        return;
    }
    // One line of text from anywhere becomes the cell's text, as much as the cell holds.
    QString line = pastedtext::clipped(lines.first(), pastedtext::kMaxCellLength);
    if (line.size() < lines.first().size())
        app_.showMessage(pastedtext::clippedMessage(lines.first().size(), line.size()));
    line = applyCaseMode(line, caseMode);
    recordChange({cell}, [&] { table_.mosa.setCellText(cell, line); });
}

QString TableEditor::textToPasteIntoEditor(const QString& clipboardText, int room) {
    // The cell editor holds one line: the lines of a text follow one another in it.
    const QString text = pastedtext::splitLines(clipboardText).join(u' ');
    if (text.isEmpty()) {
        app_.setStatusText(QStringLiteral("The clipboard holds no text to paste"));
        app_.startStatusTimer();
        return {};
    }
    const QString kept = pastedtext::clipped(text, room);
    // With room for 10 characters, a text of 25 is cut to fit and the message gives both lengths.
    if (kept.size() < text.size()) app_.showMessage(pastedtext::clippedMessage(text.size(), kept.size()));
    return kept;
}

void TableEditor::pasteLines(const QStringList& pasted, bool insert) {
    if (!canChange() || pasted.isEmpty() || !reachesFile(table_.mosa.currentCell)) return;
    QStringList lines;
    lines.reserve(pasted.size());
    qsizetype longest = 0;
    for (const QString& line : pasted) {
        lines << pastedtext::clipped(line, pastedtext::kMaxCellLength);
        // Taken from the line before cutting, because the message at the end needs the original
        // length.
        longest = std::max(longest, line.size());
    }
    MosaDocument& doc = table_.mosa;
    const CellRef at = doc.currentCell;
    const int columns = doc.columnCount(), rows = doc.rowCount();
    // The lines need rows from the current one down: new ones when inserting, and
    // otherwise as many as run past the table's end.
    const int needed = insert ? rows + int(lines.size()) : std::max(rows, at.row + int(lines.size()));
    // With 10 rows, the cursor in row 8 and 4 lines, inserting needs 14 rows; writing over needs
    // 12, as rows 8 to 11 are filled. Tested before the step, so the lines go in together or not
    // at all.
    if (Status s = MosaDocument::checkCapacity(columns, needed); !s) {
        app_.showMessage(QStringLiteral("%1 lines do not fit into the table here: %2")
                             .arg(lines.size())
                             .arg(capacityMessage(s)));
        return;
    }
    recordStep([&](StepRecorder& step) { step.touchRowsFrom(at.row); },
               [&] {
                   const int n = int(lines.size());
                   (void)doc.resize(columns, needed);
                   if (insert) {
                       // From the bottom up, so that a line is read before it is overwritten. With
                       // 10 rows, 2 lines and the cursor in 3, row 11 takes 9, and so on down to
                       // row 5, which takes 3; rows 3 and 4 are then free.
                       for (int r = needed - 1; r >= at.row + n; --r) {
                           for (int c = 1; c < columns; ++c)
                               writeCell(doc, {c, r}, readCell(doc, {c, r - n}));
                           doc.setRowHeight(r, doc.rowHeight(r - n));
                       }
                       for (int r = at.row; r < at.row + n; ++r) {
                           // The rows still hold what was just copied further down. The pasted
                           // text fills one column, so without this the other columns would show
                           // their old content twice.
                           for (int c = 1; c < columns; ++c) writeCell(doc, {c, r}, CellContent());
                           doc.setRowHeight(r, MosaDocument::kDefaultRowHeight);
                       }
                       insertIniRows(at.row, n);
                   }
                   // Sets the text of the current column alone; when writing over, the other
                   // columns keep what they hold.
                   for (int i = 0; i < n; ++i) doc.setCellText({at.column, at.row + i}, lines.at(i));
               },
               true);
    // One message for the whole paste, naming the longest line, and shown once the step is
    // complete.
    if (longest > pastedtext::kMaxCellLength)
        app_.showMessage(pastedtext::clippedMessage(longest, pastedtext::kMaxCellLength));
}

namespace {
Result<int> pixels(const QString& typed, const char* what) {
    bool ok = false;
    // Spaces around the number are allowed, so " 80 " is 80. An empty text, "12.5" and "80px" fail
    // the conversion, and 4000 passes where 4001 is refused.
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > kMaxCellSize) {
        return Result<int>::failure(
            QStringLiteral("\"%1\" is not a %2: type a whole number of pixels from 0 to %3")
                .arg(typed, QLatin1String(what))
                .arg(kMaxCellSize));
    }
    return value;
}
}  // namespace

Status TableEditor::setColumnWidth(const QString& typed) {
    const Result<int> width = pixels(typed, "column width");
    // Bad input is reported before canChange is asked. Success therefore means that the number was
    // good, not that a width was changed.
    if (!width) return width.status();
    if (!canChange()) return Status::success();
    const int c = table_.mosa.currentCell.column;
    recordStep([](StepRecorder&) {}, [&] { table_.mosa.setColumnWidth(c, width.value()); });
    return Status::success();
}

Status TableEditor::setRowHeight(const QString& typed) {
    const Result<int> height = pixels(typed, "line height");
    // The same order as for the width: first the number, then whether the table may be changed.
    if (!height) return height.status();
    if (!canChange()) return Status::success();
    const int r = table_.mosa.currentCell.row;
    recordStep([](StepRecorder&) {}, [&] { table_.mosa.setRowHeight(r, height.value()); });
    return Status::success();
}

void TableEditor::insertImage(const QString& path) {
    if (!canChange() || path.isEmpty()) return;
    const CellRef cell = table_.mosa.currentCell;
    // A picture beside the table is named by its file name, so that the two can move
    // together; one elsewhere keeps its whole path.
    const QString tableDir = app_.state().currentDir;
    const QFileInfo picture(path);
    // Just the table's own folder counts: for a table in /work, /work/a.png is named a.png, while
    // /work/img/a.png keeps its whole path. The folder has to be tested for empty, because QDir
    // takes an empty path as the current directory.
    const bool beside = !tableDir.isEmpty() && QDir(tableDir).absolutePath() == picture.absolutePath();
    const QString name = beside ? picture.fileName() : picture.absoluteFilePath();
    recordChange({cell}, [&] {
        // The function text is set first, since ReadCellFunction works from the cell. The pictures
        // come last, with the table's folder passed along so that a bare file name can be found.
        table_.mosa.setFunctionText(cell, QStringLiteral("!drawimg(%1)").arg(name));
        (void)ReadCellFunction(table_.mosa, cell, table_.functionTexts);
        table_.mosa.picturesLoaded = false;
        PageRenderer::loadCellPictures(table_.mosa, tableDir);
    });
}
