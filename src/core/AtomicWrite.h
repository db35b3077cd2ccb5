#pragma once

#include "core/FileRead.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>

// Writes a whole file so that it is either the old file or the new one, never a
// mix: the bytes go to a temporary file in the same directory, are flushed, and
// replace the target by rename. The old file's permissions are kept. On failure
// the old file is untouched and the message names the path and the reason.
Status writeFileAtomically(const QString& path, const QByteArray& bytes);
