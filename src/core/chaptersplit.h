#pragma once

// A video's chapters written by converter runs, each writing a group of
// chapters in a row into MP3s of their own, as many at once as the row may
// use, the others when those end. Any run that fails stops the others: the
// chapters come together or not at all.

#include "chapterruns.h"
#include "commands.h"
#include "consoletext.h"

#include <QObject>

#include <optional>
#include <vector>

class ToolRun;

class ChapterSplit : public QObject
{
    Q_OBJECT

public:
    struct Group {
        ToolCommand Command;
        QList<int> Handed; // descriptors it inherits: its outputs, the converter
        double From = 0; // where its sound starts in the whole, in seconds
    };
    // Keeper holds the runs killed when this goes until they have ended.
    ChapterSplit(QList<Group> Groups, QObject *Keeper, QObject *Parent = nullptr);
    // Kills what still runs.
    ~ChapterSplit() override;

    // Starts up to Runs groups at once.
    void Start(int Runs);
    int RunsInFlight() const;
    QList<qint64> ProcessIds() const;
    void Suspend();
    void Resume();
    // Seconds of sound encoded so far, over all groups.
    double Encoded() const;
    // Where the sound reached in the last group: its end, once it ended.
    std::optional<double> ReachedEnd() const;

signals:
    void Progress();
    // Clean: every run ended cleanly and said nothing of a failed write;
    // else Tail holds the last lines of the run that did not, and Problem
    // what it said of its output.
    void Ended(bool Clean, const QStringList &Tail, OutputProblem Problem);
    void LaunchFailed(const QString &Reason);

private:
    struct Running {
        ToolRun *Run = nullptr;
        std::optional<double> Reached;
        bool Ended = false;
        QStringList Tail;
        OutputProblem Problem = OutputProblem::None;
    };
    void StartNext();
    void GroupEnded(int Index, bool Clean);
    void StopAll();

    const QList<Group> Groups;
    QObject *const Keeper;
    std::vector<Running> Runs;
    int Next = 0;
    int MaxRuns = 1;
    bool Done = false;
    bool Paused = false;
};
