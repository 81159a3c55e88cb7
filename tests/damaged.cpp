#include "damaged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr int ConverterTimeoutMs = 120000;

// Arguments written as one line; none of them holds a space.
QStringList Words(const char *Line)
{
    return QString::fromLatin1(Line).split(QLatin1Char(' '));
}

bool RunConverter(const QStringList &Arguments)
{
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG, Words("-hide_banner -loglevel error -y") + Arguments);
    return Converter.waitForFinished(ConverterTimeoutMs)
        && Converter.exitStatus() == QProcess::NormalExit && Converter.exitCode() == 0;
}

// Seconds of test picture and of tone, as the converter reads them.
struct Length {
    const char *Picture;
    const char *Tone;
};
constexpr Length HalfSecond {"0.5", "0.5"};
constexpr Length TenSeconds {"10", "10"};
// A DVD's sound may stop a little before its picture.
constexpr Length SoundEndsEarly {"10", "9.5"};
constexpr Length NoFrame {"0", "0.5"};

// Test picture and tone (inputs 0 and 1), then Options (more inputs, maps,
// codecs, container) and the output.
bool Encode(const QString &Path, const QStringList &Options, Length Clip = HalfSecond)
{
    const QStringList Inputs {
        "-f", "lavfi",
        "-i", QStringLiteral("testsrc=size=160x120:rate=10:duration=") + Clip.Picture,
        "-f", "lavfi",
        "-i", QStringLiteral("sine=frequency=440:duration=") + Clip.Tone};
    return RunConverter(Inputs + Options + QStringList {Path});
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool WriteAll(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

quint32 BigEndian32(const QByteArray &Bytes, qsizetype At)
{
    quint32 Value = 0;
    for (int I = 0; I < 4; ++I)
        Value = (Value << 8) | quint8(Bytes.at(At + I));
    return Value;
}

struct Box {
    qsizetype Start;
    qsizetype End;
};

// The first top-level MP4/QuickTime box of the given type.
std::optional<Box> FindBox(const QByteArray &Bytes, const char *Type)
{
    for (qsizetype At = 0; At + 8 <= Bytes.size();) {
        const quint32 Size = BigEndian32(Bytes, At);
        if (Size < 8)
            return std::nullopt; // 64-bit or open-ended sizes are not made here
        if (Bytes.mid(At + 4, 4) == Type)
            return Box {At, At + qsizetype(Size)};
        At += Size;
    }
    return std::nullopt;
}

// The end of the AVI "LIST....movi" header, where the packets would begin.
std::optional<qsizetype> AviPacketsStart(const QByteArray &Bytes)
{
    for (qsizetype At = Bytes.indexOf("LIST"); At >= 0; At = Bytes.indexOf("LIST", At + 1))
        if (Bytes.mid(At + 8, 4) == "movi")
            return At + 12;
    return std::nullopt;
}

bool CutAt(const QString &Path, std::optional<qsizetype> Size)
{
    return Size && QFile::resize(Path, *Size);
}

bool MakeCutAvi(const QString &Path)
{
    return Encode(Path, Words("-c:v mpeg4 -vtag DIVX -c:a libmp3lame -f avi"))
        && CutAt(Path, AviPacketsStart(ReadAll(Path)));
}

// Test picture and tone (inputs 0 and 1) and a still picture of the test
// pattern (input 2), for a cover; then Options and the output.
bool EncodeWithCover(const QString &Path, const QString &CoverName, const QStringList &Options)
{
    const QString Cover = Path + CoverName;
    const bool Made = RunConverter(Words("-f lavfi -i testsrc=size=64x64 -frames:v 1") << Cover)
        && Encode(Path, QStringList {"-i", Cover} + Options);
    QFile::remove(Cover);
    return Made;
}

// The mov container mode drops cover pictures, so the file is written in MP4
// mode with QuickTime's brand, as phones and cameras label theirs.
bool MakeCameraMov(const QString &Path)
{
    if (!EncodeWithCover(Path, QStringLiteral(".cover.png"),
                         Words("-map 0 -map 1 -map 2 -c:v:0 mpeg4 -c:v:1 png "
                               "-disposition:v:1 attached_pic -c:a aac -movflags +faststart "
                               "-f mp4 -brand")
                             + QStringList {"qt  "}))
        return false;
    const auto Samples = FindBox(ReadAll(Path), "mdat");
    return Samples && CutAt(Path, Samples->Start + 8);
}

// Codecs and container as each kind is found in the wild.
QStringList ContainerOptions(Fixture Kind)
{
    switch (Kind) {
    case Fixture::Mp4CopiedHalf:
        return Words("-c:v mpeg4 -c:a aac -movflags +faststart -f mp4");
    case Fixture::AviCopiedHalf:
        return Words("-c:v mpeg4 -vtag DIVX -c:a libmp3lame -f avi");
    case Fixture::FlvCopiedHalf:
        return Words("-c:v flv1 -c:a libmp3lame -f flv");
    case Fixture::VobCopiedHalf:
    case Fixture::DvdVobSoundEndsEarly:
        return Words("-r 25 -c:v mpeg2video -c:a ac3 -ar 48000 -f vob");
    case Fixture::CameraAviLongHeader:
        return Words("-c:v mjpeg -c:a pcm_s16le -f avi");
    default:
        return {};
    }
}

// An interrupted copy keeps the first half of the bytes.
bool MakeCopiedHalf(Fixture Kind, const QString &Path)
{
    return Encode(Path, ContainerOptions(Kind), TenSeconds)
        && CutAt(Path, QFileInfo(Path).size() / 2);
}

// Where an AVI's main header and its video stream header keep their frame
// counts; the converter takes a stream's length from its header.
std::optional<QList<qsizetype>> AviFrameCountFields(const QByteArray &Bytes)
{
    const qsizetype Main = Bytes.indexOf("avih");
    for (qsizetype At = Bytes.indexOf("strh"); Main >= 0 && At >= 0;
         At = Bytes.indexOf("strh", At + 1))
        if (Bytes.mid(At + 8, 4) == "vids")
            return QList<qsizetype> {Main + 8 + 16, At + 8 + 32};
    return std::nullopt;
}

// Some cameras count the frames they dropped in the header too.
bool MakeLongHeaderAvi(const QString &Path)
{
    if (!Encode(Path, ContainerOptions(Fixture::CameraAviLongHeader), TenSeconds))
        return false;
    QByteArray Bytes = ReadAll(Path);
    const auto Counts = AviFrameCountFields(Bytes);
    if (!Counts)
        return false;
    for (const qsizetype At : *Counts) {
        auto *Field = reinterpret_cast<uchar *>(Bytes.data() + At);
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(Field) * 104 / 100, Field);
    }
    return WriteAll(Path, Bytes);
}

QByteArray MediaPlaylist(const QString &SegmentName)
{
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.5,\n"
        + QFile::encodeName(SegmentName) + "\n#EXT-X-ENDLIST\n";
}

// Only "#EXTM3U" and a name: no tag that makes it a streaming playlist.
QByteArray PlainList(const QString &SegmentName)
{
    return "#EXTM3U\n#EXTINF:0.5,\n" + QFile::encodeName(SegmentName) + "\n";
}

// The segment is named relative to the playlist, as downloaded ones are; the
// converter resolves it against the playlist's folder, not its own.
bool MakePlaylist(const QString &Path, QByteArray (*Listing)(const QString &))
{
    const QString Segment = PlaylistSegmentPath(Path);
    return Encode(Segment, Words("-c:v mpeg2video -c:a aac -f mpegts"))
        && WriteAll(Path, Listing(QFileInfo(Segment).fileName()));
}

// Mount and umount print why they failed on their error channel.
QString RunMount(const QString &Program, const QStringList &Arguments)
{
    QProcess Mount;
    Mount.setProcessChannelMode(QProcess::MergedChannels);
    Mount.start(Program, Arguments);
    if (!Mount.waitForFinished(ConverterTimeoutMs))
        return Program + QStringLiteral(": did not finish");
    if (Mount.exitStatus() != QProcess::NormalExit || Mount.exitCode() != 0) {
        const QString Output = QString::fromLocal8Bit(Mount.readAll()).trimmed();
        return Output.isEmpty() ? Program + QStringLiteral(": failed") : Output;
    }
    return QString();
}

// The cover is stored whole; garbage over the JPEG's header leaves a
// picture whose size no decoder can tell.
bool MakeDamagedCover(const QString &Path)
{
    if (!EncodeWithCover(Path, QStringLiteral(".cover.jpg"),
                         Words("-map 1 -map 2 -c:a aac -c:v copy -disposition:v:0 attached_pic "
                               "-f mp4")))
        return false;
    QByteArray Bytes = ReadAll(Path);
    const qsizetype Box = Bytes.indexOf("covr");
    const qsizetype Jpeg = Box < 0 ? -1 : Bytes.indexOf("\xff\xd8\xff", Box);
    if (Jpeg < 0 || Jpeg + 302 > Bytes.size())
        return false;
    Bytes.replace(Jpeg + 2, 300, QByteArray(300, 'Z'));
    return WriteAll(Path, Bytes);
}

bool MakeInitSegment(const QString &Path)
{
    if (!Encode(Path,
                Words("-map 1 -c:a aac -movflags frag_keyframe+empty_moov+default_base_moof "
                      "-f mp4")))
        return false;
    const auto Header = FindBox(ReadAll(Path), "moov");
    return Header && CutAt(Path, Header->End);
}

} // namespace

QList<Fixture> DamagedFixtures()
{
    return {Fixture::AviCutAfterHeaders, Fixture::CameraMovPastEnd, Fixture::StreamInitSegment};
}

QList<Fixture> CutShortFixtures()
{
    return {Fixture::Mp4CopiedHalf, Fixture::FlvCopiedHalf};
}

QList<Fixture> RoughDurationFixtures()
{
    return {Fixture::CameraAviLongHeader, Fixture::DvdVobSoundEndsEarly};
}

QString FixtureFileName(Fixture Kind)
{
    switch (Kind) {
    case Fixture::GoodClip:
        return QStringLiteral("clip.mp4");
    case Fixture::AviCutAfterHeaders:
        return QStringLiteral("cut.avi");
    case Fixture::CameraMovPastEnd:
        return QStringLiteral("camera.mov");
    case Fixture::StreamInitSegment:
        return QStringLiteral("init.mp4");
    case Fixture::Mp4CopiedHalf:
        return QStringLiteral("halfcopy.mp4");
    case Fixture::AviCopiedHalf:
        return QStringLiteral("halfcopy.avi");
    case Fixture::FlvCopiedHalf:
        return QStringLiteral("halfcopy.flv");
    case Fixture::VobCopiedHalf:
        return QStringLiteral("halfcopy.vob");
    case Fixture::CameraAviLongHeader:
        return QStringLiteral("camera.avi");
    case Fixture::DvdVobSoundEndsEarly:
        return QStringLiteral("vts_01_1.vob");
    case Fixture::PlaylistAsVideo:
        return QStringLiteral("holiday.mp4");
    case Fixture::DamagedCoverMp4:
        return QStringLiteral("covered.mp4");
    case Fixture::NoFrameAvi:
        return QStringLiteral("noframe.avi");
    case Fixture::ZeroedAvi:
        return QStringLiteral("zeroed.avi");
    case Fixture::ListNamedAvi:
        return QStringLiteral("list.avi");
    case Fixture::VideoWithoutSound:
        return QStringLiteral("silent.mp4");
    }
    return QString();
}

bool MakeFixture(Fixture Kind, const QString &Path)
{
    switch (Kind) {
    case Fixture::GoodClip:
        return Encode(Path, Words("-c:v mpeg4 -c:a aac -f mp4"));
    case Fixture::AviCutAfterHeaders:
        return MakeCutAvi(Path);
    case Fixture::CameraMovPastEnd:
        return MakeCameraMov(Path);
    case Fixture::StreamInitSegment:
        return MakeInitSegment(Path);
    case Fixture::Mp4CopiedHalf:
    case Fixture::AviCopiedHalf:
    case Fixture::FlvCopiedHalf:
    case Fixture::VobCopiedHalf:
        return MakeCopiedHalf(Kind, Path);
    case Fixture::CameraAviLongHeader:
        return MakeLongHeaderAvi(Path);
    case Fixture::DvdVobSoundEndsEarly:
        return Encode(Path, ContainerOptions(Kind), SoundEndsEarly);
    case Fixture::PlaylistAsVideo:
        return MakePlaylist(Path, MediaPlaylist);
    case Fixture::DamagedCoverMp4:
        return MakeDamagedCover(Path);
    case Fixture::NoFrameAvi:
        return Encode(Path, ContainerOptions(Fixture::AviCopiedHalf), NoFrame);
    case Fixture::ZeroedAvi:
        return WriteAll(Path, QByteArray(64 * 1024, '\0'));
    case Fixture::ListNamedAvi:
        return MakePlaylist(Path, PlainList);
    case Fixture::VideoWithoutSound:
        return Encode(Path, Words("-map 0 -c:v mpeg4 -f mp4"));
    }
    return false;
}

QString PlaylistSegmentPath(const QString &PlaylistPath)
{
    const QFileInfo Playlist(PlaylistPath);
    return Playlist.dir().filePath(Playlist.completeBaseName() + QStringLiteral("-1.ts"));
}

FileOpenWatch::FileOpenWatch(const QString &Path)
    : Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    Watching = Descriptor >= 0
        && inotify_add_watch(Descriptor, QFile::encodeName(Path).constData(), IN_OPEN | IN_ACCESS)
            >= 0;
}

FileOpenWatch::~FileOpenWatch()
{
    if (Descriptor >= 0)
        close(Descriptor);
}

bool FileOpenWatch::WasOpened()
{
    // The queue keeps events until read, however late; an overflow means
    // more opens than it holds.
    alignas(inotify_event) char Events[4096];
    for (ssize_t Size; Watching && (Size = read(Descriptor, Events, sizeof Events)) > 0;)
        for (ssize_t At = 0; At < Size;) {
            const auto *Event = reinterpret_cast<const inotify_event *>(Events + At);
            Opened = Opened || (Event->mask & (IN_OPEN | IN_ACCESS | IN_Q_OVERFLOW));
            At += ssize_t(sizeof(inotify_event) + Event->len);
        }
    return Opened;
}

SmallDisk::SmallDisk(int KiB)
{
    if (!Folder.isValid()) {
        Error = Folder.errorString();
        return;
    }
    Error = RunMount(
        QStringLiteral("mount"),
        {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(KiB), "tmpfs", Folder.path()});
    Mounted = Error.isEmpty();
}

SmallDisk::~SmallDisk()
{
    // Lazily, so a converter still writing there cannot keep the mount behind
    // the removed folder.
    if (Mounted)
        RunMount(QStringLiteral("umount"), {"--lazy", Folder.path()});
}

FatFolder::FatFolder(Driver Use)
{
    const QString Image = Folder.filePath(QStringLiteral("stick.img"));
    if (!Folder.isValid() || !QDir().mkpath(Path())) {
        Error = Folder.errorString();
        return;
    }
    QFile Blank(Image);
    if (!Blank.open(QIODevice::WriteOnly) || !Blank.resize(16 << 20)) {
        Error = Blank.errorString();
        return;
    }
    Blank.close();
    Error = RunMount(QStringLiteral("mkfs.vfat"), {Image});
    if (!Error.isEmpty())
        return;
    if (Use == Driver::Any)
        Error = RunMount(QStringLiteral("mount"), {"-t", "vfat", "-o", "loop", Image, Path()});
    if (Use == Driver::Fuse || !Error.isEmpty()) {
        const QString Kernel = Error;
        Error = RunMount(QStringLiteral("fusefat"), {"-o", "rw+", Image, Path()});
        Fuse = Error.isEmpty();
        if (!Fuse && !Kernel.isEmpty())
            Error = Kernel + QStringLiteral("; ") + Error;
    }
    Mounted = Error.isEmpty();
}

FatFolder::~FatFolder()
{
    if (!Mounted)
        return;
    if (Fuse)
        RunMount(QStringLiteral("fusermount"), {"-u", "-z", Path()});
    else
        RunMount(QStringLiteral("umount"), {"--lazy", Path()});
}

bool KeepsMarks(const QString &Folder)
{
    const QByteArray Probe = QFile::encodeName(Folder + "/.mark-probe");
    QFile(QString::fromLocal8Bit(Probe)).open(QIODevice::WriteOnly);
    const bool Kept = ::setxattr(Probe.constData(), "user.tunelift", "x", 1, 0) == 0;
    ::unlink(Probe.constData());
    return Kept;
}

bool LockIsFree(const QString &Path)
{
    const int Fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    const bool Free = Fd >= 0 && ::flock(Fd, LOCK_EX | LOCK_NB) == 0;
    if (Fd >= 0)
        ::close(Fd);
    return Free;
}
