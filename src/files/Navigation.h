#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"
#include "files/History.h"

#include <QObject>

// Moving between documents: Back and forward through the full history, the
// favorites and history pages, bookmarks, and the recent lists.
class Navigation : public QObject {
    Q_OBJECT
public:
    explicit Navigation(AppContext& app, QObject* parent = nullptr);

    void registerCommands(CommandRegistry& commands);

    // Back: the full history's entry at `historyPointer` (999 until the first Back).
    Status Back();
    // The forward step of the mini navigation bar.
    Status Forward();
    int historyPointer = 999;

    // An opened file goes into the history and the recent lists (only with the
    // settings, not in the plain layout).
    void recordOpen(const QString& path);
    // At start: the file opened then and the browser's directory.
    void recordStart(const QString& browserDir);

    // Shows a folder the browser menu chose (the explorer lists it); without it,
    // the file panel's folder only changes.
    std::function<void(const QString& dir)> showDirectory;

    // Recent directories as the browser menu's items show them (lines 1-5, 7, 8).
    QStringList recentDirs;

    // The favorites page and the full-history page in the page area.
    void showFavoritesPage();
    // What the address bar shows in place of a path while a list page is up: the
    // number of favorites over the favorites page; empty otherwise.
    QString commandBarNote() const;
    void showHistoryPage();
    void closeListPage();
    // A click on a row (its top in page coordinates) opens that entry's file.
    Status openListRow(int rowTop);
    Status addBookmark();
    // Deletes the favorite on the row where the menu was opened (page height y).
    Status deleteBookmark(int y);
    QList<history::Favorite> favorites;
    QList<history::HistoryEntry> historyEntries;
    int bookmarkMenuY = -1;
    // The place the browser menu was last opened over ("favorites", "lastfiles", ...).
    QString browserMenuContext;

signals:
    // The list on the page changed: drawn again.
    void listChanged();
    // The table page is back in the page area.
    void tableBack();
    // Back or forward went through the history: the open panel lists it afresh.
    void historyWalked();

private:
    Status openHistoryEntry();
    void showListPage(const QString& pageWord);
    void openRecentDir(const QString& dir);

    AppContext& app_;
};

// True when `pageWord` names one of the list pages.
bool isListPage(const QString& pageWord);
