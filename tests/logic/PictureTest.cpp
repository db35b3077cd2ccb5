/*
 * Checks that a picture is read by what its bytes are, even under a name that promises another
 * format, and that a failed read gives a null image. The test images are encoded in memory and
 * written out under chosen names, so name and contents can be made to disagree.
 */
#include "core/Picture.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace

TEST(Picture, ReadsByItsNameAndStillReadsBytesThatAreNotWhatTheNameSays) {
    QTemporaryDir dir;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 240));
    // One odd pixel on a plain ground shows that the contents were decoded, not just the size.
    image.setPixel(3, 2, qRgb(250, 0, 0));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a.bmp", encoded(image, "BMP")},
        {"b.png", encoded(image, "PNG")},
        {"c.BMP", encoded(image, "BMP")},
        {"d.bmp", encoded(image, "PNG")},  // a PNG under a bitmap's name
        {"e.png", encoded(image, "BMP")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the buffered bytes; without it the read below could find an incomplete
        // file.
        file.close();
        const QImage read = readPicture(path);
        ASSERT_EQ(read.size(), image.size()) << c.name;
        EXPECT_EQ(read.pixel(3, 2), image.pixel(3, 2)) << c.name;
        EXPECT_EQ(read.pixel(0, 0), image.pixel(0, 0)) << c.name;
    }
}

TEST(Picture, AMissingOrBrokenPictureIsNull) {
    QTemporaryDir dir;
    EXPECT_TRUE(readPicture(dir.filePath(QStringLiteral("none.bmp"))).isNull());
    EXPECT_TRUE(readPicture(QString()).isNull());
    QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The bytes start with the BM mark of a bitmap, so the failure has to come from the header
    // behind it.
    broken.write("BM not really a bitmap");
    broken.close();
    EXPECT_TRUE(readPicture(broken.fileName()).isNull());
}
