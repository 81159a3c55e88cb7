#pragma once

// What an MP3 file's first bytes say of it: whether it holds sound, where
// its ID3v2 tag ends, and how long its own summary frame says it is.

#include <QByteArray>

#include <optional>

// The fields of a four-byte MPEG audio frame header.
struct MpegHeader {
    enum Versions { Mpeg25 = 0, Mpeg2 = 2, Mpeg1 = 3 }; // as the header numbers them
    int Version = Mpeg1;
    int Layer = 3;
    bool Crc = false; // a CRC-16 of the header and side information follows the header
    int BitrateIndex = 0; // 0: free format
    int Kbps = 0;
    int SampleRate = 0;
    bool Padding = false;
    int ChannelMode = 0; // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    int Length = 0; // of the whole frame in bytes; 0 in free format

    bool IsMpeg1() const { return Version == Mpeg1; }
    int Channels() const { return ChannelMode == 3 ? 1 : 2; }
    int SamplesPerFrame() const;
    // Bits of main_data_begin in Layer III side information, and so how far
    // back, in bytes, a frame's main data may begin: the bit reservoir's reach.
    int MainDataBeginBits() const { return IsMpeg1() ? 9 : 8; }
    int ReservoirReach() const { return (1 << MainDataBeginBits()) - 1; }
    // Layer III side information, in bytes.
    int SideInfoSize() const;
    // Where a Layer III frame's main-data area starts: past the header, any
    // CRC and the side information.
    int MainDataAreaStart() const { return 4 + (Crc ? 2 : 0) + SideInfoSize(); }
};

// Samples in one Layer III frame at Rate Hz: MPEG-1 (32 kHz and up) holds
// 1152, MPEG-2 and 2.5 below half as many.
int FrameSamples(int Rate);

// The header that Word (a frame's first four bytes, big-endian) is; nothing
// when it is none or holds a reserved value. Free format passes, Length 0.
std::optional<MpegHeader> ParseMpegHeader(quint32 Word);

// Header with another bit rate index, its length following.
MpegHeader WithBitrateIndex(MpegHeader Header, int Index);

// Where the fields of a LAME/Xing summary frame ("Xing" or "Info" after the
// side information) lie, as offsets into the frame; -1 where absent.
struct XingFields {
    int Tag = -1; // "Xing" or "Info", then the flags
    quint32 Flags = 0;
    int Frames = -1;
    int Bytes = -1;
    int Toc = -1; // 100 bytes
    int Quality = -1;
    int End = 0; // of the fields the flags announce
    int Lame = -1; // LAME's extension, 36 bytes from its encoder's name
};

// The fields of the summary frame Frame (its header Header, its first bytes
// at least) when it is one; Frame may end before End.
std::optional<XingFields> ReadXingFields(const QByteArray &Frame, const MpegHeader &Header);

// The bytes (the start of a file) hold at least one valid MPEG audio frame
// after any ID3v2 tag.
bool HoldsAudioFrame(const QByteArray &Bytes);

// Where an ID3v2 tag that Header (a file's first bytes, ten at least) begins
// with ends, its footer included, read from the tag's header alone: 0 when
// there is no tag, nothing when its header is malformed.
std::optional<qint64> Id3v2TagEnd(const QByteArray &Header);

// How long the MP3 whose first bytes are Head says it is: its ID3v2 tag and
// the audio bytes that its LAME/Xing summary frame counts. A file shorter
// than that was cut off (a full disk). Nothing when there is no such count.
std::optional<qint64> DeclaredLength(const QByteArray &Head);
