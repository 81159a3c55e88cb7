// What a converter that prints without end costs a batch. For each flood, a
// stand-in converter that prints it and fails, one row through the batch:
//   100 MB on one line   - no line end at all;
//   1 GB of status lines - ordinary "frame=" lines, far too many of them.
// It prints the wall time of the batch, the peak resident memory while it
// ran (and how far that is above what the process held before), and the
// length of the reason the row failed with.
//
// Usage: runaway_bench

#include "batch.h"
#include "procstatus.h"
#include "standin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Flood {
    QString Name;
    QString Convert; // the stand-in's convert body
};

struct Outcome {
    double Seconds = 0;
    long PeakKiB = 0;
    long StartKiB = 0;
    qsizetype ReasonLength = 0;
    qsizetype ReasonLines = 0;
};

// Lets VmHWM start again from the present resident size (Linux 4.0 and later),
// so each flood's peak is its own.
void ResetPeakResident()
{
    QFile ClearRefs("/proc/self/clear_refs");
    if (!ClearRefs.open(QIODevice::WriteOnly) || ClearRefs.write("5") != 1)
        qWarning("could not reset the peak resident size; peaks add up");
}

Outcome RunOneRow(const QString &Tool, const QString &Source, const QString &OutDir)
{
    ResetPeakResident();
    Outcome Result;
    Result.StartKiB = StatusKiB("VmRSS");
    ConversionBatch Batch(SetupFor(Tool));
    QString Reason;
    QEventLoop Loop;
    QObject::connect(&Batch, &ConversionBatch::RowFailed,
                     [&Reason](int, const RowFailure &Why) { Reason = ReasonText(Why.Reason); });
    QObject::connect(&Batch, &ConversionBatch::RowDone,
                     [] { qFatal("a flooding converter made an MP3"); });
    QObject::connect(&Batch, &ConversionBatch::Finished, &Loop, &QEventLoop::quit);
    QElapsedTimer Clock;
    Clock.start();
    if (Batch.Start(QStringList {Source}, OutDir))
        qFatal("the batch would not start");
    Loop.exec();
    Result.Seconds = Clock.nsecsElapsed() / 1e9;
    Result.PeakKiB = StatusKiB("VmHWM");
    Result.ReasonLength = Reason.size();
    Result.ReasonLines = Reason.split('\n').size();
    return Result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    QTextStream Out(stdout);
    const QList<Flood> Floods = {
        {"100 MB on one line", "head -c 100000000 /dev/zero | tr '\\0' x >&2; exit 1"},
        {"1 GB of status lines",
         "yes 'frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A' "
         "| head -c 1000000000 >&2; exit 1"},
    };
    QTemporaryDir Tools, In, OutDir;
    const QString Source = Touch(In.filePath("clip.mp4"));
    for (const Flood &F : Floods) {
        const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, F.Convert);
        const Outcome Result = RunOneRow(Tool, Source, OutDir.path());
        Out << QStringLiteral("%1: %2 s, peak resident %3 MiB (%4 MiB above the start), "
                              "reason %5 characters in %6 lines\n")
                   .arg(F.Name, -20)
                   .arg(Result.Seconds, 0, 'f', 2)
                   .arg(Result.PeakKiB / 1024)
                   .arg((Result.PeakKiB - Result.StartKiB) / 1024)
                   .arg(Result.ReasonLength)
                   .arg(Result.ReasonLines);
        Out.flush();
    }
    return 0;
}
