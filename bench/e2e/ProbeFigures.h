#pragma once

#include <QElapsedTimer>
#include <QFile>

#include <cstring>

// Figures the probes print: a memory line of /proc/self/status ("VmRSS:",
// "VmHWM:") in MB, and a timer's milliseconds.
inline double memoryMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

inline double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }
