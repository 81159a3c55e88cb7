#include "batch.h"

#include "engine.h"
#include "outputfile.h"
#include "toolrun.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// How often a finished MP3 looks for a free name when others keep taking them.
constexpr int PublishAttempts = 100;

// How many rows may be under way or finished and waiting for a row above
// them, beyond the runs themselves: each waiting row holds its part file
// open, and one slow row must not make a long list hold a descriptor a row.
constexpr int RowsWaitingAhead = 64;

// How much of a probe run's text is read for the choices: its streams and
// tags come first.
constexpr int ProbeLinesKept = 256;
constexpr int ProbeLineLength = 512;

// The longest file name most file systems take, in bytes.
constexpr int LongestName = 255;

// What a measuring run reports takes this many lines at its end.
constexpr int MeasureLineCount = 24;

// A sentence more of what is told about a row's MP3, a sentence a line.
void AddNote(QString &Warning, const QString &Sentence)
{
    Warning += (Warning.isEmpty() ? QString() : QStringLiteral("\n")) + Sentence;
}

void KeepTail(QStringList &Tail, const QStringList &Lines, int Count = ReasonLineCount)
{
    // Of a flood of lines only the last few can count.
    Tail << Lines.mid(qMax<qsizetype>(0, Lines.size() - Count));
    if (Tail.size() > Count)
        Tail.erase(Tail.begin(), Tail.end() - Count);
}

// The converter echoes the source's name before its own "Duration:" line,
// so only a line that begins with the marker is believed.
std::optional<quint32> DurationIn(const QString &Line)
{
    if (!TrimControl(Line).startsWith(QLatin1String("Duration:")))
        return std::nullopt;
    return ParseDuration(Line);
}

// The converter's status lines ("size= ... time= ... bitrate= ...") say
// where it is; the others may say what went wrong.
bool IsStatusLine(const QString &Line)
{
    return Line.contains(QLatin1String("time="));
}

QString FittedName(const QString &Name)
{
    return ShortenedToFit(WithoutRefusedCharacters(Name), LongestName);
}

// The name under which the converter writes our own descriptor of the part
// file, where it can be handed one; elsewhere it is told the file's name.
std::optional<QString> HandedPath(const PartFile &Part)
{
    return Part.Descriptor() >= 0 ? DescriptorPath(Part.Descriptor()) : std::nullopt;
}

} // namespace

struct ConversionBatch::Row {
    enum class Stage {
        Waiting,
        Probing,
        Measuring, // how loud it is, when the choices want to know
        Converting,
        Converted, // a good MP3 under its part name, named once the rows above are
        Ended, // its outcome is known and will be reported
        Dropped, // the batch ended before it: nothing to report
    };

    QString Source;
    QString OutputDir;
    int Folder = 0; // which of the batch's output folders
    QString PlainName; // of its MP3, before any "(n)"
    QString Target; // the name aimed at, should every row above get its own
    Stage Now = Stage::Waiting;
    quint32 DurationSecs = 0;
    std::optional<double> Duration; // the source's stated length, to the hundredth
    bool DurationGuessed = false; // the converter guessed it from the bit rate
    int Percent = 0;
    // What the convert run's console said: where it got, what it wrote, and
    // whether it could not write.
    std::optional<double> Reached;
    std::optional<qint64> ReportedBytes;
    OutputProblem Problem = OutputProblem::None;
    QStringList Tail; // the converter's last lines
    QStringList ProbeLines; // the first lines of the probe run, for the choices
    SourceFacts Facts; // what they say
    std::optional<LoudnessMeasure> Measured;
    // Why the convert run with a picture failed, once it has: the run goes
    // again without.
    std::optional<RowFailure> PictureFailure;
    ToolRun *Run = nullptr;
    // The source, open, for a converter that cannot be told its name.
    std::optional<SourceHandle> Input;
    std::optional<PartFile> Output; // unkept until published
    // The outcome, once known: the MP3 and what is wrong with it, or why there is none.
    QString Mp3;
    QString Warning; // what is told of a kept MP3, a sentence a line
    bool EndsEarly = false; // its sound ends before the video's stated length
    std::optional<RowFailure> Failure;
    bool LeftAsItWas = false; // an MP3 of its name was there and is kept instead

    bool InFlight() const
    {
        return Now == Stage::Probing || Now == Stage::Measuring || Now == Stage::Converting;
    }
    // Its name is not chosen yet, but it will want one.
    bool WantsName() const { return InFlight() || Now == Stage::Converted; }
};

ConversionBatch::ConversionBatch(const ToolSetup &Tool, QObject *Parent)
    : AbstractBatch(Parent)
    , Tool(Tool)
    , MaxRuns(DefaultJobs())
{
    qRegisterMetaType<RowFailure>();
    qRegisterMetaType<BatchSummary>();
    qRegisterMetaType<StartRefusal>();
}

QList<BatchItem> ItemsFor(const QStringList &Sources, const QString &OutputDir, bool Beside)
{
    QList<BatchItem> Items;
    for (const QString &Source : Sources)
        Items.append({Source, Beside ? FolderOf(Source) : OutputDir});
    return Items;
}

std::optional<StartRefusal> AbstractBatch::Start(const QStringList &Sources,
                                                 const QString &OutputDir)
{
    return Start(ItemsFor(Sources, OutputDir, false));
}

ConversionBatch::~ConversionBatch()
{
    StopAll();
}

int ConversionBatch::DefaultJobs()
{
    return qBound(1, QThread::idealThreadCount(), MaxJobs);
}

void ConversionBatch::SetJobs(int Jobs)
{
    MaxRuns = qBound(1, Jobs, MaxJobs);
    LaunchMore();
}

QString ConversionBatch::TargetOf(int Index) const
{
    if (Index < 0 || Index >= RowCount())
        return {};
    const Row &R = *Rows[Index];
    if (!R.Mp3.isEmpty())
        return R.Mp3;
    // Rows above may have settled since it began (or it has yet to begin):
    // the name it would get now.
    return R.WantsName() || R.Now == Row::Stage::Waiting ? FreeTargetFor(Index) : R.Target;
}

int ConversionBatch::PercentOf(int Index) const
{
    return Index >= 0 && Index < RowCount() ? Rows[Index]->Percent : 0;
}

QList<qint64> ConversionBatch::RunningProcessIds() const
{
    QList<qint64> Ids;
    for (const auto &R : Rows)
        if (R->Run && R->Run->Alive())
            Ids << R->Run->ProcessId();
    return Ids;
}

std::optional<StartRefusal> ConversionBatch::ConverterRefusal() const
{
    if (!QFileInfo(Tool.ToolPath()).isFile()
        || !CheckToolSignature(Tool.ToolPath(), Tool.Signature))
        return StartRefusal {StartRefusal::ConverterMissing, {}};
    return std::nullopt;
}

std::optional<StartRefusal> ConversionBatch::FolderRefusal(const QString &Folder)
{
    if (!IsFolder(Folder))
        return StartRefusal {StartRefusal::FolderMissing, Folder};
    if (!FolderTakesFiles(Folder))
        return StartRefusal {StartRefusal::FolderUnwritable, Folder};
    return std::nullopt;
}

std::optional<StartRefusal> ConversionBatch::Start(const QList<BatchItem> &Items)
{
    if (Running())
        return StartRefusal {StartRefusal::AlreadyRunning, {}};
    if (Items.isEmpty())
        return StartRefusal {StartRefusal::NothingToDo, {}};
    if (auto Refused = ConverterRefusal())
        return Refused;
    // Each folder once, rather than once a row.
    QStringList Named;
    for (const BatchItem &Item : Items)
        if (!Named.contains(Item.OutputDir))
            Named << Item.OutputDir;
    for (const QString &Folder : std::as_const(Named))
        if (auto Refused = FolderRefusal(Folder))
            return Refused;

    Rows.clear();
    for (const BatchItem &Item : Items) {
        auto R = std::make_unique<Row>();
        R->Source = Item.Source;
        R->OutputDir = Item.OutputDir;
        R->PlainName = FileNameOf(TargetPathFor(Item.OutputDir, FileNameOf(Item.Source),
                                                [](const QString &) { return false; }));
        Rows.push_back(std::move(R));
    }
    NextToBegin = 0;
    NextToReport = 0;
    Choices = NextChoices;
    Claimed = FileSet();
    LearnFolders(Items);
    Summary = BatchSummary();
    Summary.OutputDir = Items.first().OutputDir;
    // What a killed program left behind in these folders goes now; a listed
    // source never does, whatever its name.
    for (const OutputFolder &Folder : Folders)
        SweepOrphanedParts(Folder.Path, SourceFiles, Folder.Naming);
    SetPhase(State::Running);
    // Rows begin from the event loop: whoever started the batch hears of
    // none of them before Start returns.
    QMetaObject::invokeMethod(this, &ConversionBatch::LaunchMore, Qt::QueuedConnection);
    return std::nullopt;
}

// Folders are told apart by what they are, however they are spelled; the
// sources are known by what they are, as their folders name them.
void ConversionBatch::LearnFolders(const QList<BatchItem> &Items)
{
    Folders.clear();
    const auto FolderFor = [this](const QString &Path) -> std::optional<int> {
        const auto Id = TargetIdOf(Path);
        for (int Index = 0; Id && Index < int(Folders.size()); ++Index)
            if (SameFile(Folders[Index].Id, *Id))
                return Index;
        return std::nullopt;
    };
    for (int Index = 0; Index < RowCount(); ++Index) {
        Row &R = *Rows[Index];
        if (const auto Known = FolderFor(Items[Index].OutputDir)) {
            R.Folder = *Known;
            continue;
        }
        const auto Naming = AskFolderNaming(Items[Index].OutputDir);
        Folders.push_back({Items[Index].OutputDir,
                           TargetIdOf(Items[Index].OutputDir).value_or(FileId()),
                           Naming.value_or(FolderNaming())});
        R.Folder = int(Folders.size()) - 1;
    }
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
}

void ConversionBatch::Cancel()
{
    if (!Running() || Summary.How == BatchSummary::Ending::Cancelled)
        return;
    // A cancel is the batch's end whatever came before it, the loss of the
    // converter included: every front end then ends quietly.
    Summary.How = BatchSummary::Ending::Cancelled;
    StopAll();
    // Said once the rows are settled: whoever hears it may start anew.
    SetPhase(State::Draining);
    // What is left is reported as it stands: finished MP3s keep their
    // names in row order, and the rest never ran.
    ReportInOrder();
}

void ConversionBatch::SetPhase(State Next)
{
    if (Phase == Next)
        return;
    Phase = Next;
    emit StateChanged(Phase);
}

void ConversionBatch::StopAll()
{
    for (int Index = 0; Index < RowCount(); ++Index)
        Drop(Index);
}

void ConversionBatch::Drop(int Index)
{
    Row &R = *Rows[Index];
    // A finished MP3 is not thrown away for what happens to others.
    if (R.Now == Row::Stage::Converted || R.Now == Row::Stage::Ended)
        return;
    StopRun(R);
    R.Now = Row::Stage::Dropped;
}

// The row's run is stopped and its unkept output removed, whatever the
// process is doing; the process is reaped in the background.
void ConversionBatch::StopRun(Row &R)
{
    R.Input.reset();
    // Only a converter told the name can make the file again by that name.
    const QString Part = R.Output && !HandedPath(*R.Output) ? R.Output->Path() : QString();
    R.Output.reset();
    ToolRun *Run = std::exchange(R.Run, nullptr);
    if (!Run)
        return;
    Run->disconnect(this);
    if (!Run->Alive()) {
        Run->deleteLater();
        return;
    }
    // A converter killed while opening its output may create it again after
    // it was removed (and elsewhere a running one keeps it from going): what
    // is left under our own hidden name goes once the converter has.
    connect(Run, &ToolRun::Ended, Run, [Run, Part] {
        if (!Part.isEmpty())
            QFile::remove(Part);
        Run->deleteLater();
    });
    connect(Run, &ToolRun::LaunchFailed, Run, &QObject::deleteLater);
    Run->Kill();
}

// Rows in flight lie between the last one reported and the next to begin.
std::vector<std::unique_ptr<ConversionBatch::Row>>::const_iterator
ConversionBatch::FirstUnreported() const
{
    return Rows.cbegin() + qMin(NextToReport, RowCount());
}

std::vector<std::unique_ptr<ConversionBatch::Row>>::const_iterator
ConversionBatch::FirstUnbegun() const
{
    return Rows.cbegin() + qMin(NextToBegin, RowCount());
}

int ConversionBatch::RunsInFlight() const
{
    return int(std::count_if(FirstUnreported(), FirstUnbegun(),
                             [](const auto &R) { return R->InFlight(); }));
}

// Names are chosen in row order, as one file at a time would choose them:
// rows above that still want a name keep the one they aim at; rows below
// count for nothing, whatever the number of runs.
QString ConversionBatch::FreeTargetFor(int Index, bool FitToFolder, bool Numbered) const
{
    Numbered = Numbered || Choices.WhenTaken == OutputChoices::Existing::Number;
    const auto Above = Rows.cbegin() + Index;
    const Row &R = *Rows[Index];
    const auto AimedAbove = [&](const QString &Path) {
        return std::any_of(FirstUnreported(), Above, [&](const auto &Other) {
            return Other->WantsName() && SameTarget(*Other, Other->Target, R, Path);
        });
    };
    // Numbered, a name must be free. Otherwise an MP3 may aim at a name
    // taken by an earlier MP3, to be skipped or to replace it at its turn;
    // never at a video of the batch, an MP3 the batch made, or anything else.
    const auto Taken = [&](const QString &Path) {
        // A name that looks like a part file would be swept away as one.
        if (IsPartFileName(FileNameOf(Path)) || AimedAbove(Path))
            return true;
        return NameTaken(Path) && (Numbered || !EarlierMp3(R, Path));
    };
    return TargetPathFor(R.OutputDir, FileNameOf(R.Source), Taken,
                         FitToFolder ? NameFitter(FittedName) : NameFitter());
}

bool ConversionBatch::SameTarget(const Row &A, const QString &PathA, const Row &B,
                                 const QString &PathB) const
{
    return A.Folder == B.Folder
        && Folders[A.Folder].Naming.SameName(FileNameOf(PathA), FileNameOf(PathB));
}

bool ConversionBatch::EarlierMp3(const Row &R, const QString &Path) const
{
    const auto Id = FileIdOf(Path, Folders[R.Folder].Naming);
    if (!Id || SourceFiles.Contains(*Id) || Claimed.Contains(*Id) || !IsRegularFile(Path))
        return false;
    // One left as it is must pass for a fresh one; one replaced need only be an MP3.
    return Choices.WhenTaken == OutputChoices::Existing::Skip ? FileIsWholeMp3(Path)
                                                              : FileHoldsAudio(Path);
}

// Only a row above of the same name in the same folder can take it, and only
// while it still wants a name.
bool ConversionBatch::AboveMayTakeName(int Index) const
{
    const Row &R = *Rows[Index];
    return std::any_of(FirstUnreported(), Rows.cbegin() + Index, [&](const auto &Other) {
        return Other->WantsName() && SameTarget(*Other, Other->PlainName, R, R.PlainName);
    });
}

void ConversionBatch::Claim(const Row &R, const QString &Mp3)
{
    if (const auto Id = FileIdOf(Mp3, Folders[R.Folder].Naming))
        Claimed.Insert(*Id);
}

void ConversionBatch::LaunchMore()
{
    // Rows that fail at once settle from inside this loop; they must not
    // start a loop of their own, or a long list of them would nest as deep.
    if (Launching)
        return;
    Launching = true;
    while (Phase == State::Running && NextToBegin < RowCount() && RunsInFlight() < MaxRuns
           && NextToBegin - NextToReport < MaxRuns + RowsWaitingAhead)
        BeginRow(NextToBegin++);
    Launching = false;
}

void ConversionBatch::BeginRow(int Index)
{
    Row &R = *Rows[Index];
    switch (CheckSource(R.Source)) {
    case SourceProblem::NotRegularFile:
        Fail(Index, {RowFailure::NotConverted, tr("It is not a file that can be read."), false});
        return;
    case SourceProblem::AmbiguousName:
        Fail(Index,
             {RowFailure::NotConverted,
              tr("Its name cannot be told apart from another file's name."), false});
        return;
    case SourceProblem::None:
        break;
    }
    // A name that no argument can spell is handed over as a descriptor.
    if (CarriesRawBytes(R.Source) && !(R.Input = SourceHandle::Open(R.Source))) {
        Fail(Index, {RowFailure::NotConverted, tr("It is not a file that can be read."), false});
        return;
    }
    R.Target = FreeTargetFor(Index);
    if (R.Target.isEmpty()) {
        Fail(Index, {RowFailure::NotConverted, tr("Every name for its MP3 is taken."), false});
        return;
    }
    // An MP3 that was there before is not made again, unless a row above
    // may still take its name: then the row's turn decides.
    if (Choices.WhenTaken == OutputChoices::Existing::Skip && NameTaken(R.Target)
        && !AboveMayTakeName(Index)) {
        LeaveAsItWas(Index);
        ReportInOrder();
        return;
    }
    R.Now = Row::Stage::Probing;
    // Unless what is measured depends on the probe's report (a track chosen
    // by language, the video's channels or rate kept), the probe measures the
    // loudness too: one run less.
    const auto MeasuringProbe = MeasureRidesOnProbe(Choices)
        ? MeasureCommand(Tool.ToolPath(), ToolInput(R), Choices, {})
        : std::nullopt;
    ToolRun *Run = NewRun(Index);
    connect(Run, &ToolRun::Lines, this,
            [this, Index, Measuring = bool(MeasuringProbe)](const QStringList &Lines) {
                Row &R = *Rows[Index];
                if (Measuring)
                    KeepTail(R.Tail, Lines, MeasureLineCount);
                for (const QString &Line : Lines) {
                    const auto Secs = R.DurationSecs == 0 ? DurationIn(Line) : std::nullopt;
                    if (Secs) {
                        R.DurationSecs = *Secs;
                        R.Duration = ParseDurationSeconds(Line);
                    }
                    R.DurationGuessed = R.DurationGuessed || IsEstimatedDuration(Line);
                    // What the choices need is said early; a flood is not kept.
                    if (R.ProbeLines.size() < ProbeLinesKept)
                        R.ProbeLines << Line.left(ProbeLineLength);
                }
            });
    // A plain probe's exit status means nothing: "-i" alone always "fails".
    connect(Run, &ToolRun::Ended, this,
            [this, Index, Measuring = bool(MeasuringProbe)](bool ExitedCleanly) {
                Row &R = *Rows[Index];
                ForgetRun(R);
                R.Facts = ReadSourceFacts(std::exchange(R.ProbeLines, {}));
                if (Measuring)
                    Measured(Index, ExitedCleanly);
                else if (const auto Measure
                         = MeasureCommand(Tool.ToolPath(), ToolInput(R), Choices, R.Facts))
                    StartMeasure(Index, *Measure);
                else
                    StartConvert(Index);
            });
    Run->Start(MeasuringProbe.value_or(ProbeCommand(Tool.ToolPath(), ToolInput(R))), Handed(R));
    // Last: whoever hears it may end or restart the batch.
    emit RowStarted(Index, R.Target);
}

// The whole sound is decoded once to learn its loudness; what the run
// reports comes at its end.
void ConversionBatch::StartMeasure(int Index, const ToolCommand &Command)
{
    Row &R = *Rows[Index];
    R.Now = Row::Stage::Measuring;
    ToolRun *Run = NewRun(Index);
    connect(Run, &ToolRun::Lines, this, [this, Index](const QStringList &Lines) {
        KeepTail(Rows[Index]->Tail, Lines, MeasureLineCount);
    });
    connect(Run, &ToolRun::Ended, this, [this, Index](bool ExitedCleanly) {
        ForgetRun(*Rows[Index]);
        Measured(Index, ExitedCleanly);
    });
    Run->Start(Command, Handed(R));
}

void ConversionBatch::Measured(int Index, bool ExitedCleanly)
{
    Row &R = *Rows[Index];
    R.Measured = ReadLoudness(std::exchange(R.Tail, {}), Choices.Level);
    if (!ExitedCleanly || !R.Measured) {
        Fail(Index,
             {RowFailure::NotConverted, tr("How loud its sound is could not be measured."), false});
        return;
    }
    if (R.Measured->What == LoudnessMeasure::Found::TooShort)
        AddNote(R.Warning,
                tr("The sound is too short to measure its loudness; it is as recorded."));
    StartConvert(Index);
}

void ConversionBatch::StartConvert(int Index)
{
    Row &R = *Rows[Index];
    QString Error;
    R.Output = PartFile::Create(R.OutputDir, &Error);
    if (!R.Output) {
        Fail(Index, {RowFailure::NotConverted, Error, false});
        return;
    }
    R.Now = Row::Stage::Converting;
    // What an earlier convert run said is not this one's.
    R.Tail.clear();
    R.Reached.reset();
    R.ReportedBytes.reset();
    R.Problem = OutputProblem::None;
    ToolRun *Run = NewRun(Index);
    connect(Run, &ToolRun::Lines, this,
            [this, Index](const QStringList &Lines) { FollowProgress(Index, Lines); });
    connect(Run, &ToolRun::Ended, this, [this, Index](bool ExitedCleanly) {
        ForgetRun(*Rows[Index]);
        Judge(Index, ExitedCleanly);
    });
    // The converter writes through our own descriptor of the file we
    // created, never by its name, which others could swap meanwhile.
    const auto Through = HandedPath(*R.Output);
    OutputChoices RunChoices = Choices;
    if (R.PictureFailure)
        RunChoices.Picture = OutputChoices::Cover::None;
    const QStringList Options
        = OutputOptions(RunChoices, R.Facts, R.Source, R.Measured, ToolInput(R));
    Run->Start(
        ConvertCommand(Tool.ToolPath(), ToolInput(R), Through.value_or(R.Output->Path()), Options),
        Handed(R) + (Through ? QList<int> {R.Output->Descriptor()} : QList<int>()));
}

QString ConversionBatch::ToolInput(const Row &R) const
{
    const auto Through = R.Input ? DescriptorPath(R.Input->Descriptor()) : std::nullopt;
    return Through.value_or(R.Source);
}

QList<int> ConversionBatch::Handed(const Row &R) const
{
    return R.Input ? QList<int> {R.Input->Descriptor()} : QList<int>();
}

ToolRun *ConversionBatch::NewRun(int Index)
{
    Row &R = *Rows[Index];
    R.Run = new ToolRun(this);
    connect(R.Run, &ToolRun::LaunchFailed, this,
            [this, Index](const QString &Reason) { OnLaunchFailed(Index, Reason); });
    return R.Run;
}

void ConversionBatch::ForgetRun(Row &R)
{
    R.Run->disconnect(this);
    R.Run->deleteLater();
    R.Run = nullptr;
}

void ConversionBatch::FollowProgress(int Index, const QStringList &Lines)
{
    Row &R = *Rows[Index];
    KeepTail(R.Tail, Lines);
    const QString *Status = nullptr;
    for (const QString &Line : Lines) {
        if (IsStatusLine(Line)) {
            Status = &Line;
            continue;
        }
        const OutputProblem Problem = ProblemIn(Line);
        // A full disk explains the other write errors that follow it.
        if (Problem != OutputProblem::None
            && (R.Problem == OutputProblem::None || Problem == OutputProblem::DiskFull))
            R.Problem = Problem;
    }
    // The latest status line says where the converter is now.
    if (!Status)
        return;
    if (const auto Reached = ParseReachedSeconds(*Status))
        R.Reached = Reached;
    if (const auto Bytes = ParseWrittenBytes(*Status))
        R.ReportedBytes = Bytes;
    const auto Percent = ParseProgress(*Status, R.DurationSecs);
    if (Percent && *Percent != R.Percent) {
        R.Percent = *Percent;
        emit RowProgress(Index, R.Percent);
    }
}

// A kept MP3 came from a clean exit, holds sound, and was written whole; it
// waits under its part name until the rows above it are settled.
void ConversionBatch::Judge(int Index, bool ExitedCleanly)
{
    Row &R = *Rows[Index];
    if (auto Why = Flaw(R, ExitedCleanly)) {
        // A picture the converter could not carry (damaged, or a video with
        // no frame to take) must not cost the sound: it goes again without.
        // What the disk or the format refused would be refused again.
        if (Why->SoundLost && !R.PictureFailure && CarriesPicture(Choices, R.Facts)) {
            R.PictureFailure = Why->Why;
            AddNote(R.Warning, tr("The cover picture could not be carried; the MP3 has none."));
            StartConvert(Index);
            return;
        }
        // Sound that fails without the picture too is the source's fault:
        // the converter's words on the first run stand.
        Fail(Index, Why->SoundLost && R.PictureFailure ? *R.PictureFailure : std::move(Why->Why));
        return;
    }
    // A hard kill from here on leaves a whole MP3 that waits for the rows
    // above: no sweep may take it for an orphan.
    R.Output->Unmark();
    // What the file holds is kept; that it holds less than the video says is told.
    R.EndsEarly
        = R.Duration && !R.DurationGuessed && R.Reached && SoundEndsEarly(*R.Reached, *R.Duration);
    if (R.EndsEarly)
        AddNote(
            R.Warning,
            tr("The sound ends at %1 of %2.").arg(LengthText(*R.Reached), LengthText(*R.Duration)));
    R.Now = Row::Stage::Converted;
    R.Input.reset();
    ReportInOrder();
    LaunchMore();
}

std::optional<ConversionBatch::Flawed> ConversionBatch::Flaw(const Row &R, bool ExitedCleanly) const
{
    const auto Failure = [](const QString &Reason, bool SoundLost = false) {
        return Flawed {{RowFailure::NotConverted, Reason, false}, SoundLost};
    };
    if (R.Problem == OutputProblem::FormatRefused)
        return Failure(tr("It is not in a video or sound format that Tunelift reads "
                          "(a playlist or a list of other files, perhaps), so it was not opened."));
    // The converter may exit cleanly on a full disk: the file is judged by
    // what it said while writing and by what the MP3 says of itself.
    if (R.Problem == OutputProblem::DiskFull)
        return Failure(tr("The disk is full."));
    const auto Size = R.Output->Size();
    // One look at the bytes: a real frame, and the length the MP3 states.
    std::optional<qint64> Declared;
    const bool HoldsAudio = R.Output->Check([&Declared](const QByteArray &Head) {
        Declared = DeclaredLength(Head);
        return HoldsAudioFrame(Head);
    });
    if (!ExitedCleanly || !Size || *Size == 0 || !HoldsAudio) {
        const QString Reason = ReasonFromLines(R.Tail);
        return Failure(Reason.isEmpty() ? tr("The converter wrote no sound.") : Reason,
                       R.Problem == OutputProblem::None);
    }
    if (R.Problem == OutputProblem::WriteFailed
        || (R.ReportedBytes && ShortOfReported(*Size, *R.ReportedBytes))
        || (Declared && *Size < *Declared))
        return Failure(tr("The MP3 could not be written completely."));
    return std::nullopt;
}

// The name is chosen now, when every row above has its own: the names are
// those one file at a time would give. A folder that will not hold the name
// (a character FAT refuses, a name too long) gets one it takes: a finished
// conversion is never thrown away for its name.
void ConversionBatch::Publish(int Index)
{
    Row &R = *Rows[Index];
    bool Fitted = false;
    R.Target = FreeTargetFor(Index);
    // A name taken now is an earlier MP3's: the rule says what becomes of it.
    if (Choices.WhenTaken == OutputChoices::Existing::Skip && NameTaken(R.Target)) {
        LeaveAsItWas(Index);
        return;
    }
    if (Choices.WhenTaken == OutputChoices::Existing::Replace && NameTaken(R.Target)) {
        // The old MP3 goes only as the new one, whole and judged, takes its
        // place; what cannot be replaced keeps its place, and this one gets a
        // free name of its own.
        if (R.Output->ReplaceAs(R.Target) == PartFile::Publish::Moved) {
            Published(Index);
            return;
        }
        R.Target = FreeTargetFor(Index, false, true);
    }
    for (int Attempt = 0; Attempt < PublishAttempts && !R.Target.isEmpty(); ++Attempt) {
        const auto Result = R.Output->PublishAs(R.Target);
        if (Result == PartFile::Publish::Moved) {
            Published(Index);
            return;
        }
        if (Result == PartFile::Publish::Failed
            || (Result == PartFile::Publish::NameRefused && Fitted))
            break;
        // Somebody else took the name meanwhile, or the folder refused it.
        Fitted = Fitted || Result == PartFile::Publish::NameRefused;
        R.Target = FreeTargetFor(Index, Fitted, true);
    }
    R.Output.reset();
    R.Warning.clear();
    R.Failure = RowFailure {RowFailure::NotConverted,
                            R.Target.isEmpty() ? tr("Every name for its MP3 is taken.")
                                               : tr("The MP3 could not be given its name."),
                            false};
    R.Now = Row::Stage::Ended;
}

void ConversionBatch::Published(int Index)
{
    Row &R = *Rows[Index];
    R.Output.reset();
    R.Mp3 = R.Target;
    Claim(R, R.Mp3);
    R.Now = Row::Stage::Ended;
}

void ConversionBatch::LeaveAsItWas(int Index)
{
    Row &R = *Rows[Index];
    StopRun(R);
    R.Output.reset();
    R.Warning.clear();
    R.Mp3 = R.Target;
    Claim(R, R.Mp3);
    R.LeftAsItWas = true;
    R.Now = Row::Stage::Ended;
}

void ConversionBatch::OnLaunchFailed(int Index, const QString &Reason)
{
    // A converter that is gone, or can no longer be run, fails every row the
    // same way: one message, not one a row.
    const QFileInfo Converter(Tool.ToolPath());
    const bool ToolUsable = Converter.isFile() && Converter.isExecutable();
    Fail(Index,
         {RowFailure::LaunchFailed,
          Quoted(ShownName(Rows[Index]->Source)) + QStringLiteral(": ") + Reason, !ToolUsable});
}

void ConversionBatch::Fail(int Index, RowFailure Why)
{
    Row &R = *Rows[Index];
    StopRun(R);
    R.Failure = std::move(Why);
    R.Now = Row::Stage::Ended;
    if (R.Failure->EndsBatch) {
        // No later row begins; those under way stop, those finished stay.
        if (Summary.How == BatchSummary::Ending::Completed)
            Summary.How = BatchSummary::Ending::ConverterLost;
        for (int Later = Index + 1; Later < RowCount(); ++Later)
            Drop(Later);
        // Said once the rows are settled: whoever hears it may cancel.
        SetPhase(State::Draining);
    }
    ReportInOrder();
    LaunchMore();
}

// Each step re-reads the rows: whoever hears a report may cancel the batch
// or start another, and a nested call reports whatever is left.
void ConversionBatch::ReportInOrder()
{
    while (Running() && NextToReport < RowCount()) {
        Row &R = *Rows[NextToReport];
        if (R.Now == Row::Stage::Dropped) {
            ++Summary.Cancelled;
            ++NextToReport;
            continue;
        }
        if (R.Now == Row::Stage::Converted)
            Publish(NextToReport);
        if (R.Now != Row::Stage::Ended)
            return;
        const int Index = NextToReport++;
        // Copies: whoever hears it may start a batch that clears the rows.
        if (R.Failure) {
            ++Summary.Failed;
            const RowFailure Why = *R.Failure;
            emit RowFailed(Index, Why);
        } else if (R.LeftAsItWas) {
            ++Summary.Skipped;
            // The row has its MP3, made before: as good as converted.
            Summary.LastRowKept
                = Index == RowCount() - 1 && Summary.How == BatchSummary::Ending::Completed;
            const QString There = R.Mp3;
            emit RowSkipped(Index, There);
        } else {
            ++(R.EndsEarly ? Summary.CutShort : Summary.Converted);
            const KeptRow Kept {Index, R.Mp3, R.Warning};
            Summary.Kept.append(Kept);
            // After the converter was lost (the row that said so stands
            // above this one), or a cancel, nothing is called a success.
            Summary.LastRowKept
                = Index == RowCount() - 1 && Summary.How == BatchSummary::Ending::Completed;
            emit RowDone(Index, Kept.Mp3, Kept.Warning);
        }
    }
    if (Running() && NextToReport == RowCount()) {
        const BatchSummary Final = Summary;
        SetPhase(State::Idle);
        emit Finished(Final);
    }
}
