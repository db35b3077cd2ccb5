#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The address and command bar at the top of the window: what it finds while a path
// is typed, what Enter does with its text and where a typed line number leads.
namespace commandbar {

enum class Mode { Address, GoTo, Command };
// The captions of the modes in the bar's menu, as the bar shows them.
QString modeCaption(Mode mode);

struct Found {
    QString name;  // the file name
    QString path;  // the whole path
    friend bool operator==(const Found&, const Found&) = default;
};
// Files of the history and then of the favorites whose names begin with `typed`
// (either case), each path once, in that order. An empty text finds nothing.
std::vector<Found> findByName(const QString& typed, const QStringList& historyPaths,
                              const QStringList& favoritePaths);

// What Enter does with the bar's text in the address and command modes.
enum class EnterKind { Nothing, ResetSettings, OpenDirectory, OpenFile, GoToLine };
struct EnterAction {
    EnterKind kind = EnterKind::Nothing;
    QString path;              // the file, or the directory to list
    bool missingName = false;  // a directory listed for a name in it that is not there
    int line = 0;              // GoToLine: the line, 1 for the first
};
// `isFile` and `isDir` look at the file system. A leading "~" stands for `home`,
// as in a shell. A number that names no file or folder is a line to go to.
EnterAction decideEnter(const QString& text, const std::function<bool(const QString&)>& isFile,
                        const std::function<bool(const QString&)>& isDir, const QString& home = QString());

// The line a text typed in the go-to mode names (1 for the first), or nothing when
// the text is not a decimal number of at least 1.
// "readydir(PATH)" and "readydisc(PATH)" list a folder in the explorer: PATH,
// or nothing when the text is no such command.
std::optional<QString> explorerCommandFolder(const QString& text);

std::optional<int> lineNumber(const QString& text);

// Where a result row's file name and path are written across a panel `width`
// pixels wide. A wide panel has the path column at x = 400; a narrower one (the
// bar is as wide as what the toolbar leaves of the window, often under 500
// pixels) starts it half way across, so that the path still has room to be read.
struct ResultColumns {
    int nameLeft = 30, nameWidth = 360;
    int pathLeft = 400, pathWidth = 0;
};
ResultColumns resultColumns(int width);

// The highlighted row's index for the row position s (20 after F2, 20 more per Down);
// -1 while no row is highlighted.
inline int rowOf(int s) {
    return s < 40 ? -1 : (s - 40) / 20;
}

}  // namespace commandbar
