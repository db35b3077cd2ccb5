#include "app/RuntimeFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

QString RuntimeFonts::add(const QString& fontFile) {
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0) return {};
    ids_.append(id);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

void RuntimeFonts::releaseAll() {
    // The font database belongs to the GUI application; without one there is nothing to release.
    if (ids_.isEmpty()) return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ids_.clear();
        return;
    }
    for (int id : ids_) QFontDatabase::removeApplicationFont(id);
    ids_.clear();
}
