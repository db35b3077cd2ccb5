/*
 * Checks what browserMenuLayout shows and hides for each context name, where the empty name gives
 * the general menu. A table of context, command and expected visibility is looked up through
 * shown(). A second pass then takes whatever three of the contexts hide and asks the general
 * layout about the same entries, because a layout may leave an item alone and an item hidden
 * earlier must not depend on that.
 */
#include "app/CommandIds.h"
#include "app/MenuTable.h"

#include <gtest/gtest.h>

namespace {

// The visibility the layout gives a command, or -1 when it leaves it alone.
int shown(const BrowserMenuLayout& l, const char* command) {
    // The first entry for a command decides. Names are compared as text through QLatin1String,
    // since == on two const char* would compare addresses.
    for (const auto& [c, visible] : l.items) {
        if (QLatin1String(c) == QLatin1String(command)) return visible ? 1 : 0;
    }
    return -1;
}

}  // namespace

TEST(BrowserMenu, EachPlaceShowsItsOwnItems) {
    struct Case {
        const char* context;
        const char* command;
        int visible;
    };
    const Case cases[] = {
        {"", cmd::ShowDetailedHistory, 1},
        {"", cmd::Favorites, 1},
        {"", cmd::AddBookmark, 0},
        {"", cmd::DeleteBookmark, 0},
        {"", cmd::RecentDir1, 1},
        {"", cmd::Copy, 1},
        {"favorites", cmd::AddBookmark, 1},
        {"favorites", cmd::DeleteBookmark, 1},
        {"favorites", cmd::RecentDir3, 0},
        {"favorites", cmd::OpenProgramDir, 0},
        {"favorites", cmd::DeleteFile, 0},
        {"lastfiles", cmd::ShowDetailedHistory, 1},
        {"lastfiles", cmd::Favorites, 1},
        {"lastfiles", cmd::BackToPast, 1},
        {"lastfiles", cmd::ExportToTextEditor, 1},
        {"lastfiles", cmd::AddBookmark, 0},
        {"lastfiles", cmd::Copy, 0},
        {"lastfiles", cmd::RecentDir5, 0},
        // Over the explorer's page: its folders and files, no editing.
        {"explorer", cmd::DeleteFile, 1},
        {"explorer", cmd::OpenDirectoryInFileManager, 1},
        {"explorer", cmd::OpenProgramDir, 1},
        {"explorer", cmd::Copy, 0},
        {"explorer", cmd::AddBookmark, 0},
        {"explorer", cmd::ExportToTextEditor, 0},
        // The open cell editor's menu: the cell's items and nothing else.
        {"mosaedit", cmd::Copy, 1},
        {"mosaedit", cmd::Paste, 1},
        {"mosaedit", cmd::Cut, 1},
        {"mosaedit", cmd::SelectAll, 1},
        {"mosaedit", cmd::MoveCellToLeft, 1},
        {"mosaedit", cmd::IgnoreCellStyle, 1},
        {"mosaedit", cmd::RecentDir1, 0},
        {"mosaedit", cmd::OpenProgramDir, 0},
        {"mosaedit", cmd::DeleteFile, 0},
        {"mosaedit", cmd::BackToPast, 0},
        {"mosaedit", cmd::ShowDetailedHistory, 0},
        {"mosaedit", cmd::ExportToTextEditor, 0},
        {"mosaedit", cmd::CommandBarAddress, 0},
        {"mosaedit", cmd::AddBookmark, 0},
        {"mosaedit", cmd::SaveCurrentFileHere, 0},
        {"", cmd::MoveCellToLeft, 1},
        {"", cmd::IgnoreCellStyle, 1},
    };
    for (const Case& c : cases) {
        // A row with 0 demands an explicit hide: a command the layout does not list gives -1 and
        // fails against 0 as well as against 1.
        EXPECT_EQ(shown(browserMenuLayout(QString::fromLatin1(c.context)), c.command), c.visible)
            << c.context << " " << c.command;
    }
    // Whatever a place hid, the general menu shows again.
    for (const char* place : {"favorites", "lastfiles", "mosaedit"}) {
        for (const auto& [c, visible] : browserMenuLayout(QString::fromLatin1(place)).items) {
            if (visible) continue;
            // The general menu hides the two bookmark commands itself. So AddBookmark, hidden by
            // lastfiles, must be 0 there too, while DeleteFile, hidden by favorites, must come
            // back as 1.
            const bool bookmark = QLatin1String(c) == QLatin1String(cmd::AddBookmark) ||
                                  QLatin1String(c) == QLatin1String(cmd::DeleteBookmark);
            // The eighth directory is shown by no menu (the table hides it).
            const int expected = QLatin1String(c) == QLatin1String(cmd::FurtherDir8) ? -1 : bookmark ? 0 : 1;
            EXPECT_EQ(shown(browserMenuLayout(QString()), c), expected) << place << " " << c;
        }
        for (const auto& [menu, visible] : browserMenuLayout(QString::fromLatin1(place)).submenus) {
            if (visible) continue;
            // One entry that shows the submenu is enough, wherever it is in the list. A submenu
            // the general layout does not mention leaves this false and fails.
            bool general = false;
            for (const auto& [m, v] : browserMenuLayout(QString()).submenus)
                general |= QLatin1String(m) == QLatin1String(menu) && v;
            EXPECT_TRUE(general) << place << " " << menu;
        }
    }
}
