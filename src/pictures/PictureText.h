#pragma once

#include "core/Result.h"

#include <QImage>
#include <QString>
#include <QStringList>

// Text carried in a picture's pixels: each character is one pixel of a colour of
// the code table below. A colour value is the pixel's 24-bit colour read as one
// integer, red in the low byte and blue in the high byte.
namespace picturetext {
// The first picture row that carries text; the rows above it are left white.
inline constexpr int kFirstRow = 2;
// The characters of the table, and the colour value of each, in table order; a
// character listed twice has two values, the first of which is written.
const QString& tableCharacters();
const QList<quint32>& tableValues();
// The character of a colour value, or a null QChar when the table has none.
QChar characterOf(quint32 value);
// The colour value written for `c`, or -1 when the table has no value for it.
qint64 valueOf(QChar c);
}  // namespace picturetext

// "To decode a file": one line per picture row from row 2 on, holding the
// characters of the row's pixels whose colours are in the table, left to right.
// Other pixels give nothing, so a picture without any gives empty lines.
QStringList DecodePictureText(const QImage& picture);

// A picture whose rows from row 2 on carry the lines of `text`, one pixel a
// character on white, that DecodePictureText reads back to the same lines.
// Characters the table has no colour for are left out; `leftOut` (when given)
// counts them. A text whose picture would pass the picture budget is refused.
Result<QImage> EncodeTextPicture(const QString& text, int* leftOut = nullptr);
