/*
 * Tests the open and save panel from its pure helpers up to its background reader. Clicks, masks,
 * mounts and history entries go in as plain values, and rows, rectangles and docking sides come
 * out, so these parts need no window. The handle test goes one step further: it stores dragged
 * sizes in size.ini and reads them back. The directory tests work on real files in a sandbox,
 * first through listDirectory and then through DirectoryReader, which needs a running event loop
 * to deliver its listing.
 */
#include "openpanel/DirectoryListing.h"
#include "openpanel/OpenFilePanel.h"
#include "openpanel/PanelLists.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

TEST(OpenFilePanelLists, FileTypeClicksSetTheMaskAndTheHeaderLabel) {
    struct Case {
        int x, y;
        const char* mask;  // nullptr: the click chooses nothing
        const char* label;
    };
    // The entries stand in two columns, so points in the right one are given as a distance from
    // the list's right edge.
    const int width = 180;
    const Case cases[] = {
        {20, 50, "*.*", "All files"},
        {20, 100, "*.txt;*.mosa", "All text files"},
        {20, 140, "*.htm;*.html;*.shtml", "All HTML files"},
        {20, 190, "*.mosa;*.vorn;*.zeb", "All formats by Company Norvane"},
        {20, 222, "*.txt", "*.txt"},
        {width - 20, 222, "*.mosa", "*.mosa"},
        {width - 20, 267, "*.ini", "*.ini"},
        {10, 357, "*.ttf", "*.ttf"},
        {width - 20, 357, nullptr, nullptr},  // TTF stands alone in its row
        {90, 222, nullptr, nullptr},          // between the columns
        {20, 72, nullptr, nullptr},           // between two groups
        {20, 20, nullptr, nullptr},           // the title band
    };
    for (const Case& c : cases) {
        const int i = fileTypeAt(c.x, c.y, width);
        // A miss must be -1 and ends the case here, since there is no entry to compare a mask or
        // label with.
        if (!c.mask) {
            EXPECT_EQ(i, -1) << c.x << "," << c.y;
            continue;
        }
        // This one is an ASSERT because i is used as an index on the next lines.
        ASSERT_GE(i, 0) << c.x << "," << c.y;
        EXPECT_EQ(fileTypeEntries()[i].mask, c.mask) << c.x << "," << c.y;
        EXPECT_EQ(fileTypeEntries()[i].label, c.label) << c.x << "," << c.y;
    }
}

TEST(OpenFilePanelLists, MasksLetThroughTheirExtensionsOnly) {
    struct Case {
        const char* name;
        const char* mask;
        bool shown;
    };
    const Case cases[] = {
        {"Font.TTF", "*.ttf", true},
        {"font.ttf.txt", "*.ttf", false},
        {"notes.txt", "*.ttf", false},
        {"a.mosa", "*.txt;*.mosa", true},
        {"README", "*.*", true},
        {"unit.~pas", "*.~pas", true},
        {"unit.pas", "*.~pas", false},
        {"page.shtml", "*.htm;*.html;*.shtml", true},
        {"page.htmlx", "*.htm;*.html", false},
    };
    // Case does not count and the extension must end the name: Font.TTF passes *.ttf, font.ttf.txt
    // does not. *.* also lets through README, which has no dot.
    for (const Case& c : cases) EXPECT_EQ(matchesMask(c.name, c.mask), c.shown) << c.name << " " << c.mask;
}

TEST(OpenFilePanelLists, DisksRowsComeFromTheMountTable) {
    // The proc mount yields no row, so four mounts give three rows and the disc moves up to index
    // 2.
    const QList<Volume> volumes = volumesFromMounts({{"/", "ext4", "system"},
                                                     {"/proc", "proc", ""},
                                                     {"/home", "xfs", "home"},
                                                     {"/media/u/DISC", "iso9660", "DISC"}});
    const QList<DiskRow> rows = diskRows(volumes);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text, "( / ) - system");
    EXPECT_EQ(rows[0].typeText, "Local drive");
    EXPECT_EQ(rows[2].text, "( /media/u/DISC )");
    EXPECT_EQ(rows[2].typeText, "LaserDisk drive");
    EXPECT_EQ(rows[0].y, 40);
    EXPECT_EQ(rows[1].y - rows[0].y, 30);
    EXPECT_EQ(rows[2].y - rows[1].y, 30);
    // The rows start at 40, 70 and 100. 110 therefore falls in row 2, 140 is below the last row
    // and 10 is above the first.
    EXPECT_EQ(diskRowAt(rows[2].y + 10, 3), 2);
    EXPECT_EQ(diskRowAt(rows[2].y + 40, 3), -1);
    EXPECT_EQ(diskRowAt(10, 3), -1);
}

TEST(OpenFilePanelLists, ALongHistoryPathIsCutAndEndsInDots) {
    const QFontMetrics fm(QFont(QStringLiteral("Sans"), 8));
    const QString shortPath = QStringLiteral("/home/u/a.txt");
    const QString longPath = QStringLiteral("/home/u/") + QString(200, u'x') + QStringLiteral(".txt");
    const int room = 300;
    EXPECT_EQ(cutPathToFit(shortPath, fm, room), shortPath);
    const QString cut = cutPathToFit(longPath, fm, room);
    EXPECT_TRUE(cut.endsWith(" ...")) << cut.toStdString();
    // The four characters taken off are the blank and three dots, so what remains must be an
    // unaltered beginning of the path.
    EXPECT_TRUE(longPath.startsWith(cut.chopped(4)));
    EXPECT_LE(fm.horizontalAdvance(cut), room);
    // Guards against cutting too much: less than the width of two more letters may stay unused.
    EXPECT_GT(fm.horizontalAdvance(cut), room - fm.horizontalAdvance(u'x') * 2);

    // Empty history entries keep their places in the store but take no row.
    const QList<history::HistoryEntry> entries = {
        {longPath, {}, {}}, {QString(), {}, {}}, {shortPath, {}, {}}, {QStringLiteral("/third"), {}, {}}};
    // Three entries have a path but the limit is two rows, so /third is left out; the empty entry
    // does not use up a row.
    const QList<HistoryRow> rows = historyRows(entries, 2, 500, fm, room);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].shown, cut);
    EXPECT_EQ(rows[0].path, longPath);
    EXPECT_EQ(rows[1].path, shortPath);
    // The first row lies 25 pixels below the strip's top at 500, the next one 20 further down.
    EXPECT_EQ(rows[0].y, 525);
    EXPECT_EQ(rows[1].y, 545);
    // The pointer on the title band highlights nothing; on the rows their own row.
    EXPECT_EQ(historyRowAt(510, 500, 2), -1);
    EXPECT_EQ(historyRowAt(530, 500, 2), 0);
    EXPECT_EQ(historyRowAt(559, 500, 2), 1);
    EXPECT_EQ(historyRowAt(561, 500, 2), -1);
}

TEST(OpenFilePanelGeometry, ListsShareTheWidthAndTheStripEndsAboveTheBottom) {
    const PanelMetrics m;  // the defaults: width 385, list origin (1, 1)
    const PanelGeometry g = panelGeometry(m, QSize(385, 600), 1, false);
    // The first column covers x 1 to 180; after a gap of ten pixels the second starts at 1 + 180 +
    // 10 = 191.
    EXPECT_EQ(g.listWidth, 180);
    EXPECT_EQ(g.directoryList, QRect(1, 31, 180, 499));
    EXPECT_EQ(g.quickFind.topLeft(), QPoint(191, 31));
    // QRect::bottom() is the last row inside the rectangle, so + 11 means ten free pixels between
    // the two.
    EXPECT_EQ(g.fileList.top(), g.quickFind.bottom() + 11);
    EXPECT_EQ(g.fileList.bottom(), g.directoryList.bottom());
    // The strip ends at 540 + 50 = 590, ten pixels above the panel's bottom. The directory list
    // ends at 31 + 499 = 530, which leaves the same gap above the strip.
    EXPECT_EQ(g.historyStrip, QRect(1, 540, 369, 50));
    EXPECT_TRUE(g.nameEntry.isEmpty());
    EXPECT_EQ(g.historyRoom, 385 - 1 - 45);

    // While saving, the history strip gives way to the name entry and the extension box, which
    // stand side by side below the lists.
    const PanelGeometry saving = panelGeometry(m, QSize(385, 600), 1, true);
    EXPECT_TRUE(saving.historyStrip.isEmpty());
    EXPECT_EQ(saving.extensionBox.right(), 385 - 11);
    EXPECT_EQ(saving.nameEntry.left(), saving.directoryList.left());
    EXPECT_LT(saving.nameEntry.right(), saving.extensionBox.left());
    EXPECT_GT(saving.nameEntry.top(), saving.directoryList.bottom());
}

TEST(OpenFilePanelGeometry, DockingShrinksTheEditorArea) {
    PanelMetrics m;
    m.width = 300;
    const QRect area(1, 1, 1000, 700);
    const PanelPlacement right = placePanel(m, area, PanelDock::Right, {});
    // The editor covers x 1 to 690 and the panel 701 to 1000, so ten pixels stay free between them
    // and the panel ends exactly where the area does.
    EXPECT_EQ(right.editor, QRect(1, 1, 1000 - 300 - 10, 700));
    EXPECT_EQ(right.panel, QRect(right.editor.right() + 11, 1, 300, 700));
    EXPECT_EQ(right.panel.right(), area.right());

    const PanelPlacement left = placePanel(m, area, PanelDock::Left, {});
    EXPECT_EQ(left.panel, QRect(1, 1, 300, 700));
    // On this side the gap is five pixels, not ten: the panel covers x 1 to 300 and the editor
    // starts at 306.
    EXPECT_EQ(left.editor.left(), 1 + 300 + 5);
    EXPECT_EQ(left.editor.right(), area.right());

    const PanelPlacement floating = placePanel(m, area, PanelDock::Float, QPoint(200, 50));
    // A floating panel lies over the editor, which therefore keeps the whole area.
    EXPECT_EQ(floating.editor, area);
    EXPECT_EQ(floating.panel.topLeft(), QPoint(200, 50));
}

TEST(OpenFilePanelGeometry, ReleasingTheCornerDocksNearTheEdgesAndFloatsBetween) {
    struct Case {
        int x;
        PanelDock dock;
    };
    // A window 1000 wide and a panel 385 wide: right from 565 on.
    const Case cases[] = {{10, PanelDock::Left},   {49, PanelDock::Left},   {50, PanelDock::Float},
                          {564, PanelDock::Float}, {565, PanelDock::Right}, {990, PanelDock::Right}};
    // The margin is 50 pixels at either side: 565 + 385 = 950 is 50 short of the window's right
    // edge, and on the left 49 still docks while 50 floats.
    for (const Case& c : cases) EXPECT_EQ(dockFor(QPoint(c.x, 300), 1000, 385), c.dock) << c.x;
    EXPECT_TRUE(onDragCorner(QPoint(3, 24)));
    EXPECT_FALSE(onDragCorner(QPoint(25, 3)));
    // The handle sits at the right edge around half the height, 300 here: ten pixels below the
    // middle hits it, 40 below misses.
    EXPECT_TRUE(onWidthHandle(QPoint(380, 310), QSize(385, 600)));
    EXPECT_FALSE(onWidthHandle(QPoint(380, 340), QSize(385, 600)));
    // This handle sits just above the strip's top at 540 and around half the width, so x 190 hits
    // it and x 100 does not.
    EXPECT_TRUE(onHistoryHandle(QPoint(190, 535), QSize(385, 600), 540));
    EXPECT_FALSE(onHistoryHandle(QPoint(100, 535), QSize(385, 600), 540));
}

TEST(OpenFilePanelGeometry, DraggingTheHandlesWritesSizeIni) {
    Sandbox box;
    Settings settings;
    settings.size = ProfileFile(box.path(QStringLiteral("skin/size.ini")));
    QDir().mkpath(box.path(QStringLiteral("skin")));
    // Nothing has been stored here yet, so these are the default values that the drag below starts
    // from.
    const PanelMetrics before = readPanelMetrics(settings);
    EXPECT_EQ(before.historyRows, 1);
    EXPECT_EQ(before.width, 385);

    // The strip of one row starts at 540 in a panel 600 high; 60 pixels up adds three rows.
    const int stripTop = panelGeometry(before, QSize(385, 600), 1, false).historyStrip.top();
    // A history row is 20 pixels high, so 60 pixels give 1 + 3 = 4 rows. The stored height grows
    // by the same amount, from 50 to 110.
    const HistoryDrag drag = historyAfterDrag(stripTop - 60, 600, before);
    EXPECT_EQ(drag.rows, 4);
    EXPECT_EQ(drag.stripTop, stripTop - 60);
    ASSERT_TRUE(storeHistoryRows(settings, drag));
    // 450 lies between the limits for a window 1000 wide, so it is stored as dragged; the clamped
    // values are checked at the end.
    ASSERT_TRUE(storePanelWidth(settings, widthAfterDrag(450, 1000)));
    const QString written = QString::fromLatin1(readBytes(settings.size.path()));
    EXPECT_TRUE(written.contains("[OpenFile]")) << written.toStdString();
    EXPECT_TRUE(written.contains("LastfilesCount=4")) << written.toStdString();
    EXPECT_TRUE(written.contains("LastfilesHeight=110")) << written.toStdString();
    // Reading the metrics again shows that the stored keys are the ones the panel starts from next
    // time.
    const PanelMetrics after = readPanelMetrics(settings);
    EXPECT_EQ(after.historyRows, 4);
    EXPECT_EQ(after.width, 450);

    // Dragged past the ends: no negative rows, and the lists keep some height.
    EXPECT_EQ(historyAfterDrag(590, 600, before).rows, 0);
    // A drag to the very top asks for more rows than fit, so the row count is capped to leave the
    // directory list at least 40 pixels.
    const HistoryDrag top = historyAfterDrag(0, 600, before);
    EXPECT_GE(panelGeometry(before, QSize(385, 600), top.rows, false).directoryList.height(), 40);
    EXPECT_EQ(widthAfterDrag(20, 1000), kMinPanelWidth);
    EXPECT_EQ(widthAfterDrag(5000, 1000), 900);
}

TEST(OpenFilePanelState, AnUnnamedTextOffersItsFirstLineAsTheName) {
    struct Case {
        QString text, name;
    };
    // The name ends at the first line break, loses slashes, tabs, nul characters and outer blanks,
    // and is cut to 64 characters: "  a/b\tc  " becomes "abc". An empty first line gives an empty
    // name and does not fall through to the second.
    const Case cases[] = {
        {"Shopping list\nmilk\n", "Shopping list"},
        {"  a/b\tc  \r\nmore", "abc"},
        {QString(100, u'x'), QString(64, u'x')},
        {"\nsecond", ""},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("byte"), "nulbyte"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameFromFirstLine(c.text), c.name) << c.text.toStdString();
}

TEST(OpenFilePanelState, OpenFileTwiceClosesAndListsToggleBack) {
    OpenFilePanel panel;
    // In these calls toggle returns whether the panel is open afterwards, so the second call with
    // the same command gives false.
    EXPECT_TRUE(panel.toggle(QStringLiteral("openfile")));
    EXPECT_FALSE(panel.toggle(QStringLiteral("openfile")));
    EXPECT_FALSE(panel.panelShown);
    // "Save as ..." on an open panel turns it to saving; a second one closes it.
    panel.toggle(QStringLiteral("openfile"));
    EXPECT_TRUE(panel.toggle(QStringLiteral("saveasfile")));
    EXPECT_TRUE(panel.saving());
    EXPECT_FALSE(panel.toggle(QStringLiteral("saveasfile")));
    panel.toggleList(kDisksList);
    EXPECT_EQ(panel.panelList, kDisksList);
    panel.toggleList(kFileTypesList);  // any header button brings the directory list back
    EXPECT_TRUE(panel.panelList.isEmpty());
    panel.panelSide = QStringLiteral("right");
    EXPECT_EQ(panel.dock(), PanelDock::Right);
    // Floating takes precedence over the stored side, which stays "right".
    panel.floating = true;
    EXPECT_EQ(panel.dock(), PanelDock::Float);
}

namespace {
// Gives each test a fresh directory with names in mixed case, hidden entries and a link to a
// directory, so that sorting, filtering and link handling show up in one listing.
struct DirectoryListingTest : ::testing::Test {
    Sandbox box;
    // Must stay below box: members are initialised in the order of their declaration, and this
    // path is taken from the sandbox.
    QString dir = box.path(QStringLiteral("listed"));
    void SetUp() override {
        for (const char* f : {"b.txt", "A.txt", "c.MOSA", ".hidden"})
            writeBytes(dir + u'/' + QLatin1String(f), "x");
        for (const char* d : {"Zed", "alpha", ".git"}) QDir().mkpath(dir + u'/' + QLatin1String(d));
        QFile::link(dir + QStringLiteral("/alpha"), dir + QStringLiteral("/linked"));
    }
};
}  // namespace

TEST_F(DirectoryListingTest, DirectoriesAndFilesApartSortedWithoutHiddenEntries) {
    const DirectoryListing l = listDirectory(dir);
    EXPECT_TRUE(l.error.isEmpty());
    // Sorting ignores case; by character codes Zed would come before alpha. The link counts as a
    // directory because its target is one.
    EXPECT_EQ(l.dirs, QStringList({"alpha", "linked", "Zed"}));
    EXPECT_EQ(l.files, QStringList({"A.txt", "b.txt", "c.MOSA"}));
}

TEST_F(DirectoryListingTest, ADirectoryThatCannotBeReadGivesEmptyListsAndAMessage) {
    // One path does not exist and the other is a regular file; either way the message must name
    // the path that was asked for.
    for (const QString& bad : {box.path(QStringLiteral("missing")), dir + QStringLiteral("/b.txt")}) {
        const DirectoryListing l = listDirectory(bad);
        EXPECT_TRUE(l.dirs.isEmpty());
        EXPECT_TRUE(l.files.isEmpty());
        EXPECT_TRUE(l.error.contains(bad)) << l.error.toStdString();
    }
}

TEST_F(DirectoryListingTest, TheReaderDeliversOnlyTheLastDirectoryAskedFor) {
    DirectoryReader reader;
    QList<DirectoryListing> listed;
    QObject::connect(&reader, &DirectoryReader::listed, [&](const DirectoryListing& l) { listed << l; });
    // No event loop runs between the two calls, so the second request replaces the first before
    // anything is delivered. The listing of the missing directory must never arrive.
    reader.read(box.path(QStringLiteral("missing")));
    reader.read(dir);
    // qWaitFor keeps processing events while it waits, which lets the reader hand over its result;
    // after five seconds it gives up and the test fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.busy(); }, 5000));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].dir, dir);
    EXPECT_EQ(listed[0].files.size(), 3);
}

TEST(OpenFilePanelLists, HistoryListRowsFollowTheWordsOfTheHistoryFile) {
    const QList<history::HistoryEntry> entries = {
        {QStringLiteral("/docs/notes.txt"), QStringLiteral("3 February 2011"), QStringLiteral("14:05")},
        {QString(), QString(), QString()},  // an empty line of the file
        {QStringLiteral("/docs/t.mosa"), QStringLiteral("4 February 2011"), QStringLiteral("9:00")},
    };
    // Each word picks a column in the given order. "at" is not a known column, so it appears in
    // the row as it stands.
    const QList<HistoryListRow> named = historyListRows(
        entries, {QStringLiteral("date"), QStringLiteral("FullFileName"), QStringLiteral("at")});
    // The empty entry gives no row, so index 1 is the third entry.
    ASSERT_EQ(named.size(), 2);
    EXPECT_EQ(named[0].text, " 3 February 2011   /docs/notes.txt   at");
    EXPECT_EQ(named[1].path, "/docs/t.mosa");
    // The files the program writes name no columns: name, path, date and time.
    EXPECT_EQ(historyListRows(entries, {}).at(0).text,
              " notes.txt   /docs/notes.txt   3 February 2011   14:05");
}
