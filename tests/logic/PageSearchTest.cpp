// The table page's quick search: marked cells and the row it scrolls to.
#include "mosa/PageSearch.h"

#include <gtest/gtest.h>

namespace {

MosaDocument table() {
    MosaDocument doc;
    (void)doc.resize(4, 6);  // columns 1-3, rows 1-5
    doc.setCellText({1, 1}, u"Apple");
    doc.setCellText({2, 3}, u"apricot");
    doc.setCellText({3, 3}, u"grape");  // holds "ap", does not begin with it
    doc.setCellText({3, 5}, u"APRIL");
    doc.layOut();
    return doc;
}

TEST(PageSearch, MarksCellsThatBeginWithTheQueryAndFindsTheFirstRow) {
    MosaDocument doc = table();
    EXPECT_EQ(pagesearch::markMatches(doc, QStringLiteral("aPr")), 3);
    EXPECT_FALSE(doc.findMark({1, 1}));
    EXPECT_TRUE(doc.findMark({2, 3}));
    EXPECT_FALSE(doc.findMark({3, 3}));
    EXPECT_TRUE(doc.findMark({3, 5}));
    // A new query marks afresh; an empty one only clears.
    EXPECT_EQ(pagesearch::markMatches(doc, QStringLiteral("app")), 1);
    EXPECT_TRUE(doc.findMark({1, 1}));
    EXPECT_FALSE(doc.findMark({2, 3}));
    EXPECT_EQ(pagesearch::markMatches(doc, QString()), -1);
    EXPECT_FALSE(doc.findMark({1, 1}));
}

TEST(PageSearch, TheFirstMatchingRowIsScrolledToTheTop) {
    MosaDocument doc = table();
    EXPECT_EQ(pagesearch::scrollYForRow(doc, 1), 0);
    EXPECT_EQ(pagesearch::scrollYForRow(doc, 3), MosaDocument::kHeaderSize - doc.cellGeometry({1, 3}).y);
    EXPECT_LT(pagesearch::scrollYForRow(doc, 3), 0);
}

}  // namespace
