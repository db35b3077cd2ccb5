/*
 * Drives the text editor's additional functions in a real main window that has opened a real file
 * inside a sandbox. The tests reach a function in one of two ways: through the overlay's choice
 * list, entry by entry, or by calling run() on the window's text functions. They then compare the
 * editor's text with the shell's state, which holds the overlay's name and the modified flag. A
 * test must call startOn before it uses the editor, the panel or the list, because the window does
 * not exist until then.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "core/CodePage.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"
#include "textmode/view/TextFunctionsDialog.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using textfn::TextFunction;

namespace {

// Members are destroyed in reverse order, so the window would go before the shell it was built on;
// TearDown makes that explicit by dropping the window first.
struct TextFunctionsViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;
    QString file;

    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override { window.reset(); }
    // The file has to be on disk before startUp, which receives its path as a start argument.
    // ASSERT_TRUE needs a void function and ends only this helper, not the test that called it.
    void startOn(const QByteArray& bytes) {
        file = box.path(QStringLiteral("docs/notes.txt"));
        writeBytes(file, bytes);
        window = std::make_unique<MainWindow>(shell);
        window->startUp(parseStartArgs({file}), box.environment());
        window->resize(800, 600);
        window->show();
        window->activateWindow();
        // Key clicks and the focusWidget checks depend on the window being active, so the wait
        // comes before any test step.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    TextEditorWidget* editor() const { return window->textEditor(); }
    OverlayPanel* panel() const { return window->overlay(); }
    QListWidget* list() const { return panel()->choiceList(); }
    // Picks an entry of the list shown, by Enter on it.
    void pick(const QString& entry) {
        // The entry is looked up in whatever list is showing now, so consecutive picks walk down
        // the levels. The match must be exact and unique, or the pick fails with the entry's name.
        const QList<QListWidgetItem*> found = list()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        list()->setCurrentItem(found.first());
        QTest::keyClick(list(), Qt::Key_Return);
    }
};

}  // namespace

TEST_F(TextFunctionsViewTest, CtrlAltFOpensTheChooserAndAFunctionChangesTheTextAsOneStep) {
    startOn("Banana\r\napple\r\ncherry\r\n");
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(panel()->isUp());
    EXPECT_EQ(shell.state().overlay, "addfun");
    EXPECT_EQ(panel()->dialog().message, "Choose a type of additional function");
    EXPECT_EQ(list()->count(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list());
    // Moving through the list runs nothing: only Enter or a click chooses.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(panel()->dialog().message, "Choose a type of additional function");
    pick(QStringLiteral("Other"));
    EXPECT_EQ(panel()->dialog().message, "Choose function");
    pick(QStringLiteral("Sorting of lines"));
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(shell.state().overlay, "");
    // The order ignores case: by plain character codes 'B' (0x42) comes before 'a' (0x61), and the
    // text would have stayed as it was.
    EXPECT_EQ(editor()->text(), "apple\r\nBanana\r\ncherry\r\n");
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(window->statusLabels().saved->text(), "Modified");
    // Three line breaks make four lines: the empty one after the last break counts too.
    EXPECT_EQ(window->statusLabels().lines->text(), "Lines: 4");
    // One undo step gives the text back.
    editor()->undo();
    EXPECT_EQ(editor()->text(), "Banana\r\napple\r\ncherry\r\n");
    // Nothing is left to undo, so the sort was a single step and loading the file was not recorded
    // as one.
    EXPECT_FALSE(editor()->isUndoAvailable());
}

TEST_F(TextFunctionsViewTest, BackAndEscAndTheSecondPressCloseOrReturn) {
    startOn("abc");
    shell.commands.run(QLatin1String(cmd::AdditionalFunctions));
    pick(QStringLiteral("Translations"));
    EXPECT_EQ(list()->item(0)->text(), "< Back");
    pick(QStringLiteral("< Back"));
    EXPECT_EQ(panel()->dialog().message, "Choose a type of additional function");
    pick(QStringLiteral("Translations"));
    pick(QStringLiteral("Choose the coding"));
    EXPECT_EQ(shell.state().overlay, "ccoding");
    EXPECT_EQ(panel()->dialog().message, "To change the coding");
    pick(QStringLiteral("KOI8-R"));
    EXPECT_TRUE(panel()->isUp());  // the code pages stay up for another choice
    EXPECT_EQ(window->textFunctions()->currentCodePage(), "KOI8-R");
    // Esc closes the whole overlay from a nested list; it does not go up one level as "< Back"
    // does.
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(shell.state().overlay, "");
    EXPECT_EQ(QApplication::focusWidget(), editor());
    // The command a second time puts the chooser away.
    shell.commands.run(QLatin1String(cmd::AdditionalFunctions));
    ASSERT_TRUE(panel()->isUp());
    shell.commands.run(QLatin1String(cmd::AdditionalFunctions));
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(editor()->text(), "abc");
}

TEST_F(TextFunctionsViewTest, CipherRoundTripsInTheEditorWithEveryByte) {
    QByteArray all;
    // Starts at 1, so the text has no NUL of its own and one found later must come from the
    // cipher.
    for (int b = 1; b < 256; ++b) all += char(b);
    startOn(QString(cp1251::decode(all)).toUtf8());
    // The baseline is what the editor holds after loading, not the bytes written, so only the
    // cipher's effect is compared.
    const QString original = editor()->documentText();
    // With this key the byte 0x9F becomes NUL.
    ASSERT_TRUE(shell.settings().options.writeString(QStringLiteral("Cipher"), QStringLiteral("Key"),
                                                     QStringLiteral("aa")));
    // The key has to be stored before the cipher runs. 'a' is 0x61, and 0x9F + 0x61 = 0x100, whose
    // low byte is 0.
    shell.commands.run(QLatin1String(cmd::AdditionalFunctions));
    pick(QStringLiteral("Translations"));
    pick(QStringLiteral("Enciphering"));
    EXPECT_EQ(shell.state().overlay, "enciphering");
    pick(QStringLiteral("Method addition of the text and password"));
    EXPECT_FALSE(panel()->isUp());
    const QString enciphered = editor()->documentText();
    EXPECT_NE(enciphered, original);
    // The enciphered text holds a NUL: the editor keeps it and what follows it.
    EXPECT_TRUE(enciphered.contains(QChar(0)));
    EXPECT_EQ(enciphered.size(), original.size());
    // and so does the file it is saved to.
    shell.commands.run(QLatin1String(cmd::Save));
    EXPECT_EQ(QString::fromUtf8(readBytes(file)), enciphered);
    // Called directly, without the chooser; it works on the enciphered text with the key still in
    // the options.
    window->textFunctions()->run(TextFunction::DecipherAddition);
    EXPECT_EQ(editor()->documentText(), original);
}

TEST_F(TextFunctionsViewTest, SelectionFunctionsChangeTheSelectionOnly) {
    startOn("  мир \nдом");
    window->textFunctions()->run(TextFunction::UpperCase);
    EXPECT_EQ(editor()->text(), "  мир \nдом");  // nothing selected: nothing changes
    EXPECT_EQ(shell.state().modified, 0);
    editor()->setSelection(0, 0, 0, 6);
    window->textFunctions()->run(TextFunction::UpperCase);
    EXPECT_EQ(editor()->text(), "  МИР \nдом");
    // Nothing is selected again here, so this step also needs UpperCase to leave its result
    // selected.
    window->textFunctions()->run(TextFunction::Trim);
    EXPECT_EQ(editor()->text(), "МИР\nдом");
    EXPECT_EQ(editor()->selectedText(), "МИР");
    EXPECT_EQ(shell.state().modified, 1);
}

TEST_F(TextFunctionsViewTest, ConversionErrorsLeaveTheTextAndSaySo) {
    startOn("12z");
    window->textFunctions()->run(TextFunction::HexToInteger);
    // Lets pending events run before the panel is examined.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->text(), "12z");
    EXPECT_EQ(shell.state().modified, 0);
    ASSERT_TRUE(panel()->isUp());
    // With no selection the conversion takes the whole text; 'z' is no hexadecimal digit, so the
    // message quotes the text and the document stays unmodified.
    EXPECT_EQ(panel()->dialog().message, "'12z' is not a valid integer value");
}

TEST_F(TextFunctionsViewTest, ThePictureCipherWritesBesideTheDocument) {
    startOn("Hello\nworld");
    window->textFunctions()->run(TextFunction::EncipherPicture);
    // The picture's name is the document's full name plus the suffix: notes.txt gives
    // notes.txt.bmp.
    const QImage picture(file + QStringLiteral(".bmp"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), 4);
    EXPECT_NE(picture.pixel(0, 2), QColor(Qt::white).rgb());
    EXPECT_EQ(editor()->text(), "Hello\nworld");
}

// The File Inspector is in the text editor's menu and sets the editor up through
// the value chooser: the property, then its value.
TEST_F(TextFunctionsViewTest, TheFileInspectorChangesTheEditorsLook) {
    startOn("some text\r\n");
    // value(0) gives a null pointer for an empty list, so a missing menu entry fails the assertion
    // below instead of crashing.
    QAction* item = window->menus().actions(cmd::FileInspector).value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(panel()->isUp());
    pick(QStringLiteral("Text colour"));
    ASSERT_TRUE(panel()->isUp());
    pick(QStringLiteral("Red"));
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(shell.state().inspectorTarget, "memo");
    // Red is in the low byte of the stored colour, unlike the 0xRRGGBB order.
    EXPECT_EQ(shell.editorOptions.settings.textColor, 0x0000FFu);
    EXPECT_EQ(editor()->text(), "some text\r\n");
    // F3 in the text stays the quick search's find-next.
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_FALSE(panel()->isUp());
}
