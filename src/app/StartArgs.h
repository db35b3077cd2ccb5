#pragma once

#include <QString>
#include <QStringList>

// Where this copy of the program lives.
struct StartEnvironment {
    QString programDir;  // per-user program directory, trailing "/"
    QString systemDir;   // shared system directory
    QString dataDir;     // installed default data used to seed programDir
    QString executable;
    QString defaultVersionStoreDir;
    QString homeDir;
};

// The directories of this user and this installation, and the running program.
StartEnvironment currentStartEnvironment();

struct StartArgs {
    bool readOnlyView = false;
    bool plainLayout = false;
    QString filePath;
    QString startMessage;  // shown once the window is up: an argument that could not be used
};

// Only the first two arguments count; a path in the second is ignored.
StartArgs parseStartArgs(const QStringList& arguments);
