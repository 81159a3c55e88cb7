#pragma once

// Texts and filters of the window: the open dialog's filter, the progress
// panel's line, and how far a batch has come.

#include <QString>
#include <QVector>

// The progress panel's line: "clip.mp4" -> "clip(1).mp3".
QString ProgressMessage(const QString &SourceName, const QString &TargetPath);

// One entry of the open dialog's filter.
struct FileFilter {
    QString Label;
    QString Patterns; // separated by ';'
};

// The open dialog's filter entries, in order.
QVector<FileFilter> SourceFileFilters();

// A filter entry as a Qt name filter. Cameras write CLIP.MP4, and some file
// dialogs match case-sensitively, so each pattern is listed in upper case too.
QString QtNameFilter(const FileFilter &Filter);
