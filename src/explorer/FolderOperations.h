#pragma once

#include "core/JobControl.h"
#include "core/Result.h"

#include <QString>

// What the explorer's folder and file commands do to the file system. Each
// failure comes back with the system's reason; nothing is ever written over.
namespace folderops {

// A name in `dir` that is not taken: `name`, else "name (2)", "name (3)" ...
QString freeName(const QString& dir, const QString& name);

// Makes a folder "New directory" (or the next free name) in `dir`; its path.
Result<QString> createFolder(const QString& dir);

// Removes `dir` when it is empty; a folder with anything in it stays.
Status deleteEmptyFolder(const QString& dir);

// Copies the folder `source` with everything in it into `targetDir`, under its
// own name or the next free one; the path made. Symbolic links are copied as
// links. A stop (JobControl) or a failure removes what this copy made.
Result<QString> copyFolderInto(const QString& source, const QString& targetDir, JobControl& job);

// Moves a file to the desktop's trash, where it can be brought back from.
Status moveToTrash(const QString& path);
// Deletes a file for good (after the user said so).
Status deleteFile(const QString& path);

}  // namespace folderops
