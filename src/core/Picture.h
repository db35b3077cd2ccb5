#pragma once

#include <QImage>
#include <QString>

// A picture of the program's own (skin, dialog and toolbar bitmaps). A .bmp or .png
// is read by Qt's own reader for that format, without loading and asking every
// image plugin first, which costs a start a few milliseconds; a file whose bytes
// are not what its name says is still read the usual way. Null when missing.
QImage readPicture(const QString& path);
