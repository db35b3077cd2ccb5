/*
 * Reads and writes picture files through Qt's image readers and writers, keeping what a decoded
 * picture may cost within a pixel budget. Reading asks for the size before it decodes, so an
 * oversized picture is scaled down by the reader instead of being loaded whole. Writing encodes
 * into memory and touches the target only with the finished bytes.
 */
#include "pictures/PictureFile.h"

#include "core/AtomicWrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>

namespace {

// Qt refuses to allocate an image above this, whatever the file claims: the size a
// damaged header gives can never cost more memory than this.
constexpr int kAllocationLimitMb = int(picturefile::kPixelBudget * 4 / (1024 * 1024)) + 1;

// Both sides shrink by the square root of budget / area, which keeps the proportions: 16000 x
// 16000 with a budget of 64,000,000 gives a scale of 0.5 and 8000 x 8000. The caller has already
// found the area above the budget, so it is not zero here. The floor of 1 keeps a very thin
// picture from losing a side.
QSize fittedInto(QSize size, qint64 budget) {
    const double scale = std::sqrt(double(budget) / (double(size.width()) * double(size.height())));
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

}  // namespace

Result<QImage> readPictureFile(const QString& path, QString* notice, QSize* fullSize, qint64 pixelBudget) {
    if (notice) notice->clear();
    const QFileInfo info(path);
    if (!info.exists())
        return Result<QImage>::failure(QStringLiteral("%1: the file does not exist").arg(path));
    // A device or a pipe would be read until it ends, which it may never do.
    if (!info.isFile()) return Result<QImage>::failure(QStringLiteral("%1: not a picture file").arg(path));
    // The limit holds for the whole process, so a larger one set elsewhere is kept. 64,000,000
    // pixels of 4 bytes are 244.1 MB, which becomes 245.
    if (QImageReader::allocationLimit() < kAllocationLimitMb)
        QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(path);
    // Applies the orientation stored in the file; without it a photo taken sideways would be shown
    // sideways.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (fullSize) *fullSize = size;
    // The product needs 64 bits: 60000 x 60000 is already beyond an int. A format that cannot tell
    // its size before decoding gives an invalid one and is not scaled; the allocation limit alone
    // bounds it.
    const bool tooLarge = size.isValid() && qint64(size.width()) * size.height() > pixelBudget;
    if (tooLarge) reader.setScaledSize(fittedInto(size, pixelBudget));
    QImage image;
    if (!reader.read(&image)) {
        if (tooLarge)
            return Result<QImage>::failure(
                QStringLiteral(
                    "%1: the picture is %2 x %3 pixels, too large to show (at most %4 million pixels)")
                    .arg(path)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(pixelBudget / 1'000'000));
        return Result<QImage>::failure(
            QStringLiteral("%1: the picture could not be read (%2)").arg(path, reader.errorString()));
    }
    // The size was unknown beforehand, so no scaling was asked for and the decoded image has the
    // picture's own size.
    if (fullSize && !size.isValid()) *fullSize = image.size();
    if (tooLarge && notice)
        *notice = QStringLiteral("The picture is %1 x %2 pixels; it is shown at %3 x %4")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(image.width())
                      .arg(image.height());
    return image;
}

Status writePictureFile(const QImage& picture, const QString& path) {
    // Lower case because Qt lists its formats so; a path without an extension gives an empty
    // format and is refused below.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return Status::failure(QStringLiteral("%1: pictures cannot be written as .%2 (write .bmp or .png)")
                                   .arg(path, QString::fromLatin1(format)));
    if (picture.isNull())
        return Status::failure(QStringLiteral("%1: there is no picture to write").arg(path));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is passed explicitly.
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return Status::failure(
            QStringLiteral("%1: the picture could not be encoded (%2)").arg(path, writer.errorString()));
    return writeFileAtomically(path, bytes);
}

QStringList pictureExtensions() {
    QStringList out;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // Lower-cased before the duplicate test, so that spellings differing only in case count
        // once.
        const QString ext = QString::fromLatin1(format).toLower();
        if (!out.contains(ext)) out << ext;
    }
    return out;
}

// Judges by the name alone, without opening the file. The list is built at the first call and kept
// for the rest of the run.
bool isPictureFile(const QString& path) {
    static const QStringList extensions = pictureExtensions();
    return extensions.contains(QFileInfo(path).suffix().toLower());
}
