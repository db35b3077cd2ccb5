#pragma once

#include "app/AppState.h"
#include "app/CommandRegistry.h"
#include "app/MenuTable.h"

#include <QStringList>
#include <Qt>

// A key press as the window sees it, before the focused control does.
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool mKeyHeld = false;  // the M key is down (Alt+P with M held opens the popup menu)
};

// The command a menu of the focused context takes this key for, or an empty string.
// Only registered commands count: a key of a command not built yet goes on to the
// window key table.
QString menuShortcutCommand(MenuId menu, const KeyStroke& stroke, const CommandRegistry& commands);

struct WindowKeyContext {
    const AppState& state;
    bool cellEditing = false;  // a cell's text is being edited
};

// The rows of the window key table that apply, in table order.
QStringList windowKeyCommands(const KeyStroke& stroke, const WindowKeyContext& context);
