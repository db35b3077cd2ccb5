#pragma once

#include "textmode/TextFinder.h"

class QsciScintilla;

// Search and replace on the QScintilla control: its own UTF-8 buffer is searched
// in place, and a replacement is one edit of its text, undone in one step.
class EditorSearchTarget : public SearchTarget {
public:
    explicit EditorSearchTarget(QsciScintilla& editor) : editor_(editor) {}

    QByteArrayView searchText() const override;
    qsizetype selectionStart() const override;
    qsizetype selectionEnd() const override;
    void selectRange(qsizetype start, qsizetype end) override;
    void replaceRange(qsizetype start, qsizetype end, QByteArrayView text) override;
    bool isReadOnly() const override;

private:
    QsciScintilla& editor_;
};
