/*
 * Runs the action of a table's current cell and checks which file it opens, by which route, and
 * when the status changes to editing. RecordingApp stands in for the application: it collects
 * calls and messages, and its `opens` hook lets a test decide what an open does. A test has to set
 * the current folder, the cell's action and currentCell before it calls runCellAction(), because
 * the action is worked out from these.
 */
#include "mosa/PageScroll.h"
#include "mosa/TablePage.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"

#include <QUrl>

#include <gtest/gtest.h>

// What a second click on a cell with a file link opens, and how.
TEST(TablePage, AFileLinkOpensThroughTheApplication) {
    Sandbox box;
    // The slash at the end matters, since file names are appended to this string directly.
    const QString docs = box.path("docs/");
    writeBytes(docs + "b.txt", "b");
    writeBytes(docs + "with space, comma.txt", "c");
    struct Case {
        const char* name;
        QString link;
        QString statusWord;
        QString expectedCall;  // empty: nothing opens
        bool message;
    };
    // The status word picks the route: with kEditFile the link opens as Path, with kBackToPast as
    // VersionCopy, even for the same file. A relative name is completed from currentDir, and a
    // file address is turned into a local path first. The missing file gives one message and no
    // open.
    const Case cases[] = {
        {"relative to the document's folder", "b.txt", words::kEditFile, "open Path " + docs + "b.txt",
         false},
        {"a file address", QUrl::fromLocalFile(docs + "with space, comma.txt").toString(), words::kEditFile,
         "open Path " + docs + "with space, comma.txt", false},
        {"an absolute path", docs + "b.txt", words::kEditFile, "open Path " + docs + "b.txt", false},
        {"a missing file", "gone.txt", words::kEditFile, QString(), true},
        {"from the version list", docs + "b.txt", words::kBackToPast, "open VersionCopy " + docs + "b.txt",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingApp app;
        app.appState.currentDir = docs;
        app.appState.statusWord = c.statusWord;
        TablePage table(app);
        table.mosa.setCellAction({1, 1}, {"openfile", c.link, "", "", ""});
        table.mosa.currentCell = {1, 1};
        PageScroll scroll;
        table.runCellAction(scroll);
        // Other calls may be recorded during the run, so only the opens are compared, and as a
        // whole list: a second open would fail the case too.
        const QStringList opens = app.calls.filter(QStringLiteral("open "));
        EXPECT_EQ(opens, c.expectedCall.isEmpty() ? QStringList() : QStringList{c.expectedCall});
        EXPECT_EQ(app.messages.size(), c.message ? 1 : 0);
    }
}

TEST(TablePage, TheEditingStatusFollowsOnlyAnOpenThatHappened) {
    Sandbox box;
    const QString file = box.path("docs/b.txt");
    writeBytes(file, "b");
    RecordingApp app;
    app.appState.currentDir = box.path("docs/");
    TablePage table(app);
    table.mosa.setCellAction({1, 1}, {"openfile", file, "", "", ""});
    table.mosa.currentCell = {1, 1};
    PageScroll scroll;
    // The save question is up: the document on screen is still the old one.
    app.opens = [](const QString&, OpenRoute) { return Status::success(); };
    table.runCellAction(scroll);
    // The hook reported success but left the current file alone, so success by itself must not
    // switch the status.
    EXPECT_FALSE(app.calls.contains("setStatusForEditing"));
    // This hook also makes the path the current file, as a completed open does, and that is the
    // sign the status waits for. The calls pile up over both runs, so the check for absence had to
    // come before this one.
    app.opens = [&app](const QString& path, OpenRoute) {
        setCurrentFile(app.appState, path);
        return Status::success();
    };
    table.runCellAction(scroll);
    EXPECT_TRUE(app.calls.contains("setStatusForEditing"));
}
