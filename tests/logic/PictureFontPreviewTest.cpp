/*
 * Draws the font preview into an image in memory and judges it by its pixels, then checks how a
 * font file is loaded for such a preview. The drawing tests share one path: a helper paints the
 * preview, and a row counter or a pixel probe looks for dark ink on the white ground. The loading
 * test watches the number of fonts held by RuntimeFonts, which must not grow from one preview to
 * the next.
 */
#include "app/RuntimeFonts.h"
#include "pictures/FontPreview.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString kSystemFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The painter's brush gives the ground and its pen the ink. The image starts red because red has a
// grey value of 87, below the 128 that counts as ink, so a row the preview failed to fill shows up
// as inked.
QImage preview(const QString& family, QSize area) {
    QImage image(area, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    DrawFontPreview(p, area, family);
    return image;
}

// Counts rows from `from` up to but not including `to` that hold at least one dark pixel; the
// break keeps a row from being counted twice.
int inkedRows(const QImage& image, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST(FontPreview, SampleHoldsTheWholeRange) {
    EXPECT_EQ(fontpreview::sample().size(), 159);
    EXPECT_TRUE(fontpreview::sample().startsWith(u"!#$%()*+,"));
    EXPECT_TRUE(fontpreview::sample().endsWith(u"эюя"));
}

TEST(FontPreview, WithoutAFontTheAreaIsOnlyFilled) {
    const QImage image = preview(QString(), QSize(300, 200));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(299, 199), qRgb(255, 255, 255));
    EXPECT_EQ(inkedRows(image, 0, 200), 0);
}

TEST(FontPreview, SampleThenARuleThenTheWordInGrowingSizes) {
    const QSize area(400, 600);
    const QImage image = preview(QStringLiteral("DejaVu Sans"), area);
    // The rule is the one row inked from edge to edge.
    int rule = -1;
    // Stops at the first row dark across the full width. Without such a row the value stays -1 and
    // the assertion below fails.
    for (int y = 0; y < area.height() && rule < 0; ++y) {
        bool whole = true;
        for (int x = 0; x < area.width() && whole; ++x) whole = qGray(image.pixel(x, y)) < 128;
        if (whole) rule = y;
    }
    ASSERT_GT(rule, 20);  // under a sample wrapped over several lines
    EXPECT_GT(inkedRows(image, 0, rule), 20);
    EXPECT_GT(inkedRows(image, rule + 1, area.height()), 100);
    EXPECT_EQ(image.pixel(area.width() - 1, area.height() - 1), qRgb(255, 255, 255));
}

TEST(FontPreview, ADamagedFontFileIsAMessage) {
    Sandbox box;
    RuntimeFonts fonts;
    const QString damaged = box.path(QStringLiteral("broken.ttf"));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    writeBytes(damaged, QByteArray("\x00\x01\x00\x00garbage", 11));
    Result<QString> loaded = loadPreviewFont(fonts, damaged);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.message(),
              damaged + QStringLiteral(": the font could not be read (the file is damaged or "
                                       "holds no font)"));
    EXPECT_EQ(fonts.count(), 0);
    EXPECT_FALSE(loadPreviewFont(fonts, box.path(QStringLiteral("none.ttf"))).ok());

    // The skip comes this late so that the damaged and the missing file are still checked on a
    // machine without the font.
    if (!QFile::exists(kSystemFont)) GTEST_SKIP() << "no DejaVu Sans here";
    Result<QString> good = loadPreviewFont(fonts, kSystemFont);
    ASSERT_TRUE(good.ok()) << good.message().toStdString();
    EXPECT_EQ(good.value(), QStringLiteral("DejaVu Sans"));
    // The next preview removes the font of the one before.
    ASSERT_TRUE(loadPreviewFont(fonts, kSystemFont).ok());
    EXPECT_EQ(fonts.count(), 1);
}
