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

quint32 WordAt(const QByteArray &Bytes, qsizetype At)
{
    quint32 Word = 0;
    for (int I = 0; I < 4; ++I)
        Word = (Word << 8) | quint8(Bytes.at(At + I));
    return Word;
}

// The frame whose header starts at At; nothing when the four bytes there are
// not a valid MPEG audio frame header (reserved or free-format values).
std::optional<MpegHeader> FrameAt(const QByteArray &Bytes, qsizetype At)
{
    if (At < 0 || Bytes.size() - At < 4)
        return std::nullopt;
    const auto Header = ParseMpegHeader(WordAt(Bytes, At));
    if (!Header || Header->BitrateIndex == 0)
        return std::nullopt;
    return Header;
}

// A complete frame starts at At, and what follows it is either the end of
// the bytes or another valid header: a lone sync-like pattern in other data
// rarely passes both.
std::optional<MpegHeader> ConfirmedFrameAt(const QByteArray &Bytes, qsizetype At)
{
    const auto Frame = FrameAt(Bytes, At);
    if (!Frame || At + Frame->Length > Bytes.size())
        return std::nullopt;
    const qsizetype Next = At + Frame->Length;
    if (Next != Bytes.size() && !FrameAt(Bytes, Next))
        return std::nullopt;
    return Frame;
}

// Where a summary frame's "Xing" or "Info" would be.
qsizetype XingTagAt(const MpegHeader &Frame)
{
    return 4 + Frame.SideInfoSize();
}

// LAME's summary frame ("Xing" or "Info" after the side information, or
// Fraunhofer's "VBRI" at a fixed place) describes the stream and holds no sound.
bool IsSummaryFrame(const QByteArray &Bytes, qsizetype At, const MpegHeader &Frame)
{
    if (Frame.Layer != 3)
        return false;
    const QByteArray Tag = Bytes.mid(At + XingTagAt(Frame), 4);
    return Tag == "Xing" || Tag == "Info" || Bytes.mid(At + 36, 4) == "VBRI";
}

} // namespace

int FrameSamples(int Rate)
{
    return Rate >= 32000 ? 1152 : 576;
}

int MpegHeader::SamplesPerFrame() const
{
    return Layer == 1 ? 384 : Layer == 2 ? 1152 : FrameSamples(SampleRate);
}

int MpegHeader::SideInfoSize() const
{
    return IsMpeg1() ? (Channels() == 1 ? 17 : 32) : (Channels() == 1 ? 9 : 17);
}

std::optional<MpegHeader> ParseMpegHeader(quint32 Word)
{
    if ((Word >> 21) != 0x7FF)
        return std::nullopt;
    MpegHeader Header;
    Header.Version = (Word >> 19) & 3;
    Header.Layer = 4 - ((Word >> 17) & 3); // 4 is the reserved value
    Header.BitrateIndex = (Word >> 12) & 15;
    const int RateIndex = (Word >> 10) & 3;
    if (Header.Version == 1 || Header.Layer == 4 || Header.BitrateIndex == 15 || RateIndex == 3
        || (Word & 3) == 2)
        return std::nullopt;
    static const int Mpeg1Rates[3] = {44100, 48000, 32000};
    Header.SampleRate = Mpeg1Rates[RateIndex] >> (Header.IsMpeg1()                          ? 0
                                                      : Header.Version == MpegHeader::Mpeg2 ? 1
                                                                                            : 2);
    Header.Crc = !((Word >> 16) & 1);
    Header.Padding = (Word >> 9) & 1;
    Header.ChannelMode = (Word >> 6) & 3;
    return WithBitrateIndex(Header, Header.BitrateIndex);
}

MpegHeader WithBitrateIndex(MpegHeader Header, int Index)
{
    // kbit/s by [table][index]: MPEG-1 layers I, II, III; then MPEG-2 and
    // 2.5 layer I, and layers II and III.
    static const short Kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    const int Table = Header.IsMpeg1() ? Header.Layer - 1 : (Header.Layer == 1 ? 3 : 4);
    Header.BitrateIndex = Index;
    Header.Kbps = Kbps[Table][Index];
    const qint64 BitsPerSecond = Header.Kbps * 1000;
    const int Padding = Header.Padding ? 1 : 0;
    if (Index == 0)
        Header.Length = 0;
    else if (Header.Layer == 1)
        Header.Length = int((12 * BitsPerSecond / Header.SampleRate + Padding) * 4);
    else if (Header.Layer == 3 && !Header.IsMpeg1())
        Header.Length = int(72 * BitsPerSecond / Header.SampleRate + Padding);
    else
        Header.Length = int(144 * BitsPerSecond / Header.SampleRate + Padding);
    return Header;
}

std::optional<XingFields> ReadXingFields(const QByteArray &Frame, const MpegHeader &Header)
{
    if (Header.Layer != 3)
        return std::nullopt;
    XingFields Fields;
    Fields.Tag = int(XingTagAt(Header));
    const QByteArray Name = Frame.mid(Fields.Tag, 4);
    if ((Name != "Xing" && Name != "Info") || Frame.size() < Fields.Tag + 8)
        return std::nullopt;
    Fields.Flags = WordAt(Frame, Fields.Tag + 4);
    int At = Fields.Tag + 8;
    const auto Take = [&](quint32 Flag, int Size) {
        if (!(Fields.Flags & Flag))
            return -1;
        At += Size;
        return At - Size;
    };
    Fields.Frames = Take(1, 4);
    Fields.Bytes = Take(2, 4);
    Fields.Toc = Take(4, 100);
    Fields.Quality = Take(8, 4);
    Fields.End = At;
    // The extension's encoder names that readers (and ffmpeg) know it by.
    constexpr int LameSize = 36;
    const QByteArray Encoder = Frame.mid(At, 4);
    if (Frame.size() >= At + LameSize
        && (Encoder == "LAME" || Encoder == "Lavf" || Encoder == "Lavc"))
        Fields.Lame = At;
    return Fields;
}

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

std::optional<qint64> DeclaredLength(const QByteArray &Head)
{
    const auto Start = AudioStart(Head);
    if (!Start)
        return std::nullopt;
    const auto Frame = FrameAt(Head, *Start);
    if (!Frame)
        return std::nullopt;
    const auto Fields = ReadXingFields(Head.mid(*Start, Frame->Length), *Frame);
    if (!Fields || Fields->Bytes < 0 || Head.size() < *Start + Fields->Bytes + 4)
        return std::nullopt;
    const quint32 Declared = WordAt(Head, *Start + Fields->Bytes);
    return Declared > 0 ? std::optional<qint64>(*Start + Declared) : std::nullopt;
}
