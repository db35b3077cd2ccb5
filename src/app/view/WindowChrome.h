#pragma once

#include "app/WindowFrame.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>

class CommandRegistry;
class Menus;
class QMouseEvent;
class QPainter;
class QWidget;
class Shell;

// The main window's own frame: painted from the skin, moved by its title strip and
// resized by its edges through the window system, docked to half the screen, with
// the title buttons, the mode names, the pin, the keyboard-layout flag, the levels of
// transparency, "Always on top", the tray and the line state. The window hands its
// paint and mouse events here while the frame is in use.
class WindowChrome : public QObject {
    Q_OBJECT
public:
    WindowChrome(Shell& shell, QWidget& window);

    // Reads the skin and the window settings; the system frame goes unless the
    // plain layout is in use. `menus` get the check marks of the window's items.
    void start(Menus* menus);
    bool active() const { return active_; }
    void registerCommands(CommandRegistry& commands);

    void paint(QPainter& painter);
    // True when the event was the frame's.
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    void leave();
    // The window was moved or resized: after a move by the user it docks.
    void moved();
    void resized();
    void activated();

    // The menus a right press on the title strip opens, at a point of the window;
    // the main menu also opens by a left press on its mark, F10 or the Menu key.
    using TitleMenu = frame::TitleMenu;
    std::function<void(TitleMenu, QPoint)> openTitleMenu;
    // Whether a menu panel is up; the title strip then switches menus on hover.
    std::function<bool()> menuUp;
    std::function<void()> closeMenu;
    // The code page last chosen in the text functions, for the language panel.
    std::function<QString()> currentCodePage;
    QWidget* languagePanel() const { return languagePanel_; }

    // The window's geometry as the frame's settings would have it at start.
    frame::Dock dock() const { return dock_; }
    int titleHeight() const { return titleHeight_; }
    bool alwaysOnTop() const { return onTop_; }
    int alpha() const { return alpha_; }
    bool transparencyAvailable() const { return opacityWorks_; }
    const frame::TitleButtons& buttons() const { return buttons_; }
    const std::vector<frame::ModeName>& modeNames() const { return names_; }

    // The window's commands, callable from tests as from the menus.
    void setAlwaysOnTop(bool on);
    void setAlpha(int alpha);
    void toggleMaximized();
    void hideToTray();
    void lineState(bool on);
    bool inLineState() const { return lineState_; }
    // The window's opacity as set now, 0 to 255.
    int shownAlpha() const { return movingShown_ ? std::min(alpha_, frame::kMovingAlpha) : alpha_; }
    bool movingShown() const { return movingShown_; }
    // The size the views are laid out in: in the line state, the height the window
    // goes back to, which keeps every view below the title strip, out of sight.
    QSize viewArea() const;
    // Docking after a move ended at the window's present place.
    void dockNow();

private:
    void paintFrame(QPainter& painter) const;
    enum class Hover { None, Close, Maximize, Minimize, Layout, MainMenu };
    void setHover(Hover hover);
    void runTitle(const frame::TitleAction& action);
    void placeButtons();
    void captureBehind();
    QRect layoutFlagPlace() const;
    void writeSize();
    // The title buttons' tops as they stand, under `key` ("top" or "topMax") in the
    // skin's coordinats.ini.
    void writeButtonTops(const QString& key);
    void showLanguagePanel(bool show);
    void openMenu(const frame::TitleMenuSpot& spot);
    void toggleMainMenu();
    void showMoving(bool moving);
    std::optional<frame::TitleMenuSpot> titleMenuSpotAt(QPoint p) const;
    void paintMenuMark(QPainter& p) const;
    QRect screenRect() const;

    Shell& shell_;
    QWidget& window_;
    Menus* menus_ = nullptr;
    bool active_ = false;
    frame::FrameSkin skin_;
    frame::TitleButtons buttons_;
    std::vector<frame::ModeName> names_;
    bool namesShown_ = true;
    int titleHeight_ = 30;
    int statusHeight_ = 23;
    QColor background_, activeName_, otherName_;
    std::optional<frame::Mode> pressedMode_;
    Hover hover_ = Hover::None;
    frame::Dock dock_ = frame::Dock::Normal;
    bool onTop_ = false;
    int alpha_ = 255;
    bool opacityWorks_ = false;
    bool simulated_ = false;  // the frame is blended with what lies behind the window
    int blendLimit_ = 50;
    QImage behind_;
    struct BlendedEdge {
        QRect place;
        QImage image;
    };
    std::vector<BlendedEdge> blended_;
    bool lineState_ = false;
    int restoreHeight_ = 0;
    // A move or a resize the user started: it ends when the window keeps still.
    bool userMoving_ = false;
    bool userResizing_ = false;
    QTimer settle_;
    std::optional<QPoint> movePointer_;  // where the pointer was at the last step of the user's move
    // Moving or resizing by hand where the window system does not do it.
    QPoint dragFrom_;
    QRect dragGeometry_;
    Qt::Edges dragEdges_;
    bool dragging_ = false;
    QWidget* languagePanel_ = nullptr;
    std::optional<TitleMenu> shownMenu_;
    bool movingShown_ =
        false;  // see-through while the user moves the window  // the title strip's menu opened last
};
