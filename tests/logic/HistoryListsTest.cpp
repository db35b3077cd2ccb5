#include "files/History.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

// A lastfiles.txt longer than the five entries shown (written by hand or by another
// version): recording a file works on the five shown, so a recorded file is always
// among them and the shown list moves up by one.
TEST(RecentFiles, ALongListIsRecordedAsItIsShown) {
    struct Case {
        const char* recorded;
        QStringList shownAfter;
    };
    const Case cases[] = {
        {"/6", {"/2", "/3", "/4", "/5", "/6"}},  // listed below the shown five
        {"/8", {"/2", "/3", "/4", "/5", "/8"}},
        {"/3", {"/1", "/2", "/3", "/4", "/5"}},  // shown already: nothing moves
    };
    for (const Case& c : cases) {
        Sandbox box;
        const QString dir = box.programDir();
        QDir().mkpath(dir);
        writeBytes(history::lastFilesPath(dir), "/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n/6\r\n/7\r\n");
        ASSERT_TRUE(history::RecordRecentFile(dir, c.recorded));
        EXPECT_EQ(history::LoadRecentFiles(dir), c.shownAfter) << c.recorded;
    }
}

// A favorites entry that holds a form feed or U+2028 was one line in the file and is
// written back as it was: it must not block every later change of the favorites.
TEST(Favorites, AnOddEntryFromTheFileDoesNotBlockChanges) {
    Sandbox box;
    const QString dir = box.programDir();
    QDir().mkpath(dir);
    writeBytes(history::favoritesPath(dir), "Favorites\r\nBookmark:=a\fb,/p\xE2\x80\xA8q\r\n");
    QList<history::Favorite> favorites = history::LoadFavorites(dir).value();
    history::AddBookmark(favorites, "new", "/new");
    ASSERT_TRUE(history::SaveFavorites(dir, favorites));
    const QList<history::Favorite> back = history::LoadFavorites(dir).value();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].name, "a\fb");
    EXPECT_EQ(back[1].path, QStringLiteral("/p\u2028q"));
}
