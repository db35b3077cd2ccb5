/*
 * Turns a key press into command names along two separate paths. One searches the rows of a single
 * menu for a shortcut equal to the press and stops at the first registered command; the other runs
 * a fixed series of tests against the document kind, the page and the editing state, and can
 * return several names for one press. Neither path runs a command or changes any state.
 */
#include "app/KeyTable.h"

#include "app/CommandIds.h"

#include <QKeySequence>

namespace {

bool is(const KeyStroke& s, int key, Qt::KeyboardModifiers mods) {
    // Once the keypad bit is dropped the compare is exact: Ctrl+Alt+F does not pass a test for
    // Ctrl+F alone.
    const Qt::KeyboardModifiers relevant =
        s.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    return s.key == key && relevant == mods;
}

}  // namespace

QString menuShortcutCommand(MenuId menu, const KeyStroke& stroke, const CommandRegistry& commands) {
    // With the keypad bit kept, Ctrl with the keypad's Home would not equal the parsed
    // "Ctrl+Home".
    const Qt::KeyboardModifiers mods = stroke.modifiers & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(mods, Qt::Key(stroke.key)));
    for (const MenuEntry& e : menuTable()) {
        // The row's flags are not looked at, so a hidden row still answers its key once its
        // command is registered.
        if (e.menu != menu || !*e.shortcut || !commands.has(QLatin1String(e.command))) continue;
        if (QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText) == pressed)
            return QString::fromLatin1(e.command);
    }
    return {};
}

QStringList windowKeyCommands(const KeyStroke& s, const WindowKeyContext& c) {
    using Qt::AltModifier;
    using Qt::ControlModifier;
    const auto ctrlAlt = ControlModifier | AltModifier;
    const AppState& st = c.state;
    QStringList out;
    if (is(s, Qt::Key_Backspace, AltModifier)) out << cmd::Back;
    // Ctrl+Alt+F gives FindReplace here and AdditionalFunctions from the next test, in that order.
    if (is(s, Qt::Key_F, ControlModifier) || is(s, Qt::Key_F, ctrlAlt)) out << cmd::FindReplace;
    if (is(s, Qt::Key_F, ctrlAlt)) out << cmd::AdditionalFunctions;
    if (st.pageView == QLatin1String("txtpicview")) {
        if (is(s, Qt::Key_Down, {})) out << cmd::ReadModeDown;
        if (is(s, Qt::Key_Up, {})) out << cmd::ReadModeUp;
    }
    if (is(s, Qt::Key_F2, {}) && st.docKind != words::kMosa) out << cmd::FocusCommandBar;
    // The table menu carries Ctrl+I; a text's information is reached by the same key.
    if (is(s, Qt::Key_I, ControlModifier) && st.docKind == words::kText) out << cmd::FileInformation;
    if (is(s, Qt::Key_Escape, {}) && !c.cellEditing) out << cmd::Exit;
    if (is(s, Qt::Key_F3, {})) {
        if (st.docKind == words::kMosa) out << cmd::GridInspector;
        else if (st.docKind == words::kText) out << cmd::QuickSearchNext;
    }
    if (is(s, Qt::Key_P, AltModifier) && s.mKeyHeld) out << cmd::PopupMenu;
    if (is(s, Qt::Key_W, ctrlAlt)) out << cmd::OpenNewWindow;
    if (is(s, Qt::Key_N, ctrlAlt)) out << cmd::DuplicateInNewWindow;
    if (is(s, Qt::Key_A, ctrlAlt)) out << cmd::AlwaysOnTop;
    if (is(s, Qt::Key_M, ctrlAlt)) out << cmd::PopupMenu;
    if (is(s, Qt::Key_E, ctrlAlt)) out << cmd::TogglePlainLayout;
    // The desktop's keys for a window's menu.
    if (is(s, Qt::Key_F10, {}) || is(s, Qt::Key_Menu, {})) out << cmd::MainMenu;
    return out;
}
