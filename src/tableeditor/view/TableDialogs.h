#pragma once

#include "tableeditor/TableEditor.h"

#include <QObject>

class OverlayPanel;

// The table editor's questions in the overlay panel: how to paste several lines.
class TableDialogs : public QObject {
    Q_OBJECT
public:
    static inline const QString kPasteLinesWord = QStringLiteral("mosa_pastestrs");
    static inline const QString kPasteOver = QStringLiteral("- Paste using existing lines ");
    static inline const QString kPasteInsert = QStringLiteral("- Insert the new row");

    TableDialogs(TableEditor& editor, OverlayPanel& overlay);

private:
    void askHowToPaste(const QStringList& lines);

    TableEditor& editor_;
    OverlayPanel& overlay_;
    QStringList pending_;
};
