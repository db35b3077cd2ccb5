#pragma once

#include "app/AppState.h"
#include "core/ProfileFile.h"

// The four settings files and the skin selector. Reads of a file that is not there
// give the caller's default; in plain layout none is opened and writes go nowhere.
struct Settings {
    ProfileFile options;  // programDir/options.ini
    ProfileFile size;     // skinDir/size.ini
    ProfileFile color;    // skinDir/color.ini
    ProfileFile coord;    // skinDir/coordinats.ini

    void open(const AppState& state);
    // One message for the files that are there but could not be read; empty when
    // every file could be read.
    QString unreadableFiles() const;
    void detach();
};

// The skin named by programDir/skins/skin_select.txt, empty when there is none.
QString readSkinName(const QString& programDir);

inline const QString kDefaultSkinName = QStringLiteral("Standard");

struct SkinChoice {
    QString name;
    QString dir;   // programDir + "skins/" + name + "/", empty when there is no skin at all
    QString note;  // for the status line when the selected skin could not be used
};

// The selected skin when its folder is there, else the default skin: settings read
// from a folder that is missing would paint grey text on grey.
SkinChoice chooseSkin(const QString& programDir);
