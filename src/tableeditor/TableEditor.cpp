/*
 * Turns keys, clicks and menu commands on a table page into changes of its document that the
 * history can take back. Input comes in through pageKey, editorKey or click; startEdit opens an
 * edit whose typing stays in editorText_ until commitEdit writes it to the current cell or
 * cancelEdit drops it. Writes go through recordStep, which ends in changed() when the table
 * differs. That marks the document modified and brings knownGeneration_ up to the table's
 * generation. A later mismatch of the two means that something else changed the table, and the
 * save point is then forgotten.
 */
#include "tableeditor/TableEditor.h"

#include "app/CommandIds.h"
#include "app/SavePoint.h"
#include "files/FileTypes.h"

#include <QSet>

#include <algorithm>

namespace {
constexpr int kDragHandle = 9;   // the handle's side, just inside the cell's corner
constexpr int kEditMargin = 10;  // a second click this near the left edge opens nothing
// Columns or lines added at once by growIfFilled. With two, text in the very last column still
// leaves two empty ones after it.
constexpr int kGrowBy = 2;

bool isArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}
}  // namespace

TableEditor::TableEditor(AppContext& app, TablePage& table, QObject* parent)
    : QObject(parent), app_(app), table_(table) {
    // Another table on the page: the steps name cells by position, so none of them
    // may be applied to it, and an open edit belongs to the table that went.
    connect(&table_, &TablePage::pageChanged, this, [this] {
        // This runs after the page has its new table, so nothing here may write editorText_ or
        // columnText_ back: the typing is dropped, not committed.
        history.clear();
        editorText_.clear();
        columnText_.clear();
        // The column edit is handled first and clears editActive, so the test for a cell edit
        // below fails and one closing signal goes out, not two.
        if (columnEditing()) {
            state().columnEditorPurpose.clear();
            state().editActive = 0;
            emit columnEditorClosed();
        }
        if (editing()) {
            state().editActive = 0;
            state().editorPurpose.clear();
            emit editorClosed();
        }
        inspector.columnCountText = QString::number(table_.mosa.columnCount());
        inspector.rowCountText = QString::number(table_.mosa.rowCount());
        // The new table's generation counts as known from here on. Otherwise the first edit would
        // take the page change for an outside change and forget the save point.
        knownGeneration_ = table_.generation();
    });
}

void TableEditor::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::UndoCellText, [this] { undo(); });
    commands.add(cmd::RedoCellText, [this] { redo(); });
    commands.add(cmd::EditingStyleUsual, [this] {
        editingStyle = EditingStyle::Usual;
        app_.refresh();
    });
    commands.add(cmd::EditingStyleExcel, [this] {
        editingStyle = EditingStyle::Excel;
        app_.refresh();
    });
    commands.add(cmd::EditingStyleColumn, [this] {
        editingStyle = EditingStyle::Column;
        app_.refresh();
    });
    commands.add(cmd::GridInspector, [this] { toggleInspector(); });
    // The inner lambda outlives this function, so it copies the `mode` pointer; that holds because
    // string literals are passed in below. `commands` is used by reference during registration
    // alone.
    const auto addCaseMode = [this, &commands](const char* id, const char* mode) {
        commands.add(id, [this, mode] {
            caseMode = QLatin1String(mode);
            app_.refresh();
        });
    };
    addCaseMode(cmd::CaseModeLower, "ab");
    addCaseMode(cmd::CaseModeAsIs, "Aa");
    addCaseMode(cmd::CaseModeFirstUpper, "Ab");
    addCaseMode(cmd::CaseModeUpper, "AB");
    commands.add(cmd::InsertColumn, [this] { insertColumn(); });
    commands.add(cmd::DeleteColumn, [this] { deleteColumn(); });
    commands.add(cmd::InsertLine, [this] { insertLine(); });
    commands.add(cmd::DeleteLine, [this] { deleteLine(); });
    commands.add(cmd::MoveLineUp, [this] { moveLine(-1); });
    commands.add(cmd::MoveLineDown, [this] { moveLine(1); });
    commands.add(cmd::MoveColumnLeft, [this] { moveColumn(-1); });
    commands.add(cmd::MoveColumnRight, [this] { moveColumn(1); });
    commands.add(cmd::MoveCellToLeft, [this] { moveCellLeft(); });
    commands.add(cmd::AddNewLine, [this] { addNewLines(1); });
    commands.add(cmd::CopyCell, [this] { copyCell(); });
    commands.add(cmd::CutCell, [this] { cutCell(); });
    commands.add(cmd::PasteCell, [this] { pasteCell(); });
    commands.add(cmd::IgnoreCellStyle, [this] {
        ignoreCellStyle = !ignoreCellStyle;
        app_.refresh();
    });
}

bool TableEditor::readOnly() const {
    // The explorer's page is a listing: its cells are never edited.
    const AppState& s = app_.state();
    return s.currentFile == words::kStencils || s.statusWord == words::kExplorer;
}

// The current cell is part of the test, so a caller that got true may use currentCell as a valid
// position without checking it again.
bool TableEditor::canChange() const {
    const AppState& s = app_.state();
    return !readOnly() && s.docKind == words::kMosa && s.pageView == words::kDrawMosa &&
           table_.mosa.isDataCell(table_.mosa.currentCell);
}

bool TableEditor::iniTable() const {
    const AppState& s = app_.state();
    return s.docKind == words::kMosa && isIniExtension(s.currentExt);
}

// Not a plain query: a refusal also writes to the status line, so it is asked when an edit is
// about to happen. The row has a lower limit but no upper one, as lines may be added below those
// of the file.
bool TableEditor::reachesFile(CellRef cell) {
    if (!iniTable()) return true;
    if (cell.row >= initable::kFirstRow && cell.column >= initable::kSectionColumn &&
        cell.column <= initable::kValueColumn)
        return true;
    app_.setStatusText(QStringLiteral("Only the section, parameter and value columns are saved in the file"));
    return false;
}

// Shows the message itself when it returns true, so that callers just return. They ask canChange
// first, which keeps a read-only table from showing it.
bool TableEditor::columnsFixed() {
    if (!iniTable()) return false;
    app_.showMessage(QStringLiteral("The columns of an INI table cannot be inserted, deleted or moved"));
    return true;
}

bool TableEditor::startEdit(bool fromF2) {
    // reachesFile stands last because it writes to the status line: when the table cannot be
    // changed or an edit is open already, it is not reached and no misleading note appears.
    if (!canChange() || editing() || !reachesFile(table_.mosa.currentCell)) return false;
    TableEditState& s = state();
    s.editorPurpose = QStringLiteral("edittext");
    s.editActive = 1;
    // With 0, editorKey leaves Left and Right to the caret. Otherwise the value stays as the
    // caller left it; pageKey sets it to 1 before an edit begun by typing.
    if (fromF2) s.enterMode = 0;
    editorText_ = table_.mosa.cellText(table_.mosa.currentCell);
    // The signal's argument is the opposite of `fromF2`: true for an edit begun by typing or by a
    // click.
    emit editorOpened(!fromF2);
    return true;
}

void TableEditor::editorTextChanged(const QString& text) {
    if (!editing()) return;
    editorText_ = text;
    // Typing is a change already: closing the window now asks whether to save it.
    if (text != table_.mosa.cellText(table_.mosa.currentCell)) {
        // Looked for before the generation is taken over below; in the other order an outside
        // change would pass as known and the save point would wrongly stay.
        noteOutsideChanges();
        app_.markModified();
        app_.enableSaveIfModified();
        // Only the editor holds the typing: the table itself is as it was.
        knownGeneration_ = table_.generation();
    }
}

// The cell itself is not touched, and enterMode is left to the caller.
void TableEditor::closeEditor() {
    TableEditState& s = state();
    s.editActive = 0;
    s.editorPurpose.clear();
    editorText_.clear();
    emit editorClosed();
}

void TableEditor::commitEdit() {
    if (columnEditing()) {
        commitColumnEdit();
        return;
    }
    if (!editing()) return;
    // Copied first because closeEditor empties editorText_. The editor is closed before the write,
    // so whoever answers tableChanged finds no edit open.
    const QString text = editorText_;
    const CellRef cell = table_.mosa.currentCell;
    closeEditor();
    // An F2 edit left this at 0. Back at 1, a next edit opened by a click ends on Left and Right
    // in the spreadsheet style.
    state().enterMode = 1;
    recordChange({cell}, [&] { table_.mosa.setCellText(cell, text); });
}

void TableEditor::cancelEdit() {
    if (columnEditing()) {
        state().columnEditorPurpose.clear();
        state().editActive = 0;
        columnText_.clear();
        emit columnEditorClosed();
    } else if (editing()) {
        closeEditor();
    } else {
        return;
    }
    // What was typed is gone: the table may be the file's again.
    followSavePoint();
}

TableEditor::CommandOutcome TableEditor::runCommand(const QString& text) {
    // What was typed is written first, as a step of its own: the command then reads the new text,
    // and Undo takes back the command before the typing.
    if (editing()) commitEdit();
    CommandOutcome outcome;
    // Which cells the command will assign is not known before it runs, so the recorder is given
    // the columns from 1 on.
    outcome.changed =
        recordStep([](StepRecorder& step) { step.touchColumnsFrom(1); },
                   [&] { outcome.formula = ReadEditorFormula(table_.mosa, text, table_.functionTexts); });
    return outcome;
}

// The generation is read after noteChange and the calls to the application, so that this editor's
// own change is not taken for an outside one later. The signal comes last, when the bookkeeping is
// settled.
void TableEditor::changed() {
    table_.noteChange();
    app_.markModified();
    app_.enableSaveIfModified();
    knownGeneration_ = table_.generation();
    emit tableChanged();
}

// If the last known generation is 7 and the table stands at 8, something changed it without a
// step, and no undo leads back to the file's content. It has to run before the editor's own
// change; a second call right after the first finds equal numbers and does nothing.
void TableEditor::noteOutsideChanges() {
    if (table_.generation() != knownGeneration_) history.forgetSavePoint();
    knownGeneration_ = table_.generation();
}

// The order matters: run after the marking, the check could forget the save point just set.
void TableEditor::markSavePoint() {
    noteOutsideChanges();
    history.markSavePoint();
}

void TableEditor::followSavePoint() {
    noteOutsideChanges();
    const AppState& s = app_.state();
    // A new document has no file to be the same as; neither has a template.
    const bool hasFile = !s.currentFile.isEmpty() && s.currentFile != words::kStencils;
    // Save, one edit and one undo pass these tests: the history is back at the save point while
    // the document is still marked modified, and that mark is taken back.
    if (!hasFile || app_.showsVersionCopy() || !history.atSavePoint() || s.modified != 1) return;
    markBackAtSavePoint(app_);
}

// With 10 columns, numbered 0 to 9, text in column 8 or 9 makes 12 of them. Text alone counts, not
// a function or a picture. Row 0 and column 0 are left out; the tests for more than 2 keep them
// out when the table has a single data column or line. It runs inside the step, so Undo takes the
// growth back with the edit.
void TableEditor::growIfFilled() {
    MosaDocument& doc = table_.mosa;
    const auto filled = [&doc](CellRef cell) { return !doc.cellTextView(cell).isEmpty(); };
    const int columns = doc.columnCount(), rows = doc.rowCount();
    bool growColumns = false, growRows = false;
    for (int r = 1; r < rows && !growColumns; ++r)
        growColumns = filled({columns - 1, r}) || (columns > 2 && filled({columns - 2, r}));
    for (int c = 1; c < columns && !growRows; ++c)
        growRows = filled({c, rows - 1}) || (rows > 2 && filled({c, rows - 2}));
    // An INI table's columns are the file's fields: it only ever grows downwards.
    if (iniTable()) growColumns = false;
    if (!growColumns && !growRows) return;
    const int newColumns = growColumns ? columns + kGrowBy : columns;
    const int newRows = growRows ? rows + kGrowBy : rows;
    // At the capacity the table simply stops growing: what is there stays.
    const int cappedColumns = std::min(newColumns, MosaDocument::kMaxDataColumns + 1);
    // The limits count data lines and columns while rowCount and columnCount include number 0,
    // hence the 1 added. With room for one more line, the growth by two is cut to one.
    const int cappedRows = std::min(newRows, MosaDocument::kMaxDataRows + 1);
    if (cappedColumns == columns && cappedRows == rows) return;
    if (doc.resize(cappedColumns, cappedRows)) doc.geometryValid = false;
}

bool TableEditor::isTypingKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // With Ctrl, Alt or Meta a key is a command (Ctrl+Z undoes, Ctrl+Y redoes), never text.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Whatever the keyboard makes printable is typed into the cell, Y and Z as much as
    // any letter, in any alphabet, and punctuation of every layout.
    if (!text.isEmpty()) {
        // Tested as whole code points: a character beyond the first 65536 is held as two
        // surrogates, neither of them printable by itself. One control character refuses the text,
        // as the carriage return of the Return key does.
        const QList<uint> points = text.toUcs4();
        return std::all_of(points.begin(), points.end(), [](uint c) { return QChar::isPrint(char32_t(c)); });
    }
    // A key event carrying no text (synthesised input) still types its letter or digit.
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
           key == Qt::Key_Space;
}

TableEditor::PageKey TableEditor::pageKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (editing()) return PageKey::NotMine;  // the open editor has the keys
    // Compared for equality, so Ctrl+Shift+C is not a copy here. Other keys with Ctrl fall through
    // the tests below and end as NotMine.
    if (modifiers == Qt::ControlModifier) {
        // The usual clipboard keys act on whole cells here.
        switch (key) {
            case Qt::Key_C:
                copyCell();
                return PageKey::Taken;
            case Qt::Key_X:
                cutCell();
                return PageKey::Taken;
            case Qt::Key_V:
                pasteCell();
                return PageKey::Taken;
            default:
                break;
        }
    }
    // Other modifiers are not looked at, because Qt marks the keys of the number pad with one of
    // its own and they must still count as plain.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    const bool changes = ((key == Qt::Key_Delete || key == Qt::Key_F2) && plain) || isTypingKey(key, modifiers, text);
    if (readOnly() && changes) {
        // Said, so that keys doing nothing are not taken for a fault.
        app_.setStatusText(
            QStringLiteral("This template is shown for reading; \"New file\" makes a new document of it to edit"));
        app_.startStatusTimer();
        return PageKey::Taken;
    }
    if (key == Qt::Key_Delete && plain) {
        clearCurrentCell();
        return PageKey::Taken;
    }
    if (isArrow(key) && plain) {
        if (!readOnly()) moveCurrent(key);
        return PageKey::Taken;
    }
    if (key == Qt::Key_F2 && plain) {
        if (editingStyle == EditingStyle::Column)
            startColumnEdit(true);
        else
            startEdit(true);
        return PageKey::Taken;
    }
    if (isTypingKey(key, modifiers, text)) {
        // Set before startEdit, which changes it for F2 alone. When the edit is refused, the key
        // is still Taken and does not go on to something else.
        state().enterMode = 1;
        return startEdit(false) ? PageKey::StartEdit : PageKey::Taken;
    }
    return PageKey::NotMine;
}

TableEditor::EditorKey TableEditor::editorKey(int key, Qt::KeyboardModifiers modifiers) {
    // In the column editor Return, Up and Down belong to the text of several lines, so they are
    // not handled here. Shift is not tested: Shift+Return commits too.
    if (!editing() || columnEditing() || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return EditorKey::NotMine;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit();
            return EditorKey::Taken;
        case Qt::Key_Escape:
            cancelEdit();
            return EditorKey::Taken;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The first press closes the edit where it is; the next one moves.
            commitEdit();
            return EditorKey::Taken;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (editingStyle != EditingStyle::Excel || state().enterMode != 1) return EditorKey::NotMine;
            // Commit before the move: commitEdit writes into the current cell, so the other order
            // would put the text into the neighbour.
            commitEdit();
            moveCurrent(key);
            return EditorKey::Taken;
        default:
            return EditorKey::NotMine;
    }
}

bool TableEditor::moveCurrent(int key) {
    MosaDocument& doc = table_.mosa;
    // A copy is moved and tested, so that a refused move leaves the cursor where it was.
    CellRef c = doc.currentCell;
    switch (key) {
        case Qt::Key_Down:
            ++c.row;
            break;
        case Qt::Key_Up:
            --c.row;
            break;
        case Qt::Key_Left:
            --c.column;
            break;
        case Qt::Key_Right:
            ++c.column;
            break;
        default:
            return false;
    }
    // The cursor stays on the table's cells: a cell beyond them could not keep a text.
    if (!doc.isDataCell(c)) return false;
    doc.currentCell = c;
    table_.currentCellMarker = true;
    emit cursorMoved();
    return true;
}

// Not done with an empty CellContent as in cutCell, which would replace the whole cell; naming the
// parts one by one keeps the cell's look.
void TableEditor::clearCurrentCell() {
    if (!canChange()) return;
    const CellRef cell = table_.mosa.currentCell;
    recordChange({cell}, [&] {
        MosaDocument& doc = table_.mosa;
        doc.setCellText(cell, {});
        doc.setFunctionText(cell, {});
        doc.setFunctionText2(cell, {});
        doc.setComputedText(cell, {});
        doc.setCellAction(cell, CellAction());
        doc.setCellPicture(cell, QImage());
    });
}

TableEditor::Click TableEditor::click(CellRef cell, int xInCell, bool ctrl) {
    MosaDocument& doc = table_.mosa;
    if (!doc.isDataCell(cell)) return Click::Ignored;
    TableEditState& s = state();
    // Before the cursor changes below, since the open text belongs to the cell that is still
    // current.
    if (editing()) commitEdit();
    // Both must match. After a click on A and an arrow key to B, a click on either of them just
    // selects it, and the next click there opens it.
    if (cell == s.lastClickedCell && cell == doc.currentCell) {
        // Stands before the read-only test, so the actions of a template's cells can still be run.
        if (!doc.actionName(cell).isEmpty()) return Click::RunAction;
        if (readOnly() || xInCell <= kEditMargin) return Click::Ignored;
        if (editingStyle == EditingStyle::Column)
            return startColumnEdit(false) ? Click::OpenEditor : Click::Ignored;
        return startEdit(false) ? Click::OpenEditor : Click::Ignored;
    }
    if (ctrl) {
        // A cell picked already stays picked and is not added twice. The 101st cell is refused
        // before the cursor moves, so the current cell stays too.
        if (!s.multiSelection.contains(cell)) {
            if (s.multiSelection.size() >= TableEditState::kMaxMultiSelection) {
                app_.showMessage(QStringLiteral("No more than %1 cells can be selected at once.")
                                     .arg(TableEditState::kMaxMultiSelection));
                return Click::Ignored;
            }
            s.multiSelection.append(cell);
        }
    } else {
        s.multiSelection.clear();
    }
    s.lastClickedCell = cell;
    doc.currentCell = cell;
    table_.currentCellMarker = true;
    emit cursorMoved();
    return Click::Selected;
}

bool TableEditor::onDragHandle(QPoint p) const {
    const MosaDocument& doc = table_.mosa;
    if (!doc.isDataCell(doc.currentCell)) return false;
    const CellGeometry g = doc.cellGeometry(doc.currentCell);
    // The comparisons are strict: for a cell drawn at x = 100 the handle takes 102 to 109.
    return p.x() > g.x + 1 && p.x() < g.x + 1 + kDragHandle && p.y() > g.y + 1 &&
           p.y() < g.y + 1 + kDragHandle;
}

void TableEditor::dropCell(CellRef target, bool copy) {
    MosaDocument& doc = table_.mosa;
    const CellRef source = doc.currentCell;
    if (!canChange() || target == source || !doc.isDataCell(target)) return;
    // Both ends are tested because a swap writes both cells; a copy keeps to the same rule.
    if (!reachesFile(target) || !reachesFile(source)) return;
    recordChange({source, target}, [&] {
        // Read before the source is overwritten, or a swap would lose it.
        const CellContent moved = readCell(doc, source);
        state().cellClipboard = moved;
        if (!copy) writeCell(doc, source, readCell(doc, target));
        writeCell(doc, target, moved);
    });
}

bool TableEditor::undo() {
    // An open edit is dropped, not committed: a commit would record a new step, and the undo would
    // take back just that one.
    if (editing()) cancelEdit();
    noteOutsideChanges();
    // The records of an INI file's lines are handed over with the document, so that lines and
    // records go back together.
    if (!history.undo(table_.mosa, &table_.iniSource.rows)) return false;
    // changed() marks the document modified even when the undo led to the saved table;
    // followSavePoint has to come after it to take that mark back.
    changed();
    followSavePoint();
    return true;
}

bool TableEditor::redo() {
    // Dropped as in undo: a commit would record a new step while the undone ones are still waiting
    // to be redone.
    if (editing()) cancelEdit();
    noteOutsideChanges();
    if (!history.redo(table_.mosa, &table_.iniSource.rows)) return false;
    changed();
    followSavePoint();
    return true;
}
