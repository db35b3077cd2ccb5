/*
 * Switches the on-screen keyboard of a real main window on and off and checks the room it takes,
 * what mouse clicks on it type and how undo treats them. A test opens a document with start,
 * switches the keyboard by command or by key, and then reads the widgets' geometry, the editor's
 * text or the shell's state. Clicks are given as pixel positions in the keyboard picture, so they
 * depend on its layout.
 */
#include "app/CommandIds.h"
#include "keyboard/view/KeyboardWidget.h"
#include "support/WindowTest.h"
#include "textmode/view/TextEditorWidget.h"

#include <QFile>
#include <QTest>

namespace {

struct KeyboardTest : WindowTest {
    KeyboardWidget* keyboard() const { return window->keyboard(); }
    void start(const QByteArray& text, bool picture = true) {
        startOn(QStringLiteral("notes.txt"), text);
        if (picture)
            QFile::copy(QStringLiteral(QUILLBOX_DATA_OUT "/keyboard.bmp"), box.programDir() + "keyboard.bmp");
    }
    // Events are processed before returning, so that the layout has settled when a test reads
    // heights and positions.
    void toggle() {
        ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::VirtualKeyboard)));
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(KeyboardTest, StandsAboveTheLinesLabelAndTheEditorGivesItsHeightBack) {
    start("abc");
    const int before = window->textEditor()->height();
    toggle();
    ASSERT_TRUE(keyboard()->on());
    ASSERT_TRUE(keyboard()->isVisible());
    const int pictureHeight = keyboard()->height();
    EXPECT_EQ(window->textEditor()->height(), before - pictureHeight - 20);
    const QRect label = window->statusLabels().lines->geometry();
    // The keyboard lines up with the label unless that would push it past the right edge: in a
    // window 800 wide, with a keyboard 500 wide and the label at 400, left is 300.
    const int left = std::min(label.left(), window->width() - keyboard()->width());
    EXPECT_EQ(keyboard()->geometry().topLeft(), QPoint(left, label.top() - pictureHeight - 10));
    EXPECT_LE(keyboard()->geometry().right(), window->width() - 1);
    toggle();
    EXPECT_FALSE(keyboard()->on());
    EXPECT_FALSE(keyboard()->isVisible());
    EXPECT_EQ(window->textEditor()->height(), before);
}

TEST_F(KeyboardTest, APressTypesAtTheCaretOverTheSelectionAsOneUndoStep) {
    start("abc xyz");
    toggle();
    TextEditorWidget* editor = window->textEditor();
    editor->setSelection(0, 4, 0, 7);                                    // "xyz"
    QTest::mouseClick(keyboard(), Qt::LeftButton, {}, QPoint(117, 38));  // the middle of "5"
    EXPECT_EQ(editor->text(), QStringLiteral("abc 5"));
    EXPECT_EQ(shell.state().modified, 1);
    QTest::mouseClick(keyboard(), Qt::LeftButton, {}, QPoint(295, 60));  // the Cyrillic io
    EXPECT_EQ(editor->text(), QStringLiteral("abc 5\u0451"));
    // Shift has no character, and below the keys nothing is typed.
    QTest::mouseClick(keyboard(), Qt::LeftButton, {}, QPoint(10, 100));
    QTest::mouseClick(keyboard(), Qt::LeftButton, {}, QPoint(117, keyboard()->height() - 2));
    EXPECT_EQ(editor->text(), QStringLiteral("abc 5\u0451"));
    // Each press is its own undo step: the first undo takes back only the io, the second removes
    // the 5 and restores the replaced xyz together.
    editor->undo();
    EXPECT_EQ(editor->text(), QStringLiteral("abc 5"));
    editor->undo();
    EXPECT_EQ(editor->text(), QStringLiteral("abc xyz"));
}

TEST_F(KeyboardTest, CtrlAltKSwitchesItFromTheTextEditor) {
    start("abc");
    QTest::keyClick(window->textEditor(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(keyboard()->on());
}

TEST_F(KeyboardTest, WithoutItsPictureTheKeyboardStaysOffWithAMessage) {
    start("abc", false);
    const QRect editor = window->textEditor()->geometry();
    toggle();
    EXPECT_FALSE(keyboard()->on());
    EXPECT_FALSE(keyboard()->isVisible());
    EXPECT_EQ(window->textEditor()->geometry(), editor);
    EXPECT_EQ(shell.state().overlay, QStringLiteral("message"));
}
