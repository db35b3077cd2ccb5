#pragma once

#include <QString>

#include <optional>

// The Windows attribute set as this system can hold it: read-only is the absence
// of every write permission bit, hidden is a name starting with ".", system and
// archive are always off.
struct FileAttributes {
    bool readOnly = false;
    bool hidden = false;
    bool system = false;
    bool archive = false;
};

// nullopt when the file does not exist or cannot be examined.
std::optional<FileAttributes> readFileAttributes(const QString& path);

// Read-only removes every write bit; clearing it gives the owner write permission
// back. Hidden, system and archive cannot be set here and are ignored.
bool applyFileAttributes(const QString& path, const FileAttributes& attributes);

// What tells one state of a file on disk from another: its change time to the
// nanosecond, its size and its inode (a file replaced whole by a rename has a new
// one). nullopt when there is no regular file there, or it cannot be examined.
struct FileStamp {
    qint64 modifiedNs = 0;
    qint64 size = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> readFileStamp(const QString& path);
