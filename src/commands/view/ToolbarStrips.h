#pragma once

#include "app/CommandRegistry.h"
#include "commands/MenuCommands.h"
#include "commands/Toolbars.h"

#include <QImage>
#include <QWidget>

#include <functional>

// The main toolbar: the buttons of toolbar.vorn drawn from the skin's sprite sheet,
// the button under the pointer from its hover tile.
class ToolbarStrip : public QWidget {
    Q_OBJECT
public:
    ToolbarStrip(CommandMenus& menus, CommandRegistry& commands, QWidget* window);

    // The sheet is read once, at start.
    void loadSheet(const QString& skinDir);
    int buttonCount() const;
    int hovered() const { return hovered_; }
    QRect buttonRect(int k) const;

signals:
    // A right click on "TextEditor" or "MosaEditor": that menu under the button,
    // `at` in the window.
    void menuRequested(vorn::MenuFile file, QPoint at);
    // A right click beside the buttons: the main menu.
    void mainMenuRequested(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CommandMenus& menus_;
    CommandRegistry& commands_;
    QImage sheet_;
    int hovered_ = -1;
};

// A strip of picture buttons with hover pictures, read from the skin at the
// first showing; a picture the skin lacks is drawn as a plain outlined box.
class PictureStrip : public QWidget {
    Q_OBJECT
public:
    struct Button {
        QString picture, hoverPicture;
        QRect place;
    };
    // `onPress`: a button acts when pressed (the zoom strip), else when released.
    PictureStrip(QList<Button> buttons, bool onPress, QWidget* window);
    void setSkin(const QString& skinDir, const QColor& background);
    int hovered() const { return hovered_; }
    int buttonAt(QPoint pos) const;

signals:
    void pressed(int button, Qt::MouseButton which, QPoint pos);
    void hoveredChanged(int button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void loadPictures();

    QList<Button> buttons_;
    QList<QImage> normal_, hover_;
    QString skinDir_;
    QColor background_;
    bool onPress_ = false;
    bool loaded_ = false;
    int hovered_ = -1;
};
