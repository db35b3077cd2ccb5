#pragma once

#include "app/AppState.h"
#include "app/ViewState.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <span>

// The three button strips: the main toolbar (its buttons from toolbar.vorn), the
// zoom strip beside the text editor and the mini-navigation strip in the status area.
namespace toolbars {

// Main toolbar: a 540 x 25 strip, buttons 30 pixels apart, each face a 24 x 25
// tile of the skin's sprite sheet "toolbar.bmp".
inline constexpr QSize kStrip{540, 25};
inline constexpr int kLeft = 20;  // the strip's left edge in the window
inline constexpr int kPitch = 30;
inline constexpr QSize kTile{24, 25};
inline constexpr quint32 kBackground = 16445680;  // red 240, green 240, blue 250

struct Tile {
    const char* word;
    QPoint normal;
    QPoint hover;
};
std::span<const Tile> tiles();
// The tile of a button's command word; none for a word the sheet has no face for.
std::optional<Tile> tileFor(const QString& word);
// Where the sheet must reach for every tile: the generator draws it this size.
QSize sheetSize();

// The button under a press or the pointer: inside button k's 30 x 25 box, y from
// 1 to 24; -1 elsewhere.
int buttonAt(QPoint pos, int count);
// The command bar starts one place right of the last button.
inline int commandBarLeft(int toolbarLeft, int count) {
    return toolbarLeft + kPitch * count + kPitch;
}

// What a press on a button does: commands to run in turn, or a menu to open
// under the button, or the INI editor on the editor's text.
struct ButtonAction {
    QStringList commands;
    enum Menu { NoMenu, TextEditorMenu, MosaEditorMenu } menu = NoMenu;
    bool iniEditor = false;
};
ButtonAction pressAction(const QString& word, bool rightButton, const AppState& state,
                         const StatusBarModel& status);

// Zoom strip: 27 pixels wide over the editor's left edge; zoom in at y 0-30, out
// at 30-60. The editor's font size after a press.
inline constexpr int kZoomWidth = 27;
inline constexpr int kZoomDefault = 8;
int zoomedSize(int size, bool zoomIn, bool rightButton);
// -1 none, 0 zoom in, 1 zoom out.
int zoomButtonAt(QPoint pos);
// The strip shows when the pointer touches the window's left edge beside the editor
// (x < 7, y 100-200) and goes when it is over 50 pixels right of the editor's edge.
bool zoomStripWanted(QPoint windowPos, int editorLeft, bool shownNow);
// Over a read page the strip shows while the pointer is within 50 pixels of the
// page's left edge, and its buttons change the page's zoom a point at a time.
bool readZoomStripWanted(QPoint windowPos, QRect page);
int readZoomed(int zoom, bool zoomIn, bool rightButton);

// Mini-navigation strip.
struct NavButton {
    const char* picture;
    const char* hoverPicture;
    int x;
    const char* command;  // a cmd:: id
};
std::span<const NavButton> navButtons();
// The button whose 30-pixel place holds x; -1 for none.
int navButtonAt(int x);
// Height, from coordinats.ini [Toolbars] MiniNavTopI.
inline int navHeight(int miniNavTopI) {
    return std::max(1, miniNavTopI - 1);
}

// The history hint: while the pointer rests on the strip's back button, a panel
// above the strip lists the history's paths, newest first.
inline constexpr int kBackButton = 1;
inline constexpr int kHintHeight = 102;
inline constexpr int kHintRowPitch = 20;
// Half the window's width (all of it under 400 pixels), standing on the strip.
QRect hintPanelRect(QRect navStrip, int windowWidth);
// Row `i` (0-based) has its text's top left at (5, 20 i + 5).
inline QPoint hintRowOrigin(int i) {
    return QPoint(5, kHintRowPitch * (i + 1) - 15);
}
// How wide a path may be drawn: the page area's width less 530 pixels, and never
// past the panel's right edge (nor, in a narrow window, down to nothing).
int hintTextWidth(int pageAreaWidth, int panelWidth);

}  // namespace toolbars
