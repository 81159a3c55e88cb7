#pragma once

// Media the way users really have it: made with the converter, then damaged
// the way cameras, phones and interrupted copies leave them.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

#include <optional>

enum class Fixture {
    // Half a second of test picture and tone in MP4: converts well.
    GoodClip,
    // A DivX-style AVI whose copy stopped right after its headers: the audio
    // stream is declared, no packet follows.
    AviCutAfterHeaders,
    // A camera-style MOV with a cover picture, its index first, cut where the
    // samples begin: the index claims samples the file no longer holds.
    CameraMovPastEnd,
    // A streaming MP4's start-up segment: fragmented MP4 cut after its
    // header, declaring an audio track and holding no sample.
    StreamInitSegment,
    // Ten seconds of picture and tone whose copy stopped at half the file's
    // size. MP4 (index first) and FLV (length in the metadata first) still
    // claim ten seconds; AVI (index last) and VOB (no index) are measured
    // from what is left.
    Mp4CopiedHalf,
    AviCopiedHalf,
    FlvCopiedHalf,
    VobCopiedHalf,
    // Whole files whose stated length is somewhat longer than their sound: a
    // camera AVI whose header counts 4% more frames than it holds, and a DVD
    // VOB whose sound stops half a second before its picture.
    CameraAviLongHeader,
    DvdVobSoundEndsEarly,
    // A text playlist named like a video ("holiday.mp4") whose one segment,
    // a short MPEG-TS with sound, lies beside it under a relative name.
    PlaylistAsVideo,
    // Whole sound with a picture that cannot be read: an MP4 whose attached
    // JPEG cover has garbage where its header was, and an AVI that declares
    // a video stream but holds no frame of it.
    DamagedCoverMp4,
    NoFrameAvi,
    // What is no video at all under a video's name: an AVI whose bytes never
    // came (zeros, as a download stopped before its first byte leaves it),
    // and a list of files named ".avi" that no playlist format takes for its
    // own (its segment lies beside it).
    ZeroedAvi,
    ListNamedAvi,
    // A whole video that has a picture and no sound track.
    VideoWithoutSound,
};
Q_DECLARE_METATYPE(Fixture)

// Every damaged kind: the converter exits cleanly on each and writes an MP3
// of a few hundred bytes without one audio frame.
QList<Fixture> DamagedFixtures();

// Copies cut short whose stated length is still the whole clip's: the
// converter exits cleanly with about half the sound, so only the length
// stated before tells that the rest is missing.
QList<Fixture> CutShortFixtures();

// Whole files whose stated length exceeds their sound by a few percent: what
// a warning about cut-short copies must let pass.
QList<Fixture> RoughDurationFixtures();

// A file name with the extension users see on that kind, e.g. "cut.avi".
QString FixtureFileName(Fixture Kind);

// Makes Kind at Path; false when the converter failed or the damage could not
// be done. A playlist's segment is made beside it.
bool MakeFixture(Fixture Kind, const QString &Path);

// The segment the playlist at PlaylistPath names: the file that a converter
// following the playlist opens.
QString PlaylistSegmentPath(const QString &PlaylistPath);

// Tells whether any process opened or read one existing file since this
// object was made (Linux inotify).
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &Path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    // False when the file could not be watched (missing, no inotify).
    bool IsWatching() const { return Watching; }
    bool WasOpened();

private:
    int Descriptor = -1;
    bool Watching = false;
    bool Opened = false;
};

// A folder on a tmpfs of KiB kibibytes, mounted for the object's life, for
// writing where the disk fills up. Mounting needs root.
class SmallDisk
{
public:
    explicit SmallDisk(int KiB);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool IsMounted() const { return Mounted; }
    // Why mounting failed, for a test's skip message.
    QString MountError() const { return Error; }
    QString Path() const { return Folder.path(); }
    QString FilePath(const QString &Name) const { return Folder.filePath(Name); }

private:
    QTemporaryDir Folder;
    bool Mounted = false;
    QString Error;
};

// A folder on a small FAT file system, as on a USB stick: names that differ
// in case only are one file, no extended attributes, no hard links. The
// kernel's vfat where mounting it works, else (or when asked for) the FUSE
// one (fusefat, whose inode numbers follow each spelling of a name, and
// which says EPERM for a name FAT refuses). Mounting needs root.
class FatFolder
{
public:
    enum class Driver { Any, Fuse };
    explicit FatFolder(Driver Use = Driver::Any);
    ~FatFolder();
    FatFolder(const FatFolder &) = delete;
    FatFolder &operator=(const FatFolder &) = delete;

    bool IsMounted() const { return Mounted; }
    QString MountError() const { return Error; }
    QString Path() const { return Folder.filePath(QStringLiteral("stick")); }
    QString FilePath(const QString &Name) const { return Path() + QLatin1Char('/') + Name; }

private:
    QTemporaryDir Folder; // the image and the mount point
    bool Mounted = false;
    bool Fuse = false;
    QString Error;
};

// A folder of its own for a test, on a FAT stick when asked for one.
struct TestFolder {
    explicit TestFolder(bool Fat)
    {
        if (Fat)
            Stick.emplace();
    }
    bool Ready() const { return !Stick || Stick->IsMounted(); }
    QString Path() const { return Stick ? Stick->Path() : Plain.path(); }

    QTemporaryDir Plain;
    std::optional<FatFolder> Stick;
};

// The folder's file system keeps user extended attributes, which mark part
// files and folders (tmpfs before Linux 6.6 and some shares do not).
bool KeepsMarks(const QString &Folder);

// Tries to take the lock of a part file or folder through a descriptor of
// our own.
bool LockIsFree(const QString &Path);
