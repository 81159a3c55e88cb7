#pragma once

// A long video's sound cut into time pieces, each encoded by a converter
// run of its own at the same time, then joined: one file on every core.
// The cuts lie on the MP3 frame grid of the output rate, so that each
// piece's frames line up with those of one run over the whole; each piece
// but the first starts a few frames early for the encoder to settle, and
// each but the last runs a few frames on, and those frames are dropped.

#include "commands.h"
#include "mpegframes.h"

#include <QList>
#include <QStringList>

#include <optional>

struct OutputChoices;
struct SourceFacts;

struct SoundPiece {
    qint64 From = 0; // the first sample it encodes, at the MP3's rate
    std::optional<qint64> To; // the sample it stops before; else the sound's end
    int WarmUp = 0; // frames at its start that only warm the encoder up
    int Keep = -1; // frames kept after them; every one left when negative
};

// How a row's MP3 was made: by one converter run, or from pieces encoded at
// once and joined. Pieces that make no MP3 (a run that failed, a join that
// refused them) leave the row to one run, and why is kept, in English.
struct HowMade {
    int Pieces = 1; // joined into the MP3; 1: one run made it
    QString JoinFailure; // why pieces were tried and made no MP3; else empty
    // A folder of one MP3 per chapter was made instead: their names in it, in order.
    QStringList Chapters;
    // Under "as in the video": whether the sound track's frames were taken
    // over as they are; when not, why ("not-mp3", "damaged-frames",
    // "loudness-even", "chapters-split", "delay-unknown"). Nothing under the
    // other qualities.
    std::optional<bool> Copied;
    QString NotCopied;
};

// Frames a piece starts early and runs on.
constexpr int WarmUpFrames = 8;
constexpr int RunOnFrames = 4;
// Shorter sound is not worth the joins.
constexpr double SplitFromSeconds = 180;

// Count pieces of nearly equal length for Seconds of sound at Rate; one
// piece (no split) when it is shorter than SplitFromSeconds or Count is 1.
QList<SoundPiece> PlanPieces(double Seconds, int Rate, int Count);

// Whether the MP3 can be made of pieces under these choices, for a source
// said to be this long: its length is known (not guessed from the bit
// rate), and no choice works on the whole sound at once (loudness evened
// out adapts to what it has heard).
bool MaySplit(const OutputChoices &Choices, const SourceFacts &Facts);

// A piece's options, from those of a run over the whole (Whole for the
// first piece, which carries the tags and the cover; Bare, with no picture,
// for the others): the piece's samples cut out after resampling, sample
// exact; no tag but on the first; no summary frame on the pieces between
// the first and the last (the first's is the model of the joined file's,
// the last's says how much padding ends it).
QStringList PieceOptions(const QStringList &Whole, const QStringList &Bare, int Rate,
                         const SoundPiece &Piece, bool First, bool Last);

// Whole seconds a piece's run may start reading before its first sample
// (the decoder and the resampler settle long before its warm-up frames).
constexpr int SeekLeadSeconds = 2;

// The second a piece's run seeks to in its source: SeekLeadSeconds before its
// first sample, on a whole second, where every sample rate's grid meets the
// MP3's, so that the resampler starts in the phase of one run over the
// whole; 0 (no seek) for a piece that starts sooner.
qint64 SeekSecond(const SoundPiece &Piece, int Rate);

// From the converter's "Input #0, <demuxer names>, from ..." line: whether
// its demuxer, after a seek, times each sound sample exactly as a read from
// the start does. Nothing when Line is no such line.
std::optional<bool> SeeksToTheSample(const QString &Line);

// A piece's command (made with PieceOptions) that seeks in its source to its
// SeekSecond instead of decoding all the sound before it, its cut counted
// from there; as it was for a piece with nothing to skip.
ToolCommand SeekingCommand(const ToolCommand &FromStart, const SoundPiece &Piece, int Rate);
