#include "splitrun.h"

#include "consoletext.h"
#include "diskpaths.h"
#include "mp3join.h"
#include "toolrun.h"

#include <QThread>

#include <algorithm>

PieceJoiner::PieceJoiner(int Out)
    : Out(Out)
{ }

PieceJoiner::~PieceJoiner()
{
    Writer.reset();
    Into.close();
    CloseDescriptor(Out);
}

std::optional<QString> PieceJoiner::Add(int PieceDescriptor, const SoundPiece &Cut, int Index)
{
    if (!Writer) {
        if (Out < 0)
            return QStringLiteral("no descriptor");
        if (!Into.open(Out, QIODevice::ReadWrite, QFileDevice::DontCloseHandle) || !Into.resize(0))
            return Into.errorString();
        Writer = std::make_unique<Mp3JoinWriter>(Into);
    }
    QFile Piece;
    if (!Piece.open(PieceDescriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
        || !Piece.seek(0))
        return Piece.errorString();
    QString Reason;
    const auto Layout = ReadMp3Layout(Piece, Reason);
    if (!Layout)
        return Reason;
    // A piece cut short means the sound ends before its stated length:
    // one run over the whole says so in its own words.
    const qsizetype Wanted = Cut.WarmUp + (Cut.Keep < 0 ? 1 : Cut.Keep);
    if (qsizetype(Layout->Frames.size()) < Wanted)
        return QStringLiteral("piece %1 holds %2 frames of %3")
            .arg(Index)
            .arg(Layout->Frames.size())
            .arg(Wanted);
    if (!Piece.seek(0) || !Writer->AddPiece(Piece, *Layout, Cut.WarmUp, Cut.Keep))
        return Writer->ErrorString();
    return std::nullopt;
}

std::optional<QString> PieceJoiner::Finish()
{
    if (!Writer || !Writer->Finish() || !Into.flush())
        return Writer ? Writer->ErrorString() : QStringLiteral("no piece");
    return std::nullopt;
}

SplitRun::SplitRun(QList<SoundPiece> Plan, int Rate, QObject *Keeper, QObject *Parent)
    : QObject(Parent)
    , Plan(std::move(Plan))
    , Rate(Rate)
    , Keeper(Keeper)
{ }

SplitRun::~SplitRun()
{
    // Killed runs are reaped by themselves, or with the keeper; their
    // pieces go with this object. A join at work keeps descriptors of its own.
    for (Piece &P : Pieces)
        if (P.Run)
            LetEnd(std::exchange(P.Run, nullptr), Keeper);
}

bool SplitRun::Start(const std::function<ToolCommand(int, const QString &)> &MakeCommand,
                     const QList<int> &HandedToAll, const QString &Folder, int IntoDescriptor)
{
    std::vector<Piece> Made(Plan.size());
    for (int I = 0; I < int(Made.size()); ++I) {
        Piece &P = Made[I];
        P.File = PartFile::Create(Folder);
        const auto Target = P.File ? DescriptorPath(P.File->Descriptor()) : std::nullopt;
        if (!Target)
            return false;
        P.Command = MakeCommand(I, *Target);
    }
    Pieces = std::move(Made);
    Handed = HandedToAll;
    Joiner = std::make_shared<PieceJoiner>(DuplicateDescriptor(IntoDescriptor));
    Launch(0);
    // Pieces that would seek to the start have nothing to wait for.
    if (std::all_of(Plan.cbegin(), Plan.cend(),
                    [this](const SoundPiece &P) { return SeekSecond(P, Rate) == 0; }))
        LaunchTheRest(false);
    return true;
}

void SplitRun::Launch(int Index)
{
    Piece &P = Pieces[Index];
    P.Run = new ToolRun(this);
    connect(P.Run, &ToolRun::Lines, this,
            [this, Index](const QStringList &Lines) { ReadLines(Index, Lines); });
    connect(P.Run, &ToolRun::Ended, this, [this, Index](bool Clean) { PieceEnded(Index, Clean); });
    connect(P.Run, &ToolRun::LaunchFailed, this, &SplitRun::LaunchFailed);
    P.Run->Start(P.Command, Handed + QList<int> {P.File->Descriptor()});
}

void SplitRun::ReadLines(int Index, const QStringList &Lines)
{
    Piece &Into = Pieces[Index];
    for (const QString &Line : Lines) {
        if (ProblemIn(Line) != OutputProblem::None)
            Into.Troubled = true;
        // Its times start at the second it sought.
        if (const auto Time = ParseReachedSeconds(Line))
            Into.Reached = *Time + double(Into.Skipped);
        if (Index == 0 && !Decided)
            if (const auto Seek = SeeksToTheSample(Line))
                LaunchTheRest(*Seek);
    }
    emit Progress();
}

void SplitRun::LaunchTheRest(bool Seek)
{
    Decided = true;
    for (int I = 1; I < int(Pieces.size()); ++I) {
        Piece &P = Pieces[I];
        if (Seek) {
            P.Command = SeekingCommand(P.Command, Plan[I], Rate);
            P.Skipped = SeekSecond(Plan[I], Rate);
        }
    }
    LaunchWaiting();
}

// Runs decided on start when not suspended: one just started may not yet
// have a process to stop.
void SplitRun::LaunchWaiting()
{
    if (Suspended || !Decided || Over)
        return;
    for (int I = 1; I < int(Pieces.size()); ++I)
        if (!Pieces[I].Run && !Pieces[I].Ended)
            Launch(I);
}

int SplitRun::RunsInFlight() const
{
    int Runs = 0;
    for (const Piece &P : Pieces)
        Runs += P.Run && !P.Ended ? 1 : 0;
    return Runs;
}

QList<qint64> SplitRun::ProcessIds() const
{
    QList<qint64> Ids;
    for (const Piece &P : Pieces)
        if (P.Run && P.Run->Alive())
            Ids << P.Run->ProcessId();
    return Ids;
}

void SplitRun::Suspend()
{
    Suspended = true;
    for (const Piece &P : Pieces)
        if (P.Run)
            P.Run->Suspend();
}

void SplitRun::Resume()
{
    Suspended = false;
    for (const Piece &P : Pieces)
        if (P.Run)
            P.Run->Resume();
    LaunchWaiting();
}

// A piece keeps its samples' times: the converter's "time=" is where it is
// in the whole sound, once the second it sought is added.
double SplitRun::Encoded() const
{
    double Seconds = 0;
    for (int I = 0; I < int(Pieces.size()); ++I) {
        const qint64 Start = Plan[I].From + qint64(Plan[I].WarmUp) * FrameSamples(Rate);
        Seconds += qMax(0.0, Pieces[I].Reached.value_or(0) - double(Start) / Rate);
    }
    return Seconds;
}

std::optional<double> SplitRun::ReachedEnd() const
{
    return Pieces.empty() ? std::nullopt : Pieces.back().Reached;
}

void SplitRun::PieceEnded(int Index, bool Clean)
{
    Piece &P = Pieces[Index];
    P.Ended = true;
    P.Clean = Clean && !P.Troubled;
    P.Run->disconnect(this);
    P.Run->deleteLater();
    P.Run = nullptr;
    if (const auto WhyNot = WhyNotWhole(Index)) {
        Stop(*WhyNot);
        return;
    }
    if (!Decided)
        LaunchTheRest(false);
    JoinNext();
}

// Why piece Index, ended, cannot be joined: its run failed, or it ended
// before the last frame it keeps (the sound ends before its stated length;
// the rest of the pieces are no use then).
std::optional<QString> SplitRun::WhyNotWhole(int Index) const
{
    const Piece &P = Pieces[Index];
    const QString Which = QStringLiteral("piece %1 of %2").arg(Index + 1).arg(Pieces.size());
    if (!P.Clean)
        return QStringLiteral("the run for %1 %2")
            .arg(Which, P.Troubled ? QStringLiteral("could not write") : QStringLiteral("failed"));
    const SoundPiece &Cut = Plan[Index];
    const int Kept = Cut.WarmUp + (Cut.Keep < 0 ? 1 : Cut.Keep);
    const double KeptEnd = double(Cut.From + qint64(Kept) * FrameSamples(Rate)) / Rate;
    if (P.Reached.value_or(0) < KeptEnd)
        return QStringLiteral("%1 ended at %2 s, short of %3 s")
            .arg(Which)
            .arg(P.Reached.value_or(0), 0, 'f', 2)
            .arg(KeptEnd, 0, 'f', 2);
    return std::nullopt;
}

// The next piece in order, once it has ended, joined on a worker thread.
// The worker reads through a descriptor of its own and shares the joiner:
// the pieces may go, and this object with them, while it works.
void SplitRun::JoinNext()
{
    if (Joining || Over || Joined >= int(Pieces.size()) || !Pieces[Joined].Ended)
        return;
    Joining = true;
    const int Reading = DuplicateDescriptor(Pieces[Joined].File->Descriptor());
    const bool Last = Joined + 1 == int(Pieces.size());
    auto Failure = std::make_shared<std::optional<QString>>();
    QThread *Worker = QThread::create(
        [Joiner = Joiner, Reading, Cut = Plan[Joined], Index = Joined, Last, Failure] {
            *Failure = Reading < 0 ? std::optional<QString>(QStringLiteral("no descriptor"))
                                   : Joiner->Add(Reading, Cut, Index);
            if (!Failure->has_value() && Last)
                *Failure = Joiner->Finish();
            CloseDescriptor(Reading);
        });
    connect(Worker, &QThread::finished, Worker, &QObject::deleteLater);
    connect(Worker, &QThread::finished, this, [this, Failure] {
        Joining = false;
        if (Over)
            return;
        if (Failure->has_value()) {
            Stop(**Failure);
            return;
        }
        // Its frames are in the MP3 now.
        Pieces[Joined++].File.reset();
        if (Joined < int(Pieces.size())) {
            JoinNext();
            return;
        }
        Over = true;
        emit Ended(true, QString());
    });
    Worker->start();
}

void SplitRun::Stop(const QString &WhyNot)
{
    if (Over)
        return;
    Over = true;
    for (Piece &P : Pieces)
        if (P.Run)
            LetEnd(std::exchange(P.Run, nullptr), Keeper);
    emit Ended(false, WhyNot);
}
