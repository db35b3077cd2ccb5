/*
 * Drives the inspector strip under the table page with simulated keys and clicks in a real window,
 * and checks the strip's values against the document behind it. The fixture writes a small styled
 * table into a sandbox and opens it anew for each test. A click on the page chooses the current
 * cell, and a click on a zone of the strip then edits that cell or opens a field, list or palette
 * for it. So the tests open the strip first, choose a cell next and click a zone last. Results are
 * read back from the document that the shell holds and the window shows.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/StyleCodes.h"
#include "mosa/view/PageViewWidget.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "tableeditor/view/ColumnEditor.h"
#include "tableeditor/view/InspectorStrip.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using inspector::Zone;

namespace {

// A table of 4 x 4 cells of 64 x 24 pixels; cell (1, 1) is red on yellow, bold, in
// Times New Roman of size 12, centred.
QByteArray styledTable() {
    // Both counts are one more than the 4 columns and 4 rows written below. The texts follow
    // column by column, so c1r2 comes before c2r1.
    QByteArray t = "5\r\n5\r\nongrid\r\n";
    for (int c = 1; c <= 4; ++c) {
        for (int r = 1; r <= 4; ++r) t += "c" + QByteArray::number(c) + "r" + QByteArray::number(r) + "\r\n";
    }
    // The first of 16 style lines belongs to cell (1, 1); the 15 empty ones leave the other cells
    // with the default style.
    t += "ACANAAADAFAB\r\n";
    for (int i = 1; i < 16; ++i) t += "\r\n";
    for (int c = 1; c <= 4; ++c) t += "64\r\n";
    for (int r = 1; r <= 4; ++r) t += "24\r\n";
    return t;
}

// Declaration order matters: the window uses the shell and is destroyed before it, and the
// reference to the document can only be bound once the shell exists. The page and strip pointers
// are borrowed from the window.
struct InspectorViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;
    PageViewWidget* page = nullptr;
    InspectorStrip* strip = nullptr;
    MosaDocument& doc = shell.table.mosa;

    // The data and the table file must be on disk before startUp reads them. A failed assertion
    // here keeps the test body from running.
    void SetUp() override {
        box.writeDefaultData();
        window = std::make_unique<MainWindow>(shell);
        const QString p = box.path(QStringLiteral("docs/t.mosa"));
        writeBytes(p, styledTable());
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(1100, 700);
        window->show();
        page = window->pageArea();
        strip = window->inspectorStrip();
        ASSERT_TRUE(page->isVisible());
    }
    // Clicks the middle of the cell. The document's geometry is used as page coordinates as it
    // stands, with no scroll offset added.
    void clickCell(CellRef cell) {
        const CellGeometry g = doc.cellGeometry(cell);
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(g.x + g.width / 2, g.y + g.height / 2));
    }
    // A point inside `zone` of the cell face, found by asking the face itself.
    QPoint pointIn(Zone zone) const {
        // Scans row by row from the top left, asking whichever face is showing, and stops at the
        // first pixel of the zone.
        for (int y = 1; y < 56; ++y) {
            for (int x = 1; x < 1000; ++x) {
                const bool grid = shell.tableEditor.inspector.face == u"grid";
                const Zone here = grid ? inspector::gridFaceZone(strip->metrics(), {x, y})
                                       : inspector::cellFaceZone(strip->metrics(), {x, y});
                // Two pixels further in, to get off the zone's edge: a first hit at (10, 4) would
                // give (12, 6).
                if (here == zone) return {x + 2, y + 2};
            }
        }
        // No pixel belongs to the zone; release() fails on the negative x.
        return {-1, -1};
    }
    // A failed assertion leaves only this helper; the test is marked as failed but its body goes
    // on.
    void release(Zone zone) {
        const QPoint at = pointIn(zone);
        ASSERT_GE(at.x(), 0);
        QTest::mouseClick(strip, Qt::LeftButton, {}, at);
    }
};

}  // namespace

TEST_F(InspectorViewTest, F3ShowsTheCurrentCellsValuesUnderThePage) {
    // Taken before the strip opens, since the page gives up the strip's height plus a gap of 5
    // pixels and must get both back at the end.
    const int pageHeight = page->height();
    EXPECT_FALSE(strip->isVisible());
    QTest::keyClick(page, Qt::Key_F3);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_EQ(page->height(), pageHeight - strip->height() - 5);
    EXPECT_GE(strip->y(), page->geometry().bottom());

    clickCell({1, 1});
    inspector::InspectorValues v = strip->values();
    EXPECT_EQ(v.fontNameLabel, "Times New Roman");
    EXPECT_EQ(v.sizeLabel, "12");
    EXPECT_EQ(v.alignLabel, "Center");
    EXPECT_EQ(v.bordersLabel, "None");
    EXPECT_EQ(v.styleFlags, unsigned(stylecodes::kBold));
    EXPECT_EQ(v.textColour, QColor(255, 0, 0));
    EXPECT_EQ(v.fillColour, QColor(255, 255, 0));
    EXPECT_EQ(v.width, 64);
    // This cell has an empty style line, so the labels fall back to the defaults and the text
    // colour holds no value.
    clickCell({2, 3});
    v = strip->values();
    EXPECT_EQ(v.fontNameLabel, "MS Sans Serief");
    EXPECT_EQ(v.sizeLabel, "8");
    EXPECT_EQ(v.styleFlags, 0u);
    EXPECT_FALSE(v.textColour.has_value());

    QTest::keyClick(page, Qt::Key_F3);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(page->height(), pageHeight);
}

TEST_F(InspectorViewTest, TheStripStaysInsideTheWindowsFrameAtAnyWidth) {
    QTest::keyClick(page, Qt::Key_F3);
    ASSERT_TRUE(strip->isVisible());
    for (const int width : {1300, 1100, 900, 600, 300}) {
        window->resize(width, 700);
        // Lets the new size reach the child widgets before their geometry is read.
        QApplication::processEvents();
        const QRect area = page->geometry();
        const QRect s = strip->geometry();
        // The page's area ends where the frame's right edge begins.
        EXPECT_LE(s.right(), area.right()) << width;
        EXPECT_GE(s.left(), area.left()) << width;
        EXPECT_LT(s.right(), window->width() - 1) << width;
        // The strip has its full width where there is room and otherwise ends at the page's right
        // edge. QRect::right() is the last pixel inside, hence the + 1.
        EXPECT_EQ(s.width(), std::min(int(InspectorStrip::kWidth), area.right() + 1 - s.left())) << width;
    }
}

TEST_F(InspectorViewTest, APickInTheChooserRestylesTheCellAndUndoTakesItBack) {
    shell.commands.run(QLatin1String(cmd::GridInspector));
    clickCell({2, 2});
    release(Zone::FontName);
    QListWidget* chooser = strip->chooser();
    ASSERT_TRUE(chooser->isVisible());
    ASSERT_EQ(chooser->count(), 5);
    EXPECT_LE(chooser->geometry().bottom(), strip->y());  // above the strip
    QListWidgetItem* arial = chooser->findItems(QStringLiteral("Arial"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(arial);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, chooser->visualItemRect(arial).center());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(doc.styleSlot({2, 2}, 4), "AA");
    EXPECT_EQ(strip->values().fontNameLabel, "Arial");
    EXPECT_EQ(shell.state().modified, 1);

    // Bold, by its check box.
    release(Zone::Bold);
    // The same code AA stood for Arial in slot 4; what a code means depends on its slot.
    EXPECT_EQ(doc.styleSlot({2, 2}, 3), "AA");
    EXPECT_EQ(strip->values().styleFlags, unsigned(stylecodes::kBold));

    // Two edits were made, so it takes two undos: the first takes back the bold, the second the
    // font, and the style string is empty again.
    shell.commands.run(QLatin1String(cmd::UndoCellText));
    shell.commands.run(QLatin1String(cmd::UndoCellText));
    EXPECT_EQ(doc.styleString({2, 2}), "");
    EXPECT_EQ(strip->values().fontNameLabel, "MS Sans Serief");
}

TEST_F(InspectorViewTest, ThePaletteColoursTheCellAndCloses) {
    shell.commands.run(QLatin1String(cmd::GridInspector));
    clickCell({3, 1});
    release(Zone::FillColour);
    OverlayPanel* overlay = window->overlay();
    ASSERT_TRUE(overlay->isUp());
    EXPECT_EQ(shell.state().overlay, "selcol");
    EXPECT_LE(overlay->geometry().bottom(), strip->y());
    // The drawn palette doubles the picture: the red swatch lies at (52..59, 16..23).
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(2 * 55, 2 * 19));
    EXPECT_FALSE(overlay->isUp());
    EXPECT_EQ(doc.styleSlot({3, 1}, 2), "AC");
    EXPECT_EQ(strip->values().fillColour, QColor(255, 0, 0));
}

TEST_F(InspectorViewTest, ABadWidthIsRefusedAndTheFieldKeepsItForCorrection) {
    shell.commands.run(QLatin1String(cmd::GridInspector));
    clickCell({2, 2});
    release(Zone::ColumnWidth);
    QLineEdit* field = strip->field();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "64");
    field->setText(QStringLiteral("wide"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The refused text leaves the column at its old width, and the field stays open for a second
    // try.
    EXPECT_EQ(doc.columnWidth(2), 64);
    EXPECT_TRUE(field->isVisible());
    ASSERT_TRUE(window->overlay()->isUp());  // the program's own message
    EXPECT_TRUE(window->overlay()->dialog().message.contains(QStringLiteral("\"wide\"")));
    window->overlay()->dismiss();

    field->setText(QStringLiteral("100"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(doc.columnWidth(2), 100);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(strip->values().width, 100);
}

TEST_F(InspectorViewTest, TheCornerBoxSwitchesFacesAndTheGridFaceButtonsChangeTheTable) {
    shell.commands.run(QLatin1String(cmd::GridInspector));
    // Measured after the strip has opened, because opening it makes the page shorter and moves its
    // bottom left corner up.
    const QPoint corner(10, page->height() - 10);
    QTest::mouseClick(page, Qt::LeftButton, {}, corner);
    EXPECT_EQ(shell.tableEditor.inspector.face, "grid");
    EXPECT_EQ(strip->height(), InspectorStrip::kGridFaceHeight);
    clickCell({1, 2});
    const int rows = doc.rowCount();
    // The new row goes in at the current cell: row 2 becomes blank and the old c1r2 moves down to
    // row 3.
    release(Zone::InsertLine);
    EXPECT_EQ(doc.rowCount(), rows + 1);
    EXPECT_EQ(doc.cellText({1, 2}), "");
    EXPECT_EQ(doc.cellText({1, 3}), "c1r2");
    QTest::mouseClick(page, Qt::LeftButton, {}, corner);
    EXPECT_EQ(shell.tableEditor.inspector.face, "cell");
}

TEST_F(InspectorViewTest, TheColumnEditorOpensOverTheColumnAndWritesItBack) {
    shell.commands.run(QLatin1String(cmd::EditingStyleColumn));
    clickCell({2, 2});
    QTest::keyClick(page, Qt::Key_F2);
    ColumnEditor* column = window->columnEditor();
    ASSERT_TRUE(column->isVisible());
    // The editor takes the column from the current cell down to the last row, so c2r1 is not in
    // it.
    EXPECT_EQ(column->toPlainText(), "c2r2\nc2r3\nc2r4");
    // Two lines for three rows: rows 2 and 3 are overwritten and row 4 keeps its text.
    column->setPlainText(QStringLiteral("x\ny"));
    QTest::keyClick(column, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(column->isVisible());
    EXPECT_EQ(doc.cellText({2, 2}), "x");
    EXPECT_EQ(doc.cellText({2, 3}), "y");
    EXPECT_EQ(doc.cellText({2, 4}), "c2r4");
    shell.commands.run(QLatin1String(cmd::UndoCellText));
    EXPECT_EQ(doc.cellText({2, 2}), "c2r2");
}

TEST_F(InspectorViewTest, AFunctionBeingTypedIsDroppedWhenAnotherCellIsChosen) {
    shell.commands.run(QLatin1String(cmd::GridInspector));
    clickCell({1, 1});
    release(Zone::Function);
    QLineEdit* field = strip->field();
    ASSERT_TRUE(field->isVisible());
    ASSERT_TRUE(strip->chooser()->isVisible());  // the templates above the field
    field->setText(QStringLiteral("!gotoy(3)"));
    clickCell({2, 2});
    EXPECT_FALSE(field->isVisible());
    // Return after the change of cell must not bring the dropped text back, neither into the cell
    // it was typed for nor into the new one.
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(doc.functionText({1, 1}), "");
    EXPECT_EQ(doc.functionText({2, 2}), "");
    EXPECT_TRUE(shell.table.tableEdit.editorPurpose.isEmpty());
}
