// The history files and the favorites: any bytes as their contents, then the
// changes the program makes to them.
// Input: "recorded path<TAB>bookmark name<TAB>bookmark path<TAB>directory" NUL
// favorites.vorn NUL lastfiles_full.vorn NUL lastfiles.txt NUL lastdir.txt
// (a file whose part is missing does not exist).
// Properties: favorites read, written and read again are the same; a new bookmark
// comes back first with the others behind it; a recorded file comes back on top of
// the history with the older entries moved down and the line count kept (up to the
// capacity); a recent file or directory is listed after it was recorded; a name that
// is refused (one with a line break) leaves the files as they were.
#include "FuzzSupport.h"

#include "core/OwnFileText.h"
#include "files/History.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <algorithm>

using namespace history;

namespace {

QString described(const Favorite& f) { return f.key + u'|' + f.name + u'|' + f.path; }
bool sameFavorite(const Favorite& a, const Favorite& b) {
    return a.key == b.key && a.name == b.name && a.path == b.path;
}

// Keys the program writes are words; a key of other characters is a stray line that
// is kept as a line but need not come back letter for letter.
bool plainKey(const QString& key) {
    for (QChar c : key) {
        if (!c.isLetterOrNumber()) return false;
    }
    return true;
}

QList<Favorite> loadFavorites(const QString& dir) {
    Result<QList<Favorite>> loaded = LoadFavorites(dir);
    return loaded ? loaded.value() : QList<Favorite>();
}

void checkSameFavorites(const QList<Favorite>& got, const QList<Favorite>& expected) {
    FUZZ_CHECK(got.size() == expected.size(), QStringLiteral("%1 favorites, expected %2").arg(got.size()).arg(expected.size()));
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (!plainKey(expected[i].key)) continue;
        FUZZ_CHECK(sameFavorite(got[i], expected[i]), described(got[i]) + QStringLiteral(" != ") + described(expected[i]));
    }
}

void checkFavorites(const QString& dir, const QString& name, const QString& path) {
    const QList<Favorite> loaded = loadFavorites(dir);
    FUZZ_CHECK(SaveFavorites(dir, loaded).ok(), dir);
    checkSameFavorites(loadFavorites(dir), loaded);

    QList<Favorite> added = loaded;
    AddBookmark(added, name, path);
    const QByteArray before = fuzz::readFile(favoritesPath(dir));
    if (!SaveFavorites(dir, added).ok()) {
        // Refusing a name (one with a line break) is allowed; changing the file then is not.
        FUZZ_CHECK(fuzz::readFile(favoritesPath(dir)) == before, path);
        return;
    }
    checkSameFavorites(loadFavorites(dir), added);
}

void checkHistory(const QString& dir, const QString& path) {
    const QDateTime when(QDate(2026, 12, 15), QTime(8, 30, 5));
    Result<QList<HistoryEntry>> loaded = LoadHistory(dir);
    const QList<HistoryEntry> before = loaded ? loaded.value() : QList<HistoryEntry>();
    Result<OwnLines> lines = readOwnLines(fullHistoryPath(dir));
    const qsizetype lineCount = lines ? lines->lines.size() : 0;

    const QByteArray bytesBefore = fuzz::readFile(fullHistoryPath(dir));
    if (!RecordHistory(dir, path, when).ok()) {
        FUZZ_CHECK(fuzz::readFile(fullHistoryPath(dir)) == bytesBefore, path);
        return;
    }
    if (path.isEmpty()) return;
    Result<QList<HistoryEntry>> reloaded = LoadHistory(dir);
    FUZZ_CHECK(reloaded.ok(), reloaded.message());
    const QList<HistoryEntry>& after = reloaded.value();
    FUZZ_CHECK(!after.isEmpty() && after[0].path == path, after.isEmpty() ? QString() : after[0].path);
    if (lineCount < 3) return;  // a short file is started afresh
    Result<OwnLines> linesAfter = readOwnLines(fullHistoryPath(dir));
    // The line count stays, but never above the history's capacity.
    const qsizetype expectedLines = std::min<qsizetype>(lineCount, kHistoryFileLines);
    FUZZ_CHECK(linesAfter && linesAfter->lines.size() == expectedLines, QString::number(lineCount));
    const bool wasNewest = !before.isEmpty() && before[0].path == path;
    const qsizetype shift = wasNewest ? 0 : 1;
    if (!wasNewest) {
        FUZZ_CHECK(after[0].date == QStringLiteral("15 December 2026"), after[0].date);
        FUZZ_CHECK(after[0].time == QLocale::system().toString(when.time(), QLocale::LongFormat), after[0].time);
    }
    for (qsizetype i = 0; i + shift < after.size() && i < before.size(); ++i) {
        const HistoryEntry& a = after[i + shift];
        const HistoryEntry& b = before[i];
        FUZZ_CHECK(a.path == b.path && a.date == b.date && a.time == b.time,
                   QStringLiteral("entry %1: %2 != %3").arg(i).arg(a.path, b.path));
    }
}

// Paths are listed in their plain form, and a path listed in another form counts.
bool listed(const QStringList& list, const QString& path) {
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& l) { return normalizedPath(l) == normalizedPath(path); });
}

void checkRecent(const QString& dir, const QString& file, const QString& directory) {
    if (!file.isEmpty() && RecordRecentFile(dir, file).ok()) FUZZ_CHECK(listed(LoadRecentFiles(dir), file), file);
    if (directory.isEmpty()) return;
    const QStringList before = LoadRecentDirs(dir);
    if (!RecordRecentDir(dir, directory).ok()) return;
    const QStringList after = LoadRecentDirs(dir);
    FUZZ_CHECK(after.size() == 8 && after.mid(5) == before.mid(5), after.join(u'|'));
    FUZZ_CHECK(listed(after.mid(0, 5), directory), directory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::splitInput(data, size, 5);
    const QString dir = fuzz::scratchDir() + u'/';
    const QString files[] = {favoritesPath(dir), fullHistoryPath(dir), lastFilesPath(dir), lastDirsPath(dir)};
    for (int i = 0; i < 4; ++i) {
        if (i + 1 < parts.size()) {
            fuzz::writeFile(files[i], parts[i + 1]);
        } else {
            QFile::remove(files[i]);
        }
    }
    const QByteArray& params = parts[0];
    checkFavorites(dir, fuzz::param(params, 1), fuzz::param(params, 2));
    checkHistory(dir, fuzz::param(params, 0));
    checkRecent(dir, fuzz::param(params, 0), fuzz::param(params, 3));
    return 0;
}
