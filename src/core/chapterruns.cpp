/*
 * Turns tidied chapters into sample positions, shares them out among converter runs, and builds
 * the arguments for reading, measuring and writing them. CutAtChapters gives the cuts that the
 * later steps index into: GroupChapters returns index ranges over them, and ChapterRunOptions and
 * ChapterMeasureCommand both turn them into asegment points through SegmentPoints. The cuts count
 * samples at the MP3's rate, so both graphs bring the sound to that form before cutting.
 * ReadChapterGains finds its figures by the place of each filter in the measuring graph, so the
 * two have to change together.
 */
#include "chapterruns.h"

#include "names.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Wraps the probe command: the log level goes in front, the text output behind. Arguments and Text
// are changed in step so that both tell the same command.
ToolCommand ChapterReadCommand(const QString &ToolPath, const QString &SourcePath,
                               const QString &Target)
{
    // Each stream's own length is said at the most detailed level only, once
    // the streams are read; no sound is decoded.
    ToolCommand Command = ProbeCommand(ToolPath, SourcePath);
    const QStringList Head = {QStringLiteral("-v"), QStringLiteral("trace")};
    const QStringList Tail = {QStringLiteral("-y"), QStringLiteral("-f"),
                              QStringLiteral("ffmetadata"), Target};
    Command.Arguments = Head + Command.Arguments + Tail;
    // Relies on the probe's Text beginning with the quoted tool path: that many characters are cut
    // off and written again ahead of "-v trace".
    Command.Text = Quoted(ToolPath) + QStringLiteral(" -v trace")
        + Command.Text.mid(Quoted(ToolPath).size()) + QStringLiteral(" -y -f ffmetadata ")
        + Quoted(Target);
    return Command;
}

// The pattern is anchored at both ends, so a stream without a numeric duration does not match.
// With audio stream 0 in Facts, the line below gives 10.0067; the same line for a video stream's
// index is passed over.
std::optional<double> SoundTrackLength(const QStringList &Lines, const SourceFacts &Facts)
{
    // "[mov,mp4,... @ 0x55d0] stream 0: start_time: 0 duration: 10.0067"
    static const QRegularExpression Stream(QStringLiteral(
        "^\\[[^\\]]+ @ 0x[0-9a-f]+\\] stream (\\d+): start_time: \\S+ duration: ([0-9.]+)$"));
    std::optional<double> Longest;
    for (const QString &Line : Lines) {
        const auto Match = Stream.match(Line);
        if (!Match.hasMatch())
            continue;
        const int Index = Match.captured(1).toInt();
        const bool Sound = std::any_of(Facts.Audio.cbegin(), Facts.Audio.cend(),
                                       [Index](const auto &Audio) { return Audio.Index == Index; });
        bool Read = false;
        const double Seconds = Match.captured(2).toDouble(&Read);
        // Zero and unreadable lengths do not count, so a caller gets nothing rather than a length
        // of 0.
        if (Sound && Read && Seconds > 0 && (!Longest || Seconds > *Longest))
            Longest = Seconds;
    }
    return Longest;
}

// Tidy has to be ordered by start, as TidyChapters returns it. From then rises strictly from cut
// to cut, so no piece is empty.
QList<ChapterCut> CutAtChapters(const QList<VideoChapter> &Tidy, int Rate)
{
    QList<ChapterCut> Cuts;
    for (const VideoChapter &Chapter : Tidy) {
        const qint64 From = std::llround(Chapter.Start * Rate);
        // Of chapters that start on one sample the last stands for all: the
        // others would hold nothing.
        while (!Cuts.isEmpty() && From <= Cuts.last().From)
            Cuts.removeLast();
        // The first cut kept begins at 0 whatever its chapter says: at 48000 Hz a first start of
        // 2.5 s gives 0, not 120000, and the sound before it is kept. A later start of 10 s gives
        // 480000.
        Cuts << ChapterCut {Chapter, Cuts.isEmpty() ? 0 : From};
    }
    return Cuts;
}

// Returns groups that follow each other without gaps and cover all cuts; no cuts give no groups.
// There can be more groups than Runs asks for, as MaxOutputs comes first.
QList<ChapterGroup> GroupChapters(const QList<ChapterCut> &Cuts, qint64 Total, int Runs)
{
    const int Count = int(Cuts.size());
    Runs = std::clamp(Runs, 1, qMax(1, Count));
    // Rounded up: 130 chapters need (130 + 63) / 64 = 3 runs even when 2 were asked for.
    Runs = qMax(Runs, (Count + MaxOutputs - 1) / MaxOutputs);
    // Each group ends at the chapter start nearest its share of the sound,
    // holding at least one chapter and leaving one for each group after it.
    QList<ChapterGroup> Groups;
    int First = 0;
    for (int K = 1; K <= Runs && First < Count; ++K) {
        int End = Count;
        if (K < Runs) {
            // With cuts at 0, 100, 250 and 600, Total 1000 and 2 runs, Aim is 500; 600 lies
            // nearest, so the groups are {0, 3} and {3, 4}.
            const qint64 Aim = Total * K / Runs;
            // Leaves a chapter for each later group, which also keeps J below Count, so Cuts[J]
            // exists.
            const int Last = qMin(Count - (Runs - K), First + MaxOutputs);
            End = First + 1;
            for (int J = First + 2; J <= Last; ++J)
                if (std::llabs(Cuts[J].From - Aim) < std::llabs(Cuts[End].From - Aim))
                    End = J;
        }
        End = qMin(End, First + MaxOutputs);
        Groups << ChapterGroup {First, End};
        First = End;
    }
    // Long chapters at the front can leave more than MaxOutputs for the last group. If 130
    // chapters in 3 runs begin with groups of 1 and 1, the third stops at 66 and the other 64 make
    // a fourth here.
    while (First < Count) {
        const int End = qMin(Count, First + MaxOutputs);
        Groups << ChapterGroup {First, End};
        First = End;
    }
    return Groups;
}

QString ChapterTitle(const VideoChapter &Chapter, int Number)
{
    const QString Own = TrimControl(Chapter.Title);
    return Own.isEmpty() ? QCoreApplication::translate("Chapters", "Chapter %1").arg(Number) : Own;
}

AlbumTags AlbumTagsOf(const VideoText &Video, const QString &SourceName)
{
    // Keys are asked for in lower case, as ReadFfMetadata stores them.
    const auto Tag = [&](const char *Key) {
        return TrimControl(Video.Tags.value(QLatin1String(Key)));
    };
    AlbumTags Tags {Tag("title"), Tag("artist"), Tag("date"), Tag("genre")};
    if (Tags.Album.isEmpty()) {
        const QString Shown = ShownName(SourceName);
        const qsizetype Dot = Shown.lastIndexOf(QLatin1Char('.'));
        // "talk.part1.mp4" gives "talk.part1"; a name whose one dot comes first, such as ".mp4",
        // stays whole rather than leaving the album empty.
        Tags.Album = Dot > 0 ? Shown.left(Dot) : Shown;
    }
    return Tags;
}

namespace {

// An empty value gives no arguments at all, so callers can append the result without asking and no
// empty tag is written.
QStringList Tag(const char *Key, const QString &Value)
{
    if (Value.isEmpty())
        return {};
    return {QStringLiteral("-metadata"), QLatin1String(Key) + QLatin1Char('=') + Value};
}

QStringList GainTags(const char *Kind, const std::optional<LoudnessMeasure> &Gain)
{
    if (!Gain || Gain->What != LoudnessMeasure::Found::Sound)
        return {};
    // The temporary QByteArray lives until the whole expression ends, so constData() holds while
    // Tag reads it. "TRACK" makes the keys REPLAYGAIN_TRACK_GAIN and REPLAYGAIN_TRACK_PEAK.
    return Tag(QByteArray("REPLAYGAIN_").append(Kind).append("_GAIN").constData(), Gain->Gain)
        + Tag(QByteArray("REPLAYGAIN_").append(Kind).append("_PEAK").constData(), Gain->Peak);
}

// The samples at which asegment starts each chapter after the first of a
// group, counted from the group's own start.
QString SegmentPoints(const QList<ChapterCut> &Cuts, int First, int End)
{
    // For cuts at 0, 48000, 120000 and 200000, the group {1, 3} gives "72000" and {0, 4} gives
    // "48000|120000|200000". A group of one has no points, which is why ChapterRunOptions then
    // leaves asegment out.
    QStringList Points;
    for (int I = First + 1; I < End; ++I)
        Points << QString::number(Cuts[I].From - Cuts[First].From);
    return Points.join(QLatin1Char('|'));
}

QString Labels(int Count)
{
    // Labels count within the graph, not by chapter number: three give "[c0][c1][c2]".
    QString Text;
    for (int I = 0; I < Count; ++I)
        Text += QStringLiteral("[c%1]").arg(I);
    return Text;
}

} // namespace

// Outputs has to hold one entry for each chapter of Group, in the same order: Outputs[I] takes the
// piece labelled [cI].
QStringList ChapterRunOptions(const OutputChoices &Choices, const SourceFacts &Facts,
                              const QString &ReadAs, const QList<ChapterCut> &Cuts,
                              const ChapterGroup &Group, const QList<ChapterOutput> &Outputs,
                              const AlbumTags &Tags, const std::optional<LoudnessMeasure> &Measured,
                              const std::optional<LoudnessMeasure> &AlbumGain)
{
    const auto Sound = ReadStream(Choices, Facts);
    const Mp3Sound Mp3 = SoundFor(Choices, Facts);
    // aformat comes first because the cuts are counted in samples of the MP3's rate; at the
    // source's own rate they would fall elsewhere.
    QString Chain = QStringLiteral("[0:%1]").arg(Sound ? Sound->Index : 0) + AsInTheMp3(Mp3);
    // One gain for the whole video, the same in every run: its chapters
    // keep their loudness to each other.
    if (Measured && Measured->What == LoudnessMeasure::Found::Sound
        && Choices.Level == OutputChoices::Loudness::Even)
        Chain += QStringLiteral(",volume=%1dB").arg(EvenGain(*Measured), 0, 'f', 2);
    const qint64 From = Cuts[Group.First].From;
    // A group that holds the whole sound needs no trimming. end_sample is the first sample left
    // out, so it equals the next group's start and nothing is lost or doubled.
    if (From > 0 || Group.End < Cuts.size()) {
        Chain += QStringLiteral(",atrim=start_sample=%1").arg(From);
        if (Group.End < Cuts.size())
            Chain += QStringLiteral(":end_sample=%1").arg(Cuts[Group.End].From);
    }
    const int Count = Group.End - Group.First;
    if (Count > 1)
        Chain += QStringLiteral(",asegment=samples=") + SegmentPoints(Cuts, Group.First, Group.End);
    Chain += Labels(Count);

    // The source is input 0, so a still read for the cover comes in as input 1. Its input options
    // have to stand before those of the outputs.
    const CoverSource Cover = CoverFor(Choices, Facts, ReadAs, 1);
    QStringList Options = Cover.Inputs;
    Options << QStringLiteral("-y") << QStringLiteral("-filter_complex") << Chain;
    const QString Total = QString::number(Cuts.size());
    for (int I = 0; I < Count; ++I) {
        const ChapterOutput &Out = Outputs[I];
        // The converter applies options to the output that follows them, so each MP3 needs the
        // full set again.
        Options << QStringLiteral("-map") << QStringLiteral("[c%1]").arg(I) << Cover.PerOutput
                << QStringLiteral("-acodec") << QStringLiteral("libmp3lame")
                << QualityOptions(Choices.Sound)
                // Only what is said here: never the video's chapter list nor its bookkeeping.
                << QStringLiteral("-map_metadata") << QStringLiteral("-1")
                << QStringLiteral("-map_chapters") << QStringLiteral("-1")
                << Tag("title", Out.Title)
                << Tag("track", QString::number(Out.Number) + QLatin1Char('/') + Total)
                << Tag("album", Tags.Album) << Tag("artist", Tags.Artist)
                << Tag("date", Tags.Date) << Tag("genre", Tags.Genre);
        if (Choices.Level == OutputChoices::Loudness::ReplayGain)
            Options << GainTags("TRACK", Out.Gain) << GainTags("ALBUM", AlbumGain);
        if (Choices.Tags == OutputChoices::Id3::V23)
            Options << QStringLiteral("-id3v2_version") << QStringLiteral("3");
        // The format is named so that it does not hang on how the target's name ends.
        Options << QStringLiteral("-f") << QStringLiteral("mp3") << Out.Target;
    }
    return Options;
}

namespace {

// Where each measurement's replaygain filter stands in the measuring graph:
// they are named by their place ("Parsed_replaygain_4").
constexpr int AlbumFilter = 2;
// Each chapter takes two places, its replaygain and its sink: chapter 0 stands at 4, chapter 1 at
// 6. A filter added to the measuring graph shifts these numbers.
int ChapterFilter(int I)
{
    return 4 + 2 * I;
}

} // namespace

ToolCommand ChapterMeasureCommand(const QString &ToolPath, const QString &SourcePath,
                                  const OutputChoices &Choices, const SourceFacts &Facts,
                                  const QList<ChapterCut> &Cuts)
{
    const auto Sound = ReadStream(Choices, Facts);
    // 0 aformat, 1 asplit, 2 the album's replaygain, 3 asegment, then a
    // replaygain and its sink for each chapter.
    QString Graph = QStringLiteral("[0:%1]").arg(Sound ? Sound->Index : 0)
        + AsInTheMp3(SoundFor(Choices, Facts)) + QStringLiteral(",asplit=2[w][s];")
        + QStringLiteral("[w]replaygain[album];[s]asegment=samples=")
        + SegmentPoints(Cuts, 0, int(Cuts.size())) + Labels(int(Cuts.size()));
    for (int I = 0; I < Cuts.size(); ++I)
        Graph += QStringLiteral(";[c%1]replaygain,anullsink").arg(I);
    // The album branch alone is mapped to an output; the chapter branches end in sinks of their
    // own.
    const QStringList Options = {QStringLiteral("-filter_complex"), Graph, QStringLiteral("-map"),
                                 QStringLiteral("[album]"), QStringLiteral("-f"),
                                 QStringLiteral("null"), QStringLiteral("-")};
    return ReadingCommand(ToolPath, SourcePath, Options);
}

std::optional<QList<LoudnessMeasure>> ReadChapterGains(const QStringList &Lines, int Chapters)
{
    const auto Of = [&](int Filter) {
        // The blank and "@" after the number keep filter 4 from also taking the lines of filter
        // 40.
        const QString Name = QStringLiteral("[Parsed_replaygain_%1 @ ").arg(Filter);
        QStringList Own;
        for (const QString &Line : Lines)
            if (Line.startsWith(Name))
                Own << Line;
        return ReadLoudness(Own, OutputChoices::Loudness::ReplayGain);
    };
    QList<int> Filters {AlbumFilter};
    for (int I = 0; I < Chapters; ++I)
        Filters << ChapterFilter(I);
    QList<LoudnessMeasure> Gains;
    for (const int Filter : Filters) {
        const auto Gain = Of(Filter);
        if (!Gain)
            return std::nullopt;
        Gains << *Gain;
    }
    return Gains;
}
