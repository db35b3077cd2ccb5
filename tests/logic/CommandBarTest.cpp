/*
 * Tests the command bar's decisions as plain functions: finding files by name, what Enter does
 * with a typed text, the columns and rows of the result list, and the folder an explorer command
 * names. Paths come from fixed lists and sets and the existence checks are passed in as callbacks,
 * so the expected results do not depend on the disk.
 */
#include "commands/CommandBar.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace commandbar;

TEST(CommandBar, NamesAreFoundByTheirBeginningInHistoryThenFavoritesEachPathOnce) {
    // Seven entries come down to three. The empty path, areport.txt, which has "rep" only in the
    // middle, the repeated Report.txt and the favorite already found in the history all drop out.
    const QStringList history = {QStringLiteral("/a/Report.txt"), QString(),
                                 QStringLiteral("/d/Reports.mosa"), QStringLiteral("/x/areport.txt"),
                                 QStringLiteral("/a/Report.txt")};
    const QStringList favorites = {QStringLiteral("/d/Reports.mosa"), QStringLiteral("/f/report-old.ini")};
    for (const char* typed : {"rep", "Rep", "REP"}) {
        const std::vector<Found> found = findByName(QString::fromLatin1(typed), history, favorites);
        // Stops the test on a wrong size, since the lines below index three elements.
        ASSERT_EQ(found.size(), 3u) << typed;
        EXPECT_EQ(found[0], (Found{QStringLiteral("Report.txt"), QStringLiteral("/a/Report.txt")}));
        EXPECT_EQ(found[1].path, u"/d/Reports.mosa");
        EXPECT_EQ(found[2].path, u"/f/report-old.ini");
    }
    // Every name begins with an empty text, yet it must not list everything.
    EXPECT_TRUE(findByName(QString(), history, favorites).empty());
    // The directory part does not count: "a" finds nothing named a...
    EXPECT_TRUE(findByName(QStringLiteral("a/"), history, favorites).empty());
}

TEST(CommandBar, EnterOpensFilesListsDirectoriesAndIgnoresWhatIsNotThere) {
    // The bare "7" makes a number that is also a file, which shows that the file check comes
    // before the reading as a line number.
    const QSet<QString> files = {QStringLiteral("/home/u/notes.txt"), QStringLiteral("7")};
    const QSet<QString> dirs = {QStringLiteral("/home/u"), QStringLiteral("/home"), QStringLiteral("/")};
    const auto isFile = [&](const QString& p) { return files.contains(p); };
    const auto isDir = [&](const QString& p) { return dirs.contains(p); };
    struct Case {
        const char* text;
        EnterKind kind;
        const char* path;
        bool missingName = false;
        int line = 0;
    } cases[] = {
        {"quillbox:reset", EnterKind::ResetSettings, ""},
        {"/home/u/notes.txt", EnterKind::OpenFile, "/home/u/notes.txt"},
        {"/home/u", EnterKind::OpenDirectory, "/home/u"},
        {"/home/u/new.txt", EnterKind::OpenDirectory, "/home/u", true},  // a missing file in a real directory
        {"/missing/x.txt", EnterKind::Nothing, ""},
        {"", EnterKind::Nothing, ""},
        {"just words", EnterKind::Nothing, ""},
        {"~", EnterKind::OpenDirectory, "/home/u"},  // the home directory, as in a shell
        {"~/notes.txt", EnterKind::OpenFile, "/home/u/notes.txt"},
        {"~u/notes.txt", EnterKind::Nothing, ""},  // another user's home is not guessed at
        {"3", EnterKind::GoToLine, "", false, 3},  // a number that names nothing is a line
        {" 120 ", EnterKind::GoToLine, "", false, 120},
        {"0", EnterKind::Nothing, ""},
        {"7", EnterKind::OpenFile, ""},  // a file named with a number is opened
        {"/home", EnterKind::OpenDirectory, "/home"},
    };
    for (const Case& c : cases) {
        // The last argument replaces a leading "~": "~/notes.txt" becomes /home/u/notes.txt, which
        // the file set contains. For /home/u/new.txt neither check succeeds, so the parent is
        // tried and missingName is set; /missing is no known directory, so that text leads to
        // nothing.
        const EnterAction a =
            decideEnter(QString::fromUtf8(c.text), isFile, isDir, QStringLiteral("/home/u"));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.missingName, c.missingName) << c.text;
        EXPECT_EQ(a.line, c.line) << c.text;
        // An empty path in a row means it is not compared, as for "7", where only the kind is
        // checked.
        if (*c.path) {
            EXPECT_EQ(a.path, QString::fromUtf8(c.path)) << c.text;
        }
    }
}

// Where there is room, the path column ends 25 before the panel's edge: 400 + 575 = 975 of 1000,
// and 223 + 238 = 461 of 486. At 555 it still starts at 400 and gets 130.
TEST(CommandBar, ResultRowsKeepRoomForThePathInANarrowPanel) {
    struct Case {
        int width, pathLeft, pathWidth;
    } cases[] = {
        {1000, 400, 575},  // wide: the path column at x = 400
        {555, 400, 130},   // just wide enough for that
        {486, 223, 238},   // the bar beside the default toolbar: half way across
        {40, 30, 0},       // too narrow for anything: nothing negative
    };
    for (const Case& c : cases) {
        const commandbar::ResultColumns columns = commandbar::resultColumns(c.width);
        EXPECT_EQ(columns.pathLeft, c.pathLeft) << c.width;
        EXPECT_EQ(columns.pathWidth, c.pathWidth) << c.width;
        EXPECT_EQ(columns.nameLeft, 30);
        // The name must end before the path begins. At width 40 both columns start at 30, so
        // together with the check below the name width can only be 0.
        EXPECT_LE(columns.nameLeft + columns.nameWidth, columns.pathLeft) << c.width;
        EXPECT_GE(columns.nameWidth, 0);
    }
}

TEST(CommandBar, OnlyADecimalNumberIsALine) {
    EXPECT_EQ(lineNumber(QStringLiteral("120")), 120);
    EXPECT_EQ(lineNumber(QStringLiteral(" 7 ")), 7);
    for (const char* bad : {"", "abc", "0", "-3", "0x10", "12a"})
        EXPECT_FALSE(lineNumber(QString::fromLatin1(bad))) << bad;
    // F2 puts the position at 20: the first Down highlights the first row.
    EXPECT_EQ(rowOf(20), -1);
    // At the tested positions the row is position / 20 - 2: 40 gives 0, 60 gives 1, and 20 gives
    // -1, which means no row.
    EXPECT_EQ(rowOf(40), 0);
    EXPECT_EQ(rowOf(60), 1);
    EXPECT_EQ(modeCaption(Mode::Address), u"Adress");
    EXPECT_EQ(modeCaption(Mode::GoTo), u"Go to ...");
}

// The command name matches in any case and spaces around the text are ignored. A file URL becomes
// a local path with its percent codes decoded, %2C to a comma and %20 to a space. The folder there
// ends in ")" itself, so the last parenthesis closes the command, not the first.
TEST(CommandBar, ReadydirAndReadydiscNameTheFolderTheExplorerLists) {
    const struct {
        const char* typed;
        const char* folder;  // nullptr: no explorer command
    } cases[] = {
        {"readydir(/home/ann/Docs)", "/home/ann/Docs"},
        {"  readydisc(/)  ", "/"},
        {"ReadyDir(/tmp)", "/tmp"},
        {"readydir(file:///tmp/A%2C%20(b))", "/tmp/A, (b)"},
        {"readydir(/tmp", nullptr},
        {"openurl(/tmp)", nullptr},
        {"/tmp", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> folder = commandbar::explorerCommandFolder(QString::fromUtf8(c.typed));
        // For an expected folder, value_or turns a missing result into a readable mismatch instead
        // of reading an empty optional.
        if (c.folder)
            EXPECT_EQ(folder.value_or("(none)"), QString::fromUtf8(c.folder)) << c.typed;
        else
            EXPECT_FALSE(folder.has_value()) << c.typed;
    }
}
