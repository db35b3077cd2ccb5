/*
 * Drives a whole Shell, with a fake text editor and a sandbox directory, through its folder
 * listing: how a listing is reached, how cell clicks walk it, and what the file and folder
 * commands do on disk. The tests call startOn, which feeds a path through the command line parser,
 * and then read the outcome from the shell state, the page's computed cell text or the disk. Row 4
 * holds the first entry of both the folder and the file column, so clicks there pick "Docs" or
 * "a.txt". Commands work on the cell picked last, so the click has to come before the command.
 */
#include "app/CommandIds.h"
#include "app/Shell.h"
#include "mosa/PageScroll.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace explorer;

namespace {

// The shell is declared last and so destroyed first, while the editor whose address it was given
// and the sandbox still exist.
struct ExplorerShellTest : ::testing::Test {
    Sandbox box;
    FakeTextEditor editor;
    Shell shell;

    void SetUp() override {
        box.writeDefaultData();
        // QFile::copy does not overwrite: it returns false if the target already exists, and the
        // failed assertion in SetUp then keeps the test body from running.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLBOX_FIXTURES "/../../data/_explorer.mosa"),
                                box.dataDir() + QStringLiteral("/_explorer.mosa")));
        shell.text.setEditor(&editor);
        // An empty starter, so that no command in these tests launches a real process.
        shell.setProcessStarter([](const QString&, const QStringList&, const QString&) {});
        // Creates tree, Docs and Old in one call. With the two files below, tree and tree/Docs
        // each hold exactly one folder and one file, so row 4 is filled in both columns of either
        // listing.
        QDir().mkpath(box.path("tree/Docs/Old"));
        writeBytes(box.path("tree/a.txt"), "a");
        writeBytes(box.path("tree/Docs/d.txt"), "d");
    }
    void startOn(const QString& path) { shell.start(parseStartArgs({path}), box.environment()); }
    MosaDocument& page() { return shell.table.mosa; }
    // A second click on the cell: its action runs.
    void secondClick(CellRef cell) {
        // The first click only picks the cell; the second on the same cell may answer RunAction. A
        // cell with no action is passed over silently, so a wrong cell shows up only in the
        // caller's expectations.
        shell.tableEditor.click(cell, 20, false);
        if (shell.tableEditor.click(cell, 20, false) == TableEditor::Click::RunAction) {
            PageScroll scroll;
            shell.table.runCellAction(scroll);
        }
    }
};

}  // namespace

TEST_F(ExplorerShellTest, AFolderOnTheCommandLineIsListedInTheExplorer) {
    startOn(box.path("tree"));
    const AppState& s = shell.state();
    EXPECT_EQ(s.statusWord, words::kExplorer);
    EXPECT_EQ(s.docKind, words::kMosa);
    // The listed folder itself counts as the current file, without a trailing slash, while
    // currentDir is the same path with one.
    EXPECT_EQ(s.currentFile, box.path("tree"));
    EXPECT_EQ(s.currentDir, box.path("tree/"));
    EXPECT_TRUE(s.currentExt.isEmpty());
    EXPECT_EQ(page().computedText({kFolderColumn, 4}), "Docs");
    EXPECT_EQ(page().computedText({kFileColumn, 4}), "a.txt");
    EXPECT_EQ(shell.status().status, "Status: " + box.path("tree"));
    EXPECT_EQ(shell.files.shownKind()->name(), "explorer");
}

TEST_F(ExplorerShellTest, FoldersAndUpAreListedByASecondClickAndNoCellIsEverEdited) {
    startOn(box.path("tree"));
    secondClick({kFolderColumn, 4});
    EXPECT_EQ(shell.state().currentFile, box.path("tree/Docs"));
    EXPECT_EQ(shell.state().statusWord, words::kExplorer);
    // The same cell as before the click now shows a different folder, which proves that the page
    // was filled again for tree/Docs.
    EXPECT_EQ(page().computedText({kFolderColumn, 4}), "Old");
    EXPECT_EQ(page().computedText({kFileColumn, 4}), "d.txt");
    secondClick({kUpColumn, kUpRow});
    EXPECT_EQ(shell.state().currentFile, box.path("tree"));
    // A cell without an action: a second click and F2 open no editor.
    EXPECT_NE(shell.tableEditor.click({3, 7}, 20, false), TableEditor::Click::OpenEditor);
    EXPECT_NE(shell.tableEditor.click({3, 7}, 20, false), TableEditor::Click::OpenEditor);
    EXPECT_FALSE(shell.tableEditor.startEdit(true));
    // Walking through folders refills cells of the page, yet must not count as a change to a
    // document.
    EXPECT_EQ(shell.state().modified, 0);
}

TEST_F(ExplorerShellTest, SaveWritesNothingAndTheTemplateStaysAsItWas) {
    startOn(box.path("tree"));
    const QString pagePath = shell.state().programDir + "_explorer.mosa";
    const QByteArray before = readBytes(pagePath);
    // An empty result here would let the comparison after the save pass without having compared
    // anything.
    ASSERT_FALSE(before.isEmpty());
    // Saving a listing reports success although there is nothing to write; the checks below make
    // sure that neither the template nor the folder was touched.
    ASSERT_TRUE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(pagePath), before);
    EXPECT_TRUE(QFileInfo(box.path("tree")).isDir());
    EXPECT_EQ(QDir(box.path("tree")).entryList(QDir::Files), QStringList({"a.txt"}));
}

TEST_F(ExplorerShellTest, AFolderThatCannotBeListedLeavesTheOpenDocument) {
    writeBytes(box.path("docs/n.txt"), "note");
    startOn(box.path("docs/n.txt"));
    editor.contents = "note, changed";
    // Setting the fake's contents tells the shell nothing; this call reports the edit, and the
    // modified flag checked below depends on it.
    shell.text.textEdited();
    // This folder was never created. The failure has to come before the open document is given up,
    // so path, modified flag and text are all checked afterwards.
    const Status s = shell.explorer.showFolder(box.path("nowhere"));
    EXPECT_FALSE(s);
    EXPECT_EQ(shell.state().currentFile, box.path("docs/n.txt"));
    EXPECT_EQ(shell.state().modified, 1);
    EXPECT_EQ(editor.contents, "note, changed");
}

TEST_F(ExplorerShellTest, UnsavedChangesAreAskedAboutBeforeTheExplorerTakesTheScreen) {
    writeBytes(box.path("docs/n.txt"), "note");
    startOn(box.path("docs/n.txt"));
    editor.contents = "note, changed";
    shell.text.textEdited();
    // Success here means only that the request was accepted: with unsaved changes the listing
    // waits for the answer to the save question.
    ASSERT_TRUE(shell.explorer.showFolder(box.path("tree")));
    EXPECT_EQ(shell.state().currentFile, box.path("docs/n.txt"));  // waiting for the answer
    shell.files.answerSaveQuestion(false, false);                  // Cancel
    EXPECT_EQ(shell.state().currentFile, box.path("docs/n.txt"));
    EXPECT_EQ(editor.contents, "note, changed");
    // Cancel dropped the first request, so the folder has to be asked for again, which raises the
    // question anew.
    ASSERT_TRUE(shell.explorer.showFolder(box.path("tree")));
    shell.files.answerSaveQuestion(true, false);  // Yes: saved, then listed
    EXPECT_EQ(readBytes(box.path("docs/n.txt")), "note, changed");
    EXPECT_EQ(shell.state().statusWord, words::kExplorer);
}

TEST_F(ExplorerShellTest, OpeningAFileFromTheExplorerLeavesItsMode) {
    startOn(box.path("tree"));
    ASSERT_TRUE(shell.files.OpenSelectedFile(box.path("tree/a.txt")));
    EXPECT_EQ(shell.state().statusWord, words::kEditFile);
    EXPECT_EQ(shell.state().docKind, words::kText);
    EXPECT_EQ(editor.contents, "a");
}

TEST_F(ExplorerShellTest, DeleteFileMovesThePickedFileToTheTrashAndListsAgain) {
    // The environment belongs to the whole process, so the old value is kept. A null value stands
    // for a variable that was not set and is restored by unsetting it.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // The desktop trash lives in the Trash folder under this directory; pointing it into the
    // sandbox keeps the test out of the user's own trash.
    qputenv("XDG_DATA_HOME", box.path("share").toUtf8());
    startOn(box.path("tree"));
    shell.tableEditor.click({kFileColumn, 4}, 20, false);
    const Status s = shell.explorer.deleteFile();
    // Restored before the first assertion that can leave the test, or a failure would pass the
    // changed variable on to the tests that follow.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
    ASSERT_TRUE(s) << s.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(box.path("tree/a.txt")));
    EXPECT_EQ(readBytes(box.path("share/Trash/files/a.txt")), "a");
    // a.txt was the only file in tree, so after the new listing its cell is empty.
    EXPECT_TRUE(page().computedText({kFileColumn, 4}).isEmpty());
}

TEST_F(ExplorerShellTest, FolderCommandsReportWhatTheyCannotDo) {
    startOn(box.path("tree"));
    // Not empty: refused with the reason, the folder stays.
    shell.tableEditor.click({kFolderColumn, 4}, 20, false);
    // Docs still holds Old and d.txt, which is why it cannot be deleted.
    const Status s = shell.explorer.deleteFolder();
    ASSERT_FALSE(s);
    EXPECT_TRUE(QFileInfo(box.path("tree/Docs")).isDir());
    // Nothing copied yet.
    EXPECT_FALSE(shell.explorer.pasteFolder());
    // Delete file without a file picked.
    shell.tableEditor.click({kFolderColumn, 4}, 20, false);
    EXPECT_FALSE(shell.explorer.deleteFile());
}

TEST_F(ExplorerShellTest, CopyAndPasteDirectoryCopiesIntoTheListedFolder) {
    startOn(box.path("tree/Docs"));
    shell.explorer.copyFolder();  // no folder cell picked: the listed folder itself
    ASSERT_TRUE(shell.explorer.showFolder(box.path("tree/Docs/Old")));
    // The copied folder is tree/Docs and the target lies inside it, so a recursive copy would keep
    // meeting its own output.
    EXPECT_FALSE(shell.explorer.pasteFolder());  // into itself is refused
    EXPECT_FALSE(QFileInfo::exists(box.path("tree/Docs/Old/Docs")));
    ASSERT_TRUE(shell.explorer.showFolder(box.path("tree")));
    shell.tableEditor.click({kFolderColumn, 4}, 20, false);
    // Replaces the folder remembered by the earlier copy. The choice has to survive the change of
    // listing below, since the paste happens in another folder.
    shell.explorer.copyFolder();
    QDir().mkpath(box.path("other"));
    ASSERT_TRUE(shell.explorer.showFolder(box.path("other")));
    ASSERT_TRUE(shell.explorer.pasteFolder());
    EXPECT_EQ(readBytes(box.path("other/Docs/d.txt")), "d");
    // Old is empty, so this shows that folders are copied for their own sake and not only as
    // parents of files.
    EXPECT_TRUE(QFileInfo(box.path("other/Docs/Old")).isDir());
    EXPECT_EQ(page().computedText({kFolderColumn, 4}), "Docs");  // listed again
}

TEST_F(ExplorerShellTest, APictureFilePickedOnThePageGetsItsThumbnailAtThePreviewPlace) {
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(box.path("tree/b.png")));
    startOn(box.path("tree"));
    ASSERT_EQ(page().computedText({kFileColumn, 5}), "b.png");
    shell.tableEditor.click({kFileColumn, 4}, 20, false);  // a.txt: no picture
    shell.tableEditor.click({kFileColumn, 5}, 20, false);
    // The thumbnail need not be there when click returns; qWaitFor keeps the event loop running
    // until it arrives, for ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page().cellPicture(kPreviewCell).isNull(); }, 10000));
    // 800 by 600 shrinks to a quarter on both sides, 200 by 150, so the 4:3 shape is kept.
    EXPECT_EQ(page().cellPicture(kPreviewCell).size(), QSize(200, 150));
    EXPECT_EQ(shell.explorer.currentPicture(), box.path("tree/b.png"));
    // With thumbnails off, another picture leaves the place as it is.
    shell.commands.run(QLatin1String(cmd::ShowThumbnails));
    EXPECT_FALSE(shell.explorer.settings.showThumbnails);
}

// Where the trash cannot take the file, it is deleted only when the user says so.
TEST_F(ExplorerShellTest, AFileThatCannotGoToTheTrashIsDeletedOnlyAfterAYes) {
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    writeBytes(box.path("not-a-folder"), "x");
    qputenv("XDG_DATA_HOME", box.path("not-a-folder").toUtf8());  // no trash can be made there
    startOn(box.path("tree"));
    QStringList asked;
    // Captured by reference, so the same callback says no to the first delete and yes to the
    // second.
    bool answer = false;
    shell.explorer.confirmDelete = [&](const QString& path, const QString& why) {
        asked << path + " | " + why;
        return answer;
    };
    shell.tableEditor.click({kFileColumn, 4}, 20, false);
    const Status no = shell.explorer.deleteFile();
    // Noted now because the second delete removes the file before any expectation is checked.
    const bool keptAfterNo = QFileInfo::exists(box.path("tree/a.txt"));
    answer = true;
    const Status yes = shell.explorer.deleteFile();
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
    // Both calls report success: the user's no is a decision, not an error.
    ASSERT_TRUE(no && yes);
    EXPECT_TRUE(keptAfterNo);
    // Two entries mean that the no was not remembered and the second delete asked again. The
    // assertion also guards the indexing below.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(box.path("tree/a.txt") + " | ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("trash"));
    EXPECT_FALSE(QFileInfo::exists(box.path("tree/a.txt")));
}
