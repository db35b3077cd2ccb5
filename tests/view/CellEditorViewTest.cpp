// The open cell editor: its right-click menu, pasting into it, and the colour
// palette the Grid Inspector lays over the page.
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "mosa/view/PageViewWidget.h"
#include "panels/view/OverlayPanel.h"
#include "support/TestSupport.h"
#include "tableeditor/PastedText.h"
#include "tableeditor/view/CellEditor.h"
#include "tableeditor/view/InspectorStrip.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 3 x 3 cells of 64 x 24 pixels, each naming itself ("c1r1" ...).
QByteArray namedTable() {
    QByteArray t = "4\r\n4\r\nongrid\r\n";
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) t += "c" + QByteArray::number(c) + "r" + QByteArray::number(r) + "\r\n";
    }
    for (int i = 0; i < 9; ++i) t += "\r\n";
    for (int c = 1; c <= 3; ++c) t += "64\r\n";
    for (int r = 1; r <= 3; ++r) t += "24\r\n";
    return t;
}

struct CellEditorViewTest : ::testing::Test {
    Sandbox box;
    std::unique_ptr<Shell> shellOwner;
    std::unique_ptr<MainWindow> window;

    void SetUp() override { box.writeDefaultData(); }
    void TearDown() override {
        window.reset();
        shellOwner.reset();
    }
    Shell& shell() { return *shellOwner; }
    MosaDocument& doc() { return shellOwner->table.mosa; }
    // A new window on the table, as a start of the program.
    void start() {
        window.reset();
        shellOwner = std::make_unique<Shell>();
        window = std::make_unique<MainWindow>(*shellOwner);
        const QString p = box.path(QStringLiteral("docs/t.mosa"));
        writeBytes(p, namedTable());
        window->startUp(parseStartArgs({p}), box.environment());
        window->resize(1100, 700);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    CellEditor* cellEditor() const { return window->cellEditor(); }
    // Opens `cell` in the cell editor with F2.
    void openCell(CellRef cell) {
        doc().currentCell = cell;
        QTest::keyClick(window->pageArea(), Qt::Key_F2);
        ASSERT_TRUE(cellEditor()->isVisible());
    }
    // A point of the cell face inside `zone`, found by asking the face itself.
    static QPoint pointIn(InspectorStrip* strip, inspector::Zone zone) {
        for (int y = 1; y < 56; ++y) {
            for (int x = 1; x < 1000; ++x) {
                if (inspector::cellFaceZone(strip->metrics(), {x, y}) == zone) return {x + 2, y + 2};
            }
        }
        return {-1, -1};
    }
    // The visible items of a menu, sub-menus by their titles in brackets.
    static QStringList visibleItems(const QMenu* menu) {
        QStringList items;
        for (const QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            items << (a->menu() ? u'[' + a->text() + u']' : a->text());
        }
        return items;
    }
};

}  // namespace

TEST_F(CellEditorViewTest, ARightClickInTheEditorShowsTheCellsItemsOfTheSharedMenu) {
    start();
    openCell({2, 2});
    QTest::keyClicks(cellEditor(), QStringLiteral("typed"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), cellEditor()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(cellEditor(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(visibleItems(menu),
              QStringList({"Copy", "Paste", "Cut", "Select all", "Move cell to left", "Ignore style of cell"}));

    // "Move cell to left" takes what was typed along.
    QAction* move = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == u"Move cell to left") move = a;
    }
    ASSERT_TRUE(move);
    move->trigger();
    menu->hide();
    EXPECT_EQ(doc().cellText({1, 2}), "typed");
    EXPECT_EQ(doc().cellText({2, 2}), "c1r2");

    // The same menu opened elsewhere is whole again.
    window->openBrowserMenu(QString(), QPoint(100, 100));
    const QStringList general = visibleItems(menu);
    menu->hide();
    EXPECT_TRUE(general.contains("Move cell to left"));
    EXPECT_TRUE(general.contains("Delete file"));
    EXPECT_TRUE(general.contains("[Operations]"));
}

TEST_F(CellEditorViewTest, CtrlVPastesAsMuchAsTheCellHoldsAndSaysWhenItCutsOrHasNothing) {
    start();
    QSignalSpy messages(&shell(), &Shell::message);
    openCell({1, 1});
    QGuiApplication::clipboard()->setText(QString(pastedtext::kMaxCellLength + 10, u'x'));
    QTest::keyClick(cellEditor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cellEditor()->text().size(), pastedtext::kMaxCellLength);  // over the selected old text
    EXPECT_EQ(messages.count(), 1);
    QTest::keyClick(cellEditor(), Qt::Key_Return);
    EXPECT_EQ(doc().cellText({1, 1}).size(), pastedtext::kMaxCellLength);

    // Nothing on the clipboard: the cell's text stays, and the status line says why.
    QGuiApplication::clipboard()->clear();
    openCell({2, 1});
    QTest::keyClick(cellEditor(), Qt::Key_End);
    QTest::keyClick(cellEditor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cellEditor()->text(), "c2r1");
    EXPECT_EQ(shell().status().status, "The clipboard holds no text to paste");

    // Lines of a text follow one another in the one-line editor.
    QGuiApplication::clipboard()->setText(QStringLiteral(" and\r\nmore\r\n"));
    QTest::keyClick(cellEditor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(cellEditor(), Qt::Key_Return);
    EXPECT_EQ(doc().cellText({2, 1}), "c2r1 and more");
}

// The setting is the share of the palette kept over what lies behind it.
TEST_F(CellEditorViewTest, ThePalettesSettingOf100ShowsItWholeAnd0HidesIt) {
    struct Case {
        int setting;
        bool red;  // the red swatch shows as pure red
    } const cases[] = {{100, true}, {150, true}, {0, false}, {-5, false}};
    for (const Case& c : cases) {
        start();
        ASSERT_TRUE(shell().settings().options.writeInteger(QStringLiteral("EditorMosa"),
                                                            QStringLiteral("PanelAtribsTransp"), c.setting));
        shell().commands.run(QLatin1String(cmd::GridInspector));
        InspectorStrip* strip = window->inspectorStrip();
        ASSERT_TRUE(strip->isVisible());
        strip->releaseAt(pointIn(strip, inspector::Zone::FillColour));
        ASSERT_TRUE(window->overlay()->isUp()) << c.setting;
        // The drawn palette doubles the picture: the red swatch lies at (52..59, 16..23).
        const QColor swatch(strip->palettePicture().pixel(2 * 55, 2 * 19));
        EXPECT_EQ(swatch == QColor(255, 0, 0), c.red) << c.setting << " " << swatch.name().toStdString();
        window->overlay()->closeOverlay();
    }
}
