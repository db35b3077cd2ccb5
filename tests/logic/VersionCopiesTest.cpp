#include "files/VersionStore.h"
#include "mosa/PageScroll.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Opens the version list and clicks the name cell of its entry `index` (0 first).
void openListEntry(Shell& shell, int index) {
    ASSERT_TRUE(shell.copies.ShowVersionList());
    shell.table.mosa.currentCell = {versionstore::kNameColumn, 4 + index};
    PageScroll scroll;
    shell.table.runCellAction(scroll);
}

// Opens `path` with the version timer stopped (its ticks are run by hand here)
// and runs one tick, which stores the document's first copy.
void openAndCopy(Shell& shell, const QString& path) {
    ASSERT_TRUE(shell.files.OpenSelectedFile(path));
    shell.versions.versionTimer().stop();
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
}

}  // namespace

TEST(VersionCopies, ACopyOpensAsACopyFromAnyPathAndIsRestoredOverItsOriginal) {
    StartedShell started;
    Shell& shell = started.shell;
    QStringList messages;
    QObject::connect(&shell, &Shell::message, [&messages](const QString& m) { messages << m; });
    // A store whose path holds commas and brackets.
    shell.state().versionStoreDir = started.box.path("back, to (past)/store");
    const QString notes = started.file("my, notes (1).txt", "first");
    ASSERT_NO_FATAL_FAILURE(openAndCopy(shell, notes));
    writeBytes(notes, "second");  // the file moves on after the copy

    openListEntry(shell, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    EXPECT_EQ(started.editor.contents, "first");
    ASSERT_TRUE(shell.showsVersionCopy());
    EXPECT_TRUE(shell.title.startsWith("Copy of my, notes (1).txt from ")) << shell.title.toStdString();
    EXPECT_TRUE(shell.title.contains(notes));

    // Save writes neither the copy nor the original.
    const QString copy = shell.state().currentFile;
    shell.markModified();
    EXPECT_FALSE(shell.files.SaveDocument());
    EXPECT_EQ(readBytes(notes), "second");
    EXPECT_EQ(readBytes(copy), "first");
    EXPECT_FALSE(shell.copies.restoreVersion());  // a changed copy is not restored as stored
    EXPECT_EQ(readBytes(notes), "second");

    shell.state().modified = 0;
    ASSERT_TRUE(shell.copies.restoreVersion());
    EXPECT_EQ(readBytes(notes), "first");
    EXPECT_EQ(shell.state().currentFile, notes);
    EXPECT_FALSE(shell.showsVersionCopy());
    // The version it replaced went into the store first.
    const QStringList copies = versionstore::listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(readBytes(shell.state().versionStoreDir + u'/' + copies[1]), "second");
}

TEST(VersionCopies, TheTimerMakesNoCopiesOfACopy) {
    StartedShell started;
    Shell& shell = started.shell;
    ASSERT_NO_FATAL_FAILURE(openAndCopy(shell, started.file("notes.txt", "n")));
    openListEntry(shell, 0);
    ASSERT_TRUE(shell.showsVersionCopy());
    shell.markModified();
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    EXPECT_EQ(versionstore::listCopies(shell.state().versionStoreDir).size(), 1);
}

TEST(VersionCopies, ACopyReachedByAnyRouteOpensAsACopy) {
    StartedShell started;
    Shell& shell = started.shell;
    ASSERT_NO_FATAL_FAILURE(openAndCopy(shell, started.file("notes.txt", "n")));
    started.editor.contents += u'!';
    shell.text.textEdited();
    shell.versions.WriteVersion();
    shell.versions.waitForVersionWrites();
    const QStringList copies = versionstore::listCopies(shell.state().versionStoreDir);
    ASSERT_EQ(copies.size(), 2);
    ASSERT_TRUE(shell.files.OpenSelectedFile(shell.state().versionStoreDir + u'/' + copies[0]));  // the file dialog
    shell.files.answerSaveQuestion(false, true);  // the notes were marked changed: "No" lets the copy in
    EXPECT_TRUE(shell.showsVersionCopy());
    ASSERT_TRUE(shell.files.NextFile());  // the next copy in the store
    EXPECT_EQ(shell.state().currentFileName, copies[1]);
    EXPECT_TRUE(shell.showsVersionCopy());
    EXPECT_TRUE(shell.title.startsWith("Copy of notes.txt from "));
    shell.markModified();
    EXPECT_FALSE(shell.files.SaveDocument());
}
