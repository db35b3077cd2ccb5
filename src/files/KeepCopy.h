#pragma once

#include "core/Result.h"

#include <QDateTime>
#include <QString>

namespace versionstore {

// Puts `file` as it is on disk now into the store as a copy made at `when`, synced
// to disk before this returns, so that the file can then be overwritten in place. A
// copy of that name with other content moves the time on by a second; one with the
// same content is kept as it is. The copy is readable by no one the file is not.
// `keptAs`, when given, gets the copy's path.
Status keepFileCopy(const QString& store, const QString& file, const QDateTime& when,
                    QString* keptAs = nullptr);

}  // namespace versionstore
