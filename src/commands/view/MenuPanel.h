#pragma once

#include "commands/MenuCommands.h"

#include <QWidget>

// The drawn menu panel of a command file's menu, placed by whoever opens it. The
// entry under the pointer is highlighted; a press runs its command word; the
// pointer leaving the panel, a press elsewhere or Esc puts it away.
class MenuPanel : public QWidget {
    Q_OBJECT
public:
    MenuPanel(CommandMenus& menus, QWidget* window);
    ~MenuPanel() override;

    // `ShowMenuPanel` at `topLeft` in the window, kept inside the window.
    void showMenu(vorn::CommandTable table, QPoint topLeft);
    void closeMenu();
    bool isUp() const { return isVisible(); }
    int hovered() const { return hovered_; }
    const vorn::CommandTable& table() const { return table_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(int entry);

    CommandMenus& menus_;
    vorn::CommandTable table_;
    int hovered_ = -1;
};
