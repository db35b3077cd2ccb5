/*
 * Draws the visible part of the page from cached square tiles, painting a tile only when its image
 * is still null. Each compose() advances a clock and stamps the tiles it uses, and evict() then
 * drops the oldest stamps. Marks are painted over the tiles and never stored in them, so they can
 * change without clear().
 */
#include "mosa/PageTiles.h"

#include <algorithm>

namespace {
// The casts through quint32 keep a negative ty from spilling into the half that holds tx.
quint64 tileKey(int tx, int ty) { return (quint64(quint32(tx)) << 32) | quint32(ty); }
// Rounds down where plain division rounds towards zero: -1 / 256 gives tile -1, not 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

void PageTiles::compose(QPainter& p, QPoint at, const QRect& visible, const MosaDocument& doc,
                        const PageMarks& marks, const PageRenderer& renderer) {
    if (visible.isEmpty()) return;
    ++clock_;
    const int tx0 = floorDiv(visible.left(), kTileSize), tx1 = floorDiv(visible.right(), kTileSize);
    const int ty0 = floorDiv(visible.top(), kTileSize), ty1 = floorDiv(visible.bottom(), kTileSize);
    p.save();
    p.setClipRect(QRect(at, visible.size()));
    for (int ty = ty0; ty <= ty1; ++ty) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            Tile& tile = tiles_[tileKey(tx, ty)];
            const QRect area(tx * kTileSize, ty * kTileSize, kTileSize, kTileSize);
            if (tile.image.isNull()) {
                tile.image = QImage(kTileSize, kTileSize, QImage::Format_RGB32);
                QPainter tp(&tile.image);
                tp.translate(-area.topLeft());
                renderer.paintPage(tp, doc, marks.textStyleSetting, area);
                ++painted_;
            }
            tile.lastUse = clock_;
            p.drawImage(at + (area.topLeft() - visible.topLeft()), tile.image);
        }
    }
    p.translate(at - visible.topLeft());
    renderer.paintMarks(p, doc, marks, visible);
    p.restore();
    evict();
}

void PageTiles::evict() {
    if (tiles_.size() <= kMaxTiles) return;
    // Drop the least recently used tiles that are not on screen now.
    QList<QPair<quint64, quint64>> byAge;
    for (auto it = tiles_.cbegin(); it != tiles_.cend(); ++it) {
        // Tiles of the current frame stay even if they alone exceed kMaxTiles.
        if (it->lastUse != clock_) byAge.append({it->lastUse, it.key()});
    }
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [use, key] : byAge) {
        if (tiles_.size() <= kMaxTiles) break;
        tiles_.remove(key);
    }
}
