#include "app/Convert.h"
#include "mosa/PageRenderer.h"
#include "mosa/PageScroll.h"
#include "mosa/PageTiles.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QColor kPage(250, 250, 255);

MosaDocument smallTable() {
    MosaDocument doc;
    EXPECT_TRUE(doc.resize(4, 4));  // 3 x 3 data cells of 64 x 24 from (25, 25)
    return doc;
}

QImage render(MosaDocument& doc, const PageMarks& marks = PageMarks(), int surfaceW = 0, int surfaceH = 0) {
    doc.layOut(surfaceW, surfaceH);
    PageRenderer renderer;
    renderer.prepare(doc);
    return renderer.renderWholePage(doc, marks, 50'000'000);
}

QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace

TEST(PageRenderer, NarrowShortDocumentFillsTheSurface) {
    MosaDocument doc = smallTable();
    const QImage page = render(doc, PageMarks(), 600, 400);
    ASSERT_EQ(page.size(), QSize(600, 400));
    EXPECT_EQ(at(page, 599, 399), kPage);
    EXPECT_EQ(at(page, 300, 200), kPage);
}

TEST(PageRenderer, FillsWithTheGridLinesOnTop) {
    MosaDocument doc = smallTable();
    doc.setStyleSlot({1, 1}, 2, u"AC");  // red fill
    doc.setStyleSlot({2, 1}, 2, u"AC");
    doc.setStyleSlot({3, 3}, 2, u"AA");  // white fill in slot 2
    const QImage page = render(doc);
    EXPECT_EQ(at(page, 30, 30), QColor(255, 0, 0));
    EXPECT_EQ(at(page, 25 + 64 + 30, 30), QColor(255, 0, 0));
    // Column 2 starts at x = 89: the grid line is drawn over both fills.
    EXPECT_EQ(at(page, 89, 35), kGridLineColor);
    // Row 2 starts at y = 49: its grid line crosses the red cell's bottom edge area.
    EXPECT_EQ(at(page, 40, 49), kGridLineColor);
    EXPECT_EQ(at(page, 25 + 128 + 30, 25 + 48 + 10), QColor(255, 255, 255));
    // No grid: the fill is untouched.
    doc.gridLabel = QStringLiteral("None");
    EXPECT_EQ(at(render(doc), 89, 35), QColor(255, 0, 0));
}

TEST(PageRenderer, BordersAndTheirPenWidths) {
    MosaDocument doc = smallTable();
    doc.gridLabel.clear();
    doc.setStyleSlot({1, 1}, 7, u"AF");  // around, 1 pixel
    doc.setStyleSlot({2, 2}, 7, u"AG");  // bottom, 2 pixels
    const QImage page = render(doc);
    EXPECT_EQ(at(page, 40, 25), QColor(Qt::black));   // top edge of (1,1)
    EXPECT_EQ(at(page, 25, 30), QColor(Qt::black));   // left edge
    EXPECT_EQ(at(page, 89, 30), QColor(Qt::black));   // right edge at x + width
    EXPECT_EQ(at(page, 40, 26), kPage);               // one pixel only
    // (2,2): x 89..153, y 49..73; a 2-pixel bottom line around y = 73.
    int dark = 0;
    for (int y = 70; y <= 76; ++y) dark += at(page, 120, y) == QColor(Qt::black);
    EXPECT_EQ(dark, 2);
    EXPECT_EQ(at(page, 120, 49), kPage);  // no top line
}

TEST(PageRenderer, OnePixelBordersShowOverTheGridLines) {
    MosaDocument doc = smallTable();
    ASSERT_EQ(doc.gridLabel, "All");
    doc.setStyleSlot({2, 2}, 7, u"AF");  // around, 1 pixel: x 89..153, y 49..73
    doc.setStyleSlot({2, 2}, 2, u"AC");  // a fill under it changes nothing
    doc.setStyleSlot({1, 2}, 7, u"AC");  // top only, on the grid line at y = 49
    const QImage page = render(doc);
    EXPECT_EQ(at(page, 120, 49), QColor(Qt::black));  // top edge, on a grid line
    EXPECT_EQ(at(page, 89, 60), QColor(Qt::black));   // left edge, on a grid line
    EXPECT_EQ(at(page, 40, 49), QColor(Qt::black));   // the top-only border of (1,2)
    EXPECT_EQ(at(page, 120, 60), QColor(255, 0, 0));  // the fill inside
    EXPECT_EQ(at(page, 89, 85), kGridLineColor);      // a plain grid line stays
}

TEST(PageRenderer, CurrentCellMarkerAndSelection) {
    MosaDocument doc = smallTable();
    PageMarks marks;
    marks.currentCellMarker = true;
    marks.currentCell = {2, 2};
    const QImage page = render(doc, marks);
    EXPECT_EQ(at(page, 89 + 3, 49 + 3), kCornerMarkColor);
    EXPECT_EQ(at(page, 89 + 6, 49 + 6), kCornerMarkColor);
    EXPECT_EQ(at(page, 89 + 8, 49 + 8), kPage);
    marks.currentCellMarker = false;
    EXPECT_EQ(at(render(doc, marks), 89 + 3, 49 + 3), kPage);
}

TEST(PageRenderer, TallDocumentIsDrawnToItsFullHeight) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 201));
    doc.setStyleSlot({1, 200}, 2, u"AF");
    const QImage page = render(doc, PageMarks(), 300, 200);
    ASSERT_EQ(page.height(), 25 + 200 * 24);
    EXPECT_EQ(at(page, 40, 25 + 199 * 24 + 10), QColor(0, 0, 255));
}

TEST(PageRenderer, TilesGiveTheSamePixelsAsOneDrawing) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(12, 40));
    for (int c = 1; c < 12; ++c) {
        for (int r = 1; r < 40; ++r) {
            doc.setCellText({c, r}, QStringLiteral("Cell %1 %2 with a long text").arg(c).arg(r));
            if ((c + r) % 3 == 0) doc.setStyleSlot({c, r}, 2, u"AN");
            if ((c + r) % 4 == 0) doc.setStyleSlot({c, r}, 6, u"AB");
            if ((c + r) % 5 == 0) doc.setStyleSlot({c, r}, 7, u"AK");
        }
    }
    PageMarks marks;
    marks.currentCellMarker = true;
    marks.currentCell = {3, 5};
    const QImage whole = render(doc, marks);
    PageRenderer renderer;
    renderer.prepare(doc);
    PageTiles tiles;
    const QRect visible(100, 300, 530, 410);
    QImage composed(visible.size(), QImage::Format_RGB32);
    {
        QPainter p(&composed);
        tiles.compose(p, QPoint(0, 0), visible, doc, marks, renderer);
    }
    EXPECT_EQ(composed, whole.copy(visible).convertToFormat(QImage::Format_RGB32));
    // Scrolling within the cached tiles paints nothing new.
    const int painted = tiles.paintedTiles();
    {
        QPainter p(&composed);
        tiles.compose(p, QPoint(0, 0), visible.translated(10, 10), doc, marks, renderer);
    }
    EXPECT_EQ(tiles.paintedTiles(), painted);
}

TEST(PageRenderer, FitTextCutsFromTheEnd) {
    QFont font(QStringLiteral("MS Sans Serief"));
    font.setPointSize(8);
    const QFontMetrics fm(font);
    const QString text = QStringLiteral("A rather long text for a narrow cell");
    const QString fitted = FitText(text, fm, 60);
    EXPECT_TRUE(text.startsWith(fitted));
    EXPECT_LE(fm.horizontalAdvance(fitted), 60);
    EXPECT_GT(fm.horizontalAdvance(text.left(fitted.size() + 1)), 60);
    EXPECT_EQ(FitText(text, fm, -1), "");
    EXPECT_EQ(FitText(text, fm, 10000), text);
}

TEST(PageRenderer, PictureScalingRoundsHalvesToEven) {
    struct Case { QSize in; int longer; QSize out; };
    const Case cases[] = {
        {{100, 50}, 120, {120, 60}}, {{50, 100}, 120, {60, 120}}, {{80, 80}, 40, {40, 40}},
        {{4, 3}, 6, {6, 4}},   // 4.5 goes to 4
        {{4, 1}, 6, {6, 2}},   // 1.5 goes to 2
        {{8, 5}, 4, {4, 2}},   // 2.5 goes to 2
        {{8, 7}, 4, {4, 4}},   // 3.5 goes to 4
    };
    for (const Case& c : cases) EXPECT_EQ(PageRenderer::scaledSize(c.in, c.longer), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(PageScroll, ArrowsMayPassTheEndByLessThanAStep) {
    PageScroll s;
    int steps = 0;
    while (s.stepDown(1000, 430)) ++steps;  // 570 pixels to scroll
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(s.scrollY, -575);
    EXPECT_LE(-s.scrollY - 570, 24);
    while (s.stepUp()) {}
    EXPECT_EQ(s.scrollY, 0);
    EXPECT_FALSE(s.stepLeft());
}

TEST(PageScroll, WheelStopsAtTheEndAndNeverAboveTheTop) {
    PageScroll s;
    EXPECT_FALSE(s.wheelDown(400, 500));  // the page fits
    for (int i = 0; i < 10; ++i) s.wheelDown(1000, 430);
    EXPECT_EQ(s.scrollY, -570);
    EXPECT_TRUE(s.wheelUp());
    EXPECT_EQ(s.scrollY, -470);
    s.scrollY = -150;
    EXPECT_TRUE(s.wheelUp());
    EXPECT_EQ(s.scrollY, 0);
    EXPECT_FALSE(s.wheelUp());
    EXPECT_EQ(s.scrollY, 0);
}

TEST(PageExport, TooLargeAPageIsRefusedWithItsSize) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(501, 1001));
    for (int c = 1; c <= 500; ++c) doc.setColumnWidth(c, 64);
    QString error;
    EXPECT_TRUE(renderPagePicture(doc, &error).isNull());
    EXPECT_EQ(error, "The page is 32025 x 24025 pixels, too large for one picture (at most 100 million pixels)");
    MosaDocument small = smallTable();
    const QImage picture = renderPagePicture(small, &error);
    EXPECT_EQ(picture.size(), QSize(25 + 3 * 64, 25 + 3 * 24));
}
