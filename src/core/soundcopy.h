#pragma once

// The sound track taken over as it is ("as in the video"): whether it may
// be, and whether what the converter wrote is a clean copy of it. A copy is
// never trusted to the container's label: every frame is read, and what
// went in is counted against what came out.

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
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
// encoder, the video is cut at its chapters (which needs sample-exact
// cuts), or its container does not tell the encoder's delay as the MP3's
// first frame does (Matroska states another: the copy would start late);
// nothing when a copy is to be tried.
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
