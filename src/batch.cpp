#include "batch.h"

#include "engine.h"
#include "outputfile.h"
#include "toolrun.h"

#include <QFileInfo>
#include <QThread>

#include <optional>

namespace {

// How many of a run's last console lines explain a failure.
constexpr int ReasonLines = 6;

// The probe's text is read whole for the duration; a converter that talks
// without end must not fill the memory.
constexpr qsizetype ProbeTextLimit = 1 << 20;

void KeepTail(QStringList &Tail, const QStringList &Lines)
{
    Tail << Lines;
    if (Tail.size() > ReasonLines)
        Tail.erase(Tail.begin(), Tail.end() - ReasonLines);
}

} // namespace

struct ConversionBatch::Row {
    enum class Stage { Waiting, Probing, Converting, Ended };

    QString Source;
    QString Target; // the name aimed at; reserved while the row is in flight
    Stage Now = Stage::Waiting;
    QString ProbeText;
    quint32 DurationSecs = 0;
    int Percent = 0;
    QStringList Tail; // the converter's last lines
    ToolRun *Run = nullptr;
    std::optional<PartFile> Output; // unkept until judged
    // The outcome, once known: the MP3, or why there is none.
    QString Mp3;
    std::optional<RowFailure> Failure;
};

ConversionBatch::ConversionBatch(QObject *Parent)
    : QObject(Parent)
    , MaxRuns(DefaultJobs())
{
    qRegisterMetaType<RowFailure>();
    qRegisterMetaType<BatchSummary>();
}

ConversionBatch::~ConversionBatch()
{
    StopAll();
}

int ConversionBatch::DefaultJobs()
{
    return qMax(1, QThread::idealThreadCount());
}

void ConversionBatch::SetJobs(int Jobs)
{
    MaxRuns = qMax(1, Jobs);
    if (Running())
        LaunchMore();
}

QString ConversionBatch::TargetOf(int Index) const
{
    return Index >= 0 && Index < RowCount() ? Rows[Index]->Target : QString();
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

void ConversionBatch::Start(const QString &Tool, const QStringList &Sources, const QString &Dir)
{
    if (Running())
        return;
    StopAll();
    Rows.clear();
    for (const QString &Source : Sources) {
        auto R = std::make_unique<Row>();
        R->Source = Source;
        Rows.push_back(std::move(R));
    }
    ToolPath = Tool;
    OutputDir = Dir;
    NextToBegin = 0;
    NextToReport = 0;
    Stopping = false;
    Summary = BatchSummary();
    Summary.OutputDir = Dir;
    Phase = State::Running;
    // What a killed program left behind in this folder goes now.
    SweepOrphanedParts(OutputDir);
    LaunchMore();
    ReportInOrder();
}

QList<std::pair<int, QString>> ConversionBatch::Cancel()
{
    QList<std::pair<int, QString>> Kept;
    if (!Running())
        return Kept;
    StopAll();
    Phase = State::Idle;
    for (int Index = NextToReport; Index < RowCount(); ++Index)
        if (!Rows[Index]->Mp3.isEmpty())
            Kept.append({Index, Rows[Index]->Mp3});
    return Kept;
}

void ConversionBatch::StopAll()
{
    for (int Index = 0; Index < RowCount(); ++Index)
        Abandon(Index);
}

// A row's run is stopped and its unkept output removed, whatever the
// process is doing; the process is reaped in the background.
void ConversionBatch::Abandon(int Index)
{
    Row &R = *Rows[Index];
    if (R.Run) {
        R.Run->disconnect(this);
        if (R.Run->Alive()) {
            connect(R.Run, &ToolRun::Ended, R.Run, &QObject::deleteLater);
            R.Run->Kill();
        } else {
            R.Run->deleteLater();
        }
        R.Run = nullptr;
    }
    if (R.Output) {
        R.Output->Discard();
        R.Output.reset();
    }
    if (R.Now != Row::Stage::Ended)
        R.Now = Row::Stage::Waiting;
}

int ConversionBatch::RunsInFlight() const
{
    int InFlight = 0;
    for (const auto &R : Rows)
        InFlight += R->Now == Row::Stage::Probing || R->Now == Row::Stage::Converting;
    return InFlight;
}

bool ConversionBatch::TargetReserved(const QString &Path) const
{
    for (const auto &R : Rows)
        if ((R->Now == Row::Stage::Probing || R->Now == Row::Stage::Converting)
            && R->Target == Path)
            return true;
    return false;
}

void ConversionBatch::LaunchMore()
{
    while (Running() && !Stopping && NextToBegin < RowCount() && RunsInFlight() < MaxRuns)
        BeginRow(NextToBegin++);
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
    R.Target = TargetPathFor(OutputDir, FileNameOf(R.Source), [this](const QString &Path) {
        return NameTaken(Path) || TargetReserved(Path);
    });
    if (R.Target.isEmpty()) {
        Fail(Index, {RowFailure::NotConverted, tr("Every name for its MP3 is taken."), false});
        return;
    }
    R.Now = Row::Stage::Probing;
    R.Run = new ToolRun(this);
    connect(R.Run, &ToolRun::Lines, this, [this, Index](const QStringList &Lines) {
        Row &R = *Rows[Index];
        if (R.ProbeText.size() < ProbeTextLimit)
            R.ProbeText += Lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    });
    connect(R.Run, &ToolRun::Ended, this, [this, Index] { OnProbeEnded(Index); });
    connect(R.Run, &ToolRun::LaunchFailed, this,
            [this, Index](const QString &Reason) { OnLaunchFailed(Index, Reason); });
    emit RowStarted(Index, R.Target);
    R.Run->Start(ProbeCommand(ToolPath, R.Source));
}

void ConversionBatch::OnProbeEnded(int Index)
{
    Row &R = *Rows[Index];
    // The probe's exit status means nothing: "-i" alone always "fails".
    R.DurationSecs = ParseDuration(R.ProbeText);
    R.ProbeText.clear();
    R.Run->disconnect(this);
    R.Run->deleteLater();
    R.Run = nullptr;
    StartConvert(Index);
}

void ConversionBatch::StartConvert(int Index)
{
    Row &R = *Rows[Index];
    QString Error;
    R.Output = PartFile::Create(OutputDir, &Error);
    if (!R.Output) {
        Fail(Index, {RowFailure::NotConverted, Error, false});
        return;
    }
    R.Now = Row::Stage::Converting;
    R.Run = new ToolRun(this);
    connect(R.Run, &ToolRun::Lines, this, [this, Index](const QStringList &Lines) {
        Row &R = *Rows[Index];
        KeepTail(R.Tail, Lines);
        if (R.DurationSecs == 0)
            return;
        // The latest status line says where the converter is now.
        for (auto Line = Lines.crbegin(); Line != Lines.crend(); ++Line) {
            if (const auto Percent = ParseProgress(*Line, R.DurationSecs)) {
                if (*Percent != R.Percent) {
                    R.Percent = *Percent;
                    emit RowProgress(Index, R.Percent);
                }
                break;
            }
        }
    });
    connect(R.Run, &ToolRun::Ended, this,
            [this, Index](bool ExitedCleanly) { OnConvertEnded(Index, ExitedCleanly); });
    connect(R.Run, &ToolRun::LaunchFailed, this,
            [this, Index](const QString &Reason) { OnLaunchFailed(Index, Reason); });
    R.Run->Start(ConvertCommand(ToolPath, R.Source, R.Output->Path()));
}

void ConversionBatch::OnConvertEnded(int Index, bool ExitedCleanly)
{
    Row &R = *Rows[Index];
    R.Run->disconnect(this);
    R.Run->deleteLater();
    R.Run = nullptr;
    Judge(Index, ExitedCleanly);
}

// A kept MP3 came from a clean exit, has a size, holds sound, and reached a
// free name without replacing anything.
void ConversionBatch::Judge(int Index, bool ExitedCleanly)
{
    Row &R = *Rows[Index];
    const QString Reason = R.Tail.join(QLatin1Char('\n'));
    const auto Size = FileSizeOf(R.Output->Path());
    if (!ExitedCleanly || !Size || *Size == 0 || !FileHoldsAudio(R.Output->Path())) {
        Fail(Index,
             {RowFailure::NotConverted,
              Reason.isEmpty() ? tr("The converter wrote no sound.") : Reason, false});
        return;
    }
    const QString Name = FileNameOf(R.Source);
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        switch (R.Output->PublishAs(R.Target)) {
        case PartFile::Publish::Moved:
            R.Output.reset();
            R.Mp3 = R.Target;
            Settle(Index);
            return;
        case PartFile::Publish::Taken:
            // Somebody else took the name meanwhile: the next free one is ours.
            R.Target = TargetPathFor(OutputDir, Name, [this](const QString &Path) {
                return NameTaken(Path) || TargetReserved(Path);
            });
            if (R.Target.isEmpty())
                break;
            continue;
        case PartFile::Publish::Failed:
            break;
        }
        break;
    }
    Fail(Index, {RowFailure::NotConverted, tr("The MP3 could not be given its name."), false});
}

void ConversionBatch::OnLaunchFailed(int Index, const QString &Reason)
{
    Row &R = *Rows[Index];
    const bool ToolThere = QFileInfo(ToolPath).isFile();
    Fail(Index,
         {RowFailure::LaunchFailed, Quoted(R.Source) + QStringLiteral(": ") + Reason, !ToolThere});
}

void ConversionBatch::Fail(int Index, RowFailure Why)
{
    Row &R = *Rows[Index];
    Abandon(Index);
    R.Failure = std::move(Why);
    if (R.Failure->EndsBatch) {
        // No later row can run; rows further down that are in flight stop.
        Stopping = true;
        for (int Later = Index + 1; Later < RowCount(); ++Later)
            Abandon(Later);
    }
    Settle(Index);
}

void ConversionBatch::Settle(int Index)
{
    Rows[Index]->Now = Row::Stage::Ended;
    ReportInOrder();
    LaunchMore();
    ReportInOrder();
}

void ConversionBatch::ReportInOrder()
{
    while (Running() && NextToReport < RowCount()) {
        Row &R = *Rows[NextToReport];
        if (R.Now != Row::Stage::Ended)
            return;
        const int Index = NextToReport++;
        const bool Last = NextToReport == RowCount();
        if (R.Failure) {
            ++Summary.Failed;
            emit RowFailed(Index, *R.Failure);
            if (R.Failure->EndsBatch)
                break;
        } else {
            ++Summary.Converted;
            Summary.LastRowKept = Last;
            emit RowDone(Index, R.Mp3);
        }
    }
    // Emissions above may have cancelled the batch.
    if (!Running())
        return;
    if (NextToReport == RowCount() || (Stopping && RunsInFlight() == 0)) {
        Phase = State::Idle;
        emit Finished(Summary);
    }
}
