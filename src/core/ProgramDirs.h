#pragma once

#include "core/Result.h"

#include <QString>

// Where the program keeps its files on this system.
namespace programdirs {

// The per-user program directory (settings, history, command files, skins,
// templates): $QUILLBOX_HOME, else $XDG_DATA_HOME/quillbox. With a trailing "/".
QString programDir();
// Shared with the sibling programs (hand-off file, marker files, kickoff.ini):
// $QUILLBOX_SYSTEM_DIR, else $XDG_CONFIG_HOME. Without a trailing "/".
QString systemDir();
// Default root of the version store: $XDG_STATE_HOME/quillbox/BackToPast.
QString defaultVersionStoreDir();
// The installed default data: share/quillbox beside the program's bin directory.
QString defaultDataDir();

// Copies every file of `dataDir` that `programDir` lacks; never overwrites a file
// the user already has.
Status seedProgramDir(const QString& dataDir, const QString& programDir);

// Joins a directory and a relative name read from a data file; "\" and "/" are
// accepted alike in the name.
QString joinPath(const QString& dir, const QString& relative);

// Leaves a file readable and writable by its owner only.
void restrictToOwner(const QString& path);

}  // namespace programdirs
