#pragma once

#include "core/Result.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

// Pictures of the explorer's files, made small: the thumbnail at the page's
// preview place and the larger preview beside a cell the pointer rests on.
namespace thumbnails {

inline constexpr int kThumbnailWidth = 200;
inline constexpr int kPreviewSide = 300;

// `width` wide, the height in proportion, rounded half to even.
QSize thumbnailSize(QSize picture, int width = kThumbnailWidth);
// The longer side `side` long, the other in proportion, rounded the same way.
QSize previewSize(QSize picture, int side = kPreviewSide);

// Reads the picture no larger than it needs to be and stretches it to `size`
// (a function of the picture's own size). A file that is not a picture, or a
// damaged one, is a failure with a message.
Result<QImage> readSmall(const QString& path, QSize (*size)(QSize, int), int side);

}  // namespace thumbnails

// Makes small pictures on a worker thread; only the one asked for last arrives.
class ThumbnailReader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailReader(QObject* parent = nullptr) : QObject(parent) {}
    void read(const QString& path, bool preview);
    void cancel() { ++generation_; }

signals:
    void ready(const QString& path, bool preview, const QImage& image, const QString& error);

private:
    int generation_ = 0;
};
