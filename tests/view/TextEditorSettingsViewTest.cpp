/*
 * Starts a main window on a small text and checks how the editor control, the stored settings, the
 * menus and the shell's state keep in step. Settings go into options.ini before start-up and are
 * then read back from the control; later changes come from menu items, typed keys or signals
 * emitted by hand. Scintilla messages are used where the control's inner state has to be seen. The
 * window refers to the fixture's Shell, so the Shell must outlive it.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "support/TestSupport.h"
#include "panels/view/OverlayPanel.h"
#include "textmode/view/GutterHandle.h"
#include "textmode/view/TextEditorWidget.h"

#include <Qsci/qscilexer.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct EditorWindowTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;

    void SetUp() override { box.writeDefaultData(); }
    TextEditorWidget* startOn(const QString& name, const QByteArray& bytes,
                              const QByteArray& editorKeys = {}) {
        // The options have to be on disk before startUp runs. Each key passed in needs its own
        // line end, since the text is put under the section heading as it stands.
        if (!editorKeys.isEmpty()) writeBytes(box.programDir() + "options.ini", "[Editor]\r\n" + editorKeys);
        window = std::make_unique<MainWindow>(shell);
        // Replaces the starter of outside programs with one that does nothing, so a test cannot
        // launch a browser or another process.
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        window->startUp(parseStartArgs({p}), box.environment());
        window->show();
        window->textEditor()->setFocus();
        return window->textEditor();
    }
    // Looks only at the first menu action of the command, so the command must have at least one.
    bool checked(const char* command) { return window->menus().actions(command).value(0)->isChecked(); }
};

// The default arguments fix the types to unsigned long and long, which picks one overload of
// SendScintilla and spares the callers the casts.
long sci(const TextEditorWidget* e, unsigned int message, unsigned long w = 0, long l = 0) {
    return e->SendScintilla(message, w, l);
}

}  // namespace

// Moving about, selecting and scrolling change nothing; undoing back to the saved
// text leaves nothing to save.
TEST_F(EditorWindowTest, OnlyTextChangesMarkTheDocumentModified) {
    // Two hundred lines make sure that paging and scrolling really move the view.
    QByteArray lines;
    for (int i = 0; i < 200; ++i) lines += "line " + QByteArray::number(i) + "\n";
    TextEditorWidget* e = startOn("a.txt", lines);
    QTest::keyClick(e, Qt::Key_Down);
    QTest::keyClick(e, Qt::Key_Right);
    QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_PageDown);
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    e->verticalScrollBar()->setValue(0);
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.status().saved, "Saved");

    QTest::keyClicks(e, "x");
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_TRUE(shell.view().saveEnabled);
    e->undo();
    EXPECT_EQ(shell.state().modified, 0);
    EXPECT_EQ(shell.status().saved, "Saved");
    EXPECT_FALSE(shell.view().saveEnabled);

    // After a save the saved text is the new one: undoing past it is a change again.
    QTest::keyClicks(e, "y");
    // Saving moves the clean point to the text with "y". Undo then leaves that point and counts as
    // a change, and redo returns to it.
    ASSERT_TRUE(shell.commands.run(cmd::Save));
    EXPECT_EQ(shell.state().modified, 0);
    e->undo();
    EXPECT_EQ(shell.state().modified, 1);
    e->redo();
    EXPECT_EQ(shell.state().modified, 0);
}

TEST_F(EditorWindowTest, TheStoredSettingsShapeTheControl) {
    TextEditorWidget* e = startOn("a.txt", "text\n",
                                  "LineSpacing=2\r\nGutter=5\r\nInsertCaret=Block\r\nColorfon=255\r\n"
                                  "Textsize=12\r\nTextStyle=Bold\r\nBorderStyle=None\r\n");
    // The spacing is shared between the room above and below a line; only the sum matters here,
    // not how it is split.
    EXPECT_EQ(sci(e, QsciScintillaBase::SCI_GETEXTRAASCENT) + sci(e, QsciScintillaBase::SCI_GETEXTRADESCENT),
              2);
    EXPECT_EQ(sci(e, QsciScintillaBase::SCI_GETCARETSTYLE), QsciScintillaBase::CARETSTYLE_BLOCK);
    // Scintilla keeps red in the lowest byte of a colour, so 255 is pure red, the same as
    // QColor(255, 0, 0) on the lexer's paper below.
    EXPECT_EQ(sci(e, QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), 255);
    ASSERT_NE(e->lexer(), nullptr);
    EXPECT_EQ(e->lexer()->font(0).pointSize(), 12);
    EXPECT_TRUE(e->lexer()->font(0).bold());
    EXPECT_EQ(e->lexer()->paper(0), QColor(255, 0, 0));
    EXPECT_EQ(e->frameShape(), QFrame::NoFrame);
    // Word wrap and the Links highlighter were not among the keys written, so these are the values
    // used when nothing is stored.
    EXPECT_EQ(e->wrapMode(), QsciScintilla::WrapWord);
    EXPECT_TRUE(checked(cmd::LineSpacing2));
    EXPECT_FALSE(checked(cmd::LineSpacing5));
    EXPECT_TRUE(checked(cmd::GutterDigits5));
    EXPECT_TRUE(checked(cmd::CaretBlock));
    EXPECT_TRUE(checked(cmd::HighlighterLinks));

    // A menu item changes the control at once.
    const int narrow = e->marginWidth(0);
    window->menus().actions(cmd::GutterDigits1).value(0)->trigger();
    EXPECT_LT(e->marginWidth(0), narrow);
    window->menus().actions(cmd::LineSpacing6).value(0)->trigger();
    EXPECT_EQ(sci(e, QsciScintillaBase::SCI_GETEXTRAASCENT) + sci(e, QsciScintillaBase::SCI_GETEXTRADESCENT),
              6);
    EXPECT_TRUE(checked(cmd::LineSpacing6));
    EXPECT_FALSE(checked(cmd::LineSpacing2));
    window->menus().actions(cmd::GutterZeroStart).value(0)->trigger();
    window->menus().actions(cmd::GutterLeadingZeros).value(0)->trigger();
    // With one digit there is nothing to pad, so the first line is plain "0". With three digits
    // the line at index 4, counted from zero, becomes "004".
    EXPECT_EQ(e->gutterLabel(0), "0");
    window->menus().actions(cmd::GutterDigits3).value(0)->trigger();
    EXPECT_EQ(e->gutterLabel(4), "004");
}

TEST_F(EditorWindowTest, ChoosingAHighlighterChecksOnlyItsItem) {
    TextEditorWidget* e = startOn("a.txt", "text\n");
    const std::pair<const char*, const char*> cases[] = {
        {cmd::HighlighterHTML, "HTML"}, {cmd::HighlighterPascal, "Pascal"},
        {cmd::HighlighterBat, "Batch"}, {cmd::HighlighterLinks, "Links"},
        {cmd::HighlighterDfm, "Dfm"},   {cmd::HighlighterJavaScripts, "JavaScript"},
        {cmd::HighlighterCSS, "CSS"},   {cmd::HighlighterPHP, "PHP"},
    };
    for (const auto& [command, language] : cases) {
        window->menus().actions(command).value(0)->trigger();
        ASSERT_NE(e->lexer(), nullptr) << command;
        EXPECT_STREQ(e->lexer()->language(), language);
        // The whole list is checked after every choice, so an item left checked from the round
        // before is caught.
        for (const auto& [other, unused] : cases) EXPECT_EQ(checked(other), other == command) << other;
    }
}

TEST_F(EditorWindowTest, AutoCorrectionReplacesAndSaysSo) {
    TextEditorWidget* e = startOn("a.txt", "");
    QTest::keyClicks(e, "<rb>");
    EXPECT_EQ(e->documentText(), "<br>");
    ASSERT_NE(e->correctionNotice(), nullptr);
    EXPECT_TRUE(e->correctionNotice()->isVisible());
    EXPECT_EQ(e->correctionNotice()->text(), "Text correcting");
    // A blank is put in before the equals sign and one after it, so "color= x" becomes "color = x"
    // and not "color =  x".
    QTest::keyClicks(e, " font color= x");
    EXPECT_EQ(e->documentText(), "<br> font color = x");  // the blank typed is not doubled

    window->menus().actions(cmd::AutoCorrect).value(0)->trigger();
    EXPECT_FALSE(checked(cmd::AutoCorrect));
    // With the correction off the new "<rb>" stays as typed, while the text corrected earlier is
    // left alone.
    QTest::keyClicks(e, " <rb>");
    EXPECT_EQ(e->documentText(), "<br> font color = x <rb>");
}

TEST_F(EditorWindowTest, InsertCompletesTheTagWithoutTheClipboard) {
    TextEditorWidget* e = startOn("a.txt", "");
    QGuiApplication::clipboard()->setText("kept");
    QString tag = "td>";
    // The source captures tag by reference, so clearing it further down changes what the next
    // Insert gets.
    e->setTagSource([&tag] { return tag; });
    QTest::keyClick(e, 'T', Qt::ShiftModifier);
    QTest::keyClick(e, 'D', Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_Insert);
    // "TD" already matches the start of "td>" regardless of case, so only ">" is added and the
    // typed capitals stay.
    EXPECT_EQ(e->documentText(), "TD>");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    tag.clear();  // no tag chosen: Insert adds nothing
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_EQ(e->documentText(), "TD>");
}

TEST_F(EditorWindowTest, ShiftSpaceCompletesFromTheList) {
    TextEditorWidget* e = startOn("a.txt", "");
    QTest::keyClicks(e, "<ta");
    QTest::keyClick(e, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(e->documentText(), "<table>");
}

TEST_F(EditorWindowTest, LinksAreOpenedOnlyWhenTheyMaySafely) {
    TextEditorWidget* e = startOn("a.txt", "go ftp://files.example.com/x now\n");
    QSignalSpy clicked(e, &TextEditorWidget::linkClicked);
    // Emits the control's signal in place of a real click. Position 8 is the second slash of the
    // address, which starts at 3; position 1, used below, is the "o" of "go".
    emit e->SCN_HOTSPOTRELEASECLICK(8, 0);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toString(), "ftp://files.example.com/x");
    // An ftp address is not handed on: the user is told instead.
    QSignalSpy messages(&shell, &Shell::message);
    emit e->SCN_HOTSPOTRELEASECLICK(8, 0);
    EXPECT_EQ(messages.size(), 1);
    emit e->SCN_HOTSPOTRELEASECLICK(1, 0);  // not on a link
    EXPECT_EQ(clicked.size(), 2);
}

TEST_F(EditorWindowTest, RightButtonStrokesAndTheGutterMenu) {
    TextEditorWidget* e = startOn("a.txt", "text\n");
    QSignalSpy strokes(e, &TextEditorWidget::stroke);
    QSignalSpy gutter(e, &TextEditorWidget::gutterMenuRequested);
    // Only the press and the release are sent, with no moves between, so a stroke is judged from
    // its two ends.
    auto drag = [e](QPoint from, QPoint to) {
        QTest::mousePress(e->viewport(), Qt::RightButton, {}, from);
        QTest::mouseRelease(e->viewport(), Qt::RightButton, {}, to);
    };
    // This goes 80 to the right and 150 up, mostly upwards, and opens the panel. The next goes 150
    // to the left and only 20 down, and means back.
    drag({300, 300}, {380, 150});
    drag({300, 300}, {150, 320});
    ASSERT_EQ(strokes.size(), 2);
    EXPECT_EQ(strokes[0][0].value<EditorStroke>(), EditorStroke::OpenPanel);
    EXPECT_EQ(strokes[1][0].value<EditorStroke>(), EditorStroke::Back);
    // At x = 5 the press falls in the gutter and does not move, so it asks for the menu.
    drag({5, 100}, {5, 100});
    EXPECT_EQ(gutter.size(), 1);
    EXPECT_EQ(strokes.size(), 2);  // the gutter press is no stroke
}

TEST_F(EditorWindowTest, TheGutterHandleSetsTheDigitsAndExplainsItself) {
    startOn("a.txt", "text\n");
    GutterHandle* handle = window->gutterHandle();
    EXPECT_TRUE(handle->isVisible());
    const int left = window->textEditor()->x();
    EXPECT_EQ(handle->x() - left, 45);  // four digits by default
    QSignalSpy dropped(handle, &GutterHandle::dropped);
    // The drop at 20 does not leave the handle there: it settles at 30, the place for three
    // digits, 15 less than the place for four.
    emit handle->dropped(20);
    EXPECT_EQ(handle->x() - left, 30);
    EXPECT_EQ(shell.editorOptions.settings.gutterDigits, 3);
    // The new number must be in options.ini right after the drop, not only in the running
    // settings.
    EXPECT_EQ(ProfileFile(box.programDir() + "options.ini").readString("Editor", "Gutter"), "3");
    emit handle->hovered();
    EXPECT_EQ(shell.status().status, "Help: Left rect");
    EXPECT_TRUE(shell.statusTimer().isActive());
}

TEST_F(EditorWindowTest, APressInTheTextPutsAPanelAway) {
    TextEditorWidget* e = startOn("a.txt", "text\n");
    ASSERT_TRUE(shell.commands.run(cmd::AboutPanel));
    ASSERT_TRUE(window->overlay()->isUp());
    // The click goes straight to the text's viewport, since it is a press there, not on the panel,
    // that has to close the panel.
    QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(window->overlay()->isUp());
}
