#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <span>

// The seven context menus as data. The view builds real menus from this table;
// an item whose command is not registered is shown disabled.
enum class MenuId { TextEditor, Table, Hex, Tray, Browser, Picture, Gutter };

namespace menuflag {
inline constexpr unsigned kHidden = 1;          // shown by code when its condition holds
inline constexpr unsigned kCheckable = 2;
inline constexpr unsigned kChecked = 4 | kCheckable;
inline constexpr unsigned kStartsDisabled = 8;
inline constexpr unsigned kHiddenSubmenu = 16;  // the sub-menu named by `path` is hidden
}  // namespace menuflag

struct MenuEntry {
    MenuId menu;
    const char* path;      // sub-menu path inside the menu, "" for the top level, "A/B" nested
    const char* caption;
    const char* shortcut;  // portable key sequence text, "" for none; some captions show it themselves
    const char* command;   // a cmd:: id
    unsigned flags = 0;
};

std::span<const MenuEntry> menuTable();
const char* menuName(MenuId menu);

// The menu whose shortcuts act while a document of this kind has the focus;
// false when the kind has none.
bool contextMenuFor(const QString& docKind, MenuId* menu);

// The browser menu is shared by several places; before it opens, the place under the
// pointer names its context ("favorites", "lastfiles", or empty for the general
// menu of the "AF" label and the title bar) and the menu shows the items that mean
// something there. Items and sub-menus not listed keep their state.
struct BrowserMenuLayout {
    QList<QPair<const char*, bool>> items;     // command id, visible
    QList<QPair<const char*, bool>> submenus;  // sub-menu path, visible
};
BrowserMenuLayout browserMenuLayout(const QString& context);
