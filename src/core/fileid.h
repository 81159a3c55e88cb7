#pragma once

// Telling files apart: a file is known by its device and inode, never by
// comparing path strings, and a folder that folds case says so itself.

#include <QSet>
#include <QString>

#include <optional>

#ifdef Q_OS_UNIX
struct stat;
#endif

// How a folder compares names, as the folder itself answers: whether names
// that differ in case only reach one file there (FAT, exFAT, NTFS, SMB).
struct FolderNaming {
    bool FoldsCase = false;
    // Names A and B (without folder) reach one entry of such a folder.
    bool SameName(const QString &A, const QString &B) const;
    // One of names A and B begins as the other does, as such a folder
    // compares names.
    bool BeginAlike(const QString &A, const QString &B) const;

private:
    QString AsCompared(const QString &Name) const;
};

// Asks Folder with a hidden folder of ours, made and removed there, so the
// asking leaves nothing behind; nothing when no folder can be made in it.
std::optional<FolderNaming> AskFolderNaming(const QString &Folder);

// A file, as far as telling it from others goes.
struct FileId {
    quint64 Device = 0;
    quint64 Inode = 0;
    // Where its folder folds case: that folder, and its name as the folder
    // compares names; empty elsewhere.
    quint64 FolderDevice = 0;
    quint64 FolderInode = 0;
    QString FoldedName;
};

// What is at Path (a link itself, not what it points to), its folder
// comparing names as Naming says; nothing when nothing is there.
std::optional<FileId> FileIdOf(const QString &Path, const FolderNaming &Naming = {});
// What Path leads to, links followed (a folder, what a link names), known
// by its device and inode.
std::optional<FileId> TargetIdOf(const QString &Path);

#ifdef Q_OS_UNIX
// Info describes a file named Name in the folder described by Folder (null
// when the folder's naming need not be known).
FileId IdFromStat(const struct stat &Info, const struct stat *Folder, const QString &Name,
                  const FolderNaming &Naming);
// The file open as Fd; nothing for no descriptor.
std::optional<FileId> IdOfOpen(int Fd);
// The name Path (not followed if a symbolic link) stands for the open file
// Fd: the very file, not another that a folder folding case reaches by a
// name spelled like it.
bool NamesOpenFile(const QString &Path, int Fd);
#endif

// The one rule for "the same file", whatever the names: the same device and
// inode, or one entry of a folder that folds case (some file systems, FUSE
// ones among them, make up an inode number for each spelling of a name).
bool SameFile(const FileId &A, const FileId &B);

// Files known by what they are, under the rule of SameFile.
class FileSet
{
public:
    void Insert(const FileId &Id);
    bool Contains(const FileId &Id) const;
    bool Contains(const std::optional<FileId> &Id) const { return Id && Contains(*Id); }

private:
    QSet<QString> Keys;
};
