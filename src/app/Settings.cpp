#include "app/Settings.h"

#include "core/OwnFileText.h"

void Settings::open(const AppState& state) {
    size = ProfileFile(state.skinDir + QStringLiteral("size.ini"));
    color = ProfileFile(state.skinDir + QStringLiteral("color.ini"));
    options = ProfileFile(state.programDir + QStringLiteral("options.ini"));
    coord = ProfileFile(state.skinDir + QStringLiteral("coordinats.ini"));
}

void Settings::detach() { *this = Settings(); }

QString readSkinName(const QString& programDir) {
    Result<OwnLines> lines = readOwnLines(programDir + QStringLiteral("skins/skin_select.txt"));
    if (!lines || lines->lines.isEmpty()) return {};
    // A skin name is a folder name; never let the selector climb out of skins/.
    const QString name = lines->lines.first().trimmed();
    if (name.contains(u'/') || name.contains(u'\\') || name == u".." || name == u".") return {};
    return name;
}
