#include "terminalmode.h"

#include "gather.h"
#include "lifetime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

// How often the live view is drawn again: often enough to look alive.
constexpr int RedrawMs = 200;

QByteArray ForPeople(const QString &Line)
{
    return (Line + QLatin1Char('\n')).toLocal8Bit();
}

void Complain(const QString &Text)
{
    WriteErr(ForPeople(Printable(QStringLiteral("tunelift: ") + Text)));
}

// Ctrl+Z: the converters, each in a process group of its own, would go on
// working; they stop with the program and go on with it.
void StopWithConverters(const ConversionBatch &Batch)
{
#ifdef Q_OS_UNIX
    const QList<qint64> Groups = Batch.RunningProcessIds();
    for (const qint64 Group : Groups)
        ::kill(pid_t(-Group), SIGSTOP);
    TerminationSignals::StopNow();
    for (const qint64 Group : Groups)
        ::kill(pid_t(-Group), SIGCONT);
#else
    Q_UNUSED(Batch)
#endif
}

QString RefusalSentence(const StartRefusal &Refusal)
{
    switch (Refusal.What) {
    case StartRefusal::ConverterMissing:
        return QStringLiteral("the converter beside the program is missing or is not the one it "
                              "was built with; install Tunelift again");
    case StartRefusal::FolderMissing:
        return QStringLiteral("the output folder %1 does not exist").arg(Quoted(Refusal.Folder));
    case StartRefusal::FolderUnwritable:
        return QStringLiteral("the output folder %1 cannot be written").arg(Quoted(Refusal.Folder));
    case StartRefusal::NothingToDo:
        return QStringLiteral("there is nothing to convert");
    case StartRefusal::AlreadyRunning:
        break;
    }
    return QStringLiteral("the conversion could not start");
}

// A folder of the rebuilt structure leads out of Root when one of its parts
// below Root is already a link: MP3s must land where the user said.
bool LeadsOutside(const QString &Root, const QString &Folder)
{
    QString Path = Root;
    for (const QString &Part :
         QDir(Root).relativeFilePath(Folder).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        Path += QLatin1Char('/') + Part;
        if (Part == QLatin1String("..") || QFileInfo(Path).isSymLink())
            return true;
    }
    return false;
}

// Makes the folders of the rebuilt structure that are not there yet; says
// why not when one cannot be made where it belongs. Every folder is checked
// before any is made, so a refused run leaves Root as it was.
std::optional<QString> MakeFolders(const QList<BatchItem> &Items, const QString &Root)
{
    for (const BatchItem &Item : Items) {
        if (LeadsOutside(Root, Item.OutputDir))
            return QStringLiteral("%1 leads out of the output folder (through a link); nothing "
                                  "was converted")
                .arg(Quoted(Item.OutputDir));
    }
    for (const BatchItem &Item : Items) {
        if (!QDir().mkpath(Item.OutputDir))
            return RefusalSentence({StartRefusal::FolderUnwritable, Item.OutputDir});
    }
    return std::nullopt;
}

} // namespace

TerminalOutput ChooseOutput(const ConvertOptions &Options, const ConsoleFacts &Console)
{
    if (Options.Json)
        return TerminalOutput::Json;
    if (Options.Quiet)
        return TerminalOutput::Quiet;
    return Console.IsTerminal ? TerminalOutput::Live : TerminalOutput::Lines;
}

TerminalSession::TerminalSession(AbstractBatch &Batch, const QStringList &Sources,
                                 const QString &OutputDir, TerminalOutput How,
                                 const ConsoleFacts &Console, int Skipped, QObject *Parent)
    : QObject(Parent)
    , Batch(Batch)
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
        WriteOut(StartedEvent(Row, Sources.value(Row), Target));
}

void TerminalSession::OnProgress(int Row, int Percent)
{
    Running.insert(Row, Percent);
    if (How == TerminalOutput::Json && Throttle.ShouldSend(Row, Percent, Clock.elapsed()))
        WriteOut(ProgressEvent(Row, Sources.value(Row), Percent));
}

void TerminalSession::OnDone(int Row, const QString &Mp3, const QString &Warning)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    ++Finished;
    if (How == TerminalOutput::Json)
        WriteOut(DoneEvent(Row, Sources.value(Row), Mp3, Warning));
    else if (How != TerminalOutput::Quiet)
        Tell(DoneLine(Sources.value(Row), Mp3, Warning), false);
}

void TerminalSession::OnAlreadyThere(int Row, const QString &Mp3)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    ++Finished;
    if (How == TerminalOutput::Json)
        WriteOut(ExistsEvent(Row, Sources.value(Row), Mp3));
    else if (How != TerminalOutput::Quiet)
        Tell(AlreadyThereLine(Sources.value(Row), Mp3), false);
}

void TerminalSession::OnFailed(int Row, const RowFailure &Why)
{
    Running.remove(Row);
    Throttle.Forget(Row);
    ++Finished;
    if (How == TerminalOutput::Json)
        WriteOut(FailedEvent(Row, Sources.value(Row), Why.Reason));
    else
        Tell(FailedLine(Sources.value(Row), Why.Reason), true);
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
    const int Code = ExitStatus(Counts, Interrupted);
    if (Redraw)
        Redraw->stop();
    Running.clear();
    switch (How) {
    case TerminalOutput::Json:
        WriteOut(FinishedEvent(Counts, Interrupted, Code, OutputDir));
        break;
    case TerminalOutput::Live:
        WriteOut(ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
        Q_FALLTHROUGH();
    case TerminalOutput::Lines:
        WriteOut(ForPeople(SummaryLine(Counts, Clock.elapsed(), OutputDir, Interrupted)));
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
        WriteOut(ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
    (IsError ? WriteErr : WriteOut)(ForPeople(Line));
    if (How == TerminalOutput::Live)
        DrawLive();
}

LiveState TerminalSession::Live() const
{
    LiveState State;
    State.Finished = Finished;
    State.Total = int(Sources.size());
    State.ElapsedMs = Clock.elapsed();
    double Done = Finished;
    for (auto Row = Running.cbegin(); Row != Running.cend(); ++Row) {
        State.Running.append({FileNameOf(Sources.value(Row.key())), Row.value()});
        Done += Row.value() / 100.0;
    }
    State.Fraction = State.Total > 0 ? Done / State.Total : 0;
    return State;
}

void TerminalSession::DrawLive()
{
    // The terminal may have been resized; too narrow, the view would wrap
    // and its redraw climb too few lines.
    Console = ReadConsoleFacts();
    if (Console.Width < NarrowestLiveView) {
        WriteOut(ClearLines(std::exchange(LiveLinesDrawn, 0)).toLocal8Bit());
        return;
    }
    const QStringList Lines = LiveLines(Live(), Console.Width, Console.Color);
    WriteOut(::Redraw(LiveLinesDrawn, Lines).toLocal8Bit());
    LiveLinesDrawn = int(Lines.size());
}

int RunTerminalMode(const ConvertOptions &Options, const ToolSetup &Tool)
{
    IgnoreBrokenPipes();
    const ConsoleFacts Console = ReadConsoleFacts();
    const TerminalOutput How = ChooseOutput(Options, Console);

    ConversionBatch Batch(Tool);
    Batch.SetJobs(Options.Jobs.value_or(ConversionBatch::DefaultJobs()));
    Batch.SetChoices(Options.Choices);
    const bool Beside = Options.Choices.Beside;
    // Refusals first, before anything is looked at or made.
    auto Refused = Batch.ConverterRefusal();
    if (!Refused && !Beside)
        Refused = ConversionBatch::FolderRefusal(Options.Output);
    if (Refused) {
        Complain(RefusalSentence(*Refused));
        return ExitRefused;
    }

    const Gathered Found = GatherSources(Options.Inputs, Options.Output, Options.Recursive);
    for (const QString &Skip : Found.Skipped) {
        if (How == TerminalOutput::Json)
            WriteOut(SkippedEvent(Skip));
        else
            WriteErr(ForPeople(SkippedLine(Skip)));
    }
    if (Found.Sources.isEmpty()) {
        Complain(RefusalSentence({StartRefusal::NothingToDo, {}}));
        return ExitRefused;
    }

    QList<BatchItem> Items;
    QStringList Sources;
    for (const PlannedSource &Planned : Found.Sources) {
        Items.append({Planned.Source, Beside ? FolderOf(Planned.Source) : Planned.OutputDir});
        Sources << Planned.Source;
    }
    TerminalSession Session(Batch, Sources, Options.Output, How, Console,
                            int(Found.Skipped.size()));
    TerminationSignals Signals;
    Signals.CatchStops();
    QObject::connect(&Signals, &TerminationSignals::StopAsked, &Batch,
                     [&Batch] { StopWithConverters(Batch); });
    QObject::connect(&Signals, &TerminationSignals::Received, &Session,
                     &TerminalSession::Interrupt);
    QObject::connect(&Session, &TerminalSession::Ended, QCoreApplication::instance(),
                     &QCoreApplication::exit, Qt::QueuedConnection);
    if (const auto Unmade = Beside ? std::nullopt : MakeFolders(Items, Options.Output)) {
        Complain(*Unmade);
        return ExitRefused;
    }
    if (const auto Refused = Batch.Start(Items)) {
        Complain(RefusalSentence(*Refused));
        return ExitRefused;
    }
    return QCoreApplication::exec();
}
