/*
 * Builds the toolbar, the zoom strip, the mini-navigation strip with its history hint and the menu
 * panel, and turns their signals into commands, menus or new text sizes. The geometry rules come
 * from the toolbars functions; this class keeps the state they need. place stores the editor area
 * that pointerMoved and the hint measure against, so it has to run before them. pointerMoved in
 * turn records whether a read page is up, which decides what a zoom press changes.
 */
#include "commands/view/CommandsView.h"

#include "commands/Toolbars.h"
#include "commands/view/HistoryHint.h"
#include "commands/view/MenuPanel.h"
#include "commands/view/ToolbarStrips.h"

#include <QColor>
#include <QCursor>
#include <QEvent>

CommandsView::CommandsView(CommandMenus& menus, CommandRegistry& commands, QWidget* window,
                           std::function<void(vorn::MenuFile, QPoint)> builtInMenu)
    : QObject(window),
      menus_(menus),
      commands_(commands),
      window_(window),
      builtInMenu_(std::move(builtInMenu)) {
    toolbar_ = new ToolbarStrip(menus, commands, window);
    panel_ = new MenuPanel(menus, window);
    connect(toolbar_, &ToolbarStrip::menuRequested, this, &CommandsView::openMenu);
    connect(toolbar_, &ToolbarStrip::mainMenuRequested, this,
            [this](QPoint at) { openMenu(vorn::MenuFile::Main, at); });

    // Two boxes, one above the other, the same as in toolbars::zoomButtonAt: index 0 zooms in,
    // index 1 out.
    zoom_ = new PictureStrip(
        {{QStringLiteral("tb_zoomp.bmp"), QStringLiteral("tb_zoomp_a.bmp"), QRect(0, 0, 27, 30)},
         {QStringLiteral("tb_zoomm.bmp"), QStringLiteral("tb_zoomm_a.bmp"), QRect(0, 30, 27, 30)}},
        true, window);
    zoom_->setObjectName(QStringLiteral("ZoomStrip"));
    connect(zoom_, &PictureStrip::pressed, this, [this](int button, Qt::MouseButton which, QPoint) {
        if (button < 0) return;
        // Follows the last pointerMoved: over a read page the press changes the page's zoom,
        // otherwise the editor's font size. Without both callbacks of the pair the press does
        // nothing.
        if (readPage_) {
            if (readZoom && setReadZoom)
                setReadZoom(toolbars::readZoomed(readZoom(), button == 0, which == Qt::RightButton));
            return;
        }
        if (!fontSize || !setFontSize) return;
        setFontSize(toolbars::zoomedSize(fontSize(), button == 0, which == Qt::RightButton));
    });

    QList<PictureStrip::Button> navButtons;
    // Appended in table order, so the index the strip reports in pressed also finds the command in
    // toolbars::navButtons().
    for (const toolbars::NavButton& b : toolbars::navButtons())
        navButtons.append({QLatin1String(b.picture), QLatin1String(b.hoverPicture), QRect(b.x, 0, 30, 21)});
    nav_ = new PictureStrip(navButtons, false, window);
    nav_->setObjectName(QStringLiteral("MiniNavigation"));
    nav_->installEventFilter(this);
    connect(nav_, &PictureStrip::pressed, this, [this](int button, Qt::MouseButton which, QPoint) {
        if (button < 0 || which != Qt::LeftButton) return;
        // The hint goes first, so its overlay word is already cleared when the command runs.
        showHistoryHint(false);
        commands_.run(QLatin1String(toolbars::navButtons()[button].command));
    });
    hint_ = new HistoryHint(window);
    connect(nav_, &PictureStrip::hoveredChanged, this,
            [this](int button) { showHistoryHint(button == toolbars::kBackButton); });
}

void CommandsView::setHintColors(const QColor& outline, const QColor& text) {
    hint_->setColors(outline, text);
}

void CommandsView::showHistoryHint(bool show) {
    // A reference into the application's state: clearing or setting it here changes what the rest
    // of the program sees.
    QString& overlay = menus_.app().state().overlay;
    const QString word = QStringLiteral("hintminnav");
    if (!show) {
        hint_->hide();
        // Another panel's word is left alone, since this may be called when the hint was not up.
        if (overlay == word) overlay.clear();
        return;
    }
    // Read afresh each time, so the panel follows the strip: with the strip's top at 580, the
    // panel's top is at 478.
    const QRect place = toolbars::hintPanelRect(nav_->geometry(), window_->width());
    hint_->showPaths(historyPaths ? historyPaths() : QStringList(), place,
                     toolbars::hintTextWidth(editorArea_.width(), place.width()));
    // Another panel that is up keeps its word.
    if (overlay.isEmpty()) overlay = word;
}

void CommandsView::setSkin(const QString& skinDir, const QColor& stripBackground) {
    toolbar_->loadSheet(skinDir);
    zoom_->setSkin(skinDir, stripBackground);
    nav_->setSkin(skinDir, stripBackground);
}

// When no table can be read, a menu still up from before is closed and the built-in one takes
// over. That callback gets screen coordinates, while the panel takes the point in the window's.
void CommandsView::openMenu(vorn::MenuFile file, QPoint at) {
    std::optional<vorn::CommandTable> table = menus_.readMenu(file);
    if (!table) {
        panel_->closeMenu();
        if (builtInMenu_) builtInMenu_(file, window_->mapToGlobal(at));
        return;
    }
    panel_->showMenu(std::move(*table), at);
}

// Geometry is set even when shown is false. Being shown does not bring up the zoom or navigation
// strip; pointerMoved and showMiniNav do that.
void CommandsView::place(QRect toolbar, QRect statusStrip, QRect editorArea, bool shown) {
    editorArea_ = editorArea;
    toolbar_->setGeometry(toolbar);
    toolbar_->setVisible(shown);
    if (shown) toolbar_->raise();
    nav_->setGeometry(statusStrip);
    zoom_->setGeometry(editorArea.left(), editorArea.top(), toolbars::kZoomWidth, editorArea.height());
    if (!shown) {
        zoom_->hide();
        nav_->hide();
    }
    // Comes last, because raising the toolbar would otherwise put it over an open menu.
    if (panel_->isUp()) panel_->raise();
}

void CommandsView::pointerMoved(QPoint pos, bool textMode, bool panelUp, bool readPage) {
    // Stored before the early returns below, so a zoom press acts on the right target even when
    // the strip's visibility does not change.
    readPage_ = readPage;
    if (readPage) {
        // Full screen hides the toolbar, not the strip over the page.
        const bool want = !panelUp && toolbars::readZoomStripWanted(pos, editorArea_);
        if (want == zoom_->isVisible()) return;
        zoom_->setVisible(want);
        if (want) zoom_->raise();
        return;
    }
    if (!toolbar_->isVisible()) return;
    // The strip's present visibility selects the bound: with the editor's left edge at 0, it
    // appears at x 6 and goes at x 51.
    const bool want =
        textMode && !panelUp && toolbars::zoomStripWanted(pos, editorArea_.left(), zoom_->isVisible());
    if (want == zoom_->isVisible()) return;
    zoom_->setVisible(want);
    if (want) zoom_->raise();
}

void CommandsView::showMiniNav(bool show) {
    // With the toolbar hidden, a request to show becomes a request to hide.
    if (!toolbar_->isVisible()) show = false;
    if (show == nav_->isVisible()) return;
    nav_->setVisible(show);
    if (show) nav_->raise();
}

// The mini-navigation strip goes as soon as the pointer leaves it.
bool CommandsView::eventFilter(QObject* watched, QEvent* event) {
    // Hiding the strip sends it a Hide event, which comes back through this filter and puts the
    // hint away too.
    if (watched == nav_ && event->type() == QEvent::Leave) nav_->hide();
    // The history hint goes with the strip.
    if (watched == nav_ && event->type() == QEvent::Hide) showHistoryHint(false);
    // The events are only watched; the strip still handles them itself.
    return false;
}

void CommandsView::statusLabelLeft() {
    // A pointer that went from the label onto the strip keeps it up. One that went elsewhere never
    // entered the strip, so no Leave event would hide it.
    if (nav_->isVisible() && !nav_->rect().contains(nav_->mapFromGlobal(QCursor::pos()))) nav_->hide();
}
