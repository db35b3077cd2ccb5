// Search and replace over large texts, on the editor's UTF-8 as it lies: the
// scans of Find (a string only at the end) and of Replace all (a frequent word),
// and what an open spends beside the control's own copy.
#include "core/LongLines.h"
#include "core/TextFileFormat.h"
#include "textmode/TextSearch.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Numbered lines of words, as the end-to-end scripts' texts: `bytes` long.
QByteArray wordsText(qsizetype bytes) {
    static const char* words[] = {"alpha", "beta", "gamma", "delta", "value", "table", "column",
                                  "row",   "cell", "index", "path",  "line",  "text",  "data"};
    std::mt19937 random(42);
    QByteArray text;
    text.reserve(bytes + 200);
    for (int n = 1; text.size() < bytes; ++n) {
        text += QByteArray::number(n);
        for (int k = 4 + int(random() % 10); k > 0; --k) (text += ' ') += words[random() % 14];
        text += '\n';
    }
    return text;
}

void BM_FindAtTheEnd200MB(benchmark::State& state) {
    const QByteArray text = wordsText(200 << 20) + "zqxjend\n";
    const textsearch::Query query(QStringLiteral("zqxjend"));
    for (auto _ : state) benchmark::DoNotOptimize(textsearch::findForward(text, 0, query));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_FindAtTheEnd200MB)->Unit(benchmark::kMillisecond);

// Every match of a word that is in every other line (and never with a capital).
void BM_ReplaceAllScan100MB(benchmark::State& state) {
    const QByteArray text = wordsText(100 << 20);
    const textsearch::Query query(QStringLiteral("path"));
    for (auto _ : state) {
        textsearch::Scanner scan(text, query);
        qsizetype count = 0;
        for (textsearch::Match m = scan.next(0); m.found(); m = scan.next(m.end())) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReplaceAllScan100MB)->Unit(benchmark::kMillisecond);

// What an open of a UTF-8 text does before the control copies it in.
void BM_ReadyForTheEditor100MB(benchmark::State& state) {
    const QByteArray text = wordsText(100 << 20);
    for (auto _ : state) {
        DecodedText d = decodeForEditor(text);
        benchmark::DoNotOptimize(longLinesForUtf8(d.utf8));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadyForTheEditor100MB)->Unit(benchmark::kMillisecond);

}  // namespace
