#include "textmode/view/QuickSearchField.h"

#include "app/Appearance.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

QuickSearchField::QuickSearchField(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("QuickSearch"));
    setFrame(false);
    // Taken by a click or F3, never passed on to when another part lets the focus go.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        resting_ = false;
        emit queryEdited(typed);
    });
    rest();
}

void QuickSearchField::applyLook(const Settings& settings) {
    setPalette(withFieldColors(palette(), settings));
}

void QuickSearchField::setPoints(int points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void QuickSearchField::rest() {
    setPoints(kRestingPoints);
    setText(kRestingText);
    resting_ = true;
}

void QuickSearchField::offer() {
    const bool hadText = !query().isEmpty();
    resting_ = false;
    clear();
    setPoints(kTypingPoints);
    setFocus();
    if (hadText) emit queryEdited(QString());
}

void QuickSearchField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            emit searchRequested();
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
    if (event->button() != Qt::LeftButton) return;
    setPoints(kTypingPoints);
    selectAll();
}
