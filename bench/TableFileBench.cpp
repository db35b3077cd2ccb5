// Opening table files from disk: a full-capacity table, and files refused for their
// size or for one overlong line. peak_growth_MB is how far the resident memory rose
// above where it stood before the first open.
#include "files/DocumentRead.h"
#include "mosa/MosaFile.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QTemporaryDir& scratch() {
    static const QTemporaryDir dir;
    return dir;
}

qint64 statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void resetPeak() {
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
}

// A table of 500 x 1000 cells with texts, styles and functions.
QString fullTable() {
    static const QString path = [] {
        MosaDocument doc;
        (void)doc.resize(MosaDocument::kMaxDataColumns + 1, MosaDocument::kMaxDataRows + 1);
        for (int c = 1; c < doc.columnCount(); ++c) {
            for (int r = 1; r < doc.rowCount(); ++r) {
                doc.setCellText({c, r}, QStringLiteral("Invoice %1 north quarter %2").arg(c).arg(r));
                doc.setStyleSlot({c, r}, 1, u"AC");
                doc.setStyleSlot({c, r}, 7, u"AF");
                if (r % 16 == 0) doc.setFunctionText({c, r}, QStringLiteral("gotoy(%1)").arg(r));
            }
        }
        const QString p = scratch().filePath(QStringLiteral("full.mosa"));
        (void)SaveMosaFile(doc, p, QDate(2026, 1, 1));
        return p;
    }();
    return path;
}

// A table whose one cell is a line of 60 MB, within the file limit.
QString oneLineTable() {
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("oneline.mosa"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly)) return p;
        f.write("2\r\n2\r\nongrid\r\n");
        const QByteArray piece(1 << 20, 'a');
        for (int i = 0; i < 60; ++i) f.write(piece);
        f.write("\r\n\r\n64\r\n24\r\n");
        return p;
    }();
    return path;
}

// 250 MB that the file system holds no data for.
QString sparseTable() {
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("sparse.mosa"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.resize(qint64(250) << 20);
        return p;
    }();
    return path;
}

void openTable(benchmark::State& state, const QString& path, bool shouldOpen) {
    // The first open shows the cost: later ones reuse what the allocator kept. The
    // benchmark runs this function more than once, so the peak is kept across runs.
    static QHash<QString, qint64> peaks;
    qint64& growthKb = peaks[path];
    for (auto _ : state) {
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        const bool opened = readDocumentForView(path, FunctionTexts(), false).ok();
        growthKb = std::max(growthKb, statusKb("VmHWM:") - before);
        if (opened != shouldOpen) state.SkipWithError("unexpected outcome");
    }
    state.counters["file_MB"] = double(QFile(path).size()) / (1 << 20);
    state.counters["peak_growth_MB"] = double(growthKb) / 1024.0;
}

void BM_RefuseOneLineTableFile(benchmark::State& state) {
    openTable(state, oneLineTable(), false);
}
BENCHMARK(BM_RefuseOneLineTableFile)->Unit(benchmark::kMillisecond);

void BM_RefuseOversizedTableFile(benchmark::State& state) {
    openTable(state, sparseTable(), false);
}
BENCHMARK(BM_RefuseOversizedTableFile)->Unit(benchmark::kMicrosecond);

// After the refusals, so that their peaks are not hidden by memory this one leaves behind.
void BM_OpenFullTableFile(benchmark::State& state) {
    openTable(state, fullTable(), true);
}
BENCHMARK(BM_OpenFullTableFile)->Unit(benchmark::kMillisecond);

}  // namespace
