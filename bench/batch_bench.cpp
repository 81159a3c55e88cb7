// How close a batch through the window, and through the terminal mode, comes
// to running the converter by hand.
//
// For each workload it times, rotating who goes first round by round:
//   one-at-a-time - for each file the probe and then the convert command line,
//                   one file after another, by a plain process launcher;
//   parallel      - the same two runs per file, N files in flight at once;
//   program       - the real window (offscreen) with its dialogs scripted and
//                   N jobs, from the press of "Convert to MP3" until idle mode
//                   returns;
//   terminal      - "tunelift --convert --quiet" with N jobs, as a process of
//                   its own, from its start until it exits.
// It prints the median of each, the ratios program / one-at-a-time,
// program / parallel and terminal / parallel, the terminal mode's peak
// resident size, the worst lateness of a 10 ms timer while the window
// worked (how long its event loop was kept from running), and memory: peak
// resident size, and resident size after a 10-row and after a 1000-row batch.
// The short clips also go through Debian's own ffmpeg, N at a time: the
// figure the shipped converter is measured against.
// One long video: the terminal mode with 1 and N jobs against one convert
// run of it. Start-up: the terminal mode with nothing to do, and the window
// to its first paint.
//
// Then, on the short clips, what each quality and loudness mode costs
// against Standard through the terminal mode.
//
// A lecture of an hour in 12 chapters: one MP3 per chapter with N jobs
// against one convert run of the whole, and their sizes.
//
// A 5-minute Xvid AVI with MP3 sound, and one MKV: --quality copy against standard.
//
// Usage: batch_bench [--rounds N] [--jobs N] [--skip-short] [--skip-long] [--skip-staying]
//                    [--skip-choices] [--skip-chapters] [--skip-copy] [--skip-start]
//                    [--one-long-only]
// (--one-long-only: of the long videos, the one video alone, not the three.)

#include "batch.h"
#include "commands.h"
#include "diskpaths.h"
#include "mp3file.h"
#include "names.h"
#include "playback.h"
#include "procstatus.h"
#include "segments.h"
#include "splitrun.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

QTextStream Out(stdout);

double Median(QList<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const qsizetype N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

long ResidentKiB()
{
    return StatusKiB("VmRSS");
}

long PeakResidentKiB()
{
    return StatusKiB("VmHWM");
}

// Which converter the figures are of: its own version line, and how the
// build made it.
QString ConverterMeasured()
{
    const QString Tool = BuiltTool().AppDir + ToolFileName;
    QProcess Version;
    Version.start(Tool, {"-version"});
    const QString Line = Version.waitForFinished(30000)
        ? QString::fromUtf8(Version.readAllStandardOutput()).section('\n', 0, 0)
        : QStringLiteral("no answer to -version");
    return QStringLiteral("converter: %1, %2 (%3)")
        .arg(Tool, Line.section(QLatin1String(" Copyright"), 0, 0),
             TUNELIFT_CONVERTER_BUILT ? QStringLiteral("built from Debian's source")
                                      : QStringLiteral("a copy of Debian's ffmpeg"));
}

QString BareTarget(const QString &OutDir, const QString &Source)
{
    return OutDir + "/" + ChangeExtension(FileNameOf(Source), ".mp3");
}

void ClearFolder(const QString &Path)
{
    QDir Dir(Path);
    for (const QString &Name : EntriesOf(Path))
        Dir.remove(Name);
    if (!EntriesOf(Path).isEmpty())
        qFatal("could not empty %s", qPrintable(Path));
}

// Every MP3 holds audio and sits in OutDir, and nothing else was left there:
// a figure from runs that failed or strayed would flatter whoever made it.
void CheckMp3s(const QStringList &Mp3s, const QString &OutDir)
{
    const QString Folder = QFileInfo(OutDir).canonicalFilePath();
    QSet<QString> Names;
    for (const QString &Mp3 : Mp3s) {
        const QFileInfo Info(Mp3);
        if (Info.canonicalPath() != Folder || !FileHoldsAudio(Mp3))
            qFatal("no MP3 with audio at %s", qPrintable(Mp3));
        Names << Info.fileName();
    }
    const QStringList Found = EntriesOf(OutDir);
    if (Found.size() != Names.size())
        qFatal("%s holds %s, expected %lld MP3s", qPrintable(OutDir), qPrintable(Found.join(", ")),
               qlonglong(Names.size()));
}

// Starts Command with its output read and dropped; Then runs once it ended.
void Launch(const ToolCommand &Command, std::function<void()> Then)
{
    auto *Tool = new QProcess;
    Tool->setProcessChannelMode(QProcess::MergedChannels);
    Tool->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(Tool, &QProcess::readyRead, Tool, [Tool] { Tool->readAll(); });
    QObject::connect(Tool, &QProcess::errorOccurred, Tool, [Command](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart)
            qFatal("could not start %s", qPrintable(Command.Text));
    });
    QObject::connect(Tool, &QProcess::finished, Tool, [Tool, Then = std::move(Then)] {
        Tool->deleteLater();
        Then();
    });
    Tool->start(Command.Program, Command.Arguments);
}

// The converter alone, driven by its finished signals: for each file its
// probe and then its convert, up to Jobs files in flight, the next file
// started the moment one ends. With one job it is the one-at-a-time loop.
class BareLoop
{
public:
    BareLoop(const QString &ToolPath, const QStringList &Sources, const QString &OutDir, int Jobs)
        : ToolPath(ToolPath)
        , Sources(Sources)
        , OutDir(OutDir)
        , Jobs(Jobs)
    { }

    // Seconds from the first start until the last run ended.
    double Time()
    {
        QElapsedTimer Clock;
        Clock.start();
        for (int I = 0; I < Jobs; ++I)
            StartNextFile();
        if (InFlight > 0)
            Loop.exec();
        return Clock.nsecsElapsed() / 1e9;
    }

    QStringList Targets() const
    {
        QStringList Result;
        for (const QString &Source : Sources)
            Result << BareTarget(OutDir, Source);
        return Result;
    }

private:
    void StartNextFile()
    {
        if (Next == Sources.size())
            return;
        const QString Source = Sources[Next++];
        ++InFlight;
        Launch(ProbeCommand(ToolPath, Source), [this, Source] {
            Launch(ConvertCommand(ToolPath, Source, BareTarget(OutDir, Source)),
                   [this] { FileEnded(); });
        });
    }

    void FileEnded()
    {
        --InFlight;
        StartNextFile();
        if (InFlight == 0)
            Loop.quit();
    }

    const QString ToolPath;
    const QStringList Sources;
    const QString OutDir;
    const int Jobs;
    int Next = 0;
    int InFlight = 0;
    QEventLoop Loop;
};

// The converter the build shipped.
QString Shipped()
{
    return BuiltTool().AppDir + ToolFileName;
}

double TimeBare(const QStringList &Sources, const QString &OutDir, int Jobs,
                const QString &ToolPath = Shipped())
{
    BareLoop Bare(ToolPath, Sources, OutDir, Jobs);
    const double Seconds = Bare.Time();
    // The last runs' deleteLater may still wait for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CheckMp3s(Bare.Targets(), OutDir);
    return Seconds;
}

struct ProgramRun {
    double Seconds = 0;
    double WorstStallMs = 0;
};

// A 10 ms heartbeat: how late it fires is how long the event loop was blocked.
class StallMeter
{
public:
    StallMeter()
    {
        Heartbeat.setInterval(10);
        Heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Heartbeat, &QTimer::timeout, [this] {
            Worst = std::max(Worst, Beat.nsecsElapsed() / 1e6 - 10);
            Beat.restart();
        });
        Beat.start();
        Heartbeat.start();
    }
    double WorstMs() const { return Worst; }

private:
    QElapsedTimer Beat;
    QTimer Heartbeat;
    double Worst = 0;
};

// The whole program: a window, its list filled, "Convert to MP3" pressed.
ProgramRun Program(const QStringList &Sources, const QString &OutDir, int Jobs)
{
    if (!EntriesOf(OutDir).isEmpty())
        qFatal("%s is not empty before a program round", qPrintable(OutDir));
    WindowFixture W;
    W.Batch.SetJobs(Jobs);
    W.Add(Sources);

    QElapsedTimer Clock;
    Clock.start();
    StallMeter Stalls;
    W.Convert(OutDir);
    while (!W.Idle())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const ProgramRun Result {Clock.nsecsElapsed() / 1e9, Stalls.WorstMs()};

    const QStringList Mp3s = ResultsOf(W.Form);
    if (Mp3s.size() != Sources.size() || Mp3s.contains(QString()))
        qFatal("not every row was converted: %s", qPrintable(W.UserDialogs.Texts().join(" | ")));
    CheckMp3s(Mp3s, OutDir);
    return Result;
}

QStringList MakeClips(const QString &Dir, const QString &Stem, int Count, double Seconds)
{
    const QString First = Dir + "/" + Stem + "0001.mp4";
    if (!MakeMedia(First, Seconds, {"-c:v", "mpeg4", "-c:a", "aac"}))
        qFatal("could not make %s", qPrintable(First));
    QStringList Clips {First};
    for (int I = 2; I <= Count; ++I) {
        const QString Copy = Dir + QStringLiteral("/%1%2.mp4").arg(Stem).arg(I, 4, 10, QChar('0'));
        QFile::copy(First, Copy);
        Clips << Copy;
    }
    return Clips;
}

// The terminal mode, as a user would run it: its time, and its peak
// resident size, read from /proc until it exits (the high-water mark only
// grows, so the last reading is its peak).
struct TerminalRun {
    double Seconds = 0;
    long PeakKiB = 0;
};

// OneMp3Each: each source's MP3 is checked (a video cut at its chapters
// makes a folder instead).
TerminalRun Terminal(const QStringList &Sources, const QString &OutDir, int Jobs,
                     const QStringList &Choices = {}, bool OneMp3Each = true)
{
    QProcess Run;
    Run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop Loop;
    QTimer Sample;
    long Peak = 0;
    QObject::connect(&Sample, &QTimer::timeout, [&Run, &Peak] {
        QFile Status(QStringLiteral("/proc/%1/status").arg(Run.processId()));
        if (!Status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &Line : Status.readAll().split('\n'))
            if (Line.startsWith("VmHWM:"))
                Peak = std::max(Peak, Line.mid(6).trimmed().split(' ').first().toLong());
    });
    QObject::connect(&Run, &QProcess::finished, &Loop, &QEventLoop::quit);
    QElapsedTimer Clock;
    Clock.start();
    Run.start(
        QStringLiteral(TUNELIFT_BUILD_DIR "/tunelift"),
        QStringList {"--convert", "--quiet", "--jobs", QString::number(Jobs), "--output", OutDir}
            + Choices + Sources);
    Sample.start(20);
    Loop.exec();
    const double Seconds = Clock.nsecsElapsed() / 1e9;
    if (Run.exitStatus() != QProcess::NormalExit || Run.exitCode() != 0)
        qFatal("the terminal mode failed with status %d", Run.exitCode());
    QStringList Mp3s;
    for (const QString &Source : Sources)
        Mp3s << BareTarget(OutDir, Source);
    if (OneMp3Each)
        CheckMp3s(Mp3s, OutDir);
    return {Seconds, Peak};
}

enum Side { OneAtATime, Parallel, DebiansParallel, Whole, InTerminal, SideCount };

struct Figures {
    std::array<QList<double>, SideCount> Seconds;
    double WorstStallMs = 0;
    long TerminalPeakKiB = 0;
};

void Turn(Side Who, const QStringList &Sources, const QString &OutDir, int Jobs, Figures &Into)
{
    if (Who == Whole) {
        const ProgramRun Run = Program(Sources, OutDir, Jobs);
        Into.Seconds[Whole] << Run.Seconds;
        Into.WorstStallMs = std::max(Into.WorstStallMs, Run.WorstStallMs);
    } else if (Who == InTerminal) {
        const TerminalRun Run = Terminal(Sources, OutDir, Jobs);
        Into.Seconds[InTerminal] << Run.Seconds;
        Into.TerminalPeakKiB = std::max(Into.TerminalPeakKiB, Run.PeakKiB);
    } else if (Who == DebiansParallel) {
        Into.Seconds[Who] << TimeBare(Sources, OutDir, Jobs, QStringLiteral(TUNELIFT_FFMPEG));
    } else {
        Into.Seconds[Who] << TimeBare(Sources, OutDir, Who == Parallel ? Jobs : 1);
    }
    ClearFolder(OutDir);
}

void Report(const QString &Name, const Figures &Got, int Rounds)
{
    const double One = Median(Got.Seconds[OneAtATime]), Many = Median(Got.Seconds[Parallel]),
                 Prog = Median(Got.Seconds[Whole]), Term = Median(Got.Seconds[InTerminal]);
    Out << QStringLiteral("%1: one-at-a-time %2 s, parallel %3 s, program %4 s; program / "
                          "one-at-a-time %5, program / parallel %6; worst event-loop stall %7 ms "
                          "(median of %8 rounds)\n")
               .arg(Name, -22)
               .arg(One, 0, 'f', 3)
               .arg(Many, 0, 'f', 3)
               .arg(Prog, 0, 'f', 3)
               .arg(Prog / One, 0, 'f', 3)
               .arg(Prog / Many, 0, 'f', 3)
               .arg(Got.WorstStallMs, 0, 'f', 1)
               .arg(Rounds);
    Out << QStringLiteral("%1  terminal mode %2 s; terminal / parallel %3; its peak resident "
                          "memory %4 KiB\n")
               .arg(QString(), -22)
               .arg(Term, 0, 'f', 3)
               .arg(Term / Many, 0, 'f', 3)
               .arg(Got.TerminalPeakKiB);
    const double Debians = Median(Got.Seconds[DebiansParallel]);
    Out << QStringLiteral("%1  parallel with Debian's ffmpeg %2 s; program / it %3, terminal / "
                          "it %4\n")
               .arg(QString(), -22)
               .arg(Debians, 0, 'f', 3)
               .arg(Prog / Debians, 0, 'f', 3)
               .arg(Term / Debians, 0, 'f', 3);
    Out.flush();
}

void Workload(const QString &Name, const QStringList &Sources, int Rounds, int Jobs,
              const QString &OutDir)
{
    Figures Got;
    for (int Round = 0; Round < Rounds; ++Round) {
        // Who goes first rotates every round, so that a warm cache or a busy
        // neighbour favours no side.
        for (int Step = 0; Step < SideCount; ++Step)
            Turn(Side((Round + Step) % SideCount), Sources, OutDir, Jobs, Got);
    }
    Report(Name, Got, Rounds);
}

// One run of Command, by a plain process launcher: its seconds.
double TimedRun(const ToolCommand &Command)
{
    QElapsedTimer Clock;
    Clock.start();
    QEventLoop Loop;
    Launch(Command, [&Loop] { Loop.quit(); });
    Loop.exec();
    const double Seconds = Clock.nsecsElapsed() / 1e9;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Seconds;
}

// One convert run of Source into OutDir, by a plain process launcher: its seconds.
double BareRun(const QString &Source, const QString &OutDir)
{
    return TimedRun(ConvertCommand(Shipped(), Source, BareTarget(OutDir, Source)));
}

// The parts of a split convert of Source (Seconds long) in Jobs pieces, each
// timed alone: the probe, the slowest piece and the seconds of sound it
// read, and the join of all pieces.
struct SplitParts {
    double Probe = 0;
    double Piece = 0;
    double PieceSound = 0;
    double Join = 0;
};

SplitParts TimeSplitParts(const QString &Source, double Seconds, int Jobs, const QString &OutDir)
{
    const int Rate = 48000;
    const QList<SoundPiece> Plan = PlanPieces(Seconds, Rate, Jobs);
    // A bare convert run's output options, between its source and its target.
    const QStringList Options = ConvertCommand(Shipped(), Source, "x.mp3").Arguments.mid(4, 7);
    SplitParts Got;
    Got.Probe = TimedRun(ProbeCommand(Shipped(), Source));
    QList<QFile *> Files;
    for (int I = 0; I < Plan.size(); ++I) {
        const QString Target = OutDir + QStringLiteral("/piece%1.mp3").arg(I);
        ToolCommand Command = ConvertCommand(
            Shipped(), Source, Target,
            PieceOptions(Options, Options, Rate, Plan[I], I == 0, I == Plan.size() - 1));
        // The bench's clips are MP4s: the pieces after the first seek.
        Command = SeekingCommand(Command, Plan[I], Rate);
        const double Took = TimedRun(Command);
        if (Took > Got.Piece) {
            Got.Piece = Took;
            const double Ends = Plan[I].To ? double(*Plan[I].To) / Rate : Seconds;
            Got.PieceSound = Ends - double(SeekSecond(Plan[I], Rate));
        }
        Files << new QFile(Target);
        if (!Files.last()->open(QIODevice::ReadOnly))
            qFatal("no piece %s", qPrintable(Target));
    }
    QFile Joined(OutDir + "/joined.mp3");
    if (!Joined.open(QIODevice::ReadWrite | QIODevice::Truncate))
        qFatal("could not write %s", qPrintable(Joined.fileName()));
    QElapsedTimer Clock;
    Clock.start();
    {
        PieceJoiner Joiner(::dup(Joined.handle()));
        for (int I = 0; I < Plan.size(); ++I)
            if (const auto Why = Joiner.Add(Files[I]->handle(), Plan[I], I))
                qFatal("the join failed: %s", qPrintable(*Why));
        if (const auto Why = Joiner.Finish())
            qFatal("the join failed: %s", qPrintable(*Why));
    }
    Got.Join = Clock.nsecsElapsed() / 1e9;
    qDeleteAll(Files);
    return Got;
}

// One long video: the terminal mode with one job and with Jobs, against one
// bare convert run of the whole file: how much of the machine one file uses.
// Then what more cores would make of it, modelled from the parts of a split
// timed one by one: the probe, a piece (its start-up taken as the probe's,
// the rest in proportion to the sound it reads) and the join after the last
// piece (the whole join: pieces of equal length end together).
void OneLong(const QString &Source, int Rounds, int Jobs, const QString &OutDir)
{
    const double Seconds = 600;
    QList<double> Bare, One, Many, Probe, PerSecond, Join;
    for (int Round = 0; Round < Rounds; ++Round) {
        const SplitParts Parts = TimeSplitParts(Source, Seconds, Jobs, OutDir);
        ClearFolder(OutDir);
        Probe << Parts.Probe;
        PerSecond << (Parts.Piece - Parts.Probe) / Parts.PieceSound;
        Join << Parts.Join;
        for (int Step = 0; Step < 3; ++Step) {
            switch ((Round + Step) % 3) {
            case 0:
                Bare << BareRun(Source, OutDir);
                break;
            case 1:
                One << Terminal({Source}, OutDir, 1).Seconds;
                break;
            default:
                Many << Terminal({Source}, OutDir, Jobs).Seconds;
                break;
            }
            ClearFolder(OutDir);
        }
    }
    const double Whole = Median(Bare);
    Out << QStringLiteral("one video of 10 minutes: one convert run %1 s; terminal, 1 job %2 s "
                          "(/ run %3); %4 jobs %5 s (/ run %6) (median of %7)\n")
               .arg(Whole, 0, 'f', 3)
               .arg(Median(One), 0, 'f', 3)
               .arg(Median(One) / Whole, 0, 'f', 3)
               .arg(Jobs)
               .arg(Median(Many), 0, 'f', 3)
               .arg(Median(Many) / Whole, 0, 'f', 3)
               .arg(Rounds);
    QStringList Modelled;
    for (const int Cores : {4, 8, 16}) {
        const SoundPiece Middle = PlanPieces(Seconds, 48000, Cores).value(1);
        const double Read
            = double(Middle.To.value_or(0)) / 48000 - double(SeekSecond(Middle, 48000));
        const double Piece = Median(Probe) + Median(PerSecond) * Read;
        const double Time = Median(Probe) + Piece + Median(Join);
        Modelled << QStringLiteral("%1 cores %2 s (/ run %3)")
                        .arg(Cores)
                        .arg(Time, 0, 'f', 3)
                        .arg(Time / Whole, 0, 'f', 3);
    }
    Out << QStringLiteral("%1  modelled, probe %2 s + piece + join %3 s: %4\n")
               .arg(QString(), -22)
               .arg(Median(Probe), 0, 'f', 3)
               .arg(Median(Join), 0, 'f', 3)
               .arg(Modelled.join(QStringLiteral("; ")));
    Out.flush();
}

// A lecture of an hour in 12 chapters: one MP3 per chapter with Jobs jobs,
// against one convert run of the whole; and the chapter MP3s' total size
// against the one MP3's (each chapter MP3 carries its own tag and header).
void TwelveChapters(const QString &Dir, int Rounds, int Jobs, const QString &OutDir)
{
    const QString Meta = Dir + "/chapters.txt";
    QFile Text(Meta);
    if (!Text.open(QIODevice::WriteOnly))
        qFatal("could not write %s", qPrintable(Meta));
    Text.write(";FFMETADATA1\ntitle=A Lecture\n");
    for (int I = 0; I < 12; ++I)
        Text.write(QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=Part %3\n")
                       .arg(I * 300000)
                       .arg((I + 1) * 300000)
                       .arg(I + 1)
                       .toUtf8());
    Text.close();
    const QString Source = Dir + "/lecture.mp4";
    if (!MakeMedia(Source, 3600,
                   {"-i", Meta, "-map", "0", "-map", "1", "-map_chapters", "2", "-c:v", "mpeg4",
                    "-c:a", "aac"}))
        qFatal("could not make %s", qPrintable(Source));
    QList<double> Bare, Split;
    qint64 WholeBytes = 0, ChapterBytes = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        for (int Step = 0; Step < 2; ++Step) {
            if ((Round + Step) % 2 == 0) {
                Bare << BareRun(Source, OutDir);
                WholeBytes = QFileInfo(BareTarget(OutDir, Source)).size();
            } else {
                Split << Terminal({Source}, OutDir, Jobs, {"--chapters", "split"}, false).Seconds;
                const QDir Folder(OutDir + "/lecture");
                const QStringList Names = Folder.entryList({"*.mp3"}, QDir::Files);
                if (Names.size() != 12)
                    qFatal("expected 12 chapter MP3s in %s", qPrintable(Folder.path()));
                ChapterBytes = 0;
                for (const QString &Name : Names) {
                    if (!FileHoldsAudio(Folder.filePath(Name)))
                        qFatal("no sound in %s", qPrintable(Name));
                    ChapterBytes += QFileInfo(Folder.filePath(Name)).size();
                }
                QDir(Folder).removeRecursively();
            }
            ClearFolder(OutDir);
        }
    }
    const double Whole = Median(Bare);
    Out << QStringLiteral("one video of 60 minutes in 12 chapters: one convert run %1 s; "
                          "--chapters split, %2 jobs %3 s (/ run %4); chapter MP3s %5 bytes "
                          "against one MP3's %6 (%7 %) (median of %8)\n")
               .arg(Whole, 0, 'f', 3)
               .arg(Jobs)
               .arg(Median(Split), 0, 'f', 3)
               .arg(Median(Split) / Whole, 0, 'f', 3)
               .arg(ChapterBytes)
               .arg(WholeBytes)
               .arg(100.0 * (ChapterBytes - WholeBytes) / qMax<qint64>(WholeBytes, 1), 0, 'f', 2)
               .arg(Rounds);
    Out.flush();
}

// A 5-minute Xvid AVI with MP3 sound, and the same in Matroska (whose
// copy's summary frame is rewritten): its frames taken over as they are,
// against encoding them at Standard (split over the cores as ever), through
// the terminal mode, rotating which goes first.
void CopyCost(const QString &Dir, int Rounds, int Jobs, const QString &OutDir)
{
    const struct {
        QString Name;
        QString Said;
        QStringList Video;
    } Sources[] = {{"xvid.avi", "Xvid AVI", {"-c:v", "mpeg4", "-vtag", "XVID"}},
                   {"film.mkv", "MKV", {"-c:v", "mpeg4"}}};
    for (const auto &Made : Sources) {
        const QString Source = Dir + "/" + Made.Name;
        if (!MakeMedia(Source, 300, Made.Video + QStringList {"-c:a", "libmp3lame"}))
            qFatal("could not make %s", qPrintable(Source));
        QList<double> Copy, Standard;
        for (int Round = 0; Round < Rounds; ++Round) {
            for (int Step = 0; Step < 2; ++Step) {
                const bool Copying = (Round + Step) % 2 == 0;
                (Copying ? Copy : Standard)
                    << Terminal({Source}, OutDir, Jobs,
                                {"--quality", Copying ? "copy" : "standard"})
                           .Seconds;
                ClearFolder(OutDir);
            }
        }
        Out << QStringLiteral("one %1 of 5 minutes with MP3 sound: --quality copy %2 s, "
                              "standard %3 s, copy / standard %4 (median of %5)\n")
                   .arg(Made.Said)
                   .arg(Median(Copy), 0, 'f', 3)
                   .arg(Median(Standard), 0, 'f', 3)
                   .arg(Median(Copy) / Median(Standard), 0, 'f', 3)
                   .arg(Rounds);
        Out.flush();
    }
}

// Notes the first paint of a widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &Watched) { Watched.installEventFilter(this); }
    bool Seen = false;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        Seen = Seen || Event->type() == QEvent::Paint;
        return false;
    }
};

// Start-up: the terminal mode with nothing to do (an empty folder), and the
// window from its construction to its first paint.
void StartUp(const QString &EmptyDir, int Rounds)
{
    QList<double> Terminal, Window;
    for (int Round = 0; Round < Rounds * 3; ++Round) {
        QProcess Run;
        QElapsedTimer Clock;
        Clock.start();
        Run.start(QStringLiteral(TUNELIFT_BUILD_DIR "/tunelift"),
                  {"--convert", "--quiet", "--output", EmptyDir, EmptyDir});
        Run.waitForFinished(60000);
        Terminal << Clock.nsecsElapsed() / 1e6;

        Clock.restart();
        WindowFixture W;
        PaintWatch Painted(W.Form);
        W.Form.show();
        while (!Painted.Seen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Window << Clock.nsecsElapsed() / 1e6;
    }
    Out << QStringLiteral("start-up: terminal mode with nothing to do %1 ms, window to its "
                          "first paint %2 ms (median of %3)\n")
               .arg(Median(Terminal), 0, 'f', 1)
               .arg(Median(Window), 0, 'f', 1)
               .arg(Rounds * 3);
    Out.flush();
}

void Staying(const QString &MediaDir, int Jobs, const QString &OutDir)
{
    const QStringList Tiny = MakeClips(MediaDir, "tiny", 1000, 1);
    Program(Tiny.mid(0, 10), OutDir, Jobs);
    ClearFolder(OutDir);
    const long After10 = ResidentKiB();
    const ProgramRun Thousand = Program(Tiny, OutDir, Jobs);
    const long After1000 = ResidentKiB();
    ClearFolder(OutDir);
    Out << QStringLiteral("1000 rows of 1 s: %1 s; resident after 10 rows %2 KiB, after 1000 "
                          "rows %3 KiB (difference %4 KiB)\n")
               .arg(Thousand.Seconds, 0, 'f', 1)
               .arg(After10)
               .arg(After1000)
               .arg(After1000 - After10);
}

// What each quality and loudness costs against Standard, through the
// terminal mode on the same clips, rotating which goes first.
void ChoicesCost(const QStringList &Sources, int Rounds, int Jobs, const QString &OutDir)
{
    const QList<QStringList> Modes = {
        {},
        {"--quality", "v0"},
        {"--quality", "v2"},
        {"--quality", "v6"},
        {"--quality", "320k"},
        {"--loudness", "replaygain"},
        {"--loudness", "even"},
    };
    QList<QList<double>> Seconds(Modes.size());
    for (int Round = 0; Round < Rounds; ++Round) {
        for (int Step = 0; Step < Modes.size(); ++Step) {
            const int Mode = (Round + Step) % int(Modes.size());
            Seconds[Mode] << Terminal(Sources, OutDir, Jobs, Modes[Mode]).Seconds;
            ClearFolder(OutDir);
        }
    }
    const double Standard = Median(Seconds[0]);
    for (int Mode = 0; Mode < Modes.size(); ++Mode)
        Out << QStringLiteral("choices, 20 clips of 10 s: %1 %2 s, / standard %3 (median of %4)\n")
                   .arg(Modes[Mode].isEmpty() ? QStringLiteral("standard") : Modes[Mode].join(' '),
                        -22)
                   .arg(Median(Seconds[Mode]), 0, 'f', 3)
                   .arg(Median(Seconds[Mode]) / Standard, 0, 'f', 3)
                   .arg(Rounds);
    Out.flush();
}

// The positive number after Name, Default when Name is absent.
int CountOption(const QStringList &Args, const QString &Name, int Default)
{
    const int At = Args.indexOf(Name);
    if (At < 0)
        return Default;
    const int Value = Args.value(At + 1).toInt();
    if (Value < 1)
        qFatal("%s wants a number of at least 1", qPrintable(Name));
    return Value;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Batches here end in an inactive window; they must not notify the desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tunelift-bench");
    QApplication App(argc, argv);
    const QStringList Args = App.arguments();
    // Six rounds let each side go first twice.
    const int Rounds = CountOption(Args, "--rounds", 6);
    const int Jobs = CountOption(Args, "--jobs", ConversionBatch::DefaultJobs());
    Out << ConverterMeasured() << '\n';
    Out << QStringLiteral("cores (ideal thread count): %1, jobs: %2\n")
               .arg(QThread::idealThreadCount())
               .arg(Jobs);

    QTemporaryDir Media, OutDir;
    Out << "Making media...\n";
    Out.flush();
    if (!Args.contains("--skip-short") || !Args.contains("--skip-choices")) {
        const QStringList Short = MakeClips(Media.path(), "short", 20, 10);
        if (!Args.contains("--skip-short"))
            Workload("20 clips of 10 s", Short, Rounds, Jobs, OutDir.path());
        if (!Args.contains("--skip-choices"))
            ChoicesCost(Short, Rounds, Jobs, OutDir.path());
    }
    if (!Args.contains("--skip-long")) {
        const QStringList Long = MakeClips(Media.path(), "long", 3, 600);
        OneLong(Long.first(), Rounds, Jobs, OutDir.path());
        if (!Args.contains("--one-long-only"))
            Workload("3 clips of 10 minutes", Long, Rounds, Jobs, OutDir.path());
    }
    if (!Args.contains("--skip-chapters"))
        TwelveChapters(Media.path(), Rounds, Jobs, OutDir.path());
    if (!Args.contains("--skip-copy"))
        CopyCost(Media.path(), Rounds, Jobs, OutDir.path());
    if (!Args.contains("--skip-start")) {
        QTemporaryDir Empty;
        StartUp(Empty.path(), Rounds);
    }
    if (!Args.contains("--skip-staying"))
        Staying(Media.path(), Jobs, OutDir.path());
    Out << QStringLiteral("peak resident memory: %1 KiB\n").arg(PeakResidentKiB());
    return 0;
}
