// Read mode on a large text in the whole program: starts the window on FILE, then
// times "Read mode" to its first painted page, one page down (the wheel's scroll of
// a page's lines) to its repaint, and one Down key to its repaint.
//   read_mode_probe FILE
// Prints open_ms, enter_ms, page_ms, key_ms, the page's footer numbers and the
// peak memory.
#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/Shell.h"
#include "app/view/MainWindow.h"
#include "viewers/view/ReadPageWidget.h"

#include "ProbeFigures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: read_mode_probe FILE\n");
        return 2;
    }
    Shell shell;
    MainWindow window(shell);
    window.startUp(parseStartArgs({QString::fromLocal8Bit(argv[1])}), currentStartEnvironment());
    window.resize(1000, 700);
    window.show();
    app.processEvents();
    const double openMs = ms(sinceStart);
    if (shell.state().docKind != words::kText) {
        std::fprintf(stderr, "not opened as a text (%s)\n", qPrintable(shell.state().docKind));
        return 1;
    }
    ReadPageWidget* page = window.readPage();

    QElapsedTimer t;
    t.start();
    shell.commands.run(QLatin1String(cmd::ReadMode));
    page->repaint();
    const double enterMs = ms(t);

    t.restart();
    page->scrollBy(page->shownPage().lines.size());
    page->repaint();
    const double pageMs = ms(t);

    t.restart();
    shell.commands.run(QLatin1String(cmd::ReadModeDown));
    page->repaint();
    const double keyMs = ms(t);

    std::printf(
        "open_ms=%.1f enter_ms=%.2f page_ms=%.2f key_ms=%.2f lines_shown=%lld last=%d of=%d peak_mb=%.0f\n",
        openMs, enterMs, pageMs, keyMs, static_cast<long long>(page->shownPage().lines.size()),
        page->shownPage().lastLine, page->shownPage().lineCount, memoryMb("VmHWM:"));
    return page->isVisible() ? 0 : 1;
}
