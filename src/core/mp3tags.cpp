#include "mp3tags.h"

#include "chapters.h"
#include "mpegframes.h"

#include <QSet>

#include <taglib/chapterframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace {

constexpr int HeaderSize = 10; // of the tag, and of each frame
constexpr int MaxEntries = 255; // a table of contents counts its entries in one byte
// The converter's ID3v2 writer sets no flag; a tag with any is not its own,
// and TagLib reads it as it stands.
constexpr char NoFlags = 0;

std::optional<QByteArray> ReadAt(int Descriptor, qint64 At, qint64 Length)
{
    QByteArray Bytes(Length, Qt::Uninitialized);
    qint64 Done = 0;
    while (Done < Length) {
        const ssize_t Got
            = pread(Descriptor, Bytes.data() + Done, size_t(Length - Done), At + Done);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got < 0)
            return std::nullopt;
        if (Got == 0)
            break;
        Done += Got;
    }
    Bytes.truncate(Done);
    return Bytes;
}

bool WriteAt(int Descriptor, qint64 At, const QByteArray &Bytes)
{
    qint64 Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Put
            = pwrite(Descriptor, Bytes.constData() + Done, size_t(Bytes.size() - Done), At + Done);
        if (Put < 0 && errno == EINTR)
            continue;
        if (Put <= 0)
            return false;
        Done += Put;
    }
    return true;
}

quint32 BigEndian32(const QByteArray &Bytes, qsizetype At)
{
    quint32 Value = 0;
    for (int I = 0; I < 4; ++I)
        Value = (Value << 8) | quint8(Bytes[At + I]);
    return Value;
}

// A syncsafe size: seven bits a byte; nothing when a byte has its top bit.
std::optional<quint32> SyncSafe(const QByteArray &Bytes, qsizetype At)
{
    quint32 Value = 0;
    for (int I = 0; I < 4; ++I) {
        const quint8 Byte = quint8(Bytes[At + I]);
        if (Byte & 0x80)
            return std::nullopt;
        Value = (Value << 7) | Byte;
    }
    return Value;
}

void PutSyncSafe(QByteArray &Bytes, qsizetype At, quint32 Value)
{
    for (int I = 3; I >= 0; --I, Value >>= 7)
        Bytes[At + I] = char(Value & 0x7F);
}

bool IsFrameId(const QByteArray &Bytes, qsizetype At)
{
    for (int I = 0; I < 4; ++I) {
        const char C = Bytes[At + I];
        if (!((C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9')))
            return false;
    }
    return true;
}

// The tag's frames walked from its first to its padding or end, each size
// read the way that makes the frames chain: in ID3v2.4 the converter writes
// CHAP and CTOC sizes as plain integers (the frames inside them, and every
// other frame, syncsafe), and TagLib's guess at such sizes fails on a
// chapter frame over 255 bytes that padding follows.
class FrameChain
{
public:
    FrameChain(const QByteArray &Tag, bool Version4)
        : Tag(Tag)
        , Version4(Version4)
    { }

    // Where each frame's size is, and the size that chains.
    QList<std::pair<qsizetype, quint32>> Sizes;

    bool Walk(qsizetype At)
    {
        if (At == Tag.size() || (At < Tag.size() && Tag[At] == 0))
            return true;
        if (At + HeaderSize > Tag.size() || !IsFrameId(Tag, At) || Dead.contains(At))
            return false;
        for (const quint32 Size : Readings(At)) {
            Sizes << std::pair {At + 4, Size};
            if (At + HeaderSize + qint64(Size) <= Tag.size() && Walk(At + HeaderSize + Size))
                return true;
            Sizes.removeLast();
        }
        Dead.insert(At);
        return false;
    }

private:
    QList<quint32> Readings(qsizetype At) const
    {
        const quint32 Plain = BigEndian32(Tag, At + 4);
        if (!Version4)
            return {Plain};
        QList<quint32> Sizes;
        if (const auto Safe = SyncSafe(Tag, At + 4))
            Sizes << *Safe;
        const QByteArray Id = Tag.mid(At, 4);
        if (Id == "CHAP" || Id == "CTOC")
            Sizes.prepend(Plain);
        else if (!Sizes.contains(Plain))
            Sizes << Plain;
        return Sizes;
    }

    const QByteArray &Tag;
    const bool Version4;
    QSet<qsizetype> Dead; // frames from which no chain reaches the end
};

// The tag (header included) with every frame size as its version wants it,
// or nothing when its frames chain in no way.
std::optional<QByteArray> MendFrameSizes(QByteArray Tag)
{
    const int Major = Tag[3];
    if (Tag[5] != NoFlags || (Major != 3 && Major != 4))
        return Tag;
    FrameChain Chain(Tag, Major == 4);
    if (!Chain.Walk(HeaderSize))
        return std::nullopt;
    if (Major == 4)
        for (const auto &[At, Size] : Chain.Sizes)
            PutSyncSafe(Tag, At, Size);
    return Tag;
}

// TXXX frames are what the converter makes of a container's tags that no
// frame of their own takes. Those that describe the recording stay: a
// comment, a description or synopsis, lyrics, loudness (ReplayGain), the
// video's web address and show. Every other one is a muxer's note on the
// file it wrote (brands, versions, the writing program, sizes, stream
// flags), meaningless once the sound is an MP3, so anything not known to be
// a tag goes rather than stays.
bool IsRealTag(const QString &Description)
{
    const QString Key = Description.toLower();
    static const QStringList Kept {"comment", "description", "synopsis",   "lyrics",
                                   "purl",    "show",        "episode_id", "grouping"};
    return Kept.contains(Key) || Key.startsWith("replaygain_") || Key.startsWith("lyrics-");
}

std::optional<double> SummarySeconds(int Descriptor, qint64 AudioStart)
{
    const auto Word = ReadAt(Descriptor, AudioStart, 4);
    const auto Header
        = Word && Word->size() == 4 ? ParseMpegHeader(BigEndian32(*Word, 0)) : std::nullopt;
    if (!Header || Header->Length <= 0)
        return std::nullopt;
    const auto Frame = ReadAt(Descriptor, AudioStart, Header->Length);
    const auto Fields = Frame ? ReadXingFields(*Frame, *Header) : std::nullopt;
    if (!Fields || Fields->Frames < 0 || Fields->Frames + 4 > Frame->size())
        return std::nullopt;
    qint64 Samples = qint64(BigEndian32(*Frame, Fields->Frames)) * Header->SamplesPerFrame();
    if (Fields->Lame >= 0 && Fields->Lame + 24 <= Frame->size()) {
        const quint32 Both = BigEndian32(*Frame, Fields->Lame + 20) & 0xFFFFFF;
        Samples -= (Both >> 12) + (Both & 0xFFF);
    }
    return double(std::max<qint64>(Samples, 0)) / Header->SampleRate;
}

std::optional<double> PropertiesSeconds(int Descriptor)
{
    // TagLib's stream closes the descriptor it is given: it gets a copy.
    const int Copy = dup(Descriptor);
    if (Copy < 0)
        return std::nullopt;
    TagLib::FileStream Stream(Copy, true);
    if (!Stream.isOpen()) {
        close(Copy);
        return std::nullopt;
    }
    TagLib::MPEG::File File(&Stream, TagLib::ID3v2::FrameFactory::instance(), true);
    if (!File.isValid() || !File.audioProperties()
        || File.audioProperties()->lengthInMilliseconds() <= 0)
        return std::nullopt;
    return File.audioProperties()->lengthInMilliseconds() / 1000.0;
}

QList<VideoChapter> ChaptersOf(const TagLib::ID3v2::Tag &Tag)
{
    QList<VideoChapter> Chapters;
    for (const TagLib::ID3v2::Frame *Frame : Tag.frameList("CHAP")) {
        const auto *Chapter = dynamic_cast<const TagLib::ID3v2::ChapterFrame *>(Frame);
        if (!Chapter)
            continue;
        const TagLib::ID3v2::FrameList &Titles = Chapter->embeddedFrameList("TIT2");
        const QString Title = Titles.isEmpty()
            ? QString()
            : QString::fromStdWString(Titles.front()->toString().toWString());
        Chapters << VideoChapter {Chapter->startTime() / 1000.0, Chapter->endTime() / 1000.0,
                                  Title};
    }
    return Chapters;
}

TagLib::ByteVector Bytes(const QByteArray &Text)
{
    return TagLib::ByteVector(Text.constData(), uint(Text.size()));
}

TagLib::ByteVector ElementId(const char *Prefix, qsizetype Index)
{
    return Bytes(Prefix + QByteArray::number(Index));
}

// The chapters as CHAP frames chp0, chp1... and a top-level ordered CTOC
// "toc" listing them all; past 255, through child CTOCs toc0, toc1... of at
// most 255 each. Those two levels hold 255 × 255 chapters; any beyond
// (never seen in a video) are left out rather than miscounted.
void AddChapters(TagLib::ID3v2::Tag &Tag, QList<VideoChapter> Chapters)
{
    Chapters = Chapters.mid(0, MaxEntries * MaxEntries);
    using namespace TagLib::ID3v2;
    const auto Contents
        = [](const TagLib::ByteVector &Id, const TagLib::ByteVectorList &Entries, bool TopLevel) {
              auto *Toc = new TableOfContentsFrame(Id, Entries);
              Toc->setIsTopLevel(TopLevel);
              Toc->setIsOrdered(true);
              return Toc;
          };
    TagLib::ByteVectorList Ids;
    for (qsizetype I = 0; I < Chapters.size(); ++I)
        Ids.append(ElementId("chp", I));
    if (Chapters.size() <= MaxEntries) {
        Tag.addFrame(Contents("toc", Ids, true));
    } else {
        TagLib::ByteVectorList Children;
        for (qsizetype I = 0; I * MaxEntries < Chapters.size(); ++I)
            Children.append(ElementId("toc", I));
        Tag.addFrame(Contents("toc", Children, true));
        for (qsizetype I = 0; I * MaxEntries < Chapters.size(); ++I) {
            TagLib::ByteVectorList Entries;
            for (qsizetype K = I * MaxEntries; K < std::min((I + 1) * MaxEntries, Chapters.size());
                 ++K)
                Entries.append(ElementId("chp", K));
            Tag.addFrame(Contents(ElementId("toc", I), Entries, false));
        }
    }
    constexpr unsigned NoOffset = 0xFFFFFFFF;
    for (qsizetype I = 0; I < Chapters.size(); ++I) {
        FrameList Inside;
        if (!Chapters[I].Title.isEmpty()) {
            auto *Title = new TextIdentificationFrame("TIT2", TagLib::String::UTF8);
            Title->setText(TagLib::String(Chapters[I].Title.toStdWString()));
            Inside.append(Title);
        }
        Tag.addFrame(new ChapterFrame(
            ElementId("chp", I), unsigned(std::lround(Chapters[I].Start * 1000)),
            unsigned(std::lround(Chapters[I].End * 1000)), NoOffset, NoOffset, Inside));
    }
}

// Moves [From, End) of the file Shift bytes down, from its start on.
bool MoveDown(int Descriptor, qint64 From, qint64 End, qint64 Shift)
{
    constexpr qint64 Chunk = 1 << 20;
    for (qint64 At = From; At < End; At += Chunk) {
        const auto Piece = ReadAt(Descriptor, At, std::min(Chunk, End - At));
        if (!Piece || !WriteAt(Descriptor, At - Shift, *Piece))
            return false;
    }
    return true;
}

// Moves [From, End) of the file Shift bytes up, from its end down, so that
// no byte is overwritten before it is read. On a failure what moved is moved
// back and false comes back.
bool MoveUp(int Descriptor, qint64 From, qint64 End, qint64 Shift)
{
    constexpr qint64 Chunk = 1 << 20;
    for (qint64 To = End; To > From;) {
        const qint64 At = std::max(From, To - Chunk);
        const auto Piece = ReadAt(Descriptor, At, To - At);
        if (!Piece || !WriteAt(Descriptor, At + Shift, *Piece)) {
            // A write cut short may have overwritten this piece's own bytes.
            if (Piece)
                WriteAt(Descriptor, At, *Piece);
            MoveDown(Descriptor, To + Shift, End + Shift, Shift);
            return false;
        }
        To = At;
    }
    return true;
}

// Cuts the file back to Size after a failed write, as well as it can: the
// failure is reported already.
void RestoreSize(int Descriptor, qint64 Size)
{
    while (ftruncate(Descriptor, Size) != 0 && errno == EINTR) { }
}

// Writes Tag over the old one, OldTag's OldTag.size() bytes: padded to
// that size when it fits, so that not one audio byte moves; else the audio
// moves up, once the room for it is taken, so that a full disk fails before
// anything changed. TagLib's own save writes over the audio as it goes and
// cannot say when a write failed, so it is not used.
bool WriteTag(int Descriptor, QByteArray Tag, const QByteArray &OldTag)
{
    const qint64 OldEnd = OldTag.size();
    if (Tag.size() <= OldEnd) {
        Tag.append(QByteArray(OldEnd - Tag.size(), '\0'));
        PutSyncSafe(Tag, 6, quint32(OldEnd - HeaderSize));
        if (WriteAt(Descriptor, 0, Tag))
            return true;
        WriteAt(Descriptor, 0, OldTag);
        return false;
    }
    struct stat Status;
    if (fstat(Descriptor, &Status) != 0)
        return false;
    const qint64 Size = Status.st_size;
    const qint64 Shift = Tag.size() - OldEnd;
    if (posix_fallocate(Descriptor, Size, Shift) != 0) {
        RestoreSize(Descriptor, Size);
        return false;
    }
    const bool Moved = MoveUp(Descriptor, OldEnd, Size, Shift);
    if (Moved && WriteAt(Descriptor, 0, Tag))
        return true;
    if (Moved)
        MoveDown(Descriptor, OldEnd + Shift, Size + Shift, Shift);
    WriteAt(Descriptor, 0, OldTag);
    RestoreSize(Descriptor, Size);
    return false;
}

// The tag that starts the file, whole; nothing when there is none; an empty
// array when it cannot be read.
std::optional<QByteArray> ReadTag(int Descriptor)
{
    const auto Header = ReadAt(Descriptor, 0, HeaderSize);
    if (!Header)
        return QByteArray();
    const auto End = Id3v2TagEnd(*Header);
    if (!End)
        return QByteArray();
    if (*End == 0)
        return std::nullopt;
    const auto Tag = ReadAt(Descriptor, 0, *End);
    return Tag && Tag->size() == *End ? *Tag : QByteArray();
}

} // namespace

TagTidied TidyMp3Tag(int Descriptor, const TagTidying &How)
{
    const auto OldTag = ReadTag(Descriptor);
    if (!OldTag)
        return TagTidied::Unchanged;
    const auto Mended = OldTag->isEmpty() ? std::nullopt : MendFrameSizes(*OldTag);
    if (!Mended)
        return TagTidied::Failed;

    // TagLib reads the mended tag from memory, with the first audio frames
    // after it as an MP3 has them.
    const auto Audio = ReadAt(Descriptor, OldTag->size(), 16384);
    TagLib::ByteVectorStream Stream(Bytes(*Mended + Audio.value_or(QByteArray())));
    TagLib::MPEG::File File(&Stream, TagLib::ID3v2::FrameFactory::instance(), false);
    TagLib::ID3v2::Tag *Tag = File.isValid() ? File.ID3v2Tag() : nullptr;
    if (!Tag)
        return TagTidied::Failed;

    TagLib::ID3v2::FrameList Bookkeeping;
    for (TagLib::ID3v2::Frame *Frame : Tag->frameList("TXXX")) {
        const auto *Text = dynamic_cast<TagLib::ID3v2::UserTextIdentificationFrame *>(Frame);
        if (Text && !IsRealTag(QString::fromStdWString(Text->description().toWString())))
            Bookkeeping.append(Frame);
    }
    const bool HasChapters = !Tag->frameList("CHAP").isEmpty() || !Tag->frameList("CTOC").isEmpty();
    if (Bookkeeping.isEmpty() && !HasChapters)
        return TagTidied::Unchanged;

    for (TagLib::ID3v2::Frame *Frame : Bookkeeping)
        Tag->removeFrame(Frame);
    const QList<VideoChapter> Chapters = ChaptersOf(*Tag);
    Tag->removeFrames("CHAP");
    Tag->removeFrames("CTOC");
    const int Major = How.Version == OutputChoices::Id3::V23 ? 3 : 4;
    if (How.KeepChapters && !Chapters.isEmpty()) {
        std::optional<double> Sound = How.SoundSeconds;
        if (!Sound)
            Sound = SummarySeconds(Descriptor, OldTag->size());
        if (!Sound)
            Sound = PropertiesSeconds(Descriptor);
        // Whole milliseconds, as the frames count, so that no chapter that
        // the sound's end cuts comes out empty once rounded.
        const double Limit = Sound ? std::floor(*Sound * 1000 + 1e-6) / 1000
                                   : std::numeric_limits<double>::infinity();
        AddChapters(*Tag, TidyChapters(Chapters, Limit));
    }
    const TagLib::ByteVector Rendered
        = Tag->render(Major == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
    const QByteArray New(Rendered.data(), Rendered.size());
    return WriteTag(Descriptor, New, *OldTag) ? TagTidied::Rewritten : TagTidied::Failed;
}
