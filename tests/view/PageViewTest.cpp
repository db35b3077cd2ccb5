/*
 * Drives the page surface of a real MainWindow with synthetic mouse and key events, and checks
 * scrolling, the cell mark, cell editing, undo, drag and drop and the corner menu. The tests write
 * a generated table into a sandbox, start a window on a Shell and take the page from that window;
 * most do so through open(), which also fixes the surface at 400 x 300 so that the pixel positions
 * in the tests hold. Input goes in at the page, and results are read from its scroll state, from
 * shell.table, which page and window share, or from the saved file. Scroll values are 0 at the
 * top-left and grow negative towards the far ends.
 */
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/view/PageViewWidget.h"
#include "support/TestSupport.h"
#include "tableeditor/view/CellEditor.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A table file of `columns` x `rows` data cells of 64 x 24 pixels.
QByteArray tableFile(int columns, int rows) {
    QByteArray t = QByteArray::number(columns + 1) + "\r\n" + QByteArray::number(rows + 1) + "\r\nongrid\r\n";
    // Texts go column by column, with the row running fastest. The tests rely on this: the cell
    // {3, 2}, column first, must hold "c3r2".
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r)
            t += "c" + QByteArray::number(c) + "r" + QByteArray::number(r) + "\r\n";
    }
    // One empty line for each data cell keeps the place between the texts and the sizes; without
    // them the widths would be read from the wrong lines.
    for (int i = 0; i < columns * rows; ++i) t += "\r\n";
    for (int c = 1; c <= columns; ++c) t += "64\r\n";
    for (int r = 1; r <= rows; ++r) t += "24\r\n";
    return t;
}

// Members are destroyed in reverse order, so the window goes before the shell it was built on, and
// the sandbox with the files goes last. The page pointer is borrowed from the window and stays
// null until a test or open() has made one.
struct PageViewTest : ::testing::Test {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;
    PageViewWidget* page = nullptr;

    // Runs after the members are built but before any window starts, so startUp() finds the
    // default data in place.
    void SetUp() override { box.writeDefaultData(); }
    // Opens a table on a page surface of 400 x 300 pixels.
    void open(int columns, int rows) {
        window = std::make_unique<MainWindow>(shell);
        const QString p = box.path(QStringLiteral("docs/t.mosa"));
        writeBytes(p, tableFile(columns, rows));
        // The path is passed as a start argument, so the table is already loading when the window
        // first shows.
        window->startUp(parseStartArgs({p}), box.environment());
        window->show();
        page = window->pageArea();
        ASSERT_TRUE(page->isVisible());
        // The size is forced after show(), because the window's own layout has set one by then.
        // The next check stops at once if it did not take, as later pixel positions depend on it.
        page->resize(400, 300);
        ASSERT_EQ(page->size(), QSize(400, 300));
    }
    // The lowest scroll value, where the page's bottom edge meets the surface's. With 200 rows the
    // page is 25 + 200 * 24 = 4825 high, so this gives 300 - 4825 = -4525.
    int endY() const { return page->height() - shell.table.mosa.pageHeight(); }
    int endX() const { return page->width() - shell.table.mosa.pageWidth(); }
    void click(QPoint at) { QTest::mouseClick(page, Qt::LeftButton, {}, at); }
};

}  // namespace

TEST_F(PageViewTest, OpeningATablePreparesThePageOnce) {
    window = std::make_unique<MainWindow>(shell);
    window->startUp(parseStartArgs({}), box.environment());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    page = window->pageArea();
    // Taken once the empty window is exposed, so layouts made during start-up are not counted
    // against the opening of the table.
    const int before = page->preparations();
    const QString p = box.path(QStringLiteral("docs/t.mosa"));
    writeBytes(p, tableFile(5, 5));
    ASSERT_TRUE(shell.files.OpenSelectedFile(p));
    QCoreApplication::processEvents();  // the page is shown and gets its size
    // Forces a paint, so a layout put off until painting is counted too.
    page->grab();
    EXPECT_EQ(page->preparations(), before + 1);
    page->grab();
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(page->preparations(), before + 1);  // a click marks a cell, it does not lay out
}

TEST_F(PageViewTest, TrackClicksPageByOneScreenAndStopAtTheEnds) {
    open(40, 200);
    // 255 and 355 pixels: one track click moves by the visible part without the frame, not by the
    // whole surface.
    const int screenY = 300 - 45, screenX = 400 - 45;  // what the frame leaves of the page
    const QPoint lowInVerticalTrack(390, 300 - 38), rightInHorizontalTrack(400 - 38, 290);
    click(lowInVerticalTrack);
    EXPECT_EQ(page->scroll().scrollY, -screenY);
    // With the first click this makes 31 steps of 255 pixels, 7905 in all and well past the page's
    // 4825. Seventeen steps reach -4335, and the eighteenth must be cut short at the end instead
    // of going to -4590.
    for (int i = 0; i < 30; ++i) {
        click(lowInVerticalTrack);
        EXPECT_GE(page->scroll().scrollY, endY()) << i;
    }
    EXPECT_EQ(page->scroll().scrollY, endY());
    click(QPoint(390, 44));  // above the thumb
    // Stepping back from the end is a full screen again: -4525 + 255 = -4270.
    EXPECT_EQ(page->scroll().scrollY, endY() + screenY);

    click(rightInHorizontalTrack);
    EXPECT_EQ(page->scroll().scrollX, -screenX);
    for (int i = 0; i < 10; ++i) click(rightInHorizontalTrack);
    EXPECT_EQ(page->scroll().scrollX, endX());
    click(QPoint(46, 290));  // left of the thumb
    EXPECT_EQ(page->scroll().scrollX, endX() + screenX);
}

TEST_F(PageViewTest, TheThumbDrags) {
    open(40, 200);
    // At the top-left each thumb starts where its track starts.
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(390, 46));
    QTest::mouseMove(page, QPoint(390, 146));
    const int down = page->scroll().scrollY;
    EXPECT_LT(down, -1000);  // 100 pixels of track are far more of a 4800-pixel page
    EXPECT_GT(down, endY());
    // The pointer goes far below the 300-pixel surface; the scroll must stop at the end and not
    // follow it.
    QTest::mouseMove(page, QPoint(390, 1000));
    EXPECT_EQ(page->scroll().scrollY, endY());
    QTest::mouseMove(page, QPoint(390, 46));
    EXPECT_EQ(page->scroll().scrollY, 0);
    QTest::mouseMove(page, QPoint(390, 146));
    // The same pointer position must give the same scroll after the overshoot, so the drag has to
    // work from where the pointer is and not add up clipped moves.
    EXPECT_EQ(page->scroll().scrollY, down);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(390, 146));
    QTest::mouseMove(page, QPoint(390, 200));  // released: the page stays
    EXPECT_EQ(page->scroll().scrollY, down);

    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(50, 290));
    QTest::mouseMove(page, QPoint(150, 290));
    EXPECT_LT(page->scroll().scrollX, -300);
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(150, 290));
}

TEST_F(PageViewTest, KeysScrollThePage) {
    open(40, 200);
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int scrollY;
    };
    const int end = 300 - (25 + 200 * 24);
    // Each step starts from the scroll the one before it left, so the order matters. End gives
    // -4525, for example, and the Page Up two steps later expects -4325.
    const Step steps[] = {
        {Qt::Key_PageDown, {}, -200},  // a surface height less 100 pixels of overlap
        {Qt::Key_PageDown, {}, -400},
        {Qt::Key_PageUp, {}, -200},
        {Qt::Key_End, {}, end},
        {Qt::Key_PageDown, {}, end},  // stops at the end
        {Qt::Key_PageUp, {}, end + 200},
        {Qt::Key_Home, {}, 0},
        {Qt::Key_PageUp, {}, 0},
        {Qt::Key_End, Qt::ControlModifier, end},
        {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& s : steps) {
        QTest::keyClick(page, Qt::Key(s.key), s.mods);
        EXPECT_EQ(page->scroll().scrollY, s.scrollY)
            << QKeySequence(QKeyCombination(s.mods, Qt::Key(s.key))).toString().toStdString();
    }
    // Sets the sideways scroll directly through the reference, since no key in the table above
    // moves it. Alt+Home must then bring back the left edge.
    page->scroll().scrollX = -500;
    QTest::keyClick(page, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(page->scroll().scrollX, 0);
}

TEST_F(PageViewTest, AClickOnACellKeepsThePaintedPageAndMovesTheMark) {
    open(40, 200);
    page->grab();  // the page as first shown
    const int painted = page->tiles().paintedTiles();
    // Without this the later comparison could pass as 0 equal to 0, with no tile painted at all.
    ASSERT_GT(painted, 0);
    click(QPoint(25 + 64 + 30, 25 + 24 + 12));  // cell (2, 2)
    EXPECT_EQ(shell.table.mosa.currentCell, (CellRef{2, 2}));
    // The page is rendered again before the counter is compared, so any tile painted anew because
    // of the click would show up in it.
    const QImage shot = page->grab().toImage();
    EXPECT_EQ(page->tiles().paintedTiles(), painted);  // nothing of the page painted again
    EXPECT_EQ(QColor(shot.pixel(25 + 64 + 3, 25 + 24 + 3)), kCornerMarkColor);  // the mark moved
    EXPECT_NE(QColor(shot.pixel(25 + 3, 25 + 3)), kCornerMarkColor);
}

namespace {
QPoint centreOf(const Shell& shell, CellRef cell) {
    // The result is used as a click position as it stands. That works because a 5 x 5 table is 345
    // x 145 pixels and fits the surface without scrolling.
    const CellGeometry g = shell.table.mosa.cellGeometry(cell);
    return {g.x + g.width / 2, g.y + g.height / 2};
}
}  // namespace

TEST_F(PageViewTest, TypingOnACellEditsItAndSaveTakesAnEditStillOpen) {
    open(5, 5);
    window->activateWindow();
    // Keys are later sent to QApplication::focusWidget(), which is null while no window of the
    // program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click(centreOf(shell, {2, 2}));
    ASSERT_EQ(shell.table.mosa.currentCell, (CellRef{2, 2}));
    QTest::keyClick(page, Qt::Key_Q);
    ASSERT_TRUE(window->cellEditor()->isVisible());
    EXPECT_EQ(window->cellEditor()->text(), "q");  // the key replaced the old text
    // The keys that follow go where the focus is: the editor keeps it while it is open.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rs"));
    QTest::keyClick(window->cellEditor(), Qt::Key_Return);
    EXPECT_FALSE(window->cellEditor()->isVisible());
    EXPECT_EQ(shell.table.mosa.cellText({2, 2}), "qrs");
    EXPECT_TRUE(window->isVisible());

    // Esc in the editor gives up the edit, and does not close the window.
    QTest::keyClick(page, Qt::Key_B);
    QTest::keyClick(window->cellEditor(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shell.table.mosa.cellText({2, 2}), "qrs");

    // Saving while a cell is open writes what was typed there.
    QTest::keyClick(page, Qt::Key_Down);
    // Down has moved the mark from {2, 2} to {2, 3}, so this opens a second cell and leaves "qrs"
    // alone.
    QTest::keyClick(page, Qt::Key_A);
    QTest::keyClicks(window->cellEditor(), QStringLiteral("bc"));
    ASSERT_TRUE(window->cellEditor()->isVisible());
    ASSERT_TRUE(shell.commands.run(QLatin1String(cmd::Save)));
    EXPECT_FALSE(window->cellEditor()->isVisible());
    const QByteArray saved = readBytes(box.path(QStringLiteral("docs/t.mosa")));
    // The line breaks on both sides make the match a whole line of the file, so a longer text that
    // merely contains the word does not count.
    EXPECT_TRUE(saved.contains("\r\nqrs\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nabc\r\n")) << saved.toStdString();

    // Ctrl+Z takes the edits back one by one.
    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    // One undo returns the last edit, "abc", to the generated "c2r3", while the earlier edit in
    // {2, 2} stays.
    EXPECT_EQ(shell.table.mosa.cellText({2, 3}), "c2r3");
    EXPECT_EQ(shell.table.mosa.cellText({2, 2}), "qrs");
}

TEST_F(PageViewTest, ACellDraggedByItsCornerSwapsWithTheCellItIsDroppedOn) {
    open(5, 5);
    // Makes {1, 1} the current cell first, as the drag handle is the corner mark, and that sits on
    // the current cell.
    click(centreOf(shell, {1, 1}));
    const CellGeometry g = shell.table.mosa.cellGeometry({1, 1});
    const QPoint handle(g.x + 5, g.y + 5);
    QTest::mousePress(page, Qt::LeftButton, {}, handle);
    QTest::mouseMove(page, centreOf(shell, {3, 2}));
    // Checked while the button is still down, since the target belongs to the running drag.
    EXPECT_EQ(page->dropTarget(), (CellRef{3, 2}));
    QTest::mouseRelease(page, Qt::LeftButton, {}, centreOf(shell, {3, 2}));
    EXPECT_EQ(shell.table.mosa.cellText({1, 1}), "c3r2");
    EXPECT_EQ(shell.table.mosa.cellText({3, 2}), "c1r1");
    EXPECT_EQ(shell.state().modified, 1);
}

TEST_F(PageViewTest, TheCornerBoxOffersLinesToAdd) {
    open(5, 5);
    const int rows = shell.table.mosa.rowCount();
    const QPoint corner(10, page->height() - 10);
    QTest::mousePress(page, Qt::RightButton, {}, corner);
    QTest::mouseRelease(page, Qt::RightButton, {}, corner);
    auto* menu = window->findChild<QMenu*>(QStringLiteral("CornerMenu"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // Guards the at(0) calls below, which need an entry to exist.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), "Add new lines");
    menu->actions().at(0)->trigger();
    EXPECT_EQ(shell.table.mosa.rowCount(), rows + 1);
    menu->hide();
}

// A word typed on a cell that is not open arrives whole, whatever its first letter;
// Ctrl+Z and Ctrl+Y on the page stay undo and redo.
TEST_F(PageViewTest, AWordTypedOnACellKeepsItsFirstLetter) {
    open(5, 5);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The first letters include z and y, which with Ctrl are undo and redo, in both cases, and two
    // signs that are not letters.
    const QString words[] = {QStringLiteral("Zebra"), QStringLiteral("yes"), QStringLiteral("Yak"),
                             QStringLiteral("zone"), QStringLiteral("`quoted`"), QStringLiteral("|bar")};
    CellRef cell{1, 1};
    for (const QString& word : words) {
        click(centreOf(shell, cell));
        ASSERT_FALSE(window->cellEditor()->isVisible());
        ASSERT_EQ(shell.table.mosa.currentCell, cell);
        // Only the first character goes to the page, which must open the editor with it; the rest
        // goes to whatever has the focus then.
        QTest::keyClicks(page, word.left(1));
        ASSERT_TRUE(window->cellEditor()->isVisible()) << word.toStdString();
        QTest::keyClicks(QApplication::focusWidget(), word.mid(1));
        QTest::keyClick(window->cellEditor(), Qt::Key_Return);
        EXPECT_EQ(shell.table.mosa.cellText(cell), word);
        ++cell.row;
        // The first five words fill column 1 and the sixth wraps to {2, 1}. That is why undo and
        // redo are checked there, with "|bar".
        if (cell.row > 5) cell = {cell.column + 1, 1};
    }
    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shell.table.mosa.cellText({2, 1}), "c2r1");
    EXPECT_FALSE(window->cellEditor()->isVisible());
    QTest::keyClick(page, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shell.table.mosa.cellText({2, 1}), "|bar");
    EXPECT_FALSE(window->cellEditor()->isVisible());
}
