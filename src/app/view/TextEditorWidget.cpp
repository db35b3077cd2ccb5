/*
 * Wraps a Scintilla editor: loads documents into it, picks a lexer by name and tells user edits
 * apart from loads by means of loading_.
 */
#include "app/view/TextEditorWidget.h"

#include <QContextMenuEvent>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>

TextEditorWidget::TextEditorWidget(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("00000"));
    setFrameShape(QFrame::Box);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!loading_) emit userEdited();
    });
}

void TextEditorWidget::setDocumentText(const QString& text, LineEnd lineEnd) {
    // The flag is up while setText fires textChanged, so a load does not come out as userEdited.
    loading_ = true;
    setText(text);
    // This sets the line end for lines typed from now on; those already in the text stay as they
    // are.
    setEolMode(lineEnd == LineEnd::CrLf ? EolWindows : lineEnd == LineEnd::Cr ? EolMac : EolUnix);
    setModified(false);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    loading_ = false;
}

void TextEditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    emit rightButtonReleased(event->globalPos());
    event->accept();
}

void TextEditorWidget::setHighlighter(const QString& word) {
    if (word == highlighter_) return;
    highlighter_ = word;
    QsciLexer* old = lexer();
    QsciLexer* next = nullptr;
    if (word == u"HTML") next = new QsciLexerHTML(this);
    else if (word == u"Pascal") next = new QsciLexerPascal(this);
    else if (word == u"Bat") next = new QsciLexerBatch(this);
    // A word that is none of the three leaves next null, which means plain text. The old lexer is
    // deleted only once the editor has let go of it.
    setLexer(next);
    delete old;
}
