// The toolbar and the drawn menu panels are built from the command files of the
// program directory, and a click runs the command their word names.
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "commands/Toolbars.h"
#include "commands/view/CommandsView.h"
#include "commands/view/HistoryHint.h"
#include "commands/view/MenuPanel.h"
#include "commands/view/ToolbarStrips.h"
#include "files/History.h"
#include "support/TestSupport.h"
#include "textmode/view/QuickSearchField.h"
#include "textmode/view/TextEditorWidget.h"
#include "textmode/view/TextSearchView.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

struct CommandWindow {
    Sandbox box;
    Shell shell;
    std::unique_ptr<MainWindow> window;
    QStringList ran, messages;

    explicit CommandWindow(const QByteArray& toolbar =
                               "Toolbar\r\nButton:=Open file,Open file\r\n"
                               "Button:=Save file,Save file\r\n"
                               "Button:=TextEditor,TextEditor\r\n") {
        box.writeDefaultData();
        // Room above the editor for the toolbar.
        writeBytes(box.dataDir() + "/skins/Standard/coordinats.ini", "[Other]\r\nEditorTop=40\r\n");
        writeBytes(box.dataDir() + "/toolbar.vorn", toolbar);
        writeBytes(box.dataDir() + "/menu_texteditor.vorn",
                   "Menu\r\nItem:=First,New file\r\nItem:=Separator,Separator\r\n"
                   "Item:=File information,Information about file\r\nItem:=Bad,rm -rf\r\n");
        window = std::make_unique<MainWindow>(shell);
        window->startUp(parseStartArgs({}), box.environment());
        window->resize(900, 600);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QObject::connect(&shell, &Shell::message, [this](const QString& m) { messages << m; });
        CommandRegistry recorders;
        for (const QString& id : shell.commands.ids()) recorders.add(id, [this, id] { ran << id; });
        shell.commands = recorders;
    }
    ToolbarStrip* bar() const { return window->commandsView()->toolbar(); }
    MenuPanel* panel() const { return window->commandsView()->menuPanel(); }
};

}  // namespace

// The toolbar's band is as wide as its pictures, wider than what a docked window
// leaves left of the quick-search field: the field must stay on top of it.
TEST(CommandSurfaces, InANarrowWindowTheQuickSearchFieldIsNotCoveredByTheToolbar) {
    CommandWindow w;
    for (int width : {1000, 640}) {
        w.window->resize(width, 600);
        QuickSearchField* field = w.window->textSearch()->field();
        ASSERT_TRUE(field->isVisible());
        ASSERT_TRUE(w.bar()->isVisible());
        ASSERT_TRUE(w.bar()->geometry().intersects(field->geometry()) || width == 1000);
        // Siblings are drawn in the order of the parent's children: the last on top.
        const QObjectList& stack = w.window->children();
        EXPECT_GT(stack.indexOf(field), stack.indexOf(w.bar())) << width;
    }
}

TEST(CommandSurfaces, ToolbarFromTheFileRunsItsButtons) {
    CommandWindow w;
    ToolbarStrip* bar = w.bar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->buttonCount(), 3);
    EXPECT_EQ(bar->size(), QSize(540, 25));
    EXPECT_LE(bar->geometry().bottom(), w.window->textEditor()->geometry().top());

    const QImage before = bar->grab().toImage();
    QTest::mouseMove(bar, QPoint(40, 12));
    EXPECT_EQ(bar->hovered(), 1);
    // The hover face is drawn in the hovered place only.
    const QImage after = bar->grab().toImage();
    EXPECT_NE(after.copy(bar->buttonRect(1)), before.copy(bar->buttonRect(1)));
    EXPECT_EQ(after.copy(bar->buttonRect(0)), before.copy(bar->buttonRect(0)));

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(45, 12));
    EXPECT_EQ(w.ran, QStringList{cmd::Save});
    w.ran.clear();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(45, 12));
    EXPECT_EQ(w.ran, QStringList{cmd::SaveAs});
    w.ran.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(15, 12));
    EXPECT_EQ(w.ran, QStringList{cmd::OpenFile});
    w.ran.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(15, 0));    // above the buttons' boxes
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(100, 12));  // past the last button
    EXPECT_TRUE(w.ran.isEmpty());
}

// A button whose word the toolbar does not know is drawn blank; pressing it runs
// nothing and says so.
TEST(CommandSurfaces, AButtonWithAnUnknownWordRunsNothingAndSaysSo) {
    CommandWindow w("Toolbar\r\nButton:=Open file,Open file\r\nButton:=Shell,touch /tmp/x\r\n");
    ASSERT_EQ(w.bar()->buttonCount(), 2);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        w.messages.clear();
        QTest::mouseClick(w.bar(), button, {}, QPoint(45, 12));
        EXPECT_TRUE(w.ran.isEmpty());
        ASSERT_EQ(w.messages.size(), 1);
        EXPECT_EQ(w.messages[0],
                  "toolbar.vorn: \"touch /tmp/x\" is not a command of Quillbox; nothing was run");
    }
}

// A button for a part this build does not have says so instead of doing nothing.
TEST(CommandSurfaces, AButtonForACommandNotBuiltSaysSo) {
    CommandWindow w("Toolbar\r\nButton:=Print,Print\r\n");
    // Every button's command is built: one is taken out to stand for a command that is not.
    CommandRegistry without;
    for (const QString& id : w.shell.commands.ids())
        if (id != QLatin1String(cmd::Print)) without.add(id, [&w, id] { w.ran << id; });
    w.shell.commands = without;
    ASSERT_FALSE(w.shell.commands.has(QLatin1String(cmd::Print)));
    QTest::mouseClick(w.bar(), Qt::LeftButton, {}, QPoint(15, 12));
    EXPECT_TRUE(w.ran.isEmpty());
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_EQ(w.messages[0], "\"Print\" is not available in this version of Quillbox");
}

TEST(CommandSurfaces, MenuPanelUnderTheButtonRunsTheEntryPressed) {
    CommandWindow w;
    ToolbarStrip* bar = w.bar();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(75, 12));  // "TextEditor", the third place
    MenuPanel* panel = w.panel();
    ASSERT_TRUE(panel->isUp());
    EXPECT_EQ(w.shell.state().overlay, u"menu1");
    EXPECT_EQ(panel->geometry(), QRect(bar->x() + 60, bar->geometry().bottom() + 1, 300, 4 * 25 + 20));
    EXPECT_EQ(panel->table().caption(2), u"File information");

    QTest::mouseMove(panel, QPoint(100, 60));
    EXPECT_EQ(panel->hovered(), 2);
    const QImage hovered = panel->grab().toImage();
    EXPECT_EQ(hovered.pixelColor(25, 25 * 2 + 15),
              QColor(0xE2, 0xE2, 0xFF));  // 16769762: the highlight's fill

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(w.ran, QStringList{cmd::FileInformation});
    EXPECT_FALSE(panel->isUp());
    EXPECT_TRUE(w.shell.state().overlay.isEmpty());

    // A separator's row takes no press; an unknown word runs nothing and says so.
    w.ran.clear();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(75, 12));
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_TRUE(panel->isUp());
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 90));
    EXPECT_TRUE(w.ran.isEmpty());
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].contains(u"is not a command of Quillbox"));

    // Esc puts an open menu away.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(75, 12));
    ASSERT_TRUE(panel->isUp());
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isUp());
    EXPECT_TRUE(w.shell.state().overlay.isEmpty());
}

// A menu taller than the window shows the rows that fit, inside the window; the
// wheel and the arrow keys bring the others in, and a press runs what it is on.
TEST(CommandSurfaces, AMenuTallerThanTheWindowScrollsItsEntriesIn) {
    CommandWindow w;
    QByteArray menu = "Menu\r\n";
    for (int i = 0; i < 60; ++i)
        menu +=
            i == 5 || i == 59 ? "Item:=Information,Information about file\r\n" : "Item:=Entry,New file\r\n";
    writeBytes(w.shell.state().programDir + "menu_texteditor.vorn", menu);
    w.window->commandsView()->openMenu(vorn::MenuFile::TextEditor, QPoint(20, 30));
    MenuPanel* panel = w.panel();
    ASSERT_TRUE(panel->isUp());
    ASSERT_EQ(panel->table().count(), 60);
    EXPECT_GE(panel->y(), 0);
    EXPECT_LE(panel->geometry().bottom(), w.window->height() - 1);
    EXPECT_EQ((panel->height() - 20) % 25, 0);  // whole rows
    EXPECT_EQ(panel->firstShown(), 0);

    QWheelEvent down(QPointF(100, 60), panel->mapToGlobal(QPointF(100, 60)), {}, QPoint(0, -120),
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &down);
    EXPECT_EQ(panel->firstShown(), 3);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 60));  // row 2: entry 5
    EXPECT_EQ(w.ran, QStringList{cmd::FileInformation});
    EXPECT_FALSE(panel->isUp());

    // Up from nothing highlighted goes to the last entry and brings it in; Enter runs it.
    w.ran.clear();
    QCursor::setPos(w.window->mapToGlobal(QPoint(850, 550)));  // away from where the menu opens
    w.window->commandsView()->openMenu(vorn::MenuFile::TextEditor, QPoint(20, 30));
    ASSERT_TRUE(panel->isUp());
    ASSERT_EQ(panel->hovered(), -1);
    QTest::keyClick(panel, Qt::Key_Up);
    EXPECT_EQ(panel->hovered(), 59);
    EXPECT_EQ(panel->firstShown() + (panel->height() - 20) / 25, 60);
    QTest::keyClick(panel, Qt::Key_Return);
    EXPECT_EQ(w.ran, QStringList{cmd::FileInformation});
    EXPECT_FALSE(panel->isUp());
}

TEST(CommandSurfaces, AMissingMenuFileOpensTheBuiltInMenu) {
    CommandWindow w;
    ASSERT_FALSE(QFile::exists(w.shell.state().programDir + "menu_mosaeditor.vorn"));
    w.window->commandsView()->openMenu(vorn::MenuFile::MosaEditor, QPoint(20, 30));
    EXPECT_FALSE(w.panel()->isUp());
    QMenu* builtIn = w.window->menus().menu(MenuId::Table);
    EXPECT_TRUE(builtIn->isVisible());
    builtIn->hide();
    w.window->commandsView()->openMenu(vorn::MenuFile::MosaEditor, QPoint(20, 30));
    builtIn->hide();
    ASSERT_EQ(w.messages.size(), 1);  // said once
    EXPECT_TRUE(w.messages[0].contains(u"menu_mosaeditor.vorn"));
}

TEST(CommandSurfaces, MainMenuBesideTheButtonsAndTheStripsRunTheirCommands) {
    CommandWindow w;
    writeBytes(w.shell.state().programDir + "menu.vorn", "Menu\r\nItem:=Exit,Exit\r\n");
    ToolbarStrip* bar = w.bar();
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(200, 12));
    ASSERT_TRUE(w.panel()->isUp());
    EXPECT_EQ(w.panel()->geometry().topLeft(), QPoint(bar->x() + 200, bar->geometry().bottom() + 1));
    EXPECT_EQ(w.panel()->table().word(0), u"Exit");
    QTest::keyClick(w.panel(), Qt::Key_Escape);

    CommandsView* view = w.window->commandsView();
    PictureStrip* nav = view->miniNav();
    view->showMiniNav(true);
    ASSERT_TRUE(nav->isVisible());
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(45, 10));
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(105, 10));
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(170, 10));  // between the groups
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(225, 10));
    EXPECT_EQ(w.ran, (QStringList{cmd::Back, cmd::HistoryForward, cmd::ShowDetailedHistory}));

    PictureStrip* zoom = view->zoomStrip();
    view->pointerMoved(QPoint(3, 150), true, false);
    ASSERT_TRUE(zoom->isVisible());
    const int size = view->fontSize();
    QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(view->fontSize(), size + 2);
    QTest::mouseClick(zoom, Qt::RightButton, {}, QPoint(10, 40));
    EXPECT_EQ(view->fontSize(), 8);
    view->pointerMoved(QPoint(200, 150), true, false);
    EXPECT_FALSE(zoom->isVisible());
}

// Resting on the strip's back button shows the history's paths above the strip,
// newest first and cut to the panel; moving on, or leaving the strip, takes it away.
TEST(CommandSurfaces, TheBackButtonShowsTheHistoryAboveTheStrip) {
    CommandWindow w;
    const QString dir = w.shell.state().programDir;
    const QString longPath = "/home/user/" + QString(300, QLatin1Char('x')) + ".txt";
    ASSERT_TRUE(history::RecordHistory(dir, "/home/user/old.txt", QDateTime::currentDateTime()));
    ASSERT_TRUE(history::RecordHistory(dir, longPath, QDateTime::currentDateTime()));
    CommandsView* view = w.window->commandsView();
    PictureStrip* nav = view->miniNav();
    HistoryHint* hint = view->historyHint();
    view->showMiniNav(true);
    ASSERT_TRUE(nav->isVisible());
    auto hover = [nav](int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), nav->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(nav, &move);
    };

    hover(50);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(w.shell.state().overlay, u"hintminnav");
    EXPECT_EQ(hint->geometry(), QRect(nav->x(), nav->y() - 102, w.window->width() / 2, 102));
    ASSERT_GE(hint->rows().size(), 2);
    EXPECT_TRUE(longPath.startsWith(hint->rows()[0]));
    EXPECT_LT(hint->rows()[0].size(), longPath.size());
    EXPECT_LE(QFontMetrics(hint->font()).horizontalAdvance(hint->rows()[0]), hint->width() - 10);
    EXPECT_EQ(hint->rows()[1], u"/home/user/old.txt");

    hover(80);  // the reload button
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(w.shell.state().overlay.isEmpty());
    hover(50);
    ASSERT_TRUE(hint->isVisible());
    view->showMiniNav(false);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(w.shell.state().overlay.isEmpty());
}

TEST(CommandSurfaces, TheHistoryHintIsHalfTheWindowAndItsTextFitsInIt) {
    struct Case {
        int windowWidth, pageWidth, panelWidth, textWidth;
    };
    for (const Case c : {Case{1000, 960, 500, 430}, Case{1600, 1560, 800, 790}, Case{390, 350, 390, 380},
                         Case{500, 460, 250, 240}}) {
        const QRect place = toolbars::hintPanelRect(QRect(1, 600, 900, 20), c.windowWidth);
        EXPECT_EQ(place, QRect(1, 498, c.panelWidth, 102)) << c.windowWidth;
        EXPECT_EQ(toolbars::hintTextWidth(c.pageWidth, place.width()), c.textWidth) << c.windowWidth;
    }
}
