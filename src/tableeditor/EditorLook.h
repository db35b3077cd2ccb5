#pragma once

#include "mosa/MosaDocument.h"

#include <QColor>
#include <QFont>

// How the cell editor looks over a cell: the cell's own colours and font, or,
// with the "Ignore style of cell" check, the plain editing look.
struct EditorLook {
    QColor background;
    QColor text;
    QFont font;
};

EditorLook editorLook(const MosaDocument& doc, CellRef cell, const QString& textStyleSetting,
                      bool ignoreStyle);
