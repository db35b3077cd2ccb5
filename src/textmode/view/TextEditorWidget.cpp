#include "textmode/view/TextEditorWidget.h"

#include "app/CommandIds.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerpascal.h>

void TextEditorWidget::registerCommands(CommandRegistry& c) {
    c.add(cmd::Copy, [this] { copy(); });
    c.add(cmd::Paste, [this] { paste(); });
    c.add(cmd::Undo, [this] { undo(); });
    c.add(cmd::Cut, [this] { cut(); });
    c.add(cmd::SelectAll, [this] { selectAll(true); });
}

TextEditorWidget::TextEditorWidget(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("00000"));
    setFrameShape(QFrame::Box);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    caretPeriod_ = int(SendScintilla(SCI_GETCARETPERIOD));
    layoutCache_ = int(SendScintilla(SCI_GETLAYOUTCACHE));
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (!loading_) emit userEdited();
    });
}

QByteArray TextEditorWidget::documentUtf8() const {
    // The control keeps UTF-8 (setUtf8 above); the pointer is valid until the next change.
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArray(bytes, length);
}

void TextEditorWidget::setDocumentText(const QString& text, LineEnd lineEnd) {
    setDocumentUtf8(text.toUtf8(), lineEnd);
}

void TextEditorWidget::setDocumentUtf8(const QByteArray& utf8, LineEnd lineEnd) {
    loading_ = true;
    // A view-only editor refuses new text as it refuses typing.
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    // A new document is not an edit: recording it for undo would keep one more
    // copy of the whole text until the next load. The control keeps UTF-8, so
    // the bytes go in as they are.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    // Nor is it told as a change: the notice carries the whole text, which the
    // control's wrapper turns into a UTF-16 copy (twice the file, for nothing).
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETTEXT, 0UL, utf8.constData());
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(eventMask));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setReadOnly(readOnly);
    setEolMode(lineEnd == LineEnd::CrLf ? EolWindows : lineEnd == LineEnd::Cr ? EolMac : EolUnix);
    setModified(false);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    loading_ = false;
}

void TextEditorWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens on the button's release, where the stroke is told apart.
    event->accept();
}

void TextEditorWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) strokeStart_ = event->position().toPoint();
    QsciScintilla::mousePressEvent(event);
}

void TextEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QPoint d = event->position().toPoint() - strokeStart_;
        if (d.x() <= -101 && d.y() > -101) {
            emit backStroke();
        } else {
            emit rightButtonReleased(event->globalPosition().toPoint());
        }
        return;
    }
    QsciScintilla::mouseReleaseEvent(event);
}

void TextEditorWidget::setHighlighter(const QString& word) {
    highlighter_ = word;
    applyHighlighter();
}

void TextEditorWidget::setLongLines(LongLines mode) {
    if (mode == longLines_) return;
    longLines_ = mode;
    const bool ordinary = mode == LongLines::None;
    // Tracking the widest line and colouring it both lay the whole line out again.
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, ordinary ? 1 : 0);
    // Drawing a long line walks it from its start, so every caret blink would cost
    // as much as a scroll; and a long line away from the caret would be laid out
    // again for each repaint unless the lines on screen keep their layout.
    SendScintilla(SCI_SETCARETPERIOD, ordinary ? caretPeriod_ : 0);
    SendScintilla(SCI_SETLAYOUTCACHE, ordinary ? layoutCache_ : SC_CACHE_PAGE);
    setReadOnly(mode == LongLines::ViewOnly);
    applyHighlighter();
}

void TextEditorWidget::applyHighlighter() {
    const QString word = longLines_ == LongLines::None ? highlighter_ : QString();
    if (word == shownHighlighter_) return;
    shownHighlighter_ = word;
    QsciLexer* old = lexer();
    QsciLexer* next = nullptr;
    if (word == u"HTML") next = new QsciLexerHTML(this);
    else if (word == u"Pascal") next = new QsciLexerPascal(this);
    else if (word == u"Bat") next = new QsciLexerBatch(this);
    setLexer(next);
    delete old;
}
