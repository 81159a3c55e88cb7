// How close a batch through the window comes to running the converter by hand.
//
// For each workload it times, alternating round by round:
//   bare    - for each file the probe and then the convert command line, run
//             back to back by a plain process launcher;
//   program - the real window (offscreen) with its dialogs scripted, from the
//             press of "Convert to MP3" until idle mode returns.
// It prints the median of each, their ratio, the worst lateness of a 10 ms
// timer while the window worked (how long its event loop was kept from
// running), and memory: peak resident size, and resident size after a
// 10-row and after a 1000-row batch.
//
// Usage: batch_bench [--rounds N] [--skip-short] [--skip-long] [--skip-staying]

#include "playback.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QTextStream Out(stdout);

double Median(QList<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const qsizetype N = Values.size();
    return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// A "VmRSS" or "VmHWM" figure of this process, in KiB.
long StatusKiB(const QByteArray &Field)
{
    QFile Status("/proc/self/status");
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith(Field + ':'))
            return Line.mid(Field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long ResidentKiB()
{
    return StatusKiB("VmRSS");
}

long PeakResidentKiB()
{
    return StatusKiB("VmHWM");
}

void Run(const ToolCommand &Command)
{
    QProcess Tool;
    Tool.setProcessChannelMode(QProcess::MergedChannels);
    Tool.setStandardInputFile(QProcess::nullDevice());
    Tool.start(Command.Program, Command.Arguments);
    Tool.waitForFinished(-1);
    Tool.readAll();
}

// The converter alone: two runs per file, nothing in between.
double BareLoop(const QStringList &Sources, const QString &OutDir)
{
    const QString ToolPath = BuiltTool().AppDir + ToolFileName;
    QElapsedTimer Clock;
    Clock.start();
    for (const QString &Source : Sources) {
        Run(ProbeCommand(ToolPath, Source));
        Run(ConvertCommand(ToolPath, Source,
                           OutDir + "/" + ChangeExtension(FileNameOf(Source), ".mp3")));
    }
    return Clock.nsecsElapsed() / 1e9;
}

struct ProgramRun {
    double Seconds = 0;
    double WorstStallMs = 0;
    long ResidentAfterKiB = 0;
};

// The whole program: a window, its list filled, "Convert to MP3" pressed.
ProgramRun Program(const QStringList &Sources, const QString &OutDir)
{
    ScriptedDialogs UserDialogs;
    Playback Audio("dummy");
    TMP4Form Form(UserDialogs, Audio, BuiltTool());
    Form.show();
    UserDialogs.FileAnswers << Sources;
    Form.AddToolButton->click();
    UserDialogs.FolderAnswers << OutDir;

    // A 10 ms heartbeat: how late it fires is how long the loop was blocked.
    QElapsedTimer Beat;
    double Worst = 0;
    QTimer Heartbeat;
    Heartbeat.setInterval(10);
    Heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Heartbeat, &QTimer::timeout, [&] {
        Worst = std::max(Worst, Beat.nsecsElapsed() / 1e6 - 10);
        Beat.restart();
    });

    QElapsedTimer Clock;
    Clock.start();
    Beat.start();
    Heartbeat.start();
    Form.ConvertToolButton->click();
    while (!IsIdle(Form))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ProgramRun Result {Clock.nsecsElapsed() / 1e9, Worst, 0};
    Heartbeat.stop();

    for (int Row = 0; Row < Form.ListView->rowCount(); ++Row) {
        if (Form.ResultOf(Row).isEmpty())
            qFatal("row %d was not converted: %s", Row,
                   qPrintable(UserDialogs.Texts().join(" | ")));
    }
    return Result;
}

void ClearFolder(const QString &Path)
{
    QDir Dir(Path);
    for (const QString &Name : Dir.entryList(QDir::Files))
        Dir.remove(Name);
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

void Workload(const QString &Name, const QStringList &Sources, int Rounds, const QString &OutDir)
{
    QList<double> Bare, Whole;
    double Stall = 0;
    for (int Round = 0; Round < Rounds; ++Round) {
        // Who goes first swaps every round, so that a warm cache or a busy
        // neighbour favours neither side.
        for (const bool BareTurn : {Round % 2 == 0, Round % 2 != 0}) {
            if (BareTurn) {
                Bare << BareLoop(Sources, OutDir);
            } else {
                const ProgramRun Run = Program(Sources, OutDir);
                Whole << Run.Seconds;
                Stall = std::max(Stall, Run.WorstStallMs);
            }
            ClearFolder(OutDir);
        }
    }
    const double A = Median(Bare), B = Median(Whole);
    Out << QStringLiteral("%1: bare %2 s, program %3 s, ratio %4, worst event-loop stall %5 ms "
                          "(median of %6 rounds)\n")
               .arg(Name, -22)
               .arg(A, 0, 'f', 3)
               .arg(B, 0, 'f', 3)
               .arg(B / A, 0, 'f', 3)
               .arg(Stall, 0, 'f', 1)
               .arg(Rounds);
    Out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList Args = App.arguments();
    const int RoundsAt = Args.indexOf("--rounds");
    const int Rounds = RoundsAt > 0 ? Args.value(RoundsAt + 1).toInt() : 5;

    QTemporaryDir Media, OutDir;
    Out << "Making media...\n";
    Out.flush();
    if (!Args.contains("--skip-short")) {
        const QStringList Short = MakeClips(Media.path(), "short", 20, 10);
        Workload("20 clips of 10 s", Short, Rounds, OutDir.path());
    }

    if (!Args.contains("--skip-long")) {
        const QStringList Long = MakeClips(Media.path(), "long", 3, 600);
        Workload("3 clips of 10 minutes", Long, Rounds, OutDir.path());
    }

    if (!Args.contains("--skip-staying")) {
        const QStringList Tiny = MakeClips(Media.path(), "tiny", 1000, 1);
        Program(Tiny.mid(0, 10), OutDir.path());
        ClearFolder(OutDir.path());
        const long After10 = ResidentKiB();
        const ProgramRun Thousand = Program(Tiny, OutDir.path());
        const long After1000 = ResidentKiB();
        Out << QStringLiteral("1000 rows of 1 s: %1 s; resident after 10 rows %2 KiB, after 1000 "
                              "rows %3 KiB (difference %4 KiB)\n")
                   .arg(Thousand.Seconds, 0, 'f', 1)
                   .arg(After10)
                   .arg(After1000)
                   .arg(After1000 - After10);
    }
    Out << QStringLiteral("peak resident memory: %1 KiB\n").arg(PeakResidentKiB());
    return 0;
}
