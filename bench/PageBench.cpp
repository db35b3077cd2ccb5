// The table page of a full-capacity document: first paint of the visible part, one
// scroll step, which recomposes from the tile cache, and a click on a cell, which
// moves the marks over the kept tiles.
#include "mosa/PageFrame.h"
#include "mosa/PageTiles.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Times painting a 1000 x 800 view of a full table in three cases: with nothing cached, after one
// scroll step, and after the current cell moves. One document is built and laid out on first use
// and shared by the three. Each paint draws the frame with paintPageFrame() and then the page
// through PageTiles::compose(), with a renderer prepared for the document beforehand.
MosaDocument& fullDocument() {
    static MosaDocument doc = [] {
        MosaDocument d;
        (void)d.resize(MosaDocument::kMaxDataColumns + 1, MosaDocument::kMaxDataRows + 1);
        for (int c = 1; c < d.columnCount(); ++c) {
            for (int r = 1; r < d.rowCount(); ++r) {
                d.setCellText({c, r}, QStringLiteral("Cell %1,%2").arg(c).arg(r));
                // The styles lie on diagonals: cell {1, 2} sums to 3 and gets slot 2, {1, 4} sums
                // to 5 and gets slot 7, {7, 8} sums to 15 and gets both.
                if ((c + r) % 3 == 0) d.setStyleSlot({c, r}, 2, u"AN");
                if ((c + r) % 5 == 0) d.setStyleSlot({c, r}, 7, u"AF");
            }
        }
        d.layOut(1000, 800);
        return d;
    }();
    return doc;
}

constexpr QSize kSurface(1000, 800);

void BM_PageFirstPaint(benchmark::State& state) {
    MosaDocument& doc = fullDocument();
    PageMarks marks;
    marks.currentCellMarker = true;
    QImage surface(kSurface, QImage::Format_RGB32);
    const PageView view{kSurface.width(), kSurface.height(), -5000, -10000};
    for (auto _ : state) {
        // Renderer and tiles are made anew in each pass, so no pass finds tiles left by the one
        // before.
        PageRenderer renderer;
        renderer.prepare(doc);
        PageTiles tiles;
        QPainter p(&surface);
        paintPageFrame(p, doc, marks, view, PageColors(), ScrollArrows());
        tiles.compose(p, QPoint(25, 25), visiblePageRect(view), doc, marks, renderer);
    }
}
BENCHMARK(BM_PageFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PageScrollStep(benchmark::State& state) {
    MosaDocument& doc = fullDocument();
    PageMarks marks;
    PageRenderer renderer;
    renderer.prepare(doc);
    PageTiles tiles;
    QImage surface(kSurface, QImage::Format_RGB32);
    PageView view{kSurface.width(), kSurface.height(), -5000, -10000};
    {
        // An untimed paint fills the tiles first. The block ends this painter before the loop
        // opens its own, since Qt allows one active painter on an image.
        QPainter p(&surface);
        tiles.compose(p, QPoint(25, 25), visiblePageRect(view), doc, marks, renderer);
    }
    int direction = -25;
    for (auto _ : state) {
        // The first pass goes from -10000 to -10025, the second back to -10000, so the view never
        // drifts.
        view.scrollY += direction;  // back and forth over one step, as the arrow repeats
        direction = -direction;
        QPainter p(&surface);
        paintPageFrame(p, doc, marks, view, PageColors(), ScrollArrows());
        tiles.compose(p, QPoint(25, 25), visiblePageRect(view), doc, marks, renderer);
    }
    rusage usage{};
    // This peak is the whole process's, with the document and any benchmark run earlier in it.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["tiles_MB"] = double(tiles.bytes()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PageScrollStep)->Unit(benchmark::kMillisecond);

void BM_PageCellClick(benchmark::State& state) {
    MosaDocument& doc = fullDocument();
    PageMarks marks;
    marks.currentCellMarker = true;
    PageRenderer renderer;
    renderer.prepare(doc);
    PageTiles tiles;
    QImage surface(kSurface, QImage::Format_RGB32);
    const PageView view{kSurface.width(), kSurface.height(), -5000, -10000};
    const QRect visible = visiblePageRect(view);
    {
        QPainter p(&surface);
        tiles.compose(p, QPoint(25, 25), visible, doc, marks, renderer);
    }
    // Step 0 marks {80, 420} and step 23 marks {83, 423}; the walk starts over after 20 steps.
    int step = 0;
    for (auto _ : state) {
        // The current cell walks over the visible cells, as clicks would move it.
        marks.currentCell = {80 + step % 10, 420 + step % 20};
        ++step;
        QPainter p(&surface);
        paintPageFrame(p, doc, marks, view, PageColors(), ScrollArrows());
        tiles.compose(p, QPoint(25, 25), visible, doc, marks, renderer);
    }
    state.counters["tiles_painted"] = tiles.paintedTiles();
}
BENCHMARK(BM_PageCellClick)->Unit(benchmark::kMillisecond);

}  // namespace
