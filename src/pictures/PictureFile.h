#pragma once

#include "core/Result.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace picturefile {
// What one picture may take once decoded: about 256 MB of pixels.
inline constexpr qint64 kPixelBudget = 64'000'000;
}  // namespace picturefile

// Reads a picture file of any format Qt's image readers take. A picture larger
// than `pixelBudget` pixels is read scaled down to fit it, and `notice` says so
// (it is emptied otherwise); a picture that cannot be read even so, a missing or
// damaged file, or anything but a regular file is a failure with a message naming
// the file. `fullSize`, when given, gets the picture's own size.
Result<QImage> readPictureFile(const QString& path, QString* notice, QSize* fullSize = nullptr,
                               qint64 pixelBudget = picturefile::kPixelBudget);

// Writes `picture` to `path` in the format its extension names (".bmp", ".png",
// ".jpg" ...), atomically: a failure leaves the old file as it was.
Status writePictureFile(const QImage& picture, const QString& path);

// The extensions (lower case, without the dot) that the image readers take here.
QStringList pictureExtensions();
// Whether the file's extension is one of them.
bool isPictureFile(const QString& path);
