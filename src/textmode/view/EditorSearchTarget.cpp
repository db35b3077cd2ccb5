#include "textmode/view/EditorSearchTarget.h"

#include <Qsci/qsciscintilla.h>

QByteArrayView EditorSearchTarget::searchText() const {
    const long length = editor_.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto* bytes =
        reinterpret_cast<const char*>(editor_.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, length);
}

qsizetype EditorSearchTarget::selectionStart() const {
    return editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
}

qsizetype EditorSearchTarget::selectionEnd() const {
    return editor_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
}

void EditorSearchTarget::selectRange(qsizetype start, qsizetype end) {
    // SETSEL also scrolls the caret (the match's end) into view.
    editor_.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start),
                          static_cast<long>(end));
}

void EditorSearchTarget::replaceRange(qsizetype start, qsizetype end, QByteArrayView text) {
    // A large change (Replace all over a big text) is not announced piece by piece:
    // the control's wrapper would copy all of the old and the new text into UTF-16
    // for its notices. The editor hears of it once, as of any edit.
    const bool quiet = (end - start) + text.size() > kQuietChangeBytes;
    const long eventMask = editor_.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    if (quiet) editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                          static_cast<long>(end));
    editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                          text.data());
    editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    if (!quiet) return;
    editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    emit editor_.textChanged();
    emit editor_.linesChanged();
}

void EditorSearchTarget::replaceMatches(const std::vector<textsearch::Match>& matches, QByteArrayView text,
                                        const Progress& progress) {
    replaceFromLast(
        qsizetype(matches.size()),
        [&](qsizetype i) { return Stretch{matches[i].start, matches[i].end(), text}; }, kMatchesPerStep, progress);
}

void EditorSearchTarget::replaceStretches(const std::vector<Stretch>& stretches, const Progress& progress) {
    if (stretches.size() == 1) return replaceRange(stretches[0].start, stretches[0].end, stretches[0].text);
    replaceFromLast(qsizetype(stretches.size()), [&](qsizetype i) { return stretches[i]; }, 1, progress);
}

void EditorSearchTarget::replaceFromLast(qsizetype count, const std::function<Stretch(qsizetype)>& at,
                                         qsizetype step, const Progress& progress) {
    if (count == 0) return;
    // The control's notice of each change would cost a walk over the text before
    // it (for accessibility): the editor hears of the whole once, at the end.
    const long eventMask = editor_.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    for (qsizetype done = 0; done < count; ++done) {
        if (progress && done > 0 && done % step == 0) progress(done, count);
        const Stretch s = at(count - 1 - done);
        editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(s.start),
                              static_cast<long>(s.end));
        editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(s.text.size()),
                              s.text.data());
    }
    editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    emit editor_.textChanged();
    emit editor_.linesChanged();
}

bool EditorSearchTarget::isReadOnly() const {
    return editor_.isReadOnly();
}
