// The text floor for the end-to-end benchmark: a bare QScintilla showing a file,
// with nothing of the program around it. What Quillbox adds on top of this is
// the difference the benchmark reports.
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setText(QString::fromUtf8(file.readAll()));
    editor.resize(800, 600);
    editor.show();
    return app.exec();
}
