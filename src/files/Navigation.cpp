/*
 * Runs the commands that move between files and directories: the walk through the history, the
 * recent directories, the bookmarks and the two list pages. The files behind history:: are the
 * lasting record; favorites, historyEntries and recentDirs are copies from the last load. A row
 * the user picks is looked up in these copies, because they are what the page shows, so a page
 * loads its copy before the view switches to it. historyPointer is the place in the history, with
 * 0 for the newest entry and 999 before a walk has begun.
 */
#include "files/Navigation.h"

#include "app/CommandIds.h"
#include "files/HistoryPages.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kFavoritesPage = QStringLiteral("vorn_favorites");
const QString kHistoryPage = QStringLiteral("vorn_historyfull");
}  // namespace

bool isListPage(const QString& pageWord) {
    return pageWord == kFavoritesPage || pageWord == kHistoryPage;
}

Navigation::Navigation(AppContext& app, QObject* parent) : QObject(parent), app_(app) {}

void Navigation::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::Back, [this] { app_.report(Back()); });
    commands.add(cmd::Favorites, [this] { showFavoritesPage(); });
    commands.add(cmd::ShowDetailedHistory, [this] { showHistoryPage(); });
    commands.add(cmd::AddBookmark, [this] { app_.report(addBookmark()); });
    commands.add(cmd::DeleteBookmark, [this] { app_.report(deleteBookmark(bookmarkMenuY)); });
    commands.add(cmd::OpenProgramDir, [this] { openRecentDir(app_.state().programDir); });
    commands.add(cmd::OpenRootDir, [this] { openRecentDir(QStringLiteral("/")); });
    commands.add(cmd::FurtherDir8,
                 [this] { openRecentDir(history::LoadRecentDirs(app_.state().programDir).value(7)); });
    const char* recent[] = {cmd::RecentDir1, cmd::RecentDir2, cmd::RecentDir3, cmd::RecentDir4,
                            cmd::RecentDir5};
    // i is captured by value, but recentDirs is read when the command runs, so later changes to
    // the list are followed; an index past its end gives an empty path, which openRecentDir
    // ignores.
    for (int i = 0; i < 5; ++i) commands.add(recent[i], [this, i] { openRecentDir(recentDirs.value(i)); });
}

void Navigation::openRecentDir(const QString& dir) {
    if (!QFileInfo(dir).isDir()) return;
    app_.view().fileBrowserDir = dir;
    if (showDirectory) showDirectory(dir);
}

void Navigation::recordOpen(const QString& path) {
    const AppState& state = app_.state();
    // Opens are recorded only while plainLayout is off. The results of the three records are
    // dropped, so a history file that cannot be written does not fail the opening.
    if (state.plainLayout != words::kOff) return;
    (void)history::RecordHistory(state.programDir, path, QDateTime::currentDateTime());
    (void)history::RecordRecentFile(state.programDir, path);
    (void)history::RecordRecentDir(state.programDir, QFileInfo(path).absolutePath());
    recentDirs = history::LoadRecentDirs(state.programDir);
}

void Navigation::recordStart(const QString& browserDir) {
    const AppState& state = app_.state();
    // The file is recorded only when the status word is the editing one; the directory below is
    // recorded either way.
    if (!state.currentFile.isEmpty() && state.statusWord == words::kEditFile) {
        (void)history::RecordHistory(state.programDir, state.currentFile, QDateTime::currentDateTime());
        (void)history::RecordRecentFile(state.programDir, state.currentFile);
    }
    (void)history::RecordRecentDir(state.programDir, browserDir, true);
    recentDirs = history::LoadRecentDirs(state.programDir);
}

Status Navigation::openHistoryEntry() {
    Result<QList<history::HistoryEntry>> entries = history::LoadHistory(app_.state().programDir);
    if (!entries) return entries.status();
    const QString path = entries->value(historyPointer).path;
    // The empty message marks "no file to open", also for a pointer past the end; Back and Forward
    // tell it apart from a real error by that.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return Status::failure(QString());
    if (Status s = app_.openDocument(path, OpenRoute::Path); !s) return s;
    app_.setStatusForEditing();
    app_.refresh();
    return Status::success();
}

Status Navigation::Back() {
    // Asked before the pointer moves: the callback runs Back() from the start, and a pointer
    // already moved would skip an entry.
    if (app_.askBeforeReplacing([this] { app_.report(Back()); })) return Status::success();
    if (historyPointer == 999)
        historyPointer = 0;
    else if (historyPointer == 0)
        historyPointer = 1;
    emit historyWalked();
    Status opened = openHistoryEntry();
    // The newest entry is usually the file on screen; its neighbour is tried once.
    if (!opened && opened.message().isEmpty() && historyPointer == 0) {
        // From 999 with the newest file gone, one call tries entry 0 and then entry 1. A failure
        // that carries a message is not retried.
        historyPointer = 1;
        opened = openHistoryEntry();
    }
    if (!opened && opened.message().isEmpty()) {
        app_.setStatusText(QStringLiteral("Back: the file of that history entry no longer exists"));
        app_.startStatusTimer();
        return Status::success();
    }
    return opened;
}

Status Navigation::Forward() {
    // Nothing newer exists at 0 and no walk has begun at 999, so the user is not asked in vain.
    if (historyPointer == 999 || historyPointer <= 0) return Status::success();
    if (app_.askBeforeReplacing([this] { app_.report(Forward()); })) return Status::success();
    --historyPointer;
    emit historyWalked();
    const Status opened = openHistoryEntry();
    // A vanished file is passed over silently here, where Back shows a note.
    return opened || !opened.message().isEmpty() ? opened : Status::success();
}

void Navigation::showListPage(const QString& pageWord) {
    app_.state().pageView = pageWord;
    ViewState& view = app_.view();
    view.pageArea = true;
    view.textEditor = false;
    view.hexEditor = false;
    view.focus = QStringLiteral("page");
    emit listChanged();
    app_.refresh();
}

void Navigation::showFavoritesPage() {
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(app_.state().programDir);
    // A file that cannot be read shows as an empty page. That empty list is not saved over it:
    // adding and deleting load the file again and stop on the error.
    favorites = loaded ? loaded.value() : QList<history::Favorite>();
    showListPage(kFavoritesPage);
}

QString Navigation::commandBarNote() const {
    if (app_.state().pageView != kFavoritesPage) return {};
    // Three entries of which one is a bare "Bookmark:=" give "Favorites: 2".
    const auto count = std::count_if(favorites.cbegin(), favorites.cend(),
                                     [](const history::Favorite& f) { return !f.path.isEmpty(); });
    return QStringLiteral("Favorites: %1").arg(count);
}

void Navigation::showHistoryPage() {
    Result<QList<history::HistoryEntry>> loaded = history::LoadHistory(app_.state().programDir);
    historyEntries = loaded ? loaded.value() : QList<history::HistoryEntry>();
    showListPage(kHistoryPage);
}

void Navigation::closeListPage() {
    app_.state().pageView = words::kDrawMosa;
    ViewState& view = app_.view();
    // Mosa documents go back to the page area through tableBack; other kinds get the text editor
    // and its focus.
    if (app_.state().docKind == words::kMosa) {
        view.pageArea = true;
        emit tableBack();
    } else {
        view.pageArea = false;
        view.textEditor = true;
        view.focus = QStringLiteral("text");
    }
    app_.refresh();
}

Status Navigation::openListRow(int rowTop) {
    QString path;
    const QString& page = app_.state().pageView;
    if (page == kFavoritesPage) {
        // Both pages map a row top to the same index, 80 giving 1; -1 or an index past the list
        // leaves path empty and nothing opens.
        const int index = history::favoriteIndexAt(rowTop);
        if (index >= 0 && index < favorites.size()) path = favorites[index].path;
    } else if (page == kHistoryPage) {
        const int index = historyEntryAtRowTop(rowTop);
        if (index >= 0 && index < historyEntries.size()) path = historyEntries[index].path;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) return Status::success();
    return app_.openDocument(path, OpenRoute::Selected);
}

Status Navigation::addBookmark() {
    const AppState& state = app_.state();
    if (state.currentFile.isEmpty()) return Status::success();
    if (!history::fitsOnOneLine(state.currentFile)) {
        return Status::failure(
            QStringLiteral("\"%1\" holds a line break and cannot be a bookmark").arg(state.currentFile));
    }
    // The file as it is now, not the list last shown: the page may never have been
    // drawn in this run, and another window may have changed the file since.
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(state.programDir);
    if (!loaded) return loaded.status();
    QList<history::Favorite> next = loaded.value();
    history::AddBookmark(next, state.currentFileName, state.currentFile);
    if (Status s = history::SaveFavorites(state.programDir, next); !s) return s;
    // Changed only after the save has succeeded, so the page does not show a bookmark the file
    // lacks.
    favorites = next;
    emit listChanged();
    return Status::success();
}

Status Navigation::deleteBookmark(int y) {
    const int index = history::favoriteIndexAt(y);
    if (index < 0 || index >= favorites.size()) return Status::success();
    // The entry shown on that row is removed from the file as it is now.
    const history::Favorite shown = favorites[index];
    const QString& programDir = app_.state().programDir;
    Result<QList<history::Favorite>> loaded = history::LoadFavorites(programDir);
    if (!loaded) return loaded.status();
    QList<history::Favorite> next = loaded.value();
    // The same position is tried first, so that of two equal entries the one on the chosen row
    // goes; if the file's order has changed, the first equal entry is taken.
    const qsizetype at = index < next.size() && next[index] == shown ? index : next.indexOf(shown);
    // at is -1 when the entry is already gone from the file; nothing is written then, but the page
    // still gets the fresh list.
    if (history::DeleteBookmark(next, int(at))) {
        if (Status s = history::SaveFavorites(programDir, next); !s) return s;
    }
    favorites = next;
    emit listChanged();
    return Status::success();
}
