#pragma once

// What the system says of this process's memory, for the benchmarks.

#include <QByteArray>
#include <QFile>

// A "VmRSS" or "VmHWM" figure of this process, in KiB; -1 where unknown.
inline long StatusKiB(const QByteArray &Field)
{
    QFile Status("/proc/self/status");
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith(Field + ':'))
            return Line.mid(Field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
