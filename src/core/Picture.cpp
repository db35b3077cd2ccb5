/*
 * Loads an image with the reader its suffix names, falling back to Qt's detection by content.
 */
#include "core/Picture.h"

#include <QFileInfo>
#include <QImageReader>

QImage readPicture(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "bmp" || suffix == "png") {
        QImageReader reader(path, suffix);
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (reader.read(&image)) return image;
        // A missing file would fail the second way too.
        if (reader.error() == QImageReader::FileNotFoundError) return {};
    }
    return QImage(path);
}
