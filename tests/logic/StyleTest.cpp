/*
 * Checks the two-character style codes of table cells, the string a cell keeps them in, and the
 * picks that write them. In that string slot n starts at character 2 * (n - 1), blanks fill the
 * slots skipped before it, and a function follows after "!". The StyleCodes tests call the lookups
 * directly. The PropertyChooser tests go through PickProperty, which turns a property name and a
 * label into a code, writes it to the document, and is checked by reading the document back.
 */
#include "mosa/StyleCodes.h"
#include "mosa/StyleSlots.h"
#include "tableeditor/PropertyChooser.h"

#include <gtest/gtest.h>

using namespace stylecodes;

// AA and AB mean opposite colours in the text slot and the fill slot, so a code can't be read
// without knowing its slot. An unknown or blank code gives no value, which callers must keep apart
// from black.
TEST(StyleCodes, ColoursSwapBlackAndWhiteBetweenTextAndFill) {
    EXPECT_EQ(textColor("AA"), QColor(0, 0, 0));
    EXPECT_EQ(textColor("AB"), QColor(255, 255, 255));
    EXPECT_EQ(fillColor("AA"), QColor(255, 255, 255));
    EXPECT_EQ(fillColor("AB"), QColor(0, 0, 0));
    EXPECT_EQ(textColor("AD"), QColor(0, 128, 0));
    EXPECT_EQ(fillColor("AO"), QColor(255, 0, 255));
    EXPECT_FALSE(textColor("AP").has_value());
    EXPECT_FALSE(fillColor("  ").has_value());
}

// The codes don't rise with the sizes: AU is 38 and AW is 42, but AT is 44, and AI has no size at
// all. A size can't be worked out from the letters.
TEST(StyleCodes, TextSizesFollowTheirIrregularCodes) {
    const std::pair<const char*, int> cases[] = {{"AA", 3}, {"AB", 4}, {"AH", 16}, {"AJ", 18}, {"AS", 36},
                                                 {"AU", 38}, {"AW", 42}, {"AT", 44}, {"AX", 46}, {"BK", 72}};
    for (const auto& [code, size] : cases) EXPECT_EQ(textSize(code), size) << code;
    EXPECT_FALSE(textSize("AI").has_value());
    EXPECT_FALSE(textSize("  ").has_value());
    // Labels and sizes are not the same numbers: the label "2" stands for AA, whose text size is
    // 3, and "3" is no label.
    EXPECT_EQ(codeForLabel("textsize", "2"), "AA");
    EXPECT_EQ(codeForLabel("textsize", "38"), "AU");
    EXPECT_EQ(codeForLabel("textsize", "44"), "AT");
    EXPECT_EQ(codeForLabel("textsize", "64"), "BG");
    EXPECT_FALSE(codeForLabel("textsize", "3").has_value());
}

// The first argument is the style to start from. A known code changes it: AA adds bold to italic,
// and AB clears everything. With an empty, blank or unknown code the start is dropped and the word
// alone decides, so italic with "" and "Bold" gives just bold.
TEST(StyleCodes, FontStylesAddToTheStartingStyle) {
    EXPECT_EQ(applyFontStyle(kItalic, "AA", "Normal"), unsigned(kItalic | kBold));
    EXPECT_EQ(applyFontStyle(kBold | kItalic, "AB", "Normal"), 0u);
    EXPECT_EQ(applyFontStyle(0, "AM", "Normal"), unsigned(kBold | kItalic | kStrikeOut));
    EXPECT_EQ(applyFontStyle(kItalic, "", "Bold"), unsigned(kBold));
    EXPECT_EQ(applyFontStyle(kBold | kUnderline, "  ", "Normal"), 0u);
    EXPECT_EQ(applyFontStyle(0, "ZZ", "Bold"), unsigned(kBold));
}

// AA is a valid code with no edges, whereas AR has no value at all. The 17 chooser labels match
// the codes AA to AQ, and the last one names the double top and bottom line of AQ.
TEST(StyleCodes, BordersAndTheirPens) {
    struct Case { const char* code; unsigned edges; int pen; };
    const Case cases[] = {{"AA", 0, 1}, {"AB", kBottom, 1}, {"AF", kTop | kBottom | kLeft | kRight, 1},
                          {"AJ", kRight, 2}, {"AL", kLeft | kTop | kBottom, 1}, {"AP", kTop | kRight | kBottom, 2},
                          {"AQ", kTop | kBottom, 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(borders(c.code).has_value()) << c.code;
        EXPECT_EQ(borders(c.code)->edges, c.edges) << c.code;
        EXPECT_EQ(borders(c.code)->penWidth, c.pen) << c.code;
    }
    EXPECT_FALSE(borders("AR").has_value());
    EXPECT_EQ(chooserLabels("line").size(), 17);
    EXPECT_EQ(chooserLabels("line").last(), "(Top+Down) x2");
}

// An unknown alignment code falls back to Left, unlike an unknown colour, which has no value.
TEST(StyleCodes, NamesAlignmentAndDataTypes) {
    EXPECT_EQ(fontName("AD"), "Times New Roman");
    EXPECT_EQ(alignment("AB"), Alignment::Center);
    EXPECT_EQ(alignment("AC"), Alignment::Right);
    EXPECT_EQ(alignment("XX"), Alignment::Left);
    EXPECT_EQ(dataTypeWord("AD"), QStringLiteral("Да"));
    // "Clear" is found and gives two blanks, the content of an unset slot. It must not be taken
    // for a failed lookup.
    EXPECT_EQ(codeForLabel("colortext", "Clear"), "  ");
    EXPECT_EQ(codeForLabel("colorfon", "White"), "AA");
    EXPECT_EQ(codeForLabel("colortext", "White"), "AB");
}

// Slot 3 starts at character 4 and slot 8 at character 14, so eight blanks stand between AA and
// AC.
TEST(StyleSlots, StringsBuildAndPlaceAsTheFileWantsThem) {
    StyleSlots s;
    s.setStyleSlot(3, u"AA");
    EXPECT_EQ(styleCodesString(s), "    AA");
    s.setStyleSlot(8, u"AC");
    EXPECT_EQ(styleString(s, "gotoy(5)"), "    AA        AC!gotoy(5)");
    s.clear();
    s.setStyleSlot(2, u"  ");  // blanks after the last set slot are kept
    EXPECT_EQ(styleCodesString(s), "    ");

    QString str;
    PlaceCode(str, 5, u"BG");
    EXPECT_EQ(str, "        BG");
    // Blanks already in the string count towards the padding: four characters are there, slot 5
    // starts at character 8, so four more are added before BG.
    str = QStringLiteral("AC  ");
    PlaceCode(str, 5, u"BG");
    EXPECT_EQ(str, "AC      BG");
    str = QStringLiteral("AC");
    PlaceCode(str, 4, u"AA");
    EXPECT_EQ(str, "AC    AA");
    str = QString();
    PlaceCode(str, 1, u"AF");
    EXPECT_EQ(str, "AF");
}

// Font style goes to slot 3 and text colour to slot 1, so the second pick replaces the leading
// blanks and leaves AA in its place. The line code goes to slot 7, at character 12, before the "!"
// of the function.
TEST(PropertyChooser, PicksKeepTheFunctionAndPadEarlierSlots) {
    MosaDocument doc;
    TableEditState edit;
    doc.currentCell = {2, 3};
    ASSERT_TRUE(PickProperty(doc, edit, "fontstyle", "Bold"));
    EXPECT_EQ(doc.styleString({2, 3}), "    AA");
    ASSERT_TRUE(PickProperty(doc, edit, "colortext", "Red"));
    EXPECT_EQ(doc.styleString({2, 3}), "AC  AA");

    doc.currentCell = {1, 1};
    doc.setStyleSlot({1, 1}, 1, u"AC");
    doc.setFunctionText({1, 1}, u"gotoy(5)");
    ASSERT_TRUE(PickProperty(doc, edit, "line", "Around"));
    EXPECT_EQ(doc.styleString({1, 1}), "AC          AF!gotoy(5)");

    doc.currentCell = {3, 1};
    ASSERT_TRUE(PickProperty(doc, edit, "textsize", "64"));
    EXPECT_EQ(doc.styleString({3, 1}), "        BG");
    // An unknown label and an unknown property are both reported by false.
    EXPECT_FALSE(PickProperty(doc, edit, "textsize", "huge"));
    EXPECT_FALSE(PickProperty(doc, edit, "nonsense", "Bold"));
}

// A fill colour goes to each selected cell and uses up the selection. A text colour goes to the
// current cell even while a selection exists, so {2, 2} keeps an empty slot 1.
TEST(PropertyChooser, MultiSelectionGetsTheValueAndIsEmptied) {
    MosaDocument doc;
    TableEditState edit;
    doc.currentCell = {1, 1};
    edit.multiSelection = {{1, 1}, {2, 2}, {3, 3}};
    edit.ctrlState = QStringLiteral("up");
    ASSERT_TRUE(PickProperty(doc, edit, "colorfon", "Yellow"));
    EXPECT_EQ(doc.styleSlot({2, 2}, 2), "AN");
    EXPECT_EQ(doc.styleSlot({3, 3}, 2), "AN");
    EXPECT_TRUE(edit.multiSelection.isEmpty());
    // Text colour stays on the current cell.
    edit.multiSelection = {{1, 1}, {2, 2}};
    ASSERT_TRUE(PickProperty(doc, edit, "colortext", "Blue"));
    EXPECT_EQ(doc.styleSlot({1, 1}, 1), "AF");
    EXPECT_EQ(doc.styleSlot({2, 2}, 1), "");
}

// "None" also empties the label and sets the line width to 0. The stored word and the shown label
// differ in case: "horzlines" and "Horzlines".
TEST(PropertyChooser, GridLines) {
    MosaDocument doc;
    TableEditState edit;
    ASSERT_TRUE(PickProperty(doc, edit, "gridshow", "None"));
    EXPECT_EQ(doc.gridWord, "offgrid");
    EXPECT_EQ(doc.gridLabel, "");
    EXPECT_EQ(doc.gridLineWidth, 0);
    ASSERT_TRUE(PickProperty(doc, edit, "gridshow", "Horizontal"));
    EXPECT_EQ(doc.gridWord, "horzlines");
    EXPECT_EQ(doc.gridLabel, "Horzlines");
    EXPECT_TRUE(doc.gridHorizontal);
    EXPECT_FALSE(doc.gridVertical);
}
