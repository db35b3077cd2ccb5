/*
 * Paints the visible lines of a hex document and turns keys, mouse and scroll bars into calls on
 * it. Edits and caret moves go to the document, whose signals come back to renew the scroll range,
 * bring the caret into view and repaint. Painting and hit testing each take a fresh HexLayout from
 * the current options and font, so no stale positions are kept. topLine_ is the exact first line
 * shown, while the vertical scroll bar holds it divided by scrollScale_; code that moves one has
 * to keep the other in step.
 */
#include "hexmode/view/HexEditorWidget.h"

#include "app/CommandIds.h"
#include "hexmode/ByteTranslation.h"
#include "panels/view/OverlayPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace {

// The colours of the grid.
const QColor kSelectionBack(0x80, 0x00, 0x00);  // maroon
const QColor kSelectionText(Qt::white);
const QColor kChangedBack(255, 255, 168);
const QColor kChangedText(0x80, 0x00, 0x00);
const QColor kCaretFrame(0x00, 0x00, 0x80);  // navy
const QColor kOffsetText(Qt::black);
const QColor kOddGroupText(0x00, 0x00, 0xFF);  // blue: the first, third, ... column
const QColor kEvenGroupText(0x00, 0x00, 0x80);
const QColor kGridLine(0xC0, 0xC0, 0xC0);
constexpr int kFontPixels = 15;  // a line 19 pixels high
constexpr int kCaretLine = 2;

// Takes an unsigned byte so that the shift gives an index from 0 to 15: 0x4A gives 4 and 10, shown
// as "4A".
QString byteDigits(uchar b) {
    static const char kDigits[] = "0123456789ABCDEF";
    const QChar digits[2] = {QLatin1Char(kDigits[b >> 4]), QLatin1Char(kDigits[b & 15])};
    return QString(digits, 2);
}

// Gives -1 for a key without text or with more than one character, so such keys are not taken for
// digits.
int hexDigit(const QString& text) {
    if (text.size() != 1) return -1;
    const char16_t c = text[0].unicode();
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

HexEditorWidget::HexEditorWidget(HexDocument& document, AppContext& app, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(document), app_(app) {
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kFontPixels);
    setFont(font);
    viewport()->setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);  // the focus frame
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    // An edit can change the number of lines, so the scroll range is renewed before the repaint;
    // this also pulls topLine_ back when the data has shrunk.
    connect(&doc_, &HexDocument::contentChanged, this, [this] {
        updateScrollRange();
        viewport()->update();
    });
    connect(&doc_, &HexDocument::caretMoved, this, [this] {
        ensureCaretVisible();
        viewport()->update();
    });
}

void HexEditorWidget::registerCommands(CommandRegistry& commands, OverlayPanel& overlay) {
    // Passed with the shared editing commands to tie these handlers to hex mode. "Go to" is added
    // without it and checks for an empty store itself. The handlers keep `this` and the overlay by
    // reference, so both have to outlive their use.
    auto shown = [this] { return app_.state().docKind == words::kHex; };
    commands.addForContext(cmd::Copy, shown, [this] { copy(); });
    commands.addForContext(cmd::Cut, shown, [this] { cut(); });
    commands.addForContext(cmd::Paste, shown, [this] { paste(); });
    commands.addForContext(cmd::Undo, shown, [this] { doc_.undo(); });
    commands.addForContext(cmd::Redo, shown, [this] { doc_.redo(); });
    commands.add(cmd::HexGoTo, [this, &overlay] { askGoTo(overlay); });
}

void HexEditorWidget::askGoTo(OverlayPanel& overlay) {
    if (doc_.store.isEmpty()) return;
    const DialogSetup setup =
        dialogs::askText(QStringLiteral("hexgoto"), QStringLiteral("(префикс \"0x\" или \"$\" в hex)"),
                         doc_.goToDefault(), QStringLiteral("Перемещение к заданной позиции..."));
    // Runs when the answer arrives. A refused position is quoted in the status line, cut to 40
    // characters so that a long paste does not fill it.
    overlay.askText(setup, [this](const QString& answer) {
        if (doc_.goTo(answer)) return;
        app_.setStatusText(
            QStringLiteral("Not a position: \"%1\" (a decimal number, or hexadecimal after 0x or $)")
                .arg(answer.left(40)));
        app_.startStatusTimer();
    });
}

void HexEditorWidget::setBackground(const QColor& color) {
    background_ = color;
    viewport()->update();
}

HexLayout HexEditorWidget::layout() const {
    // The grid width is added to the line height, giving the line its own pixels under the text: a
    // font height of 17 with a grid of 2 makes lines of 19.
    const QFontMetrics m(viewport()->font());
    return HexLayout(doc_.options, m.horizontalAdvance(u'0'), m.height() + doc_.options.grid,
                     doc_.store.size());
}

int HexEditorWidget::visibleLines() const {
    // Counts whole lines, and at least one, so that Page Up and Page Down still move in a very low
    // window.
    return std::max(1, viewport()->height() / layout().lineHeight());
}

void HexEditorWidget::updateScrollRange() {
    const HexLayout l = layout();
    const qint64 maxTop = std::max<qint64>(0, l.lineCount() - visibleLines());
    // A scroll bar counts in int: a file of many gigabytes scrolls by several lines a step.
    scrollScale_ = std::max<qint64>(1, maxTop / (qint64(1) << 30) + 1);
    QScrollBar* v = verticalScrollBar();
    // With its signals blocked, the bar does not call scrollContentsBy() halfway through, when its
    // clamped value and topLine_ may disagree.
    const QSignalBlocker block(v);
    // For a maxTop of 3,000,000,000 the scale is 2 + 1 = 3, and the range ends at 1,000,000,000,
    // which fits an int.
    v->setRange(0, int(maxTop / scrollScale_));
    v->setPageStep(std::max(1, int(visibleLines() / scrollScale_)));
    v->setSingleStep(1);
    topLine_ = std::min(topLine_, maxTop);
    v->setValue(int(topLine_ / scrollScale_));
    horizontalScrollBar()->setRange(0, std::max(0, l.totalWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// Accepts a line outside the range, such as topLine_ - 1 at the top, and clamps it. The bar is set
// with the scale that updateScrollRange() last stored. As its signals are blocked, the repaint has
// to be asked for here.
void HexEditorWidget::scrollToLine(qint64 line) {
    const qint64 maxTop = std::max<qint64>(0, layout().lineCount() - visibleLines());
    topLine_ = std::clamp<qint64>(line, 0, maxTop);
    const QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(int(topLine_ / scrollScale_));
    viewport()->update();
}

void HexEditorWidget::ensureCaretVisible() {
    const qint64 line = doc_.caret.cursor / layout().lineSize();
    if (line < topLine_)
        scrollToLine(line);
    else if (line >= topLine_ + visibleLines())
        scrollToLine(line - visibleLines() + 1);
}

void HexEditorWidget::scrollContentsBy(int, int) {
    const qint64 value = qint64(verticalScrollBar()->value()) * scrollScale_;
    if (value / scrollScale_ != topLine_ / scrollScale_) topLine_ = value;
    viewport()->update();
}

void HexEditorWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

qint64 HexEditorWidget::byteAt(const QPoint& pos, bool* inCharColumn) const {
    const HexLayout l = layout();
    const HexLayout::Hit hit = l.hitColumn(pos.x() + horizontalScrollBar()->value());
    if (inCharColumn) *inCharColumn = hit.inCharColumn;
    const qint64 line = topLine_ + std::max(0, pos.y()) / l.lineHeight();
    return std::min(line * l.lineSize() + hit.column, doc_.store.size());
}

void HexEditorWidget::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), background_);
    const HexLayout l = layout();
    // One more than the whole lines, for the line cut off at the bottom edge.
    const int lines = visibleLines() + 1;
    // Only the visible lines are read: the store reads their pages and no more.
    const qint64 first = topLine_ * l.lineSize();
    std::vector<char> bytes(size_t(lines) * size_t(l.lineSize()));
    // A plain array, because std::vector<bool> packs its bits and has no bool pointer to hand to
    // read().
    std::unique_ptr<bool[]> changed(new bool[bytes.size()]);
    const qint64 count = doc_.store.read(first, qint64(bytes.size()), bytes.data(), changed.get());
    // From here on x is in layout coordinates. The background was filled before this, so it covers
    // the viewport however far it is scrolled sideways.
    p.translate(-horizontalScrollBar()->value(), 0);
    for (int i = 0; i < lines; ++i) {
        const qint64 line = topLine_ + i;
        if (line >= l.lineCount()) break;
        const qint64 start = qint64(i) * l.lineSize();
        // Bytes present on this line: a count of 35 at 16 a line gives 16, 16 and 3. A line with 0
        // is still painted, for its offset and the caret at the end.
        const int n = int(std::clamp<qint64>(count - start, 0, l.lineSize()));
        paintLine(p, l, line, i * l.lineHeight(), bytes.data() + start, changed.get() + start, n);
    }
    if (doc_.options.grid > 0) {
        // Over the lines there are, not the empty space below the last.
        const int shown = int(std::min<qint64>(lines, l.lineCount() - topLine_));
        const int bottom = shown * l.lineHeight();
        QPen pen(kGridLine);
        pen.setWidth(doc_.options.grid);
        p.setPen(pen);
        for (int i = 1; i <= shown; ++i) {
            const int y = i * l.lineHeight() - (doc_.options.grid + 1) / 2;
            p.drawLine(0, y, l.totalWidth(), y);
        }
        for (int c = 0; c < l.lineSize(); c += doc_.options.columnWidth) {
            // Half a letter to the left puts the line in the middle of the blank between two
            // groups.
            const int x = l.hexX(c) - l.charWidth() / 2;
            p.drawLine(x, 0, x, bottom);
        }
        p.drawLine(l.charAreaStart() - l.charWidth(), 0, l.charAreaStart() - l.charWidth(), bottom);
    }
}

void HexEditorWidget::paintLine(QPainter& p, const HexLayout& l, qint64 line, int y, const char* bytes,
                                const bool* changed, int count) {
    const QFontMetrics m(viewport()->font());
    const int h = l.lineHeight() - doc_.options.grid;
    const int baseline = y + m.ascent();
    const qint64 lineStart = line * l.lineSize();
    const QString offset = l.offsetText(lineStart);
    if (!offset.isEmpty()) {
        p.setPen(kOffsetText);
        p.drawText(HexLayout::kMargin, baseline, offset);
    }
    const HexCaret& caret = doc_.caret;
    // The end is exclusive, so a selection of length 0 marks no byte.
    const qint64 selStart = caret.selectionStart(), selEnd = selStart + caret.selectionLength();
    for (int c = 0; c < count; ++c) {
        const qint64 pos = lineStart + c;
        const uchar b = uchar(bytes[c]);
        const bool selected = pos >= selStart && pos < selEnd;
        // groupOf() counts from 0, so the even results are the first, third and further odd
        // groups, as the colour names count them.
        QColor text = l.groupOf(c) % 2 == 0 ? kOddGroupText : kEvenGroupText;
        const QRect hexCell(l.hexX(c), y, l.hexWidth(), h);
        const QRect charCell(l.charX(c), y, l.charWidth(), h);
        // Selection wins over the changed mark, and both cells of the byte are filled alike.
        if (selected || changed[c]) {
            const QColor back = selected ? kSelectionBack : kChangedBack;
            p.fillRect(hexCell, back);
            p.fillRect(charCell, back);
            text = selected ? kSelectionText : kChangedText;
        }
        p.setPen(text);
        p.drawText(hexCell.left(), baseline, byteDigits(b));
        p.drawText(charCell.left(), baseline, QString(translatedByte(doc_.options.translation, b)));
    }
    // The caret: its style in the column typed into, a frame in the other.
    if (caret.cursor < lineStart || caret.cursor >= lineStart + l.lineSize()) return;
    const int c = int(caret.cursor - lineStart);
    QRect active(l.hexX(c), y, l.hexWidth(), h), other(l.charX(c), y, l.charWidth(), h);
    if (caret.inCharColumn) std::swap(active, other);
    // setLeft() keeps the right edge, so the box shrinks to the second digit when that is the one
    // to be typed.
    if (!caret.inCharColumn && caret.lowNibble) active.setLeft(active.left() + l.charWidth());
    p.setPen(kCaretFrame);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1 to
    // stay inside the cell.
    p.drawRect(other.adjusted(0, 0, -1, -1));
    // Without the focus both cells get a frame, whatever the caret style.
    if (!hasFocus()) {
        p.drawRect(active.adjusted(0, 0, -1, -1));
        return;
    }
    switch (doc_.options.caret) {
        case CaretStyle::Full: {
            p.fillRect(active, kCaretFrame);
            const bool inside = caret.cursor < doc_.store.size();
            // After the last byte the block stays empty. Elsewhere it has covered the byte, which
            // is drawn again in white, with just the low digit when the box was narrowed to it.
            if (!inside) break;
            const uchar b = uchar(bytes[c]);
            p.setPen(Qt::white);
            const QString shown = caret.inCharColumn ? QString(translatedByte(doc_.options.translation, b))
                                  : caret.lowNibble  ? byteDigits(b).right(1)
                                                     : byteDigits(b);
            p.drawText(active.left(), baseline, shown);
            break;
        }
        case CaretStyle::LeftLine:
            p.fillRect(QRect(active.left(), y, kCaretLine, h), kCaretFrame);
            break;
        case CaretStyle::BottomLine:
            p.fillRect(QRect(active.left(), y + h - kCaretLine, active.width(), kCaretLine), kCaretFrame);
            break;
    }
}

// False means the key is not a movement key and keyPressEvent() goes on with it. Targets are
// worked out from the caret, so Left at 0 hands -1 to moveTo(); Control matters for Home and End
// alone.
bool HexEditorWidget::moveKey(QKeyEvent* event) {
    const qint64 lineSize = doc_.options.lineSize;
    const qint64 pos = doc_.caret.cursor;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    qint64 to = pos;
    switch (event->key()) {
        case Qt::Key_Left:
            to = pos - 1;
            break;
        case Qt::Key_Right:
            to = pos + 1;
            break;
        case Qt::Key_Up:
            to = pos - lineSize;
            break;
        case Qt::Key_Down:
            to = pos + lineSize;
            break;
        case Qt::Key_PageUp:
            to = pos - lineSize * visibleLines();
            break;
        case Qt::Key_PageDown:
            to = pos + lineSize * visibleLines();
            break;
        case Qt::Key_Home:
            // At position 37 with 16 bytes a line, Home goes to 37 - 5 = 32, and End to 47 or to
            // the data size if that is smaller.
            to = ctrl ? 0 : pos - pos % lineSize;
            break;
        case Qt::Key_End:
            to = ctrl ? doc_.store.size() : std::min(pos - pos % lineSize + lineSize - 1, doc_.store.size());
            break;
        default:
            return false;
    }
    // Up and down stop at the ends instead of jumping to them.
    if ((event->key() == Qt::Key_Up && to < 0) || (event->key() == Qt::Key_Down && to > doc_.store.size()))
        to = pos;
    doc_.moveTo(to, event->modifiers() & Qt::ShiftModifier);
    return true;
}

// The order matters: movement and the standard shortcuts come before the test that sends Control
// and Alt combinations to the base class, and what is left counts as typing.
void HexEditorWidget::keyPressEvent(QKeyEvent* event) {
    if (moveKey(event)) return;
    if (event->matches(QKeySequence::Undo)) return doc_.undo();
    if (event->matches(QKeySequence::Redo)) return doc_.redo();
    if (event->matches(QKeySequence::SelectAll)) {
        // The first move sets the start of the selection at 0, the second extends it to the end,
        // where the caret stays.
        doc_.moveTo(0);
        doc_.moveTo(doc_.store.size(), true);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Insert:
            doc_.insertMode = !doc_.insertMode;
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            doc_.caret.inCharColumn = !doc_.caret.inCharColumn;
            // Coming back to the hex column starts at the high digit again. These fields are set
            // directly, without a document call, so the repaint is asked for here.
            doc_.caret.lowNibble = false;
            viewport()->update();
            return;
        case Qt::Key_Delete:
            return doc_.deleteForward();
        case Qt::Key_Backspace:
            return doc_.deleteBackward();
        default:
            break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QAbstractScrollArea::keyPressEvent(event);
    const QString text = event->text();
    if (doc_.caret.inCharColumn) {
        if (text.size() != 1 || !text[0].isPrint()) return QAbstractScrollArea::keyPressEvent(event);
        const int b = byteForLetter(doc_.options.translation, text[0]);
        // A letter the translation has no byte for is swallowed without an edit.
        if (b >= 0) doc_.typeByte(char(b));
        return;
    }
    const int digit = hexDigit(text);
    if (digit >= 0) return doc_.typeDigit(digit);
    QAbstractScrollArea::keyPressEvent(event);
}

// Qt asks this before it delivers Tab as a key press; the false answer lets the key reach
// keyPressEvent().
bool HexEditorWidget::focusNextPrevChild(bool) {
    return false;  // Tab switches between the hex and the character column
}

void HexEditorWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    bool inChars = false;
    const qint64 pos = byteAt(event->position().toPoint(), &inChars);
    // The area clicked becomes the one typed into; with Shift held, the move below extends the
    // selection.
    doc_.caret.inCharColumn = inChars;
    doc_.moveTo(pos, event->modifiers() & Qt::ShiftModifier);
    dragging_ = true;
}

void HexEditorWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint at = event->position().toPoint();
    // Dragging past the top or the bottom scrolls on.
    if (at.y() < 0) scrollToLine(topLine_ - 1);
    if (at.y() > viewport()->height()) scrollToLine(topLine_ + 1);
    // Runs after the scrolling, so the byte is looked up with the new topLine_. The area under the
    // pointer is not asked for: a drag that strays into the other area keeps the one it began in.
    doc_.moveTo(byteAt(at), true);
}

void HexEditorWidget::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    // mousePressEvent() ignores the right button, so the caret and selection are still as they
    // were when this signal goes out.
    if (event->button() == Qt::RightButton) emit rightButtonReleased(event->globalPosition().toPoint());
}

void HexEditorWidget::copy() {
    const QString text = doc_.copyText();
    // With nothing to copy, the clipboard keeps what it had; cut() does the same.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void HexEditorWidget::cut() {
    const QString text = doc_.cut();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void HexEditorWidget::paste() {
    doc_.paste(QGuiApplication::clipboard()->text());
}
