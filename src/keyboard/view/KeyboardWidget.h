#pragma once

#include "app/AppContext.h"
#include "app/CommandRegistry.h"

#include <QImage>
#include <QWidget>

// The on-screen keyboard above the status strip: a press on a key of its picture
// types that key's character.
class KeyboardWidget : public QWidget {
    Q_OBJECT
public:
    KeyboardWidget(AppContext& app, QWidget* parent);

    // "Virtual keyboard" switches it on and off.
    void registerCommands(CommandRegistry& commands);
    void toggle();
    bool on() const { return switchWord_ == words::kOn; }
    const QImage& picture() const { return picture_; }

signals:
    void switched(bool on);
    void keyTyped(QChar character);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AppContext& app_;
    QImage picture_;
    // The keyboard's switch word, "on" or "off": nothing but the keyboard reads it.
    QString switchWord_ = words::kOff;
};
