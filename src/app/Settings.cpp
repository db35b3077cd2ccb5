/*
 * Finds the folder of the selected skin and ties the four settings files to their paths. The
 * directory that chooseSkin returns has the form open needs for skinDir, with its closing slash.
 * After open, unreadableFiles gathers the read failures into one text, and detach drops all four
 * files together.
 */
#include "app/Settings.h"

#include "core/LineFile.h"
#include "core/MessageText.h"

#include <QFileInfo>

void Settings::open(const AppState& state) {
    size = ProfileFile(state.skinDir + QStringLiteral("size.ini"));
    color = ProfileFile(state.skinDir + QStringLiteral("color.ini"));
    options = ProfileFile(state.programDir + QStringLiteral("options.ini"));
    coord = ProfileFile(state.skinDir + QStringLiteral("coordinats.ini"));
}

// Assigning a fresh object resets the four members in one step, so a file added to the struct
// later is covered too.
void Settings::detach() { *this = Settings(); }

QString Settings::unreadableFiles() const {
    QStringList problems;
    for (const ProfileFile* f : {&options, &size, &color, &coord}) {
        if (Status s = f->readStatus(); !s) problems.append(s.message());
    }
    return problems.join(u'\n');
}

QString readSkinName(const QString& programDir) {
    Result<LineFile> lines = LineFile::read(programDir + QStringLiteral("skins/skin_select.txt"));
    if (!lines || lines->lines().isEmpty()) return {};
    // A skin name is a folder name; never let the selector climb out of skins/.
    const QString name = lines->lines().first().trimmed();
    // The name "." must go as well: skins/. is an existing folder, so the isDir test in chooseSkin
    // would accept it.
    if (name.contains(u'/') || name.contains(u'\\') || name == u".." || name == u".") return {};
    return name;
}

SkinChoice chooseSkin(const QString& programDir) {
    const QString skins = programDir + QStringLiteral("skins/");
    // The raw line is read apart from readSkinName, which answers empty both for no selection and
    // for a refused name. With "../x" the name is empty but selected is not, so the note can still
    // quote it.
    Result<LineFile> selector = LineFile::read(skins + QStringLiteral("skin_select.txt"));
    const QString selected =
        selector && !selector->lines().isEmpty() ? selector->lines().first().trimmed() : QString();
    const QString name = readSkinName(programDir);
    // An empty name would test skins/ itself, which is a folder, so it is ruled out first.
    if (!name.isEmpty() && QFileInfo(skins + name).isDir()) return {name, skins + name + u'/', {}};

    SkinChoice c;
    if (QFileInfo(skins + kDefaultSkinName).isDir()) {
        c.name = kDefaultSkinName;
        c.dir = skins + kDefaultSkinName + u'/';
    }
    // A missing or blank selector is no error: the default is taken and the note stays empty.
    if (!selected.isEmpty()) {
        c.note = QStringLiteral("The skin \"%1\" was not found; %2")
                     .arg(escapedForMessage(selected),
                          c.name.isEmpty() ? QStringLiteral("no skin is used")
                                           : QStringLiteral("the default skin \"%1\" is used").arg(c.name));
    }
    return c;
}
