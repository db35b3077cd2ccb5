#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

struct zip;

// The entries of a zip archive held in memory, read by name. Spreadsheet files are
// zip archives of XML parts, and a small archive can unpack to gigabytes: every
// read has a limit that holds while unpacking, whatever size the archive declares.
class ZipEntries {
public:
    static constexpr qint64 kMaxEntryBytes = qint64(256) * 1024 * 1024;

    // The message says why `bytes` are not a zip archive that can be read.
    static Result<ZipEntries> open(QByteArray bytes);

    // Names compare without regard to case, with '\' as '/' and no leading '/'.
    bool contains(const QString& name) const;
    // The unpacked bytes of an entry; refused once they pass `maxBytes`.
    Result<QByteArray> read(const QString& name, qint64 maxBytes = kMaxEntryBytes) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };

    ZipEntries() = default;
    static QString key(const QString& name);

    QByteArray bytes_;  // the archive reads from these
    std::unique_ptr<zip, Discard> archive_;
    QHash<QString, quint64> entries_;
};
