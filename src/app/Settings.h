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
    void detach();
};

// The skin named by programDir/skins/skin_select.txt, empty when there is none.
QString readSkinName(const QString& programDir);
