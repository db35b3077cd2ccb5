#pragma once

#include "app/StartArgs.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the command line asks for, decided before any window exists so that a
// mistyped option ends with the usage instead of a window that tries to open it.
struct CommandLine {
    enum class Action { Start, Help, Version, Convert, Diff, UsageError };
    Action action = Action::Start;
    StartArgs start;                // for Start
    QString convertIn, convertOut;  // for Convert
    QString diffOld, diffNew;       // for Diff
    QString error;                  // for UsageError: what was wrong, printable
};

// `arguments` are the raw arguments after the program name. Options start with
// "-"; after "--" every argument is a file name, so a file called "-x" can still
// be opened. Switches of the "/ess" kind and file names pass to parseStartArgs.
CommandLine readCommandLine(const QList<QByteArray>& arguments);

const char* usageText();
