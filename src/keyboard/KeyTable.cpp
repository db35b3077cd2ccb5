/*
 * Turns a press on the keyboard picture into a character and works out where the picture and the
 * shortened editor stand. findKey() looks for a border pixel and passes its column to keyAt(),
 * which needs an exact match in the constant tables. A picture's borders must therefore stand at
 * the columns listed here, or its keys type nothing.
 */
#include "keyboard/KeyTable.h"

#include <algorithm>

namespace keyboard {
namespace {

constexpr int kAboveLabel = 10;

constexpr Key kDigits[] = {{22, u'`'},  {43, u'1'},  {64, u'2'},  {85, u'3'},  {106, u'4'},
                           {127, u'5'}, {148, u'6'}, {169, u'7'}, {190, u'8'}, {211, u'9'},
                           {232, u'0'}, {253, u'-'}, {274, u'='}};
// The last key of the row types the Cyrillic io, byte 0xB8 of Windows-1251: the
// editor holds Unicode, so it is the same letter in any document.
constexpr Key kUpper[] = {{52, u'q'},  {73, u'w'},  {94, u'e'},      {115, u'r'}, {136, u't'},
                          {157, u'y'}, {178, u'u'}, {199, u'i'},     {220, u'o'}, {241, u'p'},
                          {262, u'['}, {283, u']'}, {304, u'\u0451'}};
constexpr Key kHome[] = {{63, u'a'},  {84, u's'},  {105, u'd'}, {126, u'f'}, {147, u'g'},
                         {168, u'h'}, {189, u'j'}, {210, u'k'}, {231, u'l'}, {252, u';'}};
constexpr Key kLower[] = {{74, u'z'},  {95, u'x'},  {116, u'c'}, {137, u'v'}, {158, u'b'}, {179, u'n'},
                          {200, u'm'}, {221, u','}, {242, u'.'}, {263, u'/'}, {326, u'\\'}};
constexpr Key kSpace[] = {{242, u' '}};

constexpr Row kRows[] = {
    {29, 48, kDigits}, {50, 69, kUpper}, {71, 90, kHome}, {92, 111, kLower}, {113, 132, kSpace},
};

}  // namespace

std::span<const Row> rows() {
    return kRows;
}

std::optional<QChar> keyAt(int y, int border) {
    for (const Row& row : kRows) {
        // Both bounds are exclusive: the first row takes y 30 to 47, and 48 to 50 belong to no
        // row.
        if (y <= row.top || y >= row.bottom) continue;
        for (const Key& key : row.keys)
            if (key.border == border) return QChar(key.character);
    }
    return std::nullopt;
}

std::optional<QChar> findKey(const QImage& picture, QPoint at) {
    if (at.y() < 0 || at.y() >= picture.height() || at.x() < 0) return std::nullopt;
    // The scan starts on the pressed pixel, so a press on a border counts for the key it closes.
    // With borders at 22 and 43, a press at x 30 in the first row gives '1'.
    for (int x = at.x(); x < picture.width(); ++x) {
        // The mask leaves alpha out of the comparison. The first border ends the search even when
        // the table lacks it, so such a key gives nothing instead of its right neighbour's
        // character.
        if ((picture.pixel(x, at.y()) & RGB_MASK) == (kBorderColor & RGB_MASK)) return keyAt(at.y(), x);
    }
    return std::nullopt;
}

QRect place(QRect linesLabel, QSize picture, int windowWidth) {
    // With the label at 700, a picture 334 wide and a window of 1000, the left is 666. In a window
    // narrower than the picture, 0 wins and the right end is cut off.
    const int left = std::max(0, std::min(linesLabel.left(), windowWidth - picture.width()));
    return QRect(QPoint(left, linesLabel.top() - picture.height() - kAboveLabel), picture);
}

QRect shrunkEditor(QRect editor, int pictureHeight) {
    // The top stays and the bottom moves up: a height of 400 with a picture of 138 leaves 242. The
    // floor of 0 prevents a negative height.
    editor.setHeight(std::max(0, editor.height() - pictureHeight - kEditorMargin));
    return editor;
}

}  // namespace keyboard
