#include "segments.h"

#include "choices.h"

#include <cmath>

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
    QString Cut = QStringLiteral("aresample=%1,atrim=start_sample=%2").arg(Rate).arg(Piece.From);
    if (Piece.To)
        Cut += QStringLiteral(":end_sample=%1").arg(*Piece.To);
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
