// The panel's own drawing and its mouse: skin, header buttons, the lists that
// stand in the directory list's place, the history strip and the grips.
#include "openpanel/view/OpenFilePanelWidget.h"

#include "app/CommandIds.h"
#include "core/Volumes.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kRowPen = QColor(0xF4, 0xF4, 0xFF);   // 16774388 as 0x00BBGGRR
const QColor kRowFill = QColor(0xE2, 0xE2, 0xFF);  // 16769762
const QColor kRowText = QColor(0x45, 0x43, 0x97);  // 9913157

// Works on a copy, so the widget's own font keeps its size.
QFont sized(const QFont& base, int points) {
    QFont f = base;
    f.setPointSize(points);
    return f;
}

void tile(QPainter& p, const QRect& r, const QImage& image) {
    // A skin may lack some pictures; a missing one is skipped here, so callers can pass any image
    // unchecked.
    if (!image.isNull() && r.width() > 0 && r.height() > 0) p.drawTiledPixmap(r, QPixmap::fromImage(image));
}
}  // namespace

void OpenFilePanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The skin fills the whole widget and therefore has to come first; the later steps draw over
    // it.
    paintSkin(p);
    paintHeader(p);
    paintReplacementList(p);
    paintHistory(p);
}

void OpenFilePanelWidget::paintSkin(QPainter& p) {
    const int w = width(), h = height();
    p.fillRect(rect(), look_.fon);
    const QImage& top = look_.fonTile;
    if (top.isNull() && look_.leftTile.isNull()) {
        // No skin pictures: a plain frame.
        p.setPen(look_.fixed);
        // An outline drawn with a one pixel pen extends one pixel past the rectangle's width and
        // height, so it is shrunk to keep the right and bottom lines inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        // Edges go first and the corner pictures last, so that the corners cover the places where
        // the tiled strips cross.
        tile(p, QRect(0, 0, w, top.height()), top);
        tile(p, QRect(0, h - look_.bottomTile.height(), w, look_.bottomTile.height()), look_.bottomTile);
        tile(p, QRect(0, 0, look_.leftTile.width(), h), look_.leftTile);
        tile(p, QRect(w - look_.rightTile.width(), 0, look_.rightTile.width(), h), look_.rightTile);
        if (!look_.topLeft.isNull()) p.drawImage(0, 0, look_.topLeft);
        if (!look_.topRight.isNull()) p.drawImage(w - look_.topRight.width(), 0, look_.topRight);
        if (!look_.bottomRight.isNull())
            p.drawImage(w - look_.bottomRight.width(), h - look_.bottomRight.height(), look_.bottomRight);
    }
    // The picture is placed by its own size, 1 pixel from the right edge and centred on the
    // height. Without one, the 8 pixel handle rectangle is trimmed to a bar 3 pixels wide.
    const QRect handle = geometry_.widthHandle;
    if (!look_.widthHandle.isNull())
        p.drawImage(w - look_.widthHandle.width() - 1, h / 2 - look_.widthHandle.height() / 2,
                    look_.widthHandle);
    else
        p.fillRect(handle.adjusted(3, 0, -2, 0), look_.fixed);
}

void OpenFilePanelWidget::paintHeader(QPainter& p) {
    p.setFont(sized(font(), 8));
    const QString typeLabel = state_.maskLabel;
    const std::pair<QRect, QString> buttons[] = {{geometry_.typesButton, typeLabel},
                                                 {geometry_.bmButton, QStringLiteral("Bm")},
                                                 {geometry_.disksButton, disksCaption_}};
    for (const auto& [r, text] : buttons) {
        p.fillRect(r, look_.pole);
        p.setPen(look_.fixed);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(look_.text);
        // The text is inset by 4 pixels on both sides, which is the 8 taken off the width for
        // eliding. The metrics come from the painter's font, so the 8 point size set above has to
        // be in place already.
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(p.font()).elidedText(text, Qt::ElideRight, r.width() - 8));
    }
}

void OpenFilePanelWidget::paintReplacementList(QPainter& p) {
    if (state_.panelList.isEmpty()) return;
    const QRect r = geometry_.directoryList;
    p.save();
    // The clip is set in panel coordinates, before the origin moves to the list's corner. From
    // there on, y values are the list-relative ones that DiskRow and FileTypeEntry hold and that
    // clickAt() passes on for hit testing.
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.fillRect(QRect(0, 0, r.width(), r.height()), look_.listBack);
    p.fillRect(QRect(0, 0, r.width(), 30), look_.fixed);
    p.setPen(look_.text);
    p.setFont(sized(font(), 10));
    const bool disks = state_.panelList == kDisksList;
    p.drawText(QRect(0, 0, r.width(), 30), Qt::AlignCenter,
               disks ? QStringLiteral("Disks") : QStringLiteral("File types"));
    p.setPen(look_.listText);
    if (disks) {
        p.setFont(sized(font(), 8));
        const QFontMetrics fm(p.font());
        for (const DiskRow& row : disks_) {
            // drawText() with a point takes the baseline, so the added 12 moves the text down from
            // the row's top.
            p.drawText(10, row.y + 12, row.text);
            // A list too narrow for the type's column takes it on a second line.
            if (150 + fm.horizontalAdvance(row.typeText) <= r.width())
                p.drawText(150, row.y + 12, row.typeText);
            else
                p.drawText(20, row.y + 25, row.typeText);
        }
    } else {
        for (const FileTypeEntry& e : fileTypeEntries()) {
            // "All files" has no second line to mark it as a group, so its y of 40 identifies it.
            const bool group = !e.subText.isEmpty() || e.y == 40;
            p.setFont(sized(font(), group ? 9 : 8));
            // The right column's text starts 50 pixels from the edge, inside the 55 that
            // fileTypeAt() accepts for it.
            const int x = e.column == 0 ? 10 : r.width() - 50;
            p.drawText(x, e.y + 11, e.text);
            if (!e.subText.isEmpty()) {
                p.setFont(sized(font(), 7));
                p.drawText(x + 10, e.y + 26, e.subText);
            }
        }
    }
    // Takes back the clip and the shifted origin; paintHistory() runs next and draws in panel
    // coordinates.
    p.restore();
}

void OpenFilePanelWidget::paintHistory(QPainter& p) {
    const QRect strip = geometry_.historyStrip;
    if (state_.saving() || strip.isEmpty()) return;
    if (!look_.historyHandle.isNull())
        p.drawImage(width() / 2 - look_.historyHandle.width() / 2,
                    strip.top() - look_.historyHandle.height() - 1, look_.historyHandle);
    else
        p.fillRect(geometry_.historyHandle.adjusted(0, 2, 0, -1), look_.fixed);
    p.fillRect(strip, look_.listBack);
    p.setPen(look_.fixed);
    p.drawRect(strip.adjusted(0, 0, -1, -1));
    // The band's 20 pixels are the row 0 that historyRowAt() does not count as a history row, so
    // its height must stay in step with that function.
    const QRect title(strip.left(), strip.top(), strip.width(), 20);
    p.fillRect(title, look_.fixed);
    p.setPen(look_.text);
    p.setFont(sized(font(), 10));
    // While the list shows a quick find, the band says how it goes.
    p.drawText(title, Qt::AlignCenter,
               quickFindTitle_.isEmpty() ? QStringLiteral("History") : quickFindTitle_);
    p.setFont(sized(font(), 8));
    const int x = metrics_.listLeft + 10;
    for (int i = 0; i < historyRows_.size(); ++i) {
        const HistoryRow& row = historyRows_[i];
        // Gives the top of the row's click band. With the strip at 540, row 0 has its text at 565,
        // its band from 560 and its highlight from 564 to 580.
        const int rowTop = row.y - 5;
        if (i == hoverRow_) {
            p.setPen(kRowPen);
            p.setBrush(kRowFill);
            p.drawRect(
                QRect(QPoint(metrics_.listLeft + 1, rowTop + 4), QPoint(strip.right() - 2, rowTop + 20)));
            // Brush and pen stay set on the painter, so the fill is removed here, and each pass
            // through the loop sets its own pen.
            p.setBrush(Qt::NoBrush);
            p.setPen(kRowText);
        } else {
            p.setPen(look_.listText);
        }
        p.drawText(QRect(x, row.y, strip.right() - x, 16), Qt::AlignLeft | Qt::AlignTop, row.shown);
    }
}

void OpenFilePanelWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    grip_ = Grip::None;
    pressedAt_ = pos;
    // Grips are tested before any click, with the corner first. A press on a grip does nothing
    // until the release, which also decides whether a press on the corner was a click.
    if (onDragCorner(pos))
        grip_ = Grip::Corner;
    else if (onWidthHandle(pos, size()))
        grip_ = Grip::Width;
    else if (!state_.saving() && onHistoryHandle(pos, size(), geometry_.historyStrip.top()))
        grip_ = Grip::History;
    if (grip_ == Grip::None) clickAt(pos);
}

void OpenFilePanelWidget::clickAt(QPoint pos) {
    if (geometry_.disksButton.contains(pos)) {
        state_.toggleList(kDisksList);
        // The click may just as well have closed a list, hence the second look at panelList. The
        // volumes are read again each time the disks list opens, and the hit test later uses this
        // same disks_.
        if (state_.panelList == kDisksList) disks_ = diskRows(mountedVolumes());
        layoutChildren();
    } else if (geometry_.typesButton.contains(pos)) {
        state_.toggleList(kFileTypesList);
        layoutChildren();
    } else if (geometry_.bmButton.contains(pos)) {
        commands_.run(QLatin1String(cmd::Favorites));
    } else if (!state_.panelList.isEmpty() && geometry_.directoryList.contains(pos)) {
        // Replacement lists hold their rows relative to their own corner, so the click is
        // converted before it is handed on.
        clickReplacementList(pos - geometry_.directoryList.topLeft());
    } else if (!state_.saving()) {
        const int row = historyRowAt(pos.y(), geometry_.historyStrip.top(), int(historyRows_.size()));
        // historyRowAt() looks at the height alone; contains() rules out clicks beside the strip
        // at the same height.
        if (row >= 0 && geometry_.historyStrip.contains(pos)) {
            const QString path = historyRows_[row].path;
            // History entries can outlive their files, so the path is checked at the click, and a
            // missing file gives a message instead of an attempt to open it.
            if (QFileInfo(path).isFile())
                openFile(path);
            else
                app_.showMessage(QStringLiteral("The file is no longer there: ") + path);
        }
    }
}

void OpenFilePanelWidget::clickReplacementList(QPoint at) {
    if (state_.panelList == kDisksList) {
        const int row = diskRowAt(at.y(), int(disks_.size()));
        // A click on the title or below the last row chooses nothing and leaves the list open.
        if (row < 0) return;
        state_.panelList.clear();
        showDirectory(disks_[row].rootPath);
        // The caption is built from state_.directory after showDirectory() has run, not from the
        // row's root path.
        disksCaption_ = diskHeader(state_.directory);
    } else {
        const int index = fileTypeAt(at.x(), at.y(), geometry_.directoryList.width());
        if (index < 0) return;
        const FileTypeEntry& e = fileTypeEntries()[index];
        // The mask is set before refilter() is called, and the label with it, so that the header
        // button names the type in force.
        state_.mask = e.mask;
        state_.maskLabel = e.label;
        state_.panelList.clear();
        refilter();
    }
    layoutChildren();
}

void OpenFilePanelWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The cursor is only chosen while no grip is held, so it keeps its shape during a drag even
    // when the pointer leaves the handle.
    if (grip_ == Grip::None) {
        if (onWidthHandle(pos, size()))
            setCursor(Qt::SizeHorCursor);
        else if (!state_.saving() && onHistoryHandle(pos, size(), geometry_.historyStrip.top()))
            setCursor(Qt::SizeVerCursor);
        else if (onDragCorner(pos))
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
    }
    if (state_.saving() || state_.panelPurpose != u"openfile") return;
    int row = -1;
    if (geometry_.historyStrip.contains(pos))
        row = historyRowAt(pos.y(), geometry_.historyStrip.top(), int(historyRows_.size()));
    // Repaints only when the highlighted row changes, and then just the strip, because move events
    // come in quick succession.
    if (row != hoverRow_) {
        hoverRow_ = row;
        update(geometry_.historyStrip);
    }
}

void OpenFilePanelWidget::leaveEvent(QEvent*) {
    // Once the pointer is outside, no further move event would clear the highlight, so it is done
    // here.
    if (hoverRow_ < 0) return;
    hoverRow_ = -1;
    update(geometry_.historyStrip);
}

void OpenFilePanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    // The grip is taken and cleared in one step, before any return, so no path out of this method
    // leaves a drag active.
    const Grip grip = std::exchange(grip_, Grip::None);
    if (grip == Grip::None || event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    const int windowWidth = parentWidget() ? parentWidget()->width() : width();
    // Movement is the sum of both axes: 2 across and 1 down is still a click, 2 and 2 is a drag.
    if (grip == Grip::Corner && (pos - pressedAt_).manhattanLength() < 4) {
        // The corner lies on the "Disks" button: a press that did not move is its click.
        clickAt(pos);
        return;
    }
    if (grip == Grip::Corner) {
        // dockFor() needs the point in the parent's coordinates, while the event gives it in the
        // panel's own.
        const QPoint release = mapToParent(pos);
        const PanelDock dock = dockFor(release, windowWidth, width());
        state_.floating = dock == PanelDock::Float;
        // Floating leaves panelSide as it was, so the last docked side is remembered. floatAt is
        // stored for a docked release too, but placePanel() reads it only for Float.
        if (dock == PanelDock::Left) state_.panelSide = QStringLiteral("left");
        if (dock == PanelDock::Right) state_.panelSide = QStringLiteral("right");
        state_.floatAt = release;
    } else if (grip == Grip::Width) {
        // The release point counts from the panel's left edge, so its x is directly the width
        // asked for.
        metrics_.width = widthAfterDrag(pos.x(), windowWidth);
        app_.report(storePanelWidth(app_.settings(), metrics_.width));
    } else {
        const HistoryDrag drag = historyAfterDrag(pos.y(), height(), metrics_);
        // The row count is held in both the state and the metrics; updating just one would leave
        // them disagreeing. The stored count is already limited to what the current height can
        // hold.
        state_.historyRows = drag.rows;
        metrics_.historyRows = drag.rows;
        app_.report(storeHistoryRows(app_.settings(), drag));
    }
    app_.refresh();
    layoutChildren();
}
