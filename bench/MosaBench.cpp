// Table documents at full capacity: 500 x 1000 cells with texts, styles and functions.
#include "mosa/CellFunctions.h"
#include "mosa/MosaFile.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Fills a table to capacity, saves it once to bytes in memory, and measures memory and time for
// loading, reading functions, laying out and saving. The benchmarks that need a full table start
// from the bytes of fullFile(), built on its first call and kept until the program ends. Where
// only loading or later steps are timed, that first call comes before the loop.
const FunctionTexts kTexts{QStringLiteral("Ivo Brask"), QStringLiteral("m@example.org"),
                           QStringLiteral("https://example.org"), QStringLiteral("Company Norvane")};

MosaDocument fullDocument() {
    MosaDocument doc;
    (void)doc.resize(MosaDocument::kMaxDataColumns + 1, MosaDocument::kMaxDataRows + 1);
    // Filling starts at 1, so row 0 and column 0 get nothing here; that is why the resize asks for
    // one more of each.
    for (int c = 1; c < doc.columnCount(); ++c) {
        for (int r = 1; r < doc.rowCount(); ++r) {
            doc.setCellText({c, r}, QStringLiteral("Cell %1,%2").arg(c).arg(r));
            StyleSlots styles;
            styles.setStyleSlot(1, u"AC");
            styles.setStyleSlot(3, u"AA");
            styles.setStyleSlot(7, u"AF");
            doc.setStyleSlots({c, r}, styles);
            doc.setFunctionText({c, r}, QStringLiteral("gotoy(%1)").arg(r));
        }
    }
    return doc;
}

const QByteArray& fullFile() {
    // The static runs the lambda once. The document it builds is gone when it returns, and only
    // the saved bytes stay.
    static const QByteArray bytes = [] {
        MosaDocument doc = fullDocument();
        return SaveMosa(doc, QDate(2026, 1, 1));
    }();
    return bytes;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 524288 becomes 512. It is a high-water mark and does not
    // fall when memory is freed.
    return double(usage.ru_maxrss) / 1024.0;
}

// Registered first so that the process peak is this document's, not a later one's.
void BM_FullDocumentPeakMemory(benchmark::State& state) {
    // Taken before the first fullFile() call, as the baseline to hold peak_rss_MB against.
    const double before = peakRssMb();
    for (auto _ : state) {
        auto loaded = LoadMosa(fullFile(), QStringLiteral("full.mosa"));
        (void)ReadFunctions(loaded->document, kTexts);
        loaded->document.layOut();
        state.counters["store_MB"] = double(loaded->document.storeBytes()) / (1024.0 * 1024.0);
    }
    state.counters["file_MB"] = double(fullFile().size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
    state.counters["rss_before_MB"] = before;
}
// One pass is enough, as the high-water mark cannot come down for a second one.
BENCHMARK(BM_FullDocumentPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyDocumentMemory(benchmark::State& state) {
    for (auto _ : state) {
        MosaDocument doc;
        doc.layOut();
        benchmark::DoNotOptimize(doc);
        state.counters["store_KB"] = double(doc.storeBytes()) / 1024.0;
    }
}
BENCHMARK(BM_EmptyDocumentMemory);

void BM_LoadAndLayOutFullDocument(benchmark::State& state) {
    (void)fullFile();
    for (auto _ : state) {
        auto loaded = LoadMosa(fullFile(), QStringLiteral("full.mosa"));
        (void)ReadFunctions(loaded->document, kTexts);
        ApplyDataTypes(loaded->document);
        loaded->document.layOut(1000, 800);
        benchmark::DoNotOptimize(loaded->document.pageHeight());
    }
}
BENCHMARK(BM_LoadAndLayOutFullDocument)->Unit(benchmark::kMillisecond);

void BM_SaveFullDocument(benchmark::State& state) {
    auto loaded = LoadMosa(fullFile(), QStringLiteral("full.mosa"));
    for (auto _ : state) {
        // The document is loaded once, outside the loop, so only the saving is timed.
        benchmark::DoNotOptimize(SaveMosa(loaded->document, QDate(2026, 1, 1)));
    }
}
BENCHMARK(BM_SaveFullDocument)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_LoadOnlyFullDocument(benchmark::State& state) {
    (void)fullFile();
    // The result is a temporary, so freeing the loaded document is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(LoadMosa(fullFile(), QStringLiteral("full.mosa")).ok());
}
BENCHMARK(BM_LoadOnlyFullDocument)->Unit(benchmark::kMillisecond);

void BM_ReadFunctionsFullDocument(benchmark::State& state) {
    auto loaded = LoadMosa(fullFile(), QStringLiteral("full.mosa"));
    // Each pass reads the functions of the same document again, with no load in between.
    for (auto _ : state) benchmark::DoNotOptimize(ReadFunctions(loaded->document, kTexts).ok());
}
BENCHMARK(BM_ReadFunctionsFullDocument)->Unit(benchmark::kMillisecond);

}  // namespace
