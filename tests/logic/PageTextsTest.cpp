#include "mosa/PageRenderer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>

// Texts on the table page: a text leaving its cell never covers another one, and
// the current cell's mark never covers a letter.

namespace {

const QString kRedText = QStringLiteral("AC");   // style slot 1
const QString kBlueText = QStringLiteral("AF");
const QString kCentred = QStringLiteral("AB");   // style slot 6
const QString kRight = QStringLiteral("AC");
const QString kWide(60, u'M');  // far wider than a cell

QImage render(MosaDocument& doc, const PageMarks& marks = PageMarks()) {
    doc.layOut();
    PageRenderer renderer;
    renderer.prepare(doc);
    return renderer.renderWholePage(doc, marks, 50'000'000);
}

void put(MosaDocument& doc, CellRef cell, const QString& text, const QString& colour, const QString& align) {
    doc.setCellText(cell, text);
    doc.setStyleSlot(cell, 1, colour);
    if (!align.isEmpty()) doc.setStyleSlot(cell, 6, align);
}

bool reddish(QRgb c) { return qRed(c) - qBlue(c) > 60; }
bool bluish(QRgb c) { return qBlue(c) - qRed(c) > 60; }

// The leftmost and rightmost x of the ink that `is` picks in a row's band of the page.
struct Ink {
    int left = INT_MAX, right = INT_MIN;
    bool any() const { return left <= right; }
};
Ink inkIn(const QImage& page, const CellGeometry& row, bool (*is)(QRgb)) {
    Ink ink;
    for (int y = row.y; y < row.y + row.height; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!is(page.pixel(x, y))) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

}  // namespace

// Red texts are put left of blue ones; every case has both run towards each other.
TEST(PageTexts, ATextLeavingItsCellStopsWhereTheNextTextBegins) {
    struct Case {
        const char* what;
        int redColumn;
        QString redAlign;
        QString red;
        int blueColumn;
        QString blueAlign;
        QString blue;
        int lastRedX;  // red ink ends before this x (-1: only before the blue ink)
    };
    // Columns are 64 wide from x 25: column c starts at 25 + 64 (c - 1).
    const Case cases[] = {
        {"centred into a short text next to it", 2, kCentred, kWide, 3, QString(), QStringLiteral("b"), 25 + 64 * 2},
        {"right-aligned over a left text", 1, QString(), QStringLiteral("a"), 2, kRight, kWide, -1},
        {"centred and right-aligned into the same empty cell", 2, kCentred, kWide, 4, kRight, kWide, 25 + 64 * 3},
        {"two centred texts with an empty cell between", 2, kCentred, kWide, 4, kCentred, kWide, 25 + 64 * 3},
    };
    for (const Case& c : cases) {
        MosaDocument doc;
        ASSERT_TRUE(doc.resize(8, 3));
        put(doc, {c.redColumn, 1}, c.red, kRedText, c.redAlign);
        put(doc, {c.blueColumn, 1}, c.blue, kBlueText, c.blueAlign);
        const QImage page = render(doc);
        const CellGeometry row = doc.cellGeometry({1, 1});
        const Ink red = inkIn(page, row, reddish), blue = inkIn(page, row, bluish);
        ASSERT_TRUE(red.any() && blue.any()) << c.what;
        EXPECT_LT(red.right, blue.left) << c.what;
        if (c.lastRedX >= 0) {
            EXPECT_LT(red.right, c.lastRedX) << c.what;
        }
        // Each text still fills its own cell.
        const CellGeometry redBox = doc.cellGeometry({c.redColumn, 1});
        const CellGeometry blueBox = doc.cellGeometry({c.blueColumn, 1});
        if (c.red == kWide) {
            EXPECT_GE(red.right, redBox.x + redBox.width - 4) << c.what;
        }
        if (c.blue == kWide) {
            EXPECT_LE(blue.left, blueBox.x + 4) << c.what;
        }
    }
}

TEST(PageTexts, ATextStillRunsOverEmptyCellsUpToTheNextText) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(8, 3));
    put(doc, {4, 1}, kWide, kRedText, kCentred);  // x 217..280, the text some 400 wide
    put(doc, {7, 1}, QStringLiteral("z"), kBlueText, QString());  // x 409..472
    const QImage page = render(doc);
    const CellGeometry row = doc.cellGeometry({1, 1});
    const Ink red = inkIn(page, row, reddish);
    ASSERT_TRUE(red.any());
    // Over the empty columns 1 to 3 on the left, and 5 and 6 on the right.
    EXPECT_LT(red.left, 25 + 64);
    EXPECT_GT(red.right, 25 + 64 * 5 + 50);
    EXPECT_LT(red.right, 25 + 64 * 6);
}

// The mark over the current cell's corner lies where a text begins: every dark
// pixel of the letters there stays dark with the mark on.
TEST(PageTexts, TheCurrentCellsMarkLeavesTheFirstLetterVisible) {
    struct Case {
        const char* what;
        CellRef textCell;
        QString align;
    };
    const Case cases[] = {
        {"the cell's own text", {2, 2}, QString()},
        {"a text running in from the cell on the right", {3, 2}, kRight},
        {"a text running in from the cell on the left", {1, 2}, kCentred},
    };
    for (const Case& c : cases) {
        MosaDocument doc;
        ASSERT_TRUE(doc.resize(5, 4));
        doc.setCellText(c.textCell, c.textCell == CellRef{2, 2} ? QStringLiteral("MWMW") : kWide);
        if (!c.align.isEmpty()) doc.setStyleSlot(c.textCell, 6, c.align);
        PageMarks marks;
        marks.currentCell = {2, 2};
        const QImage bare = render(doc, marks);
        marks.currentCellMarker = true;
        const QImage marked = render(doc, marks);
        const CellGeometry g = doc.cellGeometry({2, 2});
        const QRect square(g.x + 1, g.y + 1, 6, 6);
        int letters = 0, hidden = 0, mark = 0;
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                mark += QColor(marked.pixel(x, y)) == kCornerMarkColor;
                if (QColor(bare.pixel(x, y)).lightness() >= 100) continue;
                ++letters;
                hidden += QColor(marked.pixel(x, y)).lightness() >= 100;
            }
        }
        ASSERT_GT(letters, 0) << c.what << ": no letter under the mark to see";
        EXPECT_EQ(hidden, 0) << c.what;
        EXPECT_GT(mark, 0) << c.what << ": the mark is still drawn around the letters";
    }
}
