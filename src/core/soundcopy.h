#pragma once

// The sound track taken over as it is ("as in the video"): whether it may
// be, and whether what the converter wrote is a clean copy of it. A copy is
// never trusted to the container's label: every frame is read, and what
// went in is counted against what came out.

#include <QString>
#include <QStringList>

#include <optional>

class QFileDevice;
class QIODevice;
struct Mp3Summary;
struct OutputChoices;
struct SourceFacts;

// Why a row under "as in the video" is encoded instead, as --json says it.
namespace NotCopiedCode {
inline const QString NotMp3 = QStringLiteral("not-mp3");
inline const QString DamagedFrames = QStringLiteral("damaged-frames");
inline const QString LoudnessEven = QStringLiteral("loudness-even");
inline const QString ChaptersSplit = QStringLiteral("chapters-split");
inline const QString DelayUnknown = QStringLiteral("delay-unknown");
} // namespace NotCopiedCode

// Why the track the convert run reads cannot be copied under Choices (a
// copy asked for): it is no MP3, evening the loudness out needs the
// encoder, or the video is cut at its chapters (which needs sample-exact
// cuts); nothing when a copy is to be tried.
std::optional<QString> WhyNotCopied(const OutputChoices &Choices, const SourceFacts &Facts);

// What the converter's verbose end says of the copied track: the packets
// and bytes it read of the input stream mapped to the audio output, and
// those it muxed into that output.
struct CopyCounts {
    qint64 ReadPackets = 0;
    qint64 ReadBytes = 0;
    qint64 MuxedPackets = 0;
    qint64 MuxedBytes = 0;
};
// Nothing when the lines do not say all four.
std::optional<CopyCounts> ReadCopyCounts(const QStringList &Lines);

// Whether a line may be one ReadCopyCounts reads: only those are kept.
bool SaysCopyCounts(const QString &Line);

// Why the copy in Mp3 cannot stand: a frame that is not Layer III
// ("not-mp3"); bytes that are no frame, frames that do not add up to what
// the converter counted in and out, or a summary frame whose frame count is
// not the file's ("damaged-frames"). Nothing for a clean copy.
std::optional<QString> CheckCopiedMp3(QIODevice &Mp3, const std::optional<CopyCounts> &Counts);

// Where the copied sound starts and ends, as the copy's summary frame is to
// tell gapless players (samples past the decoder's own delay, as LAME's
// extension counts them), and whether the track's first frame is its
// encoder's own summary frame, which is no sound and goes.
struct CopyEnds {
    int Delay = 0;
    int Padding = 0;
    bool DropsOwnSummary = false;
    bool operator==(const CopyEnds &Other) const
    {
        return Delay == Other.Delay && Padding == Other.Padding
            && DropsOwnSummary == Other.DropsOwnSummary;
    }
};

// The ends of a track copied out of Container (as the probe names it):
// Muxed is the summary frame the converter wrote, Own the track's first
// frame when that is a summary frame, OwnCountsTheTrack whether the frames
// after it are as many as it counts (where it counts them): a track cut
// short keeps no encoder's padding. Nothing when the start the container
// states cannot be told in an MP3's header.
std::optional<CopyEnds> CopyEndsOf(const QString &Container, const Mp3Summary &Muxed,
                                   const std::optional<Mp3Summary> &Own, bool OwnCountsTheTrack);

// Whether a copy of Samples (at Rate) plays longer than the converter's
// timeline of the track reached (Reached seconds, as its last status line
// said): an edit list of an MP4 that leaves parts of the track out, which a
// copy would take over. FrameSamples: samples in one of its frames.
bool CopyOutrunsTimeline(const QString &Container, qint64 Samples, int Rate,
                         std::optional<double> Reached, int FrameSamples);

// What settling a copy found: why it is no clean copy, else how many bytes
// left the file with the track's own summary frame, which the converter
// counted as written.
struct SettledCopy {
    std::optional<QString> WhyNot;
    qint64 Dropped = 0;
};

// CheckCopiedMp3, then the copy made to say the track's ends (CopyEndsOf),
// rewritten in place where it says other ones: its summary frame, and
// without the track's own summary frame ("delay-unknown" when the ends
// cannot be told; "damaged-frames" when the copy outruns its timeline, see
// CopyOutrunsTimeline, or the file cannot be rewritten).
SettledCopy SettleCopiedMp3(QFileDevice &Mp3, const std::optional<CopyCounts> &Counts,
                            const QString &Container, std::optional<double> Reached);
