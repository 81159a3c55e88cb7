#pragma once

// Where a converter run writes, and how its result reaches its name without
// ever touching a file that is not ours: each run writes a hidden file that
// this program created exclusively and holds locked while the run lives; a
// kept result is moved to its name without replacing anything; what a killed
// program left behind is swept by the next batch into that folder.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct RowReason;

// A hidden, exclusively created, locked file in an output folder. Removed
// when dropped unless it was published.
class PartFile
{
public:
    // Creates a new part file in Folder; nothing, with Why set, when the
    // folder does not take one.
    static std::optional<PartFile> Create(const QString &Folder, RowReason *Why = nullptr);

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

    enum class Publish {
        Moved,
        Taken, // something exists under Target
        NameRefused, // the folder cannot hold a name like Target
        Failed,
    };
    // Moves the file to Target unless Target exists in any form (a dangling
    // symbolic link included). After Moved the part file is gone and this
    // object owns nothing.
    Publish PublishAs(const QString &Target);
    // Moves the file to Target in one step, replacing what is there (a file,
    // or a link itself, never what a link points to); nothing is replaced
    // unless the move succeeds.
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

// The ways PublishAs moves a file without replacing anything, best first;
// each gives nothing when the file system cannot do it that way.
std::optional<PartFile::Publish> RenameNoReplace(const QString &From, const QString &To);
std::optional<PartFile::Publish> LinkThenUnlink(const QString &From, const QString &To);
// For file systems with neither: To is created exclusively as a placeholder
// first, so the rename can only replace that.
std::optional<PartFile::Publish> ReserveThenRename(const QString &From, const QString &To);

// True when the part file name pattern matches Name (a file name without folder).
bool IsPartFileName(const QString &Name);

// Size in bytes, or nothing when the file cannot be opened.
std::optional<qint64> FileSizeOf(const QString &Path);

// ---- Telling files apart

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

// Removes the part files in Folder that this program made and that no living
// run holds, never one of the Keep files (the sources of a batch); returns
// how many. Naming says how Folder compares names.
int SweepOrphanedParts(const QString &Folder, const FileSet &Keep = {},
                       const FolderNaming &Naming = {});

// Something exists at Path in any form, a dangling symbolic link included.
bool NameTaken(const QString &Path);

// A new file can be created in Folder.
bool FolderTakesFiles(const QString &Folder);

// A regular file is at Path, itself (not a link to one).
bool IsRegularFile(const QString &Path);
// Path leads to a folder (links followed).
bool IsFolder(const QString &Path);

// What is at Path, asked by its own bytes (Qt's file classes cannot spell
// every name): File and Folder with links followed.
struct PathKind {
    bool Exists = false; // anything, a dangling link included
    bool Link = false;
    bool File = false;
    bool Folder = false;
};
PathKind KindOf(const QString &Path);

// The names in Folder, each with its own bytes, "." and ".." left out.
QStringList EntriesOf(const QString &Folder);

// Makes Folder and the folders above it that are missing; true when it is
// there in the end.
bool MakeFolderPath(const QString &Folder);

// Path as a file dialog hands it over, with U+FFFD for the bytes of a name
// that are not valid UTF-8, made the name of the file it shows: each such
// part of it that stands for one entry of its folder alone gets that
// entry's own bytes; a part shown alike for two entries stays as it is.
QString ResolveShownPath(const QString &Path);

// A source the converter cannot be told by name (its name carries bytes that
// no argument can spell): opened here, read only, for the converter to
// inherit and reach through its descriptor.
class SourceHandle
{
public:
    // Nothing when it cannot be opened.
    static std::optional<SourceHandle> Open(const QString &Path);

    SourceHandle(SourceHandle &&Other) noexcept;
    SourceHandle &operator=(SourceHandle &&Other) noexcept;
    SourceHandle(const SourceHandle &) = delete;
    SourceHandle &operator=(const SourceHandle &) = delete;
    ~SourceHandle();

    int Descriptor() const { return Handle; }

private:
    explicit SourceHandle(int Handle)
        : Handle(Handle)
    { }
    int Handle = -1;
};

// Why a source cannot be handed to the converter as it is named.
enum class SourceProblem {
    None,
    NotRegularFile, // missing, a folder, a FIFO, a device ...
    AmbiguousName, // its name stands for more than one file on disk (undecodable bytes)
};
SourceProblem CheckSource(const QString &Path);

// The file holds at least one valid MPEG audio frame after any ID3v2 tag
// (reads only as much of it as that takes).
bool FileHoldsAudio(const QString &Path);

// The file at Path (not a link) is an MP3 that passes the judgement a fresh
// one passes: a real audio frame, and no fewer bytes than its own LAME
// header counts.
bool FileIsWholeMp3(const QString &Path);
