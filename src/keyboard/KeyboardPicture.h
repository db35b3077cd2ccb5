#pragma once

#include <QImage>

// The default keyboard picture: keys 21 pixels apart with their right borders in the
// key-border colour at the places the key table names, and the keys the table does
// not type (Backspace, Tab, Shift ...) drawn with borders of their own.
namespace keyboard {
inline constexpr int kPictureWidth = 334;
inline constexpr int kPictureHeight = 138;
QImage drawPicture();
}  // namespace keyboard
