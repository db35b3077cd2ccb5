#include "files/History.h"

#include "core/CommandFile.h"
#include "core/OwnFileText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace history {
namespace {

const QStringList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};

QStringList freshHistory() {
    QStringList lines = {QStringLiteral("History"), QStringLiteral("String:=")};
    while (lines.size() < kHistoryFileLines) lines << QStringLiteral("File:=");
    return lines;
}

// A list file read whole; a missing one starts from what a reset writes. One that
// is there but cannot be read is an error: writing the fresh list would lose it.
Result<QStringList> readList(const QString& path, const QStringList& fresh, OwnEncoding* encoding) {
    Result<OwnLines> read = readOwnLines(path);
    if (!read) {
        if (QFileInfo::exists(path)) return read.status();
        return fresh;
    }
    *encoding = read->encoding;
    return read->lines;
}

Status lineBreakRefused(const QString& path) {
    return Status::failure(
        QStringLiteral("\"%1\" holds a line break; it is not kept in the history lists").arg(path));
}

}  // namespace

bool fitsOnOneLine(const QString& path) {
    // The readers split lines at CR and LF only, but the other Unicode line and
    // paragraph breaks would show as broken lines in every editor that opens the file.
    for (QChar c : path) {
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == u'\x0b' || c == u'\x0c' || c == u'\x85')
            return false;
    }
    return true;
}

QString normalizedPath(const QString& path) {
    if (path.isEmpty()) return path;
    return QDir::cleanPath(path);
}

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

Result<QList<HistoryEntry>> LoadHistory(const QString& programDir, QStringList* listWords) {
    Result<commandfile::Parsed> parsed = commandfile::ReadCommandFile(
        fullHistoryPath(programDir), commandfile::ValueSet::Paths, kHistoryStoreLines, kStoreFields);
    if (!parsed) return parsed.status();
    QList<HistoryEntry> out;
    if (listWords && !parsed->entries.isEmpty()) {
        *listWords = parsed->entries[0].mid(1);
        listWords->removeAll(QString());
    }
    for (qsizetype i = 1; i < parsed->entries.size(); ++i) {  // entry 0 is "String:="
        const QStringList& f = parsed->entries[i];
        out.append({f.value(1), f.value(2), f.value(3)});
    }
    return out;
}

Status RecordHistory(const QString& programDir, const QString& path, const QDateTime& when) {
    if (path.isEmpty()) return Status::success();
    if (!fitsOnOneLine(path)) return lineBreakRefused(path);
    const QString file = fullHistoryPath(programDir);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    Result<QStringList> read = readList(file, freshHistory(), &encoding);
    if (!read) return read.status();
    QStringList lines = read.value();
    if (lines.size() < 3) lines = freshHistory();
    const commandfile::Parsed newest =
        commandfile::ReadCommandLines({QString(), lines[2]}, commandfile::ValueSet::Paths, 1, kStoreFields);
    if (!newest.entries.isEmpty() && newest.entries[0].value(1) == path) return Status::success();
    // The file keeps its number of lines, the oldest falling off, and never holds
    // more than the history's capacity: a file grown by hand or by another program
    // is cut back here, so every later record stays cheap.
    const qsizetype keep = std::min<qsizetype>(lines.size(), kHistoryFileLines);
    lines.insert(2, historyLine(path, when));
    lines.resize(keep);
    return writeOwnLines(file, lines, encoding);
}

Status RecordRecentFile(const QString& programDir, const QString& path) {
    if (!fitsOnOneLine(path)) return lineBreakRefused(path);
    const QString file = lastFilesPath(programDir);
    const QString entry = normalizedPath(path);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    Result<QStringList> read = readList(file, QStringList(kRecentFiles, QStringLiteral("/")), &encoding);
    if (!read) return read.status();
    QStringList lines = read.value();
    while (lines.size() < kRecentFiles) lines.prepend(QStringLiteral("/"));
    // Work on the five that are shown, or a file listed below them would count as
    // listed and never show.
    lines = lines.mid(0, kRecentFiles);
    for (const QString& line : lines) {
        if (normalizedPath(line) == entry) return Status::success();
    }
    lines = lines.mid(lines.size() - kRecentFiles + 1, kRecentFiles - 1);
    lines << entry;
    return writeOwnLines(file, lines, encoding);
}

QStringList LoadRecentFiles(const QString& programDir) {
    OwnEncoding encoding;
    const QStringList fresh(kRecentFiles, QStringLiteral("/"));
    Result<QStringList> read = readList(lastFilesPath(programDir), fresh, &encoding);
    QStringList lines = read ? read.value() : fresh;
    while (lines.size() < kRecentFiles) lines.prepend(QStringLiteral("/"));
    return lines.mid(0, kRecentFiles);
}

QStringList LoadRecentDirs(const QString& programDir) {
    OwnEncoding encoding;
    QStringList fresh(5, QStringLiteral("/"));
    fresh << QString() << QStringLiteral("/") << QStringLiteral("/");
    Result<QStringList> read = readList(lastDirsPath(programDir), fresh, &encoding);
    QStringList lines = read ? read.value() : fresh;
    while (lines.size() < 8) lines << fresh[lines.size()];
    return lines.mid(0, 8);
}

Status RecordRecentDir(const QString& programDir, const QString& dir, bool always) {
    if (!fitsOnOneLine(dir)) return lineBreakRefused(dir);
    const QString file = lastDirsPath(programDir);
    const QString entry = normalizedPath(dir);
    OwnEncoding encoding = OwnEncoding::Cp1251;
    QStringList fresh(5, QStringLiteral("/"));
    fresh << QString() << QStringLiteral("/") << QStringLiteral("/");
    Result<QStringList> read = readList(file, fresh, &encoding);
    if (!read) return read.status();
    QStringList lines = read.value();
    while (lines.size() < 8) lines << fresh[lines.size()];
    // The same directory written once with a trailing "/" and once without is one
    // directory: compare the normalized forms, and keep only those.
    QStringList recent;
    for (int i = 0; i < 5; ++i) recent << normalizedPath(lines[i]);
    if (recent.contains(entry)) {
        if (!always) return Status::success();
        // Start-up makes it the newest without listing it twice.
        recent.removeAll(entry);
        while (recent.size() < 4) recent.prepend(QStringLiteral("/"));
    } else {
        recent.removeFirst();
    }
    recent << entry;
    const QStringList before = lines;
    for (int i = 0; i < 5; ++i) lines[i] = recent[i];
    // Already the newest: nothing to write (start-up comes here every time).
    if (lines == before && read->size() == lines.size()) return Status::success();
    return writeOwnLines(file, lines, encoding);
}

Result<QList<Favorite>> LoadFavorites(const QString& programDir) {
    const QString file = favoritesPath(programDir);
    Result<commandfile::Parsed> parsed =
        commandfile::ReadCommandFile(file, commandfile::ValueSet::Paths, kMaxFavorites, 3);
    if (!parsed) {
        if (!QFileInfo::exists(file)) return QList<Favorite>();
        return parsed.status();
    }
    QList<Favorite> out;
    for (const QStringList& f : parsed->entries) {
        if (f.value(0).isEmpty()) continue;
        out.append({f.value(0), f.value(1), f.value(2)});
    }
    return out;
}

Status SaveFavorites(const QString& programDir, const QList<Favorite>& favorites) {
    QStringList lines = {QStringLiteral("Favorites")};
    // An entry already in the file that holds another break (a form feed, U+2028) was
    // one line there and goes back as it was; refusing it would block every change.
    Result<QList<Favorite>> current = LoadFavorites(programDir);
    const auto inFile = [&](const Favorite& f) { return current && current->contains(f); };
    for (const Favorite& f : favorites.mid(0, kMaxFavorites)) {
        if ((!fitsOnOneLine(f.name) || !fitsOnOneLine(f.path)) && !inFile(f)) return lineBreakRefused(f.path);
    }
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
