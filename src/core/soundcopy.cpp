#include "soundcopy.h"

#include "choices.h"
#include "mp3join.h"
#include "mpegframes.h"

#include <QFileDevice>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

quint32 WordAt(const QByteArray &Bytes, int At)
{
    return qFromBigEndian<quint32>(Bytes.constData() + At);
}

// The layer of the first frame that is not a summary frame; nothing when
// no frame header is where one should be.
std::optional<int> FirstAudioLayer(QIODevice &Mp3)
{
    if (!Mp3.seek(0))
        return std::nullopt;
    const auto TagEnd = Id3v2TagEnd(Mp3.read(10));
    qint64 At = TagEnd.value_or(0);
    for (int Frame = 0; TagEnd && Frame < 2; ++Frame) {
        if (!Mp3.seek(At))
            return std::nullopt;
        const QByteArray Head = Mp3.read(256);
        const auto Header = Head.size() >= 4 ? ParseMpegHeader(WordAt(Head, 0)) : std::nullopt;
        if (!Header || Header->Length == 0)
            return std::nullopt;
        if (Header->Layer != 3 || !ReadXingFields(Head, *Header))
            return Header->Layer;
        At += Header->Length;
    }
    return std::nullopt;
}

// The frame count a summary frame states; nothing when it states none.
std::optional<qint64> StatedFrames(const Mp3Summary &Summary)
{
    const auto Fields = ReadXingFields(Summary.Frame, Summary.Header);
    if (!Fields || Fields->Frames < 0 || Summary.Frame.size() < Fields->Frames + 4)
        return std::nullopt;
    return WordAt(Summary.Frame, Fields->Frames);
}

} // namespace

std::optional<QString> WhyNotCopied(const OutputChoices &Choices, const SourceFacts &Facts)
{
    const auto Track = ReadStream(Choices, Facts);
    if (!Track || Track->Codec != QLatin1String("mp3"))
        return NotCopiedCode::NotMp3;
    if (Choices.Level == OutputChoices::Loudness::Even)
        return NotCopiedCode::LoudnessEven;
    if (Choices.Marks == OutputChoices::Chapters::Split && Facts.Chapters >= 2)
        return NotCopiedCode::ChaptersSplit;
    return std::nullopt;
}

bool SaysCopyCounts(const QString &Line)
{
    return Line.contains(QLatin1String(" -> #0:")) || Line.contains(QLatin1String(" packets "));
}

std::optional<CopyCounts> ReadCopyCounts(const QStringList &Lines)
{
    // "  Stream #0:1 -> #0:0 (copy)"
    static const QRegularExpression Mapping(
        QStringLiteral("^\\s*Stream #0:(\\d+)(?:\\[[^\\]]*\\])? -> #0:(\\d+) \\(copy\\)"));
    // "  Input stream #0:1 (audio): 431 packets read (68960 bytes); "
    static const QRegularExpression Read(QStringLiteral(
        "^\\s*Input stream #0:(\\d+) \\(audio\\): (\\d+) packets read \\((\\d+) bytes\\)"));
    static const QRegularExpression Muxed(QStringLiteral(
        "^\\s*Output stream #0:(\\d+) \\(audio\\): (\\d+) packets muxed \\((\\d+) bytes\\)"));
    QHash<int, int> InputOf; // by output stream
    QHash<int, std::pair<qint64, qint64>> ReadOf; // by input stream
    std::optional<std::pair<int, std::pair<qint64, qint64>>> Out;
    for (const QString &Line : Lines) {
        if (const auto M = Mapping.match(Line); M.hasMatch())
            InputOf.insert(M.captured(2).toInt(), M.captured(1).toInt());
        else if (const auto R = Read.match(Line); R.hasMatch())
            ReadOf.insert(R.captured(1).toInt(),
                          {R.captured(2).toLongLong(), R.captured(3).toLongLong()});
        else if (const auto O = Muxed.match(Line); O.hasMatch() && !Out)
            Out = std::pair(O.captured(1).toInt(),
                            std::pair(O.captured(2).toLongLong(), O.captured(3).toLongLong()));
    }
    if (!Out || !InputOf.contains(Out->first) || !ReadOf.contains(InputOf[Out->first]))
        return std::nullopt;
    const auto In = ReadOf[InputOf[Out->first]];
    return CopyCounts {In.first, In.second, Out->second.first, Out->second.second};
}

namespace {

// The copy's layout when it is a clean copy (see CheckCopiedMp3), else why not.
std::variant<Mp3Layout, QString> CheckedLayout(QIODevice &Mp3,
                                               const std::optional<CopyCounts> &Counts)
{
    if (const auto Layer = FirstAudioLayer(Mp3); Layer && *Layer != 3)
        return NotCopiedCode::NotMp3;
    QString Reason;
    auto Layout = ReadMp3Layout(Mp3, Reason);
    if (!Layout || !Counts)
        return NotCopiedCode::DamagedFrames;
    qint64 Bytes = 0;
    for (const Mp3Frame &Frame : Layout->Frames)
        Bytes += Frame.Header.Length;
    const auto Frames = qint64(Layout->Frames.size());
    const bool AllTaken
        = Counts->ReadPackets == Counts->MuxedPackets && Counts->ReadBytes == Counts->MuxedBytes;
    const bool AllFrames = Frames == Counts->MuxedPackets && Bytes == Counts->MuxedBytes;
    // Players take the length from the summary frame.
    const bool Summed = Layout->Summary && StatedFrames(*Layout->Summary) == Frames;
    if (!AllTaken || !AllFrames || !Summed)
        return NotCopiedCode::DamagedFrames;
    return std::move(*Layout);
}

// The track's first frame as a summary frame, when it is one.
std::optional<Mp3Summary> OwnSummary(QIODevice &Mp3, const Mp3Layout &Layout)
{
    const Mp3Frame &First = Layout.Frames.front();
    if (!Mp3.seek(First.Offset))
        return std::nullopt;
    return ReadSummaryFrame(Mp3.read(First.Header.Length), First.Header);
}

// Rewrites Mp3 in place to say Ends: the frames after a dropped own summary
// frame moved up over it and the file shortened, the summary frame stating
// the frames that remain.
bool Restate(QFileDevice &Mp3, const Mp3Layout &Layout, const CopyEnds &Ends)
{
    const size_t First = Ends.DropsOwnSummary ? 1 : 0;
    const qint64 From = Layout.Frames[First].Offset;
    const qint64 Gap = From - Layout.Frames.front().Offset;
    Mp3SummaryFacts Facts;
    Facts.Table = Mp3SeekTable(Layout.Summary->Frame.size());
    for (size_t I = First; I < Layout.Frames.size(); ++I) {
        const MpegHeader &Header = Layout.Frames[I].Header;
        Facts.Table.AddFrame(Header.Length);
        Facts.VariableBitrate |= Header.Kbps != Layout.Frames[First].Header.Kbps;
    }
    // The frames are those the muxer took its music CRC of, but for a
    // dropped one: then a block at a time, however long the film, the CRC
    // as it goes.
    const auto Fields = ReadXingFields(Layout.Summary->Frame, Layout.Summary->Header);
    if (!Fields || Fields->Lame < 0)
        return false;
    quint16 Crc = Gap > 0
        ? 0
        : qFromBigEndian<quint16>(Layout.Summary->Frame.constData() + Fields->Lame + 32);
    for (qint64 At = From; Gap > 0 && At < Layout.FileSize;) {
        if (!Mp3.seek(At))
            return false;
        const QByteArray Block = Mp3.read(std::min<qint64>(Layout.FileSize - At, 1 << 20));
        if (Block.isEmpty())
            return false;
        Crc = LameCrc16(Block.constData(),
                        qsizetype(std::clamp<qint64>(Layout.AudioEnd - At, 0, Block.size())), Crc);
        if (!Mp3.seek(At - Gap) || Mp3.write(Block) != Block.size())
            return false;
        At += Block.size();
    }
    if (Gap > 0 && !Mp3.resize(Layout.FileSize - Gap))
        return false;
    Facts.MusicCrc = Crc;
    Facts.Delay = Ends.Delay;
    Facts.Padding = Ends.Padding;
    const QByteArray Summary = RewriteSummaryFrame(Layout.Summary->Frame, Facts);
    return Mp3.seek(Layout.AudioStart) && Mp3.write(Summary) == Summary.size() && Mp3.flush();
}

} // namespace

std::optional<QString> CheckCopiedMp3(QIODevice &Mp3, const std::optional<CopyCounts> &Counts)
{
    const auto Checked = CheckedLayout(Mp3, Counts);
    if (const auto *Why = std::get_if<QString>(&Checked))
        return *Why;
    return std::nullopt;
}

std::optional<CopyEnds> CopyEndsOf(const QString &Container, const Mp3Summary &Muxed,
                                   const std::optional<Mp3Summary> &Own, bool OwnCountsTheTrack)
{
    // The muxer states the skip the container gives the track's first
    // packet, less the decoder's own 529 samples, in a 12-bit field: a
    // smaller skip wraps round to 4096 - 529 and up, a larger one is cut at
    // 4095. Either way, no start the container stated.
    constexpr int DecoderDelay = 529;
    constexpr int Wrapped = (1 << 12) - DecoderDelay;
    const int Stated = Muxed.Delay.value_or(0);
    int Start = Stated;
    // Matroska mostly states only where an MP3 track ends (DiscardPadding):
    // the muxer's delay is then that arithmetic on a skip of none. (A skip
    // of 4096 would say the same; no encoder's delay is that.)
    if (Container.startsWith(QLatin1String("matroska")) && Stated == Wrapped)
        Start = 0;
    else if (Stated >= Wrapped)
        return std::nullopt;
    const int Padding = Muxed.Padding.value_or(0);
    if (!Own)
        return CopyEnds {Start, Padding, false};
    // Another muxer kept the encoder's summary frame as the track's first
    // packet: its delay is the track's, and its padding too where the track
    // still ends where the encoder ended it. A skip the container states as
    // well would count that frame as sound.
    if (Start != 0)
        return std::nullopt;
    return CopyEnds {Own->Delay.value_or(0),
                     OwnCountsTheTrack ? Own->Padding.value_or(Padding) : Padding, true};
}

bool CopyOutrunsTimeline(const QString &Container, qint64 Samples, int Rate,
                         std::optional<double> Reached, int FrameSamples)
{
    // Only QuickTime's family has edit lists.
    if (!Reached || !IsQuickTimeFamily(Container))
        return false;
    // The timeline may start a skip before the frames, and the last time
    // said is a frame's start.
    const qint64 Slack = 2 * qint64(FrameSamples) + (1 << 12) + 529;
    return Samples - qint64(std::llround(*Reached * Rate)) > Slack;
}

SettledCopy SettleCopiedMp3(QFileDevice &Mp3, const std::optional<CopyCounts> &Counts,
                            const QString &Container, std::optional<double> Reached)
{
    auto Checked = CheckedLayout(Mp3, Counts);
    if (const auto *Why = std::get_if<QString>(&Checked))
        return {*Why};
    const Mp3Layout &Layout = std::get<Mp3Layout>(Checked);
    const auto Own = OwnSummary(Mp3, Layout);
    const qint64 Following = qint64(Layout.Frames.size()) - 1;
    const auto OwnFrames = Own ? StatedFrames(*Own) : std::nullopt;
    const auto Ends
        = CopyEndsOf(Container, *Layout.Summary, Own, !OwnFrames || *OwnFrames == Following);
    if (!Ends)
        return {NotCopiedCode::DelayUnknown};
    if (Ends->DropsOwnSummary && (Following < 1 || Layout.Frames[1].MainDataBegin != 0))
        return {NotCopiedCode::DamagedFrames}; // sound whose main data lies in that frame
    const MpegHeader &Sound = Layout.Frames.back().Header;
    const qint64 Kept = qint64(Layout.Frames.size()) - (Ends->DropsOwnSummary ? 1 : 0);
    if (CopyOutrunsTimeline(Container, Kept * Sound.SamplesPerFrame(), Sound.SampleRate, Reached,
                            Sound.SamplesPerFrame()))
        return {NotCopiedCode::DamagedFrames};
    const bool Said = !Ends->DropsOwnSummary && Layout.Summary->Delay.value_or(0) == Ends->Delay
        && Layout.Summary->Padding.value_or(0) == Ends->Padding;
    if (!Said && !Restate(Mp3, Layout, *Ends))
        return {NotCopiedCode::DamagedFrames};
    return {std::nullopt, Ends->DropsOwnSummary ? qint64(Layout.Frames.front().Header.Length) : 0};
}
