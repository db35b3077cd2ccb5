/*
 * Records table changes as before and after states and moves the document between them. A
 * StepRecorder is made before a change, told which cells will be touched, and finished afterwards;
 * EditHistory then keeps the step on its undo list. undo and redo move a step between the two
 * lists and hand the matching side of it to apply. Step ids name table states, which is how the
 * save point is recognized again.
 */
#include "tableeditor/EditHistory.h"

namespace {
QSize countsOf(const MosaDocument& doc) {
    return {doc.columnCount(), doc.rowCount()};
}

// All column widths first, then the row heights, index 0 of each included; apply relies on this
// layout.
std::vector<int> sizesOf(const MosaDocument& doc) {
    std::vector<int> sizes;
    sizes.reserve(size_t(doc.columnCount() + doc.rowCount()));
    for (int c = 0; c < doc.columnCount(); ++c) sizes.push_back(doc.columnWidth(c));
    for (int r = 0; r < doc.rowCount(); ++r) sizes.push_back(doc.rowHeight(r));
    return sizes;
}

void apply(MosaDocument& doc, QSize counts, const std::vector<int>& sizes,
           const std::vector<std::pair<CellRef, CellContent>>& cells, CellRef current, const GridLook& grid) {
    doc.gridWord = grid.word;
    doc.gridLabel = grid.label;
    doc.gridVertical = grid.vertical;
    doc.gridHorizontal = grid.horizontal;
    doc.gridLineWidth = grid.lineWidth;
    // The resize comes before sizes and cells, because both are addressed by the restored column
    // and row counts.
    if (counts != countsOf(doc)) {
        (void)doc.resize(counts.width(), counts.height());
        doc.geometryValid = false;
    }
    // An empty list means the sizes did not change, so it fails this test and the document keeps
    // its own.
    if (sizes.size() == size_t(doc.columnCount() + doc.rowCount())) {
        for (int c = 0; c < doc.columnCount(); ++c) doc.setColumnWidth(c, sizes[size_t(c)]);
        for (int r = 0; r < doc.rowCount(); ++r) doc.setRowHeight(r, sizes[size_t(doc.columnCount() + r)]);
    }
    for (const auto& [cell, content] : cells) writeCell(doc, cell, content);
    if (doc.isDataCell(current)) doc.currentCell = current;
}
}  // namespace

GridLook gridLookOf(const MosaDocument& doc) {
    return {doc.gridWord, doc.gridLabel, doc.gridVertical, doc.gridHorizontal, doc.gridLineWidth};
}

// Takes the "before" state at once, so it has to be constructed before the change, and the
// document must outlive it.
StepRecorder::StepRecorder(const MosaDocument& doc) : doc_(doc) {
    step_.gridBefore = gridLookOf(doc);
    step_.countsBefore = countsOf(doc);
    step_.currentBefore = doc.currentCell;
    step_.sizesBefore = sizesOf(doc);
}

void StepRecorder::touchColumnsFrom(int column) {
    // Index 0 is the header band, so data cells start at 1.
    for (int c = std::max(1, column); c < doc_.columnCount(); ++c) {
        for (int r = 1; r < doc_.rowCount(); ++r) touch({c, r});
    }
}

void StepRecorder::touchRowsFrom(int row) {
    for (int c = 1; c < doc_.columnCount(); ++c) {
        for (int r = std::max(1, row); r < doc_.rowCount(); ++r) touch({c, r});
    }
}

void StepRecorder::touch(CellRef cell) {
    if (!doc_.isDataCell(cell)) return;
    // Column in the high 16 bits, row in the low ones: column 2, row 3 gives 2 * 65536 + 3 =
    // 131075. Distinct keys need rows below 65536.
    const quint32 key = quint32(cell.column) << 16 | quint32(cell.row);
    // The first touch wins; a repeat after the change has begun must not overwrite the original
    // content.
    if (touched_.contains(key)) return;
    touched_.insert(key);
    step_.before.emplace_back(cell, readCell(doc_, cell));
}

EditStep StepRecorder::finish() const {
    const MosaDocument& doc = doc_;
    EditStep step = step_;
    step.countsAfter = countsOf(doc);
    step.currentAfter = doc.currentCell;
    step.gridAfter = gridLookOf(doc);
    step.sizesAfter = sizesOf(doc);
    if (step.sizesAfter == step.sizesBefore) step.sizesBefore.clear(), step.sizesAfter.clear();
    for (const auto& [cell, content] : step.before) step.after.emplace_back(cell, readCell(doc, cell));
    // Cells the change brought into the table: doing it again must bring their content too.
    const int oldColumns = step.countsBefore.width(), oldRows = step.countsBefore.height();
    for (int c = 1; c < doc.columnCount(); ++c) {
        // Growing from 3 by 4 to 5 by 4, columns 1 and 2 start at row 4 and add nothing, while
        // columns 3 and 4 are taken from row 1.
        for (int r = c < oldColumns ? oldRows : 1; r < doc.rowCount(); ++r) {
            const CellContent content = readCell(doc, {c, r});
            if (!(content == CellContent())) step.after.emplace_back(CellRef{c, r}, content);
        }
    }
    return step;
}

// Looks only at counts, sizes, grid lines and touched cells; an edit to an untouched cell goes
// unnoticed.
bool StepRecorder::changed() const {
    if (countsOf(doc_) != step_.countsBefore || sizesOf(doc_) != step_.sizesBefore) return true;
    if (!(gridLookOf(doc_) == step_.gridBefore)) return true;
    for (const auto& [cell, content] : step_.before) {
        if (!(readCell(doc_, cell) == content)) return true;
    }
    return false;
}

void EditHistory::record(EditStep step) {
    // A new change starts from the present table, so steps undone earlier no longer fit it.
    redo_.clear();
    step.id = nextId_++;
    undo_.push_back(std::move(step));
    while (int(undo_.size()) > kMaxSteps) {
        // Undoing everything now stops at the table this step left.
        baseId_ = undo_.front().id;
        undo_.pop_front();
    }
}

bool EditHistory::undo(MosaDocument& doc, std::vector<initable::SourceRow>* iniRows) {
    if (undo_.empty()) return false;
    EditStep step = std::move(undo_.back());
    undo_.pop_back();
    apply(doc, step.countsBefore, step.sizesBefore, step.before, step.currentBefore, step.gridBefore);
    // Rows are replaced only when the step moved them; otherwise its lists say nothing about them.
    if (iniRows && step.iniRowsMoved) *iniRows = step.iniBefore;
    redo_.push_back(std::move(step));
    return true;
}

bool EditHistory::redo(MosaDocument& doc, std::vector<initable::SourceRow>* iniRows) {
    if (redo_.empty()) return false;
    EditStep step = std::move(redo_.back());
    redo_.pop_back();
    apply(doc, step.countsAfter, step.sizesAfter, step.after, step.currentAfter, step.gridAfter);
    if (iniRows && step.iniRowsMoved) *iniRows = step.iniAfter;
    undo_.push_back(std::move(step));
    return true;
}

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
    // One fresh id for both makes the present table the saved one, and no earlier step can share
    // it.
    baseId_ = savedId_ = nextId_++;
}
