#pragma once

#include "viewers/ReadText.h"

class QsciScintilla;

// The text editor's lines as read mode asks for them: one line at a time, straight
// from the editor's own line index, so nothing is copied whole.
class EditorLines : public ReadText {
public:
    explicit EditorLines(const QsciScintilla& editor) : editor_(editor) {}
    int lineCount() const override;
    QString line(int index) const override;

private:
    const QsciScintilla& editor_;
};
