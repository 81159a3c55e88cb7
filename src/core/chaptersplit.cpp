/*
 * Runs one converter process for each group, at most MaxRuns at a time, and reports how they came
 * out together. Start fills the first places; each clean ending in GroupEnded starts the next
 * group, and the first failure stops the rest. Next is the first group not yet started, and Done
 * keeps Ended from being sent twice.
 */
#include "chaptersplit.h"

#include "toolrun.h"

ChapterSplit::ChapterSplit(QList<Group> Groups, QObject *Keeper, QObject *Parent)
    : QObject(Parent)
    , Groups(std::move(Groups))
    , Keeper(Keeper)
    , Runs(this->Groups.size())
{ }

ChapterSplit::~ChapterSplit()
{
    StopAll();
}

void ChapterSplit::Start(int AtOnce)
{
    MaxRuns = qMax(1, AtOnce);
    while (Next < int(Groups.size()) && RunsInFlight() < MaxRuns)
        StartNext();
}

void ChapterSplit::StartNext()
{
    const int Index = Next++;
    Running &R = Runs[Index];
    R.Run = new ToolRun(this);
    connect(R.Run, &ToolRun::Lines, this, [this, Index](const QStringList &Lines) {
        // Looked up by index; the vector keeps its size after construction, so the index stays
        // good.
        Running &Into = Runs[Index];
        for (const QString &Line : Lines) {
            const OutputProblem Said = ProblemIn(Line);
            // The first problem stands, but a full disk replaces whatever was said before.
            if (Said != OutputProblem::None
                && (Into.Problem == OutputProblem::None || Said == OutputProblem::DiskFull))
                Into.Problem = Said;
            if (const auto Time = ParseReachedSeconds(Line))
                Into.Reached = Time;
        }
        // Of a flood of lines only the last few can say why it failed.
        Into.Tail << Lines.mid(qMax<qsizetype>(0, Lines.size() - ReasonLineCount));
        if (Into.Tail.size() > ReasonLineCount)
            Into.Tail.erase(Into.Tail.begin(), Into.Tail.end() - ReasonLineCount);
        emit Progress();
    });
    connect(R.Run, &ToolRun::Ended, this, [this, Index](bool Clean) { GroupEnded(Index, Clean); });
    connect(R.Run, &ToolRun::LaunchFailed, this, [this](const QString &Reason) {
        // StopAll disconnects every run, so no Ended follows.
        StopAll();
        emit LaunchFailed(Reason);
    });
    R.Run->Start(Groups[Index].Command, Groups[Index].Handed);
    if (Paused)
        R.Run->Suspend();
}

int ChapterSplit::RunsInFlight() const
{
    int InFlight = 0;
    for (const Running &R : Runs)
        InFlight += R.Run && !R.Ended ? 1 : 0;
    return InFlight;
}

QList<qint64> ChapterSplit::ProcessIds() const
{
    QList<qint64> Ids;
    for (const Running &R : Runs)
        if (R.Run && R.Run->Alive())
            Ids << R.Run->ProcessId();
    return Ids;
}

void ChapterSplit::Suspend()
{
    // Remembered for StartNext, which suspends groups that start during the pause.
    Paused = true;
    for (const Running &R : Runs)
        if (R.Run)
            R.Run->Suspend();
}

void ChapterSplit::Resume()
{
    Paused = false;
    for (const Running &R : Runs)
        if (R.Run)
            R.Run->Resume();
}

// A group's samples keep their times: the converter's "time=" is where it
// is in the whole sound.
double ChapterSplit::Encoded() const
{
    // A group from 600 s that has reached 630 counts 30; a time before its start counts 0.
    double Seconds = 0;
    for (int I = 0; I < int(Runs.size()); ++I)
        if (Runs[I].Reached)
            Seconds += qMax(0.0, *Runs[I].Reached - Groups[I].From);
    return Seconds;
}

std::optional<double> ChapterSplit::ReachedEnd() const
{
    return Runs.empty() ? std::nullopt : Runs.back().Reached;
}

void ChapterSplit::GroupEnded(int Index, bool Clean)
{
    Running &R = Runs[Index];
    R.Ended = true;
    R.Run->disconnect(this);
    // Deleted later because this is called from the run's own signal.
    R.Run->deleteLater();
    R.Run = nullptr;
    if (Done)
        return;
    if (!Clean || R.Problem != OutputProblem::None) {
        Done = true;
        // Copies, so the signal's arguments hold even if a receiver deletes this object.
        const QStringList Tail = R.Tail;
        const OutputProblem Problem = R.Problem;
        StopAll();
        emit Ended(false, Tail, Problem);
        return;
    }
    if (Next < int(Groups.size())) {
        StartNext();
        return;
    }
    // No group waits, but others may still be running; the last to end reports.
    if (RunsInFlight() == 0) {
        Done = true;
        emit Ended(true, {}, OutputProblem::None);
    }
}

void ChapterSplit::StopAll()
{
    // Leaves no group to start.
    Next = int(Groups.size());
    for (Running &R : Runs)
        if (R.Run && !R.Ended) {
            R.Run->disconnect(this);
            LetEnd(std::exchange(R.Run, nullptr), Keeper);
            R.Ended = true;
        }
}
