#include "mpegframes.h"

namespace {

// Where the audio starts: past an ID3v2 tag (and its footer) when the bytes
// begin with one; nothing when that tag is malformed or runs past the end.
std::optional<qsizetype> AudioStart(const QByteArray &Bytes)
{
    const auto End = Id3v2TagEnd(Bytes);
    if (!End || *End > Bytes.size())
        return std::nullopt;
    return qsizetype(*End);
}

struct MpegFrame {
    qsizetype Length = 0;
    bool Mpeg1 = false;
    bool LayerIII = false;
    bool Mono = false;
};

// The frame whose header starts at At; nothing when the four bytes there are
// not a valid MPEG audio frame header (reserved or free-format values).
std::optional<MpegFrame> FrameAt(const QByteArray &Bytes, qsizetype At)
{
    if (At < 0 || Bytes.size() - At < 4)
        return std::nullopt;
    const auto Byte = [&](int I) { return quint8(Bytes.at(At + I)); };
    if (Byte(0) != 0xFF || (Byte(1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int Version = (Byte(1) >> 3) & 3; // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int Layer = 4 - ((Byte(1) >> 1) & 3); // 4 is the reserved value
    const int BitrateIndex = Byte(2) >> 4;
    const int RateIndex = (Byte(2) >> 2) & 3;
    if (Version == 1 || Layer == 4 || BitrateIndex == 0 || BitrateIndex == 15 || RateIndex == 3
        || (Byte(3) & 3) == 2)
        return std::nullopt;

    // kbit/s by [table][index]: MPEG-1 layers I, II, III; then MPEG-2 and
    // 2.5 layer I, and layers II and III.
    static const short Kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    static const int Mpeg1Rates[3] = {44100, 48000, 32000};
    const bool Mpeg1 = Version == 3;
    const int Table = Mpeg1 ? Layer - 1 : (Layer == 1 ? 3 : 4);
    const qint64 BitsPerSecond = Kbps[Table][BitrateIndex] * 1000;
    const int Rate = Mpeg1Rates[RateIndex] >> (Mpeg1 ? 0 : Version == 2 ? 1 : 2);
    const int Padding = (Byte(2) >> 1) & 1;

    MpegFrame Frame;
    Frame.Mpeg1 = Mpeg1;
    Frame.LayerIII = Layer == 3;
    Frame.Mono = (Byte(3) >> 6) == 3;
    if (Layer == 1)
        Frame.Length = (12 * BitsPerSecond / Rate + Padding) * 4;
    else if (Layer == 3 && !Mpeg1)
        Frame.Length = 72 * BitsPerSecond / Rate + Padding;
    else
        Frame.Length = 144 * BitsPerSecond / Rate + Padding;
    return Frame;
}

// A complete frame starts at At, and what follows it is either the end of
// the bytes or another valid header: a lone sync-like pattern in other data
// rarely passes both.
std::optional<MpegFrame> ConfirmedFrameAt(const QByteArray &Bytes, qsizetype At)
{
    const auto Frame = FrameAt(Bytes, At);
    if (!Frame || At + Frame->Length > Bytes.size())
        return std::nullopt;
    const qsizetype Next = At + Frame->Length;
    if (Next != Bytes.size() && !FrameAt(Bytes, Next))
        return std::nullopt;
    return Frame;
}

// LAME's summary frame ("Xing" or "Info" after the side information, or
// Fraunhofer's "VBRI" at a fixed place) describes the stream and holds no sound.
bool IsSummaryFrame(const QByteArray &Bytes, qsizetype At, const MpegFrame &Frame)
{
    if (!Frame.LayerIII)
        return false;
    const int SideInfo = Frame.Mpeg1 ? (Frame.Mono ? 17 : 32) : (Frame.Mono ? 9 : 17);
    const QByteArray Tag = Bytes.mid(At + 4 + SideInfo, 4);
    return Tag == "Xing" || Tag == "Info" || Bytes.mid(At + 36, 4) == "VBRI";
}

} // namespace

std::optional<qint64> Id3v2TagEnd(const QByteArray &Header)
{
    if (!Header.startsWith("ID3"))
        return 0;
    if (Header.size() < 10)
        return std::nullopt;
    const auto Byte = [&Header](int At) { return quint8(Header.at(At)); };
    if (Byte(3) == 0xFF || Byte(4) == 0xFF)
        return std::nullopt;
    qint64 Size = 0;
    for (int At = 6; At < 10; ++At) {
        if (Byte(At) & 0x80)
            return std::nullopt; // sizes are "syncsafe": seven bits a byte
        Size = (Size << 7) | Byte(At);
    }
    const bool HasFooter = Byte(5) & 0x10;
    return 10 + Size + (HasFooter ? 10 : 0);
}

// The converter writes an MP3 even when it got no sound: an ID3v2 tag (with
// any cover picture) and LAME's "Info" frame, which counts zero frames and
// decodes to silence. So the summary frame does not count; a real frame
// must follow it.
bool HoldsAudioFrame(const QByteArray &Bytes)
{
    const auto Start = AudioStart(Bytes);
    if (!Start)
        return false;
    qsizetype At = *Start;
    auto Frame = ConfirmedFrameAt(Bytes, At);
    if (Frame && IsSummaryFrame(Bytes, At, *Frame)) {
        At += Frame->Length;
        Frame = ConfirmedFrameAt(Bytes, At);
    }
    return Frame && !IsSummaryFrame(Bytes, At, *Frame);
}

namespace {

// The byte count of the summary frame starting at At, when it has one.
std::optional<qint64> SummaryByteCount(const QByteArray &Bytes, qsizetype At,
                                       const MpegFrame &Frame)
{
    const int SideInfo = Frame.Mpeg1 ? (Frame.Mono ? 17 : 32) : (Frame.Mono ? 9 : 17);
    const qsizetype Tag = At + 4 + SideInfo;
    const QByteArray Name = Bytes.mid(Tag, 4);
    if ((Name != "Xing" && Name != "Info") || Bytes.size() < Tag + 16)
        return std::nullopt;
    const auto Word = [&Bytes](qsizetype From) {
        quint32 Value = 0;
        for (int I = 0; I < 4; ++I)
            Value = (Value << 8) | quint8(Bytes.at(From + I));
        return Value;
    };
    const quint32 Flags = Word(Tag + 4);
    if (!(Flags & 2))
        return std::nullopt;
    const qsizetype Count = Tag + 8 + ((Flags & 1) ? 4 : 0);
    const quint32 Value = Word(Count);
    return Value > 0 ? std::optional<qint64>(Value) : std::nullopt;
}

} // namespace

std::optional<qint64> DeclaredLength(const QByteArray &Head)
{
    const auto Start = AudioStart(Head);
    if (!Start)
        return std::nullopt;
    const auto Frame = FrameAt(Head, *Start);
    if (!Frame)
        return std::nullopt;
    const auto Declared = SummaryByteCount(Head, *Start, *Frame);
    return Declared ? std::optional<qint64>(*Start + *Declared) : std::nullopt;
}
