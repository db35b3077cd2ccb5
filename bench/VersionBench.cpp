// One tick of the version timer: what the window's own thread spends on it (the
// file itself is written in the background).
#include "app/Shell.h"
#include "files/VersionStore.h"

#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

// Times WriteVersion() as its caller feels it, for a text of 10 MB and for a full table.
// TextHolder takes the place of the editor control, so the text case needs no widget. Each pass
// changes the document, calls WriteVersion(), then waits for the background write with the clock
// paused, so that no write runs on into the next tick.
class TextHolder : public TextEditorPort {
public:
    void setDocumentText(const QString& t, LineEnd) override { text = t; }
    void setDocumentUtf8(const QByteArray& b, LineEnd) override { text = QString::fromUtf8(b); }
    QString documentText() const override { return text; }
    // As the control does it: a deep copy of the bytes it holds.
    QByteArray documentUtf8() const override { return QByteArray(utf8.constData(), utf8.size()); }
    int lineCount() const override { return 0; }
    QString text;
    // Held beside the QString so that documentUtf8() costs a copy and no conversion; whoever
    // changes one must change the other.
    QByteArray utf8;
};

void BM_VersionTickText10MB(benchmark::State& state) {
    QTemporaryDir dir;
    TextHolder editor;
    editor.text = QString(10 * 1024 * 1024, u'x');
    editor.utf8 = editor.text.toUtf8();
    Shell shell;
    // The shell is given a pointer to the editor, which is declared first and so outlives it.
    shell.text.setEditor(&editor);
    shell.state().versionStoreDir = dir.path();
    setCurrentFile(shell.state(), dir.filePath(QStringLiteral("big.txt")));
    int n = 0;
    for (auto _ : state) {
        editor.text[0] = QChar(u'a' + (n % 26));  // a changed document each tick
        // Only this line advances n, so both forms get the same letter: 'b' when n is 27.
        editor.utf8[0] = char('a' + (n++ % 26));
        shell.text.textEdited();
        shell.versions.WriteVersion();
        state.PauseTiming();
        shell.versions.waitForVersionWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VersionTickText10MB)->Unit(benchmark::kMillisecond);

void BM_VersionTickFullTable(benchmark::State& state) {
    QTemporaryDir dir;
    Shell shell;
    (void)shell.table.mosa.resize(MosaDocument::kMaxDataColumns + 1, MosaDocument::kMaxDataRows + 1);
    for (int c = 1; c < shell.table.mosa.columnCount(); ++c) {
        for (int r = 1; r < shell.table.mosa.rowCount(); ++r) shell.table.mosa.setCellText({c, r}, QStringLiteral("Cell %1,%2").arg(c).arg(r));
    }
    shell.state().versionStoreDir = dir.path();
    // No file is opened here, so the state that describes an open table is set by hand.
    shell.state().docKind = QStringLiteral("mosa");
    shell.state().mosaOpen = QStringLiteral("1");
    setCurrentFile(shell.state(), dir.filePath(QStringLiteral("big.mosa")));
    int n = 0;
    for (auto _ : state) {
        // A new number in one cell makes the table differ from the last tick's.
        shell.table.mosa.setCellText({1, 1}, QString::number(n++));
        shell.versions.WriteVersion();
        state.PauseTiming();
        shell.versions.waitForVersionWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VersionTickFullTable)->Unit(benchmark::kMillisecond);

}  // namespace
