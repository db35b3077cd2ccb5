// A text job in the whole program: starts the window on FILE as quillbox does,
// waits for its first paint, then runs one job through the code the find dialog
// uses and paints again. FloorEditor runs the same jobs on a bare QScintilla.
//   text_job_probe FILE                        the open only
//   text_job_probe FILE find QUERY             Find from the start
//   text_job_probe FILE replace WORD NEW       Replace all, then one Undo
// Prints open_ms (main to the first paint), job_ms (the job to its repaint),
// total_ms, the matches or replacements, undo_ok and the peak memory.
#include "app/CommandLine.h"
#include "app/Shell.h"
#include "app/view/MainWindow.h"
#include "textmode/TextFinder.h"
#include "textmode/view/EditorSearchTarget.h"
#include "textmode/view/TextEditorWidget.h"

#include "ProbeFigures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: text_job_probe FILE [find QUERY | replace WORD NEW]\n");
        return 2;
    }
    const QString job = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const StartEnvironment env = currentStartEnvironment();

    Shell shell;
    MainWindow window(shell);
    window.startUp(parseStartArgs({QString::fromLocal8Bit(argv[1])}), env);
    window.resize(1000, 700);
    window.show();
    TextEditorWidget* editor = window.textEditor();
    app.processEvents();
    editor->viewport()->repaint();
    const double openMs = ms(sinceStart);
    if (shell.state().docKind != words::kText) {
        std::fprintf(stderr, "not opened as a text (%s)\n", qPrintable(shell.state().docKind));
        return 1;
    }

    EditorSearchTarget target(*editor);
    TextFinder finder(shell);
    finder.setTarget(&target);
    QElapsedTimer t;
    t.start();
    qsizetype count = 0;
    int undoOk = -1;
    double undoMs = 0;
    if (job == u"find" && argc > 3) {
        count = finder.find(QString::fromLocal8Bit(argv[3])) ? 1 : 0;
    } else if (job == u"replace" && argc > 4) {
        const QByteArray before = target.searchText().toByteArray();
        count = finder.replaceAll(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
        app.processEvents();
        editor->viewport()->repaint();
        QElapsedTimer u;
        u.start();
        editor->undo();
        editor->viewport()->repaint();
        undoMs = ms(u);
        // One Undo brings the whole text back, and nothing is left to undo.
        undoOk = target.searchText() == before && !editor->isUndoAvailable();
    }
    app.processEvents();
    editor->viewport()->repaint();
    const double jobMs = ms(t) - undoMs;
    std::printf("open_ms=%.1f job_ms=%.1f undo_ms=%.1f total_ms=%.1f count=%lld undo_ok=%d hwm_mb=%.1f\n",
                openMs, jobMs, undoMs, ms(sinceStart), static_cast<long long>(count), undoOk,
                memoryMb("VmHWM:"));
    return 0;
}
