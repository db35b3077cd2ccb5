/*
 * Answers questions of place and meaning for the button strips: which button a point falls on,
 * which tile draws it, what a press does and when a strip should show. Two constant tables hold
 * the layout, and the functions keep nothing between calls, so callers pass in the present font
 * size, zoom or visibility. pressAction runs nothing itself; it returns command ids, a menu or a
 * flag for the caller to carry out.
 */
#include "commands/Toolbars.h"

#include "app/CommandIds.h"

#include <algorithm>

namespace toolbars {
namespace {
// The strip stays while the pointer is this near the left edge it stands on.
constexpr int kZoomReach = 50;

// Each row holds a command word, then the top left corners of its normal and hover faces. The
// words must match those compared in pressAction letter for letter, case included.
constexpr Tile kTiles[] = {
    {"Open file", {151, 27}, {176, 27}}, {"New file", {51, 1}, {76, 1}},
    {"Save file", {151, 53}, {126, 53}}, {"Copy", {1, 79}, {26, 79}},
    {"Paste", {1, 53}, {26, 53}},        {"Print", {51, 53}, {76, 53}},
    {"TextEditor", {51, 79}, {76, 79}},  {"MosaEditor", {151, 79}, {176, 79}},
    {"INIEditor", {1, 105}, {26, 105}},  {"HexEditor", {101, 105}, {126, 105}},
};

// The order matters: a button is known elsewhere by its index here, and kBackButton is index 1.
// The places between x 160 and 190 are empty, so navButtonAt gives -1 for x 175.
constexpr NavButton kNav[] = {
    {"tb_fback.bmp", "tb_fback_a.bmp", 10, cmd::BackFile},
    {"tb_back.bmp", "tb_back_a.bmp", 40, cmd::Back},
    {"tb_reload.bmp", "tb_reload_a.bmp", 70, cmd::Reload},
    {"tb_next.bmp", "tb_next_a.bmp", 100, cmd::HistoryForward},
    {"tb_fnext.bmp", "tb_fnext_a.bmp", 130, cmd::NextFile},
    {"tbm_favor.bmp", "tbm_favor_a.bmp", 190, cmd::Favorites},
    {"tbm_history.bmp", "tbm_history_a.bmp", 220, cmd::ShowDetailedHistory},
};

}  // namespace

std::span<const Tile> tiles() {
    return kTiles;
}

std::optional<Tile> tileFor(const QString& word) {
    for (const Tile& t : kTiles) {
        if (word == QLatin1String(t.word)) return t;
    }
    return std::nullopt;
}

// The furthest corners in the table are x 176 and y 105, so 24 x 25 tiles need a sheet of 200 x
// 130.
QSize sheetSize() {
    int w = 0, h = 0;
    for (const Tile& t : kTiles) {
        for (QPoint p : {t.normal, t.hover}) {
            w = std::max(w, p.x() + kTile.width());
            h = std::max(h, p.y() + kTile.height());
        }
    }
    return {w, h};
}

int buttonAt(QPoint pos, int count) {
    // Negative x must go before the division, which rounds toward zero: -5 / 30 would be button 0.
    if (pos.x() < 0 || pos.y() < 1 || pos.y() > 24) return -1;
    const int k = pos.x() / kPitch;
    // However large count is, the strip has room for 540 / 30 = 18 buttons, so the highest index
    // is 17.
    return k < count && k < kStrip.width() / kPitch ? k : -1;
}

ButtonAction pressAction(const QString& word, bool right, const AppState& state,
                         const StatusBarModel& status) {
    ButtonAction a;
    const bool text = state.docKind == words::kText;
    auto run = [&a](const char* id) { a.commands << QLatin1String(id); };
    if (word == u"Open file") {
        run(right ? cmd::ListMode : cmd::OpenFile);
    } else if (word == u"New file") {
        run(cmd::NewFile);
    } else if (word == u"Save file") {
        if (right) {
            // Save as from the Save button wherever it sits on the strip.
            run(cmd::SaveAs);
        } else {
            // An INI table built from another file's text is not that file: Save
            // would write the table's lines over it. The label alone does not say
            // so: it stays "INI" after an INI file for files of other types, and an
            // INI file open as text is saved as any text.
            const bool iniFromText =
                status.fileType == u"INI" && state.docKind == words::kMosa && state.currentExt != u".ini";
            // When the save is held back, the commands stay empty and the press does nothing.
            if (!iniFromText) run(cmd::Save);
        }
    } else if (word == u"Copy" || word == u"Paste") {
        const char* id = word == u"Copy" ? cmd::Copy : cmd::Paste;
        if (!right) {
            run(id);
        } else if (text) {
            // The order counts: everything is selected first, so that the copy or paste that
            // follows works on the whole text. Outside a text a right press does nothing.
            run(cmd::SelectAll);
            run(id);
        }
    } else if (word == u"Print") {
        run(cmd::Print);
    } else if (word == u"TextEditor") {
        if (right)
            a.menu = ButtonAction::TextEditorMenu;
        else
            run(cmd::ShowTextMode);
    } else if (word == u"MosaEditor") {
        if (right)
            a.menu = ButtonAction::MosaEditorMenu;
        else
            run(cmd::ShowTableMode);
    } else if (word == u"INIEditor") {
        a.iniEditor = !right;
    } else if (word == u"HexEditor") {
        if (!right) run(cmd::ShowHexMode);
    }
    return a;
}

// Steps by 2 with no upper limit. Going down, 4 becomes 2, while 3 and 2 stay as they are. The
// right button resets the size on either zoom button.
int zoomedSize(int size, bool zoomIn, bool right) {
    if (right) return kZoomDefault;
    if (zoomIn) return size + 2;
    return size > 3 ? size - 2 : size;
}

int zoomButtonAt(QPoint pos) {
    if (pos.x() < 0 || pos.x() >= kZoomWidth || pos.y() < 0) return -1;
    if (pos.y() < 30) return 0;
    if (pos.y() < 60) return 1;
    return -1;
}

// Showing and staying have different bounds, so the strip does not flicker at the edge. With the
// editor at x 200 it appears at x 0 to 6, then stays up to x 250 at whatever height the pointer
// is.
bool zoomStripWanted(QPoint pos, int editorLeft, bool shownNow) {
    if (shownNow) return pos.x() <= editorLeft + kZoomReach;
    return pos.x() < 7 && pos.y() >= 100 && pos.y() <= 200;
}

bool readZoomStripWanted(QPoint pos, QRect page) {
    return pos.x() >= page.left() && pos.x() < page.left() + kZoomReach && pos.y() >= page.top() &&
           pos.y() <= page.bottom();
}

int readZoomed(int zoom, bool zoomIn, bool right) {
    if (right) return kZoomDefault;
    // Zoomed out to the smallest size, the text stays there rather than vanishing.
    return zoomIn ? zoom + 1 : std::max(1, zoom - 1);
}

std::span<const NavButton> navButtons() {
    return kNav;
}

QRect hintPanelRect(QRect navStrip, int windowWidth) {
    // A window 399 wide gets a panel of 399, one 400 wide a panel of 200.
    const int width = windowWidth < 400 ? windowWidth : windowWidth / 2;
    return QRect(navStrip.left(), navStrip.top() - kHintHeight, width, kHintHeight);
}

int hintTextWidth(int pageAreaWidth, int panelWidth) {
    const int inPanel = panelWidth - 10;
    // With a page area of 1000 and a panel of 400, wanted is 470 and the panel's 390 wins. A page
    // area of 560 leaves 30, under the minimum of 40, so the panel's width is used instead.
    const int wanted = pageAreaWidth - 530;
    return wanted < 40 ? inPanel : std::min(wanted, inPanel);
}

int navButtonAt(int x) {
    for (int i = 0; i < int(std::size(kNav)); ++i) {
        if (x >= kNav[i].x && x < kNav[i].x + 30) return i;
    }
    return -1;
}

}  // namespace toolbars
