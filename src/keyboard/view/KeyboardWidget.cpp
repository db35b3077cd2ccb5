/*
 * Shows a keyboard picture read from the program directory and reports presses on it as characters
 * through keyTyped(), without touching the editor itself. toggle() loads the picture before it
 * sets the switch word and shows the widget, so painting and key search work on the same image.
 */
#include "keyboard/view/KeyboardWidget.h"

#include "app/CommandIds.h"
#include "core/Picture.h"
#include "core/ProgramDirs.h"
#include "keyboard/KeyTable.h"

#include <QMouseEvent>
#include <QPainter>

KeyboardWidget::KeyboardWidget(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("OnScreenKeyboard"));
    // A press types into the text editor; the caret and the focus stay there.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void KeyboardWidget::registerCommands(CommandRegistry& commands) {
    commands.add(cmd::VirtualKeyboard, [this] { toggle(); });
}

void KeyboardWidget::toggle() {
    if (on()) {
        switchWord_ = words::kOff;
        hide();
        emit switched(false);
        return;
    }
    // Read at each switching on: a picture put in the program directory since is shown.
    const QString path =
        programdirs::joinPath(app_.state().programDir, QLatin1String(keyboard::kPictureName));
    QImage picture = readPicture(path);
    if (picture.isNull()) {
        // Returning here leaves the switch word off and sends no switched(), so listeners do not
        // make room for a keyboard that is not there.
        app_.showMessage(
            QStringLiteral("The keyboard picture %1 could not be read; the keyboard stays off").arg(path));
        return;
    }
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    switchWord_ = words::kOn;
    // The widget takes the picture's size and paints it unscaled from 0, 0, so press positions are
    // picture coordinates.
    resize(picture_.size());
    show();
    raise();
    emit switched(true);
}

void KeyboardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void KeyboardWidget::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<QChar> c = keyboard::findKey(picture_, event->position().toPoint()))
        emit keyTyped(*c);
}
