#pragma once

#include "commands/MenuCommands.h"

#include <QWidget>

// The drawn menu panel of a command file's menu, placed by whoever opens it. The
// entry under the pointer is highlighted; a press runs its command word; the
// pointer leaving the panel, a press elsewhere or Esc puts it away. A menu taller
// than the window shows the rows that fit; the wheel and the arrow keys bring the
// others in, and Enter runs the highlighted entry.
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
    // The entry in the top row (0 unless the menu is taller than the window).
    int firstShown() const { return first_; }
    const vorn::CommandTable& table() const { return table_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(int entry);
    int entryAt(QPoint p) const;
    int rowsShown() const;
    void scrollTo(int first);
    void step(int delta);
    // Closes the panel and runs the entry; nothing for a separator or no entry.
    void runEntry(int entry);

    CommandMenus& menus_;
    vorn::CommandTable table_;
    int hovered_ = -1;
    int first_ = 0;
};
