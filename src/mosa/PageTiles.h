#pragma once

#include "mosa/PageRenderer.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>

// The page is never one giant bitmap: it is painted in tiles as they come into
// view and kept, a bounded number of them, so that scrolling only recomposes.
class PageTiles {
public:
    static constexpr int kTileSize = 256;
    static constexpr int kMaxTiles = 160;  // 40 MB at most

    // Drops every tile: the document changed.
    void clear() { tiles_.clear(); }
    // Paints the page part `visible` (page coordinates) with its top-left corner at
    // `at`, then the marks over it.
    void compose(QPainter& p, QPoint at, const QRect& visible, const MosaDocument& doc, const PageMarks& marks,
                 const PageRenderer& renderer);
    qint64 bytes() const { return qint64(tiles_.size()) * kTileSize * kTileSize * 4; }
    // Tiles painted since the cache was made, for tests and benchmarks.
    int paintedTiles() const { return painted_; }

private:
    struct Tile {
        QImage image;
        quint64 lastUse = 0;
    };
    void evict();

    QHash<quint64, Tile> tiles_;
    quint64 clock_ = 0;
    int painted_ = 0;
};
