/*
 * Answers most calls with a fixed result and without touching the disk: creating a part file
 * yields none, publishing reports failure, and the source and folder checks report no problem.
 * NameTaken is the one that looks at the file system.
 */
#include "outputfile.h"

// Placeholder bodies; the real ones follow.
#include <QFile>
#include <QFileInfo>

std::optional<PartFile> PartFile::Create(const QString &, QString *)
{
    return std::nullopt;
}
PartFile::PartFile(QString Path, int Handle)
    : FilePath(std::move(Path))
    , Handle(Handle)
{
}
// Other is left with -1, so the handle has one holder after the move.
PartFile::PartFile(PartFile &&Other) noexcept
    : FilePath(std::move(Other.FilePath))
    , Handle(std::exchange(Other.Handle, -1))
{
}
PartFile &PartFile::operator=(PartFile &&Other) noexcept
{
    FilePath = std::move(Other.FilePath);
    Handle = std::exchange(Other.Handle, -1);
    return *this;
}
PartFile::~PartFile() { }
PartFile::Publish PartFile::PublishAs(const QString &)
{
    return Publish::Failed;
}
void PartFile::Discard() { }
bool IsPartFileName(const QString &)
{
    return false;
}
int SweepOrphanedParts(const QString &)
{
    return 0;
}
bool NameTaken(const QString &Path)
{
    return QFileInfo::exists(Path);
}
bool FolderTakesFiles(const QString &)
{
    return true;
}
SourceProblem CheckSource(const QString &)
{
    return SourceProblem::None;
}
bool FileHoldsAudio(const QString &)
{
    return true;
}
