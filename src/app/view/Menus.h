#pragma once

#include "app/CommandRegistry.h"
#include "app/MenuTable.h"

#include <QHash>
#include <QList>
#include <QMenu>

#include <map>

// The real menus, built once from the menu table. An item whose command is not
// registered is disabled; items run their command through the registry.
class Menus {
public:
    Menus(const CommandRegistry& commands, QWidget* parent);

    QMenu* menu(MenuId id) const { return menus_.at(id); }
    // Every item that runs `command`, in every menu.
    QList<QAction*> actions(const char* command) const { return byCommand_.value(QLatin1String(command)); }
    void setVisible(const char* command, bool visible);
    void setEnabled(const char* command, bool enabled);
    void setChecked(const char* command, bool checked);
    void setCaption(const char* command, const QString& caption);
    // Shows the browser menu's items for the place it opens over.
    void applyBrowserContext(const QString& context);

private:
    std::map<MenuId, QMenu*> menus_;
    QHash<QString, QList<QAction*>> byCommand_;
    QHash<QString, QMenu*> submenus_;  // "menu number/path" → sub-menu
};
