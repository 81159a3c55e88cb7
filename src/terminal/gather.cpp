#include "gather.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

#include <sys/stat.h>

namespace {

QString Absolute(const QString &Path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(Path));
}

QString Joined(const QString &Folder, const QString &Name)
{
    return Folder.endsWith(QLatin1Char('/')) ? Folder + Name : Folder + QLatin1Char('/') + Name;
}

// A file as the system knows it: a folder bind-mounted elsewhere in the tree,
// or reached through another spelling, is still the same file.
struct FileKey {
    dev_t Device;
    ino_t Inode;
    bool operator==(const FileKey &Other) const
    {
        return Device == Other.Device && Inode == Other.Inode;
    }
};

size_t qHash(const FileKey &Key, size_t Seed = 0)
{
    return qHashMulti(Seed, quint64(Key.Device), quint64(Key.Inode));
}

// The file Path names, links followed; nothing when it cannot be reached.
std::optional<FileKey> KeyOf(const QString &Path)
{
    struct stat Info;
    if (Path.isEmpty() || ::stat(QFile::encodeName(Path).constData(), &Info) != 0)
        return std::nullopt;
    return FileKey {Info.st_dev, Info.st_ino};
}

// Case-insensitive first; the case-sensitive tie-break keeps "a.mp4" and
// "A.mp4" in the same order on every run.
bool NameBefore(const QFileInfo &A, const QFileInfo &B)
{
    const int Folded = A.fileName().compare(B.fileName(), Qt::CaseInsensitive);
    return Folded != 0 ? Folded < 0 : A.fileName() < B.fileName();
}

class Gatherer
{
public:
    Gatherer(const QString &OutputDir, bool Recursive)
        : OutputDir(OutputDir.isEmpty() ? QString() : Absolute(OutputDir))
        , Output(KeyOf(this->OutputDir))
        , Recursive(Recursive)
    { }

    void TakeArgument(const QString &Argument)
    {
        const QFileInfo Info(Absolute(Argument));
        if (Argument.isEmpty() || (!Info.exists() && !Info.isSymLink()))
            Result.Skipped << Argument + QStringLiteral(": no such file or folder");
        else if (Info.isFile())
            TakeFile(Info, OutputDir);
        else if (Info.isDir())
            TakeFolder(Info.filePath(), OutputDir);
        else
            Result.Skipped << Argument + QStringLiteral(": not a file or folder");
    }

    Gathered Result;

private:
    void TakeFile(const QFileInfo &Info, const QString &Into)
    {
        const std::optional<FileKey> Key = KeyOf(Info.filePath());
        if (Key && Taken.contains(*Key))
            return;
        if (Key)
            Taken.insert(*Key);
        Result.Sources << PlannedSource {Info.filePath(), Into};
    }

    void TakeFolder(const QString &Folder, const QString &Into)
    {
        if (const std::optional<FileKey> Key = KeyOf(Folder))
            Visited.insert(*Key);
        QFileInfoList Entries = QDir(Folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        std::sort(Entries.begin(), Entries.end(), NameBefore);
        QFileInfoList Subfolders;
        for (const QFileInfo &Entry : std::as_const(Entries)) {
            if (Entry.fileName().startsWith(QLatin1Char('.')))
                continue;
            if (Entry.isFile() && IsVideoName(Entry.fileName()))
                TakeFile(Entry, Into);
            else if (Entry.isDir() && !Entry.isSymLink())
                Subfolders << Entry;
        }
        if (!Recursive)
            return;
        for (const QFileInfo &Subfolder : std::as_const(Subfolders)) {
            const std::optional<FileKey> Key = KeyOf(Subfolder.filePath());
            // The output folder would feed the run its own results on a later
            // run; a folder seen before (a bind mount) would never end, or
            // give its videos twice.
            if (!Key || Key == Output || Visited.contains(*Key))
                continue;
            TakeFolder(Subfolder.filePath(), Joined(Into, Subfolder.fileName()));
        }
    }

    const QString OutputDir;
    const std::optional<FileKey> Output; // nothing when the folder does not exist yet
    const bool Recursive;
    QSet<FileKey> Taken;
    QSet<FileKey> Visited;
};

} // namespace

bool IsVideoName(const QString &FileName)
{
    static const QStringList Extensions {
        QStringLiteral(".mp4"), QStringLiteral(".avi"), QStringLiteral(".mpeg"),
        QStringLiteral(".mpg"), QStringLiteral(".mov"), QStringLiteral(".divx"),
        QStringLiteral(".vob"), QStringLiteral(".flv"),
    };
    return std::any_of(Extensions.begin(), Extensions.end(), [&](const QString &Extension) {
        return FileName.size() > Extension.size()
            && FileName.endsWith(Extension, Qt::CaseInsensitive);
    });
}

Gathered GatherSources(const QStringList &Arguments, const QString &OutputDir, bool Recursive)
{
    Gatherer Walk(OutputDir, Recursive);
    for (const QString &Argument : Arguments)
        Walk.TakeArgument(Argument);
    return Walk.Result;
}
