#pragma once

#include "mosa/CellRef.h"

#include <QList>
#include <QString>

// The table editor's own state beside the document.
struct TableEditState {
    static constexpr int kMaxMultiSelection = 100;

    CellRef currentCell{1, 1};
    QList<CellRef> multiSelection;        // Ctrl+click picks, up to kMaxMultiSelection
    QString ctrlState = QStringLiteral("up");  // "down" while Ctrl is held
    QString altState = QStringLiteral("up");
    int editActive = 0;                   // 1 while a cell's text is being edited
};
