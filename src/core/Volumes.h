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

QList<Volume> mountedVolumes();
// The type word for a file-system type name and mount point.
QString volumeTypeWord(const QString& fsType, const QString& rootPath);
