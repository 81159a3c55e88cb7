#pragma once

// The conversion of a list of sources into an output folder, needing no
// window: for each source a probe run learns its duration and a convert run
// writes its MP3, up to Jobs runs at a time. It is driven only by the
// converter's signals, never blocks the event loop, and reports rows in row
// order whatever order they finish in.

#include <QObject>
#include <QStringList>

class ToolRun;

#include <memory>
#include <optional>
#include <vector>

struct RowFailure {
    enum Kind {
        NotConverted, // the converter could not make an MP3 of it
        LaunchFailed, // the converter could not be started for it
    };
    Kind What = NotConverted;
    QString Reason; // for people: the converter's last lines, or our own sentence
    bool EndsBatch = false; // the converter is gone: no later row can run
};

struct BatchSummary {
    int Converted = 0; // whole MP3s
    int CutShort = 0; // MP3s kept whose sound ends before the video's stated length
    int Failed = 0;
    // The last row of the batch has its MP3, and the converter was never
    // lost on the way: the batch may be called a success.
    bool LastRowKept = false;
    QString OutputDir;
};

class ConversionBatch : public QObject
{
    Q_OBJECT

public:
    explicit ConversionBatch(QObject *Parent = nullptr);
    // Ends every run and removes what none of them finished.
    ~ConversionBatch() override;

    // How many converter runs may work at once, 1 to MaxJobs.
    void SetJobs(int Jobs);
    static int DefaultJobs();
    static constexpr int MaxJobs = 64;

    // Converts Sources into OutputDir with the converter at ToolPath. Does
    // nothing while a batch runs.
    void Start(const QString &ToolPath, const QStringList &Sources, const QString &OutputDir);

    // Ends the batch at once: every run is stopped and its unkept output
    // removed; rows that finished ahead of a row above them are given their
    // names now, in row order. Emits nothing; returns those rows.
    struct KeptRow {
        int Row = -1;
        QString Mp3;
        QString Warning; // as RowDone would have said it
    };
    QList<KeptRow> Cancel();

    bool Running() const { return Phase == State::Running; }

    // What the rows look like now, for presenting.
    int RowCount() const { return int(Rows.size()); }
    QString TargetOf(int Row) const;
    int PercentOf(int Row) const;

    // The converter processes alive now (for tests and diagnostics).
    QList<qint64> RunningProcessIds() const;

signals:
    // A row's work began; Target is the MP3 name it aims at, should every
    // row above it get its own.
    void RowStarted(int Row, const QString &Target);
    void RowProgress(int Row, int Percent);
    // Reported in row order. Warning, when not empty, says what is wrong with
    // the MP3 that was kept all the same (its sound ends early).
    void RowDone(int Row, const QString &Mp3, const QString &Warning);
    void RowFailed(int Row, const RowFailure &Why);
    // After the last row was reported.
    void Finished(const BatchSummary &Summary);

private:
    struct Row;
    enum class State { Idle, Running };

    void LaunchMore();
    void BeginRow(int Index);
    void StartConvert(int Index);
    ToolRun *NewRun(int Index);
    void ForgetRun(Row &R);
    void FollowProgress(int Index, const QStringList &Lines);
    void OnLaunchFailed(int Index, const QString &Reason);
    void Judge(int Index, bool ExitedCleanly);
    std::optional<RowFailure> Flaw(const Row &R, bool ExitedCleanly) const;
    void Publish(int Index);
    void Settle(int Index);
    void Fail(int Index, RowFailure Why);
    void ReportInOrder();
    void Drop(int Index);
    void StopRun(Row &R);
    void StopAll();
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnreported() const;
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnbegun() const;
    int RunsInFlight() const;
    QString FreeTargetFor(int Index, bool FitToFolder = false) const;

    State Phase = State::Idle;
    int MaxRuns = 1;
    QString ToolPath;
    QString OutputDir;
    std::vector<std::unique_ptr<Row>> Rows;
    int NextToBegin = 0;
    int NextToReport = 0;
    bool Stopping = false; // no new row begins: the converter is gone
    bool Launching = false; // inside LaunchMore
    quint64 Generation = 0; // counts starts and cancels, so a step can tell it was overtaken
    BatchSummary Summary;
};

Q_DECLARE_METATYPE(RowFailure)
Q_DECLARE_METATYPE(BatchSummary)
