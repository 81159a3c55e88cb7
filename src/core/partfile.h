#pragma once

// Where a converter run writes: a hidden file that this program created
// exclusively and holds locked while the run lives, marked as ours, handed
// to the converter as a descriptor; a kept result reaches its name without
// replacing anything (or, when asked to, replacing an earlier MP3 itself,
// never a link); what a killed program left behind is swept by the next
// batch into that folder.

#include "fileid.h"
#include "publish.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Why no part file could be made: the folder, and the system's words.
struct PartFileFailure {
    QString Folder;
    QString Reason;
};

// A hidden, exclusively created, locked file in an output folder. Removed
// when dropped unless it was published.
class PartFile
{
public:
    using Publish = PublishResult;

    // Creates a new part file in Folder; nothing, with Why set, when the
    // folder does not take one.
    static std::optional<PartFile> Create(const QString &Folder, PartFileFailure *Why = nullptr);

    PartFile(PartFile &&Other) noexcept;
    PartFile &operator=(PartFile &&Other) noexcept;
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;
    ~PartFile();

    QString Path() const { return FilePath; }
    // The open descriptor of the file this object created, -1 where there is
    // none. A converter handed it writes this very file, whatever is done to
    // names in the folder meanwhile.
    int Descriptor() const { return Handle; }

    // Takes away the mark that lets a sweep remove it once no run holds it:
    // for a whole MP3 waiting for its name.
    void Unmark();

    // Its size and its bytes, read through the descriptor, not the name.
    std::optional<qint64> Size() const;
    bool Check(const std::function<bool(const QByteArray &)> &Judge) const;

    // Moves the file to Target unless Target exists in any form (a dangling
    // symbolic link included). After Moved the part file is gone and this
    // object owns nothing.
    Publish PublishAs(const QString &Target);
    // Moves the file to Target in one step, replacing the regular file there
    // (it takes over that file's permission bits and user attributes); a
    // link, even one to a file, a folder or a device is never replaced: the
    // move fails. Nothing is replaced unless the move succeeds.
    Publish ReplaceAs(const QString &Target);

    // Removes the file now.
    void Discard();

private:
    PartFile(QString Path, int Handle);
    // The file at FilePath is still the one this object created.
    bool StillOurs() const;
    // Path names the file this object created.
    bool Names(const QString &Path) const;
    // Lets go of the lock and of the file, without removing it.
    void Release();

    QString FilePath; // empty once this object owns nothing
    int Handle = -1;
};

// True when the part file name pattern matches Name (a file name without folder).
bool IsPartFileName(const QString &Name);
// The same for a part folder's name (see partfolder.h).
bool IsPartFolderName(const QString &Name);
// A new name for a part folder, hidden, with nothing there (yet).
QString NewPartFolderName();

#ifdef Q_OS_UNIX
// The mark that tells a part file or folder as this program's, on the open
// descriptor Fd; kept only where the file system keeps user attributes.
void MarkAsPart(int Fd);
void RemovePartMark(int Fd);
bool IsMarkedAsPart(int Fd);
// Opens Name in the folder open as DirFd (never through a link, Flags
// added) when it is a part file or folder of ours that no living run holds:
// marked, its lock taken now, and still the entry so named. Its descriptor,
// holding the lock, or -1.
int OpenOrphan(int DirFd, const QByteArray &Name, int Flags);
// Removes the part file Name in the folder DirFd when it is a regular file
// that this program made, that no living run holds locked, and that is none
// of the Kept files. True when it went.
bool RemoveOrphanedPartFile(int DirFd, const QByteArray &Name, const FileSet &Kept,
                            const FolderNaming &Naming);

// The file open as Fd (named Path): its size, and Judge on its first bytes.
std::optional<qint64> SizeThroughDescriptor(int Fd);
bool JudgeThroughDescriptor(int Fd, const QString &Path,
                            const std::function<bool(const QByteArray &)> &Judge);
#endif


// A new file can be created in Folder.
bool FolderTakesFiles(const QString &Folder);
