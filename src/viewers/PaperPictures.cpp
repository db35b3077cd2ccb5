/*
 * Loads the nine paper pictures as one set and paints a page background from them, tiles first and
 * the border over them.
 */
#include "viewers/PaperPictures.h"

#include "core/Picture.h"
#include "core/ProgramDirs.h"

#include <QPainter>

namespace {
// The tile is laid every this many pixels; the edges start and end this far from
// the corners.
constexpr int kTileStep = 50;
constexpr int kEdgeInset = 10;
}  // namespace

Result<PaperPictures> loadPaperPictures(const QString& programDir) {
    PaperPictures p;
    // Each file name is paired with the field it fills, so a new picture needs a field and an
    // entry here.
    const std::pair<const char*, QImage*> files[] = {
        {"paper.bmp", &p.tile},           {"paper_tlc.bmp", &p.topLeft},     {"paper_trc.bmp", &p.topRight},
        {"paper_dlc.bmp", &p.bottomLeft}, {"paper_drc.bmp", &p.bottomRight}, {"paper_l.bmp", &p.left},
        {"paper_r.bmp", &p.right},        {"paper_t.bmp", &p.top},           {"paper_d.bmp", &p.bottom},
    };
    for (const auto& [name, image] : files) {
        const QString path = programdirs::joinPath(programDir, QLatin1String(name));
        *image = readPicture(path);
        // The first unreadable picture ends the loading, so a caller gets the full set or a
        // failure, not a part of it.
        if (image->isNull())
            return Result<PaperPictures>::failure(
                QStringLiteral("The paper picture %1 could not be read; the page is drawn on plain paper")
                    .arg(path));
    }
    return p;
}

void paintPaper(QImage& paper, const PaperPictures& pic, QSize window) {
    QPainter p(&paper);
    const int w = paper.width(), h = paper.height();
    // Counting up to and including the quotient covers the remainder: a width of 120 gives tiles
    // at 0, 50 and 100. Parts beyond the paper are clipped by the painter.
    for (int i = 0; i <= window.width() / kTileStep; ++i)
        for (int j = 0; j <= window.height() / kTileStep; ++j)
            p.drawImage(kTileStep * i, kTileStep * j, pic.tile);
    p.drawImage(0, 0, pic.topLeft);
    // The edge picture is repeated at every pixel, from 10 to h - 10 inclusive; a page less than
    // 20 high gets none. Later drawings cover earlier ones, so the order of these calls decides
    // what shows where they overlap.
    for (int y = kEdgeInset; y <= h - kEdgeInset; ++y) p.drawImage(0, y, pic.left);
    p.drawImage(0, h - pic.bottomLeft.height(), pic.bottomLeft);
    for (int x = kEdgeInset; x <= w - kEdgeInset; ++x) p.drawImage(x, 0, pic.top);
    p.drawImage(w - pic.topRight.width(), 0, pic.topRight);
    for (int y = kEdgeInset; y <= h - kEdgeInset; ++y) p.drawImage(w - pic.right.width(), y, pic.right);
    for (int x = kEdgeInset; x <= w - kEdgeInset; ++x) p.drawImage(x, h - pic.bottom.height(), pic.bottom);
    p.drawImage(w - pic.bottomRight.width(), h - pic.bottomRight.height(), pic.bottomRight);
}
