#pragma once

// What is on disk at a path, asked by the name's own bytes (Qt's file
// classes cannot spell every name), and sources opened for the converter.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Something exists at Path in any form, a dangling symbolic link included.
bool NameTaken(const QString &Path);

// A regular file is at Path, itself (not a link to one).
bool IsRegularFile(const QString &Path);
// Path leads to a folder (links followed).
bool IsFolder(const QString &Path);

// What is at Path: File and Folder with links followed.
struct PathKind {
    bool Exists = false; // anything, a dangling link included
    bool Link = false;
    bool File = false;
    bool Folder = false;
};
PathKind KindOf(const QString &Path);

// The names in Folder, each with its own bytes, "." and ".." left out.
QStringList EntriesOf(const QString &Folder);
// The same as the system spells them, "." and ".." included.
QList<QByteArray> RawEntriesOf(const QString &Folder);

// Makes Folder and the folders above it that are missing; true when it is
// there in the end.
bool MakeFolderPath(const QString &Folder);

// Path as a file dialog hands it over, with U+FFFD for the bytes of a name
// that are not valid UTF-8, made the name of the file it shows: each such
// part of it that stands for one entry of its folder alone gets that
// entry's own bytes; a part shown alike for two entries stays as it is.
QString ResolveShownPath(const QString &Path);

// Size in bytes, or nothing when the file cannot be opened.
std::optional<qint64> FileSizeOf(const QString &Path);

// Opens Path into File for reading; not blocking, so a FIFO in its place
// cannot keep us waiting for a writer.
bool OpenForReading(QFile &File, const QString &Path, bool FollowLinks);

// Creates the file Path, failing when anything is there (a link included);
// its descriptor, closed on exec, or -1 with errno set. Unix only.
int CreateExclusively(const QString &Path, int Access);

// A second descriptor of the file Descriptor is open on, closed on exec,
// for a worker thread to use while the first may be closed; -1 where none
// can be had (Unix only).
int DuplicateDescriptor(int Descriptor);
void CloseDescriptor(int Descriptor);

// Makes a hidden folder of ours under a name nobody else uses in Folder,
// hands its path to Ask while it stands, and removes it; false when none
// can be made there. A folder, never a file: nothing is opened, so nothing
// is left for the file system to remove later (FUSE hides a file removed
// while open until its close is handled), nor for a sweep that could not
// tell it as ours (FAT keeps no marks).
bool WithProbeFolder(const QString &Folder, const std::function<void(const QString &)> &Ask = {});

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
