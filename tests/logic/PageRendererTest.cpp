#include "app/Convert.h"
#include "mosa/PageFrame.h"
#include "mosa/PageRenderer.h"
#include "mosa/PageScroll.h"
#include "mosa/PageTiles.h"
#include "support/PageFrameImage.h"
#include "tableeditor/PastedText.h"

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

// Folds rows as a list cell in row `listRow` does: the next `n` rows lose their
// height and every row after the list row moves up by what they took.
void foldRows(MosaDocument& doc, int listRow, int n) {
    int removed = 0;
    for (int r = listRow + 1; r <= listRow + n; ++r) removed += doc.cellGeometry({1, r}).height;
    for (int r = listRow + 1; r <= doc.rowCount(); ++r) {
        const CellGeometry g = doc.cellGeometry({1, r});
        const bool inFold = r <= listRow + n;
        doc.setRowLayout(r, g.y - removed, inFold ? 0 : g.height);
        if (inFold) doc.setRowFolded(r, true);
    }
}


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

TEST(PageRenderer, FoldedRowsDrawNothing) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 12));
    for (int r = 1; r < 12; ++r) {
        doc.setCellText({1, r}, QStringLiteral("Row %1").arg(r));
        doc.setStyleSlot({1, r}, 7, u"AF");  // a border around every cell
    }
    PageMarks marks;
    marks.currentCellMarker = true;
    marks.currentCell = {1, 3};
    doc.layOut(400, 300);
    const QImage bandBefore = frameImage(doc, marks, {400, 300});
    foldRows(doc, 3, 4);  // rows 4..7 fold under the list cell in row 3
    PageRenderer renderer;
    renderer.prepare(doc);
    const QImage page = renderer.renderWholePage(doc, marks, 50'000'000);
    // Rows 1..3 look as they did; the folded rows put no border or text over them.
    MosaDocument unfolded;
    ASSERT_TRUE(unfolded.resize(3, 12));
    for (int r = 1; r < 12; ++r) {
        unfolded.setCellText({1, r}, r >= 4 && r <= 7 ? QString() : QStringLiteral("Row %1").arg(r));
        unfolded.setStyleSlot({1, r}, 7, r >= 4 && r <= 7 ? u"" : u"AF");
    }
    const QImage expected = render(unfolded, marks, 400, 300);
    const QRect above(0, 0, 400, 25 + 3 * 24);
    EXPECT_EQ(page.copy(above), expected.copy(above));
    // Row 8 now sits right under row 3.
    EXPECT_EQ(doc.cellGeometry({1, 8}).y, 25 + 3 * 24);

    // The row band numbers only rows that have a place: none of 4..7 lands on 1..3 or the header.
    const QImage band = frameImage(doc, marks, {400, 300});
    const QRect bandAbove(0, 0, 25, 25 + 3 * 24);
    EXPECT_EQ(band.copy(bandAbove), bandBefore.copy(bandAbove));
}

TEST(PageRenderer, RowNumbersStayWholeInsideTheirBand) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 1001));
    doc.layOut(400, 300);
    PageMarks marks;
    marks.currentCellMarker = true;
    marks.currentCell = {1, 1000};
    // Rows 838.. at the top of the surface, and the last rows with the current one.
    for (const int scrollY : {-(838 - 1) * 24, -(1000 - 8) * 24}) {
        const QImage image = frameImage(doc, marks, {400, 300}, scrollY);
        int inBand = 0, beyond = 0;
        for (int y = 30; y < 275; ++y) {
            for (int x = 1; x < 24; ++x) inBand += at(image, x, y).lightness() < 100;
            for (int x = 25; x < 40; ++x) beyond += at(image, x, y).lightness() < 100;
        }
        EXPECT_GT(inBand, 200) << scrollY;  // the numbers are there
        EXPECT_EQ(beyond, 0) << scrollY;    // and none runs out under the page
    }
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

TEST(PageRenderer, OnlyTextsWiderThanTheirCellsArePaintedOutsideTheRegion) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(201, 3));
    for (int c = 1; c <= 200; ++c) {
        doc.setCellText({c, 1}, QString::number(c));  // short right-aligned numbers fit their cells
        doc.setStyleSlot({c, 1}, 6, u"AC");
    }
    doc.setCellText({150, 2}, QStringLiteral("a centred text far wider than its cell of 64 pixels"));
    doc.setStyleSlot({150, 2}, 6, u"AB");
    doc.layOut();
    PageRenderer renderer;
    renderer.prepare(doc);
    QImage image(256, 256, QImage::Format_RGB32);
    QPainter p(&image);
    const QRect nearTheWideText(25 + 148 * 64, 0, 256, 256);  // columns 149 to 153
    p.translate(-nearTheWideText.topLeft());
    renderer.paintPage(p, doc, QStringLiteral("Normal"), nearTheWideText);
    // The cells of both rows whose boxes touch the region (columns 148 to 153), the
    // wide text among them: not all 200 right-aligned numbers of row 1.
    EXPECT_EQ(renderer.cellsPainted(), 2 * 6);
    // A wide text whose cell lies outside the region still reaches into it.
    const qint64 before = renderer.cellsPainted();
    const QRect rightOfTheWideText(25 + 151 * 64, 0, 64, 256);  // column 152: boxes of 151 to 153
    renderer.paintPage(p, doc, QStringLiteral("Normal"), rightOfTheWideText);
    EXPECT_EQ(renderer.cellsPainted() - before, 2 * 3 + 1);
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

TEST(PageRenderer, FitTextOfATextFarWiderThanItsCell) {
    QFont font(QStringLiteral("MS Sans Serief"));
    font.setPointSize(8);
    const QFontMetrics fm(font);
    // A cell's longest text, as a paste from another program may leave it; measuring it
    // whole for every character cut did not end while the page was painted.
    const QString longest = QString(pastedtext::kMaxCellLength, u'w');
    // Characters that take two: the cut never leaves half of one.
    QString pairs;
    for (int i = 0; i < 200; ++i) pairs += QString::fromUcs4(U"\U0001F600");
    for (const QString& text : {longest, pairs}) {
        for (int width : {0, 1, 60, 140}) {
            const QString fitted = FitText(text, fm, width);
            SCOPED_TRACE(width);
            EXPECT_TRUE(text.startsWith(fitted));
            EXPECT_LE(fm.horizontalAdvance(fitted), width);
            EXPECT_TRUE(fitted.isEmpty() || !fitted.back().isHighSurrogate());
            const qsizetype next = fitted.size() + (text[fitted.size()].isHighSurrogate() ? 2 : 1);
            EXPECT_GT(fm.horizontalAdvance(text.left(next)), width);
        }
    }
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

TEST(PageScroll, PagingStopsAtBothEnds) {
    // A page of 1000 pixels on a surface of 430: 570 to scroll.
    struct Case { int from; bool down; int to; bool moved; };
    const Case keys[] = {
        {0, true, -330, true}, {-330, true, -570, true}, {-570, true, -570, false},
        {-570, false, -240, true}, {-240, false, 0, true}, {0, false, 0, false},
    };
    for (const Case& c : keys) {
        PageScroll s;
        s.scrollY = c.from;
        EXPECT_EQ(c.down ? s.pageDown(1000, 430) : s.pageUp(1000, 430), c.moved) << c.from;
        EXPECT_EQ(s.scrollY, c.to) << c.from << (c.down ? " down" : " up");
    }
    // The track pages by what the frame leaves visible: 430 - 45.
    PageScroll s;
    EXPECT_TRUE(s.trackVertical(true, 1000, 430));
    EXPECT_EQ(s.scrollY, -385);
    EXPECT_TRUE(s.trackVertical(true, 1000, 430));
    EXPECT_EQ(s.scrollY, -570);
    EXPECT_FALSE(s.trackHorizontal(true, 300, 430));  // nothing to scroll sideways
    EXPECT_EQ(s.scrollX, 0);
    // A page no larger than the surface never moves.
    PageScroll small;
    EXPECT_FALSE(small.pageDown(400, 430));
    EXPECT_EQ(small.scrollY, 0);
}
