#pragma once

// The conversion of a list of sources into output folders, needing no
// window: a queue of rows, each converted by a job of its own (rowjob.h) with
// up to Jobs converter runs at a time, named in row order (outputnaming.h),
// and reported in row order whatever order they finish in, with a summary at
// the end. It is driven only by the converter's signals and never blocks the
// event loop.

#include "choices.h"
#include "outputnaming.h"
#include "rowjob.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The item for Source: into OutputDir, or beside its video.
BatchItem ItemFor(const QString &Source, const QString &OutputDir, bool Beside);
// The items for Sources, all into OutputDir or each beside its video.
QList<BatchItem> ItemsFor(const QStringList &Sources, const QString &OutputDir, bool Beside);

// Where a row of a batch stands: the batch keeps one for each row and says
// when it changes. Its end is known once it is Settled, and stays.
struct RowStatus {
    enum class Stage {
        Waiting, // not begun
        Converting, // its job works
        Converted, // a judged MP3 under its part name, waiting for its name
        Settled, // its end is known (a published MP3 has its name); reported in its turn
        Reported, // told, in row order
    };
    enum class End {
        None, // not known yet
        Done,
        Warned, // done, with something said of the MP3
        LeftAsItWas, // an MP3 of its name was there and is kept instead
        Failed,
        Cancelled, // the batch ended before it had an end of its own
    };
    Stage Now = Stage::Waiting;
    End Ending = End::None;

    // Its share of the batch's work is done: it converted, failed, or found
    // its MP3 there already. Cancelled rows did none of their work.
    bool WorkDone() const;
    bool operator==(const RowStatus &Other) const
    {
        return Now == Other.Now && Ending == Other.Ending;
    }
    bool operator!=(const RowStatus &Other) const { return !(*this == Other); }
};

// How far a batch of Rows rows is, in per mille: the rows whose work is done
// and each running row's percent, over the row count.
int BatchPerMille(int RowsDone, const QList<int> &RunningPercents, int Rows);

struct BatchSummary {
    enum class Ending {
        Completed, // every row was tried
        ConverterLost, // the converter went away: later rows never ran
        Cancelled, // stopped on request
    };
    Ending How = Ending::Completed;
    int Converted = 0; // whole MP3s
    int CutShort = 0; // MP3s kept whose sound ends before the video's stated length
    int Failed = 0;
    int Cancelled = 0; // rows that never got an outcome
    int Skipped = 0; // rows whose MP3 was there already and was left as it was
    // The last row has its MP3 and the batch ran to its end: it may be
    // called a success.
    bool LastRowKept = false;
    QString OutputDir; // of the first row
};

// What a front end sees of a batch: start, cancel, and what it reports. The
// window's presenter knows nothing more, so that tests can drive it with a
// batch of their own.
class AbstractBatch : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle,
        Running,
        Draining, // no row begins any more; what is under way is reported, then Finished
    };
    Q_ENUM(State)

    using QObject::QObject;

    // Nothing when the converter may be used; else why not.
    virtual std::optional<StartRefusal> ConverterRefusal() const = 0;
    // Starts converting the items, or says why it did not; a batch that
    // started ends with exactly one Finished.
    virtual std::optional<StartRefusal> Start(const QList<BatchItem> &Items) = 0;
    // Ends the batch at once: every run stops and its unkept output goes;
    // rows already converted keep their MP3 and are reported, then Finished.
    virtual void Cancel() = 0;
    virtual State Now() const = 0;
    // How many files are converted at once, and how the MP3s come out, for
    // the batches started from now on.
    virtual void SetJobs(int Jobs) = 0;
    virtual void SetChoices(const OutputChoices &Choices) = 0;

    // What a row looks like now, for presenting: the MP3 name it aims at,
    // and how far its conversion got.
    virtual QString TargetOf(int Row) const = 0;
    virtual int PercentOf(int Row) const = 0;
    // How far the whole batch is, 0 to 1000 (BatchPerMille).
    virtual int Progress() const = 0;

    // Starts Sources, all into OutputDir.
    std::optional<StartRefusal> Start(const QStringList &Sources, const QString &OutputDir);

signals:
    void StateChanged(AbstractBatch::State Now);
    // A row's work began; Target is the MP3 name it aims at, should every
    // row above it get its own.
    void RowStarted(int Row, const QString &Target);
    void RowProgress(int Row, int Percent);
    // The row's status moved on; said before the report that goes with it,
    // from inside the batch's steps: whoever hears it reads, and leaves
    // cancelling or starting to the report signals.
    void RowStatusChanged(int Row, const RowStatus &Status);
    // Progress() changed.
    void ProgressChanged(int PerMille);
    // The row's MP3 has its name, as soon as that is sure: possibly before
    // rows above it are reported. RowDone follows in its turn.
    void RowPublished(int Row, const QString &Mp3);
    // Reported in row order. Warning, when not empty, says what is wrong with
    // the MP3 that was kept all the same (its sound ends early, its cover
    // could not be carried ...), a reason a note. Made says whether it was
    // joined from pieces, or made in one run after pieces failed, and why.
    void RowDone(int Row, const QString &Mp3, const RowNotes &Warning, const HowMade &Made);
    void RowFailed(int Row, const RowFailure &Why);
    // The row's MP3 was there already and is left as it was (Mp3 names it).
    void RowSkipped(int Row, const QString &Mp3);
    // After the last row was reported, once a batch, however it ended.
    void Finished(const BatchSummary &Summary);
};

class ConversionBatch : public AbstractBatch
{
    Q_OBJECT

public:
    explicit ConversionBatch(const ToolSetup &Tool, QObject *Parent = nullptr);
    // Ends every run and removes what none of them finished.
    ~ConversionBatch() override;

    // How many converter runs may work at once, 1 to MaxJobs.
    void SetJobs(int Jobs) override;
    void SetChoices(const OutputChoices &Choices) override { NextChoices = Choices; }
    static int DefaultJobs();
    static constexpr int MaxJobs = 64;
    // The files at once a text names (the command line, the settings): a
    // whole number from 1 to MaxJobs, or nothing.
    static std::optional<int> JobsFromText(const QString &Text);

    // The converter is refused unless it is a file carrying our signature
    // (CheckCodecTool); an output folder, unless it exists and takes new
    // files.
    std::optional<StartRefusal> ConverterRefusal() const override;
    static std::optional<StartRefusal> FolderRefusal(const QString &Folder);

    using AbstractBatch::Start;
    std::optional<StartRefusal> Start(const QList<BatchItem> &Items) override;
    void Cancel() override;
    State Now() const override { return Phase; }
    bool Running() const { return Phase != State::Idle; }

    int RowCount() const { return int(Rows.size()); }
    QString TargetOf(int Row) const override;
    int PercentOf(int Row) const override;
    RowStatus StatusOf(int Row) const;
    int Progress() const override { return PerMille; }

    // Stops every converter run under way until Resume: the runs, each in a
    // process group of its own, are out of reach of a Ctrl+Z typed at the
    // terminal. Rows begin and end as before once resumed.
    void Suspend();
    void Resume();

    // The converter processes alive now, for tests only: the batch stops
    // and continues them itself (Suspend, Resume).
    QList<qint64> RunningProcessIds() const;

private:
    struct Row;

    void SetPhase(State Next);
    void SetStatus(int Index, RowStatus::Stage Now, RowStatus::End Ending = RowStatus::End::None);
    void UpdateProgress();
    void LaunchMore();
    void BeginRow(int Index);
    void JobFinished(int Index);
    void Fail(int Index, RowFailure Why);
    void Publish(int Index);
    void LeaveAsItWas(int Index);
    void ReportInOrder();
    void CancelRow(int Index);
    void StopJob(Row &R);
    void StopAll();
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnreported() const;
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnbegun() const;
    // Converter runs working for the batch now.
    int RunsInFlight() const;
    // The rows above Index that still want a name, and the names they aim at.
    QList<int> WantingNameAbove(int Index) const;
    QList<OutputNaming::Aim> AimsAbove(int Index) const;

    const ToolSetup Tool;
    // The converter as ConverterRefusal found it, for the Start that follows.
    mutable std::shared_ptr<const HeldTool> Checked;
    std::shared_ptr<const HeldTool> Held; // the converter of the batch running
    OutputChoices NextChoices;
    OutputChoices Choices; // of the batch running
    State Phase = State::Idle;
    int MaxRuns = 1;
    std::vector<std::unique_ptr<Row>> Rows;
    int NextToBegin = 0;
    int NextToReport = 0;
    int RowsDone = 0; // whose work is done (RowStatus::WorkDone)
    int PerMille = 0; // Progress()
    bool Launching = false; // inside LaunchMore
    BatchSummary Summary;
    OutputNaming Naming;
};

Q_DECLARE_METATYPE(RowStatus)
Q_DECLARE_METATYPE(BatchSummary)
Q_DECLARE_METATYPE(HowMade)
