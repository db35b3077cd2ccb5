// An INI file of the most lines the table holds, loaded into the table and saved
// back (the save compares every row with the line it came from).
#include "inieditor/IniTable.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray fullIniFile() {
    QByteArray bytes;
    for (int i = 0; i < initable::kMaxLines; ++i) {
        if (i % 20 == 0)
            bytes += "[Section" + QByteArray::number(i / 20) + "]\r\n";
        else if (i % 20 == 19)
            bytes += "; a comment about the section above\r\n";
        else
            bytes += "  Key" + QByteArray::number(i) +
                     " = C:\\Program Files\\Quillbox\\data=" + QByteArray::number(i) + "\r\n";
    }
    return bytes;
}

}  // namespace

static void BM_IniLoad997Lines(benchmark::State& state) {
    const QByteArray bytes = fullIniFile();
    for (auto _ : state) {
        Result<initable::Loaded> loaded = initable::loadIni(decodeTextDocument(bytes));
        benchmark::DoNotOptimize(loaded.ok());
    }
}
BENCHMARK(BM_IniLoad997Lines)->Unit(benchmark::kMillisecond);

static void BM_IniSave997Lines(benchmark::State& state) {
    Result<initable::Loaded> loaded = initable::loadIni(decodeTextDocument(fullIniFile()));
    // One edited row, so that both kinds of row are written.
    loaded->document.setCellText({initable::kValueColumn, initable::kFirstRow + 1}, u"edited");
    for (auto _ : state) {
        const initable::Encoded saved = initable::encodeIni(loaded->document, loaded->source);
        benchmark::DoNotOptimize(saved.encoded.bytes.size());
    }
}
BENCHMARK(BM_IniSave997Lines)->Unit(benchmark::kMillisecond);
