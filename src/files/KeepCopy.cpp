/*
 * Saves a file's present bytes in the version store under a name made from a time and the file's
 * name. The store is made ready first, the source is read whole, and then up to 60 names, one
 * second apart, are tried until one is free or already holds the same bytes.
 */
#include "files/KeepCopy.h"

#include "core/AtomicWrite.h"
#include "files/VersionStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace versionstore {

namespace {
// A document too large for this is too large to open, and so to save over.
constexpr qint64 kMaxCopyBytes = qint64(512) * 1024 * 1024;
}  // namespace

Status keepFileCopy(const QString& store, const QString& file, const QDateTime& when, QString* keptAs) {
    if (store.isEmpty()) return Status::failure(QStringLiteral("there is no version store to keep it in"));
    if (Status ready = ensureStoreForCopies(store); !ready) return ready;
    Result<QByteArray> bytes = readWholeFile(file, kMaxCopyBytes);
    if (!bytes) return bytes.status();
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) info.st_mode = 0600;
    WriteOptions options;
    // Only the owner's read and write bits carry over: 0644 becomes 0600 and 0400 stays 0400.
    options.newFileMode = info.st_mode & 0600;
    const QString name = QFileInfo(file).fileName();
    for (int second = 0; second < 60; ++second) {
        const QString copy = QDir(store).filePath(copyName(when.addSecs(second), name));
        if (QFileInfo::exists(copy)) {
            Result<QByteArray> existing = readWholeFile(copy, kMaxCopyBytes);
            if (existing && existing.value() == bytes.value()) {
                if (keptAs) *keptAs = copy;
                return Status::success();
            }
            // A copy that cannot be read counts as different and is left alone.
            continue;
        }
        Result<WriteOutcome> written = writeFile(copy, bytes.value(), options);
        // A failed write ends the search at once; only a finished copy is recorded and reported
        // through keptAs.
        if (written) {
            recordCopy(store, QFileInfo(copy).fileName());
            if (keptAs) *keptAs = copy;
        }
        return written.status();
    }
    return Status::failure(
        QStringLiteral("the version store has no free name for a copy of \"%1\"").arg(name));
}

}  // namespace versionstore
