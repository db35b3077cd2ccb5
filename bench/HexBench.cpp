// Hex mode's byte store on files of gigabytes: opening one and showing its end,
// scrolling through 100 MB a screen at a time, scattered edits, and a save.
#include "hexmode/ByteStore.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr qint64 kHuge = qint64(3) << 30;
constexpr qint64 kScreen = 40 * 16;  // 40 lines of 16 bytes

// A sparse file: its size costs no disk. `marks` puts a few real bytes in it.
QString sparseFile(const QTemporaryDir& dir, qint64 size) {
    const QString path = dir.filePath(QStringLiteral("huge.bin"));
    QFile f(path);
    (void)f.open(QIODevice::WriteOnly);
    f.write("start");
    f.resize(size);
    return path;
}

void BM_HexOpenAndJumpToEnd3GiB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = sparseFile(dir, kHuge);
    std::vector<char> screen(kScreen);
    for (auto _ : state) {
        ByteStore store;
        (void)store.open(path);
        benchmark::DoNotOptimize(store.read(store.size() - kScreen, kScreen, screen.data()));
    }
}
BENCHMARK(BM_HexOpenAndJumpToEnd3GiB)->Unit(benchmark::kMicrosecond);

void BM_HexScroll100MB(benchmark::State& state) {
    QTemporaryDir dir;
    const qint64 size = qint64(100) << 20;
    const QString path = dir.filePath(QStringLiteral("scroll.bin"));
    {
        QFile f(path);
        (void)f.open(QIODevice::WriteOnly);
        QByteArray chunk(1 << 20, 'q');
        for (qint64 i = 0; i < size; i += chunk.size()) f.write(chunk);
    }
    std::vector<char> screen(kScreen);
    for (auto _ : state) {
        ByteStore store;
        (void)store.open(path);
        // One screen a line further each time, as a held-down arrow key scrolls.
        for (qint64 top = 0; top + kScreen <= size; top += 16 * 1024)
            benchmark::DoNotOptimize(store.read(top, kScreen, screen.data()));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_HexScroll100MB)->Unit(benchmark::kMillisecond);

void BM_HexTenThousandScatteredEdits(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = sparseFile(dir, kHuge);
    for (auto _ : state) {
        ByteStore store;
        (void)store.open(path);
        QRandomGenerator random(1);
        for (int i = 0; i < 10000; ++i) store.replace(qint64(random.generate64() % quint64(kHuge)), 1, "x");
        state.counters["pieces"] = double(store.pieceCount());
        state.counters["edit_KiB"] = double(store.editMemory()) / 1024;
    }
}
BENCHMARK(BM_HexTenThousandScatteredEdits)->Unit(benchmark::kMillisecond);

void BM_HexSave256MBEdited(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = sparseFile(dir, qint64(256) << 20);
    for (auto _ : state) {
        ByteStore store;
        (void)store.open(path);
        store.replace(1000, 1, "x");
        QFile out(dir.filePath(QStringLiteral("out.bin")));
        (void)out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(store.writeTo(
            [&](QByteArrayView piece) { return out.write(piece.data(), piece.size()) == piece.size(); }));
    }
    state.SetBytesProcessed(state.iterations() * (qint64(256) << 20));
}
BENCHMARK(BM_HexSave256MBEdited)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
