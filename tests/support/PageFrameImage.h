#pragma once

// The page's frame (number bands, scroll bars) painted alone on a white surface,
// with plain arrow pictures, for the tests that look at its pixels.
#include "mosa/PageFrame.h"

#include <QImage>
#include <QPainter>

inline QImage frameImage(const MosaDocument& doc, const PageMarks& marks, QSize size, int scrollY = 0) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    ScrollArrows arrows;
    arrows.up = arrows.down = QImage(20, 17, QImage::Format_RGB32);
    arrows.left = arrows.right = QImage(17, 20, QImage::Format_RGB32);
    paintPageFrame(p, doc, marks, PageView{size.width(), size.height(), 0, scrollY}, PageColors(), arrows);
    return image;
}
