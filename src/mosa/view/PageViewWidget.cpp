#include "mosa/view/PageViewWidget.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

PageColors readPageColors(const Settings& s) {
    PageColors c;
    const QString form = QStringLiteral("Form");
    c.fixedBand =
        colorFromBgr(s.color.readColor(QStringLiteral("Message"), QStringLiteral("FixedColor"), 12369084));
    c.scrollBackground =
        colorFromBgr(s.color.readColor(form, QStringLiteral("ScrollBarBackground"), 16445680));
    c.scrollBorder = colorFromBgr(s.color.readColor(form, QStringLiteral("ScrollBarBorderColor"), 16732240));
    c.scrollFill = colorFromBgr(s.color.readColor(form, QStringLiteral("ScrollBarFon"), 12369084));
    c.scrollText = colorFromBgr(s.color.readColor(form, QStringLiteral("ScrollBarTextColor"), 0));
    return c;
}

HistoryPageLook readHistoryPageLook(const Settings& s, const QString& skinDir) {
    HistoryPageLook look;
    const QString message = QStringLiteral("Message");
    look.pole = colorFromBgr(s.color.readColor(message, QStringLiteral("ColorPole"), 0xFFFFFF));
    look.fixed = colorFromBgr(s.color.readColor(message, QStringLiteral("FixedColor"), 12369084));
    look.text = colorFromBgr(s.color.readColor(message, QStringLiteral("ColorText"), 0));
    look.closeButton = QImage(skinDir + QStringLiteral("z_ib_cw.bmp"));
    look.closeButtonHover = QImage(skinDir + QStringLiteral("z_ib_cw_a.bmp"));
    return look;
}

ScrollArrows loadScrollArrows(const QString& skinDir) {
    // A skin without its arrows still scrolls: plain grey squares stand in.
    auto load = [&](const char* name, QSize fallback) {
        QImage image(skinDir + QLatin1String(name));
        if (image.isNull()) {
            image = QImage(fallback, QImage::Format_RGB32);
            image.fill(QColor(200, 200, 210));
        }
        return image;
    };
    return {load("sc_up.bmp", {20, 17}), load("sc_down.bmp", {20, 17}), load("sc_left.bmp", {17, 20}),
            load("sc_right.bmp", {17, 20})};
}

PageViewWidget::PageViewWidget(Shell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    repeat_.setInterval(100);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        const MosaDocument& d = shell_.mosa;
        if (scroll_.step(repeatWord_, d.pageWidth(), d.pageHeight(), width(), height())) update();
    });
    connect(&shell_, &Shell::pageChanged, this, [this] {
        scroll_ = PageScroll();
        redrawPage();
    });
    connect(&shell_, &Shell::pageRedrawRequested, this, &PageViewWidget::redrawPage);
}

void PageViewWidget::setLook(const PageColors& colors, const ScrollArrows& arrows,
                             const HistoryPageLook& listLook) {
    colors_ = colors;
    arrows_ = arrows;
    listLook_ = listLook;
    update();
}

void PageViewWidget::redrawPage() {
    MosaDocument& doc = shell_.mosa;
    if (!doc.geometryValid || doc.pageWidth() < width() || doc.pageHeight() < height()) {
        doc.layOut(width(), height());
    }
    renderer_.prepare(doc);
    tiles_.clear();
    update();
}

void PageViewWidget::redrawMarks() {
    // The marks are drawn over the kept tiles: the page itself need not be painted again.
    update();
}

void PageViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shell_.mosa.layOut(width(), height());
    redrawPage();
}

bool PageViewWidget::showsListPage() const {
    return shell_.state.pageView == u"vorn_favorites" || shell_.state.pageView == u"vorn_historyfull";
}

void PageViewWidget::paintEvent(QPaintEvent*) {
    if (showsListPage()) {
        QPainter p(this);
        if (shell_.state.pageView == u"vorn_favorites") {
            paintFavoritesPage(p, size(), shell_.favorites, listLook_, listState_);
        } else {
            paintHistoryPage(p, size(), shell_.historyEntries, listLook_, listState_);
        }
        return;
    }
    MosaDocument& doc = shell_.mosa;
    if (!doc.geometryValid) redrawPage();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const PageMarks marks = shell_.pageMarks();
    const PageView view = pageView();
    paintPageFrame(p, doc, marks, view, colors_, arrows_);
    const QRect visible = visiblePageRect(view);
    tiles_.compose(p, QPoint(25, 25), visible, doc, marks, renderer_);
}

CellRef PageViewWidget::cellAt(QPoint s) const {
    const MosaDocument& doc = shell_.mosa;
    const QPoint page = s - QPoint(scroll_.scrollX, scroll_.scrollY);
    for (int c = 1; c < doc.columnCount(); ++c) {
        const CellGeometry col = doc.cellGeometry({c, 0});
        if (page.x() < col.x || page.x() >= col.x + col.width) continue;
        for (int r = 1; r < doc.rowCount(); ++r) {
            const CellGeometry g = doc.cellGeometry({c, r});
            if (page.y() >= g.y && page.y() < g.y + g.height) return {c, r};
        }
    }
    return {0, 0};
}

bool PageViewWidget::listPagePress(QMouseEvent* event) {
    if (!showsListPage()) return false;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton && shell_.state.pageView == u"vorn_favorites") {
        shell_.bookmarkMenuY = pos.y();
        emit favoritesMenuRequested(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        if (closeButtonRect(width(), listLook_).contains(pos)) {
            shell_.closeListPage();
        } else if (const int top = hoverRowTop(pos.y(), height()); top >= 0) {
            if (Status s = shell_.openListRow(top); !s) emit shell_.message(s.message());
        }
    }
    update();
    return true;
}

void PageViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (thumbDrag_.active) {
        const MosaDocument& doc = shell_.mosa;
        const QPoint pos = event->position().toPoint();
        const int delta = (thumbDrag_.vertical ? pos.y() : pos.x()) - thumbDrag_.pointerStart;
        const bool moved = thumbDrag_.vertical
                               ? scroll_.scrollYTo(thumbDragOffset(thumbDrag_.scrollStart, delta,
                                                                   doc.pageHeight(), thumbDrag_.trackLength),
                                                   doc.pageHeight(), height())
                               : scroll_.scrollXTo(thumbDragOffset(thumbDrag_.scrollStart, delta,
                                                                   doc.pageWidth(), thumbDrag_.trackLength),
                                                   doc.pageWidth(), width());
        if (moved) update();
        return;
    }
    if (!showsListPage()) return;
    const QPoint pos = event->position().toPoint();
    HistoryPageState next;
    next.closeHover = closeButtonRect(width(), listLook_).contains(pos);
    next.hoverTop = hoverRowTop(pos.y(), height());
    if (next.hoverTop != listState_.hoverTop || next.closeHover != listState_.closeHover) {
        listState_ = next;
        update();
    }
}

void PageViewWidget::mousePressEvent(QMouseEvent* event) {
    if (listPagePress(event)) return;
    const QPoint pos = event->position().toPoint();
    const int bw = width(), bh = height();
    const MosaDocument& doc = shell_.mosa;
    shell_.currentCellMarker = true;
    if (event->button() == Qt::RightButton) gestureStart_ = pos;
    const PageView view = pageView();
    const ScrollBarGeometry bars = scrollBarGeometry(doc, view, arrows_);
    const ScrollBarPart part = scrollBarPartAt(pos, view, bars);
    if (!shell_.ctrlHeld()) {
        auto startRepeat = [&](const char* word) {
            repeatWord_ = QLatin1String(word);
            repeat_.start();
            update();
        };
        auto startDrag = [&](bool vertical) {
            thumbDrag_ = {true, vertical, vertical ? pos.y() : pos.x(),
                          vertical ? scroll_.scrollY : scroll_.scrollX,
                          vertical ? bars.verticalTrackLength : bars.horizontalTrackLength};
        };
        bool moved = false;
        switch (part) {
            case ScrollBarPart::None:
                break;
            case ScrollBarPart::DownArrow:
                if (scroll_.stepDown(doc.pageHeight(), bh)) startRepeat("down");
                return;
            case ScrollBarPart::UpArrow:
                if (scroll_.stepUp()) startRepeat("up");
                return;
            case ScrollBarPart::RightArrow:
                if (scroll_.stepRight(doc.pageWidth(), bw)) startRepeat("right");
                return;
            case ScrollBarPart::LeftArrow:
                if (scroll_.stepLeft()) startRepeat("left");
                return;
            case ScrollBarPart::VerticalTrackBefore:
                moved = scroll_.trackVertical(false, doc.pageHeight(), bh);
                break;
            case ScrollBarPart::VerticalTrackAfter:
                moved = scroll_.trackVertical(true, doc.pageHeight(), bh);
                break;
            case ScrollBarPart::HorizontalTrackBefore:
                moved = scroll_.trackHorizontal(false, doc.pageWidth(), bw);
                break;
            case ScrollBarPart::HorizontalTrackAfter:
                moved = scroll_.trackHorizontal(true, doc.pageWidth(), bw);
                break;
            case ScrollBarPart::VerticalThumb:
                startDrag(true);
                break;
            case ScrollBarPart::HorizontalThumb:
                startDrag(false);
                break;
        }
        if (moved) update();
        if (part != ScrollBarPart::None) return;
    } else {
        if (part == ScrollBarPart::UpArrow) scroll_.scrollY = 0;
        if (part == ScrollBarPart::LeftArrow) scroll_.scrollX = 0;
        update();
    }
    if (event->button() == Qt::LeftButton && pos.x() < bw - 20 && pos.y() < bh - 20) {
        const CellRef cell = cellAt(pos);
        if (!shell_.mosa.isDataCell(cell)) return;
        if (cell == lastClicked_ && cell == shell_.mosa.currentCell) {
            shell_.runCellAction(scroll_);
            update();
            return;
        }
        lastClicked_ = cell;
        shell_.mosa.currentCell = cell;
        redrawMarks();
    }
}

void PageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (showsListPage()) return;
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) thumbDrag_.active = false;
    if (pos.x() > width() - 20 || pos.y() > height() - 20) {
        repeatWord_.clear();
        repeat_.stop();
    }
    if (event->button() != Qt::RightButton) return;
    const QPoint d = pos - gestureStart_;
    switch (classifyStroke(d.x(), d.y())) {
        case PageStroke::OpenPanel:
            shell_.commands.run(QLatin1String(cmd::OpenFile));
            break;
        case PageStroke::Back:
            shell_.commands.run(QLatin1String(cmd::Back));
            break;
        case PageStroke::TableMenu:
            emit rightButtonReleased(event->globalPosition().toPoint());
            break;
        case PageStroke::CloseWindow:
            shell_.commands.run(QLatin1String(cmd::Exit));
            break;
    }
}

void PageViewWidget::keyPressEvent(QKeyEvent* event) {
    // The page's own keys; the window has already run the menus' shortcuts
    // (Ctrl+Home, Ctrl+End, Alt+Home) before the key reaches here.
    const MosaDocument& doc = shell_.mosa;
    const int ph = doc.pageHeight(), bh = height();
    if (showsListPage() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool moved = false;
    switch (event->key()) {
        case Qt::Key_PageDown:
            moved = scroll_.pageDown(ph, bh);
            break;
        case Qt::Key_PageUp:
            moved = scroll_.pageUp(ph, bh);
            break;
        case Qt::Key_Home:
            moved = scroll_.scrollYTo(0, ph, bh);
            break;
        case Qt::Key_End:
            moved = scroll_.scrollYTo(PageScroll::endY(ph, bh), ph, bh);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    if (moved) update();
    event->accept();
}

void PageViewWidget::wheelEvent(QWheelEvent* event) {
    if (showsListPage()) return;
    if (shell_.tableEdit.editActive) return;
    const MosaDocument& doc = shell_.mosa;
    const bool moved =
        event->angleDelta().y() < 0 ? scroll_.wheelDown(doc.pageHeight(), height()) : scroll_.wheelUp();
    if (moved) update();
    event->accept();
}
