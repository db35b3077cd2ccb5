/*
 * Builds the list of volumes shown to the user from the system's mount table. The system query
 * only collects plain entries; filtering, naming and sorting are done on that list, so they can
 * run on any mounts given to them. The result always contains "/" and has it first.
 */
#include "core/Volumes.h"

#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool isPseudo(const QString& fs) {
    static const QSet<QString> kPseudo = {
        "proc",     "sysfs",  "devpts",   "cgroup",   "cgroup2", "securityfs", "debugfs",
        "tracefs",  "pstore", "bpf",      "mqueue",   "hugetlbfs", "configfs", "fusectl",
        "binfmt_misc", "autofs", "devtmpfs", "efivarfs", "nsfs",  "rpc_pipefs", "overlay-pseudo"};
    return kPseudo.contains(fs);
}

}  // namespace

QString volumeTypeWord(const QString& fsType, const QString& rootPath) {
    static const QSet<QString> kNetwork = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs",
                                           "9p",  "afs",  "ceph", "glusterfs"};
    static const QSet<QString> kOptical = {"iso9660", "udf"};
    static const QSet<QString> kRam = {"tmpfs", "ramfs"};
    // The file system type is tested before the path, so an "iso9660" disc under "/media/" is
    // named by its type and not by where it is mounted.
    if (kRam.contains(fsType)) return QStringLiteral("RAM drive");
    if (kNetwork.contains(fsType)) return QStringLiteral("Network drive");
    if (kOptical.contains(fsType)) return QStringLiteral("LaserDisk drive");
    if (rootPath.startsWith(QLatin1String("/media/")) || rootPath.startsWith(QLatin1String("/run/media/")))
        return QStringLiteral("Fllopy drive");
    return QStringLiteral("Local drive");
}

QList<Volume> volumesFromMounts(const QList<MountEntry>& mounts) {
    QList<Volume> out;
    QSet<QString> seen;
    for (const MountEntry& m : mounts) {
        // When two mounts share a root path, the first one kept wins. A skipped pseudo file system
        // does not mark its path as seen, so a real one there still counts.
        if (m.rootPath.isEmpty() || isPseudo(m.fsType) || seen.contains(m.rootPath)) continue;
        seen.insert(m.rootPath);
        out.append({m.rootPath, m.label, volumeTypeWord(m.fsType, m.rootPath)});
    }
    // An empty type matches no set, so this entry gets the "Local drive" word.
    if (!seen.contains(QStringLiteral("/"))) out.append({QStringLiteral("/"), QString(), volumeTypeWord({}, "/")});
    // "/home", "/", "/boot" come out as "/", "/boot", "/home".
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) {
        if ((a.rootPath == u"/") != (b.rootPath == u"/")) return a.rootPath == u"/";
        return a.rootPath < b.rootPath;
    });
    return out;
}

QList<Volume> mountedVolumes() {
    QList<MountEntry> mounts;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (s.isValid()) mounts.append({s.rootPath(), QString::fromLatin1(s.fileSystemType()), s.name()});
    }
    return volumesFromMounts(mounts);
}
