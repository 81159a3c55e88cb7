#include "soundcopy.h"

#include "choices.h"
#include "mp3join.h"
#include "mpegframes.h"

#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QtEndian>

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
    if (Facts.Container.startsWith(QLatin1String("matroska")))
        return NotCopiedCode::DelayUnknown;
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

std::optional<QString> CheckCopiedMp3(QIODevice &Mp3, const std::optional<CopyCounts> &Counts)
{
    if (const auto Layer = FirstAudioLayer(Mp3); Layer && *Layer != 3)
        return NotCopiedCode::NotMp3;
    QString Reason;
    const auto Layout = ReadMp3Layout(Mp3, Reason);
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
    return std::nullopt;
}
