#pragma once

#include <QString>

// The application-wide state every part of the program reads. Words are compared
// exactly and case-sensitively, so their spellings matter.
struct AppState {
    QString programDir;       // with a trailing "/"
    QString windowsDir;       // the shared system directory, no trailing "/"
    QString skinName;
    QString skinDir;          // programDir + "skins/" + skinName + "/"
    QString versionStoreDir;

    QString currentFile;      // empty before the first open; "Stencils" for an unsaved template
    QString currentExt;       // ".txt", ".mosa", ... with its dot, lower-cased
    QString currentFileName;
    QString currentBaseName;  // currentFileName up to its first "."
    QString currentDir;       // with a trailing "/"

    QString docKind = QStringLiteral("text");        // text mosa graphic zeb hex txt
    QString tableView = QStringLiteral("drawmosa");
    QString pageView = QStringLiteral("drawmosa");   // drawmosa vorn_favorites vorn_historyfull txtpicview viewttf
    QString statusWord = QStringLiteral("waiting");  // waiting editfile explorer BackToPast "viewfile - options user"
    QString overlay;                                 // the in-window dialog that is up, empty when none

    int modified = 0;
    QString readOnlyView = QStringLiteral("off");
    QString plainLayout = QStringLiteral("off");
    int fileReadOnly = 0;
    int iniEditorOn = 1;
    QString inspectorTarget = QStringLiteral("mosa");  // mosa memo
    QString formatVersion = QStringLiteral("0");
    QString mosaOpen = QStringLiteral("0");
};

namespace words {
inline const QString kOn = QStringLiteral("on");
inline const QString kOff = QStringLiteral("off");
inline const QString kText = QStringLiteral("text");
inline const QString kMosa = QStringLiteral("mosa");
inline const QString kGraphic = QStringLiteral("graphic");
inline const QString kZeb = QStringLiteral("zeb");
inline const QString kHex = QStringLiteral("hex");
inline const QString kTemplate = QStringLiteral("txt");
inline const QString kDrawMosa = QStringLiteral("drawmosa");
inline const QString kWaiting = QStringLiteral("waiting");
inline const QString kEditFile = QStringLiteral("editfile");
inline const QString kExplorer = QStringLiteral("explorer");
inline const QString kBackToPast = QStringLiteral("BackToPast");
inline const QString kMemo = QStringLiteral("memo");
inline const QString kWantSave = QStringLiteral("wantsave");
inline const QString kWantSaveRO = QStringLiteral("wantsaveRO");
inline const QString kWantOverwrite = QStringLiteral("wantoverwrite");
inline const QString kDiskChanged = QStringLiteral("diskchanged");
inline const QString kSaveReadOnly = QStringLiteral("savereadonly");
inline const QString kMessage = QStringLiteral("message");
inline const QString kStencils = QStringLiteral("Stencils");
}  // namespace words

// Sets currentFile and the fields derived from it. The extension is lower-cased
// unless `lowerExtension` is false (a handed-off file keeps it as written).
void setCurrentFile(AppState& state, const QString& path, bool lowerExtension = true);

// "*" (when saved) + name + " ( " + path + " ) ", trailing blank included.
QString documentTitle(const AppState& state, bool saved);
QString trayHint(const AppState& state, bool saved);
