/*
 * Turns text typed in the bar into matches, actions and column places, through free functions that
 * keep no state between calls. The decision for Enter asks the caller's two predicates about the
 * file system and falls back on the line-number parser when no file or folder fits. Reading an
 * explorer command and laying out a result row stand apart from that path.
 */
#include "commands/CommandBar.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace commandbar {

QString modeCaption(Mode mode) {
    switch (mode) {
        case Mode::Address:
            return QStringLiteral("Adress");
        case Mode::GoTo:
            return QStringLiteral("Go to ...");
        case Mode::Command:
            return QStringLiteral("Command");
    }
    return {};
}

// The search through `out` drops a path already collected, so one in both lists keeps its place
// from the history.
std::vector<Found> findByName(const QString& typed, const QStringList& historyPaths,
                              const QStringList& favoritePaths) {
    std::vector<Found> out;
    if (typed.isEmpty()) return out;
    const QString query = typed.toLower();
    const auto collect = [&](const QStringList& paths) {
        for (const QString& path : paths) {
            if (path.isEmpty()) continue;
            const QString name = QFileInfo(path).fileName();
            if (!name.toLower().startsWith(query)) continue;
            const Found f{name, path};
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
        }
    };
    collect(historyPaths);
    collect(favoritePaths);
    return out;
}

EnterAction decideEnter(const QString& typed, const std::function<bool(const QString&)>& isFile,
                        const std::function<bool(const QString&)>& isDir, const QString& home) {
    if (typed == u"quillbox:reset") return {EnterKind::ResetSettings, {}};
    if (typed.isEmpty()) return {};
    QString text = typed;
    if (text == u"~" || text.startsWith(u"~/")) text.replace(0, 1, home.isEmpty() ? QDir::homePath() : home);
    if (isFile(text)) return {EnterKind::OpenFile, QFileInfo(text).absoluteFilePath()};
    // A directory, or a name inside one that exists: the directory is listed.
    if (isDir(text)) return {EnterKind::OpenDirectory, QDir(text).absolutePath()};
    const QString parent = QFileInfo(text).path();
    // The slash is required because the parent of a bare name is ".", which would list the current
    // directory and keep "12" from ever reaching the line test.
    if (!parent.isEmpty() && text.contains(u'/') && isDir(parent))
        return {EnterKind::OpenDirectory, QDir(parent).absolutePath(), true};
    if (const std::optional<int> line = lineNumber(text)) return {EnterKind::GoToLine, {}, false, *line};
    return {};
}

std::optional<QString> explorerCommandFolder(const QString& text) {
    const QString t = text.trimmed();
    if (!t.endsWith(u')')) return std::nullopt;
    for (QLatin1String word : {QLatin1String("readydir("), QLatin1String("readydisc(")}) {
        if (t.startsWith(word, Qt::CaseInsensitive)) {
            // The closing bracket is cut off too: "readydir(/tmp)" has 14 characters and the word
            // 9, so 4 are taken, "/tmp".
            QString path = t.mid(word.size(), t.size() - word.size() - 1).trimmed();
            if (path.startsWith(QLatin1String("file://"))) path = QUrl(path, QUrl::StrictMode).toLocalFile();
            if (path == u"~" || path.startsWith(u"~/")) path.replace(0, 1, QDir::homePath());
            return path;
        }
    }
    return std::nullopt;
}

std::optional<int> lineNumber(const QString& text) {
    bool ok = false;
    // Text too large for an int fails here as well, like text that is no number.
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok || n < 1) return std::nullopt;
    return n;
}

// At width 555 exactly 130 pixels remain, so the path stays at 400. At 554 it moves to 257,
// leaving 217 for the name and 272 for the path.
ResultColumns resultColumns(int width) {
    constexpr int kNameLeft = 30, kPathLeft = 400, kRightMargin = 25, kGap = 10;
    // The path needs about 130 pixels beside a name to be told apart from others.
    constexpr int kLeastPath = 130;
    ResultColumns c;
    c.nameLeft = kNameLeft;
    c.pathLeft =
        width - kRightMargin - kPathLeft >= kLeastPath ? kPathLeft : std::max(kNameLeft, width / 2 - 20);
    c.nameWidth = std::max(0, c.pathLeft - kNameLeft - kGap);
    c.pathWidth = std::max(0, width - kRightMargin - c.pathLeft);
    return c;
}

}  // namespace commandbar
