#pragma once

#include "core/LineFile.h"
#include "core/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

// A settings file with the profile semantics the program relies on: section and
// key names compared without case, a write reaches the disk at once, a missing key
// gives the caller's default, unknown lines and comments survive a write, and a
// write changes only its own line (the rest keeps its bytes, line ends and mark).
// A missing file reads as an empty one and is created by the first write.
//
// A detached profile (no path) answers every read with the default and ignores
// writes; it stands for a settings file that was not opened (plain layout).
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }
    bool isDetached() const { return path_.isEmpty(); }
    bool exists() const;

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Integers in decimal, "$" hexadecimal or "0x" hexadecimal. A value that does
    // not parse gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    std::optional<int> tryReadInteger(const QString& section, const QString& key) const;
    // Colours are 0x00BBGGRR values, stored as decimal or "$" hexadecimal text.
    quint32 readColor(const QString& section, const QString& key, quint32 def) const;
    // "on"/"off", "True"/"False" or 1/0.
    bool readSwitch(const QString& section, const QString& key, bool def) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Failure when the file is there but could not be read (no permission, not a
    // regular file, beyond the size limits). Reads then give the defaults and
    // writes are refused, so that the user's file is never replaced.
    Status readStatus() const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    Status writeString(const QString& section, const QString& key, const QString& value);
    Status writeInteger(const QString& section, const QString& key, int value);

private:
    struct Location {
        qsizetype sectionLine = -1;  // index of the "[...]" line
        qsizetype keyLine = -1;      // index of the key line, -1 when absent
        qsizetype lastEntryLine = -1;  // last non-blank line of the section
    };
    void refresh() const;
    Location locate(const QString& section, const QString& key) const;
    std::optional<QString> lookup(const QString& section, const QString& key) const;

    QString path_;
    mutable LineFile content_;
    mutable QString readError_;  // why a file that is there could not be read
    QByteArray nativePath_;
    // The file as last read: its modification time in nanoseconds, size and inode.
    mutable qint64 stampTime_ = 0;
    mutable qint64 stampSize_ = -1;
    mutable quint64 stampNode_ = 0;
    mutable bool loaded_ = false;
};

// Parses the integer forms settings files use; nullopt when the text is none of them.
std::optional<qint64> parseProfileInteger(const QString& text);
