/*
 * Hands out the editor's lines one at a time, with trailing CR and LF characters removed.
 */
#include "viewers/view/EditorLines.h"

#include <Qsci/qsciscintilla.h>

int EditorLines::lineCount() const {
    return editor_.lines();
}

QString EditorLines::line(int index) const {
    QString text = editor_.text(index);
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    return text;
}
