#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// "Back to past": dated copies of the open document in one flat directory. The
// copies' names carry everything: yymmdd_hhnnss_name.
namespace versionstore {

inline constexpr int kCutBackAbove = 250;
inline constexpr int kCutBackTo = 239;

QString copyName(const QDateTime& when, const QString& fileName);
// True for the names copyName writes (six digits, "_", six digits, "_", a name):
// the only files the store ever lists or removes.
bool isCopyName(const QString& name);

// True when `path` is a copy in the store `dir`: however a copy is reached (the
// list, Back/Next file in the store, the file dialog), it opens as a copy.
bool isCopyInStore(const QString& dir, const QString& path);

// The file that marks a directory as a store this program made (or one the user
// agreed to give it): copies are written only into a marked store.
inline constexpr char kStoreMark[] = ".quillbox-version-store";
// The store's record of the copies it wrote: only a recorded copy that is still
// as it was written is ever removed. Names alone prove nothing: a user's own files
// may look like copies.
inline constexpr char kStoreIndex[] = ".quillbox-version-index";
bool isMarkedStore(const QString& dir);
// Makes `dir` ready for copies. A missing one is created for its owner only (0700)
// and marked, and so is an existing empty one. An existing folder that holds
// anything and has no mark is somebody's: it is left as it is (nothing written into
// it) until the user agrees to use it (adoptStore). The result says whether the
// store is marked.
Result<bool> prepareStore(const QString& dir);
// The user agreed to keep copies in `dir`, a folder this program did not make: it
// is marked, and nothing else in it changes. The files already there are not in
// the record and so are never removed.
Status adoptStore(const QString& dir);
// Why copies are not written into `dir`, which is somebody's folder.
QString foreignStoreMessage(const QString& dir);
// The store ready for a copy: prepared when missing; a folder that is not marked
// is refused with foreignStoreMessage.
Status ensureStoreForCopies(const QString& dir);
// Adds the copy `name`, just written into `dir`, to the store's record, with the
// hex SHA-256 of its content and the document it keeps when they are known.
void recordCopy(const QString& dir, const QString& name);
void recordCopy(const QString& dir, const QString& name, const QByteArray& hash, const QString& original);
// The newest recorded copy of the same document (`original`, or for a document
// without a file the name it is kept under) when it holds the same content: the
// same size, then the same hash (`contentHash` is asked only when the sizes agree).
// Empty when there is none or it differs.
QString newestIdenticalCopy(const QString& dir, const QString& fileName, const QString& original, qint64 size,
                            const std::function<QByteArray()>& contentHash);
// The copies in the record that are still as they were written, oldest first.
QStringList recordedCopies(const QString& dir);

// Writes one copy into the store as a new file, never over another: a name already
// taken in that second moves on to the next second. The copy is owner-only while it
// is written and then takes the permissions of `original` (read and write bits at
// most); a copy of a document without a file stays owner-only. A missing store is
// prepared first. Returns the copy's name; when the document's newest copy already
// holds the same content, nothing is written and that copy's name is returned.
Result<QString> writeCopy(const QString& dir, const QDateTime& when, const QString& fileName,
                          const QByteArray& bytes, const QString& original);
// The same with the bytes of the file `source` (at most `maxBytes`), read a piece
// at a time: a copy of a large unchanged document never holds it in memory.
Result<QString> writeCopyOfFile(const QString& dir, const QDateTime& when, const QString& fileName,
                                const QString& source, qint64 maxBytes, const QString& original);

struct Entry {
    QString year;      // four digits
    QString month;     // the month's name as the list writes it
    QString day;       // two digits, as in the name
    QString time;      // hh:mm:ss, empty when the name has no time
    QString fileName;  // the name the file had
};
Entry parseCopyName(const QString& copy);

// The files named as copies, oldest first (ascending by name): the version list
// shows them all, the ones an earlier version wrote too; other files are not listed.
QStringList listCopies(const QString& dir);
// Deletes the oldest recorded copies when more than 250 are still as they were
// written, until 239 remain; then, while the recorded copies take more than
// `maxBytes` (none: no limit), the oldest copies of documents that have a newer
// one. Only in a marked store. Files outside the record (whatever their names) and
// recorded ones changed since are never touched, nor a document's only copy.
// Returns how many were deleted; files that cannot be deleted are skipped.
int cutBack(const QString& dir, qint64 maxBytes = -1);
// The store's size limit when the settings name none: 2 GB, or 5% of the file
// system the store is on when that is less.
inline constexpr qint64 kDefaultStoreLimit = qint64(2) * 1024 * 1024 * 1024;
qint64 defaultStoreLimit(const QString& dir);
// The bytes of the copies `copies` (names, as listCopies gives them) in the store.
qint64 storeBytes(const QString& dir, const QStringList& copies);

// The version list as a table: header on row 2, one row per copy from row 4, the
// name cells opening their copy.
inline constexpr int kListColumns = 8;
inline constexpr int kNameColumn = 7;
// The name cell's function: "openfile(" and the copy's path as a file address.
QString openCopyFunction(const QString& path);
MosaDocument buildVersionList(const QString& dir, const QStringList& copies);

}  // namespace versionstore
