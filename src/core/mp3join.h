#pragma once

// Joining MP3 pieces encoded apart (one converter run per time segment) into
// the one MP3 a single run would have made. Each piece is cut on the frame
// grid and encoded with a few warm-up frames before its cut, which are
// dropped; its first kept frame's main data then begins in those dropped
// frames (MPEG Layer III's bit reservoir), so frames are not copied as they
// are: from each join on their main data is packed anew until the layout is
// the encoder's own again. The summary frame (LAME/Xing) is rewritten for
// the whole file.

#include "mpegframes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <optional>
#include <vector>

class QIODevice;

// One Layer III audio frame of a piece.
struct Mp3Frame {
    qint64 Offset = 0; // in the piece's file
    MpegHeader Header;
    int MainDataBegin = 0; // bytes back from its main-data area to its main data
    int MainDataLength = 0; // its part2_3_length bits, in whole bytes
};

// A piece's summary frame, and what its LAME extension says.
struct Mp3Summary {
    QByteArray Frame;
    MpegHeader Header;
    std::optional<int> Delay; // samples
    std::optional<int> Padding;
};

// The summary frame Frame (its header Header) is, when it is one.
std::optional<Mp3Summary> ReadSummaryFrame(const QByteArray &Frame, const MpegHeader &Header);

// How a piece's file is laid out.
struct Mp3Layout {
    qint64 AudioStart = 0; // where its ID3v2 tag ends
    std::optional<Mp3Summary> Summary;
    std::vector<Mp3Frame> Frames; // the audio frames, the summary frame not among them
    qint64 AudioEnd = 0; // where a trailing ID3v1 or APE tag begins, else the file's end
    qint64 FileSize = 0;
};

// The layout of the piece Piece (read from its start), or nothing with the
// Reason it cannot be joined: not Layer III, free format, a change of sample
// rate or channel count, a frame cut short, bytes that are no frame, main
// data outside the stream.
std::optional<Mp3Layout> ReadMp3Layout(QIODevice &Piece, QString &Reason);

// Where a Layer III frame's side information (Head: the frame's first
// MainDataAreaStart() bytes) says its main data lies: main_data_begin, and
// the length in bytes of its granules' part2_3_length bits.
struct MainDataSpan {
    int Begin = 0;
    int Length = 0;
};
MainDataSpan ReadMainDataSpan(const QByteArray &Head, const MpegHeader &Header);

// The CRC-16 a protected frame carries, of its header's last two bytes and
// its side information (Head: its first MainDataAreaStart() bytes).
quint16 MpegFrameCrc(const QByteArray &Head, const MpegHeader &Header);

// The CRC-16 of LAME's extension (music and tag), continued from Crc.
quint16 LameCrc16(const char *Bytes, qsizetype Size, quint16 Crc = 0);

// The main-data stream of the output as one frame is about to be placed: the
// frame's main-data area starts at AreaEnd, the main data before it ends at
// DataEnd (offsets in the areas laid end to end). Own: the layout is the
// encoder's own since an earlier frame of this piece.
struct Mp3PackState {
    qint64 AreaEnd = 0;
    qint64 DataEnd = 0;
    bool Own = false;
};

// Where a frame's main data goes: as the encoder placed it (Own), or as early
// as the reservoir allows, with the next larger bit rates where it does not
// fit in the frame; nothing when even the largest is too small.
struct Mp3Placement {
    MpegHeader Header;
    int MainDataBegin = 0;
    bool Own = false;
};
std::optional<Mp3Placement> PlaceMainData(const Mp3PackState &State, const Mp3Frame &Frame);

// The seek table of a summary frame, gathered frame by frame as ffmpeg's
// muxer does (after LAME's): 400 marks of the bytes so far, thinned out by
// half whenever they fill.
class Mp3SeekTable
{
public:
    explicit Mp3SeekTable(qint64 SummarySize = 0);
    void AddFrame(int Bytes);
    std::array<quint8, 100> Toc() const;
    quint32 Frames() const { return FrameCount; }
    qint64 Bytes() const { return Size; } // the summary frame's and the frames'

private:
    std::array<qint64, 400> Marks {};
    int Filled = 0;
    quint32 Wanted = 1;
    quint32 Seen = 0;
    quint32 FrameCount = 0;
    qint64 Size = 0;
};

// A ReplayGain for the LAME extension, in ffmpeg's units.
struct Mp3ReplayGain {
    qint32 TrackGain = 0; // 1/100000 dB
    qint32 TrackPeak = 0; // 1/100000 of full scale
};

// The gain and peak as the replaygain filter prints them ("-6.53 dB",
// "0.912345"), read as ffmpeg reads such tags: digits past the fifth
// decimal dropped. Nothing when either is no number.
std::optional<Mp3ReplayGain> ReplayGainFromText(const QString &Gain, const QString &Peak);

// What a summary frame says of its file.
struct Mp3SummaryFacts {
    Mp3SeekTable Table;
    bool VariableBitrate = false; // "Xing", else "Info"
    int Delay = 0;
    int Padding = 0;
    quint16 MusicCrc = 0; // of the audio frames
    std::optional<Mp3ReplayGain> ReplayGain;
};

// Template (a summary frame) saying Facts: its counts, seek table, encoder
// delay and padding, music length and CRC, and its tag CRC; the rest (the
// quality, the encoder, ReplayGain unless Facts has one) as it was.
QByteArray RewriteSummaryFrame(const QByteArray &Template, const Mp3SummaryFacts &Facts);

// What only the end of a join knows.
struct Mp3JoinEnd {
    // The whole file's end padding in samples, for a last piece without a
    // LAME extension to say it.
    std::optional<int> Padding;
    std::optional<Mp3ReplayGain> ReplayGain;
};

// Writes the joined MP3 to Out (seekable), one piece after another, holding
// little more than a few frames: the first piece's ID3v2 tag and summary
// frame (a placeholder until Finish), the frames, the first piece's
// trailing tag.
class Mp3JoinWriter
{
public:
    enum class Joins {
        Repacked,
        CopiedAsIs, // frames as they are: what a join without packing sounds like
    };
    explicit Mp3JoinWriter(QIODevice &Out, Joins How = Joins::Repacked);
    Mp3JoinWriter(const Mp3JoinWriter &) = delete;
    Mp3JoinWriter &operator=(const Mp3JoinWriter &) = delete;

    // Adds Piece's frames after its first WarmUp, Keep of them (all when negative).
    bool AddPiece(QIODevice &Piece, const Mp3Layout &Layout, int WarmUp, int Keep = -1);
    // Writes what remains and the summary frame; nothing can be added after.
    bool Finish(const Mp3JoinEnd &End = {});
    QString ErrorString() const { return Error; }

    int RepackedFrames() const { return Repacked; }
    int RaisedFrames() const { return Raised; } // given a larger bit rate

private:
    struct Pending {
        QByteArray Head; // header, CRC, side information
        MpegHeader Header;
        qint64 AreaStart = 0;
    };

    bool Begin(QIODevice &Piece, const Mp3Layout &Layout);
    bool Place(const Mp3Frame &Frame, const QByteArray &Bytes, qint64 InAreaStart);
    void PutArea(qint64 At, const char *Bytes, qsizetype Size);
    void ClearArea(qint64 From, qint64 To);
    bool Flush(qint64 Upto);
    bool Fail(const QString &Reason);

    QIODevice &Out;
    Joins How;
    QString Error;
    bool Started = false;
    bool Finished = false;
    MpegHeader First; // the first piece's first frame: the rate and channels all share

    std::optional<Mp3Summary> Template;
    qint64 SummaryAt = -1;
    QByteArray TrailingTag;
    std::optional<int> LastPadding;

    Mp3PackState State;
    std::deque<Pending> Waiting; // frames whose area may still change
    QByteArray OutArea; // from the first waiting frame's area on
    qint64 OutAreaStart = 0;
    QByteArray InArea; // the piece's areas, the reservoir's reach before the frame read
    qint64 InAreaStart = 0;

    Mp3SummaryFacts Facts;
    std::optional<int> FirstBitrate;
    int Repacked = 0;
    int Raised = 0;
};
