#pragma once

#include "core/Result.h"

#include <QImage>
#include <QSize>

// The pictures a read page's paper is painted from, from the program directory: a
// tile, four corners and four edges.
struct PaperPictures {
    QImage tile, topLeft, topRight, bottomLeft, bottomRight, left, right, top, bottom;
};

// Reads them all; a picture that cannot be read is named in the message.
Result<PaperPictures> loadPaperPictures(const QString& programDir);

// Paints the paper on `paper` (the page area's size): the tile over the whole
// window's size, then the edges and corners along the page's own sides.
void paintPaper(QImage& paper, const PaperPictures& pictures, QSize window);
