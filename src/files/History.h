#pragma once

#include "core/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The four history files in the program directory: the recent files and
// directories, the full history and the favorites.
namespace history {

inline constexpr int kHistoryFileLines = 998;  // "History", "String:=", then entries
inline constexpr int kHistoryStoreLines = 999;
inline constexpr int kStoreFields = 10;
inline constexpr int kMaxFavorites = 99;
inline constexpr int kRecentFiles = 5;

QString lastFilesPath(const QString& programDir);
QString lastDirsPath(const QString& programDir);
QString fullHistoryPath(const QString& programDir);
QString favoritesPath(const QString& programDir);

// The history files hold one path a line: a path with a line break would split
// its entry in two, so such paths are never written there.
bool fitsOnOneLine(const QString& path);
// A directory or file path in the form the recent lists compare and keep: no
// trailing "/" (except the root), no "." or ".." steps.
QString normalizedPath(const QString& path);

// One line of the full history: "File:=" path "," day month year "," time.
QString historyLine(const QString& path, const QDateTime& when);

struct HistoryEntry {
    QString path;
    QString date;
    QString time;
};
// The full history, newest first; empty entries are kept so that positions count.
// `listWords` receives the words of the file's "String:=" line, which name the
// columns of the open-file panel's history list.
Result<QList<HistoryEntry>> LoadHistory(const QString& programDir, QStringList* listWords = nullptr);
// Puts `path` on top of the full history; the same file twice in a row makes one
// entry. The file keeps its number of lines; a missing or short file is rebuilt.
Status RecordHistory(const QString& programDir, const QString& path, const QDateTime& when);

// lastfiles.txt: a path already listed stays where it is; otherwise the list moves
// up and the path becomes the newest (last) line.
Status RecordRecentFile(const QString& programDir, const QString& path);
// lastdir.txt: the same for lines 1 to 5; lines 6 to 8 stay. `always` (start-up)
// makes the directory the newest line even when it is listed, without a second
// copy of it. Paths are compared and kept normalized.
Status RecordRecentDir(const QString& programDir, const QString& dir, bool always = false);
QStringList LoadRecentDirs(const QString& programDir);  // eight lines
QStringList LoadRecentFiles(const QString& programDir);

struct Favorite {
    QString key = QStringLiteral("Bookmark");
    QString name;
    QString path;
    bool operator==(const Favorite&) const = default;
};
// A missing file gives an empty list; one that cannot be read is an error, so that
// nothing is written over it.
Result<QList<Favorite>> LoadFavorites(const QString& programDir);
Status SaveFavorites(const QString& programDir, const QList<Favorite>& favorites);
// The new bookmark goes first; the hundredth drops the oldest.
void AddBookmark(QList<Favorite>& favorites, const QString& name, const QString& path);
// Removes the entry at `index` (0 for the first); false when there is none.
bool DeleteBookmark(QList<Favorite>& favorites, int index);
// The entry under a pointer at page height y: rows of 20 pixels, entry k at 40 + 20 k.
int favoriteIndexAt(int y);

}  // namespace history
