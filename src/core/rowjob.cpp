#include "rowjob.h"

#include "chapternames.h"
#include "chaptersplit.h"
#include "diskpaths.h"
#include "mp3tags.h"
#include "mpegframes.h"
#include "names.h"
#include "soundcopy.h"
#include "splitrun.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// How much of a probe run's text is read: its streams and tags come first.
constexpr int ProbeLinesKept = 256;
constexpr int ProbeLineLength = 512;

// What a measuring run reports takes this many lines at its end; over
// chapters, a few for each.
constexpr int MeasureLineCount = 24;
constexpr int MeasureLinesPerChapter = 4;

void KeepTail(QStringList &Tail, const QStringList &Lines, int Count = ReasonLineCount)
{
    // Of a flood of lines only the last few can count.
    Tail << Lines.mid(qMax<qsizetype>(0, Lines.size() - Count));
    if (Tail.size() > Count)
        Tail.erase(Tail.begin(), Tail.end() - Count);
}

// Why no part file could be made, as a row tells it.
RowReason CannotCreateIn(const PartFileFailure &Why)
{
    return {RowReason::CannotCreate,
            {Quoted(QDir::toNativeSeparators(ShownName(Why.Folder))), Why.Reason}};
}

// The converter's status lines ("size= ... time= ... bitrate= ...") say
// where it is; the others may say what went wrong.
bool IsStatusLine(const QString &Line)
{
    return Line.contains(QLatin1String("time="));
}

// The name under which the converter writes our own descriptor of the part
// file, where it can be handed one; elsewhere it is told the file's name.
std::optional<QString> HandedPath(const PartFile &Part)
{
    return Part.Descriptor() >= 0 ? DescriptorPath(Part.Descriptor()) : std::nullopt;
}

// Why a run failed, read the same way for a measuring run as for a convert
// run: Otherwise where its lines say nothing.
RowReason FailedRunReason(const QStringList &Tail, RowReason::Code Otherwise)
{
    switch (FailureIn(Tail)) {
    case RunFailure::NotAFormat:
        return {RowReason::NotAVideo};
    case RunFailure::NoSoundStream:
        return {RowReason::NoSoundTrack};
    case RunFailure::Other:
        break;
    }
    const QString Reason = ReasonFromLines(Tail);
    return Reason.isEmpty() ? RowReason {Otherwise}
                            : RowReason {RowReason::ConverterSaid, {Reason}};
}

} // namespace

RowJob::RowJob(std::shared_ptr<const HeldTool> Tool, const OutputChoices &Choices,
               const QString &Source, const QString &OutputDir, QObject *Parent)
    : QObject(Parent)
    , Tool(std::move(Tool))
    , Choices(Choices)
    , Source(Source)
    , OutputDir(OutputDir)
{ }

RowJob::~RowJob()
{
    // Only when its batch goes, at shutdown: the run, a child, is killed
    // and waited for as it goes.
    if (Run)
        Run->disconnect(this);
}

std::optional<RowFailure> RowJob::Prepare()
{
    switch (CheckSource(Source)) {
    case SourceProblem::NotRegularFile:
        return RowFailure {RowFailure::NotConverted, {RowReason::NotReadable}, false};
    case SourceProblem::AmbiguousName:
        return RowFailure {RowFailure::NotConverted, {RowReason::AmbiguousName}, false};
    case SourceProblem::None:
        break;
    }
    // A name that no argument can spell is handed over as a descriptor.
    if (CarriesRawBytes(Source) && !(Input = SourceHandle::Open(Source)))
        return RowFailure {RowFailure::NotConverted, {RowReason::NotReadable}, false};
    return std::nullopt;
}

void RowJob::Start(int Cores)
{
    // Whether the video is long enough to split is known from the probe.
    RunsAllowed = Cores;
    if (NeedsFactsFirst(Choices) || RunsAllowed > 1)
        StartProbe();
    else
        StartConvert();
}

void RowJob::Abort()
{
    StopRun();
    Now = Step::Done;
}

int RowJob::RunsInFlight() const
{
    if (Split)
        return Split->RunsInFlight();
    if (Chapters)
        return Chapters->RunsInFlight();
    // The cores it may split over are kept for it until it knows.
    if (Now == Step::Probing || Now == Step::Measuring || Now == Step::ReadingChapters)
        return RunsAllowed;
    return Now == Step::Converting ? 1 : 0;
}

QList<qint64> RowJob::ProcessIds() const
{
    if (Split)
        return Split->ProcessIds();
    if (Chapters)
        return Chapters->ProcessIds();
    if (Run && Run->Alive())
        return {Run->ProcessId()};
    return {};
}

void RowJob::Suspend()
{
    if (Split)
        Split->Suspend();
    else if (Chapters)
        Chapters->Suspend();
    else if (Run)
        Run->Suspend();
}

void RowJob::Resume()
{
    if (Split)
        Split->Resume();
    else if (Chapters)
        Chapters->Resume();
    else if (Run)
        Run->Resume();
}

void RowJob::StartProbe()
{
    if (ToolLost())
        return;
    Now = Step::Probing;
    // Unless what is measured depends on the probe's report (a track chosen
    // by language, the video's channels or rate kept), the probe measures the
    // loudness too: one run less.
    const auto MeasuringProbe = MeasureRidesOnProbe(Choices)
        ? MeasureCommand(Tool->Program(), ToolInput(), Choices, {})
        : std::nullopt;
    ToolRun *Probe = NewRun();
    connect(Probe, &ToolRun::Lines, this,
            [this, Measuring = bool(MeasuringProbe)](const QStringList &Lines) {
                if (Measuring)
                    KeepTail(Tail, Lines, MeasureLineCount);
                ReadFactLines(Lines);
            });
    // A plain probe's exit status means nothing: "-i" alone always "fails".
    connect(Probe, &ToolRun::Ended, this, [this, Measuring = bool(MeasuringProbe)](bool Clean) {
        ForgetRun();
        LearnFacts();
        DecideCopy();
        if (Measuring)
            Measured(Clean);
        else if (Choices.Marks == OutputChoices::Chapters::Split && Facts.Chapters >= 2)
            StartChapterRead([this] { AfterProbe(); });
        else
            AfterProbe();
    });
    Probe->Start(MeasuringProbe.value_or(ProbeCommand(Tool->Program(), ToolInput())), Handed());
}

void RowJob::AfterProbe()
{
    if (!Cuts.isEmpty() && Choices.Level == OutputChoices::Loudness::ReplayGain)
        StartMeasure(ChapterMeasureCommand(Tool->Program(), ToolInput(), Choices, Facts, Cuts));
    else if (const auto Measure = MeasureCommand(Tool->Program(), ToolInput(), Choices, Facts))
        StartMeasure(*Measure);
    else
        StartConvert();
}

// The chapters and tags are read exactly as text into a file of their own,
// and the console says how long each stream is: no sound is decoded.
void RowJob::StartChapterRead(std::function<void()> Then)
{
    if (ToolLost())
        return;
    Now = Step::ReadingChapters;
    SoundLengthAsked = true;
    ChapterText = new QTemporaryFile(this);
    if (!ChapterText->open()) {
        delete std::exchange(ChapterText, nullptr);
        Then();
        return;
    }
    const auto Through = DescriptorPath(int(ChapterText->handle()));
    ToolRun *Read = NewRun();
    connect(Read, &ToolRun::Lines, this, [this](const QStringList &Lines) {
        // Of its flood of detail only the streams' lengths are kept.
        for (const QString &Line : Lines)
            if (Line.contains(QLatin1String("] stream ")) && ChapterLines.size() < ProbeLinesKept)
                ChapterLines << Line.left(ProbeLineLength);
    });
    connect(Read, &ToolRun::Ended, this, [this, Then = std::move(Then)](bool) {
        ForgetRun();
        SoundLength = SoundTrackLength(std::exchange(ChapterLines, {}), Facts);
        ReadChapters();
        Then();
    });
    Read->Start(ChapterReadCommand(Tool->Program(), ToolInput(),
                                   Through.value_or(ChapterText->fileName())),
                Handed() + (Through ? QList<int> {int(ChapterText->handle())} : QList<int>()));
}

void RowJob::ReadChapters()
{
    ChapterText->seek(0);
    const auto Text = ReadFfMetadata(ChapterText->readAll());
    delete std::exchange(ChapterText, nullptr);
    if (!Text)
        return;
    Video = *Text;
    const double Length = SoundLength.value_or(Facts.Duration.value_or(0));
    if (Choices.Marks != OutputChoices::Chapters::Split || Length <= 0)
        return;
    Cuts = CutAtChapters(TidyChapters(Video.Chapters, Length), SoundFor(Choices, Facts).Rate);
    // One chapter or none: one MP3, as without the choice.
    if (Cuts.size() < 2)
        Cuts.clear();
}

// The whole sound is decoded once to learn its loudness; what the run
// reports comes at its end.
void RowJob::StartMeasure(const ToolCommand &Command)
{
    if (ToolLost())
        return;
    Now = Step::Measuring;
    ToolRun *Measure = NewRun();
    const int Kept = MeasureLineCount + MeasureLinesPerChapter * int(Cuts.size());
    connect(Measure, &ToolRun::Lines, this,
            [this, Kept](const QStringList &Lines) { KeepTail(Tail, Lines, Kept); });
    connect(Measure, &ToolRun::Ended, this, [this](bool Clean) {
        ForgetRun();
        Measured(Clean);
    });
    Measure->Start(Command, Handed());
}

void RowJob::Measured(bool ExitedCleanly)
{
    const QStringList Said = std::exchange(Tail, {});
    Loudness = ReadLoudness(Said, Choices.Level);
    if (!Cuts.isEmpty() && Choices.Level == OutputChoices::Loudness::ReplayGain) {
        // The album's gain is the whole sound's; each chapter has its own.
        const auto Gains = ReadChapterGains(Said, int(Cuts.size()));
        Loudness = Gains ? std::optional(Gains->first()) : std::nullopt;
        ChapterGains = Gains.value_or(QList<LoudnessMeasure>());
    }
    if (!ExitedCleanly) {
        Fail({RowFailure::NotConverted, FailedRunReason(Said, RowReason::NotMeasured), false});
        return;
    }
    if (!Loudness) {
        Fail({RowFailure::NotConverted, {RowReason::NotMeasured}, false});
        return;
    }
    if (Loudness->What == LoudnessMeasure::Found::TooShort)
        Outcome.Warning << RowReason {RowReason::TooShortToMeasure};
    StartConvert();
}

void RowJob::StartConvert()
{
    if (ToolLost())
        return;
    OutputChoices RunChoices = Choices;
    if (PictureFailure)
        RunChoices.Picture = OutputChoices::Cover::None;
    if (!Cuts.isEmpty()) {
        StartChapters(RunChoices);
        return;
    }
    PartFileFailure Error;
    Output = PartFile::Create(OutputDir, &Error);
    if (!Output) {
        Fail({RowFailure::NotConverted, CannotCreateIn(Error), false});
        return;
    }
    Now = Step::Converting;
    // What an earlier convert run said is not this one's.
    Tail.clear();
    Reached.reset();
    ReportedBytes.reset();
    Problem = OutputProblem::None;
    CopyLines.clear();
    // A copy is one run: there is nothing to encode on other cores.
    if (Copying())
        RunsAllowed = 1;
    if (RunsAllowed > 1 && StartPieces(RunChoices))
        return;
    Outcome.Made.Pieces = 1;
    ToolRun *Convert = NewRun();
    connect(Convert, &ToolRun::Lines, this, &RowJob::FollowProgress);
    connect(Convert, &ToolRun::Ended, this, [this](bool Clean) {
        ForgetRun();
        Judge(Clean);
    });
    // The converter writes through our own descriptor of the file we
    // created, never by its name, which others could swap meanwhile.
    const auto Through = HandedPath(*Output);
    const QStringList Options = OutputOptions(RunChoices, Facts, Source, Loudness, ToolInput());
    Convert->Start(
        ConvertCommand(Tool->Program(), ToolInput(), Through.value_or(Output->Path()), Options),
        Handed() + (Through ? QList<int> {Output->Descriptor()} : QList<int>()));
}

// Under "as in the video", once the probe has said what the track is.
void RowJob::DecideCopy()
{
    if (!Copying())
        return;
    if (const auto WhyNot = WhyNotCopied(Choices, Facts))
        EncodeInstead(*WhyNot);
    else
        Outcome.Made.Copied = true;
}

// From here on the row is encoded at Standard, and says why.
void RowJob::EncodeInstead(const QString &Why)
{
    Choices.Sound = OutputChoices::Quality::Standard;
    Outcome.Made.Copied = false;
    Outcome.Made.NotCopied = Why;
}

// Every byte of the copy read back and counted against the converter's
// counts, its summary frame made to say where the track starts and ends;
// then judged. On a worker thread, through a descriptor of its own: a
// film's copy is a hundred megabytes, and the row may go meanwhile.
void RowJob::SettleCopy()
{
    const int Own = Output->Descriptor();
    const int Descriptor = DuplicateDescriptor(Own);
    auto Result = std::make_shared<SettledCopy>();
    QThread *Worker = QThread::create([Own, Descriptor, Path = Output->Path(),
                                       Counts = ReadCopyCounts(CopyLines),
                                       Container = Facts.Container, Reached = Reached, Result] {
        // The file by its name only where it has no descriptor at all.
        QFile Mp3;
        const bool Open = Descriptor >= 0
            ? Mp3.open(Descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)
            : Own < 0 && (Mp3.setFileName(Path), Mp3.open(QIODevice::ReadWrite));
        *Result = Open ? SettleCopiedMp3(Mp3, Counts, Container, Reached)
                       : SettledCopy {NotCopiedCode::DamagedFrames};
    });
    connect(Worker, &QThread::finished, Worker, &QObject::deleteLater);
    connect(Worker, &QThread::finished, this, [this, Result] {
        if (Now != Step::Converting)
            return;
        // The converter wrote the bytes of the frame that went.
        if (ReportedBytes)
            *ReportedBytes -= Result->Dropped;
        JudgeMp3(true, Result->WhyNot);
    });
    Worker->start();
}

// A long video, with cores to spare: a converter run for each piece of its
// sound at once. Tried once: whatever goes wrong, one run over the whole
// follows and says it as ever.
bool RowJob::StartPieces(const OutputChoices &RunChoices)
{
    const int Rate = SoundFor(RunChoices, Facts).Rate;
    const QList<SoundPiece> Plan = MaySplit(RunChoices, Facts)
        ? PlanPieces(*Facts.Duration, Rate, RunsAllowed)
        : QList<SoundPiece>();
    RunsAllowed = 1;
    if (Plan.size() < 2)
        return false;
    OutputChoices Bare = RunChoices;
    Bare.Picture = OutputChoices::Cover::None;
    const QStringList Whole = OutputOptions(RunChoices, Facts, Source, Loudness, ToolInput());
    const QStringList Plain = OutputOptions(Bare, Facts, Source, Loudness, ToolInput());
    Split = new SplitRun(Plan, Rate, parent(), this);
    connect(Split, &SplitRun::Progress, this, [this] { ShowProgress(Split->Encoded()); });
    connect(Split, &SplitRun::LaunchFailed, this, &RowJob::OnLaunchFailed);
    connect(Split, &SplitRun::Ended, this,
            [this, Count = int(Plan.size())](bool Whole, const QString &WhyNot) {
                const auto End = Split->ReachedEnd();
                delete std::exchange(Split, nullptr);
                if (!Whole) {
                    Outcome.Made.JoinFailure = WhyNot;
                    StartConvert();
                    return;
                }
                Outcome.Made.Pieces = Count;
                Reached = End;
                Judge(true);
            });
    const auto MakeCommand = [&](int I, const QString &Target) {
        return ConvertCommand(
            Tool->Program(), ToolInput(), Target,
            PieceOptions(Whole, Plain, Rate, Plan[I], I == 0, I == Plan.size() - 1));
    };
    if (Output->Descriptor() < 0
        || !Split->Start(MakeCommand, Handed(), OutputDir, Output->Descriptor())) {
        delete std::exchange(Split, nullptr);
        Outcome.Made.JoinFailure = QStringLiteral("the pieces could not be started");
        return false;
    }
    return true;
}

// One MP3 per chapter, written by as many runs at once as the row may use,
// into a hidden folder of their own.
void RowJob::StartChapters(const OutputChoices &RunChoices)
{
    PartFileFailure Error;
    Folder = PartFolder::Create(OutputDir, &Error);
    if (!Folder) {
        Fail({RowFailure::NotConverted, CannotCreateIn(Error), false});
        return;
    }
    Now = Step::Converting;
    QStringList Titles;
    for (int I = 0; I < Cuts.size(); ++I)
        Titles << ChapterTitle(Cuts[I].Chapter, I + 1);
    const QStringList Names = ChapterFileNames(Titles);
    QList<ChapterOutput> Outputs;
    for (int I = 0; I < Names.size(); ++I) {
        QString Why;
        const auto Index = Folder->AddFile(Names[I], &Why);
        if (!Index) {
            Fail({RowFailure::NotConverted, CannotCreateIn({OutputDir, Why}), false});
            return;
        }
        const auto Through = DescriptorPath(Folder->Descriptor(*Index));
        Outputs << ChapterOutput {Through.value_or(Folder->FilePath(*Index)), Titles[I], I + 1,
                                  ChapterGains.size() > I + 1 ? std::optional(ChapterGains[I + 1])
                                                              : std::nullopt};
    }
    const Mp3Sound Sound = SoundFor(RunChoices, Facts);
    const double Length = SoundLength.value_or(Facts.Duration.value_or(0));
    const QList<ChapterGroup> Groups
        = GroupChapters(Cuts, qint64(std::llround(Length * Sound.Rate)), RunsAllowed);
    const AlbumTags Album = AlbumTagsOf(Video, FileNameOf(Source));
    const std::optional<LoudnessMeasure> AlbumGain
        = ChapterGains.isEmpty() ? std::nullopt : std::optional(ChapterGains.first());
    QList<ChapterSplit::Group> Runs;
    for (const ChapterGroup &Group : Groups) {
        const QStringList Options
            = ChapterRunOptions(RunChoices, Facts, ToolInput(), Cuts, Group,
                                Outputs.mid(Group.First, Group.End - Group.First), Album,
                                Loudness, AlbumGain);
        QList<int> Written;
        for (int I = Group.First; I < Group.End; ++I)
            Written << Folder->Descriptor(I);
        Runs << ChapterSplit::Group {ReadingCommand(Tool->Program(), ToolInput(), Options),
                                     Handed() + Written,
                                     double(Cuts[Group.First].From) / Sound.Rate};
    }
    Outcome.Made.Chapters = Names;
    Chapters = new ChapterSplit(Runs, parent(), this);
    connect(Chapters, &ChapterSplit::Progress, this, [this] { ShowProgress(Chapters->Encoded()); });
    connect(Chapters, &ChapterSplit::LaunchFailed, this, &RowJob::OnLaunchFailed);
    connect(Chapters, &ChapterSplit::Ended, this, &RowJob::JudgeChapters);
    Chapters->Start(RunsAllowed);
}

// Each chapter MP3 must hold sound and be whole. A chapter without sound
// (the sound ends before the length the video states) leaves the video to
// one MP3, which says how far its sound goes.
void RowJob::JudgeChapters(bool Clean, const QStringList &Said, OutputProblem Problem)
{
    Reached = Chapters->ReachedEnd();
    delete std::exchange(Chapters, nullptr);
    const auto Failure = [this](const RowReason &Reason) {
        Fail({RowFailure::NotConverted, Reason, false});
    };
    if (Problem == OutputProblem::DiskFull)
        return Failure({RowReason::DiskFull});
    if (Problem == OutputProblem::FormatRefused)
        return Failure({RowReason::NotAVideo});
    if (Problem == OutputProblem::WriteFailed)
        return Failure({RowReason::Incomplete});
    if (!Clean) {
        const RowReason Reason = FailedRunReason(Said, RowReason::NoSound);
        const bool SoundLost
            = Reason.What == RowReason::ConverterSaid || Reason.What == RowReason::NoSound;
        FailOrTryWithoutPicture({{RowFailure::NotConverted, Reason, false}, SoundLost});
        return;
    }
    for (int I = 0; I < Outcome.Made.Chapters.size(); ++I) {
        std::optional<qint64> Declared;
        const bool HoldsAudio = Folder->Check(I, [&Declared](const QByteArray &Head) {
            Declared = DeclaredLength(Head);
            return HoldsAudioFrame(Head);
        });
        const auto Size = Folder->Size(I);
        if (!HoldsAudio || !Size || *Size == 0) {
            Cuts.clear();
            Folder.reset();
            Outcome.Made.Chapters.clear();
            StartConvert();
            return;
        }
        if (Declared && *Size < *Declared)
            return Failure({RowReason::Incomplete});
    }
    // A hard kill from here on leaves whole MP3s that wait for the rows above.
    Folder->Unmark();
    TellIfCutShort();
    Outcome.Folder = std::move(Folder);
    Folder.reset();
    Finish();
}

QString RowJob::ToolInput() const
{
    const auto Through = Input ? DescriptorPath(Input->Descriptor()) : std::nullopt;
    return Through.value_or(Source);
}

QList<int> RowJob::Handed() const
{
    return Tool->Handed() + (Input ? QList<int> {Input->Descriptor()} : QList<int>());
}

ToolRun *RowJob::NewRun()
{
    Run = new ToolRun(this);
    connect(Run, &ToolRun::LaunchFailed, this, &RowJob::OnLaunchFailed);
    return Run;
}

void RowJob::ForgetRun()
{
    Run->disconnect(this);
    Run->deleteLater();
    Run = nullptr;
}

void RowJob::ReadFactLines(const QStringList &Lines)
{
    // What the row needs is said early; a flood is not kept, but may hide
    // the length.
    for (const QString &Line : Lines) {
        ReadStatedLength(LengthFromAnyLine, Line);
        if (ProbeLines.size() < ProbeLinesKept)
            ProbeLines << Line.left(ProbeLineLength);
    }
}

void RowJob::LearnFacts()
{
    Facts = ReadSourceFacts(std::exchange(ProbeLines, {}));
    Facts.Duration = LengthFromAnyLine.Duration;
    Facts.DurationGuessed = LengthFromAnyLine.DurationGuessed;
    FactsKnown = true;
}

void RowJob::FollowProgress(const QStringList &Lines)
{
    if (!FactsKnown)
        ReadFactLines(Lines);
    KeepTail(Tail, Lines);
    const QString *Status = nullptr;
    for (const QString &Line : Lines) {
        if (Copying() && SaysCopyCounts(Line) && CopyLines.size() < ProbeLinesKept)
            CopyLines << Line.left(ProbeLineLength);
        if (IsStatusLine(Line)) {
            Status = &Line;
            continue;
        }
        const OutputProblem Said = ProblemIn(Line);
        // A full disk explains the other write errors that follow it.
        if (Said != OutputProblem::None
            && (Problem == OutputProblem::None || Said == OutputProblem::DiskFull))
            Problem = Said;
    }
    // The latest status line says where the converter is now.
    if (!Status)
        return;
    if (const auto Time = ParseReachedSeconds(*Status))
        Reached = Time;
    if (const auto Bytes = ParseWrittenBytes(*Status))
        ReportedBytes = Bytes;
    ShowProgress(Reached);
}

void RowJob::ShowProgress(std::optional<double> Encoded)
{
    const auto Percent
        = ProgressAt(Encoded, quint32(std::floor(LengthFromAnyLine.Duration.value_or(0))));
    if (Percent && *Percent != Shown) {
        Shown = *Percent;
        emit Progress(Shown);
    }
}

// A kept MP3 came from a clean exit, holds sound, and was written whole.
void RowJob::Judge(bool ExitedCleanly)
{
    if (!FactsKnown)
        LearnFacts();
    // A copy is settled first (the track's own summary frame gone, its
    // ends stated), then judged as every MP3 is.
    if (Copying() && Problem == OutputProblem::None && ExitedCleanly) {
        SettleCopy();
        return;
    }
    JudgeMp3(ExitedCleanly, std::nullopt);
}

// Anything short of a clean copy (WhyNot, or a flaw) is encoded instead;
// what the disk or the format refused would be refused again, and fails as ever.
void RowJob::JudgeMp3(bool ExitedCleanly, std::optional<QString> WhyNot)
{
    auto Why = Flaw(ExitedCleanly);
    if (Copying() && Problem == OutputProblem::None && Why && !WhyNot)
        WhyNot = NotCopiedCode::DamagedFrames;
    if (WhyNot) {
        EncodeInstead(*WhyNot);
        StartConvert();
        return;
    }
    if (Why) {
        FailOrTryWithoutPicture(std::move(*Why));
        return;
    }
    // The tag as we want it: a valid table of the chapters (or none, as
    // chosen), no container bookkeeping; left as it is when it is so already.
    if (Output->Descriptor() >= 0)
        TidyMp3Tag(Output->Descriptor(),
                   {Choices.Tags, Choices.Marks != OutputChoices::Chapters::None, std::nullopt});
    // A table of contents may stretch the video's stated length past its
    // sound: before calling it cut short, the sound track's own length is asked.
    if (EndsEarly() && Facts.Chapters > 0 && !SoundLengthAsked) {
        StartChapterRead([this] { Settle(); });
        return;
    }
    Settle();
}

// The length the sound is judged against: the sound track's own where it
// was asked for, else the video's; nothing where a length was guessed.
std::optional<double> RowJob::StatedLength() const
{
    if (Facts.DurationGuessed)
        return std::nullopt;
    return SoundLength ? SoundLength : Facts.Duration;
}

bool RowJob::EndsEarly() const
{
    const auto Stated = StatedLength();
    return Stated && Reached && SoundEndsEarly(*Reached, *Stated);
}

// What was made is kept; that it holds less than the stated length is told.
void RowJob::TellIfCutShort()
{
    Outcome.EndsEarly = EndsEarly();
    if (Outcome.EndsEarly)
        Outcome.Warning << RowReason {RowReason::CutShort,
                                      {LengthText(*Reached), LengthText(*StatedLength())}};
}

void RowJob::Settle()
{
    // A hard kill from here on leaves a whole MP3 that waits for the rows
    // above: no sweep may take it for an orphan.
    Output->Unmark();
    TellIfCutShort();
    Outcome.Mp3 = std::move(Output);
    Output.reset();
    Finish();
}

// A picture the converter could not carry (damaged, or a video with no
// frame to take) must not cost the sound: the row goes again without it.
// What the disk or the format refused would be refused again.
void RowJob::FailOrTryWithoutPicture(Flawed Why)
{
    if (Why.SoundLost && !PictureFailure && CarriesPicture(Choices, Facts)) {
        PictureFailure = Why.Why;
        Outcome.Warning << RowReason {RowReason::CoverDropped};
        StartConvert();
        return;
    }
    // Sound that fails without the picture too is the source's fault: the
    // converter's words on the first run stand.
    Fail(Why.SoundLost && PictureFailure ? *PictureFailure : std::move(Why.Why));
}

std::optional<RowJob::Flawed> RowJob::Flaw(bool ExitedCleanly) const
{
    const auto Failure = [](const RowReason &Reason, bool SoundLost = false) {
        return Flawed {{RowFailure::NotConverted, Reason, false}, SoundLost};
    };
    if (Problem == OutputProblem::FormatRefused)
        return Failure({RowReason::NotAVideo});
    // The converter may exit cleanly on a full disk: the file is judged by
    // what it said while writing and by what the MP3 says of itself.
    if (Problem == OutputProblem::DiskFull)
        return Failure({RowReason::DiskFull});
    const auto Size = Output->Size();
    // One look at the bytes: a real frame, and the length the MP3 states.
    std::optional<qint64> Declared;
    const bool HoldsAudio = Output->Check([&Declared](const QByteArray &Head) {
        Declared = DeclaredLength(Head);
        return HoldsAudioFrame(Head);
    });
    if (!ExitedCleanly || !Size || *Size == 0 || !HoldsAudio) {
        const RowReason Reason = FailedRunReason(Tail, RowReason::NoSound);
        // Only the converter's own words may be the picture's fault.
        const bool Retry
            = Reason.What == RowReason::ConverterSaid || Reason.What == RowReason::NoSound;
        return Failure(Reason, Retry && Problem == OutputProblem::None);
    }
    if (Problem == OutputProblem::WriteFailed
        || (ReportedBytes && ShortOfReported(*Size, *ReportedBytes))
        || (Declared && *Size < *Declared))
        return Failure({RowReason::Incomplete});
    return std::nullopt;
}

// Before each run: the converter's name must still lead to the file the
// batch checked and runs. Removed, replaced or written over, the converter
// is lost to the batch, which ends saying so in the words of its refusal to
// start; from the event loop, as a failure to launch is.
bool RowJob::ToolLost()
{
    if (Tool->InPlace())
        return false;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Now != Step::Done)
                Fail({RowFailure::LaunchFailed, {RowReason::ConverterMissing}, true});
        },
        Qt::QueuedConnection);
    return true;
}

void RowJob::OnLaunchFailed(const QString &Reason)
{
    // A converter that is gone, or can no longer be run, fails every row the
    // same way: one message, not one a row.
    const QFileInfo Converter(Tool->Path());
    const bool ToolUsable = Converter.isFile() && Converter.isExecutable();
    Fail({RowFailure::LaunchFailed,
          {RowReason::NotStarted, {Quoted(ShownName(Source)), Reason}},
          !ToolUsable});
}

void RowJob::Fail(RowFailure Why)
{
    StopRun();
    Outcome.Mp3.reset();
    Outcome.Failure = std::move(Why);
    Finish();
}

void RowJob::Finish()
{
    Now = Step::Done;
    Input.reset();
    emit Finished();
}

// The run is stopped and the unkept output removed, whatever the process is
// doing; the process is reaped in the background.
void RowJob::StopRun()
{
    // Its runs are killed and its pieces removed as it goes.
    delete std::exchange(Split, nullptr);
    delete std::exchange(Chapters, nullptr);
    Folder.reset();
    delete std::exchange(ChapterText, nullptr);
    Input.reset();
    // Only a converter told the name can make the file again by that name.
    const QString Part = Output && !HandedPath(*Output) ? Output->Path() : QString();
    Output.reset();
    ToolRun *Stopped = std::exchange(Run, nullptr);
    if (!Stopped)
        return;
    // The killed run outlives this job, which may go at once; it is reaped
    // by itself, or with the batch. A converter killed while opening its
    // output may create it again after it was removed (and elsewhere a
    // running one keeps it from going): what is left under our own hidden
    // name goes once the converter has.
    LetEnd(Stopped, parent(), [Part] {
        if (!Part.isEmpty())
            QFile::remove(Part);
    });
}
