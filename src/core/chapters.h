#pragma once

// A video's global tags and chapters, as the converter writes them out as
// text, and chapters made fit for the MP3 whose sound they mark.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct VideoChapter {
    double Start = 0; // seconds
    double End = 0;
    QString Title; // empty when untitled
};

struct VideoText {
    QMap<QString, QString> Tags; // global tags, keys lower-cased
    QList<VideoChapter> Chapters; // in the order the text gives them
};

// What the converter writes with "-f ffmetadata": a ";FFMETADATA" first
// line, key=value lines, [CHAPTER] sections with TIMEBASE, START and END
// (times exact from those integers), "\" escaping "=", ";", "#", "\" and a
// newline; UTF-8. Keys of [STREAM] and other sections are not the video's.
// Nothing when the text is not one.
std::optional<VideoText> ReadFfMetadata(const QByteArray &Text);

// Chapters ordered by start (stably; ties by end), each clipped to
// [0, SoundSeconds], those of no length after clipping dropped. Overlaps
// stay as they are.
QList<VideoChapter> TidyChapters(QList<VideoChapter> Chapters, double SoundSeconds);
