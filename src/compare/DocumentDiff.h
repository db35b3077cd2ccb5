#pragma once

#include "mosa/MosaDocument.h"

#include <QString>
#include <QStringList>

// "quillbox --diff OLD NEW": what changed from one document to another, in the
// terms of the newer one's kind: the lines of a text, the cells of a table, the
// keys of an INI file.
namespace documentdiff {

// Each changed cell by its column and row, with its old and new text (and its
// style codes when only they changed); equal cells are left out.
QStringList tableChanges(const MosaDocument& oldTable, const MosaDocument& newTable);

// Keys added, removed and changed, by section, in the order of the newer file.
QStringList iniChanges(const QString& oldText, const QString& newText);

// Writes the comparison to `out` and returns what diff returns: 0 when the two are
// the same, 1 when they differ, 2 (with the reason in `error`) when one cannot be read.
int runDiff(const QString& oldPath, const QString& newPath, QString* out, QString* error);

}  // namespace documentdiff
