/*
 * Turns what the file system reports about a path or an open descriptor into a FileId, and
 * compares such ids through text keys. On Unix IdFromStat builds the ids; elsewhere the
 * case-folded canonical path takes the place of the inode. SameFile and FileSet both go through
 * KeysOf, so a pair and a set are judged by one rule. AskFolderNaming supplies the FolderNaming
 * that decides whether an id also carries its folder and folded name.
 */
#include "fileid.h"

#include "diskpaths.h"
#include "names.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
    // Naming is filled in while the probe folder exists. A false return means the question could
    // not be put, which is not the same as the answer "does not fold case".
    const bool Asked = WithProbeFolder(Folder, [&Naming](const QString &Probe) {
        const QFileInfo Ours(Probe);
        Naming.FoldsCase = NameTaken(QDir(Ours.path()).filePath(Ours.fileName().toUpper()));
    });
    if (!Asked)
        return std::nullopt;
    return Naming;
}

#ifdef Q_OS_UNIX

FileId IdFromStat(const struct stat &Info, const struct stat *Folder, const QString &Name,
                  const FolderNaming &Naming)
{
    FileId Id;
    Id.Device = quint64(Info.st_dev);
    Id.Inode = quint64(Info.st_ino);
    // Without a folder, or where case is not folded, these fields stay empty and the id yields
    // just its inode key.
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

bool NamesOpenFile(const QString &Path, int Fd)
{
    // A symbolic link gets its own inode here, and the default naming adds no folded name, so a
    // link to the open file does not match it.
    const auto Named = FileIdOf(Path);
    const auto Open = IdOfOpen(Fd);
    return Named && Open && SameFile(*Named, *Open);
}

#endif

std::optional<FileId> FileIdOf(const QString &Path, const FolderNaming &Naming)
{
#ifdef Q_OS_UNIX
    struct stat Info, Folder;
    if (Path.isEmpty() || ::lstat(NameForSystem(Path).constData(), &Info) != 0)
        return std::nullopt;
    const QFileInfo Named(Path);
    // The folder is followed through links, the file itself is not. Should stat fail, the id falls
    // back to device and inode alone.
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
    // Both zero means that no inode was recorded, as in ids made from a canonical path. Without
    // this test all of those would share one key and count as the same file.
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
