#pragma once

#include "core/Result.h"

#include <QString>

// The six-line file that all running copies share: program name, version, program
// directory, executable, the file slot ("filename" when empty) and the parameter
// slot. A copy asking for a duplicate puts a path in the file slot; the next copy
// that starts shows that file and empties the slot.
namespace handoff {

inline const QString kVersion = QStringLiteral("3.01");
inline const QString kEmptyFileSlot = QStringLiteral("filename");

QString path(const QString& windowsDir);

struct EnsureResult {
    bool registerWithLauncher = false;  // the file was created or its version renewed
};

// Creates the file when it is missing, renews an older version line, and keeps the
// directory and executable lines pointing at this installation.
Result<EnsureResult> ensure(const QString& windowsDir, const QString& programDir,
                            const QString& executable);

// Returns the path in the file slot (empty when there is none) and empties it.
Result<QString> consumeFileSlot(const QString& windowsDir);

Status putFileSlot(const QString& windowsDir, const QString& file);

// kickoff.ini lists the launcher's entry files under "[sets]"; the "title=Quillbox"
// line of each existing entry file is brought to this version.
void registerWithLauncher(const QString& windowsDir);

// Every line of a hand-off file is one value: a name with a line break in it would
// shift the lines after it for every program that reads the file. Failure, naming
// `what`, when `value` holds one.
Status refuseBreaks(const QString& what, const QString& value);

// The line after the update; the line itself when it needs none.
QString launcherTitleLine(const QString& line);

}  // namespace handoff
