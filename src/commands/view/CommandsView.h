#pragma once

#include "app/CommandRegistry.h"
#include "commands/MenuCommands.h"

#include <QObject>
#include <QRect>

#include <functional>

class HistoryHint;
class MenuPanel;
class PictureStrip;
class QColor;
class ToolbarStrip;

// The window's command surfaces: the main toolbar, the drawn menu panel of the
// command files, the zoom strip beside the text editor and the mini-navigation
// strip in the status area.
class CommandsView : public QObject {
    Q_OBJECT
public:
    // `builtInMenu` opens the program's own menu where a command file is not read.
    CommandsView(CommandMenus& menus, CommandRegistry& commands, QWidget* window,
                 std::function<void(vorn::MenuFile, QPoint)> builtInMenu);

    // The sprite sheet and the strip pictures of the skin; an empty skin draws plain boxes.
    void setSkin(const QString& skinDir, const QColor& stripBackground);
    // The history hint's outline and text.
    void setHintColors(const QColor& outline, const QColor& text);
    // Opens a command file's menu at `at` in the window; its built-in menu where the
    // file is not read.
    void openMenu(vorn::MenuFile file, QPoint at);

    // The toolbar at the top left, the mini-navigation strip along the status strip.
    void place(QRect toolbar, QRect statusStrip, QRect editorArea, bool shown);
    // The zoom strip follows the pointer (window coordinates) in text mode, and over
    // the read page while one is shown.
    void pointerMoved(QPoint windowPos, bool textMode, bool panelUp, bool readPage = false);
    // The pointer is over the status labels, or left them.
    void showMiniNav(bool show);
    // The pointer left a status label: the strip goes unless the pointer went onto it.
    void statusLabelLeft();

    // The editor's font size, for the zoom strip.
    std::function<int()> fontSize;
    std::function<void(int)> setFontSize;
    // The read page's zoom, for the zoom strip over it.
    std::function<int()> readZoom;
    std::function<void(int)> setReadZoom;
    // The full history's paths, newest first, for the history hint.
    std::function<QStringList()> historyPaths;

    ToolbarStrip* toolbar() const { return toolbar_; }
    MenuPanel* menuPanel() const { return panel_; }
    PictureStrip* zoomStrip() const { return zoom_; }
    PictureStrip* miniNav() const { return nav_; }
    HistoryHint* historyHint() const { return hint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHistoryHint(bool show);

    CommandMenus& menus_;
    CommandRegistry& commands_;
    QWidget* window_;
    std::function<void(vorn::MenuFile, QPoint)> builtInMenu_;
    ToolbarStrip* toolbar_ = nullptr;
    MenuPanel* panel_ = nullptr;
    PictureStrip* zoom_ = nullptr;
    PictureStrip* nav_ = nullptr;
    HistoryHint* hint_ = nullptr;
    QRect editorArea_;
    bool readPage_ = false;  // the strip stands over the read page
};
