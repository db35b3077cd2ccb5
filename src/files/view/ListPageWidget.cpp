/*
 * Shows either the favorites or the history as a list filling the page area, and turns mouse input
 * into navigation. Both lists live in Navigation and the page is chosen from the application state
 * at each call, so nothing here is cached but the look and the hover state. Painting, hover and
 * clicks share the same geometry helpers, which keeps the lit row and the picked row the same.
 */
#include "files/view/ListPageWidget.h"

#include "app/Appearance.h"
#include "core/Picture.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

HistoryPageLook readHistoryPageLook(const Settings& s, const QString& skinDir) {
    HistoryPageLook look;
    const PanelColors colors = readPanelColors(s);
    look.pole = colors.pole;
    look.fixed = colors.fixed;
    look.text = colors.text;
    look.closeButton = readPicture(skinDir + QStringLiteral("z_ib_cw.bmp"));
    look.closeButtonHover = readPicture(skinDir + QStringLiteral("z_ib_cw_a.bmp"));
    return look;
}

ListPageWidget::ListPageWidget(Navigation& navigation, AppContext& app, QWidget* parent)
    : QWidget(parent), navigation_(navigation), app_(app) {
    // Qt does not clear the background for an opaque widget, so the page painters have to cover
    // the whole area themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and rows would not light up
    // under a free pointer.
    setMouseTracking(true);
    connect(&navigation_, &Navigation::listChanged, this, qOverload<>(&QWidget::update));
}

void ListPageWidget::setLook(const HistoryPageLook& look) {
    look_ = look;
    update();
}

int ListPageWidget::rowsShown() const {
    if (showsFavorites()) return int(navigation_.favorites.size());
    // The history is cut to what fits the current height, so the count can change with a resize.
    return std::min(historyRowsShown(height()), int(navigation_.historyEntries.size()));
}

bool ListPageWidget::showsFavorites() const {
    return app_.state().pageView == u"vorn_favorites";
}

void ListPageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (showsFavorites())
        paintFavoritesPage(p, size(), navigation_.favorites, look_, hover_);
    else
        paintHistoryPage(p, size(), navigation_.historyEntries, look_, hover_);
}

void ListPageWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton && showsFavorites()) {
        // Stored before the signal goes out, so a directly connected receiver already finds the
        // row position.
        navigation_.bookmarkMenuY = pos.y();
        emit favoritesMenuRequested(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        if (closeButtonRect(width(), look_).contains(pos)) {
            navigation_.closeListPage();
        } else if (const int top = hoverRowTop(pos.y(), height(), rowsShown()); top >= 0) {
            // A negative top means that no filled row was hit; 0 is a valid one.
            app_.report(navigation_.openListRow(top));
        }
    }
    update();
}

void ListPageWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    HistoryPageState next;
    next.closeHover = closeButtonRect(width(), look_).contains(pos);
    next.hoverTop = hoverRowTop(pos.y(), height(), rowsShown());
    // Moves within the same row change nothing, so they cost no repaint.
    if (next.hoverTop != hover_.hoverTop || next.closeHover != hover_.closeHover) {
        hover_ = next;
        update();
    }
}
