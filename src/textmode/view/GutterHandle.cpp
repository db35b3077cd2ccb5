/*
 * A small handle that is dragged sideways over its parent. During a drag only a rubber-band
 * outline moves; the handle stays put and reports the drop as a distance from the editor's left
 * edge, leaving it to the receiver to call placeAt(). setOrigin() supplies the edge that both
 * distances are measured from.
 */
#include "textmode/view/GutterHandle.h"

#include "core/Picture.h"
#include "textmode/EditorGestures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace {
constexpr QSize kPlainSize(kGutterHandleWidth, 14);
}

GutterHandle::GutterHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GutterHandle"));
    setCursor(Qt::SizeHorCursor);
    resize(kPlainSize);
}

void GutterHandle::setSkin(const QString& skinDir) {
    // The file name is joined on directly, so a folder that is given must end in a separator.
    normal_ = skinDir.isEmpty() ? QPixmap()
                                : QPixmap::fromImage(readPicture(skinDir + QStringLiteral("pole_l.bmp")));
    hover_ = skinDir.isEmpty() ? QPixmap()
                               : QPixmap::fromImage(readPicture(skinDir + QStringLiteral("pole_l_a.bmp")));
    resize(normal_.isNull() ? kPlainSize : normal_.size());
    update();
}

void GutterHandle::setOrigin(int editorLeft, int top) {
    // Taken against the old edge before it is overwritten: with the handle at 41 and the edge
    // going from 1 to 11, the offset 40 is kept and the handle lands at 51.
    const int offset = x() - editorLeft_;
    editorLeft_ = editorLeft;
    top_ = top;
    move(editorLeft_ + offset, top_);
}

void GutterHandle::placeAt(int offset) {
    move(editorLeft_ + offset, top_);
}

void GutterHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& picture = hot_ && !hover_.isNull() ? hover_ : normal_;
    if (!picture.isNull()) {
        p.drawPixmap(0, 0, picture);
        return;
    }
    p.fillRect(rect(), hot_ ? QColor(0xB0, 0xB8, 0xD8) : QColor(0xC8, 0xD0, 0xDC));
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int i = -1; i <= 1; ++i) p.drawLine(width() / 2 + 2 * i, 2, width() / 2 + 2 * i, height() - 3);
}

void GutterHandle::enterEvent(QEnterEvent*) {
    hot_ = true;
    update();
    emit hovered();
}

void GutterHandle::leaveEvent(QEvent*) {
    hot_ = false;
    update();
}

void GutterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressX_ = mapToParent(event->position().toPoint()).x();
    // A child of the parent, not of the handle, whose bounds would clip it. Made once and used
    // again.
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    band_->setGeometry(geometry());
    band_->show();
}

void GutterHandle::mouseMoveEvent(QMouseEvent* event) {
    // A visible band is what marks a drag in progress.
    if (!band_ || !band_->isVisible()) return;
    // The outline follows the pointer sideways only.
    const int dx = mapToParent(event->position().toPoint()).x() - pressX_;
    band_->setGeometry(geometry().translated(dx, 0));
}

void GutterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !band_ || !band_->isVisible()) return;
    band_->hide();
    const int dx = mapToParent(event->position().toPoint()).x() - pressX_;
    // From x 41 with the edge at 1, a drag of 20 reports 60. The value is not limited and is
    // negative left of the edge.
    emit dropped(x() + dx - editorLeft_);
}
