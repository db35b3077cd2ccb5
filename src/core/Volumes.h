#pragma once

#include <QList>
#include <QString>

// The mounted real file systems, standing in for drive letters: "/" first, then
// the others in a stable order. The n-th volume takes the place of drive n.
struct Volume {
    QString rootPath;
    QString label;
    QString typeWord;  // "Local drive", "Fllopy drive", "Network drive", "LaserDisk drive", "RAM drive"
};

// One line of the mount table, as the system reports it.
struct MountEntry {
    QString rootPath;
    QString fsType;
    QString label;
};

QList<Volume> mountedVolumes();
// The volumes a mount table gives: pseudo file systems left out, each mount point
// once, and "/" first even when it is no mount point of its own (as in a chroot or
// a container), where it still holds the files.
QList<Volume> volumesFromMounts(const QList<MountEntry>& mounts);
// The type word for a file-system type name and mount point.
QString volumeTypeWord(const QString& fsType, const QString& rootPath);
