#pragma once

// Where the chapter MP3s of one video are written: a hidden folder of ours
// in the output folder, made and held as a part file is (see partfile.h),
// with each chapter's file created in it exclusively and handed to the
// converter as a descriptor. The whole folder reaches its name in one step
// where the system can move a folder without replacing anything (made anew
// there and filled elsewhere), never replacing anything but a chapter
// folder this program made before, and only when asked to; a killed run's
// folder is swept as its part files are.

#include "partfile.h"
#include "publish.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class PartFolder
{
public:
    // A new hidden folder in Parent, created exclusively, marked as ours
    // where the file system keeps marks and held (locked) while this object
    // lives; nothing, with Why set, when Parent takes none.
    static std::optional<PartFolder> Create(const QString &Parent, PartFileFailure *Why = nullptr);

    PartFolder(PartFolder &&Other) noexcept;
    PartFolder &operator=(PartFolder &&Other) noexcept;
    PartFolder(const PartFolder &) = delete;
    PartFolder &operator=(const PartFolder &) = delete;
    // Removes the folder and what it holds, unless it was published.
    ~PartFolder();

    QString Path() const { return FolderPath; }

    // A new empty file named Name (no folder) inside, created exclusively,
    // never through a link, open read and write: its index, or nothing with
    // Why (the system's words).
    std::optional<int> AddFile(const QString &Name, QString *Why = nullptr);
    // The open descriptor of file Index, for the converter to write.
    int Descriptor(int Index) const;
    QString FilePath(int Index) const;
    QStringList FileNames() const;
    // File Index's size and bytes, read through its descriptor.
    std::optional<qint64> Size(int Index) const;
    bool Check(int Index, const std::function<bool(const QByteArray &)> &Judge) const;

    // Takes away the mark that lets a sweep remove the folder once no run
    // holds it: for a whole result waiting for its name.
    void Unmark();

    // Moves the folder to Target (a full path) unless anything exists there
    // in any form (a folder, a file, a dangling link). After Moved this
    // object owns nothing. Either way the files' descriptors are closed:
    // a folder is published once its chapters are written and judged. The
    // folder itself is moved where the system can do that without ever
    // replacing anything (RENAME_NOREPLACE); elsewhere a folder is made at
    // Target (mkdir replaces nothing) and the files are moved into it.
    PublishResult PublishAs(const QString &Target);
    // Moves the folder to Target in one step, swapping it with the chapter
    // folder this program made there before (see IsChapterFolder), which is
    // then removed. Anything else at Target (a user's folder, a file, a
    // link) is never replaced: Taken, and nothing moved; Failed where the
    // system cannot swap in one step. Where Target is free, as PublishAs.
    PublishResult ReplaceAs(const QString &Target);

    // Removes the folder and the files in it now, while it is still where
    // it was made: one that anybody else moved is theirs.
    void Discard();

private:
    struct File {
        QString Name;
        int Handle = -1;
    };

    PartFolder(QString Path, int Handle);
    // Moves the files one by one into a folder made anew at Target.
    PublishResult FillNewFolder(const QString &Target);
    // Path names the folder this object created.
    bool Names(const QString &Path) const;
    void CloseFiles();
    // Lets go of the lock, the folder and its files, without removing them.
    void Release();

    QString FolderPath; // empty once this object owns nothing
    int Handle = -1; // the folder's own descriptor, locked
    std::vector<File> Files;
};

// Name is named as a chapter MP3 is: digits, then " - " and a title or
// nothing, then ".mp3".
bool IsChapterFileName(const QString &Name);

// Path is a chapter folder this program made: a real folder (not a link)
// holding at least one entry, every entry a regular file named like a
// chapter MP3 that holds MPEG audio; Whole: each also passes the
// judgement a fresh MP3 passes (FileIsWholeMp3), for the rule "skip".
bool IsChapterFolder(const QString &Path, bool Whole);

#ifdef Q_OS_UNIX
// Removes the part folder Name in the folder ParentFd when it is a real
// folder marked as ours that no living run holds, and the regular files in
// it; never a link, nor what is behind one. True when it went.
bool RemoveOrphanedPartFolder(int ParentFd, const QByteArray &Name);
#endif

// Removes the part files and part folders (with the regular files in them)
// in Folder that this program made and that no living run holds, never one
// of the Keep files (the sources of a batch); returns how many. Naming says
// how Folder compares names.
int SweepOrphanedParts(const QString &Folder, const FileSet &Keep = {},
                       const FolderNaming &Naming = {});
