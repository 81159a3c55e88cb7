#include "outputnaming.h"

#include "diskpaths.h"
#include "mp3file.h"
#include "names.h"

#include <algorithm>

namespace {

// How often a finished MP3 looks for a free name when others keep taking them.
constexpr int PublishAttempts = 100;

// The longest file name most file systems take, in bytes.
constexpr int LongestName = 255;

QString FittedName(const QString &Name)
{
    return ShortenedToFit(WithoutRefusedCharacters(Name), LongestName);
}

// A folder's name is fitted as its MP3's would be: the same characters
// replaced, the same blanks and dots dropped at its end, the same cut; only
// the extension is left off.
QString FittedFolderName(const QString &Name)
{
    const QString Extension = QStringLiteral(".mp3");
    return FittedName(Name + Extension).chopped(Extension.size());
}

// The name Source gets in OutputDir with nothing in its way, before any "(n)".
QString PlainNameOf(const QString &Source, const QString &OutputDir, const QString &Extension)
{
    return FileNameOf(TargetPathFor(
        OutputDir, FileNameOf(Source), [](const QString &) { return false; }, {}, Extension));
}

// A name that would be no name of its own: the output folder itself, or
// the folder above it (a video called ".mp4" or "..mp4" makes one).
bool NamesNoEntry(const QString &Name)
{
    return Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String("..");
}

// What every name of an MP3 called Plain (before any "(n)") begins with
// once made one the folder holds: its stem with the characters FAT refuses
// replaced, cut as for the longest "(n)", without the dots and blanks such
// folders drop at a stem's end.
QString FittedStemOf(const QString &Plain)
{
    const QString Number = QStringLiteral("(%1)").arg(HighestNumber);
    const QString Longest = FittedName(ChangeExtension(Plain, Number + QStringLiteral(".mp3")));
    QString Stem = ChangeExtension(Longest, QString());
    Stem.chop(Number.size());
    while (Stem.endsWith(QLatin1Char('.')) || Stem.endsWith(QLatin1Char(' ')))
        Stem.chop(1);
    return Stem;
}

} // namespace

void OutputNaming::Begin(const QList<BatchItem> &Items, OutputChoices::Existing NewRule)
{
    Rule = NewRule;
    Folders.clear();
    Rows.clear();
    Claimed = FileSet();
    // Folders are told apart by what they are, however they are spelled.
    for (const BatchItem &Item : Items) {
        RowName Row {Item.Source, Item.OutputDir, 0, {}, {}, {}, false};
        Row.PlainName = PlainNameOf(Item.Source, Item.OutputDir, QStringLiteral(".mp3"));
        Row.Stem = ChangeExtension(Row.PlainName, QString());
        Row.FittedStem = FittedStemOf(Row.PlainName);
        if (const auto Known = FolderFor(Item.OutputDir)) {
            Row.Folder = *Known;
        } else {
            Folders.push_back({Item.OutputDir, TargetIdOf(Item.OutputDir).value_or(FileId()),
                               AskFolderNaming(Item.OutputDir).value_or(FolderNaming())});
            Row.Folder = int(Folders.size()) - 1;
        }
        Rows.push_back(Row);
    }
    // The sources are known by what they are, as their folders name them.
    SourceFiles = FileSet();
    for (const BatchItem &Item : Items) {
        const auto Folder = FolderFor(FolderOf(Item.Source));
        if (const auto Id
            = FileIdOf(Item.Source, Folder ? Folders[*Folder].Naming : FolderNaming()))
            SourceFiles.Insert(*Id);
        // A link's own name aside, the video it leads to.
        if (const auto Video = TargetIdOf(Item.Source))
            SourceFiles.Insert(*Video);
    }
    for (const Folder &Each : Folders)
        SweepOrphanedParts(Each.Path, SourceFiles, Each.Naming);
}

std::optional<int> OutputNaming::FolderFor(const QString &Path) const
{
    const auto Id = TargetIdOf(Path);
    for (int Index = 0; Id && Index < int(Folders.size()); ++Index)
        if (SameFile(Folders[Index].Id, *Id))
            return Index;
    return std::nullopt;
}

void OutputNaming::SetMakesFolder(int Row)
{
    RowName &Named = Rows[Row];
    Named.MakesFolder = true;
    Named.PlainName = PlainNameOf(Named.Source, Named.OutputDir, QString());
}

// Numbered, a name must be free. Otherwise an MP3 may aim at a name taken by
// an earlier MP3 (a folder row at an earlier chapter folder), to be skipped
// or to replace it at its turn; never at a video of the batch, anything the
// batch made, or anything else.
QString OutputNaming::FreeTarget(int Row, const QList<Aim> &Above, bool FitToFolder,
                                 bool Numbered) const
{
    Numbered = Numbered || Rule == OutputChoices::Existing::Number;
    const auto Taken = [&](const QString &Path) {
        const QString Name = FileNameOf(Path);
        // A name that looks like a part file or folder would be swept away as one.
        if (NamesNoEntry(Name) || IsPartFileName(Name) || IsPartFolderName(Name))
            return true;
        if (std::any_of(Above.cbegin(), Above.cend(), [&](const Aim &Other) {
                return SameTarget(Other.Row, Other.Path, Row, Path);
            }))
            return true;
        return NameTaken(Path) && (Numbered || !EarlierResult(Row, Path));
    };
    const RowName &Named = Rows[Row];
    const NameFitter Fit = !FitToFolder ? NameFitter()
        : Named.MakesFolder             ? NameFitter(FittedFolderName)
                                        : NameFitter(FittedName);
    return TargetPathFor(Named.OutputDir, FileNameOf(Named.Source), Taken, Fit,
                         Named.MakesFolder ? QString() : QStringLiteral(".mp3"));
}

bool OutputNaming::SameTarget(int A, const QString &PathA, int B, const QString &PathB) const
{
    return Rows[A].Folder == Rows[B].Folder
        && Folders[Rows[A].Folder].Naming.SameName(FileNameOf(PathA), FileNameOf(PathB));
}

bool OutputNaming::EarlierResult(int Row, const QString &Path) const
{
    const auto Id = FileIdOf(Path, Folders[Rows[Row].Folder].Naming);
    if (!Id || SourceFiles.Contains(*Id) || Claimed.Contains(*Id))
        return false;
    // One left as it is must pass for a fresh one; one replaced need only be an MP3.
    const bool Whole = Rule == OutputChoices::Existing::Skip;
    if (Rows[Row].MakesFolder)
        return IsChapterFolder(Path, Whole);
    return IsRegularFile(Path) && (Whole ? FileIsWholeMp3(Path) : FileHoldsAudio(Path));
}

bool OutputNaming::AboveMayTakePlainName(int Row, const QList<int> &Above) const
{
    return std::any_of(Above.cbegin(), Above.cend(), [&](int Other) {
        return SameTarget(Other, Rows[Other].PlainName, Row, Rows[Row].PlainName);
    });
}

bool OutputNaming::AboveMayTakeAnyName(int Row, const QList<int> &Above) const
{
    // A row above may end up with its name numbered ("a (1)"), or made one
    // the folder holds (cut to fit, characters replaced): any name that
    // begins as this row's, or that this row's begins as, may meet it, as
    // the names are or as they are fitted. Asked too often is only a later
    // name.
    const RowName &Ours = Rows[Row];
    const FolderNaming &Naming = Folders[Ours.Folder].Naming;
    return std::any_of(Above.cbegin(), Above.cend(), [&](int Other) {
        const RowName &Theirs = Rows[Other];
        return Theirs.Folder == Ours.Folder
            && (Naming.BeginAlike(Theirs.Stem, Ours.Stem)
                || Naming.BeginAlike(Theirs.FittedStem, Ours.FittedStem));
    });
}

bool OutputNaming::LeavesAsItIs(const QString &Target) const
{
    // A free target that is taken is an earlier MP3's.
    return Rule == OutputChoices::Existing::Skip && NameTaken(Target);
}

void OutputNaming::Claim(int Row, const QString &Mp3)
{
    if (const auto Id = FileIdOf(Mp3, Folders[Rows[Row].Folder].Naming))
        Claimed.Insert(*Id);
}

// A folder that will not hold the name (a character FAT refuses, a name too
// long) gets one it takes: a finished conversion is never thrown away for
// its name.
template<class Part>
OutputNaming::Result OutputNaming::PublishPart(int Row, Part &Made, const QList<Aim> &Above)
{
    QString Target = FreeTarget(Row, Above);
    const auto Named = [&](Verdict What) {
        Claim(Row, Target);
        return Result {What, Target};
    };
    if (LeavesAsItIs(Target)) {
        Made.Discard();
        return Named(Verdict::LeftAsItWas);
    }
    if (Rule == OutputChoices::Existing::Replace && NameTaken(Target)) {
        // The old MP3 (or chapter folder) goes only as the new one, whole
        // and judged, takes its place; what cannot be replaced keeps its
        // place, and this one gets a free name of its own.
        if (Made.ReplaceAs(Target) == PublishResult::Moved)
            return Named(Verdict::Published);
        Target = FreeTarget(Row, Above, false, true);
    }
    bool Fitted = false;
    for (int Attempt = 0; Attempt < PublishAttempts && !Target.isEmpty(); ++Attempt) {
        const auto Moved = Made.PublishAs(Target);
        if (Moved == PublishResult::Moved)
            return Named(Verdict::Published);
        if (Moved == PublishResult::Failed || (Moved == PublishResult::NameRefused && Fitted))
            break;
        // Somebody else took the name meanwhile, or the folder refused it.
        Fitted = Fitted || Moved == PublishResult::NameRefused;
        Target = FreeTarget(Row, Above, Fitted, true);
    }
    Made.Discard();
    return {Target.isEmpty() ? Verdict::NoFreeName : Verdict::Failed, {}};
}

OutputNaming::Result OutputNaming::Publish(int Row, PartFile &Part, const QList<Aim> &Above)
{
    return PublishPart(Row, Part, Above);
}

OutputNaming::Result OutputNaming::Publish(int Row, PartFolder &Part, const QList<Aim> &Above)
{
    return PublishPart(Row, Part, Above);
}
