/*
 * Exercises the line format of the program's list files and the lists kept in them: the full
 * history, recent files, recent directories and favorites. Most tests write a file into a sandbox
 * directory, call one recording function and read the file back, so they check what is on disk and
 * not only what is returned. The lists differ in order: history and favorites put the newest
 * first, recent files and directories add it at the end. The Back test runs a whole shell on top
 * of the same history.
 */
#include "core/CommandFile.h"
#include "files/History.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace history;

namespace {

// Each test gets its own sandbox, and the program directory is created first so that the list
// files can be written into it. The paths come from a fresh load each time, so they show what a
// later start would read, empty entries included.
struct HistoryTest : ::testing::Test {
    Sandbox box;
    QString dir() const { return box.programDir(); }
    void SetUp() override { QDir().mkpath(dir()); }
    QStringList historyPaths() {
        QStringList out;
        for (const HistoryEntry& e : LoadHistory(dir()).value()) out << e.path;
        return out;
    }
};

}  // namespace

// The value set decides which characters survive in a field. Menu drops the signs in "a-b+c=d!e/f"
// and leaves "abcdef", while MenuSlash keeps the slash. IniEditor does not split at commas. Paths
// keeps dashes and brackets, and a quoted field may hold commas, with a doubled quote standing for
// one.
TEST(CommandFile, FieldsAsTheReaderAlwaysScannedThem) {
    using commandfile::ValueSet;
    struct Case { const char* line; ValueSet set; QStringList fields; };
    const Case cases[] = {
        {"Item:=Open file,openfile,Stencils\\html\\a.html", ValueSet::Menu,
         {"Item", "Open file", "openfile", "Stencils\\html\\a.html"}},
        {"Item:=\"Open file\",\"openfile\",\"Stencils\\html\\a.html\"", ValueSet::Menu,
         {"Item", "Open file", "openfile", "Stencils\\html\\a.html"}},
        {"Bookmark:=C:\\Docs\\notes.txt", ValueSet::Menu, {"Bookmark", "C:\\Docs\\notes.txt"}},
        {"Item:=a-b+c=d!e/f", ValueSet::Menu, {"Item", "abcdef"}},
        {"Item:=a/b", ValueSet::MenuSlash, {"Item", "a/b"}},
        {"no colon here", ValueSet::Menu, {"no colon her"}},
        {"Key:=One, two,three", ValueSet::IniEditor, {"Key", "One, two,three"}},
        {"File:=/home/u/my-notes (2).txt,15 December 2026,12:00:01", ValueSet::Paths,
         {"File", "/home/u/my-notes (2).txt", "15 December 2026", "12:00:01"}},
        {"File:=\"/tmp/a,b \"\"c\"\".txt\",1 May 2026,x", ValueSet::Paths,
         {"File", "/tmp/a,b \"c\".txt", "1 May 2026", "x"}},
    };
    for (const Case& c : cases) {
        // The limits of 99 lines and 10 fields are wider than any case here, so only the scanning
        // decides the result.
        const commandfile::Parsed p =
            commandfile::ReadCommandLines({"Title 1", QString::fromUtf8(c.line)}, c.set, 99, 10);
        ASSERT_EQ(p.entries.size(), 1);
        EXPECT_EQ(p.entries[0], c.fields) << c.line;
        EXPECT_EQ(p.title, "Title");
    }
}

TEST(CommandFile, ExcessLinesAndFieldsAreLeftOut) {
    QStringList lines = {"T"};
    for (int i = 0; i < 120; ++i) lines << QStringLiteral("K:=a,b,c,d,e");
    const commandfile::Parsed p = commandfile::ReadCommandLines(lines, commandfile::ValueSet::Menu, 99, 3);
    EXPECT_EQ(p.entries.size(), 99);
    EXPECT_EQ(p.droppedLines, 21);
    EXPECT_EQ(p.entries[0], QStringList({"K", "a", "b"}));
}

// Only a repeat of the newest entry is skipped. Recording A, A, B, A therefore gives A, B, A: the
// second A adds nothing, but the last one counts again because B came between.
TEST_F(HistoryTest, EntriesRecordNewestFirstAndKeepTheLineCount) {
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 5, 7));
    ASSERT_TRUE(RecordHistory(dir(), "/d/A.txt", when));  // a missing file is started afresh
    ASSERT_TRUE(RecordHistory(dir(), "/d/A.txt", when));  // the same file twice: one entry
    ASSERT_TRUE(RecordHistory(dir(), "/d/B.txt", when));
    ASSERT_TRUE(RecordHistory(dir(), "/d/A.txt", when));
    const QStringList lines = readLines(fullHistoryPath(dir()));
    // A history started from nothing is written at its full length straight away: the title, the
    // "String:=" line and 996 lines after them.
    ASSERT_EQ(lines.size(), 998);
    EXPECT_EQ(lines[0], "History");
    EXPECT_EQ(lines[1], "String:=");
    EXPECT_TRUE(lines[2].startsWith("File:=/d/A.txt,15 December 2026,")) << lines[2].toStdString();
    EXPECT_EQ(historyPaths().mid(0, 4), QStringList({"/d/A.txt", "/d/B.txt", "/d/A.txt", ""}));
    EXPECT_EQ(LoadHistory(dir()).value()[0].date, "15 December 2026");
}

// The path holds the characters that the format itself uses, a comma and quotes, besides a dash
// and Cyrillic letters. It has to be quoted when written and unquoted when read, or the second
// recording would not match the first and would add a copy.
TEST_F(HistoryTest, PathsWithCommasQuotesAndDashesSurvive) {
    const QString odd = QStringLiteral("/home/u/x-y, \"quoted\", Привет.txt");
    ASSERT_TRUE(RecordHistory(dir(), odd, QDateTime::currentDateTime()));
    EXPECT_EQ(historyPaths().value(0), odd);
    ASSERT_TRUE(RecordHistory(dir(), odd, QDateTime::currentDateTime()));
    EXPECT_EQ(historyPaths().value(1), "");  // recognised as the same file

    QList<Favorite> favorites;
    AddBookmark(favorites, "x-y, odd.txt", odd);
    ASSERT_TRUE(SaveFavorites(dir(), favorites));
    const QList<Favorite> back = LoadFavorites(dir()).value();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].name, "x-y, odd.txt");
    EXPECT_EQ(back[0].path, odd);
}

// The list runs from oldest to newest. Recording /c, which is listed, changes nothing; recording
// /f adds it at the end and pushes out /a, so there are still five.
TEST_F(HistoryTest, RecentFilesDoNotMoveWhenListed) {
    writeBytes(lastFilesPath(dir()), "/a\r\n/b\r\n/c\r\n/d\r\n/e\r\n");
    ASSERT_TRUE(RecordRecentFile(dir(), "/c"));
    EXPECT_EQ(readLines(lastFilesPath(dir())), QStringList({"/a", "/b", "/c", "/d", "/e"}));
    ASSERT_TRUE(RecordRecentFile(dir(), "/f"));
    EXPECT_EQ(readLines(lastFilesPath(dir())), QStringList({"/b", "/c", "/d", "/e", "/f"}));
}

// The file holds five directories followed by three lines that are not part of the list, here a
// blank one, /7 and /8. They must stay in place whatever happens to the five above them.
TEST_F(HistoryTest, RecentDirsKeepTheirLastThreeLines) {
    writeBytes(lastDirsPath(dir()), "/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n\r\n/7\r\n/8\r\n");
    ASSERT_TRUE(RecordRecentDir(dir(), "/3"));
    // Without the last argument a listed directory stays where it is. Had /3 been added again, /1
    // would have been pushed out.
    EXPECT_EQ(readLines(lastDirsPath(dir()))[0], "/1");
    // Start-up makes it the newest, without a second copy of it.
    ASSERT_TRUE(RecordRecentDir(dir(), "/3", true));
    EXPECT_EQ(readLines(lastDirsPath(dir())), QStringList({"/1", "/2", "/4", "/5", "/3", "", "/7", "/8"}));
}

// Directories are compared by their cleaned path, so a trailing slash, a "/." or a doubled slash
// makes no new entry.
TEST_F(HistoryTest, RecentDirsKeepOneCopyOfADirectoryHoweverItIsWritten) {
    writeBytes(lastDirsPath(dir()), "/1\r\n/2\r\n/3\r\n/4\r\n/home/u/\r\n\r\n/7\r\n/8\r\n");
    ASSERT_TRUE(RecordRecentDir(dir(), "/home/u"));
    // A second copy at the end would have moved every entry up and put "/home/u/" here in place of
    // /4.
    EXPECT_EQ(readLines(lastDirsPath(dir()))[3], "/4");
    // Five starts in the same directory, written either way, list it once.
    for (const char* d : {"/home/u", "/home/u/", "/home/u/.", "/home/u/", "/home//u"}) {
        ASSERT_TRUE(RecordRecentDir(dir(), d, true));
    }
    EXPECT_EQ(readLines(lastDirsPath(dir())),
              QStringList({"/1", "/2", "/3", "/4", "/home/u", "", "/7", "/8"}));
    // A list already holding copies is mended at the next start.
    writeBytes(lastDirsPath(dir()), "/a/\r\n/a\r\n/a/\r\n/a\r\n/a/\r\n\r\n/7\r\n/8\r\n");
    ASSERT_TRUE(RecordRecentDir(dir(), "/a", true));
    // All the copies of /a are taken out before it is added as the newest. The slots this frees
    // are filled with "/", which keeps five lines above the three fixed ones.
    EXPECT_EQ(readLines(lastDirsPath(dir())).mid(0, 5), QStringList({"/", "/", "/", "/", "/a"}));
    // Recent files too.
    writeBytes(lastFilesPath(dir()), "/a\r\n/b\r\n/c/./x.txt\r\n/d\r\n/e\r\n");
    ASSERT_TRUE(RecordRecentFile(dir(), "/c/x.txt"));
    EXPECT_EQ(readLines(lastFilesPath(dir()))[0], "/a");
}

// These files hold one entry per line, so a name with a line break would come back as two broken
// entries. A carriage return and U+2028 are refused as well. The bytes are compared at the end
// because a refused call must not have rewritten anything.
TEST_F(HistoryTest, NamesWithLineBreaksAreRefusedAndTheFilesStayWellFormed) {
    ASSERT_TRUE(RecordHistory(dir(), "/d/A.txt", QDateTime::currentDateTime()));
    writeBytes(lastFilesPath(dir()), "/a\r\n/b\r\n/c\r\n/d\r\n/e\r\n");
    writeBytes(lastDirsPath(dir()), "/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n\r\n/7\r\n/8\r\n");
    writeBytes(favoritesPath(dir()), "Favorites\r\nBookmark:=a,/a\r\n");
    const QByteArray before[] = {readBytes(fullHistoryPath(dir())), readBytes(lastFilesPath(dir())),
                                 readBytes(lastDirsPath(dir())), readBytes(favoritesPath(dir()))};
    for (const QString& odd : {QStringLiteral("/d/two\nlines.txt"), QStringLiteral("/d/cr\rhere.txt"),
                               QStringLiteral("/d/sep\u2028x.txt")}) {
        EXPECT_FALSE(RecordHistory(dir(), odd, QDateTime::currentDateTime()));
        EXPECT_FALSE(RecordRecentFile(dir(), odd));
        EXPECT_FALSE(RecordRecentDir(dir(), odd, true));
        // The list is loaded anew for each name, so a bookmark refused in one round cannot cause
        // the failure in the next. The refusal is expected from the save, not from adding the
        // bookmark.
        QList<Favorite> favorites = LoadFavorites(dir()).value();
        AddBookmark(favorites, "n", odd);
        EXPECT_FALSE(SaveFavorites(dir(), favorites));
    }
    EXPECT_EQ(readBytes(fullHistoryPath(dir())), before[0]);
    EXPECT_EQ(readBytes(lastFilesPath(dir())), before[1]);
    EXPECT_EQ(readBytes(lastDirsPath(dir())), before[2]);
    EXPECT_EQ(readBytes(favoritesPath(dir())), before[3]);
}

// The list holds 99 favorites, newest first. Rows are 20 pixels high and start at y = 60, so y =
// 65 is index 0, and y = 50 gives an index that deletes nothing.
TEST_F(HistoryTest, BookmarkRules) {
    QList<Favorite> favorites;
    for (int i = 1; i <= 100; ++i) AddBookmark(favorites, QString::number(i), "/f/" + QString::number(i));
    EXPECT_EQ(favorites.size(), 99);
    EXPECT_EQ(favorites.first().name, "100");
    EXPECT_EQ(favorites.last().name, "2");  // the oldest fell off

    QList<Favorite> one;
    AddBookmark(one, "a", "/a");
    EXPECT_FALSE(DeleteBookmark(one, favoriteIndexAt(50)));  // above the first row
    EXPECT_TRUE(DeleteBookmark(one, favoriteIndexAt(65)));
    ASSERT_TRUE(SaveFavorites(dir(), one));
    // An emptied list still writes its title line.
    EXPECT_EQ(readBytes(favoritesPath(dir())), "Favorites\r\n");

    // After a reset the empty entry stays, below a new bookmark.
    writeBytes(favoritesPath(dir()), "Favorites\r\nBookmark:=\r\n");
    QList<Favorite> reset = LoadFavorites(dir()).value();
    ASSERT_EQ(reset.size(), 1);
    AddBookmark(reset, "n", "/n");
    ASSERT_TRUE(SaveFavorites(dir(), reset));
    EXPECT_EQ(readLines(favoritesPath(dir())), QStringList({"Favorites", "Bookmark:=n,/n", "Bookmark:="}));
}

TEST_F(HistoryTest, BackWalksTheHistoryAndNeverLoops) {
    // The editor is declared before the shell because the shell is given its address; locals are
    // destroyed in reverse order, so the editor outlives it.
    FakeTextEditor editor;
    Shell shell;
    shell.text.setEditor(&editor);
    box.writeDefaultData();
    shell.start({}, box.environment());
    const QString a = box.path("docs/a.txt"), b = box.path("docs/b.txt");
    writeBytes(a, "a");
    writeBytes(b, "b");
    ASSERT_TRUE(shell.files.OpenSelectedFile(a));
    ASSERT_TRUE(shell.files.OpenSelectedFile(b));
    // 999 is the pointer's value before any step back. The first Back goes to entry 0, which is
    // the file already open, and only the second reaches an older one.
    EXPECT_EQ(shell.navigation.historyPointer, 999);
    ASSERT_TRUE(shell.navigation.Back());  // entry 0 is b, the newest
    EXPECT_EQ(shell.navigation.historyPointer, 0);
    EXPECT_EQ(editor.contents, "b");
    EXPECT_EQ(shell.title, "b.txt ( " + b + " ) ");  // Back opens without the star
    ASSERT_TRUE(shell.navigation.Back());
    EXPECT_EQ(shell.navigation.historyPointer, 1);
    EXPECT_EQ(editor.contents, "a");
    ASSERT_TRUE(shell.navigation.Back());  // stays on entry 1
    EXPECT_EQ(shell.navigation.historyPointer, 1);
    ASSERT_TRUE(shell.navigation.Forward());
    EXPECT_EQ(shell.navigation.historyPointer, 0);
    EXPECT_EQ(editor.contents, "b");

    // A vanished newest file: Back steps once to the next entry and stops there.
    QFile::remove(b);
    shell.navigation.historyPointer = 999;
    ASSERT_TRUE(shell.navigation.Back());
    EXPECT_EQ(shell.navigation.historyPointer, 1);
    EXPECT_EQ(editor.contents, "a");
    QFile::remove(a);
    // With both files gone there is nothing left to open: the pointer stays on entry 1 and the
    // status line gives the reason.
    ASSERT_TRUE(shell.navigation.Back());
    EXPECT_EQ(shell.navigation.historyPointer, 1);
    EXPECT_TRUE(shell.status().status.contains("no longer exists"));
}

// The new entry goes in front and the excess is cut from the end, so old0, the newest of the old
// entries, comes right after it.
TEST_F(HistoryTest, AnOvergrownHistoryIsCutBackToItsCapacity) {
    QStringList lines = {QStringLiteral("History"), QStringLiteral("String:=")};
    for (int i = 0; i < 100000; ++i) lines << QStringLiteral("File:=/d/old%1.txt,1 Jan 2026,10:00:00").arg(i);
    ASSERT_TRUE(writeOwnLines(dir() + QStringLiteral("lastfiles_full.vorn"), lines));
    ASSERT_TRUE(RecordHistory(dir(), "/d/new.txt", QDateTime::currentDateTime()));
    const QStringList written = readLines(dir() + QStringLiteral("lastfiles_full.vorn"));
    EXPECT_EQ(written.size(), kHistoryFileLines);
    const QStringList paths = historyPaths();
    ASSERT_GE(paths.size(), 2);
    EXPECT_EQ(paths[0], "/d/new.txt");
    EXPECT_EQ(paths[1], "/d/old0.txt");
}
