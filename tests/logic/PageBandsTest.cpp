#include "mosa/PageFrame.h"
#include "support/PageFrameImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>

// The number bands around the table page.

namespace {

int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) dark += QColor(image.pixel(x, y)).lightness() < 100;
    }
    return dark;
}

}  // namespace

// Column 1 and row 1 keep their numbers wherever the current cell is.
TEST(PageBands, TheFirstColumnAndRowAreNumberedWhereverTheCurrentCellIs) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(6, 6));
    doc.layOut(500, 400);
    const CellGeometry column1 = doc.cellGeometry({1, 0}), row1 = doc.cellGeometry({0, 1});
    // Inside the bands' outlines, over column 1 and beside row 1.
    const QRect columnNumber(column1.x + 2, 2, column1.width - 4, 20);
    const QRect rowNumber(2, row1.y + 1, 20, row1.height - 2);
    for (const bool marker : {false, true}) {
        for (const CellRef current : {CellRef{1, 1}, CellRef{3, 4}, CellRef{1, 5}, CellRef{5, 1}}) {
            PageMarks marks;
            marks.currentCellMarker = marker;
            marks.currentCell = current;
            const QImage image = frameImage(doc, marks, {500, 400});
            EXPECT_GT(darkPixels(image, columnNumber), 0) << marker << " " << current.column << "," << current.row;
            EXPECT_GT(darkPixels(image, rowNumber), 0) << marker << " " << current.column << "," << current.row;
        }
    }
}

// Rows of other heights: each number stands beside its own row, inside the row's
// height, with the row's first and last pixel lines left free.
TEST(PageBands, EachRowNumberLinesUpWithItsRowWhateverItsHeight) {
    const int heights[] = {24, 60, 12, 40, 13, 24, 90};
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 9));
    for (int r = 1; r <= 7; ++r) doc.setRowHeight(r, heights[r - 1]);
    doc.layOut(400, 600);
    const PageView view{400, 600, 0, 0};
    PageMarks marks;
    marks.currentCellMarker = true;
    marks.currentCell = {2, 4};  // the current row is numbered the same way
    const QImage image = frameImage(doc, marks, {400, 600});
    for (int r = 1; r <= 7; ++r) {
        const CellGeometry row = doc.cellGeometry({1, r});
        const QRect slot = rowNumberSlot(doc, r, view);
        EXPECT_EQ(slot.top(), row.y) << r;
        EXPECT_EQ(slot.height(), row.height) << r;
        const QRect band(2, slot.top(), 20, slot.height());
        EXPECT_GT(darkPixels(image, band), 0) << r;
        EXPECT_EQ(darkPixels(image, band.adjusted(0, 0, 0, -(band.height() - 1))), 0) << r << ": first line";
        EXPECT_EQ(darkPixels(image, band.adjusted(0, band.height() - 1, 0, 0)), 0) << r << ": last line";
        // The digits' middle is the row's middle.
        int top = INT_MAX, bottom = INT_MIN;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (darkPixels(image, QRect(band.left(), y, band.width(), 1)) == 0) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        EXPECT_NEAR((top + bottom) / 2.0, row.y + (row.height - 1) / 2.0, 1.5) << r;
    }
    // Scrolled, the slots move with the page.
    const PageView scrolled{400, 600, 0, -30};
    EXPECT_EQ(rowNumberSlot(doc, 3, scrolled).top(), doc.cellGeometry({1, 3}).y - 30);
}
