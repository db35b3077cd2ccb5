#pragma once

#include "core/Result.h"

#include <QString>
#include <QUrl>

// What the program may hand to the system's opener (the desktop's "open with the
// default application"). That opener runs launchers, scripts and programs, so a
// link in a document must never reach it with one: a table could carry
// openurl(evil.desktop) beside itself and run its command on two clicks.
//
// Accepted: http and https addresses with a host, mailto addresses, and local
// documents (pages, pictures, sound and video, PDF, office documents, plain
// text). Refused with a message: other address schemes, files that are missing
// or not regular files, files with an execute bit, and files whose type by name
// or by content is a program, a script or a launcher.

// The address to open for a link target as a document names it; a relative path
// is taken from `baseDir` (with its trailing "/"), and "\" counts as "/".
Result<QUrl> systemOpenTarget(const QString& target, const QString& baseDir);

// The same judgement for a local file alone.
Status checkDocumentForSystemOpen(const QString& path);
