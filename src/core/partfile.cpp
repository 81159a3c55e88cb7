#include "partfile.h"

#include "diskpaths.h"
#include "mp3file.h"
#include "names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

constexpr QLatin1String PartPrefix(".tunelift-");
constexpr QLatin1String PartSuffix(".part.mp3");
constexpr QLatin1String PartFolderSuffix(".part");
constexpr int PartRandomDigits = 16;

// Marks a part file as this program's in a way a name cannot fake: a user's
// own file that happens to be called like one is never swept.
constexpr char PartMarkName[] = "user.tunelift";
constexpr char PartMarkValue[] = "part";

// Hidden, so file managers do not show half-written files.
QString NewPartName(QLatin1String Suffix)
{
    const quint64 Random = QRandomGenerator::system()->generate64();
    return PartPrefix + QString::number(Random, 16).rightJustified(PartRandomDigits, u'0') + Suffix;
}

// Ending in ".mp3", because the converter picks its output format from the
// extension.
QString NewPartFileName()
{
    return NewPartName(PartSuffix);
}

bool IsPartName(const QString &Name, QLatin1String Suffix)
{
    if (Name.size() != PartPrefix.size() + PartRandomDigits + Suffix.size()
        || !Name.startsWith(PartPrefix) || !Name.endsWith(Suffix))
        return false;
    const QStringView Random = QStringView(Name).mid(PartPrefix.size(), PartRandomDigits);
    return std::all_of(Random.begin(), Random.end(), [](QChar C) {
        return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f');
    });
}

#ifdef Q_OS_UNIX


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

#endif

} // namespace

#ifdef Q_OS_UNIX
// Removes the part file Name in the folder DirFd when it is a regular file
// that this program made, that no living run holds locked, and that is none
// of the Kept files.
bool RemoveOrphanedPartFile(int DirFd, const QByteArray &Name, const FileSet &Kept,
                    const FolderNaming &Naming)
{
    struct stat Named, Folder;
    // Looked at before opening: a device or FIFO under this name is not ours.
    if (::fstat(DirFd, &Folder) != 0
        || ::fstatat(DirFd, Name.constData(), &Named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(Named.st_mode)
        || Kept.Contains(IdFromStat(Named, &Folder, NameFromSystem(Name), Naming)))
        return false;
    const int Fd = OpenOrphan(DirFd, Name, O_NONBLOCK);
    if (Fd < 0)
        return false;
    const bool Removed = ::unlinkat(DirFd, Name.constData(), 0) == 0;
    ::close(Fd);
    return Removed;
}
#endif

QString NewPartFolderName()
{
    return NewPartName(PartFolderSuffix);
}

#ifdef Q_OS_UNIX

// Where the file system keeps no extended attributes (FAT, some shares),
// the file stays unmarked: a killed run's leftover is then never swept.
void MarkAsPart(int Fd)
{
#ifdef Q_OS_LINUX
    ::fsetxattr(Fd, PartMarkName, PartMarkValue, sizeof PartMarkValue - 1, 0);
#else
    Q_UNUSED(Fd)
#endif
}

void RemovePartMark(int Fd)
{
#ifdef Q_OS_LINUX
    ::fremovexattr(Fd, PartMarkName);
#else
    Q_UNUSED(Fd)
#endif
}

bool IsMarkedAsPart(int Fd)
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

int OpenOrphan(int DirFd, const QByteArray &Name, int Flags)
{
    const int Fd = ::openat(DirFd, Name.constData(), Flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0)
        return -1;
    struct stat Named;
    const auto Open = IdOfOpen(Fd);
    const bool Orphan = IsMarkedAsPart(Fd) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0 && Open
        && ::fstatat(DirFd, Name.constData(), &Named, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(IdFromStat(Named, nullptr, {}, {}), *Open);
    if (Orphan)
        return Fd;
    ::close(Fd);
    return -1;
}

bool JudgeThroughDescriptor(int Fd, const QString &Path,
                            const std::function<bool(const QByteArray &)> &Judge)
{
    QFile File;
    if (Fd < 0 || !File.open(Fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    if (JudgeHead(File, Judge))
        return true;
    // Some FUSE file systems (fusefat) will not read back through our
    // descriptor what the converter wrote through its own: a new descriptor
    // of this very file is asked before the converter's work is called bad.
    QFile Again;
    const auto Ours = IdOfOpen(Fd);
    const auto Reopened
        = OpenForReading(Again, Path, false) ? IdOfOpen(Again.handle()) : std::nullopt;
    return Ours && Reopened && SameFile(*Ours, *Reopened) && JudgeHead(Again, Judge);
}

std::optional<qint64> SizeThroughDescriptor(int Fd)
{
    struct stat Info;
    if (Fd < 0 || ::fstat(Fd, &Info) != 0)
        return std::nullopt;
    return qint64(Info.st_size);
}

#endif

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
std::optional<PartFile> PartFile::Create(const QString &Folder, PartFileFailure *Why)
{
    const auto Fail = [&](const QString &Reason) {
        if (Why)
            *Why = {Folder, Reason};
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
        MarkAsPart(Fd);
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

std::optional<PartFile> PartFile::Create(const QString &Folder, PartFileFailure *Why)
{
    QFile File(QDir(Folder).filePath(NewPartFileName()));
    if (Folder.isEmpty() || !File.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (Why)
            *Why = {Folder, File.errorString()};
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
    const auto Result = MoveNoReplace(FilePath, Target);
    if (Result != Publish::Moved)
        return Result;
    // Someone may have swapped the part name just before the move; then
    // what reached Target is not ours, and no success is claimed.
    const bool Ours = Names(Target);
    Release();
    return Ours ? Publish::Moved : Publish::Failed;
}

PartFile::Publish PartFile::ReplaceAs(const QString &Target)
{
    if (!StillOurs())
        return Publish::Failed;
#ifdef Q_OS_UNIX
    TakeOverAttributes(Target, Handle);
#endif
    if (ReplaceInOneStep(FilePath, Target) != Publish::Moved)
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
        RemovePartMark(Handle);
}

std::optional<qint64> PartFile::Size() const
{
    return SizeThroughDescriptor(Handle);
}

bool PartFile::Check(const std::function<bool(const QByteArray &)> &Judge) const
{
    return JudgeThroughDescriptor(Handle, FilePath, Judge);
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
    return File.open(QIODevice::ReadOnly) && JudgeHead(File, Judge);
}

#endif

bool IsPartFileName(const QString &Name)
{
    return IsPartName(Name, PartSuffix);
}

bool IsPartFolderName(const QString &Name)
{
    return IsPartName(Name, PartFolderSuffix);
}

bool FolderTakesFiles(const QString &Folder)
{
    // Permission bits do not tell: read-only mounts, root, ACLs. Trying does.
    return PartFile::Create(Folder).has_value();
}
