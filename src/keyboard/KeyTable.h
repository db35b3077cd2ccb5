#pragma once

#include <QChar>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <span>

// The on-screen keyboard: a picture of a keyboard whose keys are told apart by their
// right borders, drawn in one colour, and by the row the press is in.
namespace keyboard {

// The colour of a key's right border, RGB(69, 61, 150).
inline constexpr QRgb kBorderColor = qRgb(69, 61, 150);
// Keys are this many pixels apart within a row.
inline constexpr int kKeyStep = 21;
inline constexpr char kPictureName[] = "keyboard.bmp";

struct Key {
    int border;  // the right border's distance from the picture's left edge
    char16_t character;
};

// A row of keys: the press's distance from the picture's top lies strictly between
// `top` and `bottom`.
struct Row {
    int top;
    int bottom;
    std::span<const Key> keys;
};
std::span<const Row> rows();

// The character of the key whose border is `border` pixels from the picture's left,
// in the row `y` pixels from its top; none for a place no key of the table has.
std::optional<QChar> keyAt(int y, int border);

// A press at `at` on the picture (its own coordinates): the first key border to the
// right of the press, in the press's row of pixels, names the key.
std::optional<QChar> findKey(const QImage& picture, QPoint at);

// Where the keyboard stands: its left at the lines label's left, its bottom 10
// pixels above the label's top; moved left as far as it takes to be whole inside a
// window `windowWidth` wide (the label stands near the window's right end).
QRect place(QRect linesLabel, QSize picture, int windowWidth);
// The text editor gives up the keyboard's height and a margin while it is shown.
inline constexpr int kEditorMargin = 20;
QRect shrunkEditor(QRect editor, int pictureHeight);

}  // namespace keyboard
