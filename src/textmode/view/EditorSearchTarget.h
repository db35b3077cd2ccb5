#pragma once

#include "textmode/TextFinder.h"

class QsciScintilla;

// Search and replace on the QScintilla control: its own UTF-8 buffer is searched
// in place, and a replacement is one edit of its text, undone in one step.
class EditorSearchTarget : public SearchTarget {
public:
    // Changes larger than this are made without the control's change notices.
    static constexpr qsizetype kQuietChangeBytes = 1024 * 1024;

    explicit EditorSearchTarget(QsciScintilla& editor) : editor_(editor) {}

    QByteArrayView searchText() const override;
    qsizetype selectionStart() const override;
    qsizetype selectionEnd() const override;
    void selectRange(qsizetype start, qsizetype end) override;
    void replaceRange(qsizetype start, qsizetype end, QByteArrayView text) override;
    // One by one from the last, each where the text still stands as it was; with
    // `progress` told after every kMatchesPerStep.
    void replaceMatches(const std::vector<textsearch::Match>& matches, QByteArrayView text,
                        const Progress& progress = {}) override;
    static constexpr qsizetype kMatchesPerStep = 20000;
    // From the last, with `progress` told between them.
    void replaceStretches(const std::vector<Stretch>& stretches, const Progress& progress = {}) override;
    bool isReadOnly() const override;

private:
    // The `count` replacements at(0) ... from the last to the first, as one step of
    // undo; `progress` is told after every `step` of them.
    void replaceFromLast(qsizetype count, const std::function<Stretch(qsizetype)>& at, qsizetype step,
                         const Progress& progress);

    QsciScintilla& editor_;
};
