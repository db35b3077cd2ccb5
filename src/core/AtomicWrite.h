#pragma once

#include "core/FileRead.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// How a write reached the disk.
struct WriteOutcome {
    bool inPlace = false;  // the existing file was overwritten rather than replaced
    QString whyInPlace;    // for the status line: "its folder takes no new file: Permission denied"
};

// The system calls a write goes through where a disk or a permission can fail it.
// Each behaves as the system call does (return value and errno); tests replace one
// to fail it. An empty function is the real call.
struct WriteSystemCalls {
    std::function<int(const char* path, int flags, mode_t mode)> createTemporary;
    std::function<ssize_t(int fd, const void* data, size_t size)> write;
    std::function<int(int fd, uid_t owner, gid_t group)> fchown;
    std::function<int(int fd)> fsync;
};

struct WriteOptions {
    // Keeps the current content of `file` (the real file, links followed) somewhere
    // safe. With it, a file that a new file cannot replace without losing something
    // (its folder takes no new file, its owner cannot be given to the new file, it
    // has other hard links, its extended attributes cannot be copied) is overwritten
    // in place, and only after this has succeeded. Without it, such a file is refused
    // when no new file can be made beside it and replaced otherwise.
    std::function<Status(const QString& file)> keepCurrentContent;
    // Permissions of a file that does not exist yet, before the umask.
    mode_t newFileMode = 0666;
    const WriteSystemCalls* calls = nullptr;
};

// Content handed over piece by piece, so that a large file is never held whole.
struct ContentStream {
    qint64 size = 0;
    // Gives the content to `put` in order; false when a piece could not be made
    // (errno set) or `put` refused it.
    std::function<bool(const std::function<bool(QByteArrayView)>& put)> produce;
};

// Writes a whole file so that it is either the old file or the new one, never a
// mix: the bytes go to a temporary file in the same directory, which gets the old
// file's owner, group, permissions and extended attributes, is synced, and replaces
// the target by rename; then the directory is synced. A symbolic link keeps
// pointing where it did and its target is written. Only regular files are written.
// On failure the old file is untouched (unless it was being written in place, see
// WriteOptions) and the message names the path and the system's reason.
Result<WriteOutcome> writeFile(const QString& path, const QByteArray& bytes, const WriteOptions& options);

// The same for content that is streamed rather than held.
Result<WriteOutcome> writeFile(const QString& path, const ContentStream& content,
                               const WriteOptions& options);

// writeFile without writing in place.
Status writeFileAtomically(const QString& path, const QByteArray& bytes);

// Temporary files that saves of `path` left behind when they were cut off (the
// program killed or the power lost half way) are removed; those of a save still
// running in another process are kept, and nothing but such files is touched. The
// paths removed.
QStringList removeAbandonedTemporaries(const QString& path);
