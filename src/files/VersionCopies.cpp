// A copy from the version store, opened from the version list, and putting it back.
#include "app/Shell.h"
#include "core/AtomicWrite.h"
#include "files/History.h"
#include "files/VersionStore.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The copy's name keeps only the file name: its original is the document the list
// was opened from when the names agree, else the newest such file in the history.
QString findOriginal(const QString& fileName, const QString& origin, const QString& programDir) {
    if (fileName.isEmpty()) return QString();
    if (!origin.isEmpty() && QFileInfo(origin).fileName() == fileName) return origin;
    Result<QList<history::HistoryEntry>> entries = history::LoadHistory(programDir);
    if (!entries) return QString();
    for (const history::HistoryEntry& e : entries.value()) {
        const QFileInfo info(e.path);
        if (!e.path.isEmpty() && info.fileName() == fileName && info.isFile()) return info.absoluteFilePath();
    }
    return QString();
}

QString copyStamp(const QString& copyName) {
    if (!versionstore::isCopyName(copyName)) return QString();
    const versionstore::Entry e = versionstore::parseCopyName(copyName);
    return QStringLiteral("%1.%2.20%3 %4")
        .arg(copyName.mid(4, 2), copyName.mid(2, 2), copyName.left(2), e.time);
}

}  // namespace

bool Shell::isVersionCopyPath(const QString& path) const {
    // However a copy is reached (the list, Back/Next file in the store, the file
    // dialog), it opens as a copy.
    const QFileInfo info(path);
    return !state.versionStoreDir.isEmpty() && versionstore::isCopyName(info.fileName()) &&
           QFileInfo(info.absolutePath()) == QFileInfo(state.versionStoreDir);
}

bool Shell::showsVersionCopy() const {
    return !versionCopy_.copyPath.isEmpty() && state.currentFile == versionCopy_.copyPath;
}

Status Shell::openVersionCopy(const QString& copyPath) {
    if (askBeforeReplacing([this, copyPath] { reportFailure(openVersionCopy(copyPath)); })) return Status::success();
    const QString name = QFileInfo(copyPath).fileName();
    const versionstore::Entry entry = versionstore::parseCopyName(name);
    if (Status s = loadByType(copyPath); !s) return s;
    markReplaced();
    versionCopy_ = {copyPath, findOriginal(entry.fileName, versionListOrigin_, state.programDir),
                    copyStamp(name)};
    setCurrentFile(state, copyPath);
    state.statusWord = words::kEditFile;
    readFileAttributes();
    ApplyFileType();
    showDocumentTitle(false);
    status.status =
        QStringLiteral("A copy from %1: Save does not write it; \"Restore this version\" puts it back")
            .arg(versionCopy_.stamp);
    emit changed();
    return Status::success();
}

QString Shell::versionCopyTitle() const {
    const QString original =
        versionCopy_.original.isEmpty() ? QStringLiteral("original unknown") : versionCopy_.original;
    const QString of = versionstore::parseCopyName(QFileInfo(versionCopy_.copyPath).fileName()).fileName;
    return QStringLiteral("Copy of %1 from %2 ( %3 ) ").arg(of, versionCopy_.stamp, original);
}

Status Shell::restoreVersion() {
    if (!showsVersionCopy()) return Status::success();
    const VersionCopyView copy = versionCopy_;
    if (copy.original.isEmpty()) {
        return Status::failure(
            QStringLiteral("The original of this copy is not known; keep the copy with \"Save as ...\""));
    }
    if (state.modified == 1) {
        return Status::failure(
            QStringLiteral("The copy has been changed here, and a restore writes it as it is stored. "
                           "Keep the changes with \"Save as ...\", or open the copy again."));
    }
    Result<QByteArray> bytes = readWholeFile(copy.copyPath);
    if (!bytes) return bytes.status();
    // The version on disk now goes into the store first, so a restore never loses it.
    if (QFileInfo::exists(copy.original)) {
        Result<QByteArray> current = readWholeFile(copy.original);
        if (!current) return Status::failure(QStringLiteral("Nothing was restored: ") + current.message());
        Result<QString> kept =
            versionstore::writeCopy(state.versionStoreDir, QDateTime::currentDateTime(),
                                    QFileInfo(copy.original).fileName(), current.value(), copy.original);
        if (!kept) {
            return Status::failure(
                QStringLiteral("Nothing was restored: the current version could not be kept first. ") +
                kept.message());
        }
    }
    if (Status s = writeFileAtomically(copy.original, bytes.value()); !s) return s;
    if (Status s = OpenSelectedFile(copy.original); !s) return s;
    status.status = QStringLiteral("Restored %1 from the copy of %2; the version it replaced is in the store")
                        .arg(copy.original, copy.stamp);
    emit changed();
    return Status::success();
}
