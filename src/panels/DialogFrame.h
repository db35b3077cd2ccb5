#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

struct Settings;
class QPainter;

// The skinned frame drawn around every dialog of the overlay panel, its three
// picture buttons and the translucent title strip.

enum class ButtonState { Normal, Active, Pressed };

// One picture button in its three states.
struct ButtonPictures {
    QImage normal, active, pressed;
    const QImage& picture(ButtonState state) const;
    QSize size() const { return normal.size(); }
};

struct DialogSkin {
    QImage top, bottom, left, right, topLeft, topRight, bottomRight;  // w_*.bmp
    QImage warning;
    ButtonPictures yes, no, cancel, ok;
};

// Reads the frame and button bitmaps of `skinDir` (ending in '/'); a missing one
// stays null and is not drawn.
DialogSkin loadDialogSkin(const QString& skinDir);
ButtonPictures loadButtonPictures(const QString& skinDir, const QString& stem);

// The sizes, places and colours one dialog reads from the skin's settings.
struct DialogLook {
    QSize panel{385, 385};
    QPoint message;        // the message label's top-left corner
    int buttonLeft = 0;    // the first button's left edge
    int buttonTopI = 0;    // the buttons' distance from the panel's bottom
    QColor background;     // [Message] Fon
    QColor text;           // [Message] Colortext
    QColor titleText;      // [Message] ColortextZ
    int stripHeight = 15;  // size.ini [Form] HeightLine: the title strip's height
    bool translucent = false;
    int blendPercent = 100;  // how much of the frame shows over what lies under it
};

// `section` names the dialog's own section of size.ini and coordinats.ini
// ("Message", "wantsaveRO"); the buttons and colours always come from [Message].
DialogLook readDialogLook(const Settings& settings, const QString& section);

// A panel of `panel` size centred in `client` (integer halves).
QRect centredIn(QSize client, QSize panel);

// A skin tile repeated rightwards along row `y`, or downwards along column `x`; a
// missing tile draws nothing.
void tileAcross(QPainter& painter, const QImage& tile, int y, int width);
void tileDown(QPainter& painter, const QImage& tile, int x, int height);

// Fills the surface and draws the frame's tiles and corners in their order: top,
// bottom, left, right, top-left, top-right, bottom-right (when there is one).
void paintDialogFrame(QPainter& painter, QSize panel, const DialogSkin& skin, const QColor& background);

struct ButtonPlaces {
    QRect first, second, third;
};
// Where the three buttons stand: the first at `buttonLeft`, the second beside it
// (further off in the overwrite question), the third as far from the right edge
// as the first is from the left; all `buttonTopI` above the bottom.
ButtonPlaces placeButtons(QSize panel, const DialogLook& look, QSize first, QSize second, QSize third,
                          bool overwriteQuestion);

// How high a panel must be for its whole message to end above its buttons. A
// message longer than the panel has room for makes it taller (the buttons keep
// their distance from the bottom), up to `maxHeight`; the panel never gets shorter.
int panelHeightForMessage(int panelHeight, int messageTop, int messageHeight, int buttonsAboveBottom,
                          int maxHeight);

// The frame blended over what lay under its title strip, channel by channel:
// (b × frame + (100 − b) × under) / 100 with b capped at 100. Rows of the top 30
// and bottom 24 are blended across, the rows between only at their 15-pixel side
// edges, and only as far as `under` reaches (its top-left is the frame's (0, 0)).
QImage blendTitleStrip(const QImage& frame, const QImage& under, int percent);

// Keyboard selection among the three buttons: Right moves on, Left moves back,
// both stop at the ends. Other keys leave it.
int moveButtonFocus(int focus, int key);

// The plain variant, for the plain layout: no bitmaps, three rectangle buttons.
namespace plaindialog {
inline constexpr QSize kPanel{327, 140};
inline constexpr quint32 kBackground = 16445680;
inline constexpr quint32 kTopBand = 13319999;
inline constexpr int kTopBandHeight = 30;
inline constexpr quint32 kButtonPen = 12625317;
inline constexpr quint32 kButtonText = 8388609;
inline constexpr quint32 kMessageText = 9913157;
inline constexpr QSize kButton{89, 26};
inline constexpr std::array<int, 3> kButtonLeft{20, 119, 218};
inline constexpr int kButtonsAboveBottom = 50;
QRect button(int index, QSize panel);
// Draws the plain surface and its buttons with the texts of `captions`.
void paint(QPainter& painter, QSize panel, const QStringList& captions);
}  // namespace plaindialog
