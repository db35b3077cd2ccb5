#include "app/view/TextEditorWidget.h"

#include <QContextMenuEvent>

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
    loading_ = true;
    setText(text);
    setEolMode(lineEnd == LineEnd::CrLf ? EolWindows : lineEnd == LineEnd::Cr ? EolMac : EolUnix);
    setModified(false);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    loading_ = false;
}

void TextEditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    emit rightButtonReleased(event->globalPos());
    event->accept();
}
