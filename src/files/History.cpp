#include "files/History.h"

#include "core/CommandFile.h"
#include "core/OwnFileText.h"

#include <QFileInfo>
#include <QLocale>

namespace history {
namespace {

const QStringList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};

QStringList freshHistory() {
    QStringList lines = {QStringLiteral("History"), QStringLiteral("String:=")};
    while (lines.size() < kHistoryFileLines) lines << QStringLiteral("File:=");
    return lines;
}

// A list file read whole; a missing one starts from what a reset writes.
QStringList readList(const QString& path, const QStringList& fresh, OwnEncoding* encoding) {
    Result<OwnLines> read = readOwnLines(path);
    if (!read) return fresh;
    *encoding = read->encoding;
    return read->lines;
}

}  // namespace

QString lastFilesPath(const QString& dir) { return dir + QStringLiteral("lastfiles.txt"); }
QString lastDirsPath(const QString& dir) { return dir + QStringLiteral("lastdir.txt"); }
QString fullHistoryPath(const QString& dir) { return dir + QStringLiteral("lastfiles_full.vorn"); }
QString favoritesPath(const QString& dir) { return dir + QStringLiteral("favorites.vorn"); }

QString historyLine(const QString& path, const QDateTime& when) {
    const QDate d = when.date();
    const QString date = QStringLiteral("%1 %2 %3").arg(d.day()).arg(kMonths[d.month() - 1]).arg(d.year());
    const QString time = QLocale::system().toString(when.time(), QLocale::LongFormat);
    return QStringLiteral("File:=") + commandfile::quotePathValue(path) + u',' + date + u',' +
           commandfile::quotePathValue(time);
}

Result<QList<HistoryEntry>> LoadHistory(const QString& programDir) {
    Result<commandfile::Parsed> parsed = commandfile::ReadCommandFile(
        fullHistoryPath(programDir), commandfile::ValueSet::Paths, kHistoryStoreLines, kStoreFields);
    if (!parsed) return parsed.status();
    QList<HistoryEntry> out;
    for (qsizetype i = 1; i < parsed->entries.size(); ++i) {  // entry 0 is "String:="
        const QStringList& f = parsed->entries[i];
        out.append({f.value(1), f.value(2), f.value(3)});
    }
    return out;
}

Status RecordHistory(const QString& programDir, const QString& path, const QDateTime& when) {
    if (path.isEmpty()) return Status::success();
    const QString file = fullHistoryPath(programDir);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    QStringList lines = readList(file, freshHistory(), &encoding);
    if (lines.size() < 3) lines = freshHistory();
    const commandfile::Parsed newest =
        commandfile::ReadCommandLines({QString(), lines[2]}, commandfile::ValueSet::Paths, 1, kStoreFields);
    if (!newest.entries.isEmpty() && newest.entries[0].value(1) == path) return Status::success();
    lines.insert(2, historyLine(path, when));
    lines.removeLast();  // the file keeps its number of lines: the oldest falls off
    return writeOwnLines(file, lines, encoding);
}

Status RecordRecentFile(const QString& programDir, const QString& path) {
    const QString file = lastFilesPath(programDir);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    QStringList lines = readList(file, QStringList(kRecentFiles, QStringLiteral("/")), &encoding);
    while (lines.size() < kRecentFiles) lines.prepend(QStringLiteral("/"));
    if (lines.contains(path)) return Status::success();
    lines = lines.mid(lines.size() - kRecentFiles + 1, kRecentFiles - 1);
    lines << path;
    return writeOwnLines(file, lines, encoding);
}

QStringList LoadRecentFiles(const QString& programDir) {
    OwnEncoding encoding;
    QStringList lines = readList(lastFilesPath(programDir), QStringList(kRecentFiles, QStringLiteral("/")), &encoding);
    while (lines.size() < kRecentFiles) lines.prepend(QStringLiteral("/"));
    return lines.mid(0, kRecentFiles);
}

QStringList LoadRecentDirs(const QString& programDir) {
    OwnEncoding encoding;
    QStringList fresh(5, QStringLiteral("/"));
    fresh << QString() << QStringLiteral("/") << QStringLiteral("/");
    QStringList lines = readList(lastDirsPath(programDir), fresh, &encoding);
    while (lines.size() < 8) lines << fresh[lines.size()];
    return lines.mid(0, 8);
}

Status RecordRecentDir(const QString& programDir, const QString& dir, bool always) {
    const QString file = lastDirsPath(programDir);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    Result<OwnLines> read = readOwnLines(file);
    if (read) encoding = read->encoding;
    QStringList lines = LoadRecentDirs(programDir);
    if (!always && lines.mid(0, 5).contains(dir)) return Status::success();
    for (int i = 0; i < 4; ++i) lines[i] = lines[i + 1];
    lines[4] = dir;
    return writeOwnLines(file, lines, encoding);
}

Result<QList<Favorite>> LoadFavorites(const QString& programDir) {
    Result<commandfile::Parsed> parsed = commandfile::ReadCommandFile(
        favoritesPath(programDir), commandfile::ValueSet::Paths, kMaxFavorites, 3);
    if (!parsed) return parsed.status();
    QList<Favorite> out;
    for (const QStringList& f : parsed->entries) {
        if (f.value(0).isEmpty()) continue;
        out.append({f.value(0), f.value(1), f.value(2)});
    }
    return out;
}

Status SaveFavorites(const QString& programDir, const QList<Favorite>& favorites) {
    QStringList lines = {QStringLiteral("Favorites")};
    for (const Favorite& f : favorites.mid(0, kMaxFavorites)) {
        if (f.key.isEmpty()) continue;
        // An entry without a name keeps its bare form ("Bookmark:=").
        if (f.name.isEmpty() && f.path.isEmpty()) {
            lines << f.key + QStringLiteral(":=");
        } else {
            lines << f.key + QStringLiteral(":=") + commandfile::quotePathValue(f.name) + u',' +
                         commandfile::quotePathValue(f.path);
        }
    }
    return writeOwnLines(favoritesPath(programDir), lines);
}

void AddBookmark(QList<Favorite>& favorites, const QString& name, const QString& path) {
    favorites.prepend({QStringLiteral("Bookmark"), name, path});
    while (favorites.size() > kMaxFavorites) favorites.removeLast();
}

bool DeleteBookmark(QList<Favorite>& favorites, int index) {
    if (index < 0 || index >= favorites.size()) return false;
    favorites.removeAt(index);
    return true;
}

int favoriteIndexAt(int y) {
    // Entry k (from 1) is drawn at 40 + 20 k: the row of y starts at the multiple of 20 below it.
    const int k = (y - 40) / 20;
    return y < 60 ? -1 : k - 1;
}

}  // namespace history
