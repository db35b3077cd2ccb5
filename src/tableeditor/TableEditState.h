#pragma once

#include "mosa/CellRef.h"
#include "tableeditor/CellContent.h"

#include <QList>
#include <QString>

// The table editor's own state beside the document (whose `currentCell` is the
// cursor).
struct TableEditState {
    static constexpr int kMaxMultiSelection = 100;

    CellRef lastClickedCell{0, 0};             // a second click on it opens the editor
    QString editorPurpose;                     // "edittext" while a cell's text is open
    QString columnEditorPurpose;               // "edittext" while the column editor is open
    QList<CellRef> multiSelection;             // Ctrl+click picks, up to kMaxMultiSelection
    QString ctrlState = QStringLiteral("up");  // "down" while Ctrl is held
    QString altState = QStringLiteral("up");
    int editActive = 0;  // 1 while a cell's text is being edited
    int enterMode = 1;   // 0: in the spreadsheet style the arrows move the caret
    CellContent cellClipboard;
};
