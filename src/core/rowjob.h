#pragma once

// One row's conversion, from its source to a judged MP3 under a hidden part
// name: the probe run where a choice needs its report first (it measures
// the loudness too where it can), a measuring run where the choices need one
// of its own, the convert run, and the judgement of what it wrote. It knows nothing of names or
// other rows.

#include "chapterruns.h"
#include "choices.h"
#include "commands.h"
#include "consoletext.h"
#include "diskpaths.h"
#include "heldtool.h"
#include "partfile.h"
#include "partfolder.h"
#include "reasons.h"
#include "segments.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class ChapterSplit;
class QTemporaryFile;
class SplitRun;
class ToolRun;

struct RowFailure {
    enum Kind {
        NotConverted, // the converter could not make an MP3 of it
        LaunchFailed, // the converter could not be started for it
    };
    Kind What = NotConverted;
    RowReason Reason; // its code, and what fills in its words
    bool EndsBatch = false; // the converter is gone: no later row can run
};

// What became of a row's conversion.
struct RowOutcome {
    // The whole, judged MP3 under its part name, unmarked so that no sweep
    // takes it for an orphan; nothing when there is none.
    std::optional<PartFile> Mp3;
    // Or, for a video cut at its chapters, a hidden folder of whole chapter
    // MP3s (their names in Made.Chapters), unmarked in the same way.
    std::optional<PartFolder> Folder;
    RowNotes Warning; // what is told of the MP3
    bool EndsEarly = false; // its sound ends before the video's stated length
    HowMade Made;
    std::optional<RowFailure> Failure;
};

class RowJob : public QObject
{
    Q_OBJECT

public:
    RowJob(std::shared_ptr<const HeldTool> Tool, const OutputChoices &Choices,
           const QString &Source, const QString &OutputDir, QObject *Parent = nullptr);
    // Stops whatever still runs.
    ~RowJob() override;

    // Whether the source can be handed to the converter at all; the reason
    // when it cannot. Nothing runs yet.
    std::optional<RowFailure> Prepare();
    // Begins the runs; Finished follows, from the event loop, unless aborted.
    // A long video may be split over as many as Cores converter runs.
    void Start(int Cores = 1);
    // Stops at once: the run is killed and what it wrote goes, whatever the
    // process is doing (it is reaped in the background). No Finished follows.
    void Abort();

    // Converter runs working for it now.
    int RunsInFlight() const;
    QList<qint64> ProcessIds() const;
    // Stops its converter runs until Resume.
    void Suspend();
    void Resume();
    int Percent() const { return Shown; }

    // The outcome, once Finished was said; taken once.
    RowOutcome TakeOutcome() { return std::move(Outcome); }

signals:
    void Progress(int Percent);
    void Finished();

private:
    // The job's own step, which no one else sees: where the row stands in
    // its batch is the batch's RowStatus.
    enum class Step { Idle, Probing, ReadingChapters, Measuring, Converting, Done };

    void StartProbe();
    void AfterProbe();
    void StartChapterRead(std::function<void()> Then);
    void ReadChapters();
    void StartMeasure(const ToolCommand &Command);
    void Measured(bool ExitedCleanly);
    void StartConvert();
    void DecideCopy();
    void EncodeInstead(const QString &Why);
    bool Copying() const { return Choices.Sound == OutputChoices::Quality::Copy; }
    void SettleCopy();
    void ReadFactLines(const QStringList &Lines);
    void LearnFacts();
    bool StartPieces(const OutputChoices &RunChoices);
    void StartChapters(const OutputChoices &RunChoices);
    void JudgeChapters(bool Clean, const QStringList &Said, OutputProblem Problem);
    void Settle();
    std::optional<double> StatedLength() const;
    bool EndsEarly() const;
    void TellIfCutShort();
    void FollowProgress(const QStringList &Lines);
    void ShowProgress(std::optional<double> Encoded);
    void Judge(bool ExitedCleanly);
    void JudgeMp3(bool ExitedCleanly, std::optional<QString> WhyNot);
    struct Flawed {
        RowFailure Why;
        bool SoundLost = false; // not the disk's nor the format's fault
    };
    std::optional<Flawed> Flaw(bool ExitedCleanly) const;
    void FailOrTryWithoutPicture(Flawed Why);
    bool ToolLost();
    void OnLaunchFailed(const QString &Reason);
    void Fail(RowFailure Why);
    void Finish();
    ToolRun *NewRun();
    void ForgetRun();
    void StopRun();
    // What the converter is told to read, and the descriptors of ours it
    // inherits for that.
    QString ToolInput() const;
    QList<int> Handed() const;

    const std::shared_ptr<const HeldTool> Tool;
    // As asked; a copy that cannot be, or did not check out, turns to Standard.
    OutputChoices Choices;
    const QString Source;
    const QString OutputDir;
    Step Now = Step::Idle;
    ToolRun *Run = nullptr;
    int RunsAllowed = 1; // the converter runs it may use at once
    SplitRun *Split = nullptr; // the pieces of a long video, while they run
    ChapterSplit *Chapters = nullptr; // the runs writing its chapters, while they run
    // What the chapter reading run wrote, and what it said.
    QTemporaryFile *ChapterText = nullptr;
    QStringList ChapterLines;
    // The sound track's own length, where the container states it: a table
    // of contents may stretch the video's.
    std::optional<double> SoundLength;
    bool SoundLengthAsked = false;
    // The video cut at its chapters, when it is; its titles and tags.
    QList<ChapterCut> Cuts;
    VideoText Video;
    std::optional<PartFolder> Folder;
    // ReplayGain over chapters: the album's, then each chapter's.
    QList<LoudnessMeasure> ChapterGains;
    // The source, open, for a converter that cannot be told its name.
    std::optional<SourceHandle> Input;
    std::optional<PartFile> Output;
    // The first lines of the run that reports the source: the probe, or
    // the convert run where no choice needs them before it.
    QStringList ProbeLines;
    SourceFacts Facts; // what they say
    bool FactsKnown = false;
    SourceFacts LengthFromAnyLine; // the length, read from every line: a flood may hide it
    QStringList Tail; // the converter's last lines
    QStringList CopyLines; // what a copying run said of its streams and counts
    std::optional<LoudnessMeasure> Loudness;
    // Why the convert run with a picture failed, once it has: the run goes
    // again without.
    std::optional<RowFailure> PictureFailure;
    // What the convert run's console said: where it got, what it wrote, and
    // whether it could not write.
    std::optional<double> Reached;
    std::optional<qint64> ReportedBytes;
    OutputProblem Problem = OutputProblem::None;
    int Shown = 0; // the percent said last
    RowOutcome Outcome;
};

Q_DECLARE_METATYPE(RowFailure)
