/*
 * Answers Qt's accessibility questions about the text editor by asking the control directly,
 * keeping no copy of the text. Qt counts in UTF-16 units and the control in UTF-8 bytes, so
 * offsets coming in pass through positionOf and positions going out through offsetOf. The three
 * text-by-boundary methods share stretchAt, which finds a byte range, and stretch, which turns it
 * into a string and offsets. install must run before the first editor's interface is asked for, or
 * Qt will use its usual one for it.
 */
#include "textmode/view/EditorAccessible.h"

#include "textmode/view/TextEditorWidget.h"

#include <QWidget>

#include <algorithm>

namespace {

using Base = QsciScintillaBase;

long send(Base* e, unsigned int message, unsigned long w = 0, long l = 0) {
    return e->SendScintilla(message, w, l);
}

// The control keeps an index of line starts in UTF-16 units once asked to, per
// document: the first question about a text builds it.
void ensureIndex(Base* e) {
    // The control counts requests for the index, so it is asked only when the index is not there
    // yet; otherwise each question would add one more.
    if (!(send(e, Base::SCI_GETLINECHARACTERINDEX) & Base::SC_LINECHARACTERINDEX_UTF16))
        send(e, Base::SCI_ALLOCATELINECHARACTERINDEX, Base::SC_LINECHARACTERINDEX_UTF16);
}

// Qt passes the name of the object's class and then of its base classes, so classes derived from
// TextEditorWidget are caught too. A null answer lets Qt go on to other factories; an interface
// returned here belongs to Qt.
QAccessibleInterface* editorFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TextEditorWidget::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new EditorAccessible(static_cast<Base*>(object));
    return nullptr;
}

}  // namespace

EditorAccessible::EditorAccessible(QsciScintillaBase* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

void EditorAccessible::install() {
    static bool installed = false;
    // A second call would put the same factory in Qt's list again.
    if (installed) return;
    installed = true;
    QAccessible::installFactory(editorFactory);
}

QsciScintillaBase* EditorAccessible::editor() const {
    return static_cast<Base*>(widget());
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Without this answer assistive technology would see a plain widget and never reach the text
    // methods.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int EditorAccessible::offsetOf(QsciScintillaBase* e, long position) {
    ensureIndex(e);
    const long line = send(e, Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineStart = send(e, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long base = send(e, Base::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                           Base::SC_LINECHARACTERINDEX_UTF16);
    return int(base + send(e, Base::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), position));
}

long EditorAccessible::positionOf(QsciScintillaBase* e, int offset) {
    ensureIndex(e);
    offset = std::max(0, offset);
    const long line =
        send(e, Base::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset), Base::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = send(e, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long base = send(e, Base::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                           Base::SC_LINECHARACTERINDEX_UTF16);
    // A 0 is also the right answer at the very start of the text, where offset equals base; only a
    // 0 for an offset beyond the line's start means failure, and gives the end of the text.
    const long position =
        send(e, Base::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), offset - base);
    // Past the end the control answers 0.
    return position == 0 && offset > base ? send(e, Base::SCI_GETLENGTH) : position;
}

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    Base* e = editor();
    const long start = send(e, Base::SCI_GETSELECTIONSTART), end = send(e, Base::SCI_GETSELECTIONEND);
    // One selection is reported at most, as index 0; a bare caret counts as none, in step with
    // selectionCount.
    if (selectionIndex != 0 || start == end) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = offsetOf(e, start);
    *endOffset = offsetOf(e, end);
}

int EditorAccessible::selectionCount() const {
    Base* e = editor();
    return send(e, Base::SCI_GETSELECTIONSTART) != send(e, Base::SCI_GETSELECTIONEND) ? 1 : 0;
}

// Since just one selection is offered, adding one replaces what was selected.
void EditorAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    Base* e = editor();
    // Collapses the selection onto the caret; the text and the caret stay as they are.
    send(e, Base::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(send(e, Base::SCI_GETCURRENTPOS)));
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    Base* e = editor();
    // The start becomes the anchor and the end the caret. positionOf has already raised negative
    // offsets to 0, which matters because SETSEL reads a negative end as the end of the text.
    send(e, Base::SCI_SETSEL, static_cast<unsigned long>(positionOf(e, startOffset)), positionOf(e, endOffset));
}

int EditorAccessible::cursorPosition() const {
    Base* e = editor();
    return offsetOf(e, send(e, Base::SCI_GETCURRENTPOS));
}

void EditorAccessible::setCursorPosition(int position) {
    Base* e = editor();
    // GOTOPOS also drops the selection and scrolls the caret into view.
    send(e, Base::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(e, position)));
}

// The offsets are filled in even when the range is empty; text() passes null for them, having no
// use for them. Both ends must lie between characters, or the UTF-8 would be cut inside one.
QString EditorAccessible::stretch(long start, long end, int* startOffset, int* endOffset) const {
    Base* e = editor();
    if (startOffset) *startOffset = offsetOf(e, start);
    if (endOffset) *endOffset = offsetOf(e, end);
    if (end <= start) return QString();
    const auto* bytes = reinterpret_cast<const char*>(
        send(e, Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return bytes ? QString::fromUtf8(bytes, end - start) : QString();
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
    Base* e = editor();
    return stretch(positionOf(e, startOffset), positionOf(e, endOffset), nullptr, nullptr);
}

bool EditorAccessible::stretchAt(long position, QAccessible::TextBoundaryType boundary, long* start,
                                 long* end) const {
    Base* e = editor();
    const long length = send(e, Base::SCI_GETLENGTH);
    switch (boundary) {
        case QAccessible::CharBoundary:
            // The end of the text is a valid caret position but has no character after it.
            // Elsewhere POSITIONAFTER steps over all bytes of a character, so "é" gives a range of
            // 2.
            if (position >= length) return false;
            *start = position;
            *end = send(e, Base::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
            return true;
        // The 1 makes both searches stop at anything but word characters. A position that touches
        // a word on either side finds it; between two blanks both ends stay put and there is no
        // stretch.
        case QAccessible::WordBoundary:
            *start = send(e, Base::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(position), 1);
            *end = send(e, Base::SCI_WORDENDPOSITION, static_cast<unsigned long>(position), 1);
            return *end > *start;
        case QAccessible::NoBoundary:
            // The whole text would be a copy of all of it: the caret's line stands for it.
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary: {
            // Sentences and paragraphs are treated as lines, and a line includes its line end: in
            // "ab", line feed, "cd" the lines are [0, 3) and [3, 5).
            const long line = send(e, Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
            *start = send(e, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            const long next = send(e, Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
            *end = next < 0 ? length : next;
            // An empty last line has no bytes and so counts as no stretch.
            return *end > *start;
        }
    }
    return false;
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    // When nothing is found the offsets stay at -1, which tells the caller there is no such text.
    if (!stretchAt(positionOf(editor(), offset), boundaryType, &start, &end)) return QString();
    return stretch(start, end, startOffset, endOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    if (!stretchAt(positionOf(editor(), offset), boundaryType, &start, &end) || start == 0) return QString();
    Base* e = editor();
    // One character back from the start lies in or against the stretch before. With "ab", line
    // feed, "cd" and offset 4, the line starts at 3, the step back gives 2, and line [0, 3) is
    // found. A stretch starting at 0 has none before it.
    const long before = send(e, Base::SCI_POSITIONBEFORE, static_cast<unsigned long>(start));
    if (!stretchAt(before, boundaryType, &start, &end)) return QString();
    return stretch(start, end, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const {
    *startOffset = *endOffset = -1;
    long start = 0, end = 0;
    if (!stretchAt(positionOf(editor(), offset), boundaryType, &start, &end)) return QString();
    if (!stretchAt(end, boundaryType, &start, &end)) return QString();
    return stretch(start, end, startOffset, endOffset);
}

int EditorAccessible::characterCount() const {
    Base* e = editor();
    // The offset of the text's end is the count, so the index spares a walk over the whole text.
    return offsetOf(e, send(e, Base::SCI_GETLENGTH));
}

QRect EditorAccessible::characterRect(int offset) const {
    Base* e = editor();
    const long position = positionOf(e, offset);
    const int x = int(send(e, Base::SCI_POINTXFROMPOSITION, 0, position));
    const int y = int(send(e, Base::SCI_POINTYFROMPOSITION, 0, position));
    const long after = send(e, Base::SCI_POSITIONAFTER, static_cast<unsigned long>(position));
    // The width is the distance to the next character. At a line's end that one sits on the next
    // line, further left, and the difference can be negative; the max below then makes it 1. At
    // the text's end there is no next position, and x + 1 gives 1 as well.
    const int right = after > position ? int(send(e, Base::SCI_POINTXFROMPOSITION, 0, after)) : x + 1;
    const long line = send(e, Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const int height = int(send(e, Base::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    QRect rect(x, y, std::max(1, right - x), height);
    // The control answers in viewport coordinates, while Qt expects the rectangle on the screen.
    rect.moveTo(e->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    Base* e = editor();
    const QPoint p = e->viewport()->mapFromGlobal(point);
    // The CLOSE form gives -1 for a point away from any text instead of the nearest position, and
    // that is passed on as -1.
    const long position = send(e, Base::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(p.x()), p.y());
    return position < 0 ? -1 : offsetOf(e, position);
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Base* e = editor();
    // The second position is the one the control favours when the range does not fit the view, so
    // the start stays visible.
    send(e, Base::SCI_SCROLLRANGE, static_cast<unsigned long>(positionOf(e, endIndex)), positionOf(e, startIndex));
}

// No formatting is reported: the string is empty and the range has no length.
QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return QString();
}
