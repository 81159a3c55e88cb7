#include "gather.h"

#include "diskpaths.h"
#include "fileid.h"
#include "names.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

QString Absolute(const QString &Path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(Path));
}

QString Joined(const QString &Folder, const QString &Name)
{
    return Folder.endsWith(QLatin1Char('/')) ? Folder + Name : Folder + QLatin1Char('/') + Name;
}

// Case-insensitive first; the case-sensitive tie-break keeps "a.mp4" and
// "A.mp4" in the same order on every run.
bool NameBefore(const QString &A, const QString &B)
{
    const int Folded = A.compare(B, Qt::CaseInsensitive);
    return Folded != 0 ? Folded < 0 : A < B;
}

// Names are read and reached by their own bytes, so a Latin-1 name from an
// old camera is found like any other; files and folders are known by what
// they are, so a folder bind-mounted inside the tree, or a file reached
// through another spelling, is taken once.
class Gatherer
{
public:
    Gatherer(const QString &OutputDir, bool Recursive)
        : OutputDir(OutputDir.isEmpty() ? QString() : Absolute(OutputDir))
        , Output(TargetIdOf(this->OutputDir))
        , Recursive(Recursive)
    { }

    void TakeArgument(const QString &Argument)
    {
        const QString Path = Absolute(Argument);
        const PathKind Kind = KindOf(Path);
        if (Argument.isEmpty() || !Kind.Exists)
            Result.Skipped.append({Argument, SkippedArgument::Missing});
        else if (Kind.File)
            TakeFile(Path, OutputDir);
        else if (Kind.Folder)
            TakeFolder(Path, OutputDir);
        else
            Result.Skipped.append({Argument, SkippedArgument::NotFileOrFolder});
    }

    Gathered Result;

private:
    void TakeFile(const QString &Path, const QString &Into)
    {
        const auto Id = TargetIdOf(Path);
        if (Taken.Contains(Id))
            return;
        if (Id)
            Taken.Insert(*Id);
        Result.Sources << PlannedSource {Path, Into};
    }

    void TakeFolder(const QString &Folder, const QString &Into)
    {
        if (const auto Id = TargetIdOf(Folder))
            Visited.Insert(*Id);
        QStringList Names = EntriesOf(Folder);
        std::sort(Names.begin(), Names.end(), NameBefore);
        QStringList Subfolders;
        for (const QString &Name : std::as_const(Names)) {
            if (Name.startsWith(QLatin1Char('.')))
                continue;
            const QString Path = Joined(Folder, Name);
            const PathKind Kind = KindOf(Path);
            if (Kind.File && IsVideoName(Name))
                TakeFile(Path, Into);
            else if (Kind.Folder && !Kind.Link)
                Subfolders << Name;
        }
        if (!Recursive)
            return;
        for (const QString &Name : std::as_const(Subfolders)) {
            const QString Path = Joined(Folder, Name);
            const auto Id = TargetIdOf(Path);
            // The output folder would feed the run its own results on a later
            // run; a folder seen before (a bind mount) would never end, or
            // give its videos twice.
            if (!Id || (Output && SameFile(*Id, *Output)) || Visited.Contains(*Id))
                continue;
            TakeFolder(Path, Joined(Into, Name));
        }
    }

    const QString OutputDir;
    const std::optional<FileId> Output; // nothing when the folder does not exist yet
    const bool Recursive;
    FileSet Taken;
    FileSet Visited;
};

RunCode CodeOf(SkippedArgument::Why What)
{
    return What == SkippedArgument::Missing ? RunCode::Missing : RunCode::NotAFileOrFolder;
}

} // namespace

QString SkipCode(SkippedArgument::Why What)
{
    return RunCodeName(CodeOf(What));
}

QString SkipReason(SkippedArgument::Why What, Wording How)
{
    return RunCodeText(CodeOf(What), How);
}

bool IsVideoName(const QString &FileName)
{
    const QList<VideoEnding> Endings = VideoEndings();
    return std::any_of(Endings.begin(), Endings.end(), [&](const VideoEnding &Video) {
        const QString Extension = QLatin1Char('.') + QLatin1String(Video.Ending);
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
