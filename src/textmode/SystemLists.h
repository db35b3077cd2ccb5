#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// The system lists of the additional functions, as this system has them.
namespace textfn {

// The names of the running processes of user `owner`, each once, in the order of
// their process numbers; read from `procDir` (the proc file system).
QStringList runningPrograms(const QString& procDir, uid_t owner);
// The same for the user running this program.
QStringList runningPrograms();
// The mount points of the mounted real file systems, "/" first.
QStringList accessibleVolumes();
// The families of the installed fonts, in the font database's order.
QStringList systemFonts();

}  // namespace textfn
