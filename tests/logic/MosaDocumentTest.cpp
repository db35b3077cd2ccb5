/*
 * Checks the in-memory table: its size limits, what a resize keeps, which writes are ignored,
 * clearing, layout and memory use. Counts given to resize include header column 0 and header row
 * 0, so resize(4, 4) leaves data cells 1 to 3 in each direction. Tests write through the setters
 * and read back through the getters, so they do not depend on how the store is arranged. Geometry
 * has to be computed by layOut before it is read, and CountPages is called after it.
 */
#include "mosa/MosaDocument.h"

#include <gtest/gtest.h>

TEST(MosaDocument, CapacityIsEnforcedWithAMessage) {
    MosaDocument doc;
    EXPECT_TRUE(doc.resize(501, 1001));
    // The header column is counted in 502 but not in the message, which speaks of 501 columns, one
    // over the limit of 500.
    const Status wide = doc.resize(502, 10);
    ASSERT_FALSE(wide);
    EXPECT_TRUE(wide.message().contains("500 columns"));
    EXPECT_TRUE(wide.message().endsWith("asks for 501 columns and 9 rows")) << wide.message().toStdString();
    // 2 by 1002 is 1 data column and 1001 data rows, so this also covers the singular "column".
    EXPECT_TRUE(doc.resize(2, 1002).message().endsWith("asks for 1 column and 1001 rows"));
    EXPECT_EQ(doc.columnCount(), 501);  // unchanged by the refusal
    EXPECT_FALSE(doc.resize(10, 1002));
    EXPECT_FALSE(doc.resize(0, 5));
}

TEST(MosaDocument, ResizeKeepsTheCellsThatRemain) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(4, 4));
    doc.setCellText({2, 3}, u"keep");
    doc.setCellText({3, 3}, u"drop");
    doc.setStyleSlot({2, 3}, 1, u"AC");
    // One column fewer and two rows more in one call: columns 1 to 2 and rows 1 to 5 remain. Both
    // dimensions change, so a kept cell has to be found by its column and row.
    ASSERT_TRUE(doc.resize(3, 6));
    EXPECT_EQ(doc.cellText({2, 3}), "keep");
    EXPECT_EQ(doc.styleSlot({2, 3}, 1), "AC");
    EXPECT_EQ(doc.cellText({3, 3}), "");
    // Growing again has to bring an empty cell; a text dropped at the smaller size must not
    // reappear.
    ASSERT_TRUE(doc.resize(4, 4));
    EXPECT_EQ(doc.cellText({3, 3}), "");
}

TEST(MosaDocument, ResizeKeepsWhatFewCellsHave) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(4, 4));
    // After the shrink to 3 by 3 the data cells end at 2, so cell 1,1 survives and cell 3,3 does
    // not.
    for (CellRef cell : {CellRef{1, 1}, CellRef{3, 3}}) {
        doc.setComputedText(cell, u"=1");
        doc.setGridText(cell, u"Yes");
        doc.setCellAction(cell, {"openurl", "a", "b", "gotoy", "2"});
        doc.setFindMark(cell, true);
    }
    ASSERT_TRUE(doc.resize(3, 3));
    ASSERT_TRUE(doc.resize(4, 4));
    EXPECT_EQ(doc.computedText({1, 1}), "=1");
    EXPECT_EQ(doc.gridText({1, 1}), "Yes");
    EXPECT_EQ(doc.cellAction({1, 1}).clickArg, "2");
    EXPECT_TRUE(doc.findMark({1, 1}));
    EXPECT_EQ(doc.computedText({3, 3}), "");
    EXPECT_EQ(doc.cellAction({3, 3}).actionName, "");
    EXPECT_FALSE(doc.findMark({3, 3}));
}

TEST(MosaDocument, OutsideTheDataCellsNothingIsStored) {
    MosaDocument doc;
    // Header cells, cells past either edge, negative positions and the far corner of the largest
    // table: a write there is dropped and does not enlarge the document.
    for (CellRef cell : {CellRef{0, 1}, CellRef{1, 0}, CellRef{5, 1}, CellRef{1, 5}, CellRef{-1, -1}, CellRef{500, 1000}}) {
        doc.setCellText(cell, u"x");
        doc.setGridText(cell, u"x");
        doc.setCellAction(cell, {"openurl", "a", "", "", ""});
        EXPECT_EQ(doc.cellText(cell), "");
        EXPECT_EQ(doc.cellAction(cell).actionName, "");
    }
}

TEST(MosaDocument, ClearEmptiesContentButKeepsFindMarksAndActions) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(501, 1001));
    // The last data cell of the largest table, so a clear that stops early is noticed.
    const CellRef far{500, 1000};
    doc.setCellText(far, u"t");
    doc.setFunctionText(far, u"gotoy(1)");
    doc.setStyleSlot(far, 4, u"AA");
    doc.setCellAction(far, {"gotoy", "1", "", "", ""});
    doc.setFindMark(far, true);
    doc.DocumentProperties[0] = QStringLiteral("me");
    // Laid out first, so that the zero width and the invalid geometry below can only come from the
    // clear.
    doc.layOut();
    doc.ClearMosaDocument();
    EXPECT_EQ(doc.cellText(far), "");
    EXPECT_EQ(doc.functionText(far), "");
    EXPECT_TRUE(doc.styleSlots(far).isAllEmpty());
    EXPECT_EQ(doc.cellGeometry(far).width, 0);
    EXPECT_FALSE(doc.geometryValid);
    EXPECT_EQ(doc.DocumentProperties[0], "");
    EXPECT_TRUE(doc.findMark(far));
    EXPECT_EQ(doc.cellAction(far).actionName, "gotoy");
}

TEST(MosaDocument, LayoutSumsWidthsAndHeightsFromTheHeaders) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 3));
    doc.setColumnWidth(1, 64);
    doc.setColumnWidth(2, 120);
    doc.setRowHeight(2, 40);
    doc.layOut();
    const CellGeometry g = doc.cellGeometry({2, 2});
    // Column 2 starts after the 25 pixel header and column 1, at 25 + 64 = 89. Row 2 starts at 25
    // + 24 = 49, because row 1 keeps the default height.
    EXPECT_EQ(g.x, 25 + 64);
    EXPECT_EQ(g.y, 25 + 24);
    EXPECT_EQ(g.width, 120);
    EXPECT_EQ(g.height, 40);
    EXPECT_EQ(g.savedY, g.y);
    // One column and one row beyond the document, at the default sizes.
    EXPECT_EQ(doc.cellGeometry({3, 3}).x, 25 + 64 + 120);
    EXPECT_EQ(doc.cellGeometry({3, 3}).width, 64);
    EXPECT_EQ(doc.pageWidth(), 25 + 64 + 120);
    EXPECT_EQ(doc.pageHeight(), 25 + 24 + 40);
    // A larger surface widens the page.
    doc.layOut(1000, 700);
    EXPECT_EQ(doc.pageWidth(), 1000);
    EXPECT_EQ(doc.pageHeight(), 700);
}

TEST(MosaDocument, CountPages) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(2, 31));
    // Thirty rows of 100 pixels below the 25 pixel header end at 3025 pixels, which counts as
    // three pages.
    for (int r = 1; r <= 30; ++r) doc.setRowHeight(r, 100);
    doc.layOut();
    doc.CountPages();
    EXPECT_EQ(doc.pageCount, 3);
    ASSERT_TRUE(doc.resize(2, 5));
    doc.layOut();
    doc.CountPages();
    EXPECT_EQ(doc.pageCount, 1);
}

TEST(MosaDocument, SmallDocumentsCostKilobytes) {
    MosaDocument doc;
    EXPECT_LT(doc.storeBytes(), 8u * 1024);
    ASSERT_TRUE(doc.resize(501, 1001));
    // Half a million cells: what every cell has is kept small, the rest apart.
    EXPECT_LT(doc.storeBytes(), 10u * 1024 * 1024);
}

TEST(MosaDocument, ManyEditsDoNotGrowWithoutBound) {
    MosaDocument doc;
    ASSERT_TRUE(doc.resize(3, 3));
    const QString text(1000, u'x');
    doc.setComputedText({2, 2}, u"computed");
    doc.setCellAction({2, 1}, {"openfile", "a.txt", "", "", ""});
    // The last index, 2000, is even, so the text ending in y remains. Kept in full, 2001 texts of
    // some 2000 bytes would take about 4 MB, far above the 64 KiB allowed.
    for (int i = 0; i < 2001; ++i) doc.setCellText({1, 1}, i % 2 ? text : text + u'y');
    EXPECT_LT(doc.storeBytes(), 64u * 1024);
    EXPECT_EQ(doc.cellText({1, 1}), text + u'y');
    // Compacting the store moves every text, those few cells have included.
    EXPECT_EQ(doc.computedText({2, 2}), "computed");
    EXPECT_EQ(doc.cellAction({2, 1}).actionArg1, "a.txt");
}
