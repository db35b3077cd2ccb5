#pragma once

#include "core/Result.h"
#include "mosa/MosaDocument.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// The file that marks a directory as a store this program made (or adopted): only
// in a marked store are old copies ever removed.
inline constexpr char kStoreMark[] = ".quillbox-version-store";
bool isMarkedStore(const QString& dir);
// Makes `dir` ready for copies. A missing one is created for its owner only (0700)
// and marked. An existing one without the mark is adopted (marked, made owner-only)
// when it holds nothing but copies; otherwise it is left as it is and stays
// unmarked. The result says whether the store is marked.
Result<bool> prepareStore(const QString& dir);

// Writes one copy into the store as a new file, never over another: a name already
// taken in that second moves on to the next second. The copy is owner-only while it
// is written and then takes the permissions of `original` (read and write bits at
// most); a copy of a document without a file stays owner-only. A missing store is
// prepared first. Returns the copy's name.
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

// The copies, oldest first (ascending by name); other files are not listed.
QStringList listCopies(const QString& dir);
// Deletes the oldest copies when there are more than 250, until 239 remain; only
// in a marked store, and only files of the copies' name pattern. Returns how many
// were deleted; files that cannot be deleted are skipped.
int cutBack(const QString& dir);

// The version list as a table: header on row 2, one row per copy from row 4, the
// name cells opening their copy.
inline constexpr int kListColumns = 8;
inline constexpr int kNameColumn = 7;
// The name cell's function: "openfile(" and the copy's path as a file address.
QString openCopyFunction(const QString& path);
MosaDocument buildVersionList(const QString& dir, const QStringList& copies);

}  // namespace versionstore
