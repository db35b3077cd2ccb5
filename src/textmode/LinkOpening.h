#pragma once

#include "app/AppContext.h"

#include <QUrl>

#include <functional>

// A click on a link in the text: web and mail addresses and existing documents go to
// the system's opener; anything else is refused with a message.
using UrlOpener = std::function<void(const QUrl&)>;
void openTextLink(AppContext& app, const QString& link, const UrlOpener& open);
