#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Every user command and internal routine is registered once, by its stable id;
// menus, shortcuts, the toolbar and command files run commands through here.
class CommandRegistry {
public:
    using Handler = std::function<void()>;

    void add(const QString& id, Handler handler);
    // A further handler for a command another view already offers (Copy, Paste):
    // it runs while `active` says its view is the one up, the earlier one otherwise.
    void addForContext(const QString& id, std::function<bool()> active, Handler handler);
    bool has(const QString& id) const { return handlers_.contains(id); }
    // Runs the command synchronously; false when no command has that id.
    bool run(const QString& id) const;
    QStringList ids() const { return handlers_.keys(); }

private:
    QHash<QString, Handler> handlers_;
};
