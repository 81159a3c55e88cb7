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
    enum class Stage {
        Waiting,
        Running, // its job works
        Converted, // a judged MP3 under its part name, named once the rows above are
        Ended, // its outcome is known and will be reported
        Cancelled, // the batch ended before it: nothing to report
    };

    QString Source;
    QString OutputDir;
    QString Target; // the name aimed at, should every row above get its own
    Stage Now = Stage::Waiting;
    RowJob *Job = nullptr;
    int Percent = 0;
    // What its job came to: the MP3 waiting for its name, what is told of
    // it, or why there is none.
    RowOutcome Outcome;
    QString Mp3; // its name, once it has one
    bool LeftAsItWas = false; // an MP3 of its name was there and is kept instead

    // Its name is not chosen yet, but it will want one.
    bool WantsName() const { return Now == Stage::Running || Now == Stage::Converted; }
};

ConversionBatch::ConversionBatch(const ToolSetup &Tool, QObject *Parent)
    : AbstractBatch(Parent)
    , Tool(Tool)
    , MaxRuns(DefaultJobs())
{
    qRegisterMetaType<RowFailure>();
    qRegisterMetaType<BatchSummary>();
    qRegisterMetaType<HowMade>();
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
    return R.WantsName() || R.Now == Row::Stage::Waiting
        ? Naming.FreeTarget(Index, AimsAbove(Index))
        : R.Target;
}

int ConversionBatch::PercentOf(int Index) const
{
    return Index >= 0 && Index < RowCount() ? Rows[Index]->Percent : 0;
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

void ConversionBatch::StopAll()
{
    for (int Index = 0; Index < RowCount(); ++Index)
        CancelRow(Index);
}

void ConversionBatch::CancelRow(int Index)
{
    Row &R = *Rows[Index];
    // A finished MP3 is not thrown away for what happens to others.
    if (R.Now == Row::Stage::Converted || R.Now == Row::Stage::Ended)
        return;
    StopJob(R);
    R.Now = Row::Stage::Cancelled;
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
    R.Now = Row::Stage::Running;
    connect(R.Job, &RowJob::Progress, this, [this, Index](int Percent) {
        Rows[Index]->Percent = Percent;
        emit RowProgress(Index, Percent);
    });
    connect(R.Job, &RowJob::Finished, this, [this, Index] { JobFinished(Index); });
    // Fewer rows left than free runs: a long video may take the rest.
    const int Free = MaxRuns - RunsInFlight();
    const int Left = RowCount() - Index;
    R.Job->Start(Left < Free ? Free / Left : 1);
    // Last: whoever hears it may end or restart the batch.
    emit RowStarted(Index, R.Target);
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
    R.Now = Row::Stage::Converted;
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
    const OutputNaming::Result Named = Naming.Publish(Index, *R.Outcome.Mp3, AimsAbove(Index));
    R.Outcome.Mp3.reset();
    R.Now = Row::Stage::Ended;
    switch (Named.What) {
    case OutputNaming::Verdict::Published:
        R.Mp3 = Named.Mp3;
        emit RowPublished(Index, R.Mp3);
        return;
    case OutputNaming::Verdict::LeftAsItWas:
        R.Mp3 = Named.Mp3;
        R.LeftAsItWas = true;
        R.Outcome.Warning.clear();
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
}

void ConversionBatch::LeaveAsItWas(int Index)
{
    Row &R = *Rows[Index];
    StopJob(R);
    R.Mp3 = R.Target;
    Naming.Claim(Index, R.Mp3);
    R.LeftAsItWas = true;
    R.Now = Row::Stage::Ended;
}

void ConversionBatch::Fail(int Index, RowFailure Why)
{
    Row &R = *Rows[Index];
    StopJob(R);
    R.Outcome.Mp3.reset();
    R.Outcome.Failure = std::move(Why);
    R.Now = Row::Stage::Ended;
    if (R.Outcome.Failure->EndsBatch) {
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
        Row &R = *Rows[NextToReport];
        if (R.Now == Row::Stage::Cancelled) {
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
        if (R.Outcome.Failure) {
            ++Summary.Failed;
            const RowFailure Why = *R.Outcome.Failure;
            emit RowFailed(Index, Why);
        } else if (R.LeftAsItWas) {
            ++Summary.Skipped;
            // The row has its MP3, made before: as good as converted.
            Summary.LastRowKept
                = Index == RowCount() - 1 && Summary.How == BatchSummary::Ending::Completed;
            const QString There = R.Mp3;
            emit RowSkipped(Index, There);
        } else {
            ++(R.Outcome.EndsEarly ? Summary.CutShort : Summary.Converted);
            const KeptRow Kept {Index, R.Mp3, R.Outcome.Warning, R.Outcome.Made};
            Summary.Kept.append(Kept);
            // After the converter was lost (the row that said so stands
            // above this one), or a cancel, nothing is called a success.
            Summary.LastRowKept
                = Index == RowCount() - 1 && Summary.How == BatchSummary::Ending::Completed;
            emit RowDone(Index, Kept.Mp3, Kept.Warning, Kept.Made);
        }
    }
    if (Running() && NextToReport == RowCount()) {
        const BatchSummary Final = Summary;
        Held.reset();
        SetPhase(State::Idle);
        emit Finished(Final);
    }
}
