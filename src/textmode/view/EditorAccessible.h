#pragma once

#include <QAccessibleWidget>

class QsciScintillaBase;

// What assistive technology sees of the text editor: its text, caret and
// selection, with offsets in UTF-16 units as Qt counts them. Offsets come from the
// control's index of where each line starts, so that telling where the caret is
// costs the same at the end of a large text as at its start (the control's own
// interface counts every character from the start of the text at each caret move
// and each edit).
class EditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EditorAccessible(QsciScintillaBase* editor);

    // Makes the program's editors use this interface (before the first is made).
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Byte position in the control's text <-> offset.
    static int offsetOf(QsciScintillaBase* editor, long position);
    static long positionOf(QsciScintillaBase* editor, int offset);

private:
    QsciScintillaBase* editor() const;
    // The stretch [start, end) of the kind `boundary` around `position`; false when none.
    bool stretchAt(long position, QAccessible::TextBoundaryType boundary, long* start, long* end) const;
    QString stretch(long start, long end, int* startOffset, int* endOffset) const;
};
