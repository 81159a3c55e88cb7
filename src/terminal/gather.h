#pragma once

// Which videos the terminal mode's arguments name, and where each one's MP3 goes.

#include "reasons.h"

#include <QList>
#include <QString>
#include <QStringList>

// A video to convert. Both paths are absolute; OutputDir has no trailing
// separator unless it is a file system's root.
struct PlannedSource {
    QString Source;
    QString OutputDir;
};

// An argument left out, and why.
struct SkippedArgument {
    enum Why { Missing, NotFileOrFolder };
    QString Argument;
    Why What = Missing;
};

// "missing" or "not-a-file-or-folder", for scripts.
QString SkipCode(SkippedArgument::Why What);
// "no such file or folder" or "not a file or folder".
QString SkipReason(SkippedArgument::Why What, Wording How = Wording::Local);

struct Gathered {
    QList<PlannedSource> Sources;
    QList<SkippedArgument> Skipped;
};

// The name ends in one of the videos' endings (VideoEndings), in any case:
// .mp4 .avi .mpg .mpeg .divx .mov .vob .flv.
bool IsVideoName(const QString &FileName);

// The videos the arguments name, in order. A file (or a link to one) is
// taken whatever its name; a folder gives its own videos, sorted by name,
// and with Recursive those of its subfolders too, each under the same
// subfolder of OutputDir. Recursion follows no link to a folder and skips
// hidden folders and the output folder. A source named twice is taken once,
// at its first place. Reads the file system; creates nothing.
Gathered GatherSources(const QStringList &Arguments, const QString &OutputDir, bool Recursive);
