/*
 * Checks stepping back and forward through the file history, and the favorites and history pages.
 * Each test writes the history or favorites file into a sandboxed program directory, calls
 * Navigation, and then looks at what the recording application noted: files opened, questions
 * asked, status text. The history pointer is an index into the history with 0 as the newest entry,
 * so Back raises it and Forward lowers it.
 */
#include "files/Navigation.h"
#include "support/RecordingApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A program directory whose full history names `paths`, newest first.
struct NavigationFixture : ::testing::Test {
    Sandbox box;
    RecordingApp app;
    // Members are built in the order they are declared, so app has to stand above navigation,
    // which takes it when constructed. SetUp fills in the program directory only after that.
    Navigation navigation{app};

    void SetUp() override {
        app.appState.programDir = box.programDir();
        app.appState.plainLayout = words::kOff;
    }
    QString existing(const QString& name) const {
        const QString p = box.path("docs/" + name);
        writeBytes(p, name.toUtf8());
        return p;
    }
    void writeHistory(const QStringList& paths) const {
        QByteArray lines = "History\r\nString:=\r\n";
        // The entries share one time stamp, so the order of the lines alone tells which is newest.
        for (const QString& p : paths) lines += "File:=" + p.toUtf8() + ",1 May 2026,10:00:00\r\n";
        writeBytes(box.programDir() + "lastfiles_full.vorn", lines);
    }
};

}  // namespace

TEST_F(NavigationFixture, BackOpensTheNewestEntryThenTheOneBefore) {
    const QString a = existing("a.txt"), b = existing("b.txt");
    writeHistory({a, b});
    // Nothing has been opened yet, so the first Back opens entry 0 itself; the second one moves on
    // to entry 1.
    ASSERT_TRUE(navigation.Back());
    ASSERT_TRUE(navigation.Back());
    EXPECT_EQ(app.calls, QStringList({"open Path " + a, "setStatusForEditing", "open Path " + b,
                                      "setStatusForEditing"}));
    EXPECT_EQ(navigation.historyPointer, 1);
}

TEST_F(NavigationFixture, AGoneNewestEntryIsSkippedOnce) {
    const QString b = existing("b.txt");
    writeHistory({box.path("docs/gone.txt"), b});
    ASSERT_TRUE(navigation.Back());
    EXPECT_EQ(app.appState.currentFile, b);
    EXPECT_EQ(navigation.historyPointer, 1);
}

TEST_F(NavigationFixture, BackWithUnsavedChangesAsksFirstAndMovesOnlyAfterTheAnswer) {
    const QString a = existing("a.txt"), b = existing("b.txt");
    writeHistory({a, b});
    // Entry 0 counts as the open one here, so Back aims at entry 1.
    navigation.historyPointer = 0;
    app.unsaved = true;
    ASSERT_TRUE(navigation.Back());
    EXPECT_EQ(app.calls, QStringList({"asked"}));
    EXPECT_EQ(navigation.historyPointer, 0);  // a Cancel must find the pointer where it was
    // The changes count as dealt with before the postponed step runs, so the step goes through to
    // the opening of the file.
    app.unsaved = false;
    app.pending();
    EXPECT_EQ(navigation.historyPointer, 1);
    EXPECT_EQ(app.appState.currentFile, b);
}

TEST_F(NavigationFixture, AMissingEntryIsSaidInTheStatusLine) {
    writeHistory({box.path("docs/gone.txt"), box.path("docs/gone-too.txt")});
    // The newest entry is skipped because it is gone, but the second is gone too and is not
    // skipped in turn. Back still returns success and uses the status line, not a message.
    ASSERT_TRUE(navigation.Back());
    EXPECT_EQ(app.statusBar.status, "Back: the file of that history entry no longer exists");
    EXPECT_TRUE(app.messages.isEmpty());
    EXPECT_TRUE(app.appState.currentFile.isEmpty());
}

TEST_F(NavigationFixture, ForwardStepsBackTowardsTheNewestEntry) {
    const QString a = existing("a.txt"), b = existing("b.txt");
    writeHistory({a, b});
    EXPECT_TRUE(navigation.Forward());  // before any Back: nothing to go forward to
    EXPECT_TRUE(app.calls.isEmpty());
    navigation.historyPointer = 1;
    ASSERT_TRUE(navigation.Forward());
    EXPECT_EQ(navigation.historyPointer, 0);
    EXPECT_EQ(app.appState.currentFile, a);
}

// Over the favorites page the address bar tells how many there are; the empty
// entry of a new favorites file is none.
TEST_F(NavigationFixture, TheBarCountsTheFavoritesWhileTheirPageIsUp) {
    EXPECT_EQ(navigation.commandBarNote(), "");
    writeBytes(box.programDir() + "favorites.vorn", "Favorites\r\nBookmark:=\r\n");
    navigation.showFavoritesPage();
    EXPECT_EQ(navigation.commandBarNote(), "Favorites: 0");
    const QString a = existing("a.txt"), b = existing("b.txt");
    // The favorites file is rewritten while its page is up; showing the page again reads the new
    // count.
    writeBytes(box.programDir() + "favorites.vorn",
               "Favorites\r\nBookmark:=a.txt," + a.toUtf8() + "\r\nBookmark:=b.txt," + b.toUtf8() + "\r\n");
    navigation.showFavoritesPage();
    EXPECT_EQ(navigation.commandBarNote(), "Favorites: 2");
    navigation.showHistoryPage();
    EXPECT_EQ(navigation.commandBarNote(), "");
    navigation.showFavoritesPage();
    navigation.closeListPage();
    EXPECT_EQ(navigation.commandBarNote(), "");
}

TEST_F(NavigationFixture, ARowOfTheFavoritesPageOpensAsTheUsersChoice) {
    const QString a = existing("a.txt");
    writeBytes(box.programDir() + "favorites.vorn", "Favorites\r\nBookmark:=a.txt," + a.toUtf8() + "\r\n");
    navigation.showFavoritesPage();
    EXPECT_TRUE(app.viewState.pageArea);
    EXPECT_TRUE(isListPage(app.appState.pageView));
    // 60 falls on the only favorite, 80 beyond it. A miss also returns success, so only the number
    // of recorded calls shows that nothing was opened.
    ASSERT_TRUE(navigation.openListRow(60));
    EXPECT_EQ(app.calls.last(), "open Selected " + a);
    ASSERT_TRUE(navigation.openListRow(80));  // no second row: nothing opens
    EXPECT_EQ(app.calls.size(), 1);
}
