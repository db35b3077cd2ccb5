/*
 * Drives the edit commands, the tag list and the case mode through a real window and checks which
 * part takes them: the text editor, a focused one-line field, the table's current cell or its open
 * cell editor. Each test opens one document in a sandbox through startOn, then sends keys and
 * clicks to the widgets or runs command ids through the shell. Results are read back from the
 * widgets, the shell's table and the application clipboard. Where the target depends on the
 * keyboard focus, the test sets the focus before it runs the command.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/view/PageViewWidget.h"
#include "support/TestSupport.h"
#include "tableeditor/view/CellEditor.h"
#include "textmode/view/QuickSearchField.h"
#include "textmode/view/TagListView.h"
#include "textmode/view/TextEditorWidget.h"
#include "textmode/view/TextSearchView.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the window goes before the shell it was built on, and
// the sandbox goes last.
struct EditCommandsViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        box.writeDefaultData();
        // Three lines give the three entries the tag tests count and click; entry 1 is "<br>".
        writeBytes(box.dataDir() + "/tegs.txt", "<p></p>\r\n<br>\r\n<b></b>\r\n");
        window = std::make_unique<MainWindow>(shell);
        // An empty starter keeps a test from launching outside programs.
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    }
    void startOn(const QString& name, const QByteArray& bytes) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(800, 600);
        window->show();
        window->activateWindow();
        // hasFocus() is true only in an active window, so the focus checks in the tests rely on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    TextEditorWidget* editor() const { return window->textEditor(); }
    bool run(const char* id) { return shell.commands.run(QLatin1String(id)); }
    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

}  // namespace

TEST_F(EditCommandsViewTest, F6ShowsTheTagListAtTheEditorsRightEdgeAndHidesIt) {
    startOn(QStringLiteral("a.html"), "abc");
    TagListView* list = window->tagList();
    ASSERT_FALSE(list->isVisible());
    editor()->setFocus();
    QTest::keyClick(editor(), Qt::Key_F6);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    const QRect e = editor()->geometry();
    EXPECT_EQ(list->geometry().right(), e.right());
    EXPECT_EQ(list->geometry().top(), e.top());
    EXPECT_EQ(list->geometry().height(), e.height());
    // The list follows the editor and goes with it when another mode is shown.
    window->resize(700, 500);
    // Lets the pending resize and layout events run before the geometries are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->geometry().right(), editor()->geometry().right());
    EXPECT_EQ(list->geometry().height(), editor()->geometry().height());
    QTest::keyClick(editor(), Qt::Key_F6);
    EXPECT_FALSE(list->isVisible());
    // Shown again it has the file's lines as they are now.
    writeBytes(box.programDir() + "tegs.txt", "<hr>\r\n");
    QTest::keyClick(editor(), Qt::Key_F6);
    ASSERT_TRUE(list->isVisible());
    // One entry instead of three shows that the lines are read again when the list is shown, not
    // kept from the first time.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "<hr>");
}

TEST_F(EditCommandsViewTest, ChoosingATagInsertsItAtTheCaretAndLeavesTheClipboardAlone) {
    startOn(QStringLiteral("a.html"), "one two");
    ASSERT_TRUE(run(cmd::TagList));
    TagListView* list = window->tagList();
    ASSERT_TRUE(list->isVisible());
    setClipboard(QStringLiteral("the user's own"));
    editor()->setSelection(0, 4, 0, 7);  // "two"
    // An item view takes its mouse events on the viewport, and visualItemRect is given in viewport
    // coordinates, so the click must go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(editor()->text(), "one <br>");
    // Inserting a tag must not leave its text on the clipboard in place of what the user copied.
    EXPECT_EQ(clipboard(), "the user's own");
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_EQ(window->statusLabels().saved->text(), "Modified");
    // The caret stands after the tag: the next one follows it.
    list->insertTag(0);
    EXPECT_EQ(editor()->text(), "one <br><p></p>");
}

TEST_F(EditCommandsViewTest, PasteIntoTheTextEditorFollowsTheCaseMode) {
    startOn(QStringLiteral("a.txt"), "[]");
    struct Case {
        const char* mode;
        QString pasted;
    } cases[] = {
        {cmd::CaseModeAsIs, "[hELLO wORLD]"},
        {cmd::CaseModeUpper, "[HELLO WORLD]"},
        {cmd::CaseModeLower, "[hello world]"},
        {cmd::CaseModeFirstUpper, "[Hello world]"},
    };
    // Every round starts again from "[]" with the caret between the brackets, so the result shows
    // both the place and the case of the paste. First-upper lowers the rest as well: "hELLO wORLD"
    // becomes "Hello world", with the second word small.
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.mode));
        editor()->setText(QStringLiteral("[]"));
        editor()->setCursorPosition(0, 1);
        setClipboard(QStringLiteral("hELLO wORLD"));
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor()->text(), c.pasted) << c.mode;
        // The case is changed in the inserted text only; the clipboard keeps what was copied.
        EXPECT_EQ(clipboard(), "hELLO wORLD");
    }
    // A selection is replaced, Cyrillic included.
    ASSERT_TRUE(run(cmd::CaseModeFirstUpper));
    editor()->setText(QStringLiteral("a xx b"));
    // Columns 2 up to 4, the end not included, are the "xx".
    editor()->setSelection(0, 2, 0, 4);
    setClipboard(QStringLiteral("пРИВЕТ"));
    ASSERT_TRUE(run(cmd::Paste));
    EXPECT_EQ(editor()->text(), QStringLiteral("a Привет b"));
    // One step of undo takes it back.
    ASSERT_TRUE(run(cmd::Undo));
    // Removing the selection and inserting the paste count as one step; as two, a single undo
    // would leave "a  b" without the "xx".
    EXPECT_EQ(editor()->text(), "a xx b");
}

TEST_F(EditCommandsViewTest, EditCommandsActOnAOneLineFieldThatHasTheFocus) {
    startOn(QStringLiteral("a.txt"), "document text");
    QLineEdit* field = window->textSearch()->field();
    field->setFocus();
    // Without the focus here the commands below would not be tested on the field at all.
    ASSERT_EQ(QApplication::focusWidget(), field);
    field->setText(QStringLiteral("query"));
    ASSERT_TRUE(run(cmd::SelectAll));
    EXPECT_EQ(field->selectedText(), "query");
    ASSERT_TRUE(run(cmd::Copy));
    EXPECT_EQ(clipboard(), "query");
    // Copy leaves the selection standing, so Cut still has the whole "query" to remove.
    ASSERT_TRUE(run(cmd::Cut));
    EXPECT_EQ(field->text(), "");
    setClipboard(QStringLiteral("pasted"));
    ASSERT_TRUE(run(cmd::Paste));
    EXPECT_EQ(field->text(), "pasted");
    // The document behind it is untouched.
    EXPECT_EQ(editor()->text(), "document text");
    EXPECT_FALSE(editor()->hasSelectedText());
}

TEST_F(EditCommandsViewTest, OnTheTablePageTheCommandsGoToTheCellEditorOrTheCell) {
    // The two leading numbers are one more than the columns and rows, so 3 and 3 make a table of
    // two by two. The texts run down each column in turn, and a cell is given as column, then row:
    // {1,1} is "a", {1,2} is "b", {2,2} is "d". Four empty lines follow, one per cell, then two
    // column widths and two row heights.
    startOn(QStringLiteral("t.mosa"),
            "3\r\n3\r\nongrid\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n");
    ASSERT_EQ(shell.state().docKind, "mosa");
    shell.table.mosa.currentCell = {1, 1};
    const QString before = editor()->text();
    // No cell editor: Copy takes the cell, Select all and Cut leave everything as it is.
    ASSERT_TRUE(run(cmd::SelectAll));
    EXPECT_FALSE(editor()->hasSelectedText());
    ASSERT_TRUE(run(cmd::Copy));
    // Copying a cell puts a marker on the clipboard, not the text "a"; the Paste further down
    // still brings the cell's content.
    EXPECT_EQ(clipboard(), TableEditor::kCellMarker);
    ASSERT_TRUE(run(cmd::Cut));
    EXPECT_EQ(shell.table.mosa.cellText({1, 1}), "a");
    shell.table.mosa.currentCell = {2, 2};
    ASSERT_TRUE(run(cmd::CaseModeUpper));
    ASSERT_TRUE(run(cmd::Paste));
    // The case mode holds for a pasted cell too: "a" arrives as "A" over the old "d", and one undo
    // brings the "d" back.
    EXPECT_EQ(shell.table.mosa.cellText({2, 2}), "A");
    ASSERT_TRUE(run(cmd::Undo));
    EXPECT_EQ(shell.table.mosa.cellText({2, 2}), "d");
    // None of the table commands may reach the text editor, which is still there behind the page.
    EXPECT_EQ(editor()->text(), before);

    // With the cell editor open on a cell, its text is edited.
    shell.table.mosa.currentCell = {1, 2};
    ASSERT_TRUE(shell.tableEditor.startEdit(true));
    CellEditor* cell = window->cellEditor();
    ASSERT_TRUE(cell->isVisible());
    cell->setFocus();
    ASSERT_TRUE(run(cmd::SelectAll));
    EXPECT_EQ(cell->selectedText(), "b");
    setClipboard(QStringLiteral("xY"));
    // The upper case mode set above is still on, yet "xY" comes in unchanged: a paste inside the
    // cell editor does not follow it.
    ASSERT_TRUE(run(cmd::Paste));
    EXPECT_EQ(cell->text(), "xY");
    ASSERT_TRUE(run(cmd::SelectAll));
    ASSERT_TRUE(run(cmd::Copy));
    EXPECT_EQ(clipboard(), "xY");
    ASSERT_TRUE(run(cmd::Cut));
    EXPECT_EQ(cell->text(), "");
    ASSERT_TRUE(run(cmd::Undo));
    // Undo here takes back the cut inside the cell editor, not an earlier change to the table.
    EXPECT_EQ(cell->text(), "xY");
    // Return hands the edited text over to the table's cell.
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(shell.table.mosa.cellText({1, 2}), "xY");
    EXPECT_EQ(window->statusLabels().saved->text(), "Modified");
}
