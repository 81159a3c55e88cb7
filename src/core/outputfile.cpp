#include "outputfile.h"

#include "mpegframes.h"
#include "names.h"
#include "reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#include <sys/xattr.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace {

#ifdef Q_OS_UNIX
// The folder's file system will not hold a name like that: too long, or
// with characters it refuses (FAT: ':' '?' ...).
bool NameRefusedError(int Error)
{
    return Error == ENAMETOOLONG || Error == EINVAL || Error == EILSEQ;
}
#endif

constexpr QLatin1String PartPrefix(".tunelift-");
constexpr QLatin1String PartSuffix(".part.mp3");
constexpr int PartRandomDigits = 16;

// Marks a part file as this program's in a way a name cannot fake: a user's
// own file that happens to be called like one is never swept.
constexpr char PartMarkName[] = "user.tunelift";
constexpr char PartMarkValue[] = "part";

// Hidden, so file managers do not show half-written files; ending in ".mp3",
// because the converter picks its output format from the extension.
QString NewPartFileName()
{
    const quint64 Random = QRandomGenerator::system()->generate64();
    return PartPrefix + QString::number(Random, 16).rightJustified(PartRandomDigits, u'0')
        + PartSuffix;
}

RowReason CannotCreateIn(const QString &Folder, const QString &Reason)
{
    return {RowReason::CannotCreate, {Quoted(QDir::toNativeSeparators(ShownName(Folder))), Reason}};
}

// Makes a hidden folder of ours under a name nobody else uses in Folder,
// hands its path to Ask while it stands, and removes it; false when none can
// be made there. A folder, never a file: nothing is opened, so nothing is
// left for the file system to remove later (FUSE hides a file removed while
// open until its close is handled), nor for a sweep that could not tell it
// as ours (FAT keeps no marks).
bool WithProbeFolder(const QString &Folder, const std::function<void(const QString &)> &Ask = {})
{
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const QString Probe = QDir(Folder).filePath(
            PartPrefix + QStringLiteral("probe-")
            + QString::number(QRandomGenerator::system()->generate64(), 16));
#ifdef Q_OS_UNIX
        const QByteArray Raw = NameForSystem(Probe);
        if (::mkdir(Raw.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (Ask)
            Ask(Probe);
        ::rmdir(Raw.constData());
        return true;
#else
        if (NameTaken(Probe))
            continue;
        if (!QDir().mkdir(Probe))
            return false;
        if (Ask)
            Ask(Probe);
        QDir().rmdir(Probe);
        return true;
#endif
    }
    return false;
}

#ifdef Q_OS_UNIX

// Info describes a file named Name in the folder described by Folder (null
// when the folder's naming need not be known).
FileId IdFromStat(const struct stat &Info, const struct stat *Folder, const QString &Name,
                  const FolderNaming &Naming)
{
    FileId Id;
    Id.Device = quint64(Info.st_dev);
    Id.Inode = quint64(Info.st_ino);
    if (Folder && Naming.FoldsCase) {
        Id.FolderDevice = quint64(Folder->st_dev);
        Id.FolderInode = quint64(Folder->st_ino);
        Id.FoldedName = Name.toCaseFolded();
    }
    return Id;
}

std::optional<FileId> IdOfOpen(int Fd)
{
    struct stat Info;
    if (Fd < 0 || ::fstat(Fd, &Info) != 0)
        return std::nullopt;
    return IdFromStat(Info, nullptr, {}, {});
}

// The name Path (not followed if a symbolic link) stands for the open file
// Fd: the very file, not another that a folder folding case reaches by a
// name spelled like it.
bool NamesOpenFile(const QString &Path, int Fd)
{
    const auto Named = FileIdOf(Path);
    const auto Open = IdOfOpen(Fd);
    return Named && Open && SameFile(*Named, *Open);
}

int CreateExclusively(const QString &Path, int Access = O_WRONLY)
{
    return ::open(NameForSystem(Path).constData(),
                  Access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}

// Where the file system keeps no extended attributes (FAT, some shares),
// the file stays unmarked: a killed run's leftover is then never swept.
void Mark(int Fd)
{
#ifdef Q_OS_LINUX
    ::fsetxattr(Fd, PartMarkName, PartMarkValue, sizeof PartMarkValue - 1, 0);
#else
    Q_UNUSED(Fd)
#endif
}

void RemoveMark(int Fd)
{
#ifdef Q_OS_LINUX
    ::fremovexattr(Fd, PartMarkName);
#else
    Q_UNUSED(Fd)
#endif
}

bool IsMarked(int Fd)
{
#ifdef Q_OS_LINUX
    char Value[sizeof PartMarkValue] = {};
    const auto Size = ::fgetxattr(Fd, PartMarkName, Value, sizeof Value);
    return Size == sizeof PartMarkValue - 1 && std::equal(Value, Value + Size, PartMarkValue);
#else
    Q_UNUSED(Fd)
    return false;
#endif
}

// Removes the part file Name in the folder DirFd when it is a regular file
// that this program made, that no living run holds locked, and that is none
// of the Kept files.
bool RemoveIfOrphan(int DirFd, const QByteArray &Name, const FileSet &Kept,
                    const FolderNaming &Naming)
{
    struct stat Named, Folder;
    // Looked at before opening: a device or FIFO under this name is not ours.
    if (::fstat(DirFd, &Folder) != 0
        || ::fstatat(DirFd, Name.constData(), &Named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(Named.st_mode)
        || Kept.Contains(IdFromStat(Named, &Folder, NameFromSystem(Name), Naming)))
        return false;
    const int Fd
        = ::openat(DirFd, Name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return false;
    const auto Open = IdOfOpen(Fd);
    const bool Orphan = IsMarked(Fd) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0 && Open
        && ::fstatat(DirFd, Name.constData(), &Named, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(IdFromStat(Named, nullptr, {}, {}), *Open);
    const bool Removed = Orphan && ::unlinkat(DirFd, Name.constData(), 0) == 0;
    ::close(Fd);
    return Removed;
}

// The new MP3 takes on the old one's permission bits (never set-id ones)
// and its user attributes (a file manager's tags, say), as an edit in place
// would have kept them.
void TakeOverAttributes(const QString &Old, int Fd)
{
    const QByteArray Raw = NameForSystem(Old);
    struct stat Info;
    if (::lstat(Raw.constData(), &Info) != 0 || !S_ISREG(Info.st_mode))
        return;
    ::fchmod(Fd, Info.st_mode & 0777);
#ifdef Q_OS_LINUX
    const auto Listed = ::llistxattr(Raw.constData(), nullptr, 0);
    if (Listed <= 0)
        return;
    QByteArray Names(Listed, '\0');
    const auto Got = ::llistxattr(Raw.constData(), Names.data(), size_t(Names.size()));
    for (const QByteArray &Name : Names.left(qMax<qsizetype>(Got, 0)).split('\0')) {
        if (!Name.startsWith("user.") || Name == PartMarkName)
            continue;
        const auto Length = ::lgetxattr(Raw.constData(), Name.constData(), nullptr, 0);
        QByteArray Value(qMax<qsizetype>(Length, 0), '\0');
        const auto Read
            = ::lgetxattr(Raw.constData(), Name.constData(), Value.data(), size_t(Value.size()));
        if (Read >= 0)
            ::fsetxattr(Fd, Name.constData(), Value.constData(), size_t(Read), 0);
    }
#endif
}

std::vector<QByteArray> RawEntriesOf(const QString &Folder)
{
    std::vector<QByteArray> Names;
    if (DIR *Listing = ::opendir(NameForSystem(Folder).constData())) {
        while (const dirent *Entry = ::readdir(Listing))
            Names.emplace_back(Entry->d_name);
        ::closedir(Listing);
    }
    return Names;
}

#endif

#ifdef Q_OS_LINUX
int RenameAt2NoReplace(const char *From, const char *To)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE);
#elif defined(SYS_renameat2)
    return int(::syscall(SYS_renameat2, AT_FDCWD, From, AT_FDCWD, To, RENAME_NOREPLACE));
#else
    errno = ENOSYS;
    return -1;
#endif
}
#endif

// Opens Path for reading by its own bytes (QFile cannot spell every name);
// O_NONBLOCK, so a FIFO in its place cannot keep us waiting for a writer.
bool OpenForReading(QFile &File, const QString &Path, bool FollowLinks)
{
#ifdef Q_OS_UNIX
    const int Fd = ::open(NameForSystem(Path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | (FollowLinks ? 0 : O_NOFOLLOW));
    if (Fd < 0)
        return false;
    if (File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(Fd);
    return false;
#else
    Q_UNUSED(FollowLinks)
    File.setFileName(Path);
    return File.open(QIODevice::ReadOnly);
#endif
}

// Runs Judge on the bytes of the open File as far as judging needs them:
// the ID3v2 tag's header and the first frames after the tag. They are read,
// never mapped: a file that shrinks under a mapping, or a file system that
// cannot page it in (seen on FUSE), would end the program with SIGBUS. The
// tag's content, a cover picture of any size perhaps, is neither read nor
// given memory: the buffer's middle stays untouched, unallocated pages.
bool JudgeBytes(QFile &File, const std::function<bool(const QByteArray &)> &Judge)
{
    constexpr qint64 Window = 64 << 10; // a tag's header, then a few frames
    const qint64 Size = File.size();
    if (Size <= 0 || !File.seek(0))
        return false;
    const QByteArray Head = File.read(qMin(Size, Window));
    const auto TagEnd = Id3v2TagEnd(Head);
    if (!TagEnd || *TagEnd + Window <= Head.size() || *TagEnd >= Size)
        return Judge(Head);
    QByteArray Bytes(qMin(Size, *TagEnd + Window), Qt::Uninitialized);
    std::copy(Head.cbegin(), Head.cend(), Bytes.begin());
    if (!File.seek(*TagEnd))
        return false;
    const qint64 Wanted = Bytes.size() - *TagEnd;
    const qint64 Got = File.read(Bytes.data() + *TagEnd, Wanted);
    if (Got < 0)
        return false;
    Bytes.truncate(*TagEnd + Got);
    return Judge(Bytes);
}

} // namespace

PartFile::PartFile(QString Path, int Handle)
    : FilePath(std::move(Path))
    , Handle(Handle)
{ }

PartFile::PartFile(PartFile &&Other) noexcept
    : FilePath(std::exchange(Other.FilePath, QString()))
    , Handle(std::exchange(Other.Handle, -1))
{ }

PartFile &PartFile::operator=(PartFile &&Other) noexcept
{
    if (this != &Other) {
        Discard();
        FilePath = std::exchange(Other.FilePath, QString());
        Handle = std::exchange(Other.Handle, -1);
    }
    return *this;
}

PartFile::~PartFile()
{
    Discard();
}

#ifdef Q_OS_UNIX

// The lock on the open descriptor tells a living run's file from an orphan;
// O_CLOEXEC keeps the converter from inheriting it and so outliving us with it.
std::optional<PartFile> PartFile::Create(const QString &Folder, RowReason *Why)
{
    const auto Fail = [&](const QString &Reason) {
        if (Why)
            *Why = CannotCreateIn(Folder, Reason);
        return std::nullopt;
    };
    if (Folder.isEmpty())
        return Fail(qt_error_string(ENOENT));
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const QString Path = QDir(Folder).filePath(NewPartFileName());
        // Read and written: the run's result is judged through this very descriptor.
        const int Fd = CreateExclusively(Path, O_RDWR);
        if (Fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(qt_error_string(errno));
        }
        Mark(Fd);
        // A file system without flock leaves the file unlocked: a sweep
        // cannot take its lock either, so it stays safe from sweeping.
        const bool Locked = ::flock(Fd, LOCK_EX | LOCK_NB) == 0;
        if ((Locked || errno != EWOULDBLOCK) && NamesOpenFile(Path, Fd))
            return PartFile(Path, Fd);
        // A sweep in another program caught the file between its creation
        // and its lock, and removes it; another name is tried.
        ::close(Fd);
    }
    return Fail(qt_error_string(EEXIST));
}

bool PartFile::StillOurs() const
{
    return Names(FilePath);
}

void PartFile::Release()
{
    if (Handle >= 0)
        ::close(Handle);
    Handle = -1;
    FilePath.clear();
}

void PartFile::Discard()
{
    if (FilePath.isEmpty())
        return;
    if (StillOurs())
        ::unlink(NameForSystem(FilePath).constData());
    Release();
}

#else

std::optional<PartFile> PartFile::Create(const QString &Folder, RowReason *Why)
{
    QFile File(QDir(Folder).filePath(NewPartFileName()));
    if (Folder.isEmpty() || !File.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (Why)
            *Why = CannotCreateIn(Folder, File.errorString());
        return std::nullopt;
    }
    return PartFile(File.fileName(), -1);
}

bool PartFile::StillOurs() const
{
    return !FilePath.isEmpty();
}

void PartFile::Release()
{
    FilePath.clear();
}

void PartFile::Discard()
{
    if (!FilePath.isEmpty())
        QFile::remove(FilePath);
    Release();
}

#endif

PartFile::Publish PartFile::PublishAs(const QString &Target)
{
    if (!StillOurs())
        return Publish::Failed;
    for (const auto Move : {RenameNoReplace, LinkThenUnlink, ReserveThenRename}) {
        if (const auto Result = Move(FilePath, Target)) {
            if (*Result != Publish::Moved)
                return *Result;
            // Someone may have swapped the part name just before the move;
            // then what reached Target is not ours, and no success is claimed.
            const bool Ours = Names(Target);
            Release();
            return Ours ? Publish::Moved : Publish::Failed;
        }
    }
    return Publish::Failed;
}

PartFile::Publish PartFile::ReplaceAs(const QString &Target)
{
    // Only an MP3 file is replaced; a folder, a link, a device stay.
    if (!StillOurs() || (NameTaken(Target) && !IsRegularFile(Target)))
        return Publish::Failed;
#ifdef Q_OS_UNIX
    TakeOverAttributes(Target, Handle);
#endif
    // rename(2) replaces its target atomically: a reader sees the old MP3 or
    // the new one, never neither.
    if (std::rename(NameForSystem(FilePath).constData(), NameForSystem(Target).constData()) != 0)
        return Publish::Failed;
    const bool Ours = Names(Target);
    Release();
    return Ours ? Publish::Moved : Publish::Failed;
}

#ifdef Q_OS_UNIX

bool PartFile::Names(const QString &Path) const
{
    return Handle >= 0 && NamesOpenFile(Path, Handle);
}

void PartFile::Unmark()
{
    if (Handle >= 0)
        RemoveMark(Handle);
}

std::optional<qint64> PartFile::Size() const
{
    struct stat Info;
    if (Handle < 0 || ::fstat(Handle, &Info) != 0)
        return std::nullopt;
    return qint64(Info.st_size);
}

bool PartFile::Check(const std::function<bool(const QByteArray &)> &Judge) const
{
    QFile File;
    if (Handle < 0 || !File.open(Handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    if (JudgeBytes(File, Judge))
        return true;
    // Some FUSE file systems (fusefat) will not read back through our
    // descriptor what the converter wrote through its own: a new descriptor
    // of this very file is asked before the converter's work is called bad.
    QFile Again;
    const auto Ours = IdOfOpen(Handle);
    const auto Reopened
        = OpenForReading(Again, FilePath, false) ? IdOfOpen(Again.handle()) : std::nullopt;
    return Ours && Reopened && SameFile(*Ours, *Reopened) && JudgeBytes(Again, Judge);
}

#else

bool PartFile::Names(const QString &Path) const
{
    // No descriptor to compare with here; the move itself said it worked.
    return NameTaken(Path);
}

void PartFile::Unmark() { }

std::optional<qint64> PartFile::Size() const
{
    return FileSizeOf(FilePath);
}

bool PartFile::Check(const std::function<bool(const QByteArray &)> &Judge) const
{
    QFile File(FilePath);
    return File.open(QIODevice::ReadOnly) && JudgeBytes(File, Judge);
}

#endif

std::optional<PartFile::Publish> RenameNoReplace(const QString &From, const QString &To)
{
#if defined(Q_OS_LINUX)
    if (RenameAt2NoReplace(NameForSystem(From).constData(), NameForSystem(To).constData()) == 0)
        return PartFile::Publish::Moved;
    if (errno == EEXIST)
        return PartFile::Publish::Taken;
    // EINVAL may only mean the flag is unknown here: the next way tells.
    if (errno == EINVAL || errno == ENOSYS)
        return std::nullopt;
    return NameRefusedError(errno) ? PartFile::Publish::NameRefused : PartFile::Publish::Failed;
#elif defined(Q_OS_UNIX)
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#else
    // Elsewhere Qt's rename refuses to replace an existing file.
    if (NameTaken(To))
        return PartFile::Publish::Taken;
    if (QFile::rename(From, To))
        return PartFile::Publish::Moved;
    return NameTaken(To) ? PartFile::Publish::Taken : PartFile::Publish::Failed;
#endif
}

std::optional<PartFile::Publish> LinkThenUnlink(const QString &From, const QString &To)
{
#ifdef Q_OS_UNIX
    const QByteArray RawFrom = NameForSystem(From);
    if (::link(RawFrom.constData(), NameForSystem(To).constData()) != 0) {
        if (errno == EEXIST)
            return PartFile::Publish::Taken;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
            return std::nullopt; // no hard links here
        return NameRefusedError(errno) ? PartFile::Publish::NameRefused : PartFile::Publish::Failed;
    }
    // Should this fail, the part name is only a second name of the result,
    // and a later sweep removes just that name.
    ::unlink(RawFrom.constData());
    return PartFile::Publish::Moved;
#else
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#endif
}

std::optional<PartFile::Publish> ReserveThenRename(const QString &From, const QString &To)
{
#ifdef Q_OS_UNIX
    const int Fd = CreateExclusively(To);
    if (Fd < 0) {
        const int Error = errno;
        if (Error == EEXIST)
            return PartFile::Publish::Taken;
        // Some file systems word a refused name as they word a refused file
        // (fusefat: EPERM for both): a folder that takes a harmless name
        // refused only this one.
        return NameRefusedError(Error) || WithProbeFolder(FolderOf(To))
            ? PartFile::Publish::NameRefused
            : PartFile::Publish::Failed;
    }
    const QByteArray RawTo = NameForSystem(To);
    auto Result = PartFile::Publish::Moved;
    if (::rename(NameForSystem(From).constData(), RawTo.constData()) != 0) {
        if (NamesOpenFile(To, Fd))
            ::unlink(RawTo.constData());
        Result = PartFile::Publish::Failed;
    }
    ::close(Fd);
    return Result;
#else
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#endif
}

bool IsPartFileName(const QString &Name)
{
    if (Name.size() != PartPrefix.size() + PartRandomDigits + PartSuffix.size()
        || !Name.startsWith(PartPrefix) || !Name.endsWith(PartSuffix))
        return false;
    const QStringView Random = QStringView(Name).mid(PartPrefix.size(), PartRandomDigits);
    return std::all_of(Random.begin(), Random.end(), [](QChar C) {
        return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f');
    });
}

int SweepOrphanedParts(const QString &Folder, const FileSet &Keep, const FolderNaming &Naming)
{
#ifdef Q_OS_UNIX
    // Names are gathered first and then handled relative to the folder's
    // descriptor, so nothing outside it is reached through a link.
    if (Folder.isEmpty())
        return 0;
    const int DirFd = ::open(NameForSystem(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd < 0)
        return 0;
    int Removed = 0;
    for (const QByteArray &Name : RawEntriesOf(Folder))
        if (IsPartFileName(NameFromSystem(Name)))
            Removed += RemoveIfOrphan(DirFd, Name, Keep, Naming);
    ::close(DirFd);
    return Removed;
#else
    // Without locks a living run's file cannot be told from an orphan.
    Q_UNUSED(Folder)
    Q_UNUSED(Keep)
    Q_UNUSED(Naming)
    return 0;
#endif
}

std::optional<qint64> FileSizeOf(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return File.size();
}

QString FolderNaming::AsCompared(const QString &Name) const
{
    return FoldsCase ? Name.toCaseFolded() : Name;
}

bool FolderNaming::SameName(const QString &A, const QString &B) const
{
    return AsCompared(A) == AsCompared(B);
}

bool FolderNaming::BeginAlike(const QString &A, const QString &B) const
{
    const QString First = AsCompared(A);
    const QString Second = AsCompared(B);
    return First.startsWith(Second) || Second.startsWith(First);
}

std::optional<FolderNaming> AskFolderNaming(const QString &Folder)
{
    // Our probe has a name nobody else uses, in lower case: should the
    // folder reach it when asked in upper case, it folds case.
    FolderNaming Naming;
    const bool Asked = WithProbeFolder(Folder, [&Naming](const QString &Probe) {
        const QFileInfo Ours(Probe);
        Naming.FoldsCase = NameTaken(QDir(Ours.path()).filePath(Ours.fileName().toUpper()));
    });
    if (!Asked)
        return std::nullopt;
    return Naming;
}

std::optional<FileId> FileIdOf(const QString &Path, const FolderNaming &Naming)
{
#ifdef Q_OS_UNIX
    struct stat Info, Folder;
    if (Path.isEmpty() || ::lstat(NameForSystem(Path).constData(), &Info) != 0)
        return std::nullopt;
    const QFileInfo Named(Path);
    const bool FolderKnown
        = Naming.FoldsCase && ::stat(NameForSystem(Named.path()).constData(), &Folder) == 0;
    return IdFromStat(Info, FolderKnown ? &Folder : nullptr, Named.fileName(), Naming);
#else
    // No inode numbers here: the file system folds case, and the canonical
    // path is what can be compared.
    Q_UNUSED(Naming)
    const QString Canonical = QFileInfo(Path).canonicalFilePath();
    if (Canonical.isEmpty())
        return std::nullopt;
    FileId Id;
    Id.FoldedName = Canonical.toCaseFolded();
    return Id;
#endif
}

std::optional<FileId> TargetIdOf(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    if (Path.isEmpty() || ::stat(NameForSystem(Path).constData(), &Info) != 0)
        return std::nullopt;
    return IdFromStat(Info, nullptr, {}, {});
#else
    return FileIdOf(Path);
#endif
}

namespace {

// The keys a file is known by: two files are one when they share any.
QStringList KeysOf(const FileId &Id)
{
    QStringList Keys;
    if (Id.Device != 0 || Id.Inode != 0)
        Keys << QStringLiteral("inode %1 %2").arg(Id.Device).arg(Id.Inode);
    if (!Id.FoldedName.isEmpty())
        Keys << QStringLiteral("name %1 %2 ").arg(Id.FolderDevice).arg(Id.FolderInode)
                + Id.FoldedName;
    return Keys;
}

} // namespace

bool SameFile(const FileId &A, const FileId &B)
{
    const QStringList Theirs = KeysOf(B);
    const QStringList Ours = KeysOf(A);
    return std::any_of(Ours.cbegin(), Ours.cend(),
                       [&Theirs](const QString &Key) { return Theirs.contains(Key); });
}

void FileSet::Insert(const FileId &Id)
{
    for (const QString &Key : KeysOf(Id))
        Keys.insert(Key);
}

bool FileSet::Contains(const FileId &Id) const
{
    const QStringList Ours = KeysOf(Id);
    return std::any_of(Ours.cbegin(), Ours.cend(),
                       [this](const QString &Key) { return Keys.contains(Key); });
}

bool NameTaken(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    return ::lstat(NameForSystem(Path).constData(), &Info) == 0;
#else
    const QFileInfo Info(Path);
    return Info.exists() || Info.isSymLink();
#endif
}

std::optional<SourceHandle> SourceHandle::Open(const QString &Path)
{
#ifdef Q_OS_UNIX
    // Not blocking: a FIFO put in the video's place cannot keep us waiting.
    const int Fd = ::open(NameForSystem(Path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0)
        return std::nullopt;
    return SourceHandle(Fd);
#else
    Q_UNUSED(Path)
    return std::nullopt;
#endif
}

SourceHandle::SourceHandle(SourceHandle &&Other) noexcept
    : Handle(std::exchange(Other.Handle, -1))
{ }

SourceHandle &SourceHandle::operator=(SourceHandle &&Other) noexcept
{
    if (this != &Other) {
        SourceHandle Old(std::exchange(Handle, std::exchange(Other.Handle, -1)));
    }
    return *this;
}

SourceHandle::~SourceHandle()
{
#ifdef Q_OS_UNIX
    if (Handle >= 0)
        ::close(Handle);
#endif
}

bool IsRegularFile(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    return !Path.isEmpty() && ::lstat(NameForSystem(Path).constData(), &Info) == 0
        && S_ISREG(Info.st_mode);
#else
    const QFileInfo Info(Path);
    return Info.isFile() && !Info.isSymLink();
#endif
}

bool IsFolder(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    return !Path.isEmpty() && ::stat(NameForSystem(Path).constData(), &Info) == 0
        && S_ISDIR(Info.st_mode);
#else
    return QFileInfo(Path).isDir();
#endif
}

PathKind KindOf(const QString &Path)
{
    PathKind Kind;
#ifdef Q_OS_UNIX
    struct stat Info;
    const QByteArray Raw = NameForSystem(Path);
    if (Path.isEmpty() || ::lstat(Raw.constData(), &Info) != 0)
        return Kind;
    Kind.Exists = true;
    Kind.Link = S_ISLNK(Info.st_mode);
    if (Kind.Link && ::stat(Raw.constData(), &Info) != 0)
        return Kind;
    Kind.File = S_ISREG(Info.st_mode);
    Kind.Folder = S_ISDIR(Info.st_mode);
#else
    const QFileInfo Info(Path);
    Kind.Exists = Info.exists() || Info.isSymLink();
    Kind.Link = Info.isSymLink();
    Kind.File = Info.isFile();
    Kind.Folder = Info.isDir();
#endif
    return Kind;
}

QStringList EntriesOf(const QString &Folder)
{
    QStringList Names;
#ifdef Q_OS_UNIX
    for (const QByteArray &Entry : RawEntriesOf(Folder))
        if (Entry != "." && Entry != "..")
            Names << NameFromSystem(Entry);
#else
    Names = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                   | QDir::NoDotAndDotDot);
#endif
    return Names;
}

bool MakeFolderPath(const QString &Folder)
{
#ifdef Q_OS_UNIX
    if (Folder.isEmpty())
        return false;
    if (IsFolder(Folder))
        return true;
    const QString Above = FolderOf(Folder);
    if (Above != Folder && !MakeFolderPath(Above))
        return false;
    return ::mkdir(NameForSystem(Folder).constData(), 0777) == 0 || IsFolder(Folder);
#else
    return QDir().mkpath(Folder);
#endif
}

QString ResolveShownPath(const QString &Path)
{
#ifdef Q_OS_UNIX
    if (!Path.contains(QChar::ReplacementCharacter))
        return Path;
    QStringList Parts = Path.split(QLatin1Char('/'));
    for (qsizetype At = 0; At < Parts.size(); ++At) {
        if (!Parts[At].contains(QChar::ReplacementCharacter))
            continue;
        const QString Above = Parts.mid(0, At).join(QLatin1Char('/'));
        const QString Folder = At == 0 ? QStringLiteral(".")
            : Above.isEmpty()          ? QStringLiteral("/")
                                       : Above;
        QStringList Matches;
        for (const QByteArray &Entry : RawEntriesOf(Folder))
            if (ShownName(NameFromSystem(Entry)) == Parts[At])
                Matches << NameFromSystem(Entry);
        // Two names shown alike cannot be told apart: the path stays as shown.
        if (Matches.size() == 1)
            Parts[At] = Matches.first();
    }
    return Parts.join(QLatin1Char('/'));
#else
    return Path;
#endif
}

bool FolderTakesFiles(const QString &Folder)
{
    // Permission bits do not tell: read-only mounts, root, ACLs. Trying does.
    return PartFile::Create(Folder).has_value();
}

SourceProblem CheckSource(const QString &Path)
{
#ifdef Q_OS_UNIX
    // stat, never open: opening a FIFO would wait for a writer.
    struct stat Info;
    if (Path.isEmpty() || ::stat(NameForSystem(Path).constData(), &Info) != 0
        || !S_ISREG(Info.st_mode))
        return SourceProblem::NotRegularFile;
    // A name shown with U+FFFD (as a file dialog hands it over) may stand for
    // a file whose own bytes are others, or for two files: then the encoded
    // name reaches only one of them, perhaps not the one the user picked.
    const QFileInfo File(Path);
    const QString Name = File.fileName();
    // Only such a name can stand for two; the folder is read for no other.
    if (!Name.contains(QChar::ReplacementCharacter))
        return SourceProblem::None;
    const QByteArray Encoded = NameForSystem(Name);
    int Matches = 0;
    bool OtherBytes = false;
    for (const QByteArray &Entry : RawEntriesOf(File.absolutePath())) {
        if (ShownName(NameFromSystem(Entry)) != ShownName(Name))
            continue;
        ++Matches;
        OtherBytes = OtherBytes || Entry != Encoded;
    }
    return Matches > 1 || OtherBytes ? SourceProblem::AmbiguousName : SourceProblem::None;
#else
    return QFileInfo(Path).isFile() ? SourceProblem::None : SourceProblem::NotRegularFile;
#endif
}

bool FileHoldsAudio(const QString &Path)
{
    QFile File;
    return OpenForReading(File, Path, true) && JudgeBytes(File, HoldsAudioFrame);
}

bool FileIsWholeMp3(const QString &Path)
{
    QFile File;
    if (!OpenForReading(File, Path, false))
        return false;
    const qint64 Size = File.size();
    return JudgeBytes(File, [Size](const QByteArray &Head) {
        const auto Declared = DeclaredLength(Head);
        return HoldsAudioFrame(Head) && (!Declared || Size >= *Declared);
    });
}
