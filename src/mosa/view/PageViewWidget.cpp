/*
 * Shows the table page in a widget and turns mouse, wheel and key input into scrolling, cell
 * clicks, drags and commands. Changes of the table or the widget's size only set dirty flags;
 * preparePage() does the layout and drops the painted tiles when a paint or an input handler next
 * needs them. Scrolling and moving marks just ask for a repaint, which reuses the tiles. Scroll
 * offsets are zero or negative: adding them turns a page position into a widget position,
 * subtracting them does the reverse.
 */
#include "mosa/view/PageViewWidget.h"

#include "app/Appearance.h"
#include "app/CommandIds.h"
#include "core/Picture.h"
#include "mosa/PageSearch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

// Reads the settings at each call; the page takes up new values only when the result is passed to
// setLook().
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

ScrollArrows loadScrollArrows(const QString& skinDir) {
    // A skin without its arrows still scrolls: plain grey squares stand in.
    auto load = [&](const char* name, QSize fallback) {
        // Folder and name are joined as they are, so skinDir must end with a separator.
        QImage image = readPicture(skinDir + QLatin1String(name));
        if (image.isNull()) {
            image = QImage(fallback, QImage::Format_RGB32);
            image.fill(QColor(200, 200, 210));
        }
        return image;
    };
    return {load("sc_up.bmp", {20, 17}), load("sc_down.bmp", {20, 17}), load("sc_left.bmp", {17, 20}),
            load("sc_right.bmp", {17, 20})};
}

PageViewWidget::PageViewWidget(TableEditor& editor, const CommandRegistry& commands, QWidget* parent)
    : QWidget(parent), editor_(editor), table_(editor.table()), commands_(commands) {
    // Qt no longer clears the background with this set, so paintEvent() has to cover the whole
    // widget itself, which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves now arrive with no button held too, which is why mouseMoveEvent() acts only on an
    // active drag.
    setMouseTracking(true);
    repeat_.setInterval(100);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The table may have changed since the last tick, and the step is limited by the page's
        // current size.
        preparePage();
        const MosaDocument& d = table_.mosa;
        if (scroll_.step(repeatWord_, d.pageWidth(), d.pageHeight(), width(), height())) update();
    });
    // Another table starts from its top-left corner; a change of the same table, connected below,
    // keeps the scroll position.
    connect(&table_, &TablePage::pageChanged, this, [this] {
        scroll_ = PageScroll();
        redrawPage();
    });
    connect(&table_, &TablePage::pageRedrawRequested, this, &PageViewWidget::redrawPage);
    connect(&editor_, &TableEditor::tableChanged, this, &PageViewWidget::redrawPage);
    connect(&editor_, &TableEditor::cursorMoved, this, [this] {
        showCurrentCell();
        redrawMarks();
    });
}

void PageViewWidget::showCurrentCell() {
    preparePage();
    const MosaDocument& doc = table_.mosa;
    const CellGeometry g = doc.cellGeometry(doc.currentCell);
    // The visible part of the page lies right of the number bands and above the bars.
    const int left = -scroll_.scrollX + 25, top = -scroll_.scrollY + 25;
    const int right = -scroll_.scrollX + width() - 20, bottom = -scroll_.scrollY + height() - 20;
    // Scrolls only as far as needed to bring the cell in. At width 800 and offset 0 the visible
    // part runs from 25 to 780; a cell at x = 760, 100 wide, ends at 860, so the offset becomes
    // -(860 - 800 + 20) = -80 and its right edge meets the bar. The vertical case below works the
    // same way.
    if (g.x < left)
        scroll_.scrollXTo(-(g.x - 25), doc.pageWidth(), width());
    else if (g.x + g.width > right)
        scroll_.scrollXTo(-(g.x + g.width - width() + 20), doc.pageWidth(), width());
    if (g.y < top)
        scroll_.scrollYTo(-(g.y - 25), doc.pageHeight(), height());
    else if (g.y + g.height > bottom)
        scroll_.scrollYTo(-(g.y + g.height - height() + 20), doc.pageHeight(), height());
}

void PageViewWidget::registerCommands(CommandRegistry& c) {
    c.add(cmd::HomeX, [this] {
        scroll_.scrollX = 0;
        update();
    });
    c.add(cmd::HomeY, [this] {
        scroll_.scrollY = 0;
        update();
    });
    // Unlike the two commands above, which go to 0 whatever the page's size, this one needs the
    // page height and so prepares the page first.
    c.add(cmd::EndY, [this] {
        preparePage();
        // A page 1000 high in a widget 600 high gives -400; a page shorter than the widget gives
        // 0.
        scroll_.scrollY = std::min(0, height() - table_.mosa.pageHeight());
        update();
    });
}

// Colours and arrows are used by the frame, not by the cell tiles, so a repaint is enough.
void PageViewWidget::setLook(const PageColors& colors, const ScrollArrows& arrows) {
    colors_ = colors;
    arrows_ = arrows;
    update();
}

void PageViewWidget::redrawPage() {
    // Only marked here: a new table, the window's first showing and its first size
    // come one after another, and the page is prepared once, when it is needed.
    pageDirty_ = true;
    update();
}

// Brings layout, renderer and tiles up to date, and returns at once when nothing has changed. Code
// that reads cell positions or page sizes calls it first, or it would work with the geometry of an
// earlier state.
void PageViewWidget::preparePage() {
    MosaDocument& doc = table_.mosa;
    if (!pageDirty_ && !layoutDirty_ && doc.geometryValid) return;
    // A dirty page alone does not force a new layout: with valid geometry and a page that fills
    // the widget, only the painting is renewed.
    if (layoutDirty_ || !doc.geometryValid || doc.pageWidth() < width() || doc.pageHeight() < height()) {
        doc.layOut(width(), height());
    }
    renderer_.prepare(doc);
    // The old tiles hold cells painted before the change and would otherwise be shown again.
    tiles_.clear();
    pageDirty_ = layoutDirty_ = false;
    ++preparations_;
}

void PageViewWidget::showQuickSearch(const QString& query) {
    const int row = pagesearch::markMatches(table_.mosa, query);
    preparePage();
    // Only a positive row is a place to scroll to; without one the view stays, but the page is
    // still redrawn, so that marks of an earlier search do not linger in the tiles.
    if (row > 0) {
        scroll_.scrollYTo(pagesearch::scrollYForRow(table_.mosa, row), table_.mosa.pageHeight(), height());
    }
    // The marks are drawn with the cells, into the kept tiles.
    redrawPage();
}

void PageViewWidget::redrawMarks() {
    // The marks are drawn over the kept tiles: the page itself need not be painted again.
    update();
}

void PageViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout depends on the widget's size, so it is redone even though the document still
    // calls its geometry valid.
    layoutDirty_ = true;
    redrawPage();
}

// Paints from back to front: white ground, frame, cells, then the outline of a drag's target.
void PageViewWidget::paintEvent(QPaintEvent*) {
    preparePage();
    const MosaDocument& doc = table_.mosa;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const PageMarks marks = table_.pageMarks();
    const PageView view = pageView();
    paintPageFrame(p, doc, marks, view, colors_, arrows_);
    const QRect visible = visiblePageRect(view);
    // The cell area starts at (25, 25), right of and below the number bands.
    tiles_.compose(p, QPoint(25, 25), visible, doc, marks, renderer_);
    // Over the bands or past the table cellAt() gives {0, 0}, and no outline is drawn.
    if (drag_.active && doc.isDataCell(drag_.over)) {
        const CellGeometry g = doc.cellGeometry(drag_.over);
        p.setPen(QPen(colorFromBgr(9913157), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(g.x + 1 + scroll_.scrollX, g.y + 1 + scroll_.scrollY, g.width - 1, g.height - 1));
    }
}

// Turns a widget position into a cell: at scrollX = -200 a pointer at x = 130 stands on page x =
// 330. The column is found first by its cell in row 0, then the row within that column. Positions
// outside the data cells give {0, 0}.
CellRef PageViewWidget::cellAt(QPoint s) const {
    const MosaDocument& doc = table_.mosa;
    const QPoint page = s - QPoint(scroll_.scrollX, scroll_.scrollY);
    for (int c = 1; c < doc.columnCount(); ++c) {
        const CellGeometry col = doc.cellGeometry({c, 0});
        if (page.x() < col.x || page.x() >= col.x + col.width) continue;
        for (int r = 1; r < doc.rowCount(); ++r) {
            const CellGeometry g = doc.cellGeometry({c, r});
            // A folded row has height 0, so no position satisfies both conditions and it can never
            // be hit.
            if (page.y() >= g.y && page.y() < g.y + g.height) return {c, r};
        }
    }
    return {0, 0};
}

void PageViewWidget::mouseMoveEvent(QMouseEvent* event) {
    preparePage();
    if (drag_.active) {
        const CellRef over = cellAt(event->position().toPoint());
        // Repaints only when the pointer reaches another cell, not on each move.
        if (!(over == drag_.over)) {
            drag_.over = over;
            update();
        }
    }
    if (thumbDrag_.active) {
        const MosaDocument& doc = table_.mosa;
        const QPoint pos = event->position().toPoint();
        // Measured from where the press began, not from the last move, so rounding does not add up
        // and the page returns to its place when the pointer does.
        const int delta = (thumbDrag_.vertical ? pos.y() : pos.x()) - thumbDrag_.pointerStart;
        const bool moved = thumbDrag_.vertical
                               ? scroll_.scrollYTo(thumbDragOffset(thumbDrag_.scrollStart, delta,
                                                                   doc.pageHeight(), thumbDrag_.trackLength),
                                                   doc.pageHeight(), height())
                               : scroll_.scrollXTo(thumbDragOffset(thumbDrag_.scrollStart, delta,
                                                                   doc.pageWidth(), thumbDrag_.trackLength),
                                                   doc.pageWidth(), width());
        if (moved) update();
    }
}

// Checks the targets in a fixed order: corner box, scroll bars, drag handle, cell. The first one
// that applies ends the handling, so a press on a bar never selects a cell behind it.
void PageViewWidget::mousePressEvent(QMouseEvent* event) {
    preparePage();
    const QPoint pos = event->position().toPoint();
    const int bw = width(), bh = height();
    const MosaDocument& doc = table_.mosa;
    table_.currentCellMarker = true;
    // A press anywhere on the page closes an open edit, keeping what was typed.
    if (editor_.editing()) editor_.commitEdit();
    setFocus();
    // Remembered for mouseReleaseEvent(), which judges the stroke from this point to the release.
    if (event->button() == Qt::RightButton) gestureStart_ = pos;
    if (event->button() == Qt::LeftButton && pos.x() < 25 && pos.y() > bh - 20 && pos.y() < bh) {
        emit cornerBoxClicked();
        return;
    }
    const PageView view = pageView();
    const ScrollBarGeometry bars = scrollBarGeometry(doc, view, arrows_);
    const ScrollBarPart part = scrollBarPartAt(pos, view, bars);
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // The arrow's first step has already been made when this is called; the timer adds further
        // ones every 100 ms. An arrow that could not move the page starts no timer.
        auto startRepeat = [&](const char* word) {
            repeatWord_ = QLatin1String(word);
            repeat_.start();
            update();
        };
        // Keeps the pointer position, scroll offset and track length of the press, the fixed
        // values mouseMoveEvent() reckons from.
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
        // With Ctrl the up and left arrows jump to the page's start. Control then goes on to the
        // cell test, whose limits leave out the 20-pixel bars.
        if (part == ScrollBarPart::UpArrow) scroll_.scrollY = 0;
        if (part == ScrollBarPart::LeftArrow) scroll_.scrollX = 0;
        update();
    }
    if (event->button() == Qt::LeftButton && pos.x() < bw - 20 && pos.y() < bh - 20) {
        const QPoint pagePoint = pos - QPoint(scroll_.scrollX, scroll_.scrollY);
        // Asked before the cell lookup, because a press on the handle is to start a drag and not
        // to count as a click on a cell.
        if (editor_.onDragHandle(pagePoint)) {
            // The drag begins over the current cell, so that cell carries the outline until the
            // pointer reaches another.
            drag_ = {true, doc.currentCell};
            return;
        }
        const CellRef cell = cellAt(pos);
        if (!doc.isDataCell(cell)) return;
        // The distance from the cell's left edge: a press at page x = 330 in a cell starting at
        // 300 passes 30.
        const int xInCell = pagePoint.x() - doc.cellGeometry(cell).x;
        if (editor_.click(cell, xInCell, event->modifiers() & Qt::ControlModifier) ==
            TableEditor::Click::RunAction) {
            table_.runCellAction(scroll_);
            // The action may have written new offsets straight into scroll_, which sends no
            // signal, so the repaint is asked for here.
            update();
        }
    }
}

void PageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        thumbDrag_.active = false;
        if (drag_.active) {
            // Cleared before the drop, so that a paint during dropCell() no longer shows the
            // outline.
            drag_.active = false;
            // Released off the cells, the drop is passed on with {0, 0} as its target.
            editor_.dropCell(cellAt(pos), event->modifiers() & Qt::ControlModifier);
            update();
        }
    }
    if (pos.x() > width() - 20 || pos.y() > height() - 20) {
        repeatWord_.clear();
        repeat_.stop();
    }
    if (event->button() != Qt::RightButton) return;
    // The box in the bottom-left corner offers lines to add at the table's end.
    const auto inCornerBox = [this](QPoint p) {
        return p.x() < 25 && p.y() > height() - 20 && p.y() < height();
    };
    // Press and release must both lie in the box; a stroke that only starts or ends there is
    // judged by its direction below.
    if (inCornerBox(gestureStart_) && inCornerBox(pos)) {
        emit cornerMenuRequested(event->globalPosition().toPoint());
        return;
    }
    // Only the start and end points count, not the path between them.
    const QPoint d = pos - gestureStart_;
    switch (classifyStroke(d.x(), d.y())) {
        case PageStroke::OpenPanel:
            commands_.run(QLatin1String(cmd::OpenFile));
            break;
        case PageStroke::Back:
            commands_.run(QLatin1String(cmd::Back));
            break;
        case PageStroke::TableMenu:
            emit rightButtonReleased(event->globalPosition().toPoint());
            break;
        case PageStroke::CloseWindow:
            commands_.run(QLatin1String(cmd::Exit));
            break;
    }
}

void PageViewWidget::keyPressEvent(QKeyEvent* event) {
    preparePage();
    // The page's own keys; the window has already run the menus' shortcuts
    // (Ctrl+Home, Ctrl+End, Alt+Home) before the key reaches here.
    const MosaDocument& doc = table_.mosa;
    const int ph = doc.pageHeight(), bh = height();
    // The editor sees each key first; scrolling keys are looked at only when it has no use for
    // them.
    switch (editor_.pageKey(event->key(), event->modifiers(), event->text())) {
        case TableEditor::PageKey::Taken:
            event->accept();
            return;
        // The key is passed on only if the focus has really moved to a child, since sending it to
        // this widget would call this handler again.
        case TableEditor::PageKey::StartEdit:
            // The key that opened the editor is its first: it replaces the old text.
            if (QWidget* editor = focusWidget(); editor && editor != this)
                QCoreApplication::sendEvent(editor, event);
            event->accept();
            return;
        case TableEditor::PageKey::NotMine:
            break;
    }
    // Keys with a modifier go to the base class, which leaves them unaccepted so that a parent
    // widget can still take them.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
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
    // Accepted even when the page did not move, so PageDown at the end of the page is not passed
    // to the parent.
    event->accept();
}

void PageViewWidget::wheelEvent(QWheelEvent* event) {
    preparePage();
    // The page does not scroll while a cell is being edited.
    if (table_.tableEdit.editActive) return;
    const MosaDocument& doc = table_.mosa;
    const bool moved =
        event->angleDelta().y() < 0 ? scroll_.wheelDown(doc.pageHeight(), height()) : scroll_.wheelUp();
    if (moved) update();
    event->accept();
}
