#include "app/CommandRegistry.h"

void CommandRegistry::add(const QString& id, Handler handler) {
    Q_ASSERT_X(!handlers_.contains(id), "CommandRegistry::add", qPrintable(id));
    handlers_.insert(id, std::move(handler));
}

bool CommandRegistry::run(const QString& id) const {
    const auto it = handlers_.constFind(id);
    if (it == handlers_.constEnd()) return false;
    (*it)();
    return true;
}
