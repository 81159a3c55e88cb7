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

// How many of a run's last console lines explain a failure.
constexpr int ReasonLines = 6;

// How often a finished MP3 looks for a free name when others keep taking them.
constexpr int PublishAttempts = 100;

void KeepTail(QStringList &Tail, const QStringList &Lines)
{
    Tail << Lines;
    if (Tail.size() > ReasonLines)
        Tail.erase(Tail.begin(), Tail.end() - ReasonLines);
}

// The converter echoes the source's name before its own "Duration:" line,
// so only a line that begins with the marker is believed.
std::optional<quint32> DurationIn(const QString &Line)
{
    if (!TrimControl(Line).startsWith(QLatin1String("Duration:")))
        return std::nullopt;
    return ParseDuration(Line);
}

} // namespace

struct ConversionBatch::Row {
    enum class Stage {
        Waiting,
        Probing,
        Converting,
        Ended, // its outcome is known and will be reported
        Dropped, // the batch ended before it: nothing to report
    };

    QString Source;
    QString Target; // the name aimed at; reserved while the row is in flight
    Stage Now = Stage::Waiting;
    quint32 DurationSecs = 0;
    int Percent = 0;
    QStringList Tail; // the converter's last lines
    ToolRun *Run = nullptr;
    std::optional<PartFile> Output; // unkept until judged
    // The outcome, once known: the MP3, or why there is none.
    QString Mp3;
    std::optional<RowFailure> Failure;

    bool InFlight() const { return Now == Stage::Probing || Now == Stage::Converting; }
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
    return qBound(1, QThread::idealThreadCount(), MaxJobs);
}

void ConversionBatch::SetJobs(int Jobs)
{
    MaxRuns = qBound(1, Jobs, MaxJobs);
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
    ++Generation;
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
    ++Generation;
    for (int Index = NextToReport; Index < RowCount(); ++Index)
        if (!Rows[Index]->Mp3.isEmpty())
            Kept.append({Index, Rows[Index]->Mp3});
    return Kept;
}

void ConversionBatch::StopAll()
{
    for (int Index = 0; Index < RowCount(); ++Index)
        Drop(Index);
}

void ConversionBatch::Drop(int Index)
{
    Row &R = *Rows[Index];
    StopRun(R);
    if (R.Now != Row::Stage::Ended)
        R.Now = Row::Stage::Dropped;
}

// The row's run is stopped and its unkept output removed, whatever the
// process is doing; the process is reaped in the background.
void ConversionBatch::StopRun(Row &R)
{
    const QString Part = R.Output ? R.Output->Path() : QString();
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

QString ConversionBatch::FreeTargetFor(const QString &Source) const
{
    return TargetPathFor(OutputDir, FileNameOf(Source), [this](const QString &Path) {
        // A name that looks like a part file would be swept away as one.
        return NameTaken(Path) || IsPartFileName(FileNameOf(Path))
            || std::any_of(FirstUnreported(), FirstUnbegun(),
                           [&Path](const auto &R) { return R->InFlight() && R->Target == Path; });
    });
}

void ConversionBatch::LaunchMore()
{
    // Rows that fail at once settle from inside this loop; they must not
    // start a loop of their own, or a long list of them would nest as deep.
    if (Launching)
        return;
    Launching = true;
    while (Running() && !Stopping && NextToBegin < RowCount() && RunsInFlight() < MaxRuns)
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
    R.Target = FreeTargetFor(R.Source);
    if (R.Target.isEmpty()) {
        Fail(Index, {RowFailure::NotConverted, tr("Every name for its MP3 is taken."), false});
        return;
    }
    R.Now = Row::Stage::Probing;
    ToolRun *Run = NewRun(Index);
    connect(Run, &ToolRun::Lines, this, [this, Index](const QStringList &Lines) {
        Row &R = *Rows[Index];
        for (auto Line = Lines.cbegin(); Line != Lines.cend() && R.DurationSecs == 0; ++Line)
            R.DurationSecs = DurationIn(*Line).value_or(0);
    });
    // The probe's exit status means nothing: "-i" alone always "fails".
    connect(Run, &ToolRun::Ended, this, [this, Index] {
        ForgetRun(*Rows[Index]);
        StartConvert(Index);
    });
    const quint64 Mine = Generation;
    emit RowStarted(Index, R.Target);
    // Whoever heard that may have ended or restarted the batch.
    if (Mine == Generation && Rows[Index]->Run == Run)
        Run->Start(ProbeCommand(ToolPath, R.Source));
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
    ToolRun *Run = NewRun(Index);
    connect(Run, &ToolRun::Lines, this,
            [this, Index](const QStringList &Lines) { FollowProgress(Index, Lines); });
    connect(Run, &ToolRun::Ended, this, [this, Index](bool ExitedCleanly) {
        ForgetRun(*Rows[Index]);
        Judge(Index, ExitedCleanly);
    });
    Run->Start(ConvertCommand(ToolPath, R.Source, R.Output->Path()));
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
    if (R.DurationSecs == 0)
        return;
    // The latest status line says where the converter is now.
    for (auto Line = Lines.crbegin(); Line != Lines.crend(); ++Line) {
        const auto Percent = ParseProgress(*Line, R.DurationSecs);
        if (!Percent)
            continue;
        if (*Percent != R.Percent) {
            R.Percent = *Percent;
            emit RowProgress(Index, R.Percent);
        }
        return;
    }
}

// A kept MP3 came from a clean exit, has a size, holds sound, and reached a
// free name without replacing anything.
void ConversionBatch::Judge(int Index, bool ExitedCleanly)
{
    Row &R = *Rows[Index];
    const QString Part = R.Output->Path();
    const auto Size = FileSizeOf(Part);
    if (!ExitedCleanly || !Size || *Size == 0 || !FileHoldsAudio(Part)) {
        const QString Reason = R.Tail.join(QLatin1Char('\n'));
        Fail(Index,
             {RowFailure::NotConverted,
              Reason.isEmpty() ? tr("The converter wrote no sound.") : Reason, false});
        return;
    }
    if (!Publish(R)) {
        Fail(Index, {RowFailure::NotConverted, tr("The MP3 could not be given its name."), false});
        return;
    }
    Settle(Index);
}

bool ConversionBatch::Publish(Row &R)
{
    for (int Attempt = 0; Attempt < PublishAttempts && !R.Target.isEmpty(); ++Attempt) {
        switch (R.Output->PublishAs(R.Target)) {
        case PartFile::Publish::Moved:
            R.Output.reset();
            R.Mp3 = R.Target;
            return true;
        case PartFile::Publish::Failed:
            return false;
        case PartFile::Publish::Taken:
            // Somebody else took the name meanwhile: the next free one is ours.
            R.Target = FreeTargetFor(R.Source);
            break;
        }
    }
    return false;
}

void ConversionBatch::OnLaunchFailed(int Index, const QString &Reason)
{
    // A converter that is gone, or can no longer be run, fails every row the
    // same way: one message, not one a row.
    const QFileInfo Tool(ToolPath);
    const bool ToolUsable = Tool.isFile() && Tool.isExecutable();
    Fail(Index,
         {RowFailure::LaunchFailed, Quoted(Rows[Index]->Source) + QStringLiteral(": ") + Reason,
          !ToolUsable});
}

void ConversionBatch::Fail(int Index, RowFailure Why)
{
    Row &R = *Rows[Index];
    StopRun(R);
    R.Failure = std::move(Why);
    if (R.Failure->EndsBatch) {
        // No later row begins; those under way stop, those finished stay.
        Stopping = true;
        for (int Later = Index + 1; Later < RowCount(); ++Later)
            Drop(Later);
    }
    Settle(Index);
}

void ConversionBatch::Settle(int Index)
{
    Rows[Index]->Now = Row::Stage::Ended;
    ReportInOrder();
    LaunchMore();
}

void ConversionBatch::ReportInOrder()
{
    const quint64 Mine = Generation;
    while (Running() && NextToReport < RowCount()) {
        const Row &R = *Rows[NextToReport];
        if (R.Now == Row::Stage::Dropped) {
            ++NextToReport;
            continue;
        }
        if (R.Now != Row::Stage::Ended)
            return;
        const int Index = NextToReport++;
        if (R.Failure) {
            ++Summary.Failed;
            emit RowFailed(Index, *R.Failure);
        } else {
            ++Summary.Converted;
            Summary.LastRowKept = Index == RowCount() - 1;
            emit RowDone(Index, R.Mp3);
        }
        // Whoever heard that may have ended or restarted the batch.
        if (Mine != Generation)
            return;
    }
    if (Running() && NextToReport == RowCount()) {
        Phase = State::Idle;
        emit Finished(Summary);
    }
}
