#include "partfolder.h"

#include "diskpaths.h"
#include "fileid.h"
#include "mp3file.h"
#include "names.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

using EntryTest = std::function<bool(const QByteArray &Name, const struct stat &Info)>;

// Removes the entries of the folder open as DirFd that Removed picks, each
// looked at as it is (a link as a link), never a folder; relative to the
// descriptor, so nothing outside the folder is reached whatever its name
// leads to now.
void RemoveEntriesAt(int DirFd, const EntryTest &Removed)
{
    const int Listed = ::dup(DirFd);
    DIR *Listing = Listed >= 0 ? ::fdopendir(Listed) : nullptr;
    if (!Listing) {
        if (Listed >= 0)
            ::close(Listed);
        return;
    }
    ::rewinddir(Listing);
    QList<QByteArray> Names;
    while (const dirent *Entry = ::readdir(Listing))
        Names.append(QByteArray(Entry->d_name));
    ::closedir(Listing);
    for (const QByteArray &Name : Names) {
        struct stat Info;
        if (::fstatat(DirFd, Name.constData(), &Info, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISDIR(Info.st_mode) && Removed(Name, Info))
            ::unlinkat(DirFd, Name.constData(), 0);
    }
}

// Removes the folder at Path when it is still the one open as DirFd (empty
// by now, or rmdir leaves it).
void RemoveFolderNamed(const QString &Path, int DirFd)
{
    if (NamesOpenFile(Path, DirFd))
        ::rmdir(NameForSystem(Path).constData());
}

int OpenFolder(const QString &Path)
{
    return ::open(NameForSystem(Path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

#endif

} // namespace

PartFolder::PartFolder(QString Path, int Handle)
    : FolderPath(std::move(Path))
    , Handle(Handle)
{ }

PartFolder::PartFolder(PartFolder &&Other) noexcept
    : FolderPath(std::exchange(Other.FolderPath, QString()))
    , Handle(std::exchange(Other.Handle, -1))
    , Files(std::exchange(Other.Files, {}))
{ }

PartFolder &PartFolder::operator=(PartFolder &&Other) noexcept
{
    if (this != &Other) {
        Discard();
        FolderPath = std::exchange(Other.FolderPath, QString());
        Handle = std::exchange(Other.Handle, -1);
        Files = std::exchange(Other.Files, {});
    }
    return *this;
}

PartFolder::~PartFolder()
{
    Discard();
}

QString PartFolder::FilePath(int Index) const
{
    if (FolderPath.isEmpty() || Index < 0 || Index >= int(Files.size()))
        return {};
    return FolderPath + QLatin1Char('/') + Files[size_t(Index)].Name;
}

QStringList PartFolder::FileNames() const
{
    QStringList Names;
    for (const File &Each : Files)
        Names << Each.Name;
    return Names;
}

int PartFolder::Descriptor(int Index) const
{
    return Index >= 0 && Index < int(Files.size()) ? Files[size_t(Index)].Handle : -1;
}

#ifdef Q_OS_UNIX

// The lock on the folder's descriptor tells a living run's folder from an
// orphan; it is taken before the mark, so no sweep ever finds the folder
// marked and free. O_CLOEXEC keeps converters from inheriting it.
std::optional<PartFolder> PartFolder::Create(const QString &Parent, PartFileFailure *Why)
{
    const auto Fail = [&](int Error) {
        if (Why)
            *Why = {Parent, qt_error_string(Error)};
        return std::nullopt;
    };
    if (Parent.isEmpty())
        return Fail(ENOENT);
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const QString Path = QDir(Parent).filePath(NewPartFolderName());
        if (::mkdir(NameForSystem(Path).constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;
            return Fail(errno);
        }
        const int Fd = OpenFolder(Path);
        if (Fd < 0) {
            const int Error = errno;
            ::rmdir(NameForSystem(Path).constData());
            return Fail(Error);
        }
        // A file system without flock leaves the folder unlocked: a sweep
        // cannot take its lock either, so it stays safe from sweeping.
        const bool Held = ::flock(Fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (Held && NamesOpenFile(Path, Fd)) {
            MarkAsPart(Fd);
            return PartFolder(Path, Fd);
        }
        ::close(Fd);
    }
    return Fail(EEXIST);
}

std::optional<int> PartFolder::AddFile(const QString &Name, QString *Why)
{
    const auto Fail = [&](int Error) {
        if (Why)
            *Why = qt_error_string(Error);
        return std::nullopt;
    };
    if (Handle < 0)
        return Fail(EBADF);
    // A name, never a path: nothing is made outside the folder.
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..")
        || Name.contains(QLatin1Char('/')) || Name.contains(QChar(0)))
        return Fail(EINVAL);
    // Relative to the folder's descriptor: the file is made in our folder
    // whatever its name leads to meanwhile.
    const int Fd = ::openat(Handle, NameForSystem(Name).constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (Fd < 0)
        return Fail(errno);
    Files.push_back({Name, Fd});
    return int(Files.size()) - 1;
}

std::optional<qint64> PartFolder::Size(int Index) const
{
    return SizeThroughDescriptor(Descriptor(Index));
}

bool PartFolder::Check(int Index, const std::function<bool(const QByteArray &)> &Judge) const
{
    return JudgeThroughDescriptor(Descriptor(Index), FilePath(Index), Judge);
}

void PartFolder::Unmark()
{
    if (Handle >= 0)
        RemovePartMark(Handle);
}

bool PartFolder::Names(const QString &Path) const
{
    return Handle >= 0 && !Path.isEmpty() && NamesOpenFile(Path, Handle);
}

void PartFolder::CloseFiles()
{
    for (File &Each : Files)
        if (Each.Handle >= 0)
            ::close(std::exchange(Each.Handle, -1));
}

void PartFolder::Release()
{
    CloseFiles();
    Files.clear();
    if (Handle >= 0)
        ::close(Handle);
    Handle = -1;
    FolderPath.clear();
}

// Only while the folder is where this object made it: one moved by anyone
// else is theirs now. The files are closed first: FUSE keeps a file
// removed while open as a hidden entry, and the folder could not go.
void PartFolder::Discard()
{
    if (Names(FolderPath)) {
        CloseFiles();
        RemoveEntriesAt(Handle, [](const QByteArray &, const struct stat &) { return true; });
        RemoveFolderNamed(FolderPath, Handle);
    }
    Release();
}

// The files are closed before the folder moves: its chapters are written and
// judged by now, and fusefat loses what was written through a descriptor
// still open when its folder is renamed.
PublishResult PartFolder::PublishAs(const QString &Target)
{
    if (!Names(FolderPath))
        return PublishResult::Failed;
    CloseFiles();
    if (const auto Moved = RenameNoReplace(FolderPath, Target)) {
        if (*Moved != PublishResult::Moved)
            return *Moved;
        // Someone may have swapped the part folder's name just before the
        // move; then what reached Target is not ours.
        const bool Ours = Names(Target);
        // Published, it is the user's: no later sweep may take it.
        if (Ours)
            RemovePartMark(Handle);
        Release();
        return Ours ? PublishResult::Moved : PublishResult::Failed;
    }
    return FillNewFolder(Target);
}

// Without RENAME_NOREPLACE (FUSE, older kernels) no rename of a folder is
// sure to replace nothing: rename(2) may put it over an empty folder made
// in the meantime, and fusefat loses a folder's files when it renames it.
// mkdir never replaces anything, so the folder is made anew at Target and
// the files are moved into it one by one, as part files are moved. Should
// the program die between, the folder holds the chapters moved so far and
// ours the rest, for the next sweep.
PublishResult PartFolder::FillNewFolder(const QString &Target)
{
    const PublishResult Made = MakeFolderNoReplace(Target);
    if (Made != PublishResult::Moved)
        return Made;
    const auto Into = [](const QString &Folder, const QString &Name) {
        return Folder + QLatin1Char('/') + Name;
    };
    for (size_t Each = 0; Each < Files.size(); ++Each) {
        const QString &Name = Files[Each].Name;
        if (MoveNoReplace(Into(FolderPath, Name), Into(Target, Name)) == PublishResult::Moved)
            continue;
        // Nothing is half published: what went is taken back, and the
        // folder made for it removed while it is empty.
        for (size_t Back = 0; Back < Each; ++Back)
            MoveNoReplace(Into(Target, Files[Back].Name), Into(FolderPath, Files[Back].Name));
        ::rmdir(NameForSystem(Target).constData());
        return PublishResult::Failed;
    }
    Discard();
    return PublishResult::Moved;
}

// The folder there is opened before it is judged and known by that
// descriptor after the swap: should anything else have taken its place
// between, the swap is undone and nothing is removed.
PublishResult PartFolder::ReplaceAs(const QString &Target)
{
    if (!Names(FolderPath))
        return PublishResult::Failed;
    if (!NameTaken(Target))
        return PublishAs(Target);
    CloseFiles();
    const int OldFd = OpenFolder(Target);
    if (OldFd < 0)
        return PublishResult::Taken; // a file or a link: never replaced
    const auto Close = [OldFd](PublishResult Result) {
        ::close(OldFd);
        return Result;
    };
    if (!IsChapterFolder(Target, false) || !NamesOpenFile(Target, OldFd))
        return Close(PublishResult::Taken);
    if (!SwapInOneStep(FolderPath, Target))
        return Close(PublishResult::Failed);
    if (!Names(Target) || !NamesOpenFile(FolderPath, OldFd)) {
        SwapInOneStep(FolderPath, Target);
        return Close(PublishResult::Failed);
    }
    RemovePartMark(Handle);
    // The old folder, now under our hidden name: its chapter files go, and
    // the folder with them unless anyone put anything else in it meanwhile.
    const QString Old = FolderPath;
    Release();
    RemoveEntriesAt(OldFd, [](const QByteArray &Name, const struct stat &Info) {
        return S_ISREG(Info.st_mode) && IsChapterFileName(NameFromSystem(Name));
    });
    RemoveFolderNamed(Old, OldFd);
    return Close(PublishResult::Moved);
}

bool RemoveOrphanedPartFolder(int ParentFd, const QByteArray &Name)
{
    struct stat Named;
    if (::fstatat(ParentFd, Name.constData(), &Named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISDIR(Named.st_mode))
        return false;
    const int Fd = OpenOrphan(ParentFd, Name, O_DIRECTORY);
    if (Fd < 0)
        return false;
    RemoveEntriesAt(
        Fd, [](const QByteArray &, const struct stat &Info) { return S_ISREG(Info.st_mode); });
    const bool Removed = ::unlinkat(ParentFd, Name.constData(), AT_REMOVEDIR) == 0;
    ::close(Fd);
    return Removed;
}

#else

// Elsewhere chapters are not written into folders of their own yet: no part
// folder is ever made, and what follows only keeps the program whole.
std::optional<PartFolder> PartFolder::Create(const QString &Parent, PartFileFailure *Why)
{
    if (Why)
        *Why = {Parent, qt_error_string(ENOSYS)};
    return std::nullopt;
}

std::optional<int> PartFolder::AddFile(const QString &, QString *Why)
{
    if (Why)
        *Why = qt_error_string(ENOSYS);
    return std::nullopt;
}

std::optional<qint64> PartFolder::Size(int) const
{
    return std::nullopt;
}

bool PartFolder::Check(int, const std::function<bool(const QByteArray &)> &) const
{
    return false;
}

void PartFolder::Unmark() { }

bool PartFolder::Names(const QString &) const
{
    return false;
}

void PartFolder::CloseFiles() { }

void PartFolder::Release()
{
    Files.clear();
    FolderPath.clear();
}

void PartFolder::Discard()
{
    Release();
}

PublishResult PartFolder::PublishAs(const QString &)
{
    return PublishResult::Failed;
}

PublishResult PartFolder::FillNewFolder(const QString &)
{
    return PublishResult::Failed;
}

PublishResult PartFolder::ReplaceAs(const QString &)
{
    return PublishResult::Failed;
}

#endif

bool IsChapterFileName(const QString &Name)
{
    const QLatin1String Extension(".mp3");
    const QLatin1String Dash(" - ");
    qsizetype Digits = 0;
    while (Digits < Name.size() && Name.at(Digits) >= u'0' && Name.at(Digits) <= u'9')
        ++Digits;
    if (Digits == 0 || !Name.endsWith(Extension))
        return false;
    const QStringView Between
        = QStringView(Name).mid(Digits, Name.size() - Digits - Extension.size());
    return Between.isEmpty() || Between.startsWith(Dash);
}

bool IsChapterFolder(const QString &Path, bool Whole)
{
    const PathKind Kind = KindOf(Path);
    if (!Kind.Exists || Kind.Link || !Kind.Folder)
        return false;
    const QStringList Names = EntriesOf(Path);
    return !Names.isEmpty() && std::all_of(Names.cbegin(), Names.cend(), [&](const QString &Name) {
        const QString File = Path + QLatin1Char('/') + Name;
        return IsChapterFileName(Name) && IsRegularFile(File)
            && (Whole ? FileIsWholeMp3(File) : FileHoldsAudio(File));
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
    for (const QByteArray &Name : RawEntriesOf(Folder)) {
        const QString Named = NameFromSystem(Name);
        if (IsPartFileName(Named))
            Removed += RemoveOrphanedPartFile(DirFd, Name, Keep, Naming);
        else if (IsPartFolderName(Named))
            Removed += RemoveOrphanedPartFolder(DirFd, Name);
    }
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
