#pragma once

#include "app/CommandRegistry.h"
#include "core/LongLineRows.h"
#include "core/LongLines.h"
#include "textmode/EditorGestures.h"
#include "textmode/EditorSettings.h"
#include "textmode/TextEditorPort.h"
#include "textmode/TextTyping.h"

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>

class QLabel;
class QTimer;

// The text editor control: QScintilla behind the logic's editor port.
class TextEditorWidget : public QsciScintilla, public TextEditorPort {
    Q_OBJECT
public:
    explicit TextEditorWidget(QWidget* parent = nullptr);
    ~TextEditorWidget() override;

    // The editing commands of the text editor (copy, paste, undo ...).
    void registerCommands(CommandRegistry& commands);

    // One undo (redo) step, told as one change however many edits it holds: Replace
    // all makes thousands, and the control's notice of each walks the text before it.
    void undo() override;
    void redo() override;

    // What an input method is told of the text around the caret: the caret's line,
    // as a text editor's paragraph. The control's own answer counts the characters
    // from the start of a paragraph that, in a text without blank lines, is the start
    // of the text: a walk over megabytes at every caret move near the end of a file.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    void setDocumentText(const QString& text, LineEnd lineEnd) override;
    void setDocumentUtf8(const QByteArray& utf8, LineEnd lineEnd) override;
    std::unique_ptr<TextLoader> createLoader(qint64 bytes) override;
    void showLoaded(std::unique_ptr<TextLoader> loader, LineEnd lineEnd) override;
    // Taken with its length: QsciScintilla::text() stops at the first NUL character,
    // and a text may hold some (the cipher of the additional functions makes them).
    QString documentText() const override { return QString::fromUtf8(documentUtf8()); }
    QByteArray documentUtf8() const override;
    // Lines of the text: a long line shown in rows is one line (see LongLineRows).
    int lineCount() const override { return lines() - int(rows_.rows.size()); }
    void setSavePoint() override;
    // One of the eight highlighter words ("HTML", "Pascal", "Bat", "Links", "Dfm",
    // "JavaScripts", "CSS", "PHP"); any other word leaves the text plain.
    void setHighlighter(const QString& word);
    QString shownHighlighter() const { return shownHighlighter_; }
    // What a document with very long lines goes without (see LongLines).
    void setLongLines(LongLines mode);
    // The settings of the control; nothing is done when they are the ones shown.
    void applySettings(const EditorSettings& settings);
    const EditorSettings& appliedSettings() const { return settings_; }
    // The gutter's colours from the skin.
    void setGutterColors(const QColor& background, const QColor& border);
    // Where Insert takes the tag to complete (the tag list's chosen entry).
    void setTagSource(std::function<QString()> source) { tagSource_ = std::move(source); }
    const TypedWord& typedWord() const { return typedWord_; }
    // The "Text correcting" notice beside the caret, hidden after a while; none
    // before its first showing.
    void showCorrectionNotice(const QColor& background);
    QLabel* correctionNotice() const { return notice_; }
    // Where a menu opened by a key belongs: under the caret's line, at the caret,
    // in this widget's coordinates; kept on the visible text when the caret is
    // scrolled out of sight.
    QPoint caretPoint() const;
    // The hint shown while the scroll bar's slider is dragged: the lines that come
    // on screen at the slider's place, as "Lines 120 - 160".
    QString scrollHint() const;
    // The line number shown beside a shown line (0-based), empty when numbers are off
    // and on the rows that go on with a long line.
    QString gutterLabel(int line) const;
    // Where a text with lines too long to edit was cut into rows for showing; empty
    // for any other text.
    const RowBreaks& rowBreaks() const { return rows_; }
    // The caret to the start of a line of the text (0-based), brought into sight.
    void goToTextLine(int line);
    // What is selected, as the text holds it: without the breaks between rows.
    void copy() override;

    static constexpr int kNoticeMs = 2500;
    // From this size on a text is kept without colouring (see setDocumentUtf8).
    static constexpr qsizetype kUnstyledBytes = qsizetype(32) << 20;
    void setUnstyledFrom(qsizetype bytes) { unstyledFrom_ = bytes; }
    // From this size on a text says it changed after each edit (see finishLoad).
    static constexpr long kQuietChangesBytes = 1024 * 1024;
    void setQuietChangesFrom(long bytes) { quietChangesFrom_ = bytes; }
    bool unstyled() const { return unstyled_; }

signals:
    void userEdited();
    // Undo (or redo) brought the text back to what was last saved.
    void savePointReached();
    void keyPressed();
    // A plain press or a wheel turn in the text: an open panel gives way.
    void touched();
    // A right-button stroke, with the pointer's place at its release.
    void stroke(EditorStroke kind, const QPoint& globalPos);
    void gutterMenuRequested(const QPoint& globalPos);
    void linkClicked(const QString& link);
    // The auto-correction replaced what was typed.
    void textCorrected();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyHighlighter();
    void stepOnce(unsigned int message);
    void showScrollHint();
    void useUnstyledDocument(bool unstyled);
    // Shows `document` (null: the control's own), which the view then holds.
    void showDocument(void* document, bool unstyled);
    // What every new text ends with: no undo, not modified, the caret at the start.
    void finishLoad(LineEnd lineEnd);
    void applyLook();
    void applyGutter();
    void fillGutterLabels();
    // The gutter as wide as the largest line number needs, at least as the settings ask.
    void fitGutterWidth();
    void autoCorrect(int typed);
    void autoComplete();
    QString lineBeforeCaret() const;
    void linkReleased(int position);

    bool loading_ = false;
    QString highlighter_ = QStringLiteral("Links");  // what the document asks for
    QString shownHighlighter_;                       // what is applied
    LongLines longLines_ = LongLines::None;
    EditorSettings settings_;
    QColor gutterBackground_{0xF9, 0xF9, 0xF9};
    QColor gutterBorder_{0xF9, 0xF9, 0xF9};
    int caretPeriod_ = 0;  // Scintilla's own, for ordinary text
    int layoutCache_ = 0;
    std::optional<QPoint> strokeStart_;
    bool gutterPress_ = false;
    std::optional<QPoint> windowDrag_;  // where a Ctrl-drag of the window started, when moved by hand
    TypedWord typedWord_;
    std::function<QString()> tagSource_;
    QLabel* notice_ = nullptr;
    qsizetype unstyledFrom_ = kUnstyledBytes;
    bool labelsWritten_ = false;  // the gutter shows labels written by hand
    void* ownDocument_ = nullptr;       // the control's first document, held while another is shown
    void* otherDocument_ = nullptr;  // the document shown when it is not the control's own
    bool unstyled_ = false;          // it is one without colouring
    bool editQueued_ = false;        // a change of a large text is still to be told
    long quietChangesFrom_ = kQuietChangesBytes;
    QTimer* noticeTimer_ = nullptr;
    RowBreaks rows_;
    int gutterDigitsShown_ = 0;
};
