// Settings are read at the point of use, so a read must stay cheap.
#include "core/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Writes an INI file of 20 sections with 20 keys each, then times reading one integer from the
// last key of the last section, asked for in lower case.
static void BM_ProfileRead(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("options.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int s = 0; s < 20; ++s) {
        f.write(QByteArray("[Section") + QByteArray::number(s) + "]\r\n");
        for (int k = 0; k < 20; ++k) f.write("Key" + QByteArray::number(k) + "=" + QByteArray::number(k) + "\r\n");
    }
    // Closing flushes what QFile still buffers, so the read finds the whole file.
    f.close();
    ProfileFile ini(path);
    for (auto _ : state) benchmark::DoNotOptimize(ini.readInteger(QStringLiteral("section19"), QStringLiteral("key19"), 0));
}
BENCHMARK(BM_ProfileRead);
