#pragma once

#include "app/CommandRegistry.h"
#include "core/LongLines.h"
#include "textmode/TextEditorPort.h"

#include <Qsci/qsciscintilla.h>

// The text editor control: QScintilla behind the logic's editor port.
class TextEditorWidget : public QsciScintilla, public TextEditorPort {
    Q_OBJECT
public:
    explicit TextEditorWidget(QWidget* parent = nullptr);

    // The editing commands of the text editor (copy, paste, undo ...).
    void registerCommands(CommandRegistry& commands);

    void setDocumentText(const QString& text, LineEnd lineEnd) override;
    void setDocumentUtf8(const QByteArray& utf8, LineEnd lineEnd) override;
    // Taken with its length: QsciScintilla::text() stops at the first NUL character,
    // and a text may hold some (the cipher of the additional functions makes them).
    QString documentText() const override { return QString::fromUtf8(documentUtf8()); }
    QByteArray documentUtf8() const override;
    int lineCount() const override { return lines(); }
    // "HTML", "Pascal", "Bat" colour the text; other words leave it plain.
    void setHighlighter(const QString& word);
    // What a document with very long lines goes without (see LongLines).
    void setLongLines(LongLines mode);

signals:
    void userEdited();
    void rightButtonReleased(const QPoint& globalPos);
    // A right-button stroke to the left: Back.
    void backStroke();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyHighlighter();

    bool loading_ = false;
    QString highlighter_;       // what the document asks for
    QString shownHighlighter_;  // what is applied
    LongLines longLines_ = LongLines::None;
    int caretPeriod_ = 0;  // Scintilla's own, for ordinary text
    int layoutCache_ = 0;
    QPoint strokeStart_;
};
