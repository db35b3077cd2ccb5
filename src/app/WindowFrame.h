#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

struct Settings;

// The main window's own frame: where its title strip, buttons, mode names and
// edges are, what a press on them means, docking to a half of the screen and the
// translucent frame. The window paints and moves; the decisions are here.
namespace frame {

// The skin's frame pictures; a missing one stays null, is not drawn and is 0 × 0.
struct FrameSkin {
    QImage left, right, title, titleLeft, titleRight, status, statusLeft, statusRight, pin;
    QImage close, closeHover, maximize, maximizeHover, minimize, minimizeHover;
    QImage english, englishHover, russian, russianHover;
};
FrameSkin loadFrameSkin(const QString& skinDir);

// The modes named on the title strip, left to right.
enum class Mode { Text, Table, Ini, Hex, Explorer };
struct ModeName {
    Mode mode;
    QString name;
    int x = 0;
    int width = 0;
};
inline constexpr int kFirstModeX = 40;
inline constexpr int kModeGap = 20;
// The five names laid out from x = 40, each 20 pixels after the previous one ends;
// `widthOf` measures a name in the strip's bold font.
std::vector<ModeName> layModeNames(const std::function<int(const QString&)>& widthOf);

// The title buttons stay anchored to the right edge: close 28, maximize 52 and
// minimize 77 pixels left of it; their tops come from the skin's coordinates.
struct TitleButtons {
    QRect close, maximize, minimize;
};
struct ButtonTops {
    int close = 3, maximize = 3, minimize = 3;
};
// The tops of the three buttons for a normal (`top`) or maximized (`topMax`) window.
ButtonTops readButtonTops(const Settings& settings, bool maximized);
TitleButtons placeTitleButtons(int frameWidth, const FrameSkin& skin, ButtonTops tops);
// The "Always on top" pin: 50 pixels left of the minimize button.
QRect pinPlace(const TitleButtons& buttons, const FrameSkin& skin);

// What a left press in the title strip does.
enum class TitleHit { None, Mode, Close, Maximize, Minimize, Pin, Move };
struct TitleAction {
    TitleHit hit = TitleHit::None;
    Mode mode = Mode::Text;  // for TitleHit::Mode
};
// `names` is empty while the names are not shown; `pin` only while it is drawn.
TitleAction hitTitle(QPoint p, int titleHeight, const std::vector<ModeName>& names,
                     const TitleButtons& buttons, std::optional<QRect> pin);

// The menus of the title strip: the main menu behind the mark at the strip's left
// end, the text editor's and the table editor's menus on those two mode names.
enum class TitleMenu { Main, TextEditor, Table };
struct TitleMenuSpot {
    TitleMenu menu;
    QPoint at;  // the menu's top left corner, in the window
    friend bool operator==(const TitleMenuSpot&, const TitleMenuSpot&) = default;
};
// The main menu's mark, left of the mode names.
QRect mainMenuMark(int titleHeight);
// The menu whose spot holds `p`; nothing elsewhere. `names` is empty while the
// names are not shown.
std::optional<TitleMenuSpot> titleMenuAt(QPoint p, int titleHeight, const std::vector<ModeName>& names);

// The window's alpha while the user moves it.
inline constexpr int kMovingAlpha = 175;

// Which window edges a press at `p` (window coordinates) resizes; none away from them.
Qt::Edges resizeEdges(QPoint p, QSize window);

// Docking after a move: past the right or left third of the screen the window takes
// that half of it at full height less 30; moved back in from a dock it returns to its
// stored size, centred (unless maximized).
enum class Dock { Normal, Left, Right };
struct Docked {
    QRect geometry;
    Dock dock = Dock::Normal;
    bool moved = false;  // the geometry is to be applied
};
// `pointer`, where the pointer let the window go: at the screen's left or right edge
// it docks to that half as well, so that a window held by its title strip (right of
// the mode names) still reaches the right half.
Docked dockAfterMove(QRect window, QRect screen, Dock was, bool maximized, QSize stored,
                     std::optional<QPoint> pointer = std::nullopt);

// The "TransparencyValue" levels: menu caption and alpha (255 is opaque).
struct Level {
    const char* caption;
    int alpha;
};
inline constexpr Level kLevels[] = {{"100 %", 255}, {"90 %", 230}, {"80 %", 204},
                                    {"75 %", 192},  {"50 %", 128}, {"25 %", 64}};

// A piece of a frame of `frameSize`, standing at `place`, blended over what lies
// behind the window: each channel becomes (w × frame + (100 − w) × under) / 100 on
// the frame's top 30 rows, its bottom 24 and the 15-pixel sides between them. w
// starts at 89 at each row's left end and drops by one every 30 pixels while w − 1
// is above `limit`, and is `limit` once below it. `under` covers the frame from its
// top-left corner; rows beyond it repeat it. Only the blended edges need drawing.
QImage blendPiece(const QImage& piece, const QRect& place, QSize frameSize, const QImage& under, int limit);
// Where a frame of that size is blended: the top, the bottom, the left and the right side.
std::array<QRect, 4> blendedAreas(QSize size);

// The description of a file type shown over the file-type label; empty for others.
QString fileTypeDescription(const QString& ext);

// The keyboard-layout word for the language the system reports: "ru" or "eng".
QString layoutWord(const QString& languageName);
// The language panel's lines for a layout word and the code page last chosen.
QString languageName(const QString& layoutWord);
QString codePageDescription(const QString& codePage);

}  // namespace frame
