#include "terminalmode.h"

#include "gather.h"
#include "lifetime.h"
#include "names.h"
#include "reasons.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace {

// How often the live view is drawn again: often enough to look alive.
constexpr int RedrawMs = 200;
// How long lines still may take to go out after a termination signal: the
// program must end within a second even when nobody reads them.
constexpr int LastWordsMs = 500;

QByteArray ForPeople(const QString &Line)
{
    return (Line + QLatin1Char('\n')).toLocal8Bit();
}

void Complain(ConsoleOutput &Out, const QString &Text)
{
    Out.Write(ConsoleOutput::To::Err, ForPeople(Printable(QStringLiteral("tunelift: ") + Text)));
}

// The arguments left out, as events or on standard error.
void TellSkipped(ConsoleOutput &Out, TerminalOutput How, const QList<SkippedArgument> &Skipped)
{
    for (const SkippedArgument &Skip : Skipped) {
        if (How == TerminalOutput::Json)
            Out.Write(ConsoleOutput::To::Out, SkippedEvent(Skip));
        else
            Out.Write(ConsoleOutput::To::Err, ForPeople(SkippedLine(Skip)));
    }
}

// Ends the event loop with Code once every line is out or given up on,
// with what the run's output itself cost.
void ExitOnceWritten(ConsoleOutput &Out, int Code)
{
    const auto Exit = [&Out, Code] { QCoreApplication::exit(ExitStatusWritten(Code, Out.Lost())); };
    if (Out.Waiting())
        QObject::connect(&Out, &ConsoleOutput::Drained, QCoreApplication::instance(), Exit,
                         Qt::SingleShotConnection);
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), Exit, Qt::QueuedConnection);
}

// Ctrl+Z: the converters, each in a process group of its own, would go on
// working; they stop with the program and go on with it.
void StopWithConverters(ConversionBatch &Batch)
{
    Batch.Suspend();
    TerminationSignals::StopNow();
    Batch.Resume();
}

// Why a run did not begin: for scripts, and for people.
struct RunRefused {
    RunEnd End;
    QString Said;
};

RunRefused RefusedFor(const StartRefusal &Refusal)
{
    return {{RefusalCode(Refusal), RefusalSentence(Refusal, Wording::English)},
            RefusalSentence(Refusal)};
}

// A folder of the rebuilt structure leads out of Root when one of its parts
// below Root is already a link: MP3s must land where the user said.
bool LeadsOutside(const QString &Root, const QString &Folder)
{
    QString Path = Root;
    for (const QString &Part :
         QDir(Root).relativeFilePath(Folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        Path += QLatin1Char('/') + Part;
        if (Part == QLatin1String("..") || KindOf(Path).Link)
            return true;
    }
    return false;
}

// Makes the folders of the rebuilt structure that are not there yet; says
// why not when one cannot be made where it belongs. Every folder is checked
// before any is made, so a refused run leaves Root as it was.
std::optional<RunRefused> MakeFolders(const QList<BatchItem> &Items, const QString &Root)
{
    for (const BatchItem &Item : Items) {
        if (LeadsOutside(Root, Item.OutputDir)) {
            const QString Folder = Quoted(Item.OutputDir);
            return RunRefused {{RunCodeName(RunCode::LeadsOutside),
                                RunCodeText(RunCode::LeadsOutside, Wording::English).arg(Folder)},
                               RunCodeText(RunCode::LeadsOutside).arg(Folder)};
        }
    }
    for (const BatchItem &Item : Items) {
        if (!MakeFolderPath(Item.OutputDir))
            return RefusedFor({StartRefusal::FolderUnwritable, Item.OutputDir});
    }
    return std::nullopt;
}

// Ctrl+Z stops the converters with the program; after a termination
// signal, lines a stalled reader has not taken must not keep it.
void HeedSignals(TerminationSignals &Signals, ConversionBatch &Batch, ConsoleOutput &Out,
                 QTimer &LastWords)
{
    Signals.CatchStops();
    QObject::connect(&Signals, &TerminationSignals::StopAsked, &Batch,
                     [&Batch] { StopWithConverters(Batch); });
    LastWords.setSingleShot(true);
    QObject::connect(&LastWords, &QTimer::timeout, &Out, &ConsoleOutput::GiveUp);
    QObject::connect(&Signals, &TerminationSignals::Received, &LastWords,
                     [&LastWords] { LastWords.start(LastWordsMs); });
}

// A refused run says why, and with --json ends with its finished event;
// runs the event loop until that is out and returns the exit status.
int EndRefused(ConsoleOutput &Out, TerminalOutput How, const QString &OutputDir, int Skipped,
               const RunRefused &Why)
{
    Complain(Out, Why.Said);
    if (How == TerminalOutput::Json) {
        RunCounts Counts;
        Counts.Skipped = Skipped;
        Out.Write(ConsoleOutput::To::Out,
                  FinishedEvent(Counts, false, ExitRefused, OutputDir, Why.End));
    }
    ExitOnceWritten(Out, ExitRefused);
    return QCoreApplication::exec();
}

// Gives Batch the run's jobs and choices; why the run cannot begin, the
// converter or the output folder refused, if it cannot.
std::optional<StartRefusal> PrepareBatch(ConversionBatch &Batch, const TerminalOptions &Options)
{
    Batch.SetJobs(Options.Jobs.value_or(ConversionBatch::DefaultJobs()));
    Batch.SetChoices(Options.Choices);
    auto Refused = Batch.ConverterRefusal();
    if (!Refused && !Options.Choices.Beside)
        Refused = ConversionBatch::FolderRefusal(Options.Output);
    return Refused;
}

QList<BatchItem> ItemsFor(const QList<PlannedSource> &Planned, bool Beside)
{
    QList<BatchItem> Items;
    for (const PlannedSource &Source : Planned)
        Items.append(ItemFor(Source.Source, Source.OutputDir, Beside));
    return Items;
}

QStringList SourcesOf(const QList<PlannedSource> &Planned)
{
    QStringList Sources;
    for (const PlannedSource &Source : Planned)
        Sources << Source.Source;
    return Sources;
}

} // namespace

TerminalOutput ChooseOutput(const TerminalOptions &Options, const ConsoleFacts &Console)
{
    if (Options.Json)
        return TerminalOutput::Json;
    if (Options.Quiet)
        return TerminalOutput::Quiet;
    return Console.IsTerminal ? TerminalOutput::Live : TerminalOutput::Lines;
}

TerminalSession::TerminalSession(AbstractBatch &Batch, ConsoleOutput &Out,
                                 const QStringList &Sources, const QString &OutputDir,
                                 TerminalOutput How, const ConsoleFacts &Console, int Skipped,
                                 QObject *Parent)
    : QObject(Parent)
    , Batch(Batch)
    , Out(Out)
    , OutputDir(OutputDir)
    , How(How)
    , Console(Console)
    , Skipped(Skipped)
    , Sources(Sources)
{
    Clock.start();
    connect(&Batch, &AbstractBatch::RowStarted, this, &TerminalSession::OnStarted);
    connect(&Batch, &AbstractBatch::RowProgress, this, &TerminalSession::OnProgress);
    connect(&Batch, &AbstractBatch::RowDone, this, &TerminalSession::OnDone);
    connect(&Batch, &AbstractBatch::RowPublished, this, &TerminalSession::OnPublished);
    connect(&Batch, &AbstractBatch::RowFailed, this, &TerminalSession::OnFailed);
    connect(&Batch, &AbstractBatch::RowSkipped, this, &TerminalSession::OnAlreadyThere);
    connect(&Batch, &AbstractBatch::Finished, this, &TerminalSession::OnFinished);
    if (How == TerminalOutput::Live) {
        Redraw = new QTimer(this);
        connect(Redraw, &QTimer::timeout, this, &TerminalSession::DrawLive);
        Redraw->start(RedrawMs);
    }
}

void TerminalSession::Interrupt()
{
    Batch.Cancel();
}

void TerminalSession::OnStarted(int Row, const QString &Target)
{
    Running.insert(Row, 0);
    if (How == TerminalOutput::Json)
        Out.Write(ConsoleOutput::To::Out, StartedEvent(Row, Sources.value(Row), Target));
}

void TerminalSession::OnProgress(int Row, int Percent)
{
    Running.insert(Row, Percent);
    if (How == TerminalOutput::Json && Throttle.ShouldSend(Row, Percent, Clock.elapsed())) {
        SayDropped(false);
        WriteUpdate(ProgressEvent(Row, Sources.value(Row), Percent));
    }
}

// An MP3 published ahead of rows above it counts as done at once; its line
// comes in its turn.
void TerminalSession::OnPublished(int Row)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    if (!Published.contains(Row)) {
        Published.insert(Row);
        ++Finished;
    }
}

void TerminalSession::OnDone(int Row, const QString &Mp3, const RowNotes &Warning,
                             const HowMade &Made)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    if (!Published.contains(Row))
        ++Finished;
    if (How == TerminalOutput::Json)
        Out.Write(ConsoleOutput::To::Out, DoneEvent(Row, Sources.value(Row), Mp3, Warning, Made));
    else if (How != TerminalOutput::Quiet)
        Tell(DoneLine(Sources.value(Row), Mp3, NotesText(Warning), int(Made.Chapters.size())),
             false);
}

void TerminalSession::OnAlreadyThere(int Row, const QString &Mp3)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    ++Finished;
    if (How == TerminalOutput::Json)
        Out.Write(ConsoleOutput::To::Out, ExistsEvent(Row, Sources.value(Row), Mp3));
    else if (How != TerminalOutput::Quiet)
        Tell(AlreadyThereLine(Sources.value(Row), Mp3), false);
}

void TerminalSession::OnFailed(int Row, const RowFailure &Why)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    ++Finished;
    if (How == TerminalOutput::Json)
        Out.Write(ConsoleOutput::To::Out, FailedEvent(Row, Sources.value(Row), Why.Reason));
    else
        Tell(FailedLine(Sources.value(Row), ReasonText(Why.Reason)), true);
}

void TerminalSession::OnFinished(const BatchSummary &Summary)
{
    RunCounts Counts;
    Counts.Converted = Summary.Converted + Summary.CutShort;
    Counts.CutShort = Summary.CutShort;
    Counts.Failed = Summary.Failed;
    Counts.Cancelled = Summary.Cancelled;
    Counts.Skipped = Skipped;
    Counts.AlreadyThere = Summary.Skipped;
    // Only an interrupt cancels a batch here: the batch's word for it counts.
    const bool Interrupted = Summary.How == BatchSummary::Ending::Cancelled;
    if (Redraw)
        Redraw->stop();
    Running.clear();
    SayDropped(true);
    const int Code = ExitStatusWritten(ExitStatus(Counts, Interrupted), Out.Lost());
    switch (How) {
    case TerminalOutput::Json:
        Out.Write(ConsoleOutput::To::Out,
                  FinishedEvent(Counts, Interrupted, Code, OutputDir,
                                EndOfRun(Counts, Interrupted, Code)));
        break;
    case TerminalOutput::Live:
        Out.Write(ConsoleOutput::To::Out,
                  ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
        Q_FALLTHROUGH();
    case TerminalOutput::Lines:
        Out.Write(ConsoleOutput::To::Out,
                  ForPeople(SummaryLine(Counts, Clock.elapsed(), OutputDir, Interrupted)));
        break;
    case TerminalOutput::Quiet:
        break;
    }
    emit Ended(Code);
}

void TerminalSession::Tell(const QString &Line, bool IsError)
{
    // The live view steps aside for the line and comes back below it.
    if (LiveLinesDrawn > 0)
        Out.Write(ConsoleOutput::To::Out,
                  ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
    Out.Write(IsError ? ConsoleOutput::To::Err : ConsoleOutput::To::Out, ForPeople(Line));
    if (How == TerminalOutput::Live)
        DrawLive();
}

bool TerminalSession::WriteUpdate(const QByteArray &Bytes)
{
    if (Out.Write(ConsoleOutput::To::Out, Bytes, true))
        return true;
    ++DroppedUpdates;
    return false;
}

bool TerminalSession::SayDropped(bool AtEnd)
{
    if (DroppedUpdates == 0 || (!AtEnd && !Out.HasRoom(ConsoleOutput::To::Out)))
        return false;
    const int Count = std::exchange(DroppedUpdates, 0);
    if (How == TerminalOutput::Json)
        Out.Write(ConsoleOutput::To::Out, DroppedEvent(Count));
    else
        Tell(QStringLiteral("tunelift: ") + DroppedLine(Count), false);
    return true;
}

LiveState TerminalSession::Live() const
{
    LiveState State;
    State.Finished = Finished;
    State.Total = int(Sources.size());
    State.ElapsedMs = Clock.elapsed();
    for (auto Row = Running.cbegin(); Row != Running.cend(); ++Row)
        State.Running.append({FileNameOf(Sources.value(Row.key())), Row.value()});
    State.Fraction = Batch.Progress() / 1000.0;
    return State;
}

void TerminalSession::DrawLive()
{
    // The terminal may have been resized; too narrow, the view would wrap
    // and its redraw climb too few lines.
    Console = ReadConsoleFacts();
    if (Console.Width < NarrowestLiveView) {
        Out.Write(ConsoleOutput::To::Out,
                  ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
        return;
    }
    // Telling of dropped redraws draws the view below the line.
    if (SayDropped(false))
        return;
    const QStringList Lines = LiveLines(Live(), Console.Width, Console.Color);
    // A redraw the terminal did not take leaves the last one on the screen.
    if (WriteUpdate(::Redraw(LiveLinesDrawn, Lines).toLocal8Bit()))
        LiveLinesDrawn = int(Lines.size());
}

int RunTerminalMode(const TerminalOptions &Options, const ToolSetup &Tool)
{
    IgnoreBrokenPipes();
    const ConsoleFacts Console = ReadConsoleFacts();
    const TerminalOutput How = ChooseOutput(Options, Console);
    ConsoleOutput Out;
    ConversionBatch Batch(Tool);
    TerminationSignals Signals;
    QTimer LastWords;
    HeedSignals(Signals, Batch, Out, LastWords);
    int Skipped = 0;
    const auto Refuse
        = [&](const RunRefused &Why) { return EndRefused(Out, How, Options.Output, Skipped, Why); };
    // Refusals first, before anything is looked at or made.
    if (const auto Refused = PrepareBatch(Batch, Options))
        return Refuse(RefusedFor(*Refused));

    const Gathered Found = GatherSources(Options.Inputs, Options.Output, Options.Recursive);
    TellSkipped(Out, How, Found.Skipped);
    Skipped = int(Found.Skipped.size());
    if (Found.Sources.isEmpty())
        return Refuse(RefusedFor({StartRefusal::NothingToDo, {}}));

    const bool Beside = Options.Choices.Beside;
    const QList<BatchItem> Items = ItemsFor(Found.Sources, Beside);
    TerminalSession Session(Batch, Out, SourcesOf(Found.Sources), Options.Output, How, Console,
                            Skipped);
    QObject::connect(&Signals, &TerminationSignals::Received, &Session,
                     &TerminalSession::Interrupt);
    QObject::connect(&Session, &TerminalSession::Ended, &Out,
                     [&Out](int Code) { ExitOnceWritten(Out, Code); });
    if (const auto Unmade = Beside ? std::nullopt : MakeFolders(Items, Options.Output))
        return Refuse(*Unmade);
    if (const auto Refused = Batch.Start(Items))
        return Refuse(RefusedFor(*Refused));
    return QCoreApplication::exec();
}
