#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which lines of an old text and a new one differ: the common start and end are
// set aside first, and only the lines between are compared (Myers' O(ND) method),
// so two large texts with a few changes compare in about the time it takes to
// read them.
namespace linediff {

struct Hunk {
    int oldStart = 0, oldCount = 0;  // 0-based line index and count in the old text
    int newStart = 0, newCount = 0;
};

// The changed runs, in order. Past `maxEdits` changes the rest of the middle is
// given as one run replaced by the other: still right, only not the shortest.
QList<Hunk> diffLines(const QStringList& oldLines, const QStringList& newLines, int maxEdits = 1000);

// The unified form ("--- old", "+++ new", "@@ -a,b +c,d @@", " same", "-old", "+new")
// with `context` lines around each change; empty when the texts are the same.
QString unifiedDiff(const QStringList& oldLines, const QStringList& newLines, const QString& oldName,
                    const QString& newName, int context = 3);

}  // namespace linediff
