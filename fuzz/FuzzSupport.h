#pragma once

// Shared pieces of the file-reader fuzz targets: a scratch directory, the input
// split into its parts, and a check that stops the run with the broken property.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char* property, const QString& detail, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, property, qPrintable(detail));
    std::abort();
}

// A property of the reader under test; a broken one is a finding like a crash.
#define FUZZ_CHECK(cond, detail) \
    do {                         \
        if (!(cond)) ::fuzz::fail(#cond, (detail), __FILE__, __LINE__); \
    } while (0)

// The readers under test work on files. The targets write thousands of them a
// second, so the scratch directory lives in memory when the machine offers it.
inline const QString& scratchDir() {
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        const QString base = QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
        return new QTemporaryDir(base + QStringLiteral("/quillbox-fuzz-XXXXXX"));
    }();
    if (!dir->isValid()) std::abort();
    static const QString path = dir->path();
    return path;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The input as NUL-separated parts: a line of parameters, then file contents.
// `parts` limits the split so that the last part may hold NUL bytes itself.
inline QList<QByteArray> splitInput(const uint8_t* data, size_t size, int parts) {
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> out;
    qsizetype start = 0;
    while (out.size() + 1 < parts) {
        const qsizetype nul = all.indexOf('\0', start);
        if (nul < 0) break;
        out.append(all.mid(start, nul - start));
        start = nul + 1;
    }
    out.append(all.mid(start));
    return out;
}

// True when `after` differs from `before` within one line of `before` at most (and
// whatever `after` puts there): every other byte, the mark and the line ends stay.
inline bool changedWithinOneLine(const QByteArray& before, const QByteArray& after) {
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QByteArray removed = before.mid(head, before.size() - head - tail);
    return !removed.contains('\n') && !removed.contains('\r');
}

inline bool holdsLineBreak(const QString& s) { return s.contains(u'\r') || s.contains(u'\n'); }

// Parameters: UTF-8 text split at tabs, missing ones empty.
inline QString param(const QByteArray& line, int index) {
    return QString::fromUtf8(line).split(u'\t').value(index);
}

}  // namespace fuzz
