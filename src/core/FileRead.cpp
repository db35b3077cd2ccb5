#include "core/FileRead.h"

#include "core/MessageText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString systemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r: returns the text, which may or may not be in `buffer`.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

QString fileKindText(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFDIR:
            return QStringLiteral("a directory");
        case S_IFIFO:
            return QStringLiteral("a named pipe");
        case S_IFCHR:
            return QStringLiteral("a character device");
        case S_IFBLK:
            return QStringLiteral("a block device");
        case S_IFSOCK:
            return QStringLiteral("a socket");
        default:
            return QStringLiteral("not a regular file");
    }
}

QString byteCountText(qint64 bytes) {
    constexpr qint64 mb = 1024 * 1024;
    if (bytes >= mb) return QStringLiteral("%1 MB").arg(bytes / mb);
    if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

FileDescriptor::~FileDescriptor() {
    if (fd >= 0) ::close(fd);
}

QString tooLargeText(const QString& path, qint64 maxBytes) {
    return QStringLiteral("Cannot open \"%1\": it is larger than %2, the most that is read")
        .arg(path, byteCountText(maxBytes));
}

QString notRegularFileText(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode)) return QString();
    return QStringLiteral("Cannot open \"%1\": it is %2, not a regular file")
        .arg(escapedForMessage(path), fileKindText(info.st_mode));
}

Status openRegularFile(const QString& path, qint64 maxBytes, FileDescriptor& file, qint64& size) {
    auto failure = [&](const char* what, const QString& why) {
        return Status::failure(QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(what), path, why));
    };
    // Without O_NONBLOCK opening a named pipe waits for a writer; a regular file
    // ignores the flag.
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return failure("open", systemErrorText(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failure("read", systemErrorText(errno));
    if (!S_ISREG(info.st_mode)) {
        return failure("open",
                       QStringLiteral("it is %1, not a regular file").arg(fileKindText(info.st_mode)));
    }
    if (info.st_size > maxBytes) return Status::failure(tooLargeText(path, maxBytes));
    size = info.st_size;
    return Status::success();
}

namespace {

// With a line limit the file is read a piece at a time, so that a line over the
// limit is seen after about this much more than the limit, not after the whole file.
constexpr qsizetype kLineCheckedPiece = qsizetype(1) << 20;

// Walks bytes [from, to) of a file; `lineStart` is where the line being read began
// and follows the walk. The start of the first line longer than `limit`, or -1.
// Where a line ends: a line feed or a carriage return (CR LF counts as two ends
// with an empty line between, which is never too long).
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Checks the piece [from, to) read after what was checked before; `lineStart` is
// where the line that runs into the piece began. A piece is never longer than
// the limit, so only the piece's first line (which may have begun before it) and
// its last (which may run on into the next) can be too long: the scan looks at
// the piece's two ends and skips its middle. Returns the start of a line that is
// too long (one with a character `limit` or more bytes after its start), or -1.
qsizetype overlongLineStart(const char* data, qsizetype from, qsizetype to, qsizetype& lineStart,
                            qint64 limit) {
    qsizetype first = from;
    while (first < to && !isLineEnd(data[first])) ++first;
    if (first - lineStart > limit) return lineStart;
    if (first == to) return -1;
    qsizetype last = to - 1;
    while (!isLineEnd(data[last])) --last;
    lineStart = last + 1;
    return -1;
}

// The same check over bytes that are all there.
qsizetype overlongLineStart(QByteArrayView bytes, qint64 limit) {
    qsizetype lineStart = 0;
    for (qsizetype from = 0; from < bytes.size(); from += qsizetype(limit)) {
        const qsizetype to = std::min<qsizetype>(bytes.size(), from + qsizetype(limit));
        const qsizetype at = overlongLineStart(bytes.data(), from, to, lineStart, limit);
        if (at >= 0) return at;
    }
    return -1;
}

// The number (from 1) of the line that starts at byte `at`.
qint64 lineNumberAt(QByteArrayView bytes, qsizetype at) {
    qint64 line = 1;
    for (qsizetype i = 0; i < at; ++i) {
        if (bytes[i] == '\n')
            ++line;
        else if (bytes[i] == '\r' && (i + 1 == at || bytes[i + 1] != '\n'))
            ++line;
    }
    return line;
}

}  // namespace

qint64 firstOverlongLine(QByteArrayView bytes, qint64 maxLineBytes) {
    if (maxLineBytes <= 0) return 0;  // no limit: no line is too long
    const qsizetype at = overlongLineStart(bytes, maxLineBytes);
    return at < 0 ? 0 : lineNumberAt(bytes, at);
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes, qint64 maxLineBytes) {
    auto failure = [&](const char* what, const QString& why) {
        return Result<QByteArray>::failure(
            QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(what), path, why));
    };
    FileDescriptor file;
    qint64 fileSize = 0;
    if (Status opened = openRegularFile(path, maxBytes, file, fileSize); !opened) return opened;
    auto tooLarge = [&] { return Result<QByteArray>::failure(tooLargeText(path, maxBytes)); };

    QByteArray bytes;
    try {
        // One byte past the reported size, so the end is seen without growing;
        // a file that grows past it (or reports no size) grows the buffer, never
        // past one byte over the limit. The memory is only taken as it is read
        // into, so a file refused early for a line costs what was read of it.
        const qint64 expected = std::min<qint64>(fileSize + 1, maxBytes + 1);
        // Exactly this much: a growing resize would round up to a power of two,
        // and cutting the excess off at the end would copy the whole file.
        auto setSize = [&bytes](qint64 n) {
            bytes.reserve(qsizetype(n));
            bytes.resize(qsizetype(n));
        };
        setSize(expected);
        qsizetype size = 0;
        qsizetype lineStart = 0;
        for (;;) {
            if (size == bytes.size()) {
                if (size > maxBytes) return tooLarge();
                qint64 grown = std::max<qint64>(qint64(size) * 2, 4096);
                if (size < expected) grown = std::min(grown, expected);
                setSize(std::min(grown, maxBytes + 1));
            }
            qsizetype room = bytes.size() - size;
            if (maxLineBytes > 0) room = std::min({room, kLineCheckedPiece, qsizetype(maxLineBytes)});
            const ssize_t n = ::read(file.fd, bytes.data() + size, size_t(room));
            if (n < 0) {
                if (errno == EINTR) continue;
                return failure("read", systemErrorText(errno));
            }
            if (n == 0) break;
            size += n;
            if (maxLineBytes <= 0) continue;
            const qsizetype overlong =
                overlongLineStart(bytes.constData(), size - n, size, lineStart, maxLineBytes);
            if (overlong >= 0) {
                return failure("open", QStringLiteral("line %1 is longer than %2, the most a line may hold")
                                           .arg(lineNumberAt(QByteArrayView(bytes).first(size), overlong))
                                           .arg(byteCountText(maxLineBytes)));
            }
        }
        if (size > maxBytes) return tooLarge();
        bytes.truncate(size);
        if (bytes.capacity() > size + size / 4 + 4096) bytes.squeeze();
    } catch (const std::bad_alloc&) {
        return failure("read", QStringLiteral("there is not enough memory to hold it"));
    }
    return bytes;
}
