/*
 * Lists the stored copies of earlier file versions, opens one as a document and writes it back
 * over its original. Showing the list records which document it was opened from; opening a copy
 * uses that to work out the original and keeps path, original and stamp in versionCopy_, which the
 * title and the restore read. Whether a copy is on show is worked out by comparing versionCopy_
 * with the current file. A restore saves the original's present content to the store before
 * overwriting it.
 */
#include "files/VersionCopies.h"

#include "app/CommandIds.h"
#include "core/AtomicWrite.h"
#include "files/DocumentFiles.h"
#include "files/History.h"
#include "files/VersionStore.h"
#include "mosa/TablePage.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// The copy's name keeps only the file name: its original is the document the list
// was opened from when the names agree, else the newest such file in the history.
QString findOriginal(const QString& fileName, const QString& origin, const QString& programDir) {
    if (fileName.isEmpty()) return QString();
    // No check that the origin still exists: a deleted original can still be named here, and the
    // restore then creates it again.
    if (!origin.isEmpty() && QFileInfo(origin).fileName() == fileName) return origin;
    Result<QList<history::HistoryEntry>> entries = history::LoadHistory(programDir);
    // An unreadable history counts as an unknown original, so the copy still opens but cannot be
    // restored.
    if (!entries) return QString();
    for (const history::HistoryEntry& e : entries.value()) {
        const QFileInfo info(e.path);
        if (!e.path.isEmpty() && info.fileName() == fileName && info.isFile()) return info.absoluteFilePath();
    }
    return QString();
}

// Rearranges the leading year, month and day digits: a name starting 240131 gives "31.01.2024"
// followed by the parsed time. A name that is not a copy name gives an empty stamp.
QString copyStamp(const QString& copyName) {
    if (!versionstore::isCopyName(copyName)) return QString();
    const versionstore::Entry e = versionstore::parseCopyName(copyName);
    return QStringLiteral("%1.%2.20%3 %4")
        .arg(copyName.mid(4, 2), copyName.mid(2, 2), copyName.left(2), e.time);
}

}  // namespace

VersionCopies::VersionCopies(AppContext& app, DocumentFiles& files, TablePage& table)
    : app_(app), files_(files), table_(table) {}

void VersionCopies::registerCommands(CommandRegistry& commands) {
    // The handlers hold `this`, so this object must outlive their use by the registry.
    commands.add(cmd::BackToPast, [this] { app_.report(ShowVersionList()); });
    commands.add(cmd::RestoreVersion, [this] { app_.report(restoreVersion()); });
}

Status VersionCopies::ShowVersionList() {
    AppState& state = app_.state();
    // The document the copies are of: the one open before, or, when that was itself
    // a copy, its original.
    if (state.statusWord != words::kBackToPast) {
        // Skipped while the list is already showing, so asking for it again keeps the first
        // origin. The test needs the old statusWord and must come before the assignment below.
        versionListOrigin_ = showsVersionCopy() ? versionCopy_.original : state.currentFile;
    }
    app_.showTableMode();
    state.statusWord = words::kBackToPast;
    const QString store = state.versionStoreDir;
    table_.showInstead(versionstore::buildVersionList(store, versionstore::listCopies(store)));
    app_.view().pageArea = true;
    app_.view().focus = QStringLiteral("page");
    app_.refresh();
    return Status::success();
}

// versionCopy_ is not cleared when another document opens; the differing path ends the copy state.
// The empty test keeps "no copy yet" from matching "no file open".
bool VersionCopies::showsVersionCopy() const {
    return !versionCopy_.copyPath.isEmpty() && app_.state().currentFile == versionCopy_.copyPath;
}

Status VersionCopies::openVersionCopy(const QString& copyPath) {
    // When this returns true the call ends here, and the callback starts it afresh with its own
    // copy of the path.
    if (app_.askBeforeReplacing([this, copyPath] { app_.report(openVersionCopy(copyPath)); }))
        return Status::success();
    AppState& state = app_.state();
    const QString name = QFileInfo(copyPath).fileName();
    const versionstore::Entry entry = versionstore::parseCopyName(name);
    // Loading comes first, so a failure leaves versionCopy_ and the current file as they were.
    if (Status s = files_.loadByType(copyPath); !s) return s;
    files_.markReplaced();
    versionCopy_ = {copyPath, findOriginal(entry.fileName, versionListOrigin_, state.programDir),
                    copyStamp(name)};
    setCurrentFile(state, copyPath);
    state.statusWord = words::kEditFile;
    app_.readFileAttributes();
    files_.ApplyFileType();
    app_.showDocumentTitle(false);
    app_.status().status =
        QStringLiteral("A copy from %1: Save does not write it; \"Restore this version\" puts it back")
            .arg(versionCopy_.stamp);
    app_.refresh();
    return Status::success();
}

QString VersionCopies::versionCopyTitle() const {
    const QString original =
        versionCopy_.original.isEmpty() ? QStringLiteral("original unknown") : versionCopy_.original;
    // Taken from the copy's own name, so the title can name the file even when its original is
    // unknown.
    const QString of = versionstore::parseCopyName(QFileInfo(versionCopy_.copyPath).fileName()).fileName;
    return QStringLiteral("Copy of %1 from %2 ( %3 ) ").arg(of, versionCopy_.stamp, original);
}

Status VersionCopies::restoreVersion() {
    if (!showsVersionCopy()) return Status::success();
    // Held by value, so the paths and stamp stay fixed even if versionCopy_ changes while the
    // original is opened.
    const VersionCopyView copy = versionCopy_;
    const AppState& state = app_.state();
    if (copy.original.isEmpty()) {
        return Status::failure(
            QStringLiteral("The original of this copy is not known; keep the copy with \"Save as ...\""));
    }
    if (state.modified == 1) {
        return Status::failure(
            QStringLiteral("The copy has been changed here, and a restore writes it as it is stored. "
                           "Keep the changes with \"Save as ...\", or open the copy again."));
    }
    // Read before anything is written: an unreadable copy leaves both store and original
    // untouched.
    Result<QByteArray> bytes = readWholeFile(copy.copyPath);
    if (!bytes) return bytes.status();
    // The version on disk now goes into the store first, so a restore never loses it.
    if (QFileInfo::exists(copy.original)) {
        // A missing original has nothing to keep, so the restore goes straight to writing it.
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
    // The original is already overwritten here, so a failure from this call means only that it
    // could not be opened.
    if (Status s = app_.openDocument(copy.original, OpenRoute::Selected); !s) return s;
    app_.status().status =
        QStringLiteral("Restored %1 from the copy of %2; the version it replaced is in the store")
            .arg(copy.original, copy.stamp);
    app_.refresh();
    return Status::success();
}
