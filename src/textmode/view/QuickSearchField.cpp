/*
 * A line edit that shows a resting text while unused. resting_ tells that text from a typed one,
 * so it must change together with the text; query() relies on it.
 */
#include "textmode/view/QuickSearchField.h"

#include "app/Appearance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

QuickSearchField::QuickSearchField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("QuickSearch"));
    setFrame(false);
    // Taken by a click or F3, never passed on to when another part lets the focus go.
    setFocusPolicy(Qt::ClickFocus);
    // textEdited comes from the user's edits only, so setText() in rest() neither ends the rest
    // nor sends queryEdited.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        resting_ = false;
        emit queryEdited(typed);
    });
    useReadableType();
    rest();
}

void QuickSearchField::applyLook(const Settings& settings) {
    setPalette(withFieldColors(palette(), settings));
}

int QuickSearchField::readablePoints() {
    // A 12-point font gives 10. A font sized in pixels reports -1 and gives 8.
    return std::clamp(QApplication::font().pointSize(), kLeastPoints, kMostPoints);
}

void QuickSearchField::useReadableType() {
    QFont f = font();
    f.setPointSize(readablePoints());
    setFont(f);
}

void QuickSearchField::rest() {
    setText(kRestingText);
    resting_ = true;
}

void QuickSearchField::offer() {
    // Asked first: once resting_ is false, query() would return the resting text as if typed.
    // clear() sends no textEdited, so the signal below is sent by hand.
    const bool hadText = !query().isEmpty();
    resting_ = false;
    clear();
    setFocus();
    if (hadText) emit queryEdited(QString());
}

void QuickSearchField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit searchRequested(event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        case Qt::Key_Escape:
            event->accept();
            rest();
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void QuickSearchField::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl and the mouse move the window, as over the text editor.
        if (QWindow* w = window()->windowHandle()) w->startSystemMove();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
    // After the base class, whose press sets the caret and drops the selection. The first key
    // typed then replaces the whole text, the resting one included.
    if (event->button() == Qt::LeftButton) selectAll();
}
