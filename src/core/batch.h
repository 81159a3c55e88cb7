#pragma once

// The conversion of a list of sources into an output folder, needing no
// window: for each source a probe run learns its duration and a convert run
// writes its MP3, up to Jobs runs at a time. It is driven only by the
// converter's signals, never blocks the event loop, and reports rows in row
// order whatever order they finish in.

#include "choices.h"
#include "engine.h"
#include "outputfile.h"

#include <QObject>
#include <QSet>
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

// Where the converter lives and how to recognise it.
struct ToolSetup {
    QString AppDir; // with its trailing separator
    ToolSignature Signature;
    QString ToolPath() const { return AppDir + ToolFileName; }
};

// The executable's own folder and the signature of the tool the build shipped.
ToolSetup ShippedTool();

// One source and the folder its MP3 goes to.
struct BatchItem {
    QString Source;
    QString OutputDir;
};

// The items for Sources: all into OutputDir, or each beside its video.
QList<BatchItem> ItemsFor(const QStringList &Sources, const QString &OutputDir, bool Beside);

// Why a batch did not start.
struct StartRefusal {
    enum Kind {
        ConverterMissing, // not there, or not the converter we shipped
        FolderMissing,
        FolderUnwritable,
        NothingToDo, // no sources
        AlreadyRunning,
    };
    Kind What = NothingToDo;
    QString Folder; // the output folder concerned, for the two folder refusals
};

// A row that has its MP3.
struct KeptRow {
    int Row = -1;
    QString Mp3;
    QString Warning; // what is wrong with it, as RowDone said
};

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
    QList<KeptRow> Kept; // every row that has its MP3, in row order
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

    // Starts Sources, all into OutputDir.
    std::optional<StartRefusal> Start(const QStringList &Sources, const QString &OutputDir);

signals:
    void StateChanged(AbstractBatch::State Now);
    // A row's work began; Target is the MP3 name it aims at, should every
    // row above it get its own.
    void RowStarted(int Row, const QString &Target);
    void RowProgress(int Row, int Percent);
    // Reported in row order. Warning, when not empty, says what is wrong with
    // the MP3 that was kept all the same (its sound ends early, its cover
    // could not be carried ...), a sentence a line.
    void RowDone(int Row, const QString &Mp3, const QString &Warning);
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

    // The converter is refused unless it is a file carrying our signature;
    // an output folder, unless it exists and takes new files.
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

    // The converter processes alive now (for tests and diagnostics).
    QList<qint64> RunningProcessIds() const;

private:
    struct Row;

    void SetPhase(State Next);
    void LaunchMore();
    void BeginRow(int Index);
    void StartMeasure(int Index, const ToolCommand &Command);
    void Measured(int Index, bool ExitedCleanly);
    void StartConvert(int Index);
    ToolRun *NewRun(int Index);
    // What the converter is told to read for the row, and the descriptors
    // of ours it inherits for that.
    QString ToolInput(const Row &R) const;
    QList<int> Handed(const Row &R) const;
    void ForgetRun(Row &R);
    void FollowProgress(int Index, const QStringList &Lines);
    void OnLaunchFailed(int Index, const QString &Reason);
    void Judge(int Index, bool ExitedCleanly);
    // Why a convert run's MP3 is not kept; SoundLost: the run failed or
    // wrote no sound, for none of the disk's or the format's reasons.
    struct Flawed {
        RowFailure Why;
        bool SoundLost = false;
    };
    std::optional<Flawed> Flaw(const Row &R, bool ExitedCleanly) const;
    void Publish(int Index);
    void Published(int Index);
    void LeaveAsItWas(int Index);
    void Fail(int Index, RowFailure Why);
    void ReportInOrder();
    void Drop(int Index);
    void StopRun(Row &R);
    void StopAll();
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnreported() const;
    std::vector<std::unique_ptr<Row>>::const_iterator FirstUnbegun() const;
    int RunsInFlight() const;
    // Numbered: a free name, whatever the rule for MP3s already there (and
    // always under the rule that numbers them).
    QString FreeTargetFor(int Index, bool FitToFolder = false, bool Numbered = false) const;
    // A and B, names of rows' MP3s, are one name in their folder.
    bool SameTarget(const Row &A, const QString &PathA, const Row &B, const QString &PathB) const;
    // What is at Path is an MP3 that was there before the batch, to be
    // skipped for or replaced: no video of the batch, none of the MP3s it
    // made or left, and whole where it is to be left as it is.
    bool EarlierMp3(const Row &R, const QString &Path) const;
    // A row above may still take the name this row would be skipped for.
    bool AboveMayTakeName(int Index) const;
    void LearnFolders(const QList<BatchItem> &Items);
    void Claim(const Row &R, const QString &Mp3);

    const ToolSetup Tool;
    OutputChoices NextChoices;
    OutputChoices Choices; // of the batch running
    State Phase = State::Idle;
    int MaxRuns = 1;
    std::vector<std::unique_ptr<Row>> Rows;
    int NextToBegin = 0;
    int NextToReport = 0;
    bool Launching = false; // inside LaunchMore
    BatchSummary Summary;
    // The output folders of the batch running, each known by what it is and
    // asked once how it compares names; rows point into it.
    struct OutputFolder {
        QString Path;
        FileId Id;
        FolderNaming Naming;
    };
    std::vector<OutputFolder> Folders;
    FileSet SourceFiles; // the videos, never skipped for nor replaced
    FileSet Claimed; // MP3s this batch made or left as they were
};

Q_DECLARE_METATYPE(RowFailure)
Q_DECLARE_METATYPE(BatchSummary)
Q_DECLARE_METATYPE(StartRefusal)
