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
    return QStringLiteral("%1 bytes").arg(bytes);
}

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes) {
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
        // past one byte over the limit.
        bytes.resize(qsizetype(std::min<qint64>(qint64(info.st_size) + 1, maxBytes + 1)));
        qsizetype size = 0;
        for (;;) {
            if (size == bytes.size()) {
                if (size > maxBytes) return tooLarge();
                bytes.resize(
                    qsizetype(std::min<qint64>(std::max<qint64>(qint64(size) * 2, 4096), maxBytes + 1)));
            }
            const ssize_t n = ::read(file.fd, bytes.data() + size, size_t(bytes.size() - size));
            if (n < 0) {
                if (errno == EINTR) continue;
                return failure("read", systemErrorText(errno));
            }
            if (n == 0) break;
            size += n;
        }
        if (size > maxBytes) return tooLarge();
        bytes.truncate(size);
        if (bytes.capacity() > size + size / 4 + 4096) bytes.squeeze();
    } catch (const std::bad_alloc&) {
        return failure("read", QStringLiteral("there is not enough memory to hold it"));
    }
    return bytes;
}
