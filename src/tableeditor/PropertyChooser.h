#pragma once

#include "mosa/MosaDocument.h"
#include "tableeditor/TableEditState.h"

#include <QString>

// A value picked in the property chooser: `category` says which property the list
// offered ("colortext", "colorfon", "fontstyle", "fontname", "textsize", "rect",
// "line", "gridshow"), `label` the value. The current cell's function is kept.
// With a multi-cell selection (Ctrl released) the new value of slots 2 to 7 goes
// to every selected cell and the selection is emptied. Returns false, changing
// nothing, for an unknown category or label; the caller marks the document modified.
bool PickProperty(MosaDocument& doc, TableEditState& edit, const QString& category, const QString& label);
