/*
 * Works out small sizes in proportion, reads a picture file and scales it to one of them, and does
 * this off the calling thread for the explorer. Each `read` raises `generation_`, starts a thread
 * of its own and leaves the outcome in a shared result. When the thread finishes, the reader emits
 * `ready`, unless a later `read` or a `cancel` has raised the number since.
 */
#include "explorer/Thumbnails.h"

#include "pictures/PictureFile.h"

#include <QThread>

#include <cmath>
#include <memory>

namespace thumbnails {

namespace {

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}  // the default rounding mode is to even

}  // namespace

// A 4000 x 3000 picture at width 200 gives 200 x 150. A 5000 x 10 one would round to height 0 and
// is raised to 1. A picture without pixels gives the invalid default size, which `readSmall` tests
// for.
QSize thumbnailSize(QSize picture, int width) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    return {width, std::max(1, roundHalfEven(double(width) * picture.height() / picture.width()))};
}

QSize previewSize(QSize picture, int side) {
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    if (picture.height() > picture.width())
        return {std::max(1, roundHalfEven(double(side) * picture.width() / picture.height())), side};
    return {side, std::max(1, roundHalfEven(double(side) * picture.height() / picture.width()))};
}

Result<QImage> readSmall(const QString& path, QSize (*size)(QSize, int), int side) {
    QString notice;
    QSize full;
    // A budget a little above the small picture's: large photos are decoded scaled.
    const qint64 budget = qint64(side) * side * 4;
    Result<QImage> image = readPictureFile(path, &notice, &full, budget);
    if (!image) return image;
    // The decoded image may already be scaled down, so the proportions come from the full size
    // where the reader reported one.
    const QSize target = size(full.isValid() ? full : image.value().size(), side);
    if (!target.isValid()) return Result<QImage>::failure(QStringLiteral("\"%1\" has no pixels").arg(path));
    return image.value().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace thumbnails

void ThumbnailReader::read(const QString& path, bool preview) {
    const int generation = ++generation_;
    // Both lambdas hold the result, so it outlives whichever of them goes first.
    auto result = std::make_shared<Result<QImage>>(Result<QImage>::failure(QString()));
    QThread* worker = QThread::create([result, path, preview] {
        *result = preview
                      ? thumbnails::readSmall(path, &thumbnails::previewSize, thumbnails::kPreviewSide)
                      : thumbnails::readSmall(path, &thumbnails::thumbnailSize, thumbnails::kThumbnailWidth);
    });
    // With `this` as context the lambda runs in the reader's thread, so the worker never touches
    // `generation_`, and it is dropped if the reader is destroyed first.
    connect(worker, &QThread::finished, this, [this, result, generation, path, preview] {
        if (generation != generation_) return;
        emit ready(path, preview, *result ? result->value() : QImage(),
                   *result ? QString() : result->message());
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
