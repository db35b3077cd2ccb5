/*
 * Drives a whole main window over files made for each test and checks what a user would see:
 * titles, status labels, menus, questions, the frame, the address bar and the bytes on disk.
 * Typically startOn writes a file and opens the window on it, then keys, clicks or commands go in,
 * and the checks read the widgets or the shell's state. Window and shell are shared through the
 * fixture, so skin pictures, menu files and stored settings are put in place before the step that
 * reads them. The command line tests run the built program as a child process instead.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "app/view/WindowChrome.h"
#include "commands/view/CommandBarField.h"
#include "commands/view/CommandsView.h"
#include "commands/view/MenuPanel.h"
#include "files/StreamedText.h"
#include "files/view/ListPageWidget.h"
#include "mosa/CellFunctions.h"
#include "mosa/view/PageViewWidget.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "panels/view/OverlayPanel.h"
#include "support/WindowTest.h"
#include "textmode/view/TextEditorWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Takes the first item carrying a command, or null when there is none, as QList::value gives a
// default-made pointer past the end. A command can stand in several menus, so this item speaks for
// one of them.
struct MainWindowTest : WindowTest {
    QAction* firstAction(const char* command) { return window->menus().actions(command).value(0); }
};

}  // namespace

TEST_F(MainWindowTest, FileFromTheCommandLineIsShownWithItsTitle) {
    const QString file = startOn(QStringLiteral("hello.txt"), "Hello\nWorld\n");
    EXPECT_EQ(window->textEditor()->text(), "Hello\nWorld\n");
    // The star marks a document with nothing unsaved: the title starts with it here and loses it
    // once the text is changed.
    EXPECT_EQ(window->windowTitle(), "*hello.txt ( " + file + " ) ");
    EXPECT_TRUE(window->textEditor()->isVisible());
    EXPECT_FALSE(window->pageArea()->isVisible());
    EXPECT_EQ(window->statusLabels().saved->text(), "Saved");
    EXPECT_EQ(window->statusLabels().attribute->text(), "Read/Write");
}

TEST_F(MainWindowTest, TypingMarksModifiedAndEnablesSave) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    QAction* save = firstAction(cmd::Save);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    window->textEditor()->setFocus();
    // The caret stands at the start of a freshly opened file, so the X goes before the text and
    // the saved bytes are Xabc.
    window->textEditor()->insert(QStringLiteral("X"));
    EXPECT_EQ(window->statusLabels().saved->text(), "Modified");
    EXPECT_EQ(window->windowTitle(), "a.txt ( " + file + " ) ");
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(readBytes(file), "Xabc");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(window->windowTitle(), "*a.txt ( " + file + " ) ");
}

TEST_F(MainWindowTest, ItemsOfCommandsNotBuiltAreDisabled) {
    startOn(QStringLiteral("a.txt"), "abc");
    EXPECT_FALSE(firstAction(cmd::Print)->isEnabled());
    EXPECT_FALSE(firstAction(cmd::GridInspector)->isEnabled());
    EXPECT_TRUE(firstAction(cmd::NextMode)->isEnabled());
    EXPECT_TRUE(firstAction(cmd::Copy)->isEnabled());
    EXPECT_TRUE(firstAction(cmd::OpenNewWindow)->isEnabled());
    // Hidden items stay hidden, visible ones show.
    EXPECT_FALSE(firstAction(cmd::NewFile)->isVisible());
    EXPECT_TRUE(firstAction(cmd::OpenFile)->isVisible());
}

// Marks are set on commands, not on items, and have to be kept until a menu is made. The order
// matters: Save is enabled, the caption changed and the check set while the menu is still unmade,
// and only then is it asked for. With a menu made earlier the test would not show that the marks
// were kept.
TEST_F(MainWindowTest, AMenuMadeAtItsFirstOpeningCarriesTheMarksSetBefore) {
    startOn(QStringLiteral("a.txt"), "abc");
    Menus& menus = window->menus();
    ASSERT_FALSE(menus.built(MenuId::Browser));
    window->textEditor()->insert(QStringLiteral("X"));  // Save is enabled while no menu holds it
    menus.setCaption(cmd::RecentDir1, QStringLiteral("/home/someone/notes"));
    menus.setChecked(cmd::CaseModeUpper, true);
    QMenu* browser = menus.menu(MenuId::Browser);
    // Finds the command's item in this menu, either directly in it or in one of its sub-menus,
    // whose items have the sub-menu as parent. The typed null at the end gives the lambda a single
    // return type.
    auto inBrowser = [&](const char* command) {
        for (QAction* a : menus.actions(command))
            if (browser->actions().contains(a) || browser->findChildren<QMenu*>().contains(a->parent()))
                return a;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(inBrowser(cmd::RecentDir1), nullptr);
    EXPECT_EQ(inBrowser(cmd::RecentDir1)->text(), "/home/someone/notes");
    EXPECT_TRUE(inBrowser(cmd::CaseModeUpper)->isChecked());
    // Every menu holding Save is made by asking for its items, each with the mark.
    const QList<QAction*> saves = menus.actions(cmd::Save);
    ASSERT_EQ(saves.size(), 3);
    for (QAction* a : saves) EXPECT_TRUE(a->isEnabled());
    // A mark set afterwards reaches the items already made.
    menus.setChecked(cmd::CaseModeUpper, false);
    EXPECT_FALSE(inBrowser(cmd::CaseModeUpper)->isChecked());
    // Without a compositor the transparency levels are disabled, and the sub-menu
    // holding them shows why.
    for (QAction* level : menus.actions(cmd::Transparency50)) {
        EXPECT_FALSE(level->isEnabled());
        EXPECT_EQ(level->toolTip(), "Transparency needs a compositing window manager");
        EXPECT_TRUE(qobject_cast<QMenu*>(level->parent())->toolTipsVisible());
    }
    // The item that also keeps the window on top stays, and says what it does then.
    for (QAction* both : menus.actions(cmd::AlwaysOnTopAndTransparency)) {
        EXPECT_TRUE(both->isEnabled());
        EXPECT_EQ(both->toolTip(), "Without a compositing window manager only \"Always on top\" takes effect");
        EXPECT_TRUE(qobject_cast<QMenu*>(both->parent())->toolTipsVisible());
    }
}

// The file panel's lists and the inspector's chooser and field are made when they
// are first wanted; closing what was never opened, and moving about a table before
// the inspector was opened, must not reach for them.
TEST_F(MainWindowTest, ThePanelsListsAndTheInspectorsFieldsAreMadeAtFirstUse) {
    // The table's text starts with the column and row counts, each one more than the cells there
    // are, so 3 and 3 mean two by two cells. After the grid word come four cell texts, a to d,
    // then four empty lines for the cells' functions, then two column widths of 64 and two row
    // heights of 24.
    startOn(QStringLiteral("t.mosa"),
            "3\r\n3\r\nongrid\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n");
    ASSERT_EQ(shell.state().docKind, words::kMosa);
    for (const char* name : {"DirectoryList", "NameEntry", "PropertyChooser", "InspectorField"})
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    shell.tableEditor.moveLine(1);
    shell.tableEditor.moveColumn(1);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("InspectorField")), nullptr);

    shell.commands.run(QLatin1String(cmd::OpenFile));
    QWidget* list = window->findChild<QWidget*>(QStringLiteral("DirectoryList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_GT(list->width(), 0);
    shell.commands.run(QLatin1String(cmd::OpenFile));  // the same command closes it
    EXPECT_FALSE(list->isVisible());
}

// The close is refused while the question stands: close() returns false because the window turned
// the event down, and the answer decides later. Cancel leaves the window and the file alone, so
// the text is still unsaved and a second close asks again; Yes writes Xabc and then closes the
// window without another call to close().
TEST_F(MainWindowTest, CloseWithUnsavedChangesAsksInTheWindowAndNeverDiscardsSilently) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    window->textEditor()->insert(QStringLiteral("X"));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    OverlayPanel* question = window->overlay();
    ASSERT_TRUE(question->isUp());
    EXPECT_EQ(question->parentWidget(), window.get());  // drawn inside the window, not a window of its own
    EXPECT_EQ(question->dialog().message, "Do you want save ?");
    EXPECT_EQ(question->dialog().headline, "File \"a.txt\" has changed...");
    EXPECT_EQ(shell.state().overlay, "wantsave");
    QTest::mouseClick(question, Qt::LeftButton, {}, question->buttonRect(2).center());  // "Cansel"
    EXPECT_FALSE(question->isUp());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readBytes(file), "abc");

    EXPECT_FALSE(window->close());
    ASSERT_TRUE(question->isUp());
    QTest::mouseClick(question, Qt::LeftButton, {}, question->buttonRect(0).center());  // "Yes"
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readBytes(file), "Xabc");
}

TEST_F(MainWindowTest, NoAnswerClosesWithoutSaving) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    window->textEditor()->insert(QStringLiteral("X"));
    EXPECT_FALSE(window->close());
    // Button 1 is No, between Yes at 0 and Cancel at 2. The file must still hold abc, since the X
    // was dropped on the user's word.
    QTest::mouseClick(window->overlay(), Qt::LeftButton, {}, window->overlay()->buttonRect(1).center());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readBytes(file), "abc");
}

TEST_F(MainWindowTest, EscClosesAnUnmodifiedWindow) {
    startOn(QStringLiteral("a.txt"), "abc");
    QTest::keyClick(window->textEditor(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The modes go round in a ring: table, hex, text, table again. Each key press is sent to the view
// shown at that moment, so the test also proves that the shortcut works from all three views.
TEST_F(MainWindowTest, NextModeKeyWalksTheModes) {
    startOn(QStringLiteral("t.mosa"), "2\r\n2\r\nongrid\r\nTea\r\n\r\n64\r\n24\r\n");
    window->activateWindow();
    ASSERT_EQ(shell.state().docKind, "mosa");
    QTest::keyClick(window->pageArea(), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shell.state().docKind, "hex");
    EXPECT_TRUE(window->hexEditor()->isVisible());
    QTest::keyClick(window->hexEditor(), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shell.state().docKind, "text");
    EXPECT_TRUE(window->textEditor()->isVisible());
    QTest::keyClick(window->textEditor(), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shell.state().docKind, "mosa");
    EXPECT_TRUE(window->pageArea()->isVisible());
    EXPECT_FALSE(window->textEditor()->isVisible());
}

TEST_F(MainWindowTest, StatusLabelsShowHoverHelpAndRestoreOnLeave) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    shell.restoreStatusLine();
    // Events sent by hand are handled before sendEvent returns, so the check needs no real pointer
    // over the label and no waiting. The status line was restored first, which gives the text that
    // the leave must bring back.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(window->statusLabels().saved, &enter);
    EXPECT_EQ(window->statusLabels().status->text(), "Help: Text change/not change");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window->statusLabels().saved, &leave);
    EXPECT_EQ(window->statusLabels().status->text(), "Status: Editing file " + file);
}

TEST_F(MainWindowTest, StatusLabelWidthEndsTenPixelsBeforeTheAfLabel) {
    startOn(QStringLiteral("a.txt"), "abc");
    window->resize(900, 600);
    const StatusLabels& l = window->statusLabels();
    // The encoding stands at the status line's right end, 10 pixels before "AF".
    EXPECT_EQ(l.encoding->geometry().right() + 1, l.autoFunctions->geometry().left() - 10);
    EXPECT_LT(l.status->geometry().right(), l.encoding->geometry().left());
    // A status longer than that is cut with a mark where it stops, and kept whole.
    const QString longStatus = QStringLiteral("Status: ") + QString(200, u'x') + QStringLiteral("END");
    shell.setStatusText(longStatus);
    EXPECT_EQ(l.status->text(), longStatus);
    EXPECT_TRUE(l.status->shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(l.status->fontMetrics().horizontalAdvance(l.status->shownText()), l.status->contentsRect().width());
    shell.setStatusText(QStringLiteral("Status: short"));
    EXPECT_EQ(l.status->shownText(), "Status: short");
}

// The count of a text of any size stands whole in the lines label, which ends left
// of the keyboard-layout flag.
TEST_F(MainWindowTest, TheLinesLabelShowsAHugeCountWholeLeftOfTheFlag) {
    startOn(QStringLiteral("a.txt"), "abc");
    window->resize(900, 600);
    const StatusLabels& l = window->statusLabels();
    // The second count is 2^31 - 1, the largest value of a 32-bit signed int, so no count held in
    // such an int has more digits.
    for (const char* text : {"Lines: 1452374", "Lines: 2147483647"}) {
        l.lines->setText(QString::fromLatin1(text));
        EXPECT_EQ(l.lines->shownText(), l.lines->text());
        EXPECT_LE(l.lines->fontMetrics().horizontalAdvance(l.lines->text()), l.lines->contentsRect().width());
    }
    EXPECT_LT(l.lines->geometry().right(), window->width() - kLayoutFlagFromRight);
}

TEST_F(MainWindowTest, DroppedGroupOpensTheFirstFile) {
    startOn(QStringLiteral("a.txt"), "abc");
    QList<QUrl> urls;
    // Each file holds its own name as its content, so the editor's text tells which of the three
    // was opened.
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, name);
        urls << QUrl::fromLocalFile(p);
    }
    window->openDroppedUrls(urls);
    EXPECT_EQ(window->textEditor()->text(), "one.txt");
    EXPECT_EQ(shell.state().currentFileName, "one.txt");
}

TEST_F(MainWindowTest, ReadOnlyViewFillsTheWindowWithTheEditor) {
    // Starts the window directly rather than through startOn, as the view is chosen by a start
    // argument and no file is named. With the editor at 0, 0 and as large as the window, no room
    // is left for a title or status strip.
    window->startUp(parseStartArgs({"/onlyread"}), box.environment());
    window->show();
    window->resize(640, 480);
    EXPECT_EQ(window->textEditor()->geometry(), QRect(0, 0, 640, 480));
}

TEST_F(MainWindowTest, MessagesShowNamesAsPlainTextWithControlCharactersEscaped) {
    startOn(QStringLiteral("a.txt"), "abc");
    // The message mixes three cases: markup, which stays as typed; an escape character and a
    // right-to-left override, which come out as visible escapes; and a line break, which is kept,
    // since a message may have several lines.
    emit shell.message(QStringLiteral("Cannot open \"<b>bold</b>\x1b[2J\u202Etxt.exe\"\nsecond line"));
    QCoreApplication::processEvents();  // a message shows once the current event is done
    OverlayPanel* dialog = window->overlay();
    ASSERT_TRUE(dialog->isUp());
    EXPECT_EQ(dialog->dialog().word, "message");
    EXPECT_EQ(dialog->dialog().message, "Cannot open \"<b>bold</b>\\x1B[2J\\u202Etxt.exe\"\nsecond line");
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->isUp());
}

TEST_F(MainWindowTest, StatusLabelsShowFileNamesThatLookLikeMarkupAsTheyAre) {
    const QString file = startOn(QStringLiteral("<b>notes.txt"), "abc");
    shell.restoreStatusLine();  // as the status timer does
    QLabel* status = window->statusLabels().status;
    EXPECT_EQ(status->text(), "Status: Editing file " + file);
    // A QLabel left at its default format guesses whether a text is rich text, and could take the
    // first characters of this name for a tag.
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
    for (const char* arg : {"--help", "--version"}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child would otherwise inherit the display and the Qt platform chosen for the test
        // run, and the check would say nothing about running without them.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLBOX_BINARY), {QString::fromLatin1(arg)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << arg;
        const QByteArray out = p.readAllStandardOutput();
        EXPECT_TRUE(out.contains(std::strcmp(arg, "--help") == 0 ? "Usage: quillbox" : "Quillbox 3.01"))
            << arg;
    }
}

TEST(CommandLine, UnknownOptionPrintsTheUsageAndOpensNoWindow) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLBOX_BINARY), {QStringLiteral("--foo")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // A process that crashed has no meaningful exit code, so the normal exit is checked before the
    // 2. The message and the usage belong on standard error, which keeps standard output empty for
    // a program reading it.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(err.startsWith("quillbox: unknown option \"--foo\"\n")) << err.toStdString();
    EXPECT_TRUE(err.contains("Usage: quillbox")) << err.toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
}

TEST(CommandLine, ConvertRunsWithoutADisplayAndFailsClearly) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mosa"));
    const QString bad = dir.filePath(QStringLiteral("bad.mosa"));
    writeBytes(bad, "x\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Points the child at a folder inside the temporary directory, so whatever it keeps there goes
    // when dir does.
    env.insert(QStringLiteral("QUILLBOX_HOME"), dir.filePath(QStringLiteral("home")));
    // Runs the program once and gives its exit code, replacing err with what this run wrote. The
    // wait is checked with EXPECT because ASSERT returns without a value, which a lambda returning
    // an int cannot do.
    auto run = [&](const QStringList& args, QByteArray* err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLBOX_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        *err = p.readAllStandardError();
        return p.exitCode();
    };
    QByteArray err;
    EXPECT_EQ(run({"--convert", QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa"), out}, &err),
              0);
    EXPECT_TRUE(QFile::exists(out));
    // Every form a table leaves in, and a sheet coming in, from the program itself.
    for (const char* name : {"t.html", "t.txt", "t.png", "t.bmp", "t.pdf"}) {
        const QString exported = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(
            run({"--convert", QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa"), exported}, &err),
            0)
            << name << ": " << err.toStdString();
        // An exit code of 0 alone would not show that something was written, so the size is
        // checked too; the contents are not compared.
        EXPECT_GT(QFileInfo(exported).size(), 0) << name;
    }
    const QString sheet = dir.filePath(QStringLiteral("sheet.mosa"));
    EXPECT_EQ(run({"--convert", QStringLiteral(QUILLBOX_FIXTURES "/sheets/basic.xlsx"), sheet}, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(readBytes(sheet).contains("Name"));
    EXPECT_NE(run({"--convert", bad, dir.filePath(QStringLiteral("o2.mosa"))}, &err), 0);
    EXPECT_EQ(err, (bad + ": line 1: 'x' is not a column count\n").toUtf8());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o2.mosa"))));
}

// The exit code carries the answer: 0 for equal files, 1 for different ones and 2 for trouble,
// here a missing file, which must also be named on standard error.
TEST(CommandLine, DiffPrintsWhatChangedAndExitsAsDiffDoes) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt")), b = dir.filePath(QStringLiteral("b.txt"));
    writeBytes(a, "one\ntwo\n");
    writeBytes(b, "one\n2\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QUILLBOX_HOME"), dir.filePath(QStringLiteral("home")));
    auto run = [&](const QStringList& args, QByteArray* out, QByteArray* err) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLBOX_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        *out = p.readAllStandardOutput();
        *err = p.readAllStandardError();
        return p.exitCode();
    };
    QByteArray out, err;
    EXPECT_EQ(run({"--diff", a, a}, &out, &err), 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(run({"--diff", a, b}, &out, &err), 1);
    EXPECT_TRUE(out.endsWith("@@ -1,2 +1,2 @@\n one\n-two\n+2\n")) << out.toStdString();
    EXPECT_EQ(run({"--diff", a, dir.filePath(QStringLiteral("none.txt"))}, &out, &err), 2);
    EXPECT_TRUE(err.contains("none.txt")) << err.toStdString();
}

TEST_F(MainWindowTest, SecondClickOnACellRunsItsAction) {
    // Builds a table with one column of 40 cells: the counts 2 and 41 are one more than that. The
    // 40 texts come first, then 40 functions, of which the first row alone has one, then one width
    // and 40 heights of 24.
    QByteArray table = "2\r\n41\r\nongrid\r\n";
    for (int r = 1; r <= 40; ++r) table += "row " + QByteArray::number(r) + "\r\n";
    table += "!gotoy(30)\r\n";
    for (int r = 2; r <= 40; ++r) table += "\r\n";
    table += "64\r\n";
    for (int r = 1; r <= 40; ++r) table += "24\r\n";
    startOn(QStringLiteral("jump.mosa"), table);
    window->resize(700, 500);
    PageViewWidget* page = window->pageArea();
    ASSERT_TRUE(page->isVisible());
    // The cells start at 25, 25 on the surface, so this point lies 30 pixels into the 64 wide
    // column and at half the height of row 1.
    const QPoint cell11(25 + 30, 25 + 12);  // cell (1, 1) on the surface
    QTest::mouseClick(page, Qt::LeftButton, {}, cell11);
    EXPECT_EQ(page->scroll().scrollY, 0);  // the first click only selects
    QTest::mouseClick(page, Qt::LeftButton, {}, cell11);
    // scrollY is the surface's offset and is negative once the page has moved down. Row 30 starts
    // 29 rows of 24 below the first, at 25 + 696 = 721, so the offset that brings it to 25 is
    // -696.
    EXPECT_EQ(page->scroll().scrollY, 25 - (25 + 29 * 24));  // row 30 at the top
    // The wheel never goes above the top.
    page->scroll().scrollY = -150;
    // One notch of the wheel upwards is 120 in Qt's units. From -150 the page may come back to 0
    // but not pass it, which would leave a gap over the first row.
    QWheelEvent up(QPointF(100, 100), page->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &up);
    EXPECT_EQ(page->scroll().scrollY, 0);
}

// The same menu serves both places, so each opening has to set the visibility of its items anew:
// over the favorites page it must hide the recent directory shown by the opening before, and bring
// up the bookmark items that one had hidden.
TEST_F(MainWindowTest, BrowserMenuShowsTheItemsOfThePlaceItOpensOver) {
    startOn(QStringLiteral("a.txt"), "abc");
    // Looks at items standing directly in the menu, since a command may also have items in other
    // menus with a visibility of their own. A command without such an item counts as not visible.
    auto visible = [this](const char* command) {
        for (QAction* a : window->menus().actions(command)) {
            if (window->menus().menu(MenuId::Browser)->actions().contains(a)) return a->isVisible();
        }
        return false;
    };
    QMenu* browser = window->menus().menu(MenuId::Browser);
    // The "AF" label: the way to the history and favorites pages; no bookmark items.
    QTest::mouseClick(window->statusLabels().autoFunctions, Qt::LeftButton);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(visible(cmd::ShowDetailedHistory));
    EXPECT_TRUE(visible(cmd::Favorites));
    EXPECT_FALSE(visible(cmd::AddBookmark));
    EXPECT_FALSE(visible(cmd::DeleteBookmark));
    EXPECT_TRUE(visible(cmd::RecentDir1));
    browser->close();

    // The favorites page: the bookmark items, nothing about files or directories.
    shell.commands.run(QLatin1String(cmd::Favorites));
    ASSERT_TRUE(window->listPage()->isVisible());
    EXPECT_FALSE(window->pageArea()->isVisible());
    QTest::mouseClick(window->listPage(), Qt::RightButton, {}, QPoint(100, 70));
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(visible(cmd::AddBookmark));
    EXPECT_TRUE(visible(cmd::DeleteBookmark));
    EXPECT_FALSE(visible(cmd::RecentDir1));
    EXPECT_FALSE(visible(cmd::OpenProgramDir));
    EXPECT_FALSE(visible(cmd::DeleteFile));
    browser->close();
}

TEST_F(MainWindowTest, AHugeLineMakesTheEditorViewOnlyWithoutColourOrWidthTracking) {
    window->startUp(parseStartArgs({}), box.environment());
    TextEditorWidget* editor = window->textEditor();
    const QString huge = box.path(QStringLiteral("docs/min.html"));
    // With its two tags the line is 7 characters longer than kViewOnlyLineChars, which puts it
    // over the limit.
    writeBytes(huge, "<p>" + QByteArray(kViewOnlyLineChars, 'w') + "</p>\n");
    const QString page = box.path(QStringLiteral("docs/page.html"));
    writeBytes(page, "<p>short</p>\n");
    // Each way round: the second document must not keep what the first one set.
    for (const QString& path : {huge, page, huge}) {
        ASSERT_TRUE(shell.files.OpenSelectedFile(path));
        const bool isHuge = path == huge;
        EXPECT_EQ(editor->documentText(), QString::fromLatin1(readBytes(path)));
        EXPECT_EQ(editor->isReadOnly(), isHuge);
        EXPECT_EQ(editor->lexer() == nullptr, isHuge);
        EXPECT_EQ(editor->SendScintilla(QsciScintilla::SCI_GETSCROLLWIDTHTRACKING) == 0, isHuge);
        EXPECT_EQ(window->statusLabels().status->text().contains(longLinesNote(LongLines::ViewOnly)), isHuge)
            << qPrintable(window->statusLabels().status->text());
    }
    // Typing changes nothing, and so the file saves as it was.
    editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    QTest::keyClicks(editor, QStringLiteral("typed"));
    EXPECT_EQ(editor->documentText(), QString::fromLatin1(readBytes(huge)));
    EXPECT_EQ(shell.state().modified, 0);
}

// The frame and the address bar.
namespace {

// The title buttons' pictures in the skin, read again by the frame.
void giveSkinButtons(Shell& shell, MainWindow& window) {
    for (const char* name : {"z_ib_close.bmp", "z_ib_max.bmp", "z_ib_min.bmp"}) {
        QImage button(20, 18, QImage::Format_RGB32);
        button.fill(Qt::gray);
        ASSERT_TRUE(button.save(shell.state().skinDir + QLatin1String(name)));
    }
    window.chrome().start(&window.menus());
    window.chrome().resized();
}

// Sends the click to the window itself, as the frame's buttons and the mode names are drawn by it
// and are not widgets of their own; the point is in the window's coordinates.
void click(MainWindow& window, QPoint at) { QTest::mouseClick(&window, Qt::LeftButton, {}, at); }

}  // namespace

TEST_F(MainWindowTest, TheWindowDrawsItsOwnFrameAndItsCloseButtonWaitsForAnOpenQuestion) {
    startOn(QStringLiteral("a.txt"), "abc");
    ASSERT_TRUE(window->chrome().active());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    giveSkinButtons(shell, *window);
    const QRect close = window->chrome().buttons().close;
    ASSERT_FALSE(close.isEmpty());
    EXPECT_EQ(close.left(), window->width() - 28);

    // Under a save question the close button does nothing.
    shell.state().overlay = QStringLiteral("wantsave");
    click(*window, close.center());
    EXPECT_TRUE(window->isVisible());
    shell.state().overlay.clear();
    click(*window, close.center());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ModeNamesOnTheTitleSwitchModes) {
    startOn(QStringLiteral("t.mosa"), "");
    const auto& names = window->chrome().modeNames();
    // Five names stand on the strip, and the first, at index 0, belongs to the text editor. The
    // click lands 2 pixels inside it, 12 pixels below the window's top.
    ASSERT_EQ(names.size(), 5u);
    click(*window, QPoint(names[0].x + 2, 12));  // "Quillbox"
    EXPECT_EQ(shell.state().docKind, words::kText);
}

// The main menu has a mark on the title strip and the desktop's keys; while a menu
// of the strip is up, the pointer on another menu's name opens that one instead.
TEST_F(MainWindowTest, TheMainMenuOpensFromItsMarkAndItsKeysAndTheStripSwitchesMenus) {
    startOn(QStringLiteral("a.txt"), "abc");
    // The menu files are written before a menu is opened, so the panel finds them. In an item line
    // the part after the comma is the word the panel shows: the second file's item gives "Find and
    // Replace" below.
    writeBytes(shell.state().programDir + "menu.vorn", "Menu\r\nItem:=Help,Help\r\nItem:=Exit,Exit\r\n");
    writeBytes(shell.state().programDir + "menu_texteditor.vorn", "Menu\r\nItem:=Find,Find and Replace\r\n");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    MenuPanel* panel = window->commandsView()->menuPanel();
    const int title = window->chrome().titleHeight();

    QTest::keyClick(window->textEditor(), Qt::Key_F10);
    ASSERT_TRUE(panel->isUp());
    EXPECT_EQ(panel->table().word(0), u"Help");
    EXPECT_EQ(panel->pos(), QPoint(5, title));
    QTest::keyClick(window->textEditor(), Qt::Key_F10);  // the same key puts it away
    EXPECT_FALSE(panel->isUp());
    QTest::keyClick(window->textEditor(), Qt::Key_Menu);
    EXPECT_TRUE(panel->isUp());
    QTest::keyClick(panel, Qt::Key_Escape);
    ASSERT_FALSE(panel->isUp());

    // The mark is drawn, and a left press on it opens the menu too.
    const QRect mark = frame::mainMenuMark(title);
    // Grabs just the mark's rectangle and gathers its colours. A single colour would mean a bare
    // strip with nothing drawn on it.
    const QImage frame = window->grab(mark).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) colours.insert(frame.pixel(x, y));
    EXPECT_GT(colours.size(), 1);
    click(*window, mark.center());
    ASSERT_TRUE(panel->isUp());
    EXPECT_EQ(panel->table().word(0), u"Help");

    // Over the text editor's name the text editor's menu takes its place.
    const frame::ModeName& text = window->chrome().modeNames()[0];
    const QPoint onText(text.x + 2, title / 2);
    // Plain hovering: no button is held. The panel remains the same object; its table is replaced
    // and its left edge moves from 5 to the name's x.
    QMouseEvent move(QEvent::MouseMove, onText, window->mapToGlobal(onText), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    ASSERT_TRUE(panel->isUp());
    EXPECT_EQ(panel->table().word(0), u"Find and Replace");
    EXPECT_EQ(panel->pos().x(), text.x);
}

TEST_F(MainWindowTest, TheWindowIsSeeThroughWhileItIsMoved) {
    startOn(QStringLiteral("a.txt"), "abc");
    giveSkinButtons(shell, *window);
    const frame::ModeName& last = window->chrome().modeNames().back();
    // A spot 20 pixels right of the last mode name, on the bare part of the strip, where a press
    // takes hold of the window instead of choosing a mode.
    const QPoint strip(last.x + last.width + 20, 12);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, strip);
    // The press alone makes the window see-through, before the pointer has moved. The end may come
    // some time after the release, hence the wait of up to two seconds.
    EXPECT_TRUE(window->chrome().movingShown());
    EXPECT_EQ(window->chrome().shownAlpha(), frame::kMovingAlpha);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, strip);
    // Once the move has settled the window is as opaque as its level says.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->chrome().movingShown(); }, 2000));
    EXPECT_EQ(window->chrome().shownAlpha(), 255);
}

TEST_F(MainWindowTest, ThePasteLinesQuestionHasItsTitle) {
    startOn(QStringLiteral("t.mosa"),
            "3\r\n3\r\nongrid\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n");
    emit shell.tableEditor.pasteLinesQuestion({QStringLiteral("one"), QStringLiteral("two")});
    ASSERT_TRUE(window->overlay()->isUp());
    EXPECT_EQ(window->overlay()->dialog().title, "What is required ?");
}

TEST_F(MainWindowTest, HelpOpensTheShippedHelpPage) {
    // QFile::copy neither makes missing directories nor replaces an existing file, so the folder
    // comes first. The page is taken from the program's built data before the window starts, and
    // the help command has to find it in the test's own data directory.
    QDir().mkpath(box.dataDir() + QStringLiteral("/help"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLBOX_DATA_OUT "/help/Index.mosa"),
                            box.dataDir() + QStringLiteral("/help/Index.mosa")));
    startOn(QStringLiteral("a.txt"), "abc");
    shell.commands.run(QLatin1String(cmd::About));
    EXPECT_EQ(shell.state().docKind, words::kMosa);
    EXPECT_TRUE(shell.state().currentFile.endsWith(u"/help/Index.mosa"))
        << shell.state().currentFile.toStdString();
    EXPECT_TRUE(window->pageArea()->isVisible());
    QStringList texts;
    const MosaDocument& doc = shell.table.mosa;
    // Cells are numbered from 1 and the counts are one more than the cells there are, so the last
    // column and row are count - 1.
    for (int column = 1; column < doc.columnCount(); ++column)
        for (int row = 1; row < doc.rowCount(); ++row) texts << doc.cellTextView({column, row}).toString();
    const QString all = texts.join(u'\n');
    // It explains the window, the modes, the keys and the version store.
    for (const char* topic :
         {"The window", "Modes", "Keys", "Back to past", "F10", "MosaEditor", "HexEditor"})
        EXPECT_TRUE(all.contains(QLatin1String(topic))) << topic;
}

TEST_F(MainWindowTest, ATitleButtonsHoverEndsWhenThePointerGoesStraightOntoAView) {
    startOn(QStringLiteral("a.txt"), "abc");
    giveSkinButtons(shell, *window);
    const QPoint onClose = window->chrome().buttons().close.center();
    QMouseEvent move(QEvent::MouseMove, onClose, window->mapToGlobal(onClose), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    ASSERT_EQ(window->statusLabels().status->text(), "Help: Close Quillbox");
    // The enter goes to the editor's viewport, the child widget that covers the text. The window
    // itself gets no further move in this case, so the hover has to be ended by the view's event
    // alone.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(window->textEditor()->viewport(), &enter);
    // The status line is back to what it says while a file is edited.
    EXPECT_TRUE(window->statusLabels().status->text().startsWith("Status: Editing file"))
        << window->statusLabels().status->text().toStdString();
}

TEST_F(MainWindowTest, MaximizeAndTheWindowItemsChangeTheWindowAndTheirMarks) {
    startOn(QStringLiteral("a.txt"), "abc");
    ProfileFile& coord = shell.settings().coord;
    // Stored before the frame is started: the maximized tops of two buttons are set and the third
    // is left out. After maximizing, 4 and 5 must stand as they were, while the missing one is
    // filled in with 1.
    ASSERT_TRUE(coord.writeInteger(QStringLiteral("Zagalovok_close"), QStringLiteral("topMax"), 4));
    ASSERT_TRUE(coord.writeInteger(QStringLiteral("Zagalovok_Max"), QStringLiteral("topMax"), 5));
    giveSkinButtons(shell, *window);
    const QRect screen = window->screen()->availableGeometry();
    click(*window, window->chrome().buttons().maximize.center());
    EXPECT_EQ(window->geometry(), screen);
    EXPECT_EQ(shell.settings().options.readString(QStringLiteral("Window"), QStringLiteral("Max"), {}), u"on");
    // The tops the buttons now stand at are written back; the skin's own are kept.
    EXPECT_EQ(window->chrome().buttons().close.top(), 4);
    EXPECT_EQ(coord.readInteger(QStringLiteral("Zagalovok_close"), QStringLiteral("topMax"), -1), 4);
    EXPECT_EQ(coord.readInteger(QStringLiteral("Zagalovok_Max"), QStringLiteral("topMax"), -1), 5);
    EXPECT_EQ(coord.readInteger(QStringLiteral("Zagalovok_min"), QStringLiteral("topMax"), -1), 1);
    // The size to come back to is read from the settings, so the 600 by 500 written while the
    // window is maximized is what the next toggle gives, not the size it had before.
    ASSERT_TRUE(shell.settings().options.writeInteger(QStringLiteral("Window"), QStringLiteral("Width"), 600));
    ASSERT_TRUE(shell.settings().options.writeInteger(QStringLiteral("Window"), QStringLiteral("Height"), 500));
    window->chrome().toggleMaximized();
    EXPECT_EQ(shell.settings().options.readString(QStringLiteral("Window"), QStringLiteral("Max"), {}), u"off");
    EXPECT_EQ(window->size(), QSize(600, 500));  // the stored size, centred

    shell.commands.run(QLatin1String(cmd::AlwaysOnTop));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->menus().actions(cmd::AlwaysOnTop).value(0)->isChecked());
    shell.commands.run(QLatin1String(cmd::AlwaysOnTop));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    shell.commands.run(QLatin1String(cmd::Transparency75));
    // Opacity runs up to 255, which is fully opaque; the 75 level is 192. The levels exclude each
    // other, so 100 must not be marked along with it.
    EXPECT_EQ(window->chrome().alpha(), 192);
    EXPECT_TRUE(window->menus().actions(cmd::Transparency75).value(0)->isChecked());
    EXPECT_FALSE(window->menus().actions(cmd::Transparency100).value(0)->isChecked());

    // The line state keeps only the title strip, and comes back to the height it had.
    const int height = window->height();
    const QRect editor = window->textEditor()->geometry();
    shell.commands.run(QLatin1String(cmd::MinimizeInLine));
    EXPECT_EQ(window->height(), window->chrome().titleHeight());
    // The views keep their places below the strip, out of sight; the status strip
    // is not pulled up over the mode names and the buttons.
    EXPECT_EQ(window->textEditor()->geometry(), editor);
    EXPECT_GE(window->statusLabels().status->y(), window->chrome().titleHeight());
    EXPECT_GE(window->statusLabels().saved->y(), window->chrome().titleHeight());
    shell.commands.run(QLatin1String(cmd::MaximizeInNormal));
    EXPECT_EQ(window->height(), height);

    // Maximize on the strip ends the line state: the whole window, views and all.
    shell.commands.run(QLatin1String(cmd::MinimizeInLine));
    // Maximizing from the line state has to end that state too, or the views would keep out of
    // sight. The editor must reach further down than before, and the menu offers the line state
    // again instead of the way back.
    click(*window, window->chrome().buttons().maximize.center());
    EXPECT_FALSE(window->chrome().inLineState());
    EXPECT_EQ(window->geometry(), screen);
    EXPECT_GT(window->textEditor()->geometry().bottom(), editor.bottom());
    EXPECT_FALSE(window->menus().actions(cmd::MaximizeInNormal).value(0)->isVisible());
    EXPECT_TRUE(window->menus().actions(cmd::MinimizeInLine).value(0)->isVisible());
}

TEST_F(MainWindowTest, AWindowResizedByHandIsCentredAndItsSizeAndButtonTopsAreWritten) {
    startOn(QStringLiteral("a.txt"), "abc");
    ProfileFile& coord = shell.settings().coord;
    ASSERT_TRUE(coord.writeInteger(QStringLiteral("Zagalovok_close"), QStringLiteral("top"), 6));
    giveSkinButtons(shell, *window);
    // Placed at 10, 10 so that it is clearly off centre, since the window must be centred
    // afterwards. The drag by -100 and -60 takes it from 700 by 500 to 600 by 440.
    window->setGeometry(QRect(10, 10, 700, 500));
    // Two pixels inside the lower right corner, where a press takes hold of both edges, so one
    // drag changes width and height.
    const QPoint corner(window->width() - 2, window->height() - 2);
    // Sends one step of the drag. The last argument is the set of buttons still down after the
    // event, so it is empty for the release. The global position is worked out at each step, as
    // the window may have changed by then.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, window->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
    };
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    send(QEvent::MouseMove, corner + QPoint(-100, -60), Qt::LeftButton);
    EXPECT_EQ(shell.status().status, u"Help: Resize window");
    send(QEvent::MouseButtonRelease, corner + QPoint(-100, -60), Qt::NoButton);
    EXPECT_NE(shell.status().status, u"Help: Resize window");  // not left behind
    // The size is written some time after the release, so the test waits for the width to arrive
    // and then reads the rest directly.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return shell.settings().options.readInteger(QStringLiteral("Window"), QStringLiteral("Width"), 0) == 600;
    }));
    EXPECT_EQ(shell.settings().options.readInteger(QStringLiteral("Window"), QStringLiteral("Height"), 0), 440);
    EXPECT_EQ(window->geometry().center(), window->screen()->availableGeometry().center());
    // The stored 6 is kept, while the top that had no entry is written with the place the button
    // really has.
    EXPECT_EQ(coord.readInteger(QStringLiteral("Zagalovok_close"), QStringLiteral("top"), -1), 6);
    EXPECT_EQ(coord.readInteger(QStringLiteral("Zagalovok_Max"), QStringLiteral("top"), -1),
              window->chrome().buttons().maximize.top());
}

TEST_F(MainWindowTest, TheAddressBarFindsHistoryFilesByNameAndOpensTheChosenOne) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString report = box.path(QStringLiteral("docs/Report.txt"));
    const QString reports = box.path(QStringLiteral("docs/reports.txt"));
    writeBytes(report, "first report");
    writeBytes(reports, "second");
    CommandBarField* bar = window->commandBar();
    // Gives the bar a fixed history. The empty path must be skipped, not offered: three entries go
    // in and two are found. "Rep" finds both Report.txt and reports.txt, so case does not count.
    bar->historyPaths = [&] { return QStringList{report, QString(), reports}; };
    bar->favoritePaths = [&] { return QStringList{report}; };

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    shell.commands.run(QLatin1String(cmd::FocusCommandBar));
    ASSERT_TRUE(bar->hasFocus());
    QTest::keyClicks(bar, QStringLiteral("Rep"));
    ASSERT_EQ(bar->found().size(), 2u);
    EXPECT_TRUE(bar->results()->isVisible());
    EXPECT_EQ(shell.state().overlay, u"vorn_superedit");
    // No row is chosen when the list comes up, so the first Down reaches the first row and the
    // second Down the second, reports.txt.
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(shell.state().currentFile, reports);
    EXPECT_FALSE(bar->results()->isVisible());
    EXPECT_TRUE(shell.state().overlay.isEmpty());
    EXPECT_TRUE(window->textEditor()->hasFocus());  // the document opened has the keys

    // The list goes when the focus leaves the bar, as by a click in the document.
    shell.commands.run(QLatin1String(cmd::FocusCommandBar));
    QTest::keyClicks(bar, QStringLiteral("Rep"));
    ASSERT_TRUE(bar->results()->isVisible());
    window->textEditor()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(bar->results()->isVisible());
    EXPECT_TRUE(shell.state().overlay.isEmpty());

    // A row chosen on an earlier visit does not swallow the Enter of a typed path,
    // whether the bar is reached by a click or by F2.
    for (bool byClick : {true, false}) {
        // A row is chosen, the focus leaves and comes back, and then a path is typed, which is
        // what Enter has to take. The two passes use different folders, a and b, so the second
        // cannot pass on what the first left in currentFile.
        SCOPED_TRACE(byClick ? "click" : "F2");
        const QString dir = box.path(byClick ? QStringLiteral("docs/a") : QStringLiteral("docs/b"));
        ASSERT_TRUE(QDir().mkpath(dir));
        shell.commands.run(QLatin1String(cmd::FocusCommandBar));
        QTest::keyClicks(bar, QStringLiteral("Rep"));
        QTest::keyClick(bar, Qt::Key_Down);
        window->textEditor()->setFocus(Qt::MouseFocusReason);
        if (byClick)
            QTest::mouseClick(bar, Qt::LeftButton);
        else
            shell.commands.run(QLatin1String(cmd::FocusCommandBar));
        ASSERT_TRUE(bar->hasFocus());
        QTest::keyClicks(bar, dir);
        QTest::keyClick(bar, Qt::Key_Return);
        // The folder is listed in the explorer.
        EXPECT_EQ(shell.state().statusWord, words::kExplorer);
        EXPECT_EQ(shell.state().currentFile, QDir::cleanPath(dir));
    }
}

// Esc over the result list puts the list away and leaves the window open; with no
// list up, Esc closes the window as it does everywhere else.
TEST_F(MainWindowTest, EscPutsTheAddressResultsAwayBeforeItClosesTheWindow) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString report = box.path(QStringLiteral("docs/Report.txt"));
    writeBytes(report, "first report");
    CommandBarField* bar = window->commandBar();
    bar->historyPaths = [&] { return QStringList{report}; };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    shell.commands.run(QLatin1String(cmd::FocusCommandBar));
    QTest::keyClicks(bar, QStringLiteral("Rep"));
    ASSERT_TRUE(bar->results()->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(bar->results()->isVisible());
    EXPECT_TRUE(shell.state().overlay.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // The bar keeps the focus, so the second Esc goes to the same widget and now finds no list to
    // close.
    EXPECT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TabNeverPutsTheFocusInTheAddressBar) {
    startOn(QStringLiteral("t.mosa"),
            "3\r\n3\r\nongrid\r\nName\r\nTea\r\nPrice\r\n12\r\n"
            "    AA\r\n\r\nAF\r\n\r\n64\r\n120\r\n24\r\n24\r\n");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->pageArea()->setFocus();
    // Each Tab goes to whichever widget has the focus at that moment, as a real key would, so the
    // walk follows the focus over 12 steps. With no focus there would be nowhere to send the key,
    // so that stops the test.
    for (int i = 0; i < 12; ++i) {
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        EXPECT_FALSE(window->commandBar()->hasFocus()) << i;
    }
    shell.commands.run(QLatin1String(cmd::FocusCommandBar));
    EXPECT_TRUE(window->commandBar()->hasFocus());  // F2 still does
}

// What the go-to mode says about a typed text must not take the focus from the
// bar: the keys that follow stay in the bar, never in the document.
TEST_F(MainWindowTest, KeysTypedInTheGoToModeStayInTheBar) {
    startOn(QStringLiteral("lines.txt"), "one\ntwo\nthree\n");
    CommandBarField* bar = window->commandBar();
    bar->contextMenu()->actions().at(1)->trigger();  // "Go to ..."
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Three awkward entries: no number at all, a number below the first line, and one past the end
    // of a text of three lines. The mode stays set from one round to the next, and the command
    // goes back to the bar each time.
    for (const QString& typed : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("999")}) {
        shell.commands.run(QLatin1String(cmd::FocusCommandBar));
        ASSERT_TRUE(bar->hasFocus());
        // One letter at a time to the widget holding the focus just then. Sent straight to the
        // bar, the keys would reach it even after it had lost the focus, and a letter landing in
        // the document would go unnoticed.
        for (QChar c : typed) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(window->textEditor()->text(), "one\ntwo\nthree\n") << typed.toStdString();
        EXPECT_EQ(shell.state().modified, 0) << typed.toStdString();
        EXPECT_TRUE(bar->hasFocus()) << typed.toStdString();
        EXPECT_EQ(bar->text(), typed);
    }
}

TEST_F(MainWindowTest, TheGoToModeMovesTheEditorAndEnterOnADirectoryListsIt) {
    QByteArray lines;
    for (int i = 1; i <= 200; ++i) lines += QByteArray::number(i) + '\n';
    startOn(QStringLiteral("lines.txt"), lines);
    CommandBarField* bar = window->commandBar();
    bar->contextMenu()->actions().at(1)->trigger();  // "Go to ..."
    EXPECT_EQ(bar->mode(), commandbar::Mode::GoTo);
    EXPECT_FALSE(bar->contextMenu()->actions().at(0)->isChecked());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bar->setFocus();
    bar->clear();
    QTest::keyClicks(bar, QStringLiteral("120"));
    int line = 0, index = 0;
    window->textEditor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 119);
    QTest::keyClicks(bar, QStringLiteral("x"));  // not a number: the caret stays
    window->textEditor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 119);
    EXPECT_EQ(shell.status().status, notAnIntegerMessage(QStringLiteral("120x")));
    EXPECT_TRUE(shell.statusTimer().isActive());  // and the message goes again

    bar->contextMenu()->actions().at(0)->trigger();  // "Adress"
    const QString dir = box.path(QStringLiteral("docs"));
    bar->setText(dir);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(shell.state().statusWord, words::kExplorer);
    EXPECT_EQ(shell.state().currentFile, QDir::cleanPath(dir));
    EXPECT_TRUE(window->pageArea()->isVisible());
    // A name that is not there lists its folder, and the status line says why.
    ASSERT_TRUE(shell.files.OpenSelectedFile(box.path(QStringLiteral("docs/lines.txt"))));
    bar->setText(dir + QStringLiteral("/not-there.txt"));
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(shell.state().currentFile, QDir::cleanPath(dir));
    EXPECT_EQ(shell.status().status,
              QStringLiteral("\"%1/not-there.txt\" is not there; its folder is listed").arg(dir));
    // A missing directory does nothing.
    const QString current = shell.state().currentFile;
    // Here the path's folder is missing too, unlike in the step before, so there is nothing to
    // list in its place.
    bar->setText(QStringLiteral("/no/such/place/x.txt"));
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(shell.state().currentFile, current);
    EXPECT_EQ(shell.status().status, u"\"/no/such/place/x.txt\" is neither a file nor a folder");
}

TEST_F(MainWindowTest, ANumberInTheAddressBarGoesToThatLineAndANewDocumentShowsNoOldPath) {
    QByteArray lines;
    for (int i = 1; i <= 200; ++i) lines += QByteArray::number(i) + '\n';
    const QString file = startOn(QStringLiteral("lines.txt"), lines);
    CommandBarField* bar = window->commandBar();
    ASSERT_EQ(bar->mode(), commandbar::Mode::Address);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    shell.commands.run(QLatin1String(cmd::FocusCommandBar));
    // In the address mode a bare number followed by Return is a line as well: 150 is 149 counted
    // from 0. The focus then leaves the bar, which shows the file's path again in place of the
    // number.
    QTest::keyClicks(bar, QStringLiteral("150"));
    QTest::keyClick(bar, Qt::Key_Return);
    int line = 0, index = 0;
    window->textEditor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 149);
    EXPECT_FALSE(bar->hasFocus());
    EXPECT_EQ(bar->text(), file);

    // A new document has no file: the bar does not go on naming the old one.
    shell.newDocuments.start();
    ASSERT_TRUE(shell.newDocuments.choose(QStringLiteral("Txt")));
    shell.refresh();
    EXPECT_TRUE(shell.state().currentFile.isEmpty());
    EXPECT_EQ(bar->text(), CommandBarField::kStartText);
}

TEST_F(MainWindowTest, TheRightButtonOnTheAddressBarOpensOnlyTheBarsOwnMenu) {
    startOn(QStringLiteral("a.txt"), "abc");
    CommandBarField* bar = window->commandBar();
    const QPoint at(20, 8);
    // The menu event comes between press and release, as on desktops that open menus on the press.
    // Comparing the active popup shows that no other menu, such as the window's own, opened over
    // the bar's.
    QTest::mousePress(bar, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &menuEvent);
    QTest::mouseRelease(bar, Qt::RightButton, {}, at);
    EXPECT_TRUE(bar->contextMenu()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), bar->contextMenu());
    bar->contextMenu()->close();
}

TEST_F(MainWindowTest, ACommandInTheBarChangesTheTableInOneStepThatUndoTakesBack) {
    startOn(QStringLiteral("t.mosa"),
            "3\r\n3\r\nongrid\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n\r\n64\r\n64\r\n24\r\n24\r\n");
    ASSERT_EQ(shell.state().docKind, words::kMosa);
    MosaDocument& doc = shell.table.mosa;
    ASSERT_TRUE(doc.isDataCell({1, 1}) && doc.isDataCell({1, 2}));
    const QString before11 = doc.gridText({1, 1}), before12 = doc.gridText({1, 2});
    CommandBarField* bar = window->commandBar();
    bar->setMode(commandbar::Mode::Command);
    // Two assignments in one line, each naming column and row. Both belong to a single undo step,
    // so one undo has to bring back both texts.
    bar->setText(QStringLiteral("[1,1]:=\"one\" [1,2]:=\"two\""));
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(doc.gridText({1, 1}), u"one");
    EXPECT_EQ(doc.gridText({1, 2}), u"two");
    EXPECT_TRUE(shell.state().modified);
    EXPECT_EQ(shell.tableEditor.history.undoCount(), 1);
    ASSERT_TRUE(shell.tableEditor.undo());
    EXPECT_EQ(doc.gridText({1, 1}), before11);
    EXPECT_EQ(doc.gridText({1, 2}), before12);
    ASSERT_TRUE(shell.tableEditor.redo());
    EXPECT_EQ(doc.gridText({1, 2}), u"two");
    // A command that assigns nothing is no step, and says so.
    for (const char* nothing : {"gotoy(4)", "[1,2]:=\"two\""}) {
        // The redo left "two" in cell 1, 2, so assigning it again alters nothing, and gotoy
        // assigns nothing at all. The status is emptied first, or the second round could pass on
        // the message of the first.
        SCOPED_TRACE(nothing);
        shell.setStatusText(QString());
        bar->setText(QString::fromUtf8(nothing));
        QTest::keyClick(bar, Qt::Key_Return);
        EXPECT_EQ(shell.tableEditor.history.undoCount(), 1);
        EXPECT_EQ(shell.status().status, u"The command changed nothing in the table");
    }
}

// A long job: the window stays drawn with the job's progress on the status line,
// what the user types waits and goes nowhere, and Esc asks the job to stop.
TEST_F(MainWindowTest, ALongJobShowsItsProgressHoldsInputAndStopsOnEsc) {
    startOn(QStringLiteral("a.txt"), "abc");
    TextEditorWidget* editor = window->textEditor();
    editor->setFocus();
    bool gaugeSeen = false;
    // Set before the job, since runJob returns only when the job is over; the timer fires while it
    // runs and looks at the gauge meanwhile. The X must not reach the text, while Esc is heard and
    // asks for the stop.
    QTimer::singleShot(300, window.get(), [&] {
        gaugeSeen = window->statusLabels().gauge->isVisible() &&
                    window->statusLabels().gauge->text().startsWith(QStringLiteral("Copying: "));
        QTest::keyClick(editor, Qt::Key_X);
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    int steps = 0;
    const bool finished = shell.runJob(QStringLiteral("Copying"), [&](JobControl& control) {
        // Runs until asked to stop (or, failing that, for ten seconds).
        for (; steps < 1000 && !control.stopRequested(); ++steps) {
            control.setDone(steps, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    EXPECT_FALSE(finished);
    EXPECT_LT(steps, 1000);
    EXPECT_TRUE(gaugeSeen);
    EXPECT_FALSE(window->statusLabels().gauge->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("abc"));
    EXPECT_EQ(window->statusLabels().saved->text(), "Saved");
    // A short job shows nothing and runs to its end.
    EXPECT_TRUE(shell.runJob(QStringLiteral("Quick"), [](JobControl&) {}));
}

// A large file named at start is read once the window is up, where its progress
// can be seen; then it is the document, as a small one would be.
TEST_F(MainWindowTest, ALargeFileFromTheCommandLineOpensOnceTheWindowIsUp) {
    const QByteArray line = "a line of a large text\n";
    // The division rounds down and the 1 makes up for it, so the text is longer than the limit
    // whatever that is. The line is 23 bytes: for a limit of 100, say, 100 / 23 gives 4, and 5
    // lines make 115.
    const QByteArray text = line.repeated(kStreamedTextFrom / line.size() + 1);
    const QString file = startOn(QStringLiteral("large.txt"), text);
    // Nothing is open yet when startOn returns. The reading starts from the event loop, which
    // QTRY_COMPARE keeps running until the file is there or its time is up.
    EXPECT_TRUE(shell.state().currentFile.isEmpty());
    QTRY_COMPARE(shell.state().currentFile, file);
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both large texts on a mismatch.
    EXPECT_TRUE(window->textEditor()->documentUtf8() == text);
    EXPECT_EQ(window->windowTitle(), "*large.txt ( " + file + " ) ");
    EXPECT_EQ(shell.state().modified, 0);
}
