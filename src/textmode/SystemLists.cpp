/*
 * Gathers lists of names from the system: a user's processes from the proc directory, mount points
 * from the volume list, and font families from Qt. Each call queries afresh and keeps nothing
 * between calls.
 */
#include "textmode/SystemLists.h"

#include "core/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

#include <algorithm>

#include <unistd.h>

namespace textfn {

QStringList runningPrograms(const QString& procDir, uid_t owner) {
    QList<qint64> pids;
    for (const QString& entry : QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        // Directories whose names are not numbers belong to no process and are skipped.
        const qint64 pid = entry.toLongLong(&number);
        if (number) pids << pid;
    }
    // Sorted as numbers, since by name "10" would come before "9".
    std::sort(pids.begin(), pids.end());
    QStringList out;
    QSet<QString> seen;
    for (const qint64 pid : pids) {
        const QString dir = procDir + u'/' + QString::number(pid);
        // A process's directory belongs to the user it runs as.
        if (QFileInfo(dir).ownerId() != owner) continue;
        QFile comm(dir + QStringLiteral("/comm"));
        // A process may end between the listing and the read: it is then left out.
        if (!comm.open(QIODevice::ReadOnly)) continue;
        const QString name = QString::fromUtf8(comm.read(256)).trimmed();
        // Duplicates are checked after the owner, so another user's process of the same name hides
        // nothing.
        if (name.isEmpty() || seen.contains(name)) continue;
        seen.insert(name);
        out << name;
    }
    return out;
}

QStringList runningPrograms() {
    return runningPrograms(QStringLiteral("/proc"), getuid());
}

QStringList accessibleVolumes() {
    QStringList out;
    for (const Volume& v : mountedVolumes()) out << v.rootPath;
    return out;
}

QStringList systemFonts() {
    // Qt's font database needs a QGuiApplication to exist first.
    return QFontDatabase::families();
}

}  // namespace textfn
