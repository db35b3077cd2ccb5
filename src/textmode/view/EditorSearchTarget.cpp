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
    editor_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    editor_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                          static_cast<long>(end));
    editor_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                          text.data());
    editor_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

bool EditorSearchTarget::isReadOnly() const {
    return editor_.isReadOnly();
}
