/*
 * Splits a path into the name, folder and extension fields and builds the title and tray texts
 * from them, so setCurrentFile has to run before the texts are asked for.
 */
#include "app/AppState.h"

void setCurrentFile(AppState& state, const QString& path, bool lowerExtension) {
    state.currentFile = path;
    const qsizetype slash = path.lastIndexOf(u'/');
    state.currentFileName = slash < 0 ? path : path.mid(slash + 1);
    state.currentDir = slash < 0 ? QString() : path.left(slash + 1);
    // The extension starts at the last dot and the base name ends at the first: "/d/a.tar.gz"
    // gives ".gz" and "a".
    const qsizetype lastDot = state.currentFileName.lastIndexOf(u'.');
    const QString ext = lastDot < 0 ? QString() : state.currentFileName.mid(lastDot);
    state.currentExt = lowerExtension ? ext.toLower() : ext;
    const qsizetype firstDot = state.currentFileName.indexOf(u'.');
    state.currentBaseName = firstDot < 0 ? state.currentFileName : state.currentFileName.left(firstDot);
}

QString documentTitle(const AppState& state, bool saved) {
    return (saved ? QStringLiteral("*") : QString()) + state.currentFileName + QStringLiteral(" ( ") +
           state.currentFile + QStringLiteral(" ) ");
}

QString trayHint(const AppState& state, bool saved) {
    return QStringLiteral("Quillbox - ") + documentTitle(state, saved);
}
