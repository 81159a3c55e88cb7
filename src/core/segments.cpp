#include "segments.h"

#include "choices.h"

#include <cmath>

namespace {

// The piece's samples cut out after resampling, Skipped of them not read.
QString PieceCut(int Rate, const SoundPiece &Piece, qint64 Skipped)
{
    QString Cut
        = QStringLiteral("aresample=%1,atrim=start_sample=%2").arg(Rate).arg(Piece.From - Skipped);
    if (Piece.To)
        Cut += QStringLiteral(":end_sample=%1").arg(*Piece.To - Skipped);
    return Cut;
}

} // namespace

QList<SoundPiece> PlanPieces(double Seconds, int Rate, int Count)
{
    const int Frame = FrameSamples(Rate);
    const qint64 Frames = qint64(std::floor(Seconds * Rate / Frame));
    if (Count < 2 || Seconds < SplitFromSeconds || Frames < qint64(Count) * 4 * WarmUpFrames)
        return {SoundPiece {}};
    QList<qint64> Cuts; // in frames
    for (int K = 1; K < Count; ++K)
        Cuts << Frames * K / Count;
    QList<SoundPiece> Pieces;
    for (int K = 0; K < Count; ++K) {
        SoundPiece Piece;
        const qint64 Start = K == 0 ? 0 : Cuts[K - 1];
        if (K > 0) {
            Piece.From = (Start - WarmUpFrames) * Frame;
            Piece.WarmUp = WarmUpFrames;
        }
        if (K < Count - 1) {
            Piece.To = (Cuts[K] + RunOnFrames) * Frame;
            Piece.Keep = int(Cuts[K] - Start);
        }
        Pieces << Piece;
    }
    return Pieces;
}

bool MaySplit(const OutputChoices &Choices, const SourceFacts &Facts)
{
    return Facts.Duration && !Facts.DurationGuessed && *Facts.Duration >= SplitFromSeconds
        && Choices.Level != OutputChoices::Loudness::Even;
}

QStringList PieceOptions(const QStringList &Whole, const QStringList &Bare, int Rate,
                         const SoundPiece &Piece, bool First, bool Last)
{
    QStringList Options = First ? Whole : Bare;
    const QString Cut = PieceCut(Rate, Piece, 0);
    // After whatever the sound goes through, so that the cut is in the
    // samples the MP3 holds.
    const qsizetype Filters = Options.indexOf(QStringLiteral("-af"));
    if (Filters >= 0 && Filters + 1 < Options.size())
        Options[Filters + 1] += QLatin1Char(',') + Cut;
    else
        Options << QStringLiteral("-af") << Cut;
    if (!First)
        Options << QStringLiteral("-map_metadata") << QStringLiteral("-1")
                << QStringLiteral("-id3v2_version") << QStringLiteral("0");
    if (!First && !Last)
        Options << QStringLiteral("-write_xing") << QStringLiteral("0");
    return Options;
}

qint64 SeekSecond(const SoundPiece &Piece, int Rate)
{
    return qMax<qint64>(0, Piece.From / Rate - SeekLeadSeconds);
}

std::optional<bool> SeeksToTheSample(const QString &Line)
{
    const auto Container = ContainerIn(Line);
    if (!Container)
        return std::nullopt;
    // QuickTime's family (MOV, MP4, M4A, 3GP) keeps every sample's time in
    // its index, counted in the sound's own rate: a seek lands on a sample
    // whose time is exact. Others seek only roughly for sound: Matroska and
    // WebM keep times to the millisecond (tens of samples), AVI reckons them
    // from byte counts, MPEG-PS (VOB) and -TS from clock stamps that need not
    // match the samples, and raw streams guess from the bit rate. Those
    // decode from the start and drop what comes before the piece.
    return IsQuickTimeFamily(*Container);
}

ToolCommand SeekingCommand(const ToolCommand &FromStart, const SoundPiece &Piece, int Rate)
{
    const qint64 Second = SeekSecond(Piece, Rate);
    const qsizetype Input = FromStart.Arguments.indexOf(QStringLiteral("-i"));
    if (Second == 0 || Input < 0)
        return FromStart;
    // Without "-copyts" the run's times start at the second sought: its
    // samples are counted from there. The converter's accurate seek drops
    // what the demuxer gives before that second, to the sample.
    const QString Cut = PieceCut(Rate, Piece, 0);
    const QString Seeking = PieceCut(Rate, Piece, Second * Rate);
    ToolCommand Command = FromStart;
    for (QString &Argument : Command.Arguments)
        if (Argument.contains(Cut))
            Argument.replace(Cut, Seeking);
    const QString Ss = QStringLiteral("-ss");
    Command.Arguments.insert(Input, Ss);
    Command.Arguments.insert(Input + 1, QString::number(Second));
    Command.Text.replace(Cut, Seeking);
    const qsizetype InText = Command.Text.indexOf(QStringLiteral(" -i "));
    if (InText >= 0)
        Command.Text.insert(InText,
                            QLatin1Char(' ') + Ss + QLatin1Char(' ') + QString::number(Second));
    return Command;
}
