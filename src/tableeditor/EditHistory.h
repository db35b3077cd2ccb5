#pragma once

#include "inieditor/IniTable.h"
#include "mosa/MosaDocument.h"
#include "tableeditor/CellContent.h"

#include <QSet>
#include <QSize>

#include <deque>
#include <utility>
#include <vector>

// The document's grid lines, which the inspector changes.
struct GridLook {
    QString word;
    QString label;
    bool vertical = true;
    bool horizontal = true;
    int lineWidth = 1;
    bool operator==(const GridLook&) const = default;
};
GridLook gridLookOf(const MosaDocument& doc);

// One change of the table as the user made it: the cells it touched as they were
// before and after, and the table's size on both sides.
struct EditStep {
    quint64 id = 0;  // given by the history; names the table as this step left it
    std::vector<std::pair<CellRef, CellContent>> before;
    std::vector<std::pair<CellRef, CellContent>> after;
    QSize countsBefore;  // columns, rows
    QSize countsAfter;
    CellRef currentBefore;
    CellRef currentAfter;
    GridLook gridBefore;
    GridLook gridAfter;
    // Column widths and line heights, header bands included; empty when unchanged.
    std::vector<int> sizesBefore;
    std::vector<int> sizesAfter;
    // An INI table's record of the file's lines, when the step moved its rows.
    bool iniRowsMoved = false;
    std::vector<initable::SourceRow> iniBefore;
    std::vector<initable::SourceRow> iniAfter;
};

// Records a step around a change: take the cells before it, make the change, finish.
class StepRecorder {
public:
    explicit StepRecorder(const MosaDocument& doc);
    void touch(CellRef cell);  // before the change; cells outside the table are left out
    // Every cell from column `column` (line `row`) to the table's end, before the change.
    void touchColumnsFrom(int column);
    void touchRowsFrom(int row);
    EditStep finish() const;
    bool changed() const;

private:
    const MosaDocument& doc_;
    EditStep step_;
    QSet<quint32> touched_;
};

// The newest changes of the table, to be taken back and done again. Every change
// is one step; the oldest is dropped beyond kMaxSteps.
class EditHistory {
public:
    static constexpr int kMaxSteps = 100;

    void record(EditStep step);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    int undoCount() const { return int(undo_.size()); }
    // Puts the newest step back; false when there is none. `iniRows`, when given, is
    // the INI table's record of its lines, put back with the rows.
    bool undo(MosaDocument& doc, std::vector<initable::SourceRow>* iniRows = nullptr);
    bool redo(MosaDocument& doc, std::vector<initable::SourceRow>* iniRows = nullptr);
    // Forgets every step; the table as it is now becomes the saved one (a table
    // comes onto the page from its file).
    void clear();

    // The table as it is now is the one in its file. Undo and Redo that come back to
    // it find it at the save point; a new step after undoing past it, or dropping the
    // step it was, puts the save point out of reach.
    void markSavePoint() { savedId_ = currentId(); }
    // Something outside the steps changed the table: no undo comes back to the file.
    void forgetSavePoint() { savedId_ = 0; }
    bool atSavePoint() const { return savedId_ != 0 && savedId_ == currentId(); }

private:
    quint64 currentId() const { return undo_.empty() ? baseId_ : undo_.back().id; }

    std::deque<EditStep> undo_;
    std::vector<EditStep> redo_;
    // Ids start at 1: 0 is no save point. `baseId_` names the table with every step
    // in the undo list taken back.
    quint64 nextId_ = 2;
    quint64 baseId_ = 1;
    quint64 savedId_ = 1;
};
