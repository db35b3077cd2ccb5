// Hex mode on a real widget: opens FILE in the grid, jumps to its end and paints
// it, then pages back up 200 screens; prints the times and how much memory the
// file cost above the window's own.
#include "app/Shell.h"
#include "hexmode/view/HexEditorWidget.h"

#include "ProbeFigures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>

#include <cstdio>

namespace {

// Drives a shown hex grid by key presses and times opening a file, jumping to its end and paging
// up 200 times. press() uses sendEvent(), which returns only once the key is handled, and the
// repaint() after each step paints at once, so both fall inside the measured time.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hex_probe FILE\n");
        return 2;
    }
    Shell shell;
    HexEditorWidget grid(shell.hex, shell);
    shell.state().docKind = words::kHex;
    grid.resize(900, 700);
    grid.show();
    grid.repaint();
    app.processEvents();
    // Read after the first paint and its events, so that the window's own memory is already in the
    // baseline.
    const double rssBefore = memoryMb("VmRSS:");

    QElapsedTimer t;
    t.start();
    if (Status s = shell.hex.openFile(QString::fromLocal8Bit(argv[1])); !s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return 1;
    }
    grid.viewport()->repaint();
    const double openMs = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    press(&grid, Qt::Key_End, Qt::ControlModifier);
    grid.viewport()->repaint();
    const double endMs = double(t.nsecsElapsed()) / 1e6;

    t.restart();
    double worstPageMs = 0;
    for (int i = 0; i < 200; ++i) {
        // Each page has its own clock because a sum hides a stall: 199 pages of 1 ms and one of 50
        // ms average about 1.2 ms.
        QElapsedTimer one;
        one.start();
        press(&grid, Qt::Key_PageUp);
        grid.viewport()->repaint();
        worstPageMs = std::max(worstPageMs, double(one.nsecsElapsed()) / 1e6);
    }
    const double pagesMs = double(t.nsecsElapsed()) / 1e6;

    // VmRSS is what is resident now, VmHWM the most there has been.
    std::printf(
        "size_bytes=%lld open_ms=%.2f jump_end_ms=%.2f page_up_200_ms=%.2f worst_page_ms=%.2f "
        "pages_read=%llu rss_before_mb=%.1f rss_after_mb=%.1f hwm_mb=%.1f\n",
        static_cast<long long>(shell.hex.store.size()), openMs, endMs, pagesMs, worstPageMs,
        static_cast<unsigned long long>(shell.hex.store.pagesRead()), rssBefore, memoryMb("VmRSS:"),
        memoryMb("VmHWM:"));
    return 0;
}
