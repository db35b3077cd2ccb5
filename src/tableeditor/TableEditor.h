#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "mosa/CellFunctions.h"
#include "mosa/TablePage.h"
#include "tableeditor/EditHistory.h"
#include "tableeditor/Inspector.h"

#include <QObject>

// How a cell's text is opened and closed: the usual way, or as a spreadsheet does
// (an edit begun by typing ends on Left and Right, which move on), or a whole
// column at a time.
enum class EditingStyle { Usual, Excel, Column };

// Editing a table on its page: the cell editor's life, the keys and clicks that
// open, close and move it, dragging cells, growth at the table's ends, and undo.
// The view lays the editor over the cell and hands the user's input here.
class TableEditor : public QObject {
    Q_OBJECT
public:
    TableEditor(AppContext& app, TablePage& table, QObject* parent = nullptr);
    void registerCommands(CommandRegistry& commands);

    EditHistory history;
    EditingStyle editingStyle = EditingStyle::Usual;
    // The "Ignore style of cell" check: the editor then shows plain text.
    bool ignoreCellStyle = false;

    TablePage& table() { return table_; }
    TableEditState& state() { return table_.tableEdit; }
    const TableEditState& state() const { return table_.tableEdit; }
    // A template shown from a menu is for looking at, not for changing.
    bool readOnly() const;
    bool editing() const { return state().editActive == 1; }
    // An INI file shown as a table: its columns stay where they are, and only the
    // section, parameter and value cells of the file's rows reach the file.
    bool iniTable() const;

    // Opens the current cell's text in the cell editor (`editorOpened`); false, and
    // nothing opened, for a read-only table. `fromF2`: the arrows move the caret.
    bool startEdit(bool fromF2 = false);
    // What the editor holds while it is open; the window's close and Save write it.
    void editorTextChanged(const QString& text);
    // Writes the editor's text into the current cell: one undo step when it differs.
    void commitEdit();
    void cancelEdit();

    // A key on the page while no editor is open.
    enum class PageKey { NotMine, Taken, StartEdit };
    PageKey pageKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // A key in the open cell editor.
    enum class EditorKey { NotMine, Taken };
    EditorKey editorKey(int key, Qt::KeyboardModifiers modifiers);
    // Whether a key on the page opens the editor and goes into it: every key that
    // types a printable character without Ctrl, Alt or Meta.
    static bool isTypingKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    // A left click on a data cell, `xInCell` pixels right of its drawn left edge.
    enum class Click { Selected, OpenEditor, RunAction, Ignored };
    Click click(CellRef cell, int xInCell, bool ctrl);
    // Whether a press at `pagePoint` (page coordinates) lands on the current cell's
    // drag handle, the small square just inside its top-left corner.
    bool onDragHandle(QPoint pagePoint) const;
    // Drops the current cell on `target`: a swap, or with `copy` a copy.
    void dropCell(CellRef target, bool copy);
    // Delete on a cell: its text and function go, its look stays.
    void clearCurrentCell();
    // Moves the current cell by an arrow key; false at the table's edge.
    bool moveCurrent(int key);

    bool undo();
    bool redo();
    // The table was just written to its file: undoing back to here shows it saved.
    void markSavePoint();
    // A command typed in the address bar, read as the cells' formulas are: what it
    // assigns to the table's cells is one step, which Undo takes back.
    struct CommandOutcome {
        EditorFormulaResult formula;
        bool changed = false;  // the command changed the table
    };
    CommandOutcome runCommand(const QString& text);

    // The table's shape and whole cells (the menus' "Editing table" and cell items).
    // Each is one step of the history; at the table's edges the moves do nothing, and
    // what would grow the table beyond its capacity is refused with a message.
    void insertColumn();
    void deleteColumn();
    void insertLine();
    void deleteLine();
    void moveLine(int delta);    // -1 up, +1 down
    void moveColumn(int delta);  // -1 left, +1 right
    void moveCellLeft();
    void addNewLines(int count = 1);
    // Copy, Cut and Paste of a whole cell; the system clipboard gets a marker.
    void copyCell();
    void cutCell();
    void pasteCell();
    // Lines pasted down the current column from the current cell, over the cells
    // there or, with `insert`, into as many new lines; a line longer than a cell
    // holds is cut there, with a message.
    void pasteLines(const QStringList& lines, bool insert);
    // What of the clipboard's text goes into the open cell editor, which has `room`
    // characters left: its lines one after another, cut with a message where the
    // cell is full; empty, with a note, when there is no text.
    QString textToPasteIntoEditor(const QString& clipboardText, int room);
    // A width or height typed as text: refused with a message, changing nothing,
    // unless it is a whole number of pixels in range.
    Status setColumnWidth(const QString& typed);
    Status setRowHeight(const QString& typed);
    // The current cell shows the picture file at `path`.
    void insertImage(const QString& path);

    // The third editing style: the current cell's column, from the current cell
    // down, opened as lines of one text (`columnEditorOpened`). False for a
    // read-only table.
    bool startColumnEdit(bool fromF2 = false);
    bool columnEditing() const { return state().columnEditorPurpose == u"edittext"; }
    // The texts the column editor starts with: one line per cell to the table's end.
    QStringList columnEditLines() const;
    void columnEditorTextChanged(const QString& text);
    // Line i becomes the text of the cell i lines below the current one, as one step;
    // lines beyond the table's end make it longer, within its capacity.
    void commitColumnEdit();

    // The Grid Inspector strip (F3): shown or hidden, its face switched by the page's
    // corner box; its values are changed here, each change one step of the history.
    inspector::InspectorState inspector;
    void toggleInspector();
    void switchInspectorFace();
    // A value picked in the chooser for `inspector.chooserCategory`.
    bool pickValue(const QString& label);
    // A check box of the cell face toggled: the code for the new combination goes to
    // slot 3 of the current cell (and of a Ctrl selection); false, changing nothing,
    // when no code stands for the combination.
    bool toggleStyleFlag(inspector::Zone box);
    // A palette swatch picked for `inspector.paletteTarget`; the current cell only.
    bool pickColour(const QString& code);
    // Typed into the inspector's input field: a function ("!" and its text), or the
    // table's column or line count. Refused with a message, changing nothing, when
    // the number is not a whole number in range.
    Status setFunctionText(const QString& typed);
    Status setColumnCount(const QString& typed);
    Status setRowCount(const QString& typed);

    // How a pasted cell's text is cased: "Aa" as it is, "AB", "ab" or "Ab".
    QString caseMode = QStringLiteral("Aa");
    static QString applyCaseMode(const QString& text, const QString& mode);
    static inline const QString kCellMarker = QStringLiteral("Quillbox - Clipboard=cell");

signals:
    void editorOpened(bool fromKey);  // lay the editor over the current cell
    void editorClosed();              // park it
    void tableChanged();              // the page is drawn again
    void cursorMoved();               // only the marks are drawn again
    // A text of several lines is to be pasted: the view asks how (pasteLines).
    void pasteLinesQuestion(const QStringList& lines);
    void columnEditorOpened(bool fromF2);  // lay the column editor over the current cell
    void columnEditorClosed();
    void inspectorChanged();  // shown, hidden, or another face

private:
    // Runs `change` as one step of the history when it changed the table; `touch`
    // names the cells it may change, before it runs.
    // Changes of content keep two empty columns and lines at the ends (`grow`);
    // changes of shape leave the table's size to the user.
    // True when it did.
    template <typename Touch, typename Change>
    bool recordStep(Touch touch, Change change, bool grow = false) {
        noteOutsideChanges();
        StepRecorder step(table_.mosa);
        touch(step);
        std::vector<initable::SourceRow> iniBefore = table_.iniSource.rows;
        change();
        if (grow) growIfFilled();
        if (!step.changed()) {
            emit tableChanged();
            return false;
        }
        EditStep done = step.finish();
        if (iniBefore != table_.iniSource.rows) {
            done.iniRowsMoved = true;
            done.iniBefore = std::move(iniBefore);
            done.iniAfter = table_.iniSource.rows;
        }
        history.record(std::move(done));
        changed();
        return true;
    }
    template <typename Change>
    void recordChange(std::initializer_list<CellRef> cells, Change change, bool grow = true) {
        recordStep(
            [&](StepRecorder& step) {
                for (CellRef c : cells) step.touch(c);
            },
            change, grow);
    }
    // The table on the page may be changed now: it is the document shown, and no template.
    bool canChange() const;
    // False, with a note on the status line, when text put into `cell` would never
    // reach the INI file the table shows; true for any other table.
    bool reachesFile(CellRef cell);
    bool columnsFixed();
    void swapCells(CellRef a, CellRef b);
    // An INI table keeps a record of its file's lines per row: lines that move take
    // their record along, so that they are written back as they were.
    void insertIniRows(int row, int count);
    void removeIniRow(int row);
    void swapIniRows(int a, int b);
    // Keeps two empty columns and lines at the table's ends; part of the step.
    void growIfFilled();
    void changed();
    void closeEditor();
    // A change of the table that no step holds (a document property, a change made
    // while another view had it) means that no undo brings back the file's table.
    void noteOutsideChanges();
    // Undone or redone back to the table in the file: it is shown as saved.
    void followSavePoint();

    AppContext& app_;
    TablePage& table_;
    QString editorText_;
    QString columnText_;
    // The table's generation after the last change this editor knows of.
    quint64 knownGeneration_ = 0;
};
