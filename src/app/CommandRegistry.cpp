/*
 * Keeps one handler per command id; add comes first, and each addForContext wraps what is there,
 * so the latest view is asked first.
 */
#include "app/CommandRegistry.h"

void CommandRegistry::add(const QString& id, Handler handler) {
    Q_ASSERT_X(!handlers_.contains(id), "CommandRegistry::add", qPrintable(id));
    handlers_.insert(id, std::move(handler));
}

void CommandRegistry::addForContext(const QString& id, std::function<bool()> active, Handler handler) {
    // An unknown id gives an empty function; if the view is inactive too, nothing runs and run()
    // still returns true.
    Handler earlier = handlers_.value(id);
    handlers_.insert(
        id, [earlier = std::move(earlier), active = std::move(active), handler = std::move(handler)] {
            if (active())
                handler();
            else if (earlier)
                earlier();
        });
}

bool CommandRegistry::run(const QString& id) const {
    const auto it = handlers_.constFind(id);
    if (it == handlers_.constEnd()) return false;
    (*it)();
    return true;
}
