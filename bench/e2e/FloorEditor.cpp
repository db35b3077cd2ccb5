// The text floor for the end-to-end benchmark: a bare QScintilla showing a file,
// with nothing of the program around it. What Quillbox adds on top of this is
// the difference the benchmark reports.
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QFile>
#include <QSize>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QByteArray bytes = file.readAll();
    QsciScintilla editor;
    editor.setUtf8(true);
    // The file's bytes go to the editor as they are, with no decoded copy in
    // between: the floor's peak memory is the least an editor on QScintilla needs.
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, bytes.constData());
    bytes = QByteArray();
    // An optional WxH matches the window of the program it stands beside.
    QSize size(800, 600);
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &size.rwidth(), &size.rheight());
    editor.resize(size);
    editor.show();
    return app.exec();
}
