/*
 * Drives the table editor with keys, clicks and commands, then checks the cells, the undo history
 * and the messages shown. An edit is opened by pageKey, a click or startEdit, gets its text
 * through editorTextChanged, and is written to the document when a key, a click elsewhere or
 * commitEdit ends it. Commands work from doc.currentCell, so the tests set it before calling them.
 * Cells set directly on the document leave no undo step, which lets a test prepare data without
 * disturbing the history. The later fixtures add a filled table and a whole started shell, and the
 * last tests show an ini file as a table and compare the bytes it would be saved as.
 */
#include "app/CommandIds.h"
#include "app/Shell.h"
#include "inieditor/IniTable.h"
#include "mosa/TablePage.h"
#include "support/TableEditorFixture.h"
#include "support/TestSupport.h"
#include "tableeditor/TableEditor.h"
#include "tableeditor/TextToTable.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct TableEditorTest : TableEditorFixture {
    // Opens the current cell, "types" `text` and ends with `key`.
    void type(const QString& text, int key = Qt::Key_Return) {
        // The key only opens the cell; the text given next replaces whatever the "a" put there. A
        // failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(editor.pageKey(Qt::Key_A, {}, QStringLiteral("a")), TableEditor::PageKey::StartEdit);
        editor.editorTextChanged(text);
        editor.editorKey(key, {});
    }
    void select(CellRef cell) {
        editor.click(cell, 20, false);
        doc.currentCell = cell;
    }
};

}  // namespace

// The answer depends on key, modifiers and text together. Ctrl and Alt rule a key out even when it
// brings a letter, and so does a control character such as "\t" or "\x7f". An empty text is not
// enough to decide: plain Z without text still opens a cell, while F5 and Home do not.
TEST_F(TableEditorTest, EveryPrintableKeyOpensACellAndCommandKeysDoNot) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool opens;
    } const cases[] = {
        {Qt::Key_A, {}, "a", true},
        {Qt::Key_X, {}, "x", true},
        {Qt::Key_Y, {}, "y", true},
        {Qt::Key_Z, {}, "z", true},
        {Qt::Key_Z, Qt::ShiftModifier, "Z", true},
        {Qt::Key_Z, Qt::ControlModifier, "\x1a", false},  // undo
        {Qt::Key_Y, Qt::ControlModifier, "\x19", false},  // redo
        {Qt::Key_Z, Qt::ControlModifier, "", false},
        {Qt::Key_Y, Qt::AltModifier, "y", false},
        {Qt::Key_Z, {}, "", true},  // a key without its text still types its letter
        {Qt::Key_QuoteLeft, {}, "`", true},
        {Qt::Key_Bar, Qt::ShiftModifier, "|", true},
        {Qt::Key_Tab, {}, "\t", false},
        {Qt::Key_Backspace, {}, "\b", false},
        {Qt::Key_Escape, {}, "\x1b", false},
        {Qt::Key_Return, {}, "\r", false},
        {Qt::Key_Delete, {}, "\x7f", false},
        {Qt::Key_Home, {}, "", false},
        {0x20AC, {}, QString(QChar(0x20AC)), true},  // the euro sign of a European layout
        {Qt::Key_5, {}, "5", true},
        {Qt::Key_Space, {}, " ", true},
        {Qt::Key_Semicolon, {}, ";", true},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", true},
        {Qt::Key_BracketLeft, {}, "[", true},
        {Qt::Key_Backslash, {}, "\\", true},
        {Qt::Key_A, Qt::ControlModifier, "\x01", false},
        {Qt::Key_F5, {}, "", false},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", true},
        {0x0416, {}, QString(QChar(0x0436)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableEditor::isTypingKey(c.key, c.modifiers, c.text), c.opens) << c.text.toStdString();
    }
}

// Enter closes the edit, writes the cell and marks the document as modified. The edit is a single
// step, so after one undo and one redo nothing is left to redo.
TEST_F(TableEditorTest, EnterWritesTheTextAndUndoAndRedoWalkIt) {
    doc.setCellText({1, 1}, u"old");
    type(QStringLiteral("new"));
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(doc.cellText({1, 1}), "new");
    EXPECT_TRUE(app.calls.contains("markModified"));
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc.cellText({1, 1}), "old");
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(doc.cellText({1, 1}), "new");
    EXPECT_FALSE(editor.redo());
}

// Opening an edit must not record a step by itself, otherwise an edit given up with Esc would
// leave an undo that changes nothing.
TEST_F(TableEditorTest, EscKeepsTheCellAndLeavesNothingToUndo) {
    doc.setCellText({1, 1}, u"old");
    type(QStringLiteral("typed"), Qt::Key_Escape);
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(doc.cellText({1, 1}), "old");
    EXPECT_FALSE(editor.history.canUndo());
    // The next Down moves on and writes nothing.
    editor.pageKey(Qt::Key_Down, {}, {});
    // A CellRef is column first, then row, so Down leads from {1, 1} to {1, 2}.
    EXPECT_EQ(doc.currentCell, (CellRef{1, 2}));
    EXPECT_EQ(doc.cellText({1, 1}), "old");
}

// Every way of changing cells is one step back: nothing typed, cleared or moved is lost.
TEST_F(TableEditorTest, EveryChangeOfCellsIsUndoneWhole) {
    struct Case {
        const char* name;
        // The function gets the whole fixture, not just the editor, because the typing case needs
        // type().
        std::function<void(TableEditorTest&)> change;
    } const cases[] = {
        {"Delete", [](TableEditorTest& t) { t.editor.pageKey(Qt::Key_Delete, {}, {}); }},
        {"drag swap",
         [](TableEditorTest& t) {
             // The current cell {1, 1} is the source. False swaps it with the target, true copies
             // it there.
             t.editor.dropCell({2, 2}, false);
         }},
        {"drag copy",
         [](TableEditorTest& t) {
             t.editor.dropCell({2, 2}, true);
         }},
        {"Down after typing", [](TableEditorTest& t) { t.type(QStringLiteral("x"), Qt::Key_Down); }},
        {"click after typing",
         [](TableEditorTest& t) {
             // A click on another cell ends the open edit and writes its text. Moving the cursor
             // there adds no step of its own.
             t.editor.pageKey(Qt::Key_B, {}, QStringLiteral("b"));
             t.editor.editorTextChanged(QStringLiteral("b"));
             t.editor.click({3, 3}, 20, false);
         }},
    };
    // Both cells are filled anew for each case because the one before may have changed them. They
    // get text, function, style and action, so that a change or an undo that carries only the text
    // is caught.
    for (const Case& c : cases) {
        doc.currentCell = {1, 1};
        doc.setCellText({1, 1}, u"source");
        doc.setFunctionText({1, 1}, u"!ref 2 2");
        doc.setStyleSlot({1, 1}, 1, u"AC");
        doc.setCellAction({1, 1}, {QStringLiteral("openfile"), QStringLiteral("a.txt"), {}, {}, {}});
        doc.setCellText({2, 2}, u"target");
        doc.setStyleSlot({2, 2}, 2, u"AD");
        const CellContent source = readCell(doc, {1, 1}), target = readCell(doc, {2, 2});
        c.change(*this);
        // Makes sure the change did something; without this an undo that does nothing would pass
        // the checks below.
        EXPECT_FALSE(readCell(doc, {1, 1}) == source && readCell(doc, {2, 2}) == target) << c.name;
        ASSERT_TRUE(editor.undo()) << c.name;
        EXPECT_TRUE(readCell(doc, {1, 1}) == source) << c.name;
        EXPECT_TRUE(readCell(doc, {2, 2}) == target) << c.name;
        EXPECT_FALSE(editor.undo()) << c.name;  // one change, one step
        // The undone change can still be redone, so it is removed before the next case.
        editor.history.clear();
    }
}

// A swap exchanges the full content of both cells, and a copy leaves the source as it was. The
// last drop targets the source itself: it must not add a step, or the user's next undo would seem
// to do nothing.
TEST_F(TableEditorTest, DraggingSwapsOrCopiesWholeCellsAndADropOnItselfChangesNothing) {
    doc.setCellText({1, 1}, u"a");
    doc.setFunctionText({1, 1}, u"!f");
    doc.setStyleSlot({1, 1}, 1, u"AC");
    doc.setCellText({2, 1}, u"b");
    const CellContent a = readCell(doc, {1, 1}), b = readCell(doc, {2, 1});
    editor.dropCell({2, 1}, false);
    EXPECT_TRUE(readCell(doc, {1, 1}) == b);
    EXPECT_TRUE(readCell(doc, {2, 1}) == a);
    doc.currentCell = {2, 1};
    editor.dropCell({3, 1}, true);
    EXPECT_TRUE(readCell(doc, {2, 1}) == a);
    EXPECT_TRUE(readCell(doc, {3, 1}) == a);
    const int steps = editor.history.undoCount();
    editor.dropCell({2, 1}, false);
    EXPECT_EQ(editor.history.undoCount(), steps);
}

TEST_F(TableEditorTest, TheHistoryKeepsTheNewestHundredSteps) {
    // Enter leaves the cursor where it is, so all 101 edits go to {1, 1}. The first step leads
    // from empty to "1", the second from "1" to "2", and so on.
    for (int i = 1; i <= 101; ++i) type(QString::number(i));
    EXPECT_EQ(editor.history.undoCount(), EditHistory::kMaxSteps);
    // undo() returns false once no step is left, which ends the loop.
    while (editor.undo()) {
    }
    EXPECT_EQ(doc.cellText({1, 1}), "1");  // the first edit's own step was dropped
}

TEST_F(TableEditorTest, ArrowsCloseAnEditByStyle) {
    doc.setCellText({2, 2}, u"x");
    doc.currentCell = {2, 2};
    // Usual: the first Down closes the edit where it is, the second moves.
    type(QStringLiteral("typed"), Qt::Key_Down);
    EXPECT_EQ(doc.currentCell, (CellRef{2, 2}));
    EXPECT_EQ(doc.cellText({2, 2}), "typed");
    editor.pageKey(Qt::Key_Down, {}, {});
    EXPECT_EQ(doc.currentCell, (CellRef{2, 3}));
    // Usual: Left and Right stay in the text.
    editor.pageKey(Qt::Key_A, {}, QStringLiteral("a"));
    // NotMine hands the key back, so that it can move the caret. The edit stays open and is closed
    // by cancelEdit without writing.
    EXPECT_EQ(editor.editorKey(Qt::Key_Right, {}), TableEditor::EditorKey::NotMine);
    editor.cancelEdit();
    // Spreadsheet style: an edit begun by typing ends on Right, which moves on;
    // one begun with F2 keeps the arrows for the caret.
    editor.editingStyle = EditingStyle::Excel;
    // The cursor stands on {2, 3} after the Down above. Right writes "y" there and moves on to {3,
    // 3} in one go.
    type(QStringLiteral("y"), Qt::Key_Right);
    EXPECT_EQ(doc.cellText({2, 3}), "y");
    EXPECT_EQ(doc.currentCell, (CellRef{3, 3}));
    editor.pageKey(Qt::Key_F2, {}, {});
    ASSERT_TRUE(editor.editing());
    EXPECT_EQ(editor.editorKey(Qt::Key_Left, {}), TableEditor::EditorKey::NotMine);
    // Enter ends the edit without moving the cursor, in this style too.
    EXPECT_EQ(editor.editorKey(Qt::Key_Return, {}), TableEditor::EditorKey::Taken);
    EXPECT_EQ(doc.currentCell, (CellRef{3, 3}));
}

// The fixture's table counts 6 columns and 6 rows including index 0, so the cursor may go from {1,
// 1} to {5, 5}. The case from {3, 3} shows that the key does move it away from the edges.
TEST_F(TableEditorTest, TheCursorStopsAtTheTablesEdges) {
    struct Case {
        CellRef from;
        int key;
        CellRef to;
    } const cases[] = {
        {{1, 1}, Qt::Key_Up, {1, 1}},   {{1, 1}, Qt::Key_Left, {1, 1}},  {{5, 5}, Qt::Key_Right, {5, 5}},
        {{5, 5}, Qt::Key_Down, {5, 5}}, {{3, 3}, Qt::Key_Right, {4, 3}},
    };
    for (const Case& c : cases) {
        doc.currentCell = c.from;
        editor.pageKey(c.key, {}, {});
        EXPECT_EQ(doc.currentCell, c.to) << c.from.column << "," << c.from.row << " key " << c.key;
    }
}

// The second argument of click tells how far from the cell's edge it was hit: 5 is too close and
// is ignored, 20 counts. The ignored click keeps the selection, so the next good one still opens
// the cell.
TEST_F(TableEditorTest, ASecondClickOpensTheCellUnlessItActsOrIsHitAtItsEdge) {
    EXPECT_EQ(editor.click({2, 2}, 20, false), TableEditor::Click::Selected);
    EXPECT_EQ(editor.click({2, 2}, 5, false), TableEditor::Click::Ignored);
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(editor.click({2, 2}, 20, false), TableEditor::Click::OpenEditor);
    EXPECT_TRUE(editor.editing());
    editor.cancelEdit();
    // On a cell with an action the second click returns RunAction and opens no editor. Such a cell
    // can't be edited by clicking it twice.
    doc.setCellAction({3, 3}, {QStringLiteral("openfile"), QStringLiteral("a.txt"), {}, {}, {}});
    editor.click({3, 3}, 20, false);
    EXPECT_EQ(editor.click({3, 3}, 20, false), TableEditor::Click::RunAction);
    EXPECT_FALSE(editor.editing());
}

// {5, 5} is the last cell in both directions, so one text grows the table from 6 to 8 columns and
// rows. A single undo must take back the text and both sizes.
TEST_F(TableEditorTest, TextAtTheEndsGrowsTheTableByTwoAndUndoShrinksItBack) {
    doc.currentCell = {5, 5};
    type(QStringLiteral("corner"));
    EXPECT_EQ(doc.columnCount(), 8);
    EXPECT_EQ(doc.rowCount(), 8);
    editor.undo();
    EXPECT_EQ(doc.columnCount(), 6);
    EXPECT_EQ(doc.rowCount(), 6);
    EXPECT_EQ(doc.cellText({5, 5}), "");
}

TEST_F(TableEditorTest, GrowthStopsAtTheCapacity) {
    // Index 0 counts as a column, so this is the widest table allowed. Text in its last column is
    // still written; only the growth is left out.
    ASSERT_TRUE(doc.resize(MosaDocument::kMaxDataColumns + 1, 4));
    doc.currentCell = {MosaDocument::kMaxDataColumns, 1};
    type(QStringLiteral("last"));
    EXPECT_EQ(doc.cellText({MosaDocument::kMaxDataColumns, 1}), "last");
    EXPECT_EQ(doc.columnCount(), MosaDocument::kMaxDataColumns + 1);
}

TEST_F(TableEditorTest, ASelectionOfMoreThanAHundredCellsIsRefused) {
    ASSERT_TRUE(doc.resize(30, 30));
    int picked = 0;
    for (int c = 1; c < 30 && picked < 101; ++c) {
        // The third argument stands for Ctrl and adds the cell to the selection. Each column
        // offers 29 cells, so the 101 clicks fill three columns (87) and 14 cells of the fourth.
        // Only the last click is refused, and it brings the one message.
        for (int r = 1; r < 30 && picked < 101; ++r, ++picked) editor.click({c, r}, 20, true);
    }
    EXPECT_EQ(table.tableEdit.multiSelection.size(), TableEditState::kMaxMultiSelection);
    EXPECT_EQ(app.messages.size(), 1);
}

// The file name alone marks the table as a template. Typing, Delete and dragging each have to
// check it, since each changes cells by its own way.
TEST_F(TableEditorTest, ATemplateIsNotChanged) {
    app.appState.currentFile = words::kStencils;
    doc.setCellText({1, 1}, u"keep");
    EXPECT_NE(editor.pageKey(Qt::Key_A, {}, QStringLiteral("a")), TableEditor::PageKey::StartEdit);
    editor.pageKey(Qt::Key_Delete, {}, {});
    editor.dropCell({2, 2}, false);
    EXPECT_EQ(doc.cellText({1, 1}), "keep");
    EXPECT_FALSE(editor.history.canUndo());
    // The keys that would change it say why they do not.
    EXPECT_TRUE(app.statusBar.status.contains(QStringLiteral("New file"))) << app.statusBar.status.toStdString();
}

// The steps describe cells of the table that was shown before. Replayed on another table they
// would overwrite cells they do not belong to.
TEST_F(TableEditorTest, AnotherTableOnThePageForgetsTheSteps) {
    type(QStringLiteral("x"));
    ASSERT_TRUE(editor.history.canUndo());
    table.showInstead(MosaDocument());
    EXPECT_FALSE(editor.undo());
}

namespace {
// Each cell of a 3 x 3 table names itself ("c1r1" ...), column 1 carries a style and
// row 2 a function, so that what moves where can be read off.
struct TableOperationsTest : TableEditorTest {
    // The base SetUp has to come first, as the filling works on the document it provides. Each
    // column and row gets a size of its own, 51 to 53 wide and 21 to 23 high, which shows whether
    // sizes move along with the cells. One test also calls this by hand to start afresh.
    void SetUp() override {
        TableEditorTest::SetUp();
        ASSERT_TRUE(doc.resize(4, 4));
        for (int c = 1; c <= 3; ++c) {
            for (int r = 1; r <= 3; ++r) doc.setCellText({c, r}, QStringLiteral("c%1r%2").arg(c).arg(r));
            doc.setColumnWidth(c, 50 + c);
        }
        for (int r = 1; r <= 3; ++r) {
            doc.setStyleSlot({1, r}, 1, u"AC");
            doc.setRowHeight(r, 20 + r);
        }
        doc.setFunctionText({2, 2}, u"!f");
        doc.setCellAction({2, 2}, {QStringLiteral("openfile"), QStringLiteral("a.txt"), {}, {}, {}});
    }
    // Lists the data rows only, from 1 on. The list gets longer when the table grows, so tests
    // that may add lines compare just its beginning.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 1; r < doc.rowCount(); ++r) out << doc.cellText({c, r});
        return out;
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c < doc.columnCount(); ++c) out << doc.cellText({c, r});
        return out;
    }
    // The whole table, to compare before a change and after its undo.
    QList<QStringList> snapshot() const {
        // The first entry holds the column and row counts followed by all widths and heights,
        // index 0 included. After it comes one entry for each cell, column by column. Of the
        // styles only slot 1 is taken, the one SetUp fills, so a test that uses other slots has to
        // extend this.
        QList<QStringList> all;
        all << QStringList{QString::number(doc.columnCount()), QString::number(doc.rowCount())};
        for (int c = 0; c < doc.columnCount(); ++c) all.last() << QString::number(doc.columnWidth(c));
        for (int r = 0; r < doc.rowCount(); ++r) all.last() << QString::number(doc.rowHeight(r));
        for (int c = 1; c < doc.columnCount(); ++c) {
            for (int r = 1; r < doc.rowCount(); ++r) {
                const CellContent x = readCell(doc, {c, r});
                all << QStringList{x.text, x.function, x.styles.styleSlot(1), x.action.actionName};
            }
        }
        return all;
    }
};
}  // namespace

// Column 3 with its width of 53 becomes column 4. The new column starts without style, text or
// function but copies the width 52 from column 2.
TEST_F(TableOperationsTest, InsertColumnOpensAnEmptyColumnRightOfTheCurrentOne) {
    doc.currentCell = {2, 1};
    editor.insertColumn();
    EXPECT_EQ(column(3), QStringList({"", "", ""}));
    EXPECT_EQ(doc.columnWidth(3), 52);  // as wide as the current column
    EXPECT_EQ(column(4), QStringList({"c3r1", "c3r2", "c3r3"}));
    EXPECT_EQ(doc.columnWidth(4), 53);
}

TEST_F(TableOperationsTest, DeleteAndInsertLineMoveTheLinesBelowWithTheirHeights) {
    // A line is inserted above the current one, whereas a column is inserted to the right. The new
    // line gets the default height and does not copy that of its neighbour.
    doc.currentCell = {1, 1};
    editor.insertLine();
    EXPECT_EQ(row(1), QStringList({"", "", ""}));
    EXPECT_EQ(doc.rowHeight(1), MosaDocument::kDefaultRowHeight);
    EXPECT_EQ(row(2), QStringList({"c1r1", "c2r1", "c3r1"}));
    EXPECT_EQ(doc.rowHeight(2), 21);
    const int rows = doc.rowCount();
    // Row 2 now holds the old first line. Once it is deleted, the old second line is back in row 2
    // with its function and its height of 22.
    doc.currentCell = {1, 2};
    editor.deleteLine();
    EXPECT_EQ(row(2), QStringList({"c1r2", "c2r2", "c3r2"}));
    EXPECT_EQ(doc.functionText({2, 2}), "!f");
    EXPECT_EQ(doc.rowHeight(2), 22);
    EXPECT_EQ(doc.rowCount(), rows - 1);
}

TEST_F(TableOperationsTest, EveryShapeChangeIsUndoneAndRedoneExactly) {
    struct Case {
        const char* name;
        CellRef at;
        std::function<void(TableEditor&)> change;
    } const cases[] = {
        {"insert column", {2, 1}, [](TableEditor& e) { e.insertColumn(); }},
        {"delete column", {1, 1}, [](TableEditor& e) { e.deleteColumn(); }},
        {"insert line", {1, 2}, [](TableEditor& e) { e.insertLine(); }},
        {"delete line", {1, 1}, [](TableEditor& e) { e.deleteLine(); }},
        {"move line down", {1, 2}, [](TableEditor& e) { e.moveLine(1); }},
        {"move column left", {2, 2}, [](TableEditor& e) { e.moveColumn(-1); }},
        {"cell to left", {2, 2}, [](TableEditor& e) { e.moveCellLeft(); }},
        {"add lines", {1, 1}, [](TableEditor& e) { e.addNewLines(3); }},
        {"width", {2, 2}, [](TableEditor& e) { ASSERT_TRUE(e.setColumnWidth(QStringLiteral("120"))); }},
        {"height", {2, 2}, [](TableEditor& e) { ASSERT_TRUE(e.setRowHeight(QStringLiteral("40"))); }},
    };
    for (const Case& c : cases) {
        // Each case leaves the table changed, so it is filled again and the history emptied.
        // Otherwise the undo below could reach a step of the case before.
        SetUp();
        editor.history.clear();
        doc.currentCell = c.at;
        const auto before = snapshot();
        c.change(editor);
        const auto after = snapshot();
        // A command that did nothing would pass the undo check, so the change itself is checked
        // first.
        EXPECT_NE(after, before) << c.name;
        ASSERT_TRUE(editor.undo()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        ASSERT_TRUE(editor.redo()) << c.name;
        EXPECT_EQ(snapshot(), after) << c.name;
    }
}

// Moving a line carries text, function and link together, and moving it back restores the first
// state. Both moves work without setting the cursor in between, because it follows the line.
TEST_F(TableOperationsTest, MovesCarryWholeCellsAndStopAtTheEdges) {
    doc.currentCell = {2, 2};
    editor.moveLine(1);
    EXPECT_EQ(doc.cellText({2, 3}), "c2r2");
    EXPECT_EQ(doc.actionName({2, 3}), "openfile");  // the link goes with its cell
    EXPECT_EQ(doc.actionName({2, 2}), "");
    EXPECT_EQ(doc.currentCell, (CellRef{2, 3}));  // the cursor goes with its line
    editor.moveLine(-1);
    EXPECT_EQ(column(2), QStringList({"c2r1", "c2r2", "c2r3"}));
    EXPECT_EQ(doc.actionName({2, 2}), "openfile");

    // Each of these moves would leave the 3 x 3 area. It must change no cell and record no step,
    // or undo would need an extra press that does nothing visible.
    struct Edge {
        CellRef at;
        std::function<void(TableEditor&)> move;
    } const edges[] = {
        {{1, 1}, [](TableEditor& e) { e.moveLine(-1); }},   {{1, 3}, [](TableEditor& e) { e.moveLine(1); }},
        {{1, 1}, [](TableEditor& e) { e.moveColumn(-1); }}, {{3, 1}, [](TableEditor& e) { e.moveColumn(1); }},
        {{1, 2}, [](TableEditor& e) { e.moveCellLeft(); }},
    };
    for (const Edge& e : edges) {
        const auto before = snapshot();
        const int steps = editor.history.undoCount();
        doc.currentCell = e.at;
        e.move(editor);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(editor.history.undoCount(), steps);
    }
}

TEST_F(TableOperationsTest, ACopiedCellPastesWithItsLookAndFunctionInTheChosenCase) {
    doc.setCellText({2, 2}, u"hELLO world");
    doc.currentCell = {2, 2};
    editor.copyCell();
    // The text on the clipboard is only a marker. It tells a copied cell from plain text, and
    // pasteCell gets the cell's text, function and link from somewhere other than that text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), TableEditor::kCellMarker);
    // The case mode acts when pasting, not when copying: "Ab" turns "hELLO world" into "Hello
    // world", and "Aa" further down pastes it unchanged.
    editor.caseMode = QStringLiteral("Ab");
    doc.currentCell = {3, 3};
    editor.pasteCell();
    EXPECT_EQ(doc.cellText({3, 3}), "Hello world");
    EXPECT_EQ(doc.functionText({3, 3}), "!f");
    EXPECT_EQ(doc.actionName({3, 3}), "openfile");
    // Ctrl+C and Ctrl+V on the page are the same; Ctrl+X (cut) leaves the cell
    // empty, and can be taken back.
    editor.caseMode = QStringLiteral("Aa");
    doc.currentCell = {2, 2};
    editor.pageKey(Qt::Key_C, Qt::ControlModifier, {});
    doc.currentCell = {1, 3};
    editor.pageKey(Qt::Key_V, Qt::ControlModifier, {});
    EXPECT_EQ(doc.cellText({1, 3}), "hELLO world");
    doc.currentCell = {3, 3};
    editor.pageKey(Qt::Key_X, Qt::ControlModifier, {});
    // The cut cell has to equal an empty CellContent, so its function and link must go as well as
    // its text.
    EXPECT_TRUE(readCell(doc, {3, 3}) == CellContent());
    editor.undo();
    EXPECT_EQ(doc.cellText({3, 3}), "Hello world");
}

TEST_F(TableOperationsTest, PastedTextGoesIntoTheCellOrAsksAboutSeveralLines) {
    QStringList asked;
    // The editor only asks by this signal. The test takes the place of the dialog: it keeps the
    // lines and later passes them to pasteLines with the answer.
    QObject::connect(&editor, &TableEditor::pasteLinesQuestion, [&](const QStringList& l) { asked = l; });
    doc.currentCell = {1, 1};
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    editor.pasteCell();
    EXPECT_EQ(doc.cellText({1, 1}), "from elsewhere");
    // The line end after "c" does not start a fourth line, so three lines are asked about.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\n"));
    editor.pasteCell();
    EXPECT_EQ(asked, QStringList({"a", "b", "c"}));
    EXPECT_EQ(doc.cellText({1, 1}), "from elsewhere");  // nothing until answered

    // False writes the lines over the cells from the current one downwards. Only that column
    // changes: row 2 becomes "b" but keeps "c2r2" and "c3r2".
    editor.pasteLines(asked, false);
    EXPECT_EQ(column(1).mid(0, 3), QStringList({"a", "b", "c"}));
    EXPECT_EQ(row(2).mid(0, 3), QStringList({"b", "c2r2", "c3r2"}));
    editor.undo();
    doc.currentCell = {1, 2};
    // The undo took back the whole paste in one step. True puts new lines in above the current row
    // 2, so a, b and c take rows 2 to 4 and the old row 2 moves complete to row 5.
    editor.pasteLines(asked, true);
    EXPECT_EQ(column(1).mid(0, 5), QStringList({"from elsewhere", "a", "b", "c", "c1r2"}));
    EXPECT_EQ(row(5).mid(0, 3), QStringList({"c1r2", "c2r2", "c3r2"}));
}

// Letters, a minus sign, too large a number, an empty text and a number with a unit are refused
// alike. The function returns false before it touches a size or records a step.
TEST_F(TableOperationsTest, ABadNumberOrAFullTableChangesNothingAndSaysWhy) {
    doc.currentCell = {2, 2};
    const auto before = snapshot();
    for (const char* typed : {"abc", "-5", "99999", "", "12px"}) {
        EXPECT_FALSE(editor.setColumnWidth(QLatin1String(typed))) << typed;
        EXPECT_FALSE(editor.setRowHeight(QLatin1String(typed))) << typed;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(editor.history.canUndo());

    // The table now has as many rows as it may have. Adding, inserting and pasting with new lines
    // each need more, so each is refused as a whole and shows one message.
    ASSERT_TRUE(doc.resize(4, MosaDocument::kMaxDataRows + 1));
    const auto full = snapshot();
    editor.addNewLines(1);
    editor.insertLine();
    editor.pasteLines({"x", "y"}, true);
    EXPECT_EQ(snapshot(), full);
    EXPECT_EQ(app.messages.size(), 3);
}

// Both "\r\n" and "\n" end a line, and the last line end adds no empty line. Row 1 stays empty, so
// line i, counted from 0, lands in row 2 + i. The second argument becomes the width of column 1.
TEST(TextToTable, LinesGoDownTheFirstColumnFromTheSecondLine) {
    const Result<MosaDocument> table = textToTable(QStringLiteral("one\r\ntwo\nthree\nfour\nfive\n"), 300);
    ASSERT_TRUE(table);
    const MosaDocument& doc = table.value();
    EXPECT_EQ(doc.cellText({1, 1}), "");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(doc.cellText({1, 2 + i}), QStringList({"one", "two", "three", "four", "five"}).at(i));
    EXPECT_EQ(doc.columnWidth(1), 300);
    QString tooLong;
    // The empty first row takes one place, so kMaxDataRows lines are already one too many.
    for (int i = 0; i < MosaDocument::kMaxDataRows; ++i) tooLong += QStringLiteral("line\n");
    EXPECT_FALSE(textToTable(tooLong, 300));
}

namespace {
// Saving and opening run through shell.files, so these tests need the started shell. Here the
// TableEditor is shell.tableEditor, while `editor` holds the shown text in its contents.
struct TextAndTableTest : StartedShell, ::testing::Test {};
}  // namespace

TEST_F(TextAndTableTest, SavingATextAsATableOpensItsLinesAsOne) {
    const QString text = file(QStringLiteral("a.txt"), "one\ntwo\nthree\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(text));
    const QString target = box.path(QStringLiteral("docs/a.mosa"));
    const Result<bool> saved = shell.files.CommitSaveAs(target, false);
    // Two things can go wrong: the call can fail, or it can succeed with the value false. Both are
    // checked before the shell's state is read.
    ASSERT_TRUE(saved && saved.value()) << saved.message().toStdString();
    EXPECT_EQ(shell.state().currentFile, target);
    EXPECT_EQ(shell.state().docKind, words::kMosa);
    EXPECT_EQ(shell.table.mosa.cellText({1, 2}), "one");
    EXPECT_EQ(shell.table.mosa.cellText({1, 4}), "three");
    // The text file keeps its bytes; the table is a second file, and the shell now works on that
    // one.
    EXPECT_EQ(readBytes(text), "one\ntwo\nthree\n");

    // A text longer than a table can hold is refused, and nothing is written.
    const QString longText = file(QStringLiteral("long.txt"), QByteArray("line\n").repeated(1200));
    ASSERT_TRUE(shell.files.OpenSelectedFile(longText));
    const QString refused = box.path(QStringLiteral("docs/long.mosa"));
    // The refusal comes as a failed result, before the target is created, and the long text stays
    // the current file.
    EXPECT_FALSE(shell.files.CommitSaveAs(refused, false));
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_EQ(shell.state().currentFile, longText);
}

// The counts of 3 in the file include index 0, which is why only two by two cells follow. The
// cells are stored column by column, c1r1 and c1r2 first.
TEST_F(TextAndTableTest, ViewAsTextShowsTheTablesFileAfterAskingAboutChanges) {
    // Two by two cells named by their places, then their styles, widths and heights.
    const QString table = file(QStringLiteral("t.mosa"),
                               "3\r\n3\r\nongrid\r\nc1r1\r\nc1r2\r\nc2r1\r\nc2r2\r\n\r\n\r\n\r\n\r\n"
                               "64\r\n64\r\n24\r\n24\r\n");
    ASSERT_TRUE(shell.files.OpenSelectedFile(table));
    ASSERT_EQ(shell.state().docKind, words::kMosa);
    shell.table.mosa.currentCell = {1, 1};
    // The edit changes only the table in memory. "changed" is not in the file, which is how the
    // end of the test tells whether the text comes from the file or from the table.
    shell.tableEditor.startEdit();
    shell.tableEditor.editorTextChanged(QStringLiteral("changed"));
    shell.tableEditor.commitEdit();
    ASSERT_EQ(shell.state().modified, 1);
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::ViewAsText)));
    EXPECT_EQ(shell.state().docKind, words::kMosa);  // the save question waits first
    shell.files.answerSaveQuestion(false, true);     // "No": the changes go
    EXPECT_EQ(shell.state().docKind, words::kText);
    EXPECT_TRUE(editor.contents.contains(QStringLiteral("c1r1"))) << editor.contents.toStdString();
    EXPECT_FALSE(editor.contents.contains(QStringLiteral("changed")));
}

TEST_F(TableEditorTest, LinesOfAnIniTableKeepTheirOwnTextWhenLinesMove) {
    // The blank line has no cells to be written from: only its record keeps it.
    const QByteArray file = "[a]\r\nkey  =  spaced\r\n\r\n; note\r\nother=x\r\n";
    Result<initable::Loaded> loaded = initable::loadIni(decodeTextDocument(file));
    ASSERT_TRUE(loaded);
    // The loaded table is moved into the page, so `loaded` must not be used afterwards.
    table.showIni(std::move(loaded).value());
    // Encodes afresh on each call from the cells and the records in table.iniSource. Both have to
    // move together when a line moves, or a line would be written with the text of another.
    const auto saved = [&] { return initable::encodeIni(doc, table.iniSource).encoded.bytes; };
    ASSERT_EQ(saved(), file);
    // Counts the lines of the file from 0: line(0) is "[a]", line(1) is "key".
    const auto line = [](int n) { return initable::kFirstRow + n; };

    // A new line before "key": the lines below move and are written as they were.
    doc.currentCell = {initable::kParameterColumn, line(1)};
    editor.insertLine();
    // A line inserted without any text is not written, so the bytes are still those of the file.
    EXPECT_EQ(saved(), file);
    doc.setCellText({initable::kParameterColumn, line(1)}, u"new");
    doc.setCellText({initable::kValueColumn, line(1)}, u"1");
    // Only the new line is built from its cells, as "new=1". "key  =  spaced" keeps its double
    // blanks because it is written from its record.
    EXPECT_EQ(saved(), "[a]\r\nnew=1\r\nkey  =  spaced\r\n\r\n; note\r\nother=x\r\n");

    // "other" moves up over the comment and is then deleted; undo puts back the file.
    doc.currentCell = {initable::kParameterColumn, line(5)};
    editor.moveLine(-1);
    EXPECT_EQ(saved(), "[a]\r\nnew=1\r\nkey  =  spaced\r\n\r\nother=x\r\n; note\r\n");
    // The cursor went up with "other", so deleteLine removes that line and not the comment.
    editor.deleteLine();
    EXPECT_EQ(saved(), "[a]\r\nnew=1\r\nkey  =  spaced\r\n\r\n; note\r\n");
    // "new" and "1" were set directly on the document and have no steps of their own. They go when
    // the inserted line is undone.
    while (editor.undo()) {
    }
    EXPECT_EQ(saved(), file);
}

TEST_F(TableEditorTest, AnIniTableKeepsItsColumnsAndTakesTextOnlyWhereTheFileHasIt) {
    const QByteArray file = "[a]\r\nkey=1\r\n";
    Result<initable::Loaded> loaded = initable::loadIni(decodeTextDocument(file));
    ASSERT_TRUE(loaded);
    table.showIni(std::move(loaded).value());
    app.appState.currentExt = QStringLiteral(".ini");
    doc.layOut(800, 600);
    // Read after layOut, so that the comparison below shows only what typing changes.
    const int columns = doc.columnCount();
    const auto saved = [&] { return initable::encodeIni(doc, table.iniSource).encoded.bytes; };

    // A value in the last lines grows the table downwards only.
    const int last = doc.rowCount() - 1;
    // The value stands in the last row, which adds rows below it. The number of columns has to
    // stay, as each column holds a fixed field of the file.
    doc.currentCell = {initable::kValueColumn, last};
    type(QStringLiteral("v"));
    EXPECT_EQ(doc.columnCount(), columns);
    EXPECT_GT(doc.rowCount(), last + 1);

    // Column changes would shift the fields out of their columns: refused.
    doc.currentCell = {initable::kSectionColumn, initable::kFirstRow};
    editor.insertColumn();
    editor.deleteColumn();
    editor.moveColumn(1);
    // One message for each of the three refused commands.
    EXPECT_EQ(app.messages.size(), 3);
    EXPECT_EQ(doc.cellText({initable::kSectionColumn, initable::kFirstRow}), u"a");

    // Text would be lost in the other cells: no edit opens, no cell is dropped there.
    const QByteArray before = saved();
    // The three cells are the commands column beside a key, column 1 of the section line and the
    // header row. The key is answered with Taken, so it counts as handled although no edit opens.
    for (CellRef cell : {CellRef{initable::kCommandsColumn, initable::kFirstRow + 1}, CellRef{1, initable::kFirstRow},
                         CellRef{initable::kParameterColumn, initable::kHeaderRow}}) {
        doc.currentCell = cell;
        EXPECT_EQ(editor.pageKey(Qt::Key_A, {}, QStringLiteral("a")), TableEditor::PageKey::Taken)
            << cell.column << "," << cell.row;
        EXPECT_FALSE(editor.editing());
    }
    doc.currentCell = {initable::kParameterColumn, initable::kFirstRow + 1};
    editor.dropCell({initable::kCommandsColumn, initable::kFirstRow + 1}, false);
    doc.currentCell = {initable::kSectionColumn, initable::kFirstRow};
    // From the section column the cell would move into a column that has no place in the file, so
    // this is refused like the drop above.
    editor.moveCellLeft();
    EXPECT_EQ(saved(), before);
}
