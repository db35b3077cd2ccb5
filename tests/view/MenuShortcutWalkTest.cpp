// Every shortcut a menu shows, pressed where that menu's commands act, runs the
// item's command. The shortcut is taken from the menu table or, where the caption
// carries it ("Home Y-coordinats          Ctrl+Home"), from the caption.
#include "app/CommandIds.h"
#include "app/view/MainWindow.h"
#include "app/view/Menus.h"
#include "textmode/view/TextEditorWidget.h"
#include "mosa/view/PageViewWidget.h"
#include "support/TestSupport.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

QKeySequence shownShortcut(const MenuEntry& e) {
    if (*e.shortcut) return QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText);
    static const QRegularExpression trailingKey(QStringLiteral("\\s{2,}(\\S+)$"));
    const QRegularExpressionMatch m = trailingKey.match(QString::fromLatin1(e.caption));
    return m.hasMatch() ? QKeySequence(m.captured(1), QKeySequence::PortableText) : QKeySequence();
}

// The document kind under which a menu's shortcuts act. The tray menu's keys act
// window-wide: the hex view is the context whose own menu claims none of them. The
// browser menu's clipboard keys act on the focused field; of its fields only the
// text editor is built so far.
const char* contextOf(MenuId menu) {
    switch (menu) {
        case MenuId::TextEditor:
        case MenuId::Browser:
        case MenuId::Gutter:
            return "text";
        case MenuId::Table:
            return "mosa";
        case MenuId::Hex:
        case MenuId::Tray:
            return "hex";
        case MenuId::Picture:
            return "graphic";
    }
    return "text";
}

}  // namespace

TEST(MenuShortcutWalk, EveryShownShortcutRunsItsCommand) {
    Sandbox box;
    box.writeDefaultData();
    Shell shell;
    MainWindow window(shell);
    const QString file = box.path(QStringLiteral("docs/a.txt"));
    writeBytes(file, "abc");
    window.startUp(parseStartArgs({file}), box.environment());
    window.show();

    // Every command only records that it ran: no dialog opens, no mode changes.
    QStringList ran;
    CommandRegistry recorders;
    for (const QString& id : shell.commands.ids()) recorders.add(id, [&ran, id] { ran << id; });
    shell.commands = recorders;

    // Commands not built yet: their items are disabled and their keys do nothing.
    const std::set<QString> notBuilt = {
        cmd::GridMarkup,
    };
    std::set<QString> skipped;
    int pressed = 0;
    for (const MenuEntry& e : menuTable()) {
        const QKeySequence key = shownShortcut(e);
        if (key.isEmpty()) continue;
        const QString command = QLatin1String(e.command);
        if (!shell.commands.has(command)) {
            skipped.insert(command);
            continue;
        }
        shell.state().docKind = QLatin1String(contextOf(e.menu));
        QWidget* target = window.textEditor();
        if (shell.state().docKind == u"mosa") target = window.pageArea();
        if (shell.state().docKind == u"hex" || shell.state().docKind == u"graphic") target = window.hexEditor();
        ran.clear();
        QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
        EXPECT_TRUE(ran.contains(command))
            << menuName(e.menu) << " menu, \"" << e.caption << "\": " << key.toString().toStdString()
            << " ran " << ran.join(u',').toStdString();
        ++pressed;
    }
    EXPECT_GT(pressed, 20);
    EXPECT_EQ(skipped, notBuilt);  // a command built since then is walked, not skipped
    // A caption that carries its key shows it once, not again beside it.
    for (QAction* a : window.menus().actions(cmd::HomeY)) EXPECT_TRUE(a->shortcut().isEmpty());
}

TEST(MenuShortcutWalk, CaptionsThatShowAKeyCarryItInTheTable) {
    for (const MenuEntry& e : menuTable()) {
        const QKeySequence shown = shownShortcut(e);
        if (shown.isEmpty() || *e.shortcut) continue;
        ADD_FAILURE() << menuName(e.menu) << " menu, \"" << e.caption
                      << "\" shows a key the table does not bind";
    }
}
