#include "files/HistoryPages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(HistoryPages, RowsAndTheirEntries) {
    EXPECT_EQ(historyRowsShown(440), 20);
    EXPECT_EQ(historyRowsShown(450), 20);
    EXPECT_EQ(hoverRowTop(59, 440, 20), -1);
    EXPECT_EQ(hoverRowTop(75, 440, 20), 60);
    EXPECT_EQ(hoverRowTop(425, 440, 20), -1);  // below height - 20
    EXPECT_EQ(history::favoriteIndexAt(60), 0);
    EXPECT_EQ(history::favoriteIndexAt(80), 1);
    EXPECT_EQ(historyEntryAtRowTop(60), 0);
    EXPECT_EQ(historyEntryAtRowTop(100), 2);
}

TEST(HistoryPages, OnlyRowsThatHoldAnEntryAreLit) {
    struct Case {
        int y, rows, top;
    };
    const Case cases[] = {
        {65, 2, 60},   // the first entry
        {99, 2, 80},   // the second, last entry
        {100, 2, -1},  // just below the last entry
        {300, 2, -1},  // far below it, still above the page's bottom
        {65, 0, -1},   // an empty list lights nothing
        {405, 18, -1}, // past height - 20, however many entries there are
    };
    for (const Case& c : cases) EXPECT_EQ(hoverRowTop(c.y, 420, c.rows), c.top) << c.y << " " << c.rows;
}

TEST(HistoryPages, TheHighlightIsNeverDrawnBelowTheLastEntry) {
    const QList<history::Favorite> favorites = {{"Bookmark", "one", "/d/one.txt"}, {"Bookmark", "two", "/d/two.txt"}};
    HistoryPageLook look;
    auto litAt = [&](int hoverTop, int y) {
        QImage page(700, 440, QImage::Format_RGB32);
        HistoryPageState state;
        state.hoverTop = hoverTop;
        QPainter p(&page);
        paintFavoritesPage(p, page.size(), favorites, look, state);
        p.end();
        return QColor(page.pixel(600, y)) == kHistoryRowFill;
    };
    EXPECT_TRUE(litAt(80, 88));    // the second favorite
    EXPECT_FALSE(litAt(100, 108));  // the row under it holds none
    EXPECT_FALSE(litAt(200, 208));

    QList<history::HistoryEntry> entries = {{"/d/a.txt", "1 May 2026", "10:00:00"}};
    QImage page(700, 440, QImage::Format_RGB32);
    HistoryPageState state;
    state.hoverTop = 80;  // the second row of a history of one entry
    {
        QPainter p(&page);
        paintHistoryPage(p, page.size(), entries, look, state);
    }
    EXPECT_NE(QColor(page.pixel(600, 88)), kHistoryRowFill);
}

TEST(HistoryPages, PaintingShowsTheBandTheRowsAndTheHighlight) {
    QImage page(700, 440, QImage::Format_RGB32);
    HistoryPageLook look;
    look.fixed = QColor(10, 20, 30);
    look.pole = QColor(255, 255, 255);
    QList<history::HistoryEntry> entries;
    for (int i = 0; i < 30; ++i) entries.append({QStringLiteral("/d/f%1.txt").arg(i), "1 May 2026", "10:00:00"});
    HistoryPageState state;
    state.hoverTop = 80;
    {
        QPainter p(&page);
        paintHistoryPage(p, page.size(), entries, look, state);
    }
    EXPECT_EQ(QColor(page.pixel(30, 20)), QColor(10, 20, 30));     // title band
    EXPECT_EQ(QColor(page.pixel(5, 5)), QColor(250, 250, 255));    // page colour outside the frame
    EXPECT_EQ(QColor(page.pixel(600, 88)), kHistoryRowFill);       // the highlighted row
}

TEST(HistoryPages, LongDatesAndNamesStopBeforeTheNextColumn) {
    QImage page(900, 200, QImage::Format_RGB32);
    HistoryPageLook look;
    look.pole = QColor(255, 255, 255);
    const QString longName = QStringLiteral("a rather long file name that would run on and on.txt");
    QList<history::HistoryEntry> entries = {{"/d/" + longName, "15 December 2026", "10:33:56 Central European Summer Time"}};
    {
        QPainter p(&page);
        paintHistoryPage(p, page.size(), entries, look, HistoryPageState());
    }
    // The last pixels before each of the next columns stay the page's colour.
    for (int x : {296, 297, 298, 299, 396, 397, 398, 399, 496, 497, 498, 499}) {
        for (int y = 60; y < 76; ++y) EXPECT_EQ(QColor(page.pixel(x, y)), look.pole) << x << "," << y;
    }
}

TEST(HistoryPages, AsManyRowsAsTheHeightOver22) {
    QImage page(700, 2200, QImage::Format_RGB32);  // 100 rows shown, the last at y = 2040
    HistoryPageLook look;
    QList<history::HistoryEntry> entries;
    for (int i = 0; i < 120; ++i) entries.append({QStringLiteral("/d/file%1.txt").arg(i), "1 May 2026", "10:00:00"});
    {
        QPainter p(&page);
        paintHistoryPage(p, page.size(), entries, look, HistoryPageState());
    }
    auto inkInRow = [&](int top) {
        for (int y = top; y < top + 12; ++y) {
            for (int x = 30; x < 120; ++x) {
                if (QColor(page.pixel(x, y)) != look.pole) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inkInRow(60 + 20 * 99));
    EXPECT_FALSE(inkInRow(60 + 20 * 100));
}

TEST(HistoryPages, ClickingARowOpensItsFileAndCloseGoesBack) {
    StartedShell started;
    Shell& shell = started.shell;
    FakeTextEditor& editor = started.editor;
    const Sandbox& box = started.box;
    const QString a = box.path("docs/a.txt"), b = box.path("docs/b.txt");
    writeBytes(a, "a");
    writeBytes(b, "b");
    ASSERT_TRUE(shell.files.OpenSelectedFile(a));
    ASSERT_TRUE(shell.files.OpenSelectedFile(b));
    shell.navigation.showHistoryPage();
    EXPECT_EQ(shell.state().pageView, "vorn_historyfull");
    EXPECT_TRUE(shell.view().pageArea);
    ASSERT_GE(shell.navigation.historyEntries.size(), 2);
    ASSERT_TRUE(shell.navigation.openListRow(80));  // the second row: a.txt
    EXPECT_EQ(editor.contents, "a");
    EXPECT_EQ(shell.state().pageView, "drawmosa");

    shell.navigation.showFavoritesPage();
    ASSERT_TRUE(shell.navigation.addBookmark());
    EXPECT_EQ(shell.navigation.favorites.first().path, a);
    ASSERT_TRUE(shell.navigation.deleteBookmark(45));  // above the first row: nothing
    EXPECT_EQ(shell.navigation.favorites.first().path, a);
    ASSERT_TRUE(shell.navigation.openListRow(60));
    EXPECT_EQ(shell.state().currentFile, a);
    shell.navigation.showFavoritesPage();
    shell.navigation.closeListPage();
    EXPECT_FALSE(shell.view().pageArea);
    EXPECT_TRUE(shell.view().textEditor);
}

TEST(HistoryPages, BookmarksChangeTheFileAsItIsEvenWhenThePageWasNeverShown) {
    StartedShell started;
    Shell& shell = started.shell;
    const QString fav = started.box.programDir() + "favorites.vorn";
    writeBytes(fav, "Favorites\r\nBookmark:=one,/one\r\nBookmark:=two,/two\r\n");
    const QString a = started.file("a.txt", "a");
    ASSERT_TRUE(shell.files.OpenSelectedFile(a));
    ASSERT_TRUE(shell.navigation.addBookmark());  // the favorites page has not been drawn in this run
    EXPECT_EQ(readLines(fav),
              QStringList({"Favorites", "Bookmark:=a.txt," + a, "Bookmark:=one,/one", "Bookmark:=two,/two"}));

    // Another window changes the file while the page shows the old list: the entry
    // on the row is removed, the others stay.
    shell.navigation.showFavoritesPage();
    writeBytes(fav, "Favorites\r\nBookmark:=new,/new\r\nBookmark:=a.txt," + a.toUtf8() +
                        "\r\nBookmark:=one,/one\r\nBookmark:=two,/two\r\n");
    ASSERT_TRUE(shell.navigation.deleteBookmark(85));  // the second row as shown: one
    EXPECT_EQ(readLines(fav),
              QStringList({"Favorites", "Bookmark:=new,/new", "Bookmark:=a.txt," + a, "Bookmark:=two,/two"}));
    EXPECT_EQ(shell.navigation.favorites.size(), 3);
}
