/*
 * Turns the rows of the menu table into QMenu trees, one menu at a time on first request. A row's
 * index ties everything together: the constructor files it under its command, and build() stores
 * the finished action at the same index in items_. The setters all pass through mark(), which
 * records the state per command and updates actions that already exist, while build() lays the
 * recorded state over the table's flags. applyBrowserContext() sets visibility directly and
 * records nothing.
 */
#include "app/view/Menus.h"

#include <QKeySequence>

Menus::Menus(const CommandRegistry& commands, QWidget* parent) : commands_(commands), parent_(parent) {
    const auto table = menuTable();
    items_.assign(table.size(), nullptr);
    for (int i = 0; i < int(table.size()); ++i) entriesByCommand_[QLatin1String(table[i].command)].append(i);
}

QMenu* Menus::menu(MenuId id) {
    build(id);
    return menus_.at(id);
}

void Menus::build(MenuId id) {
    if (menus_.count(id)) return;
    QMenu* top = menus_[id] = new QMenu(parent_);
    const auto table = menuTable();
    for (int i = 0; i < int(table.size()); ++i) {
        const MenuEntry& e = table[i];
        if (e.menu != id) continue;
        QMenu* target = top;
        QString key = QString::number(int(e.menu));
        // Walks the path one level at a time, reusing sub-menus by key: in menu number 2, "A/B"
        // looks up "2/A" and then "2/A/B". The number keeps equal paths of different menus apart.
        for (const QString& part : QString::fromLatin1(e.path).split(u'/', Qt::SkipEmptyParts)) {
            key += u'/' + part;
            QMenu*& sub = submenus_[key];
            if (!sub) {
                sub = target->addMenu(part);
                // Takes effect only on levels this row creates; a sub-menu made by an earlier row
                // keeps its visibility.
                if (e.flags & menuflag::kHiddenSubmenu) sub->menuAction()->setVisible(false);
            }
            target = sub;
        }
        const QString caption = QString::fromLatin1(e.caption);
        QAction* action = target->addAction(caption);
        const QString command = QLatin1String(e.command);
        // Shortcuts are shown (once: some captions carry their key already); the
        // window's key handling runs them, context first.
        if (*e.shortcut && !caption.endsWith(QLatin1String(e.shortcut))) {
            action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setCheckable(e.flags & menuflag::kCheckable);
        action->setChecked((e.flags & menuflag::kChecked) == menuflag::kChecked);
        action->setVisible(!(e.flags & menuflag::kHidden));
        // The registry is asked once, at build time, so a command should be registered before its
        // menu is first requested.
        action->setEnabled(commands_.has(command) && !(e.flags & menuflag::kStartsDisabled));
        action->setData(command);
        // The lambda keeps a reference to the registry, which must therefore outlive the actions,
        // but its own copy of the command.
        QObject::connect(action, &QAction::triggered, action,
                         [&commands = commands_, command] { commands.run(command); });
        // Marks come after the flags so that they override the table's defaults.
        if (auto marks = marks_.constFind(command); marks != marks_.constEnd()) {
            applyMarks(action, *marks);
            if (marks->toolTip) showToolTips(action);
        }
        items_[i] = action;
    }
}

void Menus::applyMarks(QAction* action, const Marks& marks) {
    if (marks.visible) action->setVisible(*marks.visible);
    if (marks.enabled) action->setEnabled(*marks.enabled);
    if (marks.checked) action->setChecked(*marks.checked);
    if (marks.caption) action->setText(*marks.caption);
    if (marks.toolTip) action->setToolTip(*marks.toolTip);
}

// The (sub-)menu an item was added to shows the help texts of its items.
void Menus::showToolTips(QAction* item) {
    if (auto* holder = qobject_cast<QMenu*>(item->parent())) holder->setToolTipsVisible(true);
}

// Builds each menu that holds the command, so the returned pointers are never null; an unknown
// command gives an empty list.
QList<QAction*> Menus::actions(const char* command) {
    QList<QAction*> found;
    const auto table = menuTable();
    for (int i : entriesByCommand_.value(QLatin1String(command))) {
        build(table[i].menu);
        found.append(items_[i]);
    }
    return found;
}

// Built items take a mark at once; items still to be made take it when they are.
void Menus::mark(const char* command, const std::function<void(Marks&)>& set) {
    const QString id = QLatin1String(command);
    set(marks_[id]);
    // A fresh Marks carries just the new change. Applying the stored one would also bring back
    // older marks, such as a visibility that applyBrowserContext() has since changed.
    Marks change;
    set(change);
    for (int i : entriesByCommand_.value(id)) {
        if (QAction* a = items_[i]) applyMarks(a, change);
    }
}

void Menus::setVisible(const char* command, bool visible) {
    mark(command, [&](Marks& m) { m.visible = visible; });
}

void Menus::setEnabled(const char* command, bool enabled) {
    mark(command, [&](Marks& m) { m.enabled = enabled; });
}

void Menus::setChecked(const char* command, bool checked) {
    mark(command, [&](Marks& m) { m.checked = checked; });
}

void Menus::setCaption(const char* command, const QString& caption) {
    mark(command, [&](Marks& m) { m.caption = caption; });
}

void Menus::setToolTip(const char* command, const QString& text) {
    mark(command, [&](Marks& m) { m.toolTip = text; });
    for (int i : entriesByCommand_.value(QLatin1String(command))) {
        if (items_[i]) showToolTips(items_[i]);
    }
}

void Menus::applyBrowserContext(const QString& context) {
    QMenu* browser = menu(MenuId::Browser);
    const BrowserMenuLayout layout = browserMenuLayout(context);
    const QString prefix = QString::number(int(MenuId::Browser)) + u'/';
    const auto table = menuTable();
    for (const auto& [command, visible] : layout.items) {
        for (int i : entriesByCommand_.value(QLatin1String(command))) {
            QAction* a = items_[i];
            // A command can have rows in other menus or inside sub-menus; only items directly in
            // the browser menu are switched here.
            if (table[i].menu == MenuId::Browser && browser->actions().contains(a)) a->setVisible(visible);
        }
    }
    for (const auto& [path, visible] : layout.submenus) {
        if (QMenu* sub = submenus_.value(prefix + QLatin1String(path)))
            sub->menuAction()->setVisible(visible);
    }
}
