#include "core/FileRead.h"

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

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// With a line limit the file is read a piece at a time, so that a line over the
// limit is seen after about this much more than the limit, not after the whole file.
constexpr qsizetype kLineCheckedPiece = qsizetype(1) << 20;

// Walks bytes [from, to) of a file; `lineStart` is where the line being read began
// and follows the walk. The start of the first line longer than `limit`, or -1.
qsizetype overlongLineStart(const char* data, qsizetype from, qsizetype to, qsizetype& lineStart,
                            qint64 limit) {
    // A line is too long when it holds a character `limit` or more bytes after its
    // start. The line feeds are found by memchr; the rare carriage returns are only
    // looked for where a stretch without a line feed is long enough to matter, or
    // where it runs on into the next piece.
    qsizetype i = from;
    while (i < to) {
        const auto* nl = static_cast<const char*>(std::memchr(data + i, '\n', size_t(to - i)));
        const qsizetype end = nl ? nl - data : to;
        if (end - lineStart > limit) {
            qsizetype j = i;
            for (;;) {
                const auto* cr = static_cast<const char*>(std::memchr(data + j, '\r', size_t(end - j)));
                const qsizetype stop = cr ? cr - data : end;
                if (stop > i && stop - lineStart > limit) return lineStart;
                if (!cr) break;
                lineStart = stop + 1;
                j = stop + 1;
            }
        } else if (!nl) {
            if (const void* cr = memrchr(data + i, '\r', size_t(end - i)))
                lineStart = static_cast<const char*>(cr) - data + 1;
        }
        if (!nl) return -1;
        lineStart = end + 1;
        i = end + 1;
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
    qsizetype lineStart = 0;
    const qsizetype at = overlongLineStart(bytes.data(), 0, bytes.size(), lineStart, maxLineBytes);
    return at < 0 ? 0 : lineNumberAt(bytes, at);
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes, qint64 maxLineBytes) {
    auto failure = [&](const char* what, const QString& why) {
        return Result<QByteArray>::failure(
            QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(what), path, why));
    };
    // Without O_NONBLOCK opening a named pipe waits for a writer; a regular file
    // ignores the flag.
    const Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return failure("open", systemErrorText(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failure("read", systemErrorText(errno));
    if (!S_ISREG(info.st_mode)) {
        return failure("open",
                       QStringLiteral("it is %1, not a regular file").arg(fileKindText(info.st_mode)));
    }
    auto tooLarge = [&] {
        return failure(
            "open",
            QStringLiteral("it is larger than %1, the most that is read").arg(byteCountText(maxBytes)));
    };
    if (info.st_size > maxBytes) return tooLarge();

    QByteArray bytes;
    try {
        // One byte past the reported size, so the end is seen without growing;
        // a file that grows past it (or reports no size) grows the buffer, never
        // past one byte over the limit. A file whose lines are checked may be
        // refused early, so its buffer grows with the reading up to that size.
        const qint64 expected = std::min<qint64>(qint64(info.st_size) + 1, maxBytes + 1);
        // Exactly this much: a growing resize would round up to a power of two,
        // and cutting the excess off at the end would copy the whole file.
        auto setSize = [&bytes](qint64 n) {
            bytes.reserve(qsizetype(n));
            bytes.resize(qsizetype(n));
        };
        setSize(maxLineBytes > 0 ? std::min<qint64>(expected, 4 * kLineCheckedPiece) : expected);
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
            if (maxLineBytes > 0) room = std::min(room, kLineCheckedPiece);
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
