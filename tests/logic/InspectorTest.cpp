/*
 * Tests the inspector, which shows the style, size and function of the current cell and the counts
 * of the table, and writes changes back through the table editor. Plain functions are tested by
 * themselves: codes to labels, check boxes to codes, and points to palette codes or zones. The
 * other tests make changes through the editor and follow each into the document and its history;
 * they compare a snapshot taken before with one taken after undo. Changes go to the current cell,
 * {2, 2} from the fixture, and check boxes also reach the selected cells.
 */
#include "app/CommandIds.h"
#include "mosa/StyleCodes.h"
#include "mosa/TablePage.h"
#include "support/TableEditorFixture.h"
#include "tableeditor/Inspector.h"
#include "tableeditor/TableEditor.h"

#include <gtest/gtest.h>

using namespace inspector;
using namespace stylecodes;

namespace {

struct InspectorTest : TableEditorFixture {
    // A fatal failure in the base SetUp returns from that function only, so it has to be asked for
    // here before the document is used.
    void SetUp() override {
        TableEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        doc.currentCell = {2, 2};
    }
    // Writes to the document directly, past the history, so a test can prepare a cell without
    // adding a step that undo would take back.
    void setStyles(CellRef cell, const char* styleString) {
        doc.setStyleSlots(cell, stylesFromString(QString::fromLatin1(styleString)));
    }
    QString styles(CellRef cell) const { return styleCodesString(doc.styleSlots(cell)); }
    // Everything the inspector may change, to compare before a change and after its undo.
    QStringList snapshot() const {
        QStringList all{QString::number(doc.columnCount()), QString::number(doc.rowCount()), doc.gridWord,
                        doc.gridLabel};
        // Widths and heights include index 0, while the cells below start at column 1 and row 1.
        for (int c = 0; c < doc.columnCount(); ++c) all << QString::number(doc.columnWidth(c));
        for (int r = 0; r < doc.rowCount(); ++r) all << QString::number(doc.rowHeight(r));
        for (int c = 1; c < doc.columnCount(); ++c) {
            for (int r = 1; r < doc.rowCount(); ++r)
                all << doc.cellText({c, r}) << doc.styleString({c, r}) << doc.actionName({c, r});
        }
        return all;
    }
};

}  // namespace

// The slots are, in order: text colour, fill colour, font style, font name, size, alignment and
// borders. "    ALADAUAC" leaves the colours blank and sets AL (bold, italic, underline), AD
// (Times New Roman), AU (38) and AC (Right). A code has its meaning only within its slot: AA is
// black as text colour and white as fill. Blank slots give the default labels but no colour at
// all, which is not the same as black on white.
TEST_F(InspectorTest, ACellsCodesReadAsTheLabelsOfTheirSlots) {
    struct Case {
        const char* styles;
        unsigned flags;
        const char* font;
        const char* size;
        const char* align;
        const char* borders;
        std::optional<QColor> text;
        std::optional<QColor> fill;
    } const cases[] = {
        {"", 0, "MS Sans Serief", "8", "Left", "None", {}, {}},
        {"              ", 0, "MS Sans Serief", "8", "Left", "None", {}, {}},
        {"ACAFAEABAAABAF", kStrikeOut, "MS Sans Serief", "2", "Center", "Around", QColor(255, 0, 0),
         QColor(0, 0, 255)},
        {"AAAA", 0, "MS Sans Serief", "8", "Left", "None", QColor(0, 0, 0), QColor(255, 255, 255)},
        {"    ALADAUAC", kBold | kItalic | kUnderline, "Times New Roman", "38", "Right", "None", {}, {}},
        {"    AB  AT  AQ", 0, "MS Sans Serief", "44", "Left", "(Top+Down) x2", {}, {}},
        {"      AEBK", 0, "Courier", "72", "Left", "None", {}, {}},
        // Codes no table lists (a hand-edited file) show as they are.
        {"ZZ  QQZZ  ZZZZ", 0, "ZZ", "8", "ZZ", "ZZ", {}, {}},
    };
    for (const Case& c : cases) {
        // The cell is {1, 1}, not the current one, so the decoder has to use the cell it is given.
        setStyles({1, 1}, c.styles);
        const InspectorValues v = DecodeInspectorValues(doc, {1, 1});
        SCOPED_TRACE(c.styles);
        EXPECT_EQ(v.styleFlags, c.flags);
        EXPECT_EQ(v.fontNameLabel, QLatin1String(c.font));
        EXPECT_EQ(v.sizeLabel, QLatin1String(c.size));
        EXPECT_EQ(v.alignLabel, QLatin1String(c.align));
        EXPECT_EQ(v.bordersLabel, QLatin1String(c.borders));
        EXPECT_EQ(v.textColour, c.text);
        EXPECT_EQ(v.fillColour, c.fill);
    }
    doc.setColumnWidth(1, 120);
    doc.setRowHeight(1, 40);
    doc.setFunctionText({1, 1}, u"gotoy(3)");
    const InspectorValues v = DecodeInspectorValues(doc, {1, 1});
    EXPECT_EQ(v.width, 120);
    EXPECT_EQ(v.height, 40);
    EXPECT_EQ(v.functionText, "gotoy(3)");
}

// The four boxes share one slot, so each combination needs a code of its own. Underline and
// strike-out together with a third style have none and give nullopt. No box checked gives AB and
// not a blank.
TEST(InspectorCodes, CheckBoxCombinationsWriteTheirFontStyleCode) {
    struct Case {
        unsigned flags;
        std::optional<QString> code;
    } const cases[] = {
        {0, "AB"},
        {kBold, "AA"},
        {kItalic, "AC"},
        {kUnderline, "AD"},
        {kStrikeOut, "AE"},
        {kBold | kStrikeOut, "AH"},
        {kItalic | kUnderline, "AI"},
        {kUnderline | kStrikeOut, "AK"},
        {kBold | kItalic | kUnderline, "AL"},
        {kBold | kItalic | kStrikeOut, "AM"},
        {kBold | kUnderline | kStrikeOut, std::nullopt},
        {kItalic | kUnderline | kStrikeOut, std::nullopt},
        {kBold | kItalic | kUnderline | kStrikeOut, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(fontStyleCode(c.flags), c.code) << c.flags;
}

// The top strip covers x 4 to 59 and y 4 to 11. The points below it fit squares of 8 pixels that
// repeat every 12, from x 4 and y 16. So {30, 30} is in the third column and second row, 2 pixels
// into the square each way, while {12, 20} is 8 pixels past the start of its column and falls in
// the gap.
TEST(InspectorCodes, APaletteSpotPicksItsCodeAndTheGapsPickNothing) {
    struct Case {
        QPoint at;
        std::optional<QString> code;
    } const cases[] = {
        {{4, 4}, "  "},          {{59, 11}, "  "},        {{60, 8}, std::nullopt},  {{3, 8}, std::nullopt},
        {{4, 16}, "AB"},         {{11, 23}, "AB"},        {{12, 20}, std::nullopt}, {{16, 16}, "AA"},
        {{30, 30}, "AG"},        {{40, 28}, "AD"},        {{52, 40}, "AN"},         {{59, 47}, "AN"},
        {{4, 15}, std::nullopt}, {{4, 48}, std::nullopt}, {{20, 26}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(paletteCodeAt(c.at), c.code) << c.at.x() << "," << c.at.y();
}

TEST(InspectorZones, ReleasesLandInTheZonesOfTheFaceShown) {
    // Fixed text widths take the place of measured ones, so the zones do not depend on the fonts
    // of the machine. The widths matter because a label moves what stands to its right.
    FaceMetrics m;
    m.fontName = 60, m.size = 30, m.fontColor = 55, m.fonColor = 52, m.rect = 30, m.lines = 32;
    m.colWidth = 52, m.rowHeight = 60, m.function = 50;
    m.bold = 22, m.italic = 24, m.underline = 48, m.checkBox = 13;
    m.colCount = 55, m.rowCount = 58, m.grid = 28, m.insertLine = 96, m.deleteLine = 96;
    // The offsets are taken from the metrics and not written as numbers, so the points follow the
    // face's own arithmetic.
    const int a = m.a(), b = m.b(), g = m.g();
    struct Case {
        QPoint at;
        Zone zone;
    } const cell[] = {
        {{11, 10}, Zone::FontName},
        {{10, 10}, Zone::None},  // limits are strict
        {{m.fontName + 121, 10}, Zone::TextSize},
        {{a + 220, 10}, Zone::TextColour},
        {{a + 220, 35}, Zone::FillColour},
        {{b + 290, 10}, Zone::Alignment},
        {{b + 290, 35}, Zone::Borders},
        {{m.colWidthLeft() + 5, 3}, Zone::ColumnWidth},
        {{m.colWidthLeft() + 5, 35}, Zone::RowHeight},
        {{m.functionLeft() + 20, 35}, Zone::Function},
        {{15, 35}, Zone::Bold},
        {{m.checkBox + m.bold + 55, 35}, Zone::Italic},
        {{2 * m.checkBox + m.bold + m.italic + 95, 35}, Zone::Underline},
        {{15, 48}, Zone::None},
        {{a + 220, 30}, Zone::None},  // between the rows
    };
    for (const Case& c : cell) EXPECT_EQ(cellFaceZone(m, c.at), c.zone) << c.at.x() << "," << c.at.y();
    // The same kind of table for the other face. The two faces have separate functions, since one
    // point can mean different things on each.
    const Case grid[] = {
        {{g + 270, 10}, Zone::InsertLine},
        {{g + m.insertLine + 270, 10}, Zone::DeleteLine},
        {{g + 270, 40}, Zone::InsertColumn},
        {{g + m.insertLine + 270, 40}, Zone::DeleteColumn},
        {{g + 263, 27}, Zone::None},
        {{m.colCount + 150, 40}, Zone::GridLines},
        {{m.colCount + 25, 8}, Zone::ColumnCount},
        {{m.rowCount + 25, 35}, Zone::RowCount},
    };
    for (const Case& c : grid) EXPECT_EQ(gridFaceZone(m, c.at), c.zone) << c.at.x() << "," << c.at.y();
}

TEST_F(InspectorTest, ACheckBoxWritesTheCombinedCodeAsOneStep) {
    setStyles({2, 2}, "    AE");  // strike-out only
    EXPECT_EQ(DecodeInspectorValues(doc, {2, 2}).styleFlags, kStrikeOut);
    // The flag is combined with those the cell already has: strike-out (AE) and bold give AH, not
    // the plain bold code AA.
    ASSERT_TRUE(editor.toggleStyleFlag(Zone::Bold));
    EXPECT_EQ(styles({2, 2}), "    AH");
    // Bold, strike-out and underline have no code: the cell keeps its style.
    EXPECT_FALSE(editor.toggleStyleFlag(Zone::Underline));
    EXPECT_EQ(styles({2, 2}), "    AH");
    // The refused check box left no step, so one undo goes straight back to AE.
    EXPECT_EQ(editor.history.undoCount(), 1);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(styles({2, 2}), "    AE");
    // Unchecking the last box writes "Normal".
    setStyles({2, 2}, "    AA");
    // With no flag left the slot gets the code AB, not blanks.
    ASSERT_TRUE(editor.toggleStyleFlag(Zone::Bold));
    EXPECT_EQ(styles({2, 2}), "    AB");
}

TEST_F(InspectorTest, ACheckBoxStylesTheSelectedCellsTooAndEmptiesTheSelection) {
    // The current cell {2, 2} is not in the selection and is styled as well, so four cells change.
    const CellRef selected[] = {{1, 1}, {3, 4}, {5, 5}};
    for (CellRef c : selected) table.tableEdit.multiSelection.append(c);
    table.tableEdit.ctrlState = QStringLiteral("up");
    const QStringList before = snapshot();
    ASSERT_TRUE(editor.toggleStyleFlag(Zone::Bold));
    EXPECT_EQ(doc.styleSlot({2, 2}, 3), "AA");
    for (CellRef c : selected) EXPECT_EQ(doc.styleSlot(c, 3), "AA");
    // The selection is emptied by the change, so a second check box would reach the current cell
    // alone.
    EXPECT_TRUE(table.tableEdit.multiSelection.isEmpty());
    ASSERT_TRUE(editor.undo());  // one step takes all four back
    EXPECT_EQ(snapshot(), before);
}

TEST_F(InspectorTest, ChooserPicksAreStepsOfTheHistory) {
    struct Case {
        const char* category;
        const char* label;
        const char* styles;
    } const cases[] = {
        {"textsize", "64", "        BG"},
        {"fontname", "Arial", "      AA"},
        {"rect", "Center", "          AB"},
        {"line", "Around x2", "            AK"},
    };
    // The category says which slot the label belongs to: size is slot 5, font name slot 4, "rect"
    // slot 6 and "line" slot 7. A pick that works clears the category, so it is set again before
    // each one.
    for (const Case& c : cases) {
        setStyles({2, 2}, "");
        // The cell was reset past the history, so older steps are dropped too; each round then
        // starts with no steps and undoes its own.
        editor.history.clear();
        editor.inspector.chooserCategory = QLatin1String(c.category);
        ASSERT_TRUE(editor.pickValue(QLatin1String(c.label))) << c.label;
        EXPECT_EQ(styles({2, 2}), QLatin1String(c.styles));
        EXPECT_TRUE(editor.inspector.chooserCategory.isEmpty());
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(styles({2, 2}), "");
    }
    // The grid lines are the document's and come back with undo too.
    editor.inspector.chooserCategory = QStringLiteral("gridshow");
    ASSERT_TRUE(editor.pickValue(QStringLiteral("None")));
    // One pick changes the grid word, the vertical lines and the label, and one undo has to bring
    // back all three.
    EXPECT_EQ(doc.gridWord, "offgrid");
    EXPECT_FALSE(doc.gridVertical);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(doc.gridWord, "ongrid");
    EXPECT_TRUE(doc.gridVertical);
    EXPECT_EQ(doc.gridLabel, "All");
    // An unknown label changes nothing and records nothing.
    editor.inspector.chooserCategory = QStringLiteral("textsize");
    EXPECT_FALSE(editor.pickValue(QStringLiteral("7")));
    // The grid step above was undone, so a step found here could only come from the refused label.
    EXPECT_FALSE(editor.history.canUndo());
}

TEST_F(InspectorTest, ATextReferenceLinksTheCellToTheFileItNames) {
    doc.setCellText({2, 2}, u"notes.txt");
    editor.inspector.chooserCategory = QStringLiteral("function");
    // The file name comes from the cell's own text, which is why the cell is filled first. The
    // pick also sets the text colour and the action, and all of it is one step, as the count at
    // the end shows.
    ASSERT_TRUE(editor.pickValue(kTextReference));
    EXPECT_EQ(doc.functionText({2, 2}), "openurl(notes.txt)");
    EXPECT_EQ(doc.styleSlot({2, 2}, 1), "AF");
    EXPECT_FALSE(doc.actionName({2, 2}).isEmpty());
    // The other templates are completed in the field first: picking one changes nothing.
    editor.inspector.chooserCategory = QStringLiteral("function");
    EXPECT_FALSE(editor.pickValue(QStringLiteral("!gotoy()")));
    EXPECT_EQ(editor.history.undoCount(), 1);
}

TEST_F(InspectorTest, ThePaletteColoursTheCurrentCellOnly) {
    // The current cell is in the selection here and {1, 1} is too, yet the latter must keep its
    // style: colours do not follow the check boxes in this.
    table.tableEdit.multiSelection = {{1, 1}, {2, 2}};
    table.tableEdit.ctrlState = QStringLiteral("up");
    editor.inspector.paletteTarget = QStringLiteral("colorfon");
    ASSERT_TRUE(editor.pickColour(QStringLiteral("AC")));
    EXPECT_EQ(styles({2, 2}), "  AC");
    EXPECT_EQ(styles({1, 1}), "");
    // The target stays after a pick, unlike the chooser's category, so the strip pick further down
    // still goes to the text colour.
    editor.inspector.paletteTarget = QStringLiteral("colortext");
    ASSERT_TRUE(editor.pickColour(QStringLiteral("AF")));
    EXPECT_EQ(styles({2, 2}), "AFAC");
    // The top strip sets the default colour back.
    ASSERT_TRUE(editor.pickColour(QStringLiteral("  ")));
    // The slot may hold two blanks, so it is trimmed before the comparison.
    EXPECT_EQ(doc.styleSlot({2, 2}, 1).trimmed(), "");
    EXPECT_EQ(doc.styleSlot({2, 2}, 2), "AC");
    EXPECT_EQ(editor.history.undoCount(), 3);
    // Three picks are three steps, so this takes back the strip pick alone and the text colour
    // returns.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(styles({2, 2}), "AFAC");
}

TEST_F(InspectorTest, AFunctionTypedIntoTheFieldActsAndIsUndone) {
    const QStringList before = snapshot();
    // The leading "!" belongs to the field and is not stored. The action is set along with the
    // text, and undo has to remove both; the snapshot holds the action's name for that.
    ASSERT_TRUE(editor.setFunctionText(QStringLiteral("!gotoy(3)")));
    EXPECT_EQ(doc.functionText({2, 2}), "gotoy(3)");
    EXPECT_FALSE(doc.actionName({2, 2}).isEmpty());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(snapshot(), before);
    // An empty field takes the function away.
    ASSERT_TRUE(editor.setFunctionText(QStringLiteral("!gotoy(3)")));
    ASSERT_TRUE(editor.setFunctionText(QString()));
    EXPECT_EQ(doc.functionText({2, 2}), "");
    EXPECT_TRUE(doc.actionName({2, 2}).isEmpty());
}

TEST_F(InspectorTest, BadNumbersChangeNothingAndSayWhy) {
    doc.setCellText({5, 5}, u"far");
    const QStringList before = snapshot();
    // Six texts go to four setters each. The empty text is among them, so its message has to
    // contain an empty pair of quotes. Blanks inside a number are refused, though the next test
    // shows that blanks around it are accepted.
    for (const char* typed : {"abc", "-5", "12.5", "", "3 4", "99999"}) {
        SCOPED_TRACE(typed);
        const QString t = QLatin1String(typed);
        for (const Status& s : {editor.setColumnWidth(t), editor.setRowHeight(t), editor.setColumnCount(t),
                                editor.setRowCount(t)}) {
            EXPECT_FALSE(s);
            EXPECT_TRUE(s.message().contains(u'"' + t + u'"')) << s.message().toStdString();
        }
    }
    // The count includes column 0, so 1 would leave no column for data.
    EXPECT_FALSE(editor.setColumnCount(QStringLiteral("1")));  // a table keeps one column
    // One more than the largest count, which is the data rows plus row 0.
    EXPECT_FALSE(editor.setRowCount(QString::number(MosaDocument::kMaxDataRows + 2)));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(editor.history.canUndo());
    // A refused number must not mark the document as modified either, so the calls made to the
    // application are checked.
    EXPECT_FALSE(app.calls.contains("markModified"));
}

TEST_F(InspectorTest, TypedSizesAndCountsChangeTheTableAsOneStepEach) {
    doc.setCellText({5, 5}, u"far");
    const QStringList before = snapshot();
    // Width and height go to the column and row of the current cell, here 2 and 2.
    ASSERT_TRUE(editor.setColumnWidth(QStringLiteral("120")));
    EXPECT_EQ(doc.columnWidth(2), 120);
    ASSERT_TRUE(editor.setRowHeight(QStringLiteral(" 40 ")));
    EXPECT_EQ(doc.rowHeight(2), 40);
    // Four columns are numbers 0 to 3, so column 5 goes, and the text "far" with it. The step has
    // to keep what it removes.
    ASSERT_TRUE(editor.setColumnCount(QStringLiteral("4")));
    EXPECT_EQ(doc.columnCount(), 4);
    EXPECT_EQ(editor.inspector.columnCountText, "4");
    ASSERT_TRUE(editor.setRowCount(QStringLiteral("9")));
    EXPECT_EQ(doc.rowCount(), 9);
    EXPECT_EQ(editor.inspector.rowCountText, "9");
    EXPECT_EQ(editor.history.undoCount(), 4);
    // Undo returns false when no step is left, which ends the loop after the four steps counted
    // above.
    while (editor.undo()) {
    }
    EXPECT_EQ(snapshot(), before);  // the text of the column taken away is back
    EXPECT_EQ(doc.cellText({5, 5}), "far");
}

TEST_F(InspectorTest, TheInspectorShowsAndSwitchesFaces) {
    // The first call only makes the inspector visible, on the cell face; later calls change
    // between the two faces.
    editor.switchInspectorFace();  // hidden: the corner box shows it
    EXPECT_TRUE(editor.inspector.visible);
    EXPECT_EQ(editor.inspector.face, "cell");
    editor.switchInspectorFace();
    EXPECT_EQ(editor.inspector.face, "grid");
    editor.switchInspectorFace();
    EXPECT_EQ(editor.inspector.face, "cell");
    editor.toggleInspector();
    EXPECT_FALSE(editor.inspector.visible);
}

TEST_F(InspectorTest, TheColumnEditorWritesItsLinesDownTheColumnAsOneStep) {
    // In this style F2 opens the whole column below the current cell instead of one cell.
    editor.editingStyle = EditingStyle::Column;
    ASSERT_TRUE(doc.resize(6, 9));  // the last lines stay empty: no growth at the end
    for (int r = 1; r <= 5; ++r) doc.setCellText({2, r}, QStringLiteral("r%1").arg(r));
    doc.setCellText({2, 4}, {});
    // Opened and written back at once, every cell keeps its text.
    ASSERT_EQ(editor.pageKey(Qt::Key_F2, {}, {}), TableEditor::PageKey::Taken);
    ASSERT_TRUE(editor.columnEditing());
    // Editing starts at the current row, so r1 above it is left out. Rows 2 to 8 give seven lines,
    // and the cleared row 4 is an empty line among them, which keeps the later lines level with
    // their rows.
    EXPECT_EQ(editor.columnEditLines(), QStringList({"r2", "r3", "", "r5", "", "", ""}));
    editor.commitEdit();
    EXPECT_FALSE(editor.columnEditing());
    // The text came back as it was, so there must be no step: an undo that changes nothing would
    // confuse the user.
    EXPECT_FALSE(editor.history.canUndo());

    const QStringList before = snapshot();
    ASSERT_TRUE(editor.startColumnEdit(true));
    // Eight lines from row 2 reach row 9, one past the last. Growing the table and filling the
    // cells is one step, and the snapshot after undo also compares the row count.
    editor.columnEditorTextChanged(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh"));
    editor.commitEdit();
    EXPECT_EQ(doc.cellText({2, 2}), "a");
    EXPECT_EQ(doc.cellText({2, 5}), "d");
    EXPECT_EQ(doc.cellText({2, 9}), "h");  // lines past the end made the table longer
    EXPECT_EQ(editor.history.undoCount(), 1);
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(snapshot(), before);

    // Esc leaves the cells as they were.
    ASSERT_TRUE(editor.startColumnEdit(false));
    editor.columnEditorTextChanged(QStringLiteral("x"));
    editor.cancelEdit();
    EXPECT_EQ(doc.cellText({2, 2}), "r2");
    EXPECT_FALSE(editor.editing());
}

// The strip starts at 15 or at the left edge of the area, whichever is further right, and is at
// most 1000 wide. For the second case the area ends at 5 + 690 = 695, which leaves 695 - 15 = 680.
// For the third it ends at 13, left of the margin, so the width is 0 and not -2.
TEST(InspectorPlace, TheStripLiesUnderThePageAndInsideItsArea) {
    struct Case {
        QRect area;  // the page's area, window coordinates
        int stripLeft, stripWidth;
    };
    const Case cases[] = {
        {QRect(5, 60, 1290, 600), 15, 1000},  // wide: the strip's own width
        {QRect(5, 60, 690, 600), 15, 680},    // narrower: it ends with the area
        {QRect(5, 60, 8, 600), 15, 0},        // narrower than its left margin
        {QRect(300, 60, 500, 600), 300, 500}, // the open-file panel on the left
    };
    for (const Case& c : cases) {
        const inspector::StripPlace place = inspector::placeStrip(c.area, 15, 56, 1000);
        EXPECT_EQ(place.strip.left(), c.stripLeft) << c.area.width();
        EXPECT_EQ(place.strip.width(), c.stripWidth) << c.area.width();
        EXPECT_EQ(place.strip.height(), 56);
        EXPECT_EQ(place.strip.bottom(), c.area.bottom());
        // QRect's bottom() is the last row inside the rectangle. With the area's bottom at 659 the
        // strip starts at 604 and the page ends at 598, which leaves rows 599 to 603 between them.
        EXPECT_EQ(place.page.bottom(), place.strip.top() - 6);  // a gap of five pixels
        EXPECT_EQ(place.page.top(), c.area.top());
        // An empty QRect has its right edge one pixel left of its left edge, here 14, while the
        // narrow area ends at 12, so the comparison has no meaning for it.
        if (c.stripWidth > 0) {
            EXPECT_LE(place.strip.right(), c.area.right());
        }
    }
}
