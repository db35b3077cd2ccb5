// The text floor for the end-to-end benchmarks: a bare QScintilla showing a file,
// with nothing of the program around it. What Quillbox adds on top of this is
// the difference the benchmarks report.
//   floor_editor FILE [WxH]                    shows the file until closed
//   floor_editor FILE WxH find QUERY           Scintilla's own search, then exits
//   floor_editor FILE WxH replace WORD NEW     Scintilla's replace loop as one undo step
// With a job it prints the same figures as text_job_probe.
#include "ProbeFigures.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSize>

#include <cstdio>
#include <cstring>

namespace {

using Sci = QsciScintillaBase;

// Every match replaced, the search going on after the text put in.
long replaceAll(QsciScintilla& e, const QByteArray& word, const QByteArray& with) {
    long count = 0;
    long from = 0;
    e.SendScintilla(Sci::SCI_BEGINUNDOACTION);
    e.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0UL);
    for (;;) {
        const long end = e.SendScintilla(Sci::SCI_GETLENGTH);
        e.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), end);
        if (e.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(word.size()),
                            word.constData()) < 0)
            break;
        e.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
        from = e.SendScintilla(Sci::SCI_GETTARGETEND);
        ++count;
    }
    e.SendScintilla(Sci::SCI_ENDUNDOACTION);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QByteArray bytes = file.readAll();
    QsciScintilla editor;
    editor.setUtf8(true);
    // The file's bytes go to the editor as they are, with no decoded copy in
    // between: the floor's peak memory is the least an editor on QScintilla needs.
    editor.SendScintilla(Sci::SCI_SETTEXT, bytes.constData());
    bytes = QByteArray();
    // An optional WxH matches the window of the program it stands beside.
    QSize size(800, 600);
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &size.rwidth(), &size.rheight());
    editor.resize(size);
    editor.show();
    if (argc < 4) return app.exec();

    app.processEvents();
    editor.viewport()->repaint();
    const double openMs = ms(sinceStart);
    const QByteArray job = argv[3];
    QElapsedTimer t;
    t.start();
    long count = 0;
    int undoOk = -1;
    double undoMs = 0;
    if (job == "find" && argc > 4) {
        const QByteArray query = argv[4];
        editor.SendScintilla(Sci::SCI_SETSEARCHFLAGS, 0UL);
        editor.SendScintilla(Sci::SCI_TARGETWHOLEDOCUMENT);
        const long at = editor.SendScintilla(Sci::SCI_SEARCHINTARGET,
                                             static_cast<unsigned long>(query.size()), query.constData());
        if (at >= 0) {
            editor.SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(at), at + long(query.size()));
            count = 1;
        }
    } else if (job == "replace" && argc > 5) {
        const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
        const QByteArray before(
            reinterpret_cast<const char*>(editor.SendScintilla(Sci::SCI_GETCHARACTERPOINTER)), length);
        count = replaceAll(editor, argv[4], argv[5]);
        app.processEvents();
        editor.viewport()->repaint();
        QElapsedTimer u;
        u.start();
        editor.undo();
        editor.viewport()->repaint();
        undoMs = ms(u);
        const long now = editor.SendScintilla(Sci::SCI_GETLENGTH);
        undoOk =
            QByteArrayView(reinterpret_cast<const char*>(editor.SendScintilla(Sci::SCI_GETCHARACTERPOINTER)),
                           now) == before &&
            !editor.isUndoAvailable();
    }
    app.processEvents();
    editor.viewport()->repaint();
    const double jobMs = ms(t) - undoMs;
    std::printf("open_ms=%.1f job_ms=%.1f undo_ms=%.1f total_ms=%.1f count=%ld undo_ok=%d hwm_mb=%.1f\n",
                openMs, jobMs, undoMs, ms(sinceStart), count, undoOk, memoryMb("VmHWM:"));
    return 0;
}
