/*
 * Pins down how a picture file becomes an image and how an image becomes a file. A read returns a
 * result holding either the image or a message, and reports beside it a notice for the user and
 * the size the picture has in the file. Writing returns a bare status, so the tests look at the
 * disk afterwards to see what a success or a refusal left there.
 */
#include "pictures/PictureFile.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

TEST(PictureFile, ReadsAPictureWhole) {
    // Starts with old text so that the check for an empty notice proves the read cleared it, not
    // merely left it alone.
    QString notice = QStringLiteral("old");
    QSize full;
    Result<QImage> read =
        readPictureFile(QStringLiteral(QUILLBOX_FIXTURES "/zeb/pictures/dot.png"), &notice, &full);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(read->size(), QSize(4, 3));
    EXPECT_EQ(full, QSize(4, 3));
    EXPECT_TRUE(notice.isEmpty());
}

TEST(PictureFile, ALargePictureIsReadScaledDownWithANotice) {
    Sandbox box;
    const QString path = box.path(QStringLiteral("wide.png"));
    QImage wide(400, 300, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(path));
    QString notice;
    QSize full;
    // The last argument is the pixel limit. The picture has 400 x 300 = 120,000 pixels, twelve
    // times the limit, so each side must shrink by about 3.5, to roughly 115 x 86.
    Result<QImage> read = readPictureFile(path, &notice, &full, 10'000);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(full, QSize(400, 300));
    EXPECT_LE(qint64(read->width()) * read->height(), 10'000);
    // Both sides are whole numbers, so the shape can only be kept roughly; the tolerance takes up
    // that rounding.
    EXPECT_NEAR(double(read->width()) / read->height(), 4.0 / 3.0, 0.05);
    EXPECT_EQ(notice, QStringLiteral("The picture is 400 x 300 pixels; it is shown at %1 x %2")
                          .arg(read->width())
                          .arg(read->height()));
}

TEST(PictureFile, BadFilesAreRefusedWithAMessage) {
    Sandbox box;
    // A PNG whose header says 30000 x 30000, with the pixels of a 2 x 2 picture.
    const QString huge = QStringLiteral(QUILLBOX_FIXTURES "/zeb/pictures/huge.png");
    const QString damaged = box.path(QStringLiteral("damaged.png"));
    // A correct PNG signature with no chunks behind it, so the file passes for a PNG until its
    // contents are decoded.
    writeBytes(damaged, "\x89PNG\r\n\x1a\nnot really");
    struct Case {
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {huge, "the picture is 30000 x 30000 pixels, too large to show (at most 64 million pixels)"},
        {damaged, "the picture could not be read"},
        {box.path(QStringLiteral("none.png")), "the file does not exist"},
        {box.path(QString()), "not a picture file"},
        {QStringLiteral("/dev/zero"), "not a picture file"},
    };
    for (const Case& c : cases) {
        QString notice;
        Result<QImage> read = readPictureFile(c.path, &notice);
        ASSERT_FALSE(read.ok()) << c.path.toStdString();
        EXPECT_TRUE(read.message().startsWith(c.path + QStringLiteral(": "))) << read.message().toStdString();
        EXPECT_TRUE(read.message().contains(QLatin1String(c.says))) << read.message().toStdString();
    }
}

TEST(PictureFile, TellsPicturesByTheirExtension) {
    EXPECT_TRUE(isPictureFile(QStringLiteral("/a/b.PNG")));
    EXPECT_TRUE(isPictureFile(QStringLiteral("b.jpeg")));
    EXPECT_TRUE(isPictureFile(QStringLiteral("b.bmp")));
    EXPECT_TRUE(isPictureFile(QStringLiteral("b.gif")));
    EXPECT_FALSE(isPictureFile(QStringLiteral("b.zeb")));
    EXPECT_FALSE(isPictureFile(QStringLiteral("b.txt")));
    EXPECT_FALSE(isPictureFile(QStringLiteral("png")));
}

TEST(PictureFile, WritesByTheExtensionAndNothingOnFailure) {
    Sandbox box;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    for (const char* name : {"p.bmp", "p.png"}) {
        const QString path = box.path(QLatin1String(name));
        ASSERT_TRUE(writePictureFile(picture, path).ok());
        EXPECT_EQ(QImage(path).pixel(2, 1), qRgb(10, 20, 30)) << name;
    }
    const QString kept = box.path(QStringLiteral("p.xyz"));
    // The target exists beforehand, so a writer that emptied the file before looking at the
    // extension would lose these bytes and fail below.
    writeBytes(kept, "precious");
    Status s = writePictureFile(picture, kept);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(),
              kept + QStringLiteral(": pictures cannot be written as .xyz (write .bmp or .png)"));
    EXPECT_EQ(readBytes(kept), "precious");
    // A null image is refused although the extension is a good one, and no empty file may be left
    // under that name.
    EXPECT_FALSE(writePictureFile(QImage(), box.path(QStringLiteral("none.png"))).ok());
    EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("none.png"))));
}
