#include "batch.h"

#include "commands.h"
#include "names.h"

#include <QThread>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// How many rows may be under way or finished and waiting for a row above
// them, beyond the runs themselves: each waiting row holds its part file
// open, and one slow row must not make a long list hold a descriptor a row.
constexpr int RowsWaitingAhead = 64;

} // namespace

struct ConversionBatch::Row {
    QString Source;
    QString OutputDir;
    QString Target; // the name aimed at, should every row above get its own
    RowStatus Status;
    RowJob *Job = nullptr;
    int Percent = 0;
    // What its job came to: the MP3 waiting for its name, what is told of
    // it, and why there is none when it failed.
    RowOutcome Outcome;
    QString Mp3; // its name, once it has one

    RowStatus::Stage Now() const { return Status.Now; }
    // Its name is not chosen yet, but it will want one.
    bool WantsName() const
    {
        return Now() == RowStatus::Stage::Converting || Now() == RowStatus::Stage::Converted;
    }
    // Its end is known; it is reported, or will be in its turn.
    bool HasEnd() const { return Status.Ending != RowStatus::End::None; }
};

bool RowStatus::WorkDone() const
{
    return Now == Stage::Converted || (Ending != End::None && Ending != End::Cancelled);
}

int BatchPerMille(int RowsDone, const QList<int> &RunningPercents, int Rows)
{
    if (Rows <= 0)
        return 0;
    qint64 Hundredths = qint64(qBound(0, RowsDone, Rows)) * 100;
    for (const int Percent : RunningPercents)
        Hundredths += qBound(0, Percent, 100);
    return int(qMin<qint64>(Hundredths * 10 / Rows, 1000));
}

ConversionBatch::ConversionBatch(const ToolSetup &Tool, QObject *Parent)
    : AbstractBatch(Parent)
    , Tool(Tool)
    , MaxRuns(DefaultJobs())
{
    qRegisterMetaType<RowFailure>();
    qRegisterMetaType<BatchSummary>();
    qRegisterMetaType<HowMade>();
    qRegisterMetaType<RowStatus>();
    qRegisterMetaType<StartRefusal>();
}

BatchItem ItemFor(const QString &Source, const QString &OutputDir, bool Beside)
{
    return {Source, Beside ? FolderOf(Source) : OutputDir};
}

QList<BatchItem> ItemsFor(const QStringList &Sources, const QString &OutputDir, bool Beside)
{
    QList<BatchItem> Items;
    for (const QString &Source : Sources)
        Items.append(ItemFor(Source, OutputDir, Beside));
    return Items;
}

std::optional<StartRefusal> AbstractBatch::Start(const QStringList &Sources,
                                                 const QString &OutputDir)
{
    return Start(ItemsFor(Sources, OutputDir, false));
}

ConversionBatch::~ConversionBatch()
{
    // Nobody hears of rows dropped on the way out.
    blockSignals(true);
    StopAll();
}

int ConversionBatch::DefaultJobs()
{
    return qBound(1, QThread::idealThreadCount(), MaxJobs);
}

std::optional<int> ConversionBatch::JobsFromText(const QString &Text)
{
    bool Ok = false;
    const int Jobs = Text.trimmed().toInt(&Ok);
    return Ok && Jobs >= 1 && Jobs <= MaxJobs ? std::optional<int>(Jobs) : std::nullopt;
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
    return R.WantsName() || R.Now() == RowStatus::Stage::Waiting
        ? Naming.FreeTarget(Index, AimsAbove(Index))
        : R.Target;
}

int ConversionBatch::PercentOf(int Index) const
{
    return Index >= 0 && Index < RowCount() ? Rows[Index]->Percent : 0;
}

RowStatus ConversionBatch::StatusOf(int Index) const
{
    return Index >= 0 && Index < RowCount() ? Rows[Index]->Status : RowStatus();
}

QList<qint64> ConversionBatch::RunningProcessIds() const
{
    QList<qint64> Ids;
    for (const auto &R : Rows)
        if (R->Job)
            Ids << R->Job->ProcessIds();
    return Ids;
}

void ConversionBatch::Suspend()
{
    for (const auto &R : Rows)
        if (R->Job)
            R->Job->Suspend();
}

void ConversionBatch::Resume()
{
    for (const auto &R : Rows)
        if (R->Job)
            R->Job->Resume();
}

std::optional<StartRefusal> ConversionBatch::ConverterRefusal() const
{
    Checked = CheckCodecTool(Tool);
    if (!Checked)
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
    // Checked once, and held: every run of the batch starts this very file.
    // The check a front end asked for just before stands while the file is
    // as it was then; reading the whole converter again would keep the
    // event loop waiting for nothing.
    auto Converter = Checked && Checked->InPlace() ? std::move(Checked) : CheckCodecTool(Tool);
    Checked.reset();
    if (!Converter)
        return StartRefusal {StartRefusal::ConverterMissing, {}};
    // Each folder once, rather than once a row.
    QStringList Named;
    for (const BatchItem &Item : Items)
        if (!Named.contains(Item.OutputDir))
            Named << Item.OutputDir;
    for (const QString &Folder : std::as_const(Named))
        if (auto Refused = FolderRefusal(Folder))
            return Refused;

    Held = std::move(Converter);
    Rows.clear();
    for (const BatchItem &Item : Items) {
        auto R = std::make_unique<Row>();
        R->Source = Item.Source;
        R->OutputDir = Item.OutputDir;
        Rows.push_back(std::move(R));
    }
    NextToBegin = 0;
    NextToReport = 0;
    RowsDone = 0;
    UpdateProgress();
    Choices = NextChoices;
    Naming.Begin(Items, Choices.WhenTaken);
    Summary = BatchSummary();
    Summary.OutputDir = Items.first().OutputDir;
    SetPhase(State::Running);
    // Rows begin from the event loop: whoever started the batch hears of
    // none of them before Start returns.
    QMetaObject::invokeMethod(this, &ConversionBatch::LaunchMore, Qt::QueuedConnection);
    return std::nullopt;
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

// The row's status, said as it changes, and the batch's progress with it.
void ConversionBatch::SetStatus(int Index, RowStatus::Stage Now, RowStatus::End Ending)
{
    Row &R = *Rows[Index];
    const RowStatus Next {Now, Ending};
    if (R.Status == Next)
        return;
    const bool WasDone = R.Status.WorkDone();
    R.Status = Next;
    if (!WasDone && Next.WorkDone())
        ++RowsDone;
    emit RowStatusChanged(Index, Next);
    UpdateProgress();
}

void ConversionBatch::UpdateProgress()
{
    // Only rows between the last reported and the next to begin run; rows
    // dropped unbegun are reported past the next to begin.
    QList<int> Running;
    for (int Index = NextToReport; Index < qMin(NextToBegin, RowCount()); ++Index)
        if (Rows[Index]->Now() == RowStatus::Stage::Converting)
            Running << Rows[Index]->Percent;
    const int Now = BatchPerMille(RowsDone, Running, RowCount());
    if (Now == PerMille)
        return;
    PerMille = Now;
    emit ProgressChanged(PerMille);
}

void ConversionBatch::StopAll()
{
    for (int Index = 0; Index < RowCount(); ++Index)
        CancelRow(Index);
}

void ConversionBatch::CancelRow(int Index)
{
    Row &R = *Rows[Index];
    // A finished MP3 is not thrown away for what happens to others.
    if (R.Now() == RowStatus::Stage::Converted || R.HasEnd())
        return;
    StopJob(R);
    SetStatus(Index, RowStatus::Stage::Settled, RowStatus::End::Cancelled);
}

void ConversionBatch::StopJob(Row &R)
{
    RowJob *Job = std::exchange(R.Job, nullptr);
    if (!Job)
        return;
    Job->disconnect(this);
    Job->Abort();
    // Whoever is inside its signal still holds it.
    Job->deleteLater();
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
    int Runs = 0;
    for (auto R = FirstUnreported(); R != FirstUnbegun(); ++R)
        if ((*R)->Job)
            Runs += (*R)->Job->RunsInFlight();
    return Runs;
}

QList<int> ConversionBatch::WantingNameAbove(int Index) const
{
    QList<int> Wanting;
    for (int Above = qMin(NextToReport, Index); Above < Index; ++Above)
        if (Rows[Above]->WantsName())
            Wanting << Above;
    return Wanting;
}

QList<OutputNaming::Aim> ConversionBatch::AimsAbove(int Index) const
{
    QList<OutputNaming::Aim> Aims;
    for (const int Above : WantingNameAbove(Index))
        Aims.append({Above, Rows[Above]->Target});
    return Aims;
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
    auto Job = std::make_unique<RowJob>(Held, Choices, R.Source, R.OutputDir);
    if (auto Why = Job->Prepare()) {
        Fail(Index, std::move(*Why));
        return;
    }
    R.Target = Naming.FreeTarget(Index, AimsAbove(Index));
    if (R.Target.isEmpty()) {
        Fail(Index, {RowFailure::NotConverted, {RowReason::NoFreeName}, false});
        return;
    }
    // An MP3 that was there before is not made again, unless a row above
    // may still take its name: then the row's turn decides.
    if (Naming.LeavesAsItIs(R.Target)
        && !Naming.AboveMayTakePlainName(Index, WantingNameAbove(Index))) {
        LeaveAsItWas(Index);
        ReportInOrder();
        return;
    }
    R.Job = Job.release();
    R.Job->setParent(this);
    connect(R.Job, &RowJob::Progress, this, [this, Index](int Percent) {
        Rows[Index]->Percent = Percent;
        emit RowProgress(Index, Percent);
        UpdateProgress();
    });
    connect(R.Job, &RowJob::Finished, this, [this, Index] { JobFinished(Index); });
    // Fewer rows left than free runs: a long video may take the rest.
    const int Free = MaxRuns - RunsInFlight();
    const int Left = RowCount() - Index;
    SetStatus(Index, RowStatus::Stage::Converting);
    RowJob *const Started = R.Job;
    Started->Start(Left < Free ? Free / Left : 1);
    // A row whose output could not even be made has failed inside Start, and
    // the batch may have ended or begun anew with it: it never started.
    if (Phase == State::Running && Index < RowCount() && Rows[Index]->Job == Started)
        // Last: whoever hears it may end or restart the batch.
        emit RowStarted(Index, Rows[Index]->Target);
}

// A judged MP3 waits under its part name until no row above can take its
// name; a failure is reported in its turn.
void ConversionBatch::JobFinished(int Index)
{
    Row &R = *Rows[Index];
    R.Outcome = R.Job->TakeOutcome();
    StopJob(R);
    if (R.Outcome.Failure) {
        Fail(Index, *R.Outcome.Failure);
        return;
    }
    // A video cut at its chapters aims at a folder from now on.
    if (R.Outcome.Folder) {
        Naming.SetMakesFolder(Index);
        R.Target = Naming.FreeTarget(Index, AimsAbove(Index));
    }
    SetStatus(Index, RowStatus::Stage::Converted);
    // Its name is sure once no row above can take it: the MP3 is published
    // now, not after a long row above, and is reported in its turn.
    if (!Naming.AboveMayTakeAnyName(Index, WantingNameAbove(Index)))
        Publish(Index);
    ReportInOrder();
    LaunchMore();
}

// The name is chosen now, when every row above has its own: the names are
// those one file at a time would give.
void ConversionBatch::Publish(int Index)
{
    Row &R = *Rows[Index];
    const OutputNaming::Result Named = R.Outcome.Folder
        ? Naming.Publish(Index, *R.Outcome.Folder, AimsAbove(Index))
        : Naming.Publish(Index, *R.Outcome.Mp3, AimsAbove(Index));
    R.Outcome.Mp3.reset();
    R.Outcome.Folder.reset();
    switch (Named.What) {
    case OutputNaming::Verdict::Published:
        R.Mp3 = Named.Mp3;
        SetStatus(Index, RowStatus::Stage::Settled,
                  R.Outcome.Warning.isEmpty() ? RowStatus::End::Done : RowStatus::End::Warned);
        emit RowPublished(Index, Rows[Index]->Mp3);
        return;
    case OutputNaming::Verdict::LeftAsItWas:
        R.Mp3 = Named.Mp3;
        R.Outcome.Warning.clear();
        SetStatus(Index, RowStatus::Stage::Settled, RowStatus::End::LeftAsItWas);
        return;
    case OutputNaming::Verdict::NoFreeName:
    case OutputNaming::Verdict::Failed:
        break;
    }
    R.Outcome.Warning.clear();
    R.Outcome.Failure
        = RowFailure {RowFailure::NotConverted,
                      {Named.What == OutputNaming::Verdict::NoFreeName ? RowReason::NoFreeName
                                                                       : RowReason::NotNamed},
                      false};
    SetStatus(Index, RowStatus::Stage::Settled, RowStatus::End::Failed);
}

void ConversionBatch::LeaveAsItWas(int Index)
{
    Row &R = *Rows[Index];
    StopJob(R);
    R.Mp3 = R.Target;
    Naming.Claim(Index, R.Mp3);
    SetStatus(Index, RowStatus::Stage::Settled, RowStatus::End::LeftAsItWas);
}

void ConversionBatch::Fail(int Index, RowFailure Why)
{
    Row &R = *Rows[Index];
    StopJob(R);
    R.Outcome.Mp3.reset();
    R.Outcome.Folder.reset();
    R.Outcome.Failure = std::move(Why);
    const bool EndsBatch = R.Outcome.Failure->EndsBatch;
    SetStatus(Index, RowStatus::Stage::Settled, RowStatus::End::Failed);
    if (EndsBatch) {
        // No later row begins; those under way stop, those finished stay.
        if (Summary.How == BatchSummary::Ending::Completed)
            Summary.How = BatchSummary::Ending::ConverterLost;
        for (int Later = Index + 1; Later < RowCount(); ++Later)
            CancelRow(Later);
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
        const int Index = NextToReport;
        if (Rows[Index]->Now() == RowStatus::Stage::Converted)
            Publish(Index);
        if (!Running() || Index != NextToReport)
            continue;
        const Row &R = *Rows[Index];
        if (R.Now() != RowStatus::Stage::Settled)
            return;
        ++NextToReport;
        // Copies: whoever hears it may start a batch that clears the rows.
        const RowStatus::End Ending = R.Status.Ending;
        const QString Mp3 = R.Mp3;
        const RowOutcome &Outcome = R.Outcome;
        const RowFailure Why = Outcome.Failure.value_or(RowFailure());
        const RowNotes Warning = Outcome.Warning;
        const HowMade Made = Outcome.Made;
        const bool EndsEarly = Outcome.EndsEarly;
        switch (Ending) {
        case RowStatus::End::None:
            break;
        case RowStatus::End::Cancelled:
            ++Summary.Cancelled;
            break;
        case RowStatus::End::Failed:
            ++Summary.Failed;
            break;
        case RowStatus::End::LeftAsItWas:
            ++Summary.Skipped;
            break;
        case RowStatus::End::Done:
        case RowStatus::End::Warned:
            ++(EndsEarly ? Summary.CutShort : Summary.Converted);
            break;
        }
        // The row has its MP3, made now or before; after the converter was
        // lost (the row that said so stands above this one), or a cancel,
        // nothing is called a success.
        if (Ending == RowStatus::End::Done || Ending == RowStatus::End::Warned
            || Ending == RowStatus::End::LeftAsItWas)
            Summary.LastRowKept
                = Index == RowCount() - 1 && Summary.How == BatchSummary::Ending::Completed;
        SetStatus(Index, RowStatus::Stage::Reported, Ending);
        switch (Ending) {
        case RowStatus::End::None:
        case RowStatus::End::Cancelled:
            break;
        case RowStatus::End::Failed:
            emit RowFailed(Index, Why);
            break;
        case RowStatus::End::LeftAsItWas:
            emit RowSkipped(Index, Mp3);
            break;
        case RowStatus::End::Done:
        case RowStatus::End::Warned:
            emit RowDone(Index, Mp3, Warning, Made);
            break;
        }
    }
    if (Running() && NextToReport == RowCount()) {
        const BatchSummary Final = Summary;
        Held.reset();
        SetPhase(State::Idle);
        emit Finished(Final);
    }
}
