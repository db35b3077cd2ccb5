/*
 * Drives the panel for opening and saving files inside a real main window, over a sandbox
 * directory, with simulated clicks and keys. A test writes its files, starts the window on a
 * document, opens the panel by command and waits for the listing, which arrives through a signal.
 * It then acts on the panel's lists, name entry or painted areas and checks three places for the
 * effect: the panel's own state, the shell's state with its messages, and the files on disk. Files
 * have to be written before the panel lists them, and signal spies have to exist before the action
 * they watch.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "commands/view/CommandBarField.h"
#include "files/view/ListPageWidget.h"
#include "openpanel/view/OpenFilePanelWidget.h"
#include "support/TestSupport.h"
#include "textmode/view/TextEditorWidget.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The order of the members matters. docs is computed from box, so box comes first; window is built
// on shell and is declared after it, so it is destroyed while shell is still alive.
struct OpenFilePanelViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;
    QString docs = box.path(QStringLiteral("docs"));

    void SetUp() override {
        box.writeDefaultData();
        window = std::make_unique<MainWindow>(shell);
        // Replaces the process starter with one that does nothing, so a test that reaches it
        // launches no program.
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
    }
    // Writes the document under docs, starts the window with it as the only argument and returns
    // its full path. The fixed size of 1000 by 700 gives the pixel positions used in the tests a
    // known frame.
    QString start(const QString& name, const QByteArray& bytes) {
        const QString p = docs + u'/' + name;
        writeBytes(p, bytes);
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(1000, 700);
        window->show();
        return p;
    }
    OpenFilePanelWidget* panel() const { return window->openPanel(); }
    void run(const char* id) { shell.commands.run(QLatin1String(id)); }
    // Runs a command that opens the panel and waits for its lists.
    void openWith(const char* id) {
        // The spy is connected before the command runs. Its wait counts only signals that arrive
        // while it is waiting, so the listing is expected after the command has returned, not
        // during it.
        QSignalSpy shown(panel(), &OpenFilePanelWidget::listingShown);
        run(id);
        ASSERT_TRUE(panel()->isVisible());
        ASSERT_TRUE(shown.wait(5000));
    }
    // Finds the row by its exact displayed name, stopping at the first hit, and clicks its middle.
    // The click goes to the viewport because visualRect is in viewport coordinates. The file must
    // already be listed, so openWith comes first.
    void clickFile(const QString& name) {
        QListView* list = panel()->fileList();
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found.first()).center());
    }
    QStringList docNames() const { return QDir(docs).entryList(QDir::Files); }
};

}  // namespace

TEST_F(OpenFilePanelViewTest, OpenFileTwiceClosesThePanelAndGivesTheEditorItsPlaceBack) {
    start(QStringLiteral("a.txt"), "abc");
    const int fullWidth = window->textEditor()->width();
    openWith(cmd::OpenFile);
    EXPECT_EQ(panel()->panelState().panelPurpose, "openfile");
    EXPECT_LT(window->textEditor()->width(), fullWidth);
    EXPECT_GE(window->textEditor()->x(), panel()->geometry().right());
    // The command is a toggle: the same id that opened the panel closes it, and here there is no
    // listing to wait for.
    run(cmd::OpenFile);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(window->textEditor()->width(), fullWidth);
}

TEST_F(OpenFilePanelViewTest, AClickOnAFileOpensItAndClosesThePanel) {
    start(QStringLiteral("a.txt"), "abc");
    writeBytes(docs + QStringLiteral("/b.txt"), "bee");
    openWith(cmd::OpenFile);
    clickFile(QStringLiteral("b.txt"));
    EXPECT_EQ(shell.state().currentFile, docs + QStringLiteral("/b.txt"));
    EXPECT_EQ(window->textEditor()->text(), "bee");
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(OpenFilePanelViewTest, ListModeStaysOpenAcrossThreeOpens) {
    start(QStringLiteral("a.txt"), "abc");
    for (const char* n : {"one.txt", "two.txt", "three.txt"}) writeBytes(docs + u'/' + QLatin1String(n), n);
    // Unlike OpenFile, where a click on a file closes the panel, ListMode keeps it open. That lets
    // the loop click three files after a single openWith.
    openWith(cmd::ListMode);
    for (const char* n : {"one.txt", "two.txt", "three.txt"}) {
        clickFile(QLatin1String(n));
        EXPECT_EQ(shell.state().currentFile, docs + u'/' + QLatin1String(n));
        EXPECT_TRUE(panel()->isVisible()) << n;
    }
}

TEST_F(OpenFilePanelViewTest, AVanishedFileIsReportedAndTheOpenDocumentStays) {
    const QString a = start(QStringLiteral("a.txt"), "abc");
    const QString gone = docs + QStringLiteral("/gone.txt");
    writeBytes(gone, "x");
    openWith(cmd::OpenFile);
    // Deleted only after the listing was shown, so the panel has seen a file that no longer
    // exists.
    QFile::remove(gone);
    QSignalSpy messages(&shell, &Shell::message);
    // Called directly rather than by a click, so the test does not depend on the row still being
    // in the list.
    panel()->openFile(gone);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.first().first().toString().contains(gone));
    EXPECT_EQ(shell.state().currentFile, a);
    EXPECT_EQ(window->textEditor()->text(), "abc");
}

// A named pipe is no document: from the panel and from the address bar it is
// refused by what it is, before any question about the changed document on screen.
TEST_F(OpenFilePanelViewTest, APipeIsRefusedByWhatItIsAndTheChangedDocumentStays) {
    const QString a = start(QStringLiteral("a.txt"), "abc");
    window->textEditor()->insert(QStringLiteral("X"));
    // Without a changed document no save question would be due, and the zero count of questions
    // below would prove nothing.
    ASSERT_TRUE(shell.state().modified);
    const QString pipe = docs + QStringLiteral("/pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QSignalSpy messages(&shell, &Shell::message);
    QSignalSpy questions(&shell.files, &DocumentFiles::saveQuestionRequested);
    const QString refused = QStringLiteral("Cannot open \"%1\": it is a named pipe, not a regular file").arg(pipe);

    openWith(cmd::OpenFile);
    clickFile(QStringLiteral("pipe.txt"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().first().toString(), refused);

    CommandBarField* bar = window->commandBar();
    bar->setFocus();
    bar->setText(pipe);
    QTest::keyClick(bar, Qt::Key_Return);
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().first().toString(), refused);

    EXPECT_EQ(questions.count(), 0);
    EXPECT_EQ(shell.state().currentFile, a);
    EXPECT_EQ(window->textEditor()->text(), "Xabc");
    EXPECT_TRUE(shell.state().modified);
}

TEST_F(OpenFilePanelViewTest, SaveAsWithAnEmptyOrBadNameWritesNothing) {
    start(QStringLiteral("a.txt"), "abc");
    window->textEditor()->insert(QStringLiteral("X"));
    openWith(cmd::SaveAs);
    ASSERT_TRUE(panel()->nameEntry()->isVisible());
    // The suggestion comes from the open document, split in two: a.txt gives "a" in the entry and
    // ".txt" in the extension box.
    EXPECT_EQ(panel()->nameEntry()->text(), "a");
    EXPECT_EQ(panel()->extensionBox()->currentText(), ".txt");
    QSignalSpy messages(&shell, &Shell::message);
    // Four kinds of unusable name: empty, blanks only, one with a path separator, and the parent
    // directory. Each has to bring exactly one message, hence the count of 4, and has to leave the
    // panel open for the next.
    for (const QString& name :
         {QString(), QStringLiteral("   "), QStringLiteral("sub/x"), QStringLiteral("..")}) {
        panel()->nameEntry()->setText(name);
        QTest::keyClick(panel()->nameEntry(), Qt::Key_Return);
    }
    EXPECT_EQ(messages.count(), 4);
    EXPECT_EQ(docNames(), QStringList{"a.txt"});
    // The editor holds "Xabc" by now, so the old bytes show that the current document was not
    // saved under its own name either.
    EXPECT_EQ(readBytes(docs + QStringLiteral("/a.txt")), "abc");
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(OpenFilePanelViewTest, EnterOnAnExistingTargetLeavesItUntouchedAndThePanelOpen) {
    start(QStringLiteral("a.txt"), "abc");
    writeBytes(docs + QStringLiteral("/old.txt"), "old");
    openWith(cmd::SaveAs);
    QSignalSpy question(&shell.files, &DocumentFiles::overwriteQuestionRequested);
    // Only the stem is typed. The extension box adds ".txt", which makes the target the existing
    // old.txt and raises the question.
    panel()->nameEntry()->setText(QStringLiteral("old"));
    QTest::keyClick(panel()->nameEntry(), Qt::Key_Return);
    ASSERT_EQ(question.count(), 1);
    EXPECT_EQ(question.first().first().toString(), docs + QStringLiteral("/old.txt"));
    EXPECT_EQ(readBytes(docs + QStringLiteral("/old.txt")), "old");
    EXPECT_TRUE(panel()->isVisible());
    // The question's Yes writes and the panel closes.
    ASSERT_TRUE(shell.files.CommitSaveAs(docs + QStringLiteral("/old.txt"), true));
    EXPECT_EQ(readBytes(docs + QStringLiteral("/old.txt")), "abc");
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(OpenFilePanelViewTest, SaveAsWritesTheNameWithTheExtensionAndCloses) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::SaveAs);
    panel()->nameEntry()->setText(QStringLiteral("copy"));
    QTest::keyClick(panel()->nameEntry(), Qt::Key_Return);
    EXPECT_EQ(readBytes(docs + QStringLiteral("/copy.txt")), "abc");
    EXPECT_EQ(shell.state().currentFile, docs + QStringLiteral("/copy.txt"));
    EXPECT_EQ(window->commandBar()->text(), docs + QStringLiteral("/copy.txt"));
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(OpenFilePanelViewTest, SaveAsAfterTheFoldersWentAwayOpensAtTheNearestOneLeftAndSaysSo) {
    start(QStringLiteral("deep/er/a.txt"), "abc");
    // Takes away both deep and er, so the search for a folder that still exists has to climb two
    // levels, from docs/deep/er to docs.
    ASSERT_TRUE(QDir(docs + QStringLiteral("/deep")).removeRecursively());
    openWith(cmd::SaveAs);
    EXPECT_EQ(panel()->panelState().directory, docs);
    EXPECT_TRUE(shell.status().status.contains(QDir::toNativeSeparators(docs + QStringLiteral("/deep/er"))))
        << shell.status().status.toStdString();
    panel()->nameEntry()->setText(QStringLiteral("kept"));
    QTest::keyClick(panel()->nameEntry(), Qt::Key_Return);
    EXPECT_EQ(readBytes(docs + QStringLiteral("/kept.txt")), "abc");
}

TEST_F(OpenFilePanelViewTest, EscapeClosesThePanelAndNotTheWindow) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::SaveAs);
    QTest::keyClick(panel()->nameEntry(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OpenFilePanelViewTest, BackspaceGoesUpAndEnterOnADirectoryGoesIn) {
    start(QStringLiteral("a.txt"), "abc");
    QDir().mkpath(docs + QStringLiteral("/inner"));
    writeBytes(docs + QStringLiteral("/inner/deep.txt"), "d");
    openWith(cmd::OpenFile);
    // One spy serves all three moves, because each wait asks for a further listing. Waiting after
    // each move keeps the next key from acting on the lists of the previous directory.
    QSignalSpy shown(panel(), &OpenFilePanelWidget::listingShown);
    QTest::keyClick(panel()->fileList(), Qt::Key_Backspace);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(panel()->panelState().directory, box.root.path());
    panel()->showDirectory(docs);
    ASSERT_TRUE(shown.wait(5000));
    QListView* dirs = panel()->directoryList();
    dirs->setCurrentIndex(dirs->model()->index(1, 0));  // after ".."
    QTest::keyClick(dirs, Qt::Key_Return);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(panel()->panelState().directory, docs + QStringLiteral("/inner"));
    EXPECT_EQ(panel()->fileList()->model()->rowCount(), 1);
}

TEST_F(OpenFilePanelViewTest, TheWindowLeavesTheFocusInThePanelWhenItShowsItsState) {
    start(QStringLiteral("a.txt"), "abc");
    window->activateWindow();
    // A widget reports hasFocus only while its window is active, so the focus checks below mean
    // nothing before this has succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    openWith(cmd::ListMode);
    panel()->fileList()->setFocus();
    // The status line coming back after a while must not pull the focus to the editor.
    shell.restoreStatusLine();
    EXPECT_TRUE(panel()->fileList()->hasFocus());
    // Closing the panel is the case where the focus is meant to go back to the editor.
    run(cmd::ListMode);
    EXPECT_TRUE(window->textEditor()->hasFocus());
}

TEST_F(OpenFilePanelViewTest, DroppingTheCornerNearTheRightEdgeDocksRightAndNarrowsTheEditor) {
    start(QStringLiteral("a.txt"), "abc");
    const QRect full = window->textEditor()->geometry();
    openWith(cmd::OpenFile);
    const int panelWidth = panel()->width();
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(5, 5));
    // The drop point is 30 pixels from the window's right edge, at x 970. It is given in the
    // parent's coordinates and mapped, since the event wants the panel's own. No move event is
    // sent, so the release position alone must decide the docking.
    QTest::mouseRelease(panel(), Qt::LeftButton, {},
                        panel()->mapFromParent(QPoint(window->width() - 30, 100)));
    EXPECT_EQ(panel()->panelState().panelSide, "right");
    const QRect editor = window->textEditor()->geometry();
    EXPECT_EQ(editor.left(), full.left());
    // The editor gives up the panel's width and a gap of 10 pixels. As its left edge stays where
    // it was, all of that comes off its right side.
    EXPECT_EQ(editor.width(), full.width() - panelWidth - 10);
    EXPECT_EQ(panel()->geometry().right(), full.right());

    // Released in the middle it floats there, and the editor has its whole width back.
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, panel()->mapFromParent(QPoint(300, 80)));
    EXPECT_TRUE(panel()->panelState().floating);
    // The panel's top left lands on the release point itself, although it was grabbed at (5, 5);
    // the grab offset is not subtracted.
    EXPECT_EQ(panel()->pos(), QPoint(300, 80));
    EXPECT_EQ(window->textEditor()->geometry(), full);
}

TEST_F(OpenFilePanelViewTest, DraggingTheHistoryHandleUpAddsRowsAndStoresThem) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::OpenFile);
    const int before = readPanelMetrics(shell.settings()).historyRows;
    const int stripTop = panel()->geometryNow().historyStrip.top();
    const int x = panel()->width() / 2;
    QTest::mousePress(panel(), Qt::LeftButton, {}, QPoint(x, stripTop - 3));
    // The pointer goes from 3 pixels above the strip to 60 above it, a way of 57. The result is
    // three more rows and a strip 60 pixels higher, which is 20 a row; cutting 57 / 20 down to a
    // whole number would give only two.
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, QPoint(x, stripTop - 60));
    EXPECT_EQ(panel()->panelState().historyRows, before + 3);
    EXPECT_EQ(panel()->geometryNow().historyStrip.top(), stripTop - 60);
    // Releasing the handle is enough to store the count. The fallback of -1 cannot be mistaken for
    // a stored number of rows.
    EXPECT_EQ(shell.settings().size.readInteger("OpenFile", "LastfilesCount", -1), before + 3);
}

TEST_F(OpenFilePanelViewTest, TheHeaderButtonsBringTheDisksAndTheFileTypes) {
    start(QStringLiteral("a.txt"), "abc");
    // The extension is in capitals on purpose: the mask chosen below is "*.ttf", so the match has
    // to ignore case.
    writeBytes(docs + QStringLiteral("/face.TTF"), "f");
    openWith(cmd::OpenFile);
    // Taken while the directories are shown; the file types and later the disks are painted in the
    // same area, so both clicks are offsets from its corner.
    const QRect list = panel()->geometryNow().directoryList;
    QTest::mouseClick(panel(), Qt::LeftButton, {}, panel()->geometryNow().typesButton.center());
    EXPECT_EQ(panel()->panelState().panelList, "filetypes");
    EXPECT_FALSE(panel()->directoryList()->isVisible());
    QTest::mouseClick(panel(), Qt::LeftButton, {}, list.topLeft() + QPoint(10, 357));  // "TTF"
    EXPECT_EQ(panel()->panelState().maskLabel, "*.ttf");
    EXPECT_TRUE(panel()->directoryList()->isVisible());
    const QAbstractItemModel* files = panel()->fileList()->model();
    // Only face.TTF is left, as a.txt does not fit the mask. The rows are read without waiting, so
    // the filter has to work at once on the listing already loaded.
    ASSERT_EQ(files->rowCount(), 1);
    EXPECT_EQ(files->index(0, 0).data().toString(), "face.TTF");

    QTest::mouseClick(panel(), Qt::LeftButton, {}, QPoint(5, 5));  // the drag corner lies on "Disks"
    EXPECT_EQ(panel()->panelState().panelList, "disks");
    // Made only now, so that the wait below answers to the listing of the chosen disk and not to
    // an earlier one.
    QSignalSpy shown(panel(), &OpenFilePanelWidget::listingShown);
    QTest::mouseClick(panel(), Qt::LeftButton, {}, list.topLeft() + QPoint(20, 45));  // the first disk: "/"
    EXPECT_EQ(panel()->panelState().directory, "/");
    EXPECT_TRUE(panel()->panelState().panelList.isEmpty());
    ASSERT_TRUE(shown.wait(5000));
}

TEST_F(OpenFilePanelViewTest, TheSkinsPicturesArePaintedAndMissingOnesLeavePlainColours) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::OpenFile);
    const QColor plain = panel()->grab().toImage().pixelColor(150, 0);
    // The plain colour has been sampled, so the panel is closed while the picture is saved, and
    // the next opening is the one that has to show it.
    run(cmd::OpenFile);
    // The tile is 8 pixels wide and 6 high. Finding its colour at x 150 therefore proves it is
    // repeated sideways, and its absence at y 300 that it is not repeated downwards.
    QImage top(8, 6, QImage::Format_RGB32);
    top.fill(QColor(200, 30, 40));
    ASSERT_TRUE(top.save(shell.state().skinDir + QStringLiteral("bf_fon.bmp")));
    openWith(cmd::OpenFile);
    const QImage painted = panel()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(150, 0), QColor(200, 30, 40));
    EXPECT_NE(plain, QColor(200, 30, 40));
    EXPECT_NE(painted.pixelColor(0, 300), QColor(200, 30, 40));  // the tile runs across the top only
}

TEST_F(OpenFilePanelViewTest, AnUnnamedTextIsOfferedUnderItsFirstLine) {
    // The start helper is not used here, because it would give the document a file name, and that
    // name would be offered instead of the first line.
    window->startUp(parseStartArgs({}), box.environment());
    window->show();
    window->textEditor()->setText(QStringLiteral("Letter to Anna\nDear Anna,\n"));
    openWith(cmd::SaveAs);
    EXPECT_EQ(panel()->nameEntry()->text(), "Letter to Anna");
}

TEST_F(OpenFilePanelViewTest, TypingTheFirstLettersOfANameSelectsIt) {
    start(QStringLiteral("a.txt"), "abc");
    for (const char* n : {"alpha.txt", "beta.txt", "gamma.txt"})
        writeBytes(docs + u'/' + QLatin1String(n), n);
    openWith(cmd::OpenFile);
    // The two letters have to count as one prefix. If the "a" began a new search, the selection
    // would move to a name starting with a, such as alpha.txt, instead of gamma.txt.
    QTest::keyClicks(panel()->fileList(), QStringLiteral("ga"));
    EXPECT_EQ(panel()->fileList()->currentIndex().data().toString(), "gamma.txt");
    QTest::keyClick(panel()->fileList(), Qt::Key_Return);
    EXPECT_EQ(shell.state().currentFile, docs + QStringLiteral("/gamma.txt"));
}

TEST_F(OpenFilePanelViewTest, ADirectoryThatCannotBeReadShowsEmptyListsAndSaysWhy) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::OpenFile);
    // The list must have rows first, so that the zero below shows the old ones were cleared.
    ASSERT_GT(panel()->fileList()->model()->rowCount(), 0);
    const QString missing = docs + QStringLiteral("/gone");
    QSignalSpy shown(panel(), &OpenFilePanelWidget::listingShown);
    panel()->showDirectory(missing);
    // The signal has to come for a directory that cannot be read as well, otherwise the wait runs
    // out after five seconds and the test fails.
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(panel()->fileList()->model()->rowCount(), 0);
    EXPECT_EQ(panel()->directoryList()->model()->rowCount(), 1);  // ".." still leads out
    EXPECT_TRUE(shell.status().status.contains(missing)) << shell.status().status.toStdString();
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(OpenFilePanelViewTest, BmShowsTheFavoritesAndClosingThePanelBringsTheDocumentBack) {
    start(QStringLiteral("a.txt"), "abc");
    openWith(cmd::OpenFile);
    QTest::mouseClick(panel(), Qt::LeftButton, {}, panel()->geometryNow().bmButton.center());
    EXPECT_EQ(shell.state().pageView, "vorn_favorites");
    EXPECT_TRUE(window->listPage()->isVisible());
    // The favorites page was opened from the panel, so closing the panel has to hide both and show
    // the text again.
    run(cmd::OpenFile);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(window->listPage()->isVisible());
    EXPECT_TRUE(window->textEditor()->isVisible());
}

// The result list under the quick-find field offers the recent files, newest
// first, and its right button opens the shared menu with the items for it.
TEST_F(OpenFilePanelViewTest, TheResultListShowsTheRecentFilesAndHasItsMenu) {
    const QString a = start(QStringLiteral("a.txt"), "abc");
    const QString b = docs + QStringLiteral("/b.txt");
    writeBytes(b, "b");
    // Opened after a.txt, so b.txt is the newer entry and has to stand first in the list.
    ASSERT_TRUE(shell.files.OpenSelectedFile(b));
    openWith(cmd::OpenFile);
    QListWidget* results = panel()->resultList();
    QStringList shown;
    for (int i = 0; i < results->count(); ++i) shown << results->item(i)->text();
    EXPECT_EQ(shown, (QStringList{QFileInfo(b).absoluteFilePath(), QFileInfo(a).absoluteFilePath()}));

    QMenu* menu = window->menus().menu(MenuId::Browser);
    // Stands in for a right click by emitting the list's signal directly. The emit has to return
    // with the menu still showing, so the menu must not be opened in a way that blocks until it is
    // closed.
    emit results->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(shell.navigation.browserMenuContext, "lastfiles");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}
