/*
 * Runs whole conversions of a Zeb page to a picture file and checks the three things a caller
 * sees: the status, where 0 means success, the error text, and the files on disk. Conversion is
 * stricter than drawing: a page that renders in part counts as a failure, and the output path is
 * left untouched.
 */
#include "app/Convert.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {
const QString kFixtures = QStringLiteral(QUILLBOX_FIXTURES "/zeb");
}

TEST(ZebConvert, PageBecomesAPngOrBmpPicture) {
    Sandbox box;
    for (const char* ext : {"png", "bmp"}) {
        const QString out = box.path(QStringLiteral("page.") + ext);
        QString error;
        ASSERT_EQ(runConversion(kFixtures + QStringLiteral("/page.zeb"), out, FunctionTexts(), &error), 0)
            << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        const QImage picture(out);
        // An unreadable file gives a null QImage of size 0 x 0, so this also proves the picture
        // loads before its pixels are read. The last pixel checked, 996,1407, is the far corner of
        // 997 x 1408.
        ASSERT_EQ(picture.size(), QSize(997, 1408)) << ext;
        EXPECT_EQ(picture.pixel(10, 20), qRgb(0, 0, 0));
        EXPECT_EQ(picture.pixel(400, 500), qRgb(255, 0, 0));
        EXPECT_EQ(picture.pixel(996, 1407), qRgb(255, 255, 255));
    }
    // Nothing is left beside the pictures: each was written whole, then put in place.
    EXPECT_EQ(QDir(box.path(QString())).entryList(QDir::Files).size(), 2);
}

TEST(ZebConvert, APageNotDrawnWholeWritesNothing) {
    Sandbox box;
    const QString out = box.path(QStringLiteral("page.png"));
    QString error;
    EXPECT_NE(runConversion(kFixtures + QStringLiteral("/bad_number.zeb"), out, FunctionTexts(), &error), 0);
    // The message is the page's path, a colon and the text the renderer reported.
    EXPECT_EQ(error, kFixtures + QStringLiteral("/bad_number.zeb: 'x40' is not a valid integer value"));
    EXPECT_FALSE(QFile::exists(out));

    // A missing picture: the old file stays as it was.
    const QString page = box.path(QStringLiteral("missing.zeb"));
    // The Line record after the missing picture can still be drawn, yet the conversion has to
    // fail. The old bytes are no picture, so any write to the file would show.
    writeBytes(page, "Zeb\r\nImage,1,1,gone.bmp\r\nLine,1,1,5,1\r\n");
    writeBytes(out, "precious");
    EXPECT_NE(runConversion(page, out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.startsWith(page + QStringLiteral(": "))) << error.toStdString();
    EXPECT_TRUE(error.contains(u"gone.bmp"));
    EXPECT_FALSE(error.contains(u'\n'));
    EXPECT_EQ(readBytes(out), "precious");

    EXPECT_NE(runConversion(box.path(QStringLiteral("none.zeb")), out, FunctionTexts(), &error), 0);
    EXPECT_TRUE(error.contains(u"none.zeb"));
    // The page itself is good here; the ending of the output name alone causes the refusal.
    EXPECT_NE(runConversion(kFixtures + QStringLiteral("/page.zeb"), box.path(QStringLiteral("p.mosa")),
                            FunctionTexts(), &error),
              0);
    EXPECT_TRUE(error.contains(u".zeb to .png or .bmp"));
}
