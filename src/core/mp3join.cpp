/*
 * Joins MP3 pieces frame by frame without encoding the sound again. ReadMp3Layout walks a piece,
 * refuses what cannot be joined and records where each audio frame and its main data lie.
 * Mp3JoinWriter then takes pieces through AddPiece, which places main data in one output stream of
 * areas laid end to end, moving it or raising a bit rate where a join leaves too little room.
 * Flush writes frames once nothing later can change them, and gathers the sizes and checksum that
 * Finish puts into the summary frame. Finish comes once, after the last piece, and needs a
 * seekable output when there is such a frame.
 */
#include "mp3join.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

QString Tr(const char *Text)
{
    return QCoreApplication::translate("Mp3Join", Text);
}

// Size is at most 4, as more bytes would push the first ones out of the result. The caller makes
// sure that the bytes are there.
quint32 BigEndian(const QByteArray &Bytes, qsizetype At, int Size)
{
    quint32 Value = 0;
    for (int I = 0; I < Size; ++I)
        Value = (Value << 8) | quint8(Bytes.at(At + I));
    return Value;
}

// Fills from the last byte backwards and drops bits that do not fit in Size bytes. With Size 3,
// 0x2403E8 becomes 24 03 E8.
void PutBigEndian(QByteArray &Bytes, qsizetype At, int Size, quint32 Value)
{
    for (int I = Size - 1; I >= 0; --I, Value >>= 8)
        Bytes[At + I] = char(Value & 0xFF);
}

quint32 LittleEndian(const QByteArray &Bytes, qsizetype At)
{
    quint32 Value = 0;
    for (int I = 3; I >= 0; --I)
        Value = (Value << 8) | quint8(Bytes.at(At + I));
    return Value;
}

// Where the frames end: before an ID3v1 tag (the last 128 bytes) and an APE
// tag (its footer last, or just before the ID3v1 tag).
qint64 AudioEndOf(QIODevice &Piece, qint64 Size)
{
    qint64 End = Size;
    // A negative position reads as nothing, so a file shorter than a tag simply has none.
    const auto Read = [&Piece](qint64 At, int Length) {
        return At >= 0 && Piece.seek(At) ? Piece.read(Length) : QByteArray();
    };
    if (Read(End - 128, 3) == "TAG")
        End -= 128;
    const QByteArray Footer = Read(End - 32, 32);
    if (Footer.size() == 32 && Footer.startsWith("APETAGEX")) {
        // The size in an APE footer counts the items and the footer but not the optional header,
        // which takes 32 bytes more: a size of 500 with a header moves End back by 532. A size
        // reaching back past the audio's start leaves no frames, and ReadMp3Layout refuses the
        // piece.
        const qint64 TagSize = LittleEndian(Footer, 12);
        const bool HasHeader = LittleEndian(Footer, 20) & 0x80000000u;
        End -= TagSize + (HasHeader ? 32 : 0);
    }
    return End;
}

// The summary frame's delay and padding, from its LAME extension.
Mp3Summary SummaryOf(const QByteArray &Frame, const MpegHeader &Header)
{
    Mp3Summary Summary {Frame, Header, {}, {}};
    const auto Fields = ReadXingFields(Frame, Header);
    if (Fields && Fields->Lame >= 0) {
        // Two 12-bit numbers share three bytes: 0x2403E8 is a delay of 0x240 = 576 and a padding
        // of 0x3E8 = 1000 samples. Without a LAME extension both stay empty, which is not the same
        // as zero.
        const quint32 Both = BigEndian(Frame, Fields->Lame + 21, 3);
        Summary.Delay = int(Both >> 12);
        Summary.Padding = int(Both & 0xFFF);
    }
    return Summary;
}

bool IsSummary(const QByteArray &Frame, const MpegHeader &Header)
{
    // A VBRI frame is recognised so that it is not taken for sound, but Begin does not use it as a
    // template, so it is left out of the joined file.
    return ReadXingFields(Frame, Header) || Frame.mid(36, 4) == "VBRI";
}

// What changes within a piece that cannot change within an MP3.
std::optional<QString> Mismatch(const MpegHeader &First, const MpegHeader &Frame, qint64 At)
{
    if (Frame.SampleRate != First.SampleRate)
        return Tr("The sample rate changes from %1 Hz to %2 Hz at byte %3.")
            .arg(First.SampleRate)
            .arg(Frame.SampleRate)
            .arg(At);
    if (Frame.Channels() != First.Channels())
        return Tr("The number of channels changes from %1 to %2 at byte %3.")
            .arg(First.Channels())
            .arg(Frame.Channels())
            .arg(At);
    return std::nullopt;
}

// Why the frame header Word at At cannot be joined, if it cannot.
std::optional<QString> Unjoinable(quint32 Word, qint64 At)
{
    const auto Header = ParseMpegHeader(Word);
    if (!Header)
        return Tr("There is no MPEG audio frame at byte %1.").arg(At);
    if (Header->Layer != 3)
        return Tr("The frame at byte %1 is MPEG Layer %2, not Layer III.")
            .arg(At)
            .arg(Header->Layer);
    // A free-format header does not state a bit rate, so the frame's length, which the walk from
    // frame to frame needs, cannot be worked out from it.
    if (Header->BitrateIndex == 0)
        return Tr("The frame at byte %1 is in free format.").arg(At);
    return std::nullopt;
}

// A frame's main data lies in the stream: AreaStart is where its own area
// starts, all areas laid end to end.
std::optional<QString> MainDataOutside(const Mp3Frame &Frame, qint64 AreaStart)
{
    // Main data may begin in the areas of earlier frames, MainDataBegin bytes before its own. With
    // AreaStart 381, an area of 381 bytes, a begin of 100 and a length of 450, it covers 281 to
    // 731 and ends before 762, so it passes. In the first frame any begin above 0 is refused.
    const qint64 AreaEnd = AreaStart + Frame.Header.Length - Frame.Header.MainDataAreaStart();
    if (AreaStart - Frame.MainDataBegin < 0)
        return Tr("The main data of the frame at byte %1 begins before the first frame.")
            .arg(Frame.Offset);
    if (AreaStart - Frame.MainDataBegin + Frame.MainDataLength > AreaEnd)
        return Tr("The main data of the frame at byte %1 runs past its end.").arg(Frame.Offset);
    return std::nullopt;
}

// Reads MPEG side information bit by bit, most significant first.
class BitReader
{
public:
    // Keeps a reference, so the bytes must outlive the reader. It checks no end: they must hold
    // the whole side information.
    BitReader(const QByteArray &Bytes, qsizetype From)
        : Bytes(Bytes)
        , Bit(From * 8)
    { }
    quint32 Take(int Count)
    {
        quint32 Value = 0;
        for (int I = 0; I < Count; ++I, ++Bit)
            Value = (Value << 1) | ((quint8(Bytes.at(Bit / 8)) >> (7 - Bit % 8)) & 1);
        return Value;
    }
    void Skip(int Count) { Bit += Count; }

private:
    const QByteArray &Bytes;
    qint64 Bit;
};

int SideInfoStart(const MpegHeader &Header)
{
    return 4 + (Header.Crc ? 2 : 0);
}

void SetMainDataBegin(QByteArray &Head, const MpegHeader &Header, int Begin)
{
    const int At = SideInfoStart(Header);
    // MPEG-1 has nine bits for this value, the later versions eight. In MPEG-1, 301 gives 150 in
    // the first byte and sets the top bit of the second, whose other seven bits belong to other
    // fields and are kept.
    if (Header.IsMpeg1()) {
        Head[At] = char(Begin >> 1);
        Head[At + 1] = char((quint8(Head.at(At + 1)) & 0x7F) | ((Begin & 1) << 7));
    } else {
        Head[At] = char(Begin);
    }
}

// Head with Header's bit rate index, and its CRC when it has one.
void Seal(QByteArray &Head, const MpegHeader &Header)
{
    // The low four bits hold the sample rate, padding and private bits and stay as they are. The
    // CRC comes last, because it covers this byte and the side information; a change to either
    // afterwards would make it wrong.
    Head[2] = char((quint8(Head.at(2)) & 0x0F) | (Header.BitrateIndex << 4));
    if (Header.Crc)
        PutBigEndian(Head, 4, 2, MpegFrameCrc(Head, Header));
}

// LAME's CRC-16 (reflected 0x8005), eight bytes a step: Tables[K][B] is
// the CRC of byte B followed by K zero bytes.
using LameCrcTables = std::array<std::array<quint16, 256>, 8>;
const LameCrcTables &LameCrcTable()
{
    static const auto Tables = [] {
        LameCrcTables Made {};
        for (int Byte = 0; Byte < 256; ++Byte) {
            quint16 Crc = quint16(Byte);
            for (int Bit = 0; Bit < 8; ++Bit)
                Crc = (Crc & 1) ? quint16((Crc >> 1) ^ 0xA001) : quint16(Crc >> 1);
            Made[0][size_t(Byte)] = Crc;
        }
        for (size_t K = 1; K < Made.size(); ++K)
            for (size_t Byte = 0; Byte < 256; ++Byte) {
                // Feeds one more zero byte to the entry of the table before. Made[0][1] is 0xC0C1,
                // so Made[1][1] is Made[0][0xC1] ^ 0xC0.
                const quint16 Before = Made[K - 1][Byte];
                Made[K][Byte] = quint16(Made[0][Before & 0xFF] ^ (Before >> 8));
            }
        return Made;
    }();
    return Tables;
}

// Finds where the piece's audio lies, between its tags, and leaves Piece at
// its start; or says why it cannot.
std::optional<QString> FindAudio(QIODevice &Piece, Mp3Layout &Layout)
{
    Layout.FileSize = Piece.size();
    if (!Piece.seek(0))
        return Tr("The piece cannot be read: %1").arg(Piece.errorString());
    const auto TagEnd = Id3v2TagEnd(Piece.read(10));
    if (!TagEnd)
        return Tr("The piece's ID3v2 tag is malformed.");
    Layout.AudioStart = *TagEnd;
    Layout.AudioEnd = AudioEndOf(Piece, Layout.FileSize);
    // AudioEndOf has moved the piece's position, and the frame walk reads on from wherever the
    // piece stands.
    if (!Piece.seek(Layout.AudioStart))
        return Tr("The piece ends inside its ID3v2 tag.");
    return std::nullopt;
}

// Reads the whole frame at At, where Piece stands, into Frame and Header; it
// must end by AudioEnd and be one the join takes.
std::optional<QString> ReadFrameAt(QIODevice &Piece, qint64 At, qint64 AudioEnd, QByteArray &Frame,
                                   MpegHeader &Header)
{
    const QByteArray Word = Piece.read(4);
    if (Word.size() < 4 || At + 4 > AudioEnd)
        return Tr("The piece ends inside the frame at byte %1.").arg(At);
    if (auto Why = Unjoinable(BigEndian(Word, 0, 4), At))
        return Why;
    // Parsing cannot fail here, since Unjoinable has just refused words that do not parse.
    Header = *ParseMpegHeader(BigEndian(Word, 0, 4));
    Frame = Word + Piece.read(Header.Length - 4);
    // The second test catches a frame whose bytes are all in the file but run into the trailing
    // tag.
    if (Frame.size() < Header.Length || At + Header.Length > AudioEnd)
        return Tr("The piece ends inside the frame at byte %1.").arg(At);
    return std::nullopt;
}

// Adds the frame at At to Layout: its summary frame when it is the first,
// else an audio frame whose main data lies within the stream, AreaStart
// moving past its main-data area. Every frame matches the first in rate and
// channels.
std::optional<QString> AddFrame(Mp3Layout &Layout, qint64 At, const QByteArray &Frame,
                                const MpegHeader &Header, qint64 &AreaStart)
{
    // Before the first audio frame the summary frame sets the rate and channels. Without one, the
    // frame is compared with itself and passes.
    const MpegHeader &First = Layout.Frames.empty()
        ? (Layout.Summary ? Layout.Summary->Header : Header)
        : Layout.Frames.front().Header;
    if (auto Why = Mismatch(First, Header, At))
        return Why;
    // Returns before AreaStart moves: the summary frame's area is no part of the main-data stream,
    // and no audio frame may reach back into it.
    if (At == Layout.AudioStart && IsSummary(Frame, Header)) {
        Layout.Summary = SummaryOf(Frame, Header);
        return std::nullopt;
    }
    const MainDataSpan Span = ReadMainDataSpan(Frame, Header);
    const Mp3Frame Audio {At, Header, Span.Begin, Span.Length};
    if (auto Why = MainDataOutside(Audio, AreaStart))
        return Why;
    AreaStart += Header.Length - Header.MainDataAreaStart();
    Layout.Frames.push_back(Audio);
    return std::nullopt;
}

} // namespace

std::optional<Mp3Summary> ReadSummaryFrame(const QByteArray &Frame, const MpegHeader &Header)
{
    if (!IsSummary(Frame, Header))
        return std::nullopt;
    return SummaryOf(Frame, Header);
}

MainDataSpan ReadMainDataSpan(const QByteArray &Head, const MpegHeader &Header)
{
    const bool Mpeg1 = Header.IsMpeg1();
    const int Channels = Header.Channels();
    BitReader Side(Head, SideInfoStart(Header));
    MainDataSpan Span;
    // The fields must fill the side information exactly. For MPEG-1 stereo that is 9 bits here, 3
    // + 8 skipped and four granule parts of 59, together 256 bits or 32 bytes; for MPEG-1 mono 9 +
    // 9 + 118 = 136 bits, or 17 bytes.
    Span.Begin = int(Side.Take(Header.MainDataBeginBits()));
    // private bits, and MPEG-1's scale factor selection
    Side.Skip(Mpeg1 ? (Channels == 1 ? 5 : 3) + 4 * Channels : (Channels == 1 ? 1 : 2));
    // Each granule of each channel: part2_3_length first, then the rest.
    const int Rest = Mpeg1 ? 59 - 12 : 63 - 12;
    qint64 Bits = 0;
    for (int Granule = 0; Granule < (Mpeg1 ? 2 : 1); ++Granule)
        for (int Channel = 0; Channel < Channels; ++Channel) {
            Bits += Side.Take(12);
            Side.Skip(Rest);
        }
    // The parts follow one another without byte alignment, so only their sum is rounded up: 3001
    // bits take 376 bytes.
    Span.Length = int((Bits + 7) / 8);
    return Span;
}

quint16 MpegFrameCrc(const QByteArray &Head, const MpegHeader &Header)
{
    quint16 Crc = 0xFFFF;
    const auto Add = [&Crc](quint8 Byte) {
        for (int Bit = 7; Bit >= 0; --Bit) {
            const bool Top = (Crc >> 15) ^ ((Byte >> Bit) & 1);
            Crc = quint16(Crc << 1);
            if (Top)
                Crc ^= 0x8005;
        }
    };
    // Covers the last two header bytes and the side information, but not the CRC field between
    // them. Bit rate index and main data begin must therefore have their final values before this
    // is called.
    Add(quint8(Head.at(2)));
    Add(quint8(Head.at(3)));
    for (int At = SideInfoStart(Header); At < Header.MainDataAreaStart(); ++At)
        Add(quint8(Head.at(At)));
    return Crc;
}

quint16 LameCrc16(const char *Bytes, qsizetype Size, quint16 Crc)
{
    // A film's worth of frames goes through here: eight bytes a step.
    const LameCrcTables &T = LameCrcTable();
    const auto *In = reinterpret_cast<const quint8 *>(Bytes);
    qsizetype I = 0;
    for (; I + 8 <= Size; I += 8) {
        const quint8 *B = In + I;
        // The running CRC is 16 bits wide, so it mixes into just the first two bytes. Each byte
        // then uses the table for the number of bytes that follow it in the step, seven for B[0]
        // and none for B[7]. The result can be passed in again as Crc to carry on with the next
        // block.
        Crc = quint16(T[7][B[0] ^ (Crc & 0xFF)] ^ T[6][B[1] ^ (Crc >> 8)] ^ T[5][B[2]] ^ T[4][B[3]]
                      ^ T[3][B[4]] ^ T[2][B[5]] ^ T[1][B[6]] ^ T[0][B[7]]);
    }
    for (; I < Size; ++I)
        Crc = quint16(T[0][(Crc ^ In[I]) & 0xFF] ^ (Crc >> 8));
    return Crc;
}

std::optional<Mp3Layout> ReadMp3Layout(QIODevice &Piece, QString &Reason)
{
    Mp3Layout Layout;
    std::optional<QString> Why = FindAudio(Piece, Layout);
    qint64 AreaStart = 0; // of the next frame's main-data area, all areas laid end to end
    // ReadFrameAt consumes exactly one frame and AddFrame reads nothing from the piece, so its
    // position keeps up with At without a seek. When a frame is refused, Why ends the loop and the
    // value of At no longer matters.
    for (qint64 At = Layout.AudioStart; !Why && At < Layout.AudioEnd;) {
        QByteArray Frame;
        MpegHeader Header;
        Why = ReadFrameAt(Piece, At, Layout.AudioEnd, Frame, Header);
        if (!Why)
            Why = AddFrame(Layout, At, Frame, Header, AreaStart);
        At += Header.Length;
    }
    // A piece with nothing but a summary frame ends here too, so a layout that is returned has at
    // least one audio frame.
    if (!Why && Layout.Frames.empty())
        Why = Tr("The piece holds no audio frame.");
    if (Why) {
        Reason = *Why;
        return std::nullopt;
    }
    return Layout;
}

std::optional<Mp3Placement> PlaceMainData(const Mp3PackState &State, const Mp3Frame &Frame)
{
    // The encoder's own position can stay if the frame before kept its own, since both then keep
    // the spacing they had in the piece, or if it starts clear of the data already placed.
    const qint64 OwnStart = State.AreaEnd - Frame.MainDataBegin;
    if (State.Own || OwnStart >= State.DataEnd)
        return Mp3Placement {Frame.Header, Frame.MainDataBegin, true};
    // Otherwise the data moves up behind the data placed last, but no further back than the
    // header's begin field can point. With AreaEnd 1000, DataEnd 900, a begin of 200 and a reach
    // of 511, the own start of 800 is taken and Start becomes 900, a begin of 100.
    const qint64 Start = std::max(State.DataEnd, State.AreaEnd - Frame.Header.ReservoirReach());
    // Tries the frame's own bit rate first, then larger ones, whose longer frames have more room;
    // 14 is the largest valid index. From Start 900, 450 bytes end at 1350 and fit an area of 381
    // bytes that ends at 1381, while 500 bytes need the next rate that reaches 1400.
    for (int Index = Frame.Header.BitrateIndex; Index <= 14; ++Index) {
        const MpegHeader Header = WithBitrateIndex(Frame.Header, Index);
        const qint64 AreaEnd = State.AreaEnd + Header.Length - Header.MainDataAreaStart();
        if (Start + Frame.MainDataLength <= AreaEnd)
            return Mp3Placement {Header, int(State.AreaEnd - Start), false};
    }
    return std::nullopt;
}

// Counting starts with the summary frame's size, so marks and total are measured from the start of
// that frame, not from the ID3v2 tag before it.
Mp3SeekTable::Mp3SeekTable(qint64 SummarySize)
    : Size(SummarySize)
{ }

void Mp3SeekTable::AddFrame(int Bytes)
{
    ++FrameCount;
    ++Seen;
    Size += Bytes;
    // A mark is taken once in Wanted frames and holds the size up to the end of that frame.
    if (Seen != Wanted)
        return;
    Seen = 0;
    Marks[size_t(Filled)] = Size;
    if (++Filled < int(Marks.size()))
        return;
    // Full: every second mark goes, and each mark stands for twice the frames.
    for (size_t I = 1; I < Marks.size(); I += 2)
        Marks[I / 2] = Marks[I];
    // If Wanted was 4, the marks after frames 8 and 16 stay and those after 4 and 12 go. Seen is 0
    // at this point, so the next mark falls 8 frames after the last one kept.
    Wanted *= 2;
    Filled = int(Marks.size() / 2);
}

std::array<quint8, 100> Mp3SeekTable::Toc() const
{
    std::array<quint8, 100> Toc {};
    for (int I = 1; I < 100 && Size > 0; ++I) {
        const qint64 Mark = Marks[size_t(I * Filled / 100)];
        Toc[size_t(I)] = quint8(std::min<qint64>(256 * Mark / Size, 255));
    }
    return Toc;
}

QByteArray RewriteSummaryFrame(const QByteArray &Template, const Mp3SummaryFacts &Facts)
{
    // A template that cannot be read as a Xing or Info frame, or that is too short for its fields,
    // comes back unchanged. The result has the template's size in every case, which lets Finish
    // write it over the placeholder.
    if (Template.size() < 4)
        return Template;
    const auto Header = ParseMpegHeader(BigEndian(Template, 0, 4));
    const auto Fields = Header ? ReadXingFields(Template, *Header) : std::nullopt;
    if (!Fields || Template.size() < Fields->End)
        return Template;
    QByteArray Frame = Template;
    Frame.replace(Fields->Tag, 4, Facts.VariableBitrate ? "Xing" : "Info");
    const quint32 Bytes = quint32(Facts.Table.Bytes());
    if (Fields->Frames >= 0)
        PutBigEndian(Frame, Fields->Frames, 4, Facts.Table.Frames());
    if (Fields->Bytes >= 0)
        PutBigEndian(Frame, Fields->Bytes, 4, Bytes);
    if (Fields->Toc >= 0) {
        const auto Toc = Facts.Table.Toc();
        std::memcpy(Frame.data() + Fields->Toc, Toc.data(), Toc.size());
    }
    const int Lame = Fields->Lame;
    if (Lame < 0)
        return Frame;
    if (Facts.ReplayGain) {
        // As ffmpeg's muxer: the peak in 1/2^23, the gain in tenths of a dB
        // (a radio gain, its sign apart).
        const qint64 Peak = std::max(Facts.ReplayGain->TrackPeak, 0);
        // The peak comes in hundred-thousandths and is rounded to the nearest step: 50000, half of
        // full scale, becomes 4194304.
        PutBigEndian(Frame, Lame + 11, 4, quint32((Peak * (1 << 23) + 50000) / 100000));
        // A gain of -6.54 dB arrives as -654000 and becomes -65 tenths. The field then holds 65,
        // the sign bit 512 and the radio gain mark 8192, together 0x2241.
        const qint32 Gain = Facts.ReplayGain->TrackGain / 10000;
        PutBigEndian(Frame, Lame + 15, 2,
                     quint32((qAbs(Gain) & 0x1FF) | (Gain < 0 ? 1 << 9 : 0) | (1 << 13)));
    }
    // Each value has 12 bits. Without the clamp a larger padding would spill into the delay.
    const quint32 Delay = quint32(std::clamp(Facts.Delay, 0, 4095));
    const quint32 Padding = quint32(std::clamp(Facts.Padding, 0, 4095));
    PutBigEndian(Frame, Lame + 21, 3, (Delay << 12) | Padding);
    PutBigEndian(Frame, Lame + 28, 4, Bytes);
    PutBigEndian(Frame, Lame + 32, 2, Facts.MusicCrc);
    // Of the frame's first 190 bytes whatever its side information's size,
    // with the field itself still empty, and zeros past a shorter frame's
    // end: as ffmpeg computes it.
    PutBigEndian(Frame, Lame + 34, 2, 0);
    constexpr qsizetype Covered = 190;
    const QByteArray Zeros(std::max<qsizetype>(0, Covered - Frame.size()), '\0');
    const quint16 TagCrc = LameCrc16(Zeros.constData(), Zeros.size(),
                                     LameCrc16(Frame.constData(), std::min(Covered, Frame.size())));
    PutBigEndian(Frame, Lame + 34, 2, TagCrc);
    return Frame;
}

std::optional<Mp3ReplayGain> ReplayGainFromText(const QString &Gain, const QString &Peak)
{
    // Whole units and up to five decimals, in hundred-thousandths.
    const auto Read = [](const QString &Text) -> std::optional<qint32> {
        static const QRegularExpression Number(
            QStringLiteral("^\\s*([-+]?)(\\d+)(?:\\.(\\d*))?(?:\\s*dB)?\\s*$"));
        const auto Match = Number.match(Text);
        const qint64 Whole = Match.captured(2).toLongLong();
        // The limit keeps the result within 32 bits: 20000.99999 becomes 2000099999, below
        // 2147483647.
        if (!Match.hasMatch() || Whole > 20000)
            return std::nullopt;
        // Zeros fill up missing decimals and digits after the fifth are cut, so "-6.54 dB" gives
        // 600000 + 54000. The sign is applied at the end, so that "-0.5" does not lose it with its
        // whole part of 0.
        const qint64 Decimals = (Match.captured(3) + QStringLiteral("00000")).left(5).toLongLong();
        const qint64 Value = Whole * 100000 + Decimals;
        return qint32(Match.captured(1) == QLatin1String("-") ? -Value : Value);
    };
    const auto GainValue = Read(Gain);
    const auto PeakValue = Read(Peak);
    if (!GainValue || !PeakValue)
        return std::nullopt;
    return Mp3ReplayGain {*GainValue, *PeakValue};
}

Mp3JoinWriter::Mp3JoinWriter(QIODevice &Out, Joins How)
    : Out(Out)
    , How(How)
{ }

bool Mp3JoinWriter::Fail(const QString &Reason)
{
    // The first reason is kept, and from then on AddPiece and Finish refuse to go on.
    if (Error.isEmpty())
        Error = Reason;
    return false;
}

bool Mp3JoinWriter::Begin(QIODevice &Piece, const Mp3Layout &Layout)
{
    // The first piece's ID3v2 tag, however large its pictures, a block at a time.
    if (!Piece.seek(0))
        return Fail(Tr("The piece cannot be read: %1").arg(Piece.errorString()));
    for (qint64 Left = Layout.AudioStart; Left > 0;) {
        const QByteArray Block = Piece.read(std::min<qint64>(Left, 1 << 20));
        if (Block.isEmpty())
            return Fail(Tr("The piece cannot be read: %1").arg(Piece.errorString()));
        if (Out.write(Block) != Block.size())
            return Fail(Tr("The joined MP3 cannot be written: %1").arg(Out.errorString()));
        Left -= Block.size();
    }
    First = Layout.Frames.front().Header;
    if (Layout.Summary && ReadXingFields(Layout.Summary->Frame, Layout.Summary->Header)) {
        // A placeholder until the whole file is known.
        Template = Layout.Summary;
        // Finish comes back to this position once the totals are known.
        SummaryAt = Out.pos();
        if (Out.write(Template->Frame) != Template->Frame.size())
            return Fail(Tr("The joined MP3 cannot be written: %1").arg(Out.errorString()));
        Facts.Table = Mp3SeekTable(Template->Frame.size());
    }
    if (Layout.FileSize > Layout.AudioEnd) {
        if (!Piece.seek(Layout.AudioEnd))
            return Fail(Tr("The piece cannot be read: %1").arg(Piece.errorString()));
        // The first piece's trailing tags are held back until Finish, because they belong after
        // the last frame of the whole file. Those of later pieces are dropped.
        TrailingTag = Piece.read(Layout.FileSize - Layout.AudioEnd);
    }
    Started = true;
    return true;
}

bool Mp3JoinWriter::AddPiece(QIODevice &Piece, const Mp3Layout &Layout, int WarmUp, int Keep)
{
    if (!Error.isEmpty())
        return false;
    if (Finished)
        return Fail(Tr("The joined MP3 is finished already."));
    // The first WarmUp frames are read but not written: they supply main data that the kept frames
    // reach back to. A negative Keep takes all the rest, so 100 frames with a WarmUp of 3 leave
    // 97.
    const int Count = int(Layout.Frames.size());
    if (Keep < 0)
        Keep = Count - WarmUp;
    if (WarmUp < 0 || Keep < 0 || WarmUp + Keep > Count)
        return Fail(Tr("The piece has %1 frames, not %2.").arg(Count).arg(WarmUp + Keep));
    if (Count == 0)
        return Fail(Tr("The piece holds no audio frame."));
    if (!Started) {
        if (!Begin(Piece, Layout))
            return false;
    } else if (Mismatch(First, Layout.Frames.front().Header, 0)) {
        return Fail(Tr("The pieces differ in sample rate or channels."));
    }
    LastPadding = Layout.Summary ? Layout.Summary->Padding : std::nullopt;

    // What the piece before left after its last main data is no one's.
    ClearArea(State.DataEnd, State.AreaEnd);
    // The new piece's first kept frame must be checked against the data already placed, because
    // its own begin refers to bytes of its own piece.
    State.Own = false;
    InArea.clear();
    // Input positions start at 0 with the piece's first audio frame and are independent of the
    // output positions in State.
    InAreaStart = 0;
    qint64 InAreaEnd = 0;
    if (!Piece.seek(Layout.Frames.front().Offset))
        return Fail(Tr("The piece cannot be read: %1").arg(Piece.errorString()));
    for (int I = 0; I < WarmUp + Keep; ++I) {
        const Mp3Frame &Frame = Layout.Frames[size_t(I)];
        const QByteArray Bytes = Piece.read(Frame.Header.Length);
        if (Bytes.size() != Frame.Header.Length)
            return Fail(Tr("The piece cannot be read: %1").arg(Piece.errorString()));
        const int HeadSize = Frame.Header.MainDataAreaStart();
        // Only the reservoir's reach is needed from before this frame.
        if (InAreaEnd - InAreaStart > 8192) {
            // Trimming in bulk saves moving the buffer for every frame. With InAreaStart 0,
            // InAreaEnd 9000 and a reach of 511, 8489 bytes go and InAreaStart becomes 8489.
            const qint64 Keeps = Frame.Header.ReservoirReach();
            InArea.remove(0, qsizetype(InAreaEnd - Keeps - InAreaStart));
            InAreaStart = InAreaEnd - Keeps;
        }
        // Appended before Place, as the frame's main data may end in its own area. InAreaEnd still
        // marks the start of that area and moves on only after Place has used it.
        InArea.append(Bytes.constData() + HeadSize, Bytes.size() - HeadSize);
        if (I >= WarmUp && !Place(Frame, Bytes, InAreaEnd))
            return false;
        InAreaEnd += Bytes.size() - HeadSize;
    }
    // The rest of the last area can hold the start of main data for frames that are not kept, so
    // it is zeroed.
    if (WarmUp + Keep < Count)
        ClearArea(State.DataEnd, State.AreaEnd);
    // Frames whose area reaches past DataEnd stay waiting, so that the next piece can still put
    // data into their free space.
    return Flush(State.DataEnd);
}

bool Mp3JoinWriter::Place(const Mp3Frame &Frame, const QByteArray &Bytes, qint64 InAreaAt)
{
    QByteArray Head = Bytes.left(Frame.Header.MainDataAreaStart());
    const qint64 AreaStart = State.AreaEnd;
    const char *In = InArea.constData() + (InAreaAt - InAreaStart);
    const int InAreaSize = Frame.Header.Length - Frame.Header.MainDataAreaStart();
    if (How == Joins::CopiedAsIs) {
        // The area goes over whole and the begin field stays as it was, so everything up to the
        // area's end counts as data and the frame can be written at once.
        PutArea(AreaStart, In, InAreaSize);
        Waiting.push_back({Head, Frame.Header, AreaStart});
        State.AreaEnd += InAreaSize;
        State.DataEnd = State.AreaEnd;
        return Flush(State.DataEnd);
    }
    const auto Placement = PlaceMainData(State, Frame);
    if (!Placement)
        return Fail(Tr("The main data of the frame at byte %1 does not fit in a frame of the "
                       "largest bit rate after a join.")
                        .arg(Frame.Offset));
    const qint64 Start = AreaStart - Placement->MainDataBegin;
    // Within the encoder's own layout the gap holds its ancillary bits.
    if (!State.Own)
        ClearArea(State.DataEnd, Start);
    // The main data may begin before this frame's area. AddPiece keeps enough earlier input for
    // this pointer to stay inside the buffer.
    const char *Data = In - Frame.MainDataBegin;
    const int AreaSize = Placement->Header.Length - Placement->Header.MainDataAreaStart();
    if (Placement->Own) {
        // The encoder's own bytes from its main data on: its ancillary bits
        // too, and the start of the frames after.
        PutArea(Start, Data, Frame.MainDataBegin + AreaSize);
    } else {
        PutArea(Start, Data, Frame.MainDataLength);
        // Extends the stream with zeros to the end of the area, since Flush takes the whole area
        // even where the data stops short of it.
        PutArea(AreaStart + AreaSize, nullptr, 0);
        ++Repacked;
        if (Placement->Header.BitrateIndex != Frame.Header.BitrateIndex)
            ++Raised;
    }
    SetMainDataBegin(Head, Placement->Header, Placement->MainDataBegin);
    Waiting.push_back({Head, Placement->Header, AreaStart});
    // The area end moves by the placed frame's size, which may be a raised one, while DataEnd
    // marks where the next moved data may start.
    State.AreaEnd = AreaStart + AreaSize;
    State.DataEnd = Start + Frame.MainDataLength;
    State.Own = Placement->Own;
    return Flush(State.DataEnd);
}

// Bytes at At of the areas laid end to end, zeros up to there where they
// did not reach yet.
void Mp3JoinWriter::PutArea(qint64 At, const char *Bytes, qsizetype Size)
{
    Q_ASSERT(At >= OutAreaStart); // nothing is placed before the main data already placed
    // OutArea holds just the part not yet written, so positions in the stream are taken relative
    // to OutAreaStart.
    const qint64 End = At + Size - OutAreaStart;
    if (End > OutArea.size())
        OutArea.append(QByteArray(qsizetype(End - OutArea.size()), '\0'));
    if (Size > 0)
        std::memcpy(OutArea.data() + (At - OutAreaStart), Bytes, size_t(Size));
}

void Mp3JoinWriter::ClearArea(qint64 From, qint64 To)
{
    // Grows the buffer first, since memset would otherwise run past its end. From must not lie
    // after To.
    PutArea(To, nullptr, 0);
    std::memset(OutArea.data() + (From - OutAreaStart), 0, size_t(To - From));
}

// Writes the frames whose areas end by Upto: nothing later can change them.
bool Mp3JoinWriter::Flush(qint64 Upto)
{
    while (!Waiting.empty()) {
        Pending &Frame = Waiting.front();
        const int AreaSize = Frame.Header.Length - Frame.Header.MainDataAreaStart();
        // An area from 1000 to 1381 waits while Upto is 1350, because the next frame's main data
        // may still start in its last 31 bytes.
        if (Frame.AreaStart + AreaSize > Upto)
            break;
        // Sealed here, after Place has set the main data begin, so that the CRC covers the final
        // values.
        Seal(Frame.Head, Frame.Header);
        const QByteArray Bytes
            = Frame.Head + OutArea.mid(qsizetype(Frame.AreaStart - OutAreaStart), AreaSize);
        if (Out.write(Bytes) != Bytes.size())
            return Fail(Tr("The joined MP3 cannot be written: %1").arg(Out.errorString()));
        Facts.Table.AddFrame(int(Bytes.size()));
        Facts.MusicCrc = LameCrc16(Bytes.constData(), Bytes.size(), Facts.MusicCrc);
        // Judged by the frames as written, so a bit rate raised at a join turns a constant rate
        // into a variable one.
        if (!FirstBitrate)
            FirstBitrate = Frame.Header.Kbps;
        else if (*FirstBitrate != Frame.Header.Kbps)
            Facts.VariableBitrate = true;
        // The written bytes and OutAreaStart must move together, or later positions would point at
        // the wrong bytes.
        OutArea.remove(0, qsizetype(Frame.AreaStart + AreaSize - OutAreaStart));
        OutAreaStart = Frame.AreaStart + AreaSize;
        Waiting.pop_front();
    }
    return true;
}

bool Mp3JoinWriter::Finish(const Mp3JoinEnd &End)
{
    if (!Error.isEmpty())
        return false;
    if (Finished)
        return Fail(Tr("The joined MP3 is finished already."));
    if (!Started)
        return Fail(Tr("No piece was given."));
    Finished = true;
    // No more pieces can come, so this limit releases all waiting frames, including those with
    // free space at their end.
    if (!Flush(std::numeric_limits<qint64>::max()))
        return false;
    if (!TrailingTag.isEmpty() && Out.write(TrailingTag) != TrailingTag.size())
        return Fail(Tr("The joined MP3 cannot be written: %1").arg(Out.errorString()));
    if (!Template)
        return true;
    // The caller's padding goes before the one in the last piece's summary. With a LAME extension
    // one of the two is required, as a player uses it to cut the silence at the end.
    const auto Padding = End.Padding ? End.Padding : LastPadding;
    if (ReadXingFields(Template->Frame, Template->Header)->Lame >= 0 && !Padding)
        return Fail(Tr("The last piece does not say how many samples end it."));
    // The delay belongs to the start of the sound and so comes from the first piece, the padding
    // from the end.
    Facts.Delay = Template->Delay.value_or(0);
    Facts.Padding = Padding.value_or(0);
    Facts.ReplayGain = End.ReplayGain;
    const QByteArray Summary = RewriteSummaryFrame(Template->Frame, Facts);
    const qint64 EndAt = Out.pos();
    // Overwrites the placeholder in place, then returns to the end so that the output is left
    // standing after the last byte.
    if (!Out.seek(SummaryAt) || Out.write(Summary) != Summary.size() || !Out.seek(EndAt))
        return Fail(Tr("The joined MP3 cannot be written: %1").arg(Out.errorString()));
    return true;
}
