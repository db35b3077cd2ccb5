/*
 * Tests the dialog panel that lies over the main window, by sending it the keys and clicks a user
 * would send and then reading the file bytes, the shell state and the panel's own fields. A test
 * first puts files in its sandbox, then starts a window on one of them, which builds a new Shell
 * as well. A dialog is raised by a close, a command, a key, a save or an emitted message, and the
 * answer then decides what is written and whether the window stays. A close that has to ask
 * returns false at once, and the answer finishes it later. Messages come up through the event
 * loop, so the tests let it run before they read one.
 */
#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "panels/view/AboutPanel.h"
#include "panels/view/FileInfoPanel.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Member order matters: the window is built on a reference to the Shell, and both use files in the
// sandbox. Members are destroyed from last to first, so the window goes before the Shell and the
// Shell before the sandbox.
struct OverlayPanelTest : ::testing::Test {
    Sandbox box;
    std::unique_ptr<Shell> app;
    std::unique_ptr<MainWindow> window;

    // The default data goes in before the test body runs, so a test can overwrite a skin or
    // options file and then start its window on the changed copy.
    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override { window.reset(); }
    Shell& shell() { return *app; }
    // A new window (and application object) on `path`.
    void startWindow(const QString& path, QStringList args = {}) {
        // The old window must go before the next line replaces the Shell, because that assignment
        // destroys the Shell the old window refers to. This is what lets one test start several
        // windows in a loop.
        window.reset();
        app = std::make_unique<Shell>();
        window = std::make_unique<MainWindow>(*app);
        // The path is appended after the switches. args is a by-value copy, so the caller's list
        // does not grow.
        window->startUp(parseStartArgs(args << path), box.environment());
        window->resize(800, 600);
        window->show();
    }
    QString startOn(const QString& name, const QByteArray& bytes, QStringList args = {}) {
        // The file is written before the window starts on it, and its full path is returned so
        // that a test can read the bytes back or compare it with currentFile.
        const QString p = box.path(QStringLiteral("docs/") + name);
        writeBytes(p, bytes);
        startWindow(p, args);
        return p;
    }
    OverlayPanel* panel() const { return window->overlay(); }
    // Buttons are numbered from 0 at the left: in the save question 0 is Yes, 1 is No and 2 is
    // Cansel, and in a message or input dialog 0 is OK. They are areas of the panel and not
    // widgets of their own, so the click goes to the panel at the centre of the rectangle.
    void click(int button) {
        QTest::mouseClick(panel(), Qt::LeftButton, {}, panel()->buttonRect(button).center());
    }
    // In a document just opened the X lands before the first character, so "abc" becomes "Xabc".
    // The tests tell a written file from an untouched one by these two texts.
    void typeIntoText() { window->textEditor()->insert(QStringLiteral("X")); }
    // "abc" in a file without write permission, with an X typed before it.
    QString startOnReadOnlyTextTypedInto() {
        const QString file = box.path(QStringLiteral("docs/ro.txt"));
        writeBytes(file, "abc");
        // Write permission is taken away after the bytes are in place and before the window
        // starts, so that the start already finds the file read-only and sets fileReadOnly to 1.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        startWindow(file);
        typeIntoText();
        return file;
    }
};

}  // namespace

// The question opens with Yes selected, so Enter alone saves. Each row needs its own window and a
// file reset to "abc", since an answer may have closed the window or rewritten the file.
TEST_F(OverlayPanelTest, KeysAnswerTheSaveQuestion) {
    struct Case {
        const char* name;
        QList<int> keys;
        bool closes;
        QByteArray onDisk;
    };
    // Right moves the selection one button on and stops at the last. The Cansel row presses it
    // three times, going 0, 1, 2 and staying at 2; if it wrapped round, the third press would
    // reach Yes and the disk would hold "Xabc".
    const Case cases[] = {
        {"Enter on Yes", {Qt::Key_Return}, true, "Xabc"},
        {"Y", {Qt::Key_Y}, true, "Xabc"},
        {"N", {Qt::Key_N}, true, "abc"},
        {"Enter on No", {Qt::Key_Right, Qt::Key_Return}, true, "abc"},
        {"Enter on Cansel", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, false, "abc"},
        {"Esc", {Qt::Key_Escape}, false, "abc"},
    };
    for (const Case& c : cases) {
        const QString file = startOn(QStringLiteral("a.txt"), "abc");
        typeIntoText();
        // close() is refused here for every row, also for those that end up closed: it puts up the
        // question, and the answer closes the window afterwards.
        ASSERT_FALSE(window->close()) << c.name;
        ASSERT_TRUE(panel()->isUp()) << c.name;
        // The keys are sent straight to the panel, so the result does not depend on which widget
        // has the focus.
        for (int key : c.keys) QTest::keyClick(panel(), Qt::Key(key));
        EXPECT_EQ(window->isVisible(), !c.closes) << c.name;
        EXPECT_EQ(readBytes(file), c.onDisk) << c.name;
        if (!c.closes) {
            EXPECT_FALSE(panel()->isUp()) << c.name;
            EXPECT_EQ(shell().state().modified, 1) << c.name;  // the document is kept with its changes
        }
    }
}

TEST_F(OverlayPanelTest, YesSavesATableDocumentBeforeClosing) {
    const QString file = startOn(QStringLiteral("t.mosa"),
                                 readBytes(QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa")));
    ASSERT_EQ(shell().state().docKind, "mosa");
    shell().table.mosa.setCellText(CellRef{1, 1}, u"fresh words");
    // The cell was set on the table object and not by typing, so the test has to mark the document
    // as modified itself.
    shell().markModified();
    ASSERT_FALSE(window->close());
    click(0);
    EXPECT_FALSE(window->isVisible());
    // Looks for the new words instead of comparing the whole file, because saving a table also
    // writes its dates.
    EXPECT_TRUE(readBytes(file).contains("fresh words"));
}

TEST_F(OverlayPanelTest, ReadOnlyQuestionWritesAndTheFileStaysReadOnly) {
    const QString file = startOnReadOnlyTextTypedInto();
    ASSERT_EQ(shell().state().fileReadOnly, 1);
    ASSERT_FALSE(window->close());
    // A read-only file gets a question of its own on closing, told apart by its word; Y answers it
    // just as it answers the ordinary one.
    EXPECT_EQ(panel()->dialog().word, "wantsaveRO");
    EXPECT_EQ(panel()->dialog().message,
              "The file is READ-ONLY attribute! Are you sure you want to save changes?");
    QTest::keyClick(panel(), Qt::Key_Y);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readBytes(file), "Xabc");
    // Bit test on the owner's write permission: the result must be zero, so the new contents must
    // not have brought the write bit back.
    EXPECT_FALSE(QFileInfo(file).permissions() & QFile::WriteOwner);
}

// Save on a file marked read-only replaces it whole, which its missing write bit
// does not stop: it asks first. No leaves the file as it was; Yes writes it, and it
// stays read-only. The close's own read-only question is not followed by a second.
TEST_F(OverlayPanelTest, SaveOnAReadOnlyFileAsksFirst) {
    const QString file = startOnReadOnlyTextTypedInto();
    ASSERT_EQ(shell().state().fileReadOnly, 1);
    // Ctrl+S goes to the editor, where the user would press it. No close is under way here, so the
    // question comes from the save itself and has a different word.
    QTest::keyClick(window->textEditor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isUp());
    EXPECT_EQ(panel()->dialog().word, "savereadonly");
    EXPECT_EQ(panel()->dialog().message,
              "The file is READ-ONLY attribute! Are you sure you want to save changes?");
    QTest::keyClick(panel(), Qt::Key_Return);  // nothing selected: Enter alone does not write
    EXPECT_TRUE(panel()->isUp());
    click(1);  // No
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(file), "abc");
    // No drops the save but not the edit: the document still counts as changed, which is why the
    // second Ctrl+S below has something to write and asks again.
    EXPECT_EQ(shell().state().modified, 1);
    EXPECT_EQ(shell().status().status, u"Not saved: the file is read-only");

    QTest::keyClick(window->textEditor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isUp());
    click(0);  // Yes
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(file), "Xabc");
    EXPECT_EQ(shell().state().modified, 0);
    EXPECT_FALSE(QFileInfo(file).permissions() & QFile::WriteOwner);
}

TEST_F(OverlayPanelTest, AFailedSaveKeepsTheWindowAndSaysWhy) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    // The file's place is taken by a folder: nothing can be written there.
    QFile::remove(file);
    // mkpath makes a folder with the very name the file had, so the save that Yes starts has to
    // fail.
    QDir().mkpath(file);
    ASSERT_FALSE(window->close());
    click(0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell().state().modified, 1);
    // The reason for the failure comes as a message dialog after the question has gone, so the
    // event loop must run before the panel shows it.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel()->dialog().word, "message");
    EXPECT_FALSE(panel()->dialog().message.isEmpty()) << panel()->dialog().message.toStdString();
}

TEST_F(OverlayPanelTest, AMessageWaitsUntilTheQuestionIsAnswered) {
    startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    ASSERT_FALSE(window->close());
    // The signal is emitted while the question is up. The check right after it shows that the
    // question was not replaced, which would have left the close without an answer.
    emit shell().message(QStringLiteral("Something happened"));
    EXPECT_EQ(panel()->dialog().word, "wantsave");
    QTest::keyClick(panel(), Qt::Key_Escape);
    QCoreApplication::processEvents();  // the message follows once the question is gone
    EXPECT_EQ(panel()->dialog().message, "Something happened");
}

// A message with a long path and its reason wraps to more lines than the panel was
// made for: the panel grows so that its last line stands above the OK button,
// in the skinned layout and in the plain one.
TEST_F(OverlayPanelTest, ALongMessageIsShownWholeAboveItsButton) {
    // The text has to be long enough to wrap past the usual panel height at the widths of both
    // layouts.
    const QString longMessage = QStringLiteral(
        "/home/someone/a-rather-long-folder-name/with-another-long-folder-inside/"
        "big-table-document.mosa: line 2: A table holds at most 500 columns and 1000 rows; "
        "this one asks for 599 columns and 2 rows");
    // The message panel's size as the default skin has it.
    writeBytes(box.dataDir() + QStringLiteral("/skins/Standard/size.ini"),
               "[Form]\r\nHeightLine=17\r\n[Message]\r\nWidth=360\r\nHeight=140\r\n");
    // The first pass has no switch and uses the skin's layout; the second passes /ess, which turns
    // the plain layout on.
    for (const QStringList& args : {QStringList{}, QStringList{QStringLiteral("/ess")}}) {
        startOn(QStringLiteral("a.txt"), "abc", args);
        emit shell().message(QStringLiteral("Short"));
        QCoreApplication::processEvents();
        ASSERT_EQ(panel()->dialog().message, "Short") << args.join(u' ').toStdString();
        // The short message gives the normal height in this same layout, as the measure for the
        // long one. It is dismissed before the long message is sent.
        const int usualHeight = panel()->height();
        panel()->dismiss();

        emit shell().message(longMessage);
        QCoreApplication::processEvents();
        ASSERT_EQ(panel()->dialog().message, longMessage);
        const QPoint at = panel()->messageOrigin();
        // Measures the wrapped text as the panel should lay it out: from the message origin to 20
        // pixels before the right edge. In a panel 360 wide with its origin at x 24 that leaves
        // 316 pixels. The height of 100000 is just room enough for any number of lines.
        const QRect text =
            panel()->fontMetrics().boundingRect(QRect(at, QSize(panel()->width() - at.x() - 20, 100000)),
                                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longMessage);
        EXPECT_GT(panel()->height(), usualHeight) << args.join(u' ').toStdString();
        EXPECT_LT(text.bottom(), panel()->buttonRect(0).top()) << args.join(u' ').toStdString();
        // Growing has a limit: the panel must still end inside the window, or its button could not
        // be reached.
        EXPECT_LE(panel()->geometry().bottom(), window->height()) << args.join(u' ').toStdString();
    }
}

TEST_F(OverlayPanelTest, AQuestionPutAwayByAModeSwitchCountsAsCanselAndIsAskedAgain) {
    // A table seen as its text: the next mode is its page, which asks nothing.
    startOn(QStringLiteral("t.mosa"), "2\r\n2\r\nongrid\r\nTea\r\n\r\n64\r\n24\r\n");
    // Goes from the table's page to its text, so that the X typed next changes the text of the
    // document.
    shell().goToTextEditor();
    typeIntoText();
    ASSERT_FALSE(window->close());
    // A switch of mode puts the overlay panel away (hex mode would ask the question again).
    shell().commands.run(QLatin1String(cmd::NextModeHideOverlay));
    // With the panel gone and the window still visible, the pending close has been dropped. The
    // second close below must therefore ask from the start and not act on an answer nobody gave.
    EXPECT_FALSE(panel()->isUp());
    EXPECT_TRUE(window->isVisible());
    shell().showTextMode();
    ASSERT_FALSE(window->close());
    EXPECT_TRUE(panel()->isUp());
    EXPECT_EQ(panel()->dialog().word, "wantsave");
}

TEST_F(OverlayPanelTest, OverwriteQuestionWritesOnlyOnYes) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString other = box.path(QStringLiteral("docs/other.txt"));
    writeBytes(other, "keep me");
    // The result says two things. It is true in itself because nothing failed, while its value is
    // false because the file is not written yet: the question about the existing file is still
    // open.
    Result<bool> r = shell().files.CommitSaveAs(other, false);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.value());
    ASSERT_EQ(panel()->dialog().word, "wantoverwrite");
    EXPECT_EQ(panel()->dialog().message, "The file already exists. To rewrite it?");
    QTest::keyClick(panel(), Qt::Key_Return);  // nothing selected: Enter alone does not overwrite
    EXPECT_TRUE(panel()->isUp());
    QTest::keyClick(panel(), Qt::Key_N);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(other), "keep me");
    // The overlay name in the state must be cleared together with the panel, since it tells the
    // rest of the program which dialog is up.
    EXPECT_EQ(shell().state().overlay, "");

    // No ended the first request, so the save is asked for again. Yes then writes "abc" over the
    // other file and makes that file the current one.
    ASSERT_FALSE(shell().files.CommitSaveAs(other, false).value());
    click(0);
    EXPECT_EQ(readBytes(other), "abc");
    EXPECT_EQ(shell().state().currentFile, other);
}

TEST_F(OverlayPanelTest, SaveOverAnotherProgramsChangesAsksAndWritesOnlyOnYes) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    typeIntoText();
    // Writes the file behind the window's back, after it was loaded and edited, so the save finds
    // something on disk that the window did not read.
    writeBytes(file, "abc and theirs");
    QTest::keyClick(window->textEditor(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isUp());
    ASSERT_EQ(panel()->dialog().word, "diskchanged");
    EXPECT_EQ(panel()->dialog().headline, "File \"a.txt\" changed on disk");
    QTest::keyClick(panel(), Qt::Key_Return);  // nothing selected: Enter alone does not write
    EXPECT_TRUE(panel()->isUp());
    // Button 1 is No. Both versions survive it: the other program's text on disk and the edit in
    // the window, still marked as modified.
    click(1);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(file), "abc and theirs");
    EXPECT_EQ(shell().state().modified, 1);
    EXPECT_EQ(shell().state().overlay, "");

    // Closing asks to save; saving asks about their changes; the window stays.
    EXPECT_FALSE(window->close());
    // The two clicks answer two different questions in the same panel. The first Yes agrees to
    // save, and that save finds the changed file and asks again; the second Yes writes "Xabc". The
    // close is not taken up again after the second question, so the user has to close once more.
    click(0);
    ASSERT_EQ(panel()->dialog().word, "diskchanged");
    click(0);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(file), "Xabc");
    EXPECT_EQ(shell().state().modified, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OverlayPanelTest, PlainLayoutDrawsThreeRectangleButtons) {
    startOn(QStringLiteral("a.txt"), "abc", {QStringLiteral("/ess")});
    ASSERT_EQ(shell().state().plainLayout, "on");
    typeIntoText();
    ASSERT_FALSE(window->close());
    EXPECT_EQ(panel()->size(), QSize(327, 140));
    // The buttons are 89 wide and start 99 apart, leaving gaps of 10: they begin at x 20, 119 and
    // 218. The last one ends at 307, which leaves the same margin of 20 at the right of the 327
    // wide panel.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel()->buttonRect(i), QRect(QPoint(20 + 99 * i, 90), QSize(89, 26)));
    EXPECT_EQ(panel()->surface().pixelColor(5, 5), colorFromBgr(13319999));  // the top band
    // Button 2 is Cansel, so the close is dropped and the window stays.
    click(2);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OverlayPanelTest, TitleStripIsTranslucentOnlyWhenSwitchedOn) {
    for (const char* onOff : {"off", "on"}) {
        const QByteArray options = QByteArray("[Window]\r\nWidth=800\r\nTransparencyOnOff=") + onOff +
                                   "\r\nTransparencyWin9xme=50\r\n";
        // The same options go into the data folder and the program folder, so the two copies
        // agree, and both are in place before the window starts.
        writeBytes(box.dataDir() + QStringLiteral("/options.ini"), options);
        writeBytes(box.programDir() + QStringLiteral("options.ini"), options);
        startOn(QStringLiteral("a.txt"), "abc");
        typeIntoText();
        ASSERT_FALSE(window->close());
        // The frame alone, as it is drawn before any blending.
        QImage frame(panel()->size(), QImage::Format_RGB32);
        {
            // The painter has a block of its own so that it is destroyed, and painting on the
            // image has ended, before the image is read below.
            QPainter p(&frame);
            paintDialogFrame(p, panel()->size(), panel()->skin(), panel()->look().background);
        }
        // The strip is cut from row 1 downwards, leaving out the top row of the frame. The next
        // line cuts the same rectangle from the unblended frame, so the two images can be compared
        // as wholes.
        const QImage strip = panel()->surface().copy(0, 1, panel()->width(), panel()->look().stripHeight);
        const bool same = strip == frame.copy(0, 1, panel()->width(), panel()->look().stripHeight);
        EXPECT_EQ(same, QByteArray(onOff) == "off") << onOff;
        // Under the strip lies the white editor: the blend makes the strip lighter.
        if (!same) {
            // Both points are the same place on the panel: the strip starts at row 1, so its row 5
            // is row 6 of the frame.
            EXPECT_GT(strip.pixelColor(200, 5).lightness(), frame.pixelColor(200, 6).lightness());
        }
    }
}

TEST_F(OverlayPanelTest, NewFileChooserWalksItsListsAndMakesTheDocument) {
    startOn(QStringLiteral("notes.txt"), "abc");
    shell().commands.run(QLatin1String(cmd::NewFile));
    ASSERT_TRUE(panel()->isUp());
    EXPECT_EQ(shell().state().overlay, "newfile");
    EXPECT_EQ(panel()->dialog().message, "Select type document");
    // One list widget serves both steps of the chooser and later choosers too: it is filled anew
    // after the first choice, and the pointer is used again at the end of the test.
    QListWidget* list = panel()->choiceList();
    ASSERT_EQ(list->count(), 4);
    // Item rectangles are in viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());  // Mosa
    // Choosing Mosa does not make a document yet. The panel stays up and asks how the table is to
    // be made, and the Enter below settles that.
    EXPECT_EQ(panel()->dialog().message, "Select type creating of mosa");
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);  // Normal
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(shell().state().docKind, "mosa");
    EXPECT_EQ(shell().state().currentFileName, "1");  // numbered after notes.txt
    EXPECT_EQ(window->statusLabels().status->text(), "Status: New document");
    shell().restoreStatusLine();  // as after a hover over the labels
    EXPECT_EQ(window->statusLabels().status->text(), "Status: New document");
    shell().commands.run(QLatin1String(cmd::SaveAs));
    // A document without a file has no name to offer, so the entry proposes "new".
    EXPECT_EQ(window->openPanel()->nameEntry()->text(), "new");
    shell().commands.run(QLatin1String(cmd::SaveAs));  // and put away again
    EXPECT_EQ(shell().state().currentFile, "");

    // Ctrl+N while another dialog is up puts that dialog away instead.
    emit shell().message(QStringLiteral("note"));
    // The message has to be up before Ctrl+N's command runs, or that command would open the
    // chooser instead of putting a dialog away.
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel()->isUp());
    shell().commands.run(QLatin1String(cmd::NewFile));
    EXPECT_FALSE(panel()->isUp());
    // Esc on the chooser changes nothing.
    shell().commands.run(QLatin1String(cmd::NewFile));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(shell().state().overlay, "");
}

TEST_F(OverlayPanelTest, NewFileAsksBeforeReplacingUnsavedChanges) {
    const QString file = startOn(QStringLiteral("notes.txt"), "abc");
    typeIntoText();
    shell().commands.run(QLatin1String(cmd::NewFile));
    // The chooser opens with its first row current, so Enter alone takes Txt. The save question
    // comes after this choice, in the same panel, and Esc there drops the new document too.
    QTest::keyClick(panel()->choiceList(), Qt::Key_Return);  // Txt
    ASSERT_EQ(panel()->dialog().word, "wantsave");
    QTest::keyClick(panel(), Qt::Key_Escape);
    EXPECT_EQ(shell().state().currentFile, file);
    EXPECT_EQ(window->textEditor()->text(), "Xabc");
}

TEST_F(OverlayPanelTest, FileInformationShowsTheFactsAndOnlyForItsTypes) {
    startOn(QStringLiteral("page.htm"), "<p>x</p>");
    QTest::keyClick(window->textEditor(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(panel()->isUp());
    // A type without information gets a line in the status instead of a panel, so the key press is
    // not left without a reply.
    EXPECT_EQ(shell().status().status, u"There is no information about files of the type \".htm\"");

    const QString file = startOn(QStringLiteral("three.txt"), "ab\n\ncde");
    // The information panel is 650 high, so the window is made taller than that before it opens;
    // the end of this test covers the window that is too low.
    window->resize(window->width(), 720);
    QTest::keyClick(window->textEditor(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isUp());
    EXPECT_EQ(shell().state().overlay, "info file");
    EXPECT_EQ(panel()->size(), QSize(700, 650));
    EXPECT_EQ(window->fileInfo()->tab(), "other");
    QStringList shown;
    // Label and value are joined with a bar, so each fact below is one exact string and a right
    // number under a wrong label does not pass.
    for (const fileinfo::Row& row : window->fileInfo()->rows()) shown << row.label + u'|' + row.value;
    EXPECT_TRUE(shown.contains("Format of file:|TXT")) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.contains("Encoding :|UTF-8")) << shown.join(u'\n').toStdString();
    // The text is "ab", an empty line and "cde". That is 5 characters and 2 line ends, so 7 bytes;
    // the empty line counts among the 3 lines, and the line ends are left out of the characters.
    EXPECT_TRUE(shown.contains("Size :|7"));
    EXPECT_TRUE(shown.contains("Number of lines :|3"));
    EXPECT_TRUE(shown.contains("Number of words :|2"));
    EXPECT_TRUE(shown.contains("Number of characters :|5"));
    QTest::mouseClick(panel(), Qt::LeftButton, {}, window->fileInfo()->closeRect().center());
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(readBytes(file), "ab\n\ncde");

    // In a window lower than the panel, the panel is as high as the window allows
    // and its Cancel button stays on it.
    window->resize(window->width(), 600);
    shell().commands.run(QLatin1String(cmd::FileInformation));
    ASSERT_TRUE(panel()->isUp());
    // The window is 600 high and the panel keeps 20 of that free, so it gets 580 instead of its
    // usual 650.
    EXPECT_EQ(panel()->height(), 580);
    const QRect cancel = window->fileInfo()->closeRect();
    // Rows count from 0, so 579 is the last one on a panel 580 high. The button has to move up
    // with the lower edge, or the click below would miss it.
    EXPECT_LE(cancel.bottom(), panel()->height() - 1);
    QTest::mouseClick(panel(), Qt::LeftButton, {}, cancel.center());
    EXPECT_FALSE(panel()->isUp());
}

TEST_F(OverlayPanelTest, TableTagsAreEditedInTheWindowAndSavedWithTheTable) {
    const QString file = startOn(QStringLiteral("t.mosa"),
                                 readBytes(QStringLiteral(QUILLBOX_FIXTURES "/mosa/worked_example.mosa")));
    shell().commands.run(QLatin1String(cmd::FileInformation));
    FileInfoPanel* info = window->fileInfo();
    QTest::mouseClick(panel(), Qt::LeftButton, {}, info->tabRect(QStringLiteral("tags")).center());
    ASSERT_EQ(info->tab(), "tags");
    ASSERT_EQ(info->tagEditors().size(), 5);  // the two dates are written by the save itself
    // Keyboard focus belongs to the active window, so the window is activated and the event loop
    // run before a field is given the focus.
    window->activateWindow();
    QCoreApplication::processEvents();
    info->tagEditors().at(0)->setFocus();
    // Selecting the old caption first makes the typed words replace it and not add to it.
    info->tagEditors().at(0)->selectAll();
    QTest::keyClicks(info->tagEditors().at(0), QStringLiteral("Quarterly figures"));
    // Typing there edits the property and nothing else: the window shows the change
    // and the dialog stays on top of the page with the field still focused.
    EXPECT_TRUE(panel()->isUp());
    // childAt gives the innermost widget at that point, which may be a field inside the panel, so
    // the check accepts the panel or anything it contains.
    QWidget* top = window->childAt(panel()->geometry().center());
    EXPECT_TRUE(top == panel() || panel()->isAncestorOf(top));
    EXPECT_EQ(QApplication::focusWidget(), info->tagEditors().at(0));
    EXPECT_EQ(shell().state().modified, 1);
    // Typing reaches the document's properties at once, with no confirming step. Esc below
    // therefore puts the panel away without taking the edit back.
    EXPECT_EQ(shell().table.mosa.DocumentProperties.at(MosaDocument::Caption), "Quarterly figures");
    QTest::keyClick(panel(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isUp());
    // The fields are gone once the panel is put away, so a pointer taken from this list must not
    // be kept beyond that.
    EXPECT_TRUE(info->tagEditors().isEmpty());
    ASSERT_TRUE(shell().files.SaveDocument());
    EXPECT_TRUE(readBytes(file).contains("Quarterly figures"));
}

TEST_F(OverlayPanelTest, AboutHandsOnlyWebAddressesToTheSystem) {
    startOn(QStringLiteral("a.txt"), "abc");
    AboutPanel* about = window->about();
    QList<QUrl> opened;
    // The opener is replaced by one that notes the address, so no browser is started. It holds a
    // reference to the local list, so the link must not be clicked after the test body ends.
    about->setOpener([&](const QUrl& url) { opened << url; });
    // One web address, one file address and one bare file name are tried through the same click.
    // Just the first may reach the opener, so the count after the loop must be 1.
    for (const char* address : {"https://example.org/quillbox", "file:///etc/passwd", "x.desktop"}) {
        ASSERT_TRUE(shell().settings().options.writeString(QStringLiteral("Other"), QStringLiteral("WebPage"),
                                                           QString::fromLatin1(address)));
        shell().commands.run(QLatin1String(cmd::AboutPanel));
        ASSERT_EQ(shell().state().overlay, "about");
        EXPECT_EQ(panel()->size(), QSize(473, 297));
        QTest::mouseClick(panel(), Qt::LeftButton, {}, about->linkRect().center());
        // The link click may leave the panel up, so it is put away here and the next pass starts
        // without a dialog.
        panel()->dismiss();
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(QStringLiteral("https://example.org/quillbox")));

    // The corner press arms the switch, the spot on the name then shows it in Cyrillic.
    shell().commands.run(QLatin1String(cmd::AboutPanel));
    // On a panel 473 by 297 this point is 5 pixels in from the left and 5 up from the bottom. The
    // presses must come in this order, and neither may close the panel as a press elsewhere does.
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(5, 292));
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(300, 165));
    EXPECT_EQ(about->author(), "Браск Иво Ланович");
    EXPECT_TRUE(panel()->isUp());
    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(200, 20));  // anywhere else closes it
    EXPECT_FALSE(panel()->isUp());
}

TEST_F(OverlayPanelTest, OnlyAQuestionAskedByTheCloseIsTitledClosingQuillbox) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString other = box.path(QStringLiteral("docs/b.txt"));
    writeBytes(other, "b");
    typeIntoText();
    ASSERT_TRUE(shell().files.OpenSelectedFile(other));  // waits for the answer
    ASSERT_EQ(panel()->dialog().word, "wantsave");
    // Opening another file raises the same question word as a close does, so the title is what
    // tells the user that the window is about to go.
    EXPECT_EQ(panel()->dialog().title, "");
    // Esc drops the request to open the file but keeps the edit, so the close that follows still
    // has something to ask about.
    QTest::keyClick(panel(), Qt::Key_Escape);
    ASSERT_FALSE(window->close());
    EXPECT_EQ(panel()->dialog().title, "Closing Quillbox");
}

TEST_F(OverlayPanelTest, EditingKeysInAPanelFieldStayInTheField) {
    startOn(QStringLiteral("a.txt"), "document text");
    window->activateWindow();
    QCoreApplication::processEvents();
    shell().commands.run(QLatin1String(cmd::OpenFile));
    QLineEdit* field = window->openPanel()->quickFind();
    ASSERT_TRUE(field->isVisible());
    field->setFocus();
    field->setText(QStringLiteral("notes"));
    // Ctrl+A means something both in the field and in the document. It must select the five
    // letters of "notes" and leave the editor without a selection.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), "notes");
    EXPECT_FALSE(window->textEditor()->hasSelectedText());
}

TEST_F(OverlayPanelTest, EscOnTheOverwriteQuestionAnswersNoAndKeepsTheSaveAsPanel) {
    startOn(QStringLiteral("a.txt"), "mine");
    const QString other = box.path(QStringLiteral("docs/b.txt"));
    writeBytes(other, "keep me");
    window->activateWindow();
    QCoreApplication::processEvents();
    shell().commands.run(QLatin1String(cmd::SaveAs));
    QLineEdit* name = window->openPanel()->nameEntry();
    ASSERT_TRUE(name->isVisible());
    // The name is typed without an ending, yet the question that follows is about b.txt: the panel
    // adds the ending and uses the folder of the open document.
    name->setText(QStringLiteral("b"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(panel()->dialog().word, "wantoverwrite");
    QTest::keyClick(name, Qt::Key_Escape);  // wherever the focus is, Esc is the question's
    EXPECT_FALSE(panel()->isUp());
    EXPECT_TRUE(window->openPanel()->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readBytes(other), "keep me");
    // The focus comes back to the name entry through the event loop, so it must run before the
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);  // the name can be typed again at once
}

TEST_F(OverlayPanelTest, BackListsTheHistoryInTheOpenPanelAndARowOpensItsFile) {
    startOn(QStringLiteral("a.txt"), "first");
    const QString second = box.path(QStringLiteral("docs/b.txt"));
    writeBytes(second, "second");
    // Opening a second file puts two entries in the history, which the count of at least 2 below
    // relies on.
    ASSERT_TRUE(shell().files.OpenSelectedFile(second));
    shell().commands.run(QLatin1String(cmd::ListMode));
    QListWidget* list = window->openPanel()->resultList();
    EXPECT_FALSE(list->isVisible());
    shell().commands.run(QLatin1String(cmd::Back));
    ASSERT_TRUE(list->isVisible());
    ASSERT_GE(list->count(), 2);
    // The newest file stands first, so row 0 is the one just opened.
    EXPECT_TRUE(list->item(0)->text().contains(second));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(shell().state().currentFile, second);
    EXPECT_TRUE(window->openPanel()->isVisible());  // list mode keeps the panel
}

TEST_F(OverlayPanelTest, APickForAnotherPurposeHandsTheFileOnAndOpensNothing) {
    const QString file = startOn(QStringLiteral("a.txt"), "abc");
    const QString picture = box.path(QStringLiteral("docs/p.png"));
    writeBytes(picture, "png");
    OpenFilePanelWidget* files = window->openPanel();
    QStringList picked;
    // The callback takes the place of opening the file: a click in the list hands it the path and
    // closes the panel.
    files->pickFile(QStringLiteral("*.png"), [&](const QString& path) { picked << path; });
    ASSERT_TRUE(files->isVisible());
    files->showDirectory(box.path(QStringLiteral("docs")));
    // The file list fills while the event loop runs, so the test polls it: up to 200 waits of 10
    // ms, about two seconds, ending as soon as a row is there.
    for (int i = 0; i < 200 && files->fileList()->model()->rowCount() == 0; ++i) QTest::qWait(10);
    // The folder holds a.txt as well, so a single row shows that the mask was applied.
    ASSERT_EQ(files->fileList()->model()->rowCount(), 1);  // only the picture
    const QModelIndex first = files->fileList()->model()->index(0, 0);
    QTest::mouseClick(files->fileList()->viewport(), Qt::LeftButton, {},
                      files->fileList()->visualRect(first).center());
    EXPECT_EQ(picked, QStringList{picture});
    EXPECT_FALSE(files->isVisible());
    EXPECT_EQ(shell().state().currentFile, file);  // nothing was opened
    // The next "Open file" shows every file again and opens what is clicked.
    shell().commands.run(QLatin1String(cmd::OpenFile));
    EXPECT_EQ(files->panelState().mask, "*.*");
}

TEST_F(OverlayPanelTest, AQuestionKeepsTheWindowBelowItUntilItIsAnswered) {
    startOn(QStringLiteral("a.txt"), "abc");
    const QString other = box.path(QStringLiteral("docs/b.txt"));
    writeBytes(other, "b");
    shell().commands.run(QLatin1String(cmd::OpenFile));
    typeIntoText();
    ASSERT_FALSE(window->close());
    ASSERT_TRUE(panel()->asksQuestion());
    // Presses beside the question land on the cover, not on the file panel or the editor.
    const QPoint onFiles = window->openPanel()->geometry().center();
    // The question is not a modal window. A cover widget lies over the rest of the window and
    // takes the presses, so the widget found at these points must be the cover.
    EXPECT_EQ(window->childAt(onFiles), panel()->cover());
    EXPECT_EQ(window->childAt(window->textEditor()->geometry().topLeft() + QPoint(10, 10)), panel()->cover());
    QTest::mouseClick(panel()->cover(), Qt::LeftButton, {}, onFiles);
    EXPECT_TRUE(panel()->isUp());
    // F5 waits for the answer too.
    QTest::keyClick(panel(), Qt::Key_F5);
    EXPECT_TRUE(window->openPanel()->isVisible());
    EXPECT_EQ(panel()->dialog().title, "Closing Quillbox");
    // Another request (a key that opens a file) is asked about in its own words; "No"
    // then opens it and the window stays.
    ASSERT_TRUE(shell().files.OpenSelectedFile(other));
    ASSERT_TRUE(panel()->isUp());
    // The new request has replaced the close as the thing waiting for the answer, and the empty
    // title shows it. Otherwise No would close the window instead of opening the other file.
    EXPECT_EQ(panel()->dialog().title, "");
    QTest::keyClick(panel(), Qt::Key_N);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell().state().currentFile, other);
}

TEST_F(OverlayPanelTest, SaveAsGivesTheNewFileItsOwnAttributes) {
    const QString file = box.path(QStringLiteral("docs/ro.txt"));
    writeBytes(file, "abc");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    startWindow(file);
    ASSERT_EQ(shell().state().fileReadOnly, 1);
    // copy.txt does not exist yet, so no question is needed and the value is true at once, unlike
    // a save over an existing file.
    ASSERT_TRUE(shell().files.CommitSaveAs(box.path(QStringLiteral("docs/copy.txt")), false).value());
    EXPECT_EQ(shell().state().fileReadOnly, 0);
    EXPECT_EQ(window->statusLabels().attribute->text(), "Read/Write");
    typeIntoText();
    ASSERT_FALSE(window->close());
    // The plain question and not the read-only one: the attribute must be that of the copy now
    // open, not of the file it was saved from.
    EXPECT_EQ(panel()->dialog().word, "wantsave");
}

TEST_F(OverlayPanelTest, AnUnnamedDocumentIsNotCalledByItsCopyNumber) {
    startOn(QStringLiteral("a.txt"), "abc");
    shell().commands.run(QLatin1String(cmd::NewFile));
    QTest::keyClick(panel()->choiceList(), Qt::Key_Return);  // Txt
    ASSERT_EQ(shell().state().currentFile, "");
    // Sets the state a numbered version would leave: a short name but no file path. The headline
    // must go by the missing path, or it would speak of a file called "1".
    shell().state().currentFileName = QStringLiteral("1");  // as the version store numbers it
    typeIntoText();
    ASSERT_FALSE(window->close());
    EXPECT_EQ(panel()->dialog().headline, "The document has been changed...");
}

TEST_F(OverlayPanelTest, AMessageAboutABadNameShowsAboveTheFilePanel) {
    // The skin's coordinates and its sign picture are both written before startOn, so the window
    // finds them when it loads the skin.
    writeBytes(box.dataDir() + QStringLiteral("/skins/Standard/coordinats.ini"),
               "[Message]\r\nTextTop=44\r\nButtonLeft=24\r\nButtonTopI=40\r\n");
    QImage sign(32, 32, QImage::Format_RGB32);
    sign.fill(Qt::yellow);
    ASSERT_TRUE(sign.save(box.dataDir() + QStringLiteral("/skins/Standard/warning.bmp")));
    startOn(QStringLiteral("a.txt"), "abc");
    shell().commands.run(QLatin1String(cmd::SaveAs));
    QLineEdit* name = window->openPanel()->nameEntry();
    window->activateWindow();
    QCoreApplication::processEvents();
    name->setFocus();
    // The slash makes this a path into a folder that does not exist, so the name is refused with a
    // message while the file panel stays open below it.
    name->setText(QStringLiteral("sub/x"));
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(panel()->dialog().word, "message");  // the Enter that was refused does not close it
    QWidget* top = window->childAt(panel()->geometry().center());
    EXPECT_TRUE(top == panel() || panel()->isAncestorOf(top));
    // The skin places messages at x 24, where the warning sign stands: the text starts beside it.
    ASSERT_FALSE(panel()->skin().warning.isNull());
    // The sign is 32 wide and starts at x 20, so the text may begin at 52 at the earliest,
    // although the skin asks for 24.
    EXPECT_GE(panel()->messageOrigin().x(), 20 + 32);
    EXPECT_FALSE(QFileInfo::exists(box.path(QStringLiteral("docs/sub/x.txt"))));
}

TEST_F(OverlayPanelTest, AnInputDialogAnswersWithItsTextOnlyWhenConfirmed) {
    struct Case {
        const char* name;
        bool confirmByClick;
        int lastKey;
        // What the callback should have received: one entry means it was called exactly once, and
        // an empty list means it was not called at all.
        QStringList answers;
    };
    // In the OK row the last key is 0 because the click takes its place and the key is not sent.
    const Case cases[] = {
        {"Enter", false, Qt::Key_Return, {QStringLiteral("12Yn")}},
        {"OK", true, 0, {QStringLiteral("12Yn")}},
        {"Esc", false, Qt::Key_Escape, {}},
    };
    for (const Case& c : cases) {
        startOn(QStringLiteral("a.txt"), "abc");
        // The callback below writes into this list by reference. A new list in each pass keeps the
        // answers of one case out of the next.
        QStringList answers;
        panel()->askText(
            dialogs::askText(QStringLiteral("asknumber"), QStringLiteral("How many?"), QStringLiteral("7")),
            [&](const QString& text) { answers << text; });
        ASSERT_TRUE(panel()->isUp()) << c.name;
        QLineEdit* field = panel()->inputField();
        ASSERT_TRUE(field->isVisible()) << c.name;
        EXPECT_EQ(field->text(), QStringLiteral("7")) << c.name;
        // The first text is selected, so typing replaces it; Y and N are letters here.
        QTest::keyClicks(field, QStringLiteral("12Yn"));
        EXPECT_TRUE(panel()->isUp()) << c.name;
        if (c.confirmByClick) {
            click(0);
        } else {
            QTest::keyClick(field, Qt::Key(c.lastKey));
        }
        EXPECT_FALSE(panel()->isUp()) << c.name;
        EXPECT_EQ(answers, c.answers) << c.name;
        // Closing by Enter, by OK or by Esc must clear the overlay name alike, or the state would
        // go on naming a dialog that is gone.
        EXPECT_TRUE(shell().state().overlay.isEmpty()) << c.name;
        EXPECT_EQ(readBytes(box.path(QStringLiteral("docs/a.txt"))), "abc") << c.name;
    }
}

TEST_F(OverlayPanelTest, AnInputDialogPutAwayByAnotherIsNeverAnswered) {
    startOn(QStringLiteral("a.txt"), "abc");
    int answers = 0;
    panel()->askText(dialogs::askText(QStringLiteral("asknumber"), QStringLiteral("How many?"), {}),
                     [&](const QString&) { ++answers; });
    // The second dialog takes the panel over while the first still waits. Enter then closes the
    // message, and the callback left from the first dialog must not run on it, so the count stays
    // 0.
    panel()->openDialog(dialogs::message(QStringLiteral("Something else")));
    EXPECT_FALSE(panel()->inputField()->isVisible());
    QTest::keyClick(panel(), Qt::Key_Return);
    EXPECT_FALSE(panel()->isUp());
    EXPECT_EQ(answers, 0);
}
