#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

// The most a settings, history or command file may hold; the documents pass their own.
inline constexpr qint64 kMaxOwnFileBytes = qint64(64) * 1024 * 1024;

// Reads a whole regular file of at most `maxBytes`. The limit is kept while
// reading, so a file whose size the file system does not report (/proc, a FUSE
// mount) cannot grow the buffer past it; pipes, devices and directories are refused
// without being read. With `maxLineBytes` (0: no limit), a line longer than that
// (CR, LF and CR LF end a line) is refused as soon as it has been read, by its
// number, and the rest of the file is never read. The message names the path and
// the reason on failure.
Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = kMaxOwnFileBytes,
                                 qint64 maxLineBytes = 0);

// A file descriptor, closed when it goes.
struct FileDescriptor {
    int fd = -1;
    FileDescriptor() = default;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
};

// Opens `path` for reading (::read on `file.fd`) when it is a regular file of at
// most `maxBytes`, and gives its size; pipes, devices and directories are refused
// without being read. The message names the path and the reason.
Status openRegularFile(const QString& path, qint64 maxBytes, FileDescriptor& file, qint64& size);
// Why a file that grew past `maxBytes` while it was read is refused.
QString tooLargeText(const QString& path, qint64 maxBytes);

// The number (from 1) of the first line of `bytes` longer than `maxLineBytes`; 0 when none is.
qint64 firstOverlongLine(QByteArrayView bytes, qint64 maxLineBytes);

// The system's text for an errno value ("No space left on device").
QString systemErrorText(int error);

// "a named pipe", "a directory" ... for a stat mode that is not a regular file.
QString fileKindText(unsigned mode);
// Why `path` cannot be opened as a document when it names something other than a
// regular file (after links): a pipe, a device, a socket, a directory. Empty for a
// regular file and for a name that is not there.
QString notRegularFileText(const QString& path);

// "512 MB", "64 KB", or bytes for small limits.
QString byteCountText(qint64 bytes);
