#include "app/view/Menus.h"

#include <QKeySequence>

Menus::Menus(const CommandRegistry& commands, QWidget* parent) {
    for (const MenuEntry& e : menuTable()) {
        QMenu*& top = menus_[e.menu];
        if (!top) top = new QMenu(parent);
        QMenu* target = top;
        QString key = QString::number(int(e.menu));
        for (const QString& part : QString::fromLatin1(e.path).split(u'/', Qt::SkipEmptyParts)) {
            key += u'/' + part;
            QMenu*& sub = submenus_[key];
            if (!sub) {
                sub = target->addMenu(part);
                if (e.flags & menuflag::kHiddenSubmenu) sub->menuAction()->setVisible(false);
            }
            target = sub;
        }
        const QString caption = QString::fromLatin1(e.caption);
        QAction* action = target->addAction(caption);
        const QString id = QLatin1String(e.command);
        // Shortcuts are shown (once: some captions carry their key already); the
        // window's key handling runs them, context first.
        if (*e.shortcut && !caption.endsWith(QLatin1String(e.shortcut))) {
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setCheckable(e.flags & menuflag::kCheckable);
        action->setChecked((e.flags & menuflag::kChecked) == menuflag::kChecked);
        action->setVisible(!(e.flags & menuflag::kHidden));
        action->setEnabled(commands.has(id) && !(e.flags & menuflag::kStartsDisabled));
        action->setData(id);
        QObject::connect(action, &QAction::triggered, action, [&commands, id] { commands.run(id); });
        byCommand_[id].append(action);
    }
}

void Menus::setVisible(const char* command, bool visible) {
    for (QAction* a : actions(command)) a->setVisible(visible);
}

void Menus::setEnabled(const char* command, bool enabled) {
    for (QAction* a : actions(command)) a->setEnabled(enabled);
}

void Menus::setChecked(const char* command, bool checked) {
    for (QAction* a : actions(command)) a->setChecked(checked);
}

void Menus::setCaption(const char* command, const QString& caption) {
    for (QAction* a : actions(command)) a->setText(caption);
}

void Menus::applyBrowserContext(const QString& context) {
    const BrowserMenuLayout layout = browserMenuLayout(context);
    const QString prefix = QString::number(int(MenuId::Browser)) + u'/';
    for (const auto& [command, visible] : layout.items) {
        for (QAction* a : actions(command)) {
            if (menus_.at(MenuId::Browser)->actions().contains(a)) a->setVisible(visible);
        }
    }
    for (const auto& [path, visible] : layout.submenus) {
        if (QMenu* sub = submenus_.value(prefix + QLatin1String(path)))
            sub->menuAction()->setVisible(visible);
    }
}
