#pragma once

#include "app/CommandRegistry.h"
#include "app/MenuTable.h"

#include <QHash>
#include <QList>
#include <QMenu>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The real menus of the menu table. Each menu is built the first time it is asked
// for; the marks set before that (enabled, checked, shown, caption, help text) are
// kept per command and given to its items when they are made. An item whose
// command is not registered is disabled; items run their command through the
// registry.
class Menus {
public:
    Menus(const CommandRegistry& commands, QWidget* parent);

    QMenu* menu(MenuId id);
    // Every item that runs `command`, in every menu, in the table's order.
    QList<QAction*> actions(const char* command);
    void setVisible(const char* command, bool visible);
    void setEnabled(const char* command, bool enabled);
    void setChecked(const char* command, bool checked);
    void setCaption(const char* command, const QString& caption);
    // A help text for the command's items; a menu holding such an item shows them.
    void setToolTip(const char* command, const QString& text);
    // Shows the browser menu's items for the place it opens over.
    void applyBrowserContext(const QString& context);
    bool built(MenuId id) const { return menus_.count(id) != 0; }

private:
    struct Marks {
        std::optional<bool> visible, enabled, checked;
        std::optional<QString> caption, toolTip;
    };
    void build(MenuId id);
    void mark(const char* command, const std::function<void(Marks&)>& set);
    void applyMarks(QAction* action, const Marks& marks);
    static void showToolTips(QAction* item);

    const CommandRegistry& commands_;
    QWidget* parent_;
    std::map<MenuId, QMenu*> menus_;
    std::vector<QAction*> items_;                  // per table entry, null until its menu is built
    QHash<QString, QList<int>> entriesByCommand_;  // command → table entries
    QHash<QString, Marks> marks_;
    QHash<QString, QMenu*> submenus_;  // "menu number/path" → sub-menu
};
