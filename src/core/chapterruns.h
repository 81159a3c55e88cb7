#pragma once

// A video's sound cut at its chapters into one MP3 each: where each
// chapter's sound begins in the samples the MP3s hold, which converter run
// writes which chapters, and the command lines that read the chapters and
// write them. Plain functions of their inputs.

#include "chapters.h"
#include "choices.h"
#include "commands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The run that reads a video's chapters and tags as text into Target, and
// says in its console how long each of its streams is.
ToolCommand ChapterReadCommand(const QString &ToolPath, const QString &SourcePath,
                               const QString &Target);

// The length of the longest sound track, as the container states it for
// that track alone (a table of contents may stretch the video's own
// length); nothing when the lines do not say. Facts names the audio streams.
std::optional<double> SoundTrackLength(const QStringList &Lines, const SourceFacts &Facts);

// The chapters cut apart: each chapter's sound runs from its first sample,
// at the MP3's rate, to the next chapter's first; the first chapter's from
// the start of the sound, the last one's to its end, so that the pieces
// give the whole sound, none lost or doubled. A chapter whose sound would
// be empty (it starts where the next one does) is left out.
struct ChapterCut {
    VideoChapter Chapter;
    qint64 From = 0; // its first sample
};
QList<ChapterCut> CutAtChapters(const QList<VideoChapter> &Tidy, int Rate);

// Which chapters each converter run writes: Runs groups of chapters in a
// row, each about as long, none holding more than MaxOutputs chapters (a
// run writes every one of its MP3s at once). Total is the sound's length in
// samples. Each group is given as its first and one past its last chapter.
constexpr int MaxOutputs = 64;
struct ChapterGroup {
    int First = 0;
    int End = 0;
};
QList<ChapterGroup> GroupChapters(const QList<ChapterCut> &Cuts, qint64 Total, int Runs);

// The title a chapter MP3 carries: its own, or "Chapter N" in the user's
// language. Number counts from 1.
QString ChapterTitle(const VideoChapter &Chapter, int Number);

// The tags every chapter MP3 of a video carries alike: the album (the
// video's title, else its file name without extension), and the video's
// artist, date and genre.
struct AlbumTags {
    QString Album, Artist, Date, Genre;
};
AlbumTags AlbumTagsOf(const VideoText &Video, const QString &SourceName);

// What one chapter MP3 is told apart from the others by.
struct ChapterOutput {
    QString Target; // the name the converter writes it under
    QString Title;
    int Number = 1; // from 1
    std::optional<LoudnessMeasure> Gain; // its own, for ReplayGain tags
};

// The options after the source for a run that writes the chapters of
// Group, each into its Outputs entry: the sound read once, made what the
// MP3s hold, evened out if chosen (Measured), cut by sample, each piece
// encoded on its own with its tags and the cover the choices give. Album
// carries the ReplayGain album gain, when there is one.
QStringList ChapterRunOptions(const OutputChoices &Choices, const SourceFacts &Facts,
                              const QString &ReadAs, const QList<ChapterCut> &Cuts,
                              const ChapterGroup &Group, const QList<ChapterOutput> &Outputs,
                              const AlbumTags &Tags,
                              const std::optional<LoudnessMeasure> &Measured,
                              const std::optional<LoudnessMeasure> &AlbumGain);

// A measuring run for ReplayGain over chapters: the whole sound (the album)
// and each chapter on its own, in one pass.
ToolCommand ChapterMeasureCommand(const QString &ToolPath, const QString &SourcePath,
                                  const OutputChoices &Choices, const SourceFacts &Facts,
                                  const QList<ChapterCut> &Cuts);
// What it measured: the album first, then each chapter; nothing when the
// lines do not say it all.
std::optional<QList<LoudnessMeasure>> ReadChapterGains(const QStringList &Lines, int Chapters);
