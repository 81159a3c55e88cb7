// The batch without a window: stand-in converters for every way a run can
// go, several at once, cancelled at every point.

#include "batch.h"
#include "commands.h"
#include "damaged.h"
#include "mp3file.h"
#include "recorder.h"
#include "standin.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits, without letting the event loop run, until Pid has exited.
bool ExitedUnnoticed(qint64 Pid)
{
    for (int Tries = 0; Tries < 2000 && IsRunning(Pid); ++Tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !IsRunning(Pid);
}

} // namespace

class BatchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir In;

private slots:
    void probeThenConvert_data();
    void probeThenConvert();
    void failedRunsLeaveNothing_data();
    void failedRunsLeaveNothing();
    void startRefusals_data();
    void startRefusals();
    void cancelEndsWithOneFinished_data();
    void cancelEndsWithOneFinished();
    void finishedRowsSurviveCancel();
    void restartOnHearingIdle();
    void mp3sAlreadyThere_data();
    void mp3sAlreadyThere();
    void existingOnRealFolders_data();
    void existingOnRealFolders();
    void namesAsOneAtATime_data();
    void namesAsOneAtATime();
    void rowFailingAsItBeginsIsReported();
    void cancelOnHearingTheConverterLost();
    void cancelLeavesNothingUnkept_data();
    void cancelLeavesNothingUnkept();
    void progressFromTheLatestCompleteLine_data();
    void progressFromTheLatestCompleteLine();
    void severalAtOnceNeverShareAName();
    void reportsInRowOrder();
    void sourceThatIsNotAFileFailsAtOnce();
    void converterGoneMidBatch();
    void converterReplacedMidBatchNeverRuns_data();
    void converterReplacedMidBatchNeverRuns();
    void cancelWhileDrainingStopsWhatIsUnderWay();
    void skippedLastRowIsNoSuccessAfterTheConverterWentAway();
    void finishedIsHeardWhenIdle();
    void rowsWaitingForANameKeepIt();
    void listedLeftoverIsNeverSwept();
    void longListOfFailingRows();
    void sourceNamedLikeAPartFile();
    void everyNameTaken_data();
    void everyNameTaken();
    void oneStatusPerRow_data();
    void oneStatusPerRow();
    void batchPerMille_data();
    void batchPerMille();
};

void BatchTest::probeThenConvert_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::addColumn<bool>("probed");
    QTest::newRow("defaults: the convert run reports the source itself")
        << OutputChoices() << false;
    OutputChoices ByLanguage;
    ByLanguage.Languages = {"deu"};
    QTest::newRow("a track by language: the probe's report first") << ByLanguage << true;
    OutputChoices Titled;
    Titled.TitleFromName = true;
    QTest::newRow("a title from the name: the probe's report first") << Titled << true;
}

void BatchTest::probeThenConvert()
{
    QFETCH(OutputChoices, choices);
    QFETCH(bool, probed);
    QTemporaryDir Tools, Out;
    const QString Log = Tools.filePath("log");
    // A convert run does what the probe body says too: only a run of the
    // input alone is a probe.
    const QString Tool = WriteStandIn(
        Tools.path(),
        TenSecondProbe + "; if [ \"$#\" -le 2 ]; then echo probe $all >> '" + Log + "'; fi",
        "echo convert $all >> '" + Log + "'; cat \"$mp3\" > \"$target\"");
    const QString Source = Touch(In.filePath("a b.mp4"));
    Recorder R(1);
    R.Choices = choices;
    R.Run(Tool, {Source}, Out.path());
    QVERIFY(R.Finish());

    QCOMPARE(R.Said, QStringList({"done 0 a b.mp3", "finished 1/0 last kept"}));
    QCOMPARE(R.Targets, QStringList {Out.filePath("a b.mp3")});
    QFile Runs(Log);
    QVERIFY(Runs.open(QIODevice::ReadOnly));
    QStringList Lines = QString::fromUtf8(Runs.readAll()).split('\n', Qt::SkipEmptyParts);
    const QString Input = "-format_whitelist " + InputFormatWhitelist() + " -i " + Source;
    if (probed)
        QCOMPARE(Lines.takeFirst(), "probe " + Input);
    QCOMPARE(Lines.size(), 1);
    // The convert run writes through a descriptor of ours, never by a name
    // that others could swap.
    QVERIFY2(Lines[0].startsWith("convert " + Input), qPrintable(Lines[0]));
    QVERIFY2(QRegularExpression(" -f mp3 /dev/fd/\\d+$").match(Lines[0]).hasMatch(),
             qPrintable(Lines[0]));
    if (!probed)
        QVERIFY2(Lines[0].startsWith("convert " + Input
                                     + " -y -acodec libmp3lame -ac 2 -ar 48000 -f mp3 /dev/fd/"),
                 qPrintable(Lines[0]));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"a b.mp3"});
    // The mark that lets a sweep remove a part file is not left on an MP3.
    QVERIFY(::getxattr(QFile::encodeName(Out.filePath("a b.mp3")).constData(), "user.tunelift",
                       nullptr, 0)
            < 0);
    QVERIFY(R.Batch->RunningProcessIds().isEmpty());
    QVERIFY(!R.Batch->Running());
}

void BatchTest::failedRunsLeaveNothing_data()
{
    QTest::addColumn<QString>("convert");
    QTest::addColumn<QString>("reason");
    QTest::newRow("non-zero exit after writing")
        << "cat \"$mp3\" > \"$target\"; echo 'Disk full' >&2; exit 1"
        << "Disk full";
    QTest::newRow("crash after writing") << "cat \"$mp3\" > \"$target\"; kill -SEGV $$"
                                         << "";
    QTest::newRow("empty output") << ": > \"$target\""
                                  << "";
    QTest::newRow("no sound in the output")
        << "printf 'ID3\\3\\0\\0\\0\\0\\0\\0' > \"$target\"; "
           "echo 'Output file is empty, nothing was encoded' >&2"
        << "Output file is empty, nothing was encoded";
}

void BatchTest::failedRunsLeaveNothing()
{
    QFETCH(QString, convert);
    QFETCH(QString, reason);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, convert);
    Recorder R(2);
    R.Run(Tool, {Touch(In.filePath("x.mp4")), Touch(In.filePath("y.mp4"))}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "failed 1", "finished 0/2"}));
    QCOMPARE(R.Failures.first().What, RowFailure::NotConverted);
    const QString Said = ReasonText(R.Failures.first().Reason);
    QVERIFY2(Said.contains(reason), qPrintable(Said));
    QVERIFY(!Said.isEmpty());
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void BatchTest::startRefusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("refusal");
    QTest::newRow("no converter") << "no converter" << int(StartRefusal::ConverterMissing);
    QTest::newRow("a foreign converter") << "foreign" << int(StartRefusal::ConverterMissing);
    // The check asked for before a start stands only while the file is the same.
    QTest::newRow("a foreign converter since the check")
        << "foreign since" << int(StartRefusal::ConverterMissing);
    QTest::newRow("no folder") << "no folder" << int(StartRefusal::FolderMissing);
    QTest::newRow("a file for a folder") << "file folder" << int(StartRefusal::FolderMissing);
    // Even root cannot make files there.
    QTest::newRow("a folder that takes no files")
        << "unwritable" << int(StartRefusal::FolderUnwritable);
    QTest::newRow("nothing to convert") << "nothing" << int(StartRefusal::NothingToDo);
    QTest::newRow("already running") << "running" << int(StartRefusal::AlreadyRunning);
}

// A refused batch says why, runs nothing, makes nothing and says nothing
// more; one already running goes on undisturbed.
void BatchTest::startRefusals()
{
    QFETCH(QString, what);
    QFETCH(int, refusal);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, "exec sleep 600");
    ConversionBatch Batch(SetupFor(Tool));
    QSignalSpy Finished(&Batch, &ConversionBatch::Finished);
    if (what == "no converter")
        QVERIFY(QFile::remove(Tool));
    if (what == "foreign since") {
        QVERIFY(!Batch.ConverterRefusal());
        QVERIFY(WriteFile(Tool + ".new", QByteArray(4096, 'y')));
        QCOMPARE(std::rename(QFile::encodeName(Tool + ".new"), QFile::encodeName(Tool)), 0);
    }
    if (what == "foreign")
        QVERIFY(WriteFile(Tool, QByteArray(4096, 'y')));
    QString Folder = Out.path();
    if (what == "no folder")
        Folder = Out.filePath("gone");
    if (what == "file folder")
        Folder = Touch(Out.filePath("plain"));
    if (what == "unwritable")
        Folder = "/proc";
    const QStringList Sources
        = what == "nothing" ? QStringList() : QStringList {Touch(In.filePath("x.mp4"))};
    if (what == "running") {
        QVERIFY(!Batch.Start(Sources, Folder));
        QTRY_VERIFY(Batch.RunningProcessIds().size() == 1 && PartFilesIn(Out.path()).size() == 1);
    }
    const QStringList Before = EverythingIn(Out.path());

    const auto Refused = Batch.Start(Sources, Folder);
    QVERIFY(Refused);
    QCOMPARE(int(Refused->What), refusal);
    if (refusal == StartRefusal::FolderMissing || refusal == StartRefusal::FolderUnwritable)
        QCOMPARE(Refused->Folder, Folder);
    QCOMPARE(Batch.Now(),
             what == "running" ? AbstractBatch::State::Running : AbstractBatch::State::Idle);
    QTest::qWait(100);
    QVERIFY(Finished.isEmpty());
    QCOMPARE(Batch.RunningProcessIds().size(), what == "running" ? 1 : 0);
    QCOMPARE(EverythingIn(Out.path()), Before);
}

void BatchTest::cancelLeavesNothingUnkept_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("convert");
    QTest::addColumn<QString>("when");
    QTest::newRow("before a probe") << TenSecondProbe << "exit 0"
                                    << "at once";
    QTest::newRow("during a probe") << "exec sleep 600"
                                    << "exit 0"
                                    << "probing";
    QTest::newRow("during a convert")
        << TenSecondProbe << "cat \"$mp3\" > \"$target\"; exec sleep 600"
        << "converting";
    QTest::newRow("between exit and judgment")
        << TenSecondProbe << "cat \"$mp3\" > \"$target\"; sleep 0.5"
        << "exited";
}

void BatchTest::cancelLeavesNothingUnkept()
{
    QFETCH(QString, probe);
    QFETCH(QString, convert);
    QFETCH(QString, when);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), probe, convert);
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath("x.mp4"))}, Out.path());

    if (when == "probing") {
        QTRY_COMPARE(R.Batch->RunningProcessIds().size(), 1);
    } else if (when == "converting") {
        QTRY_VERIFY(PartFilesIn(Out.path()).size() == 1
                    && QFileInfo(PartFilesIn(Out.path()).first()).size() > 0);
    } else if (when == "exited") {
        // The converter has written its MP3 and gone; the batch has not heard yet.
        QTRY_VERIFY(!R.Batch->RunningProcessIds().isEmpty() && !PartFilesIn(Out.path()).isEmpty());
        const qint64 Pid = R.Batch->RunningProcessIds().first();
        QVERIFY(ExitedUnnoticed(Pid));
        QVERIFY(QFileInfo(PartFilesIn(Out.path()).first()).size() > 0);
    }
    const QList<qint64> Pids = R.Batch->RunningProcessIds();
    R.Batch->Cancel();

    QVERIFY(!R.Batch->Running());
    QCOMPARE(EverythingIn(Out.path()), QStringList());
    for (const qint64 Pid : Pids)
        QTRY_VERIFY(!IsRunning(Pid));
    QTRY_VERIFY(R.Batch->RunningProcessIds().isEmpty());
    // The end is said once, and nothing wakes up later.
    QCOMPARE(R.Said, QStringList {"finished 0/0 1 cancelled"});
    QCOMPARE(R.Summaries.first().How, BatchSummary::Ending::Cancelled);
    QTest::qWait(200);
    QCOMPARE(R.Said.size(), 1);
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void BatchTest::cancelEndsWithOneFinished_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("before any row began") << "at once";
    QTest::newRow("by whoever hears a row start") << "row started";
    QTest::newRow("by whoever hears a row done") << "row done";
    QTest::newRow("twice") << "twice";
    QTest::newRow("and a new batch from a row start") << "restart";
}

// However a batch is cancelled, it goes Running, Draining, Idle and says
// Finished once, with every row counted; no run is left and nothing unkept.
void BatchTest::cancelEndsWithOneFinished()
{
    QFETCH(QString, when);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    const QStringList Sources = {Touch(In.filePath("first.mp4")), Touch(In.filePath("hang.mp4")),
                                 Touch(In.filePath("third.mp4"))};
    Recorder R(2);
    QList<AbstractBatch::State> States;
    bool Once = false;
    QVERIFY(!R.Run(Tool, Sources, Out.path()));
    QObject::connect(&*R.Batch, &AbstractBatch::StateChanged,
                     [&States](AbstractBatch::State Now) { States << Now; });
    ConversionBatch &B = *R.Batch;
    if (when == "row started" || when == "restart")
        QObject::connect(&B, &AbstractBatch::RowStarted, [&](int Row) {
            if (Row != 1 || std::exchange(Once, true))
                return;
            B.Cancel();
            if (when == "restart")
                QVERIFY(!B.Start(QStringList {Sources[0]}, Out.path()));
        });
    if (when == "row done")
        QObject::connect(&B, &AbstractBatch::RowDone, [&B] { B.Cancel(); });
    if (when == "at once" || when == "twice")
        B.Cancel();
    if (when == "twice")
        B.Cancel();
    QVERIFY(R.Finish());
    if (when == "restart")
        QTRY_COMPARE(R.Summaries.size(), 2);

    const BatchSummary &First = R.Summaries.first();
    QCOMPARE(First.How, BatchSummary::Ending::Cancelled);
    QCOMPARE(First.Converted + First.CutShort + First.Failed + First.Cancelled, 3);
    QCOMPARE(First.Converted, when == "row done" ? 1 : 0);
    QVERIFY(!First.LastRowKept);
    QCOMPARE(
        States.mid(0, 2),
        QList<AbstractBatch::State>({AbstractBatch::State::Draining, AbstractBatch::State::Idle}));
    QTest::qWait(300);
    QCOMPARE(R.Summaries.size(), when == "restart" ? 2 : 1);
    QCOMPARE(B.Now(), AbstractBatch::State::Idle);
    QTRY_VERIFY(B.RunningProcessIds().isEmpty());
    QVERIFY(PartFilesIn(Out.path()).isEmpty());
    if (when == "restart") {
        QCOMPARE(R.Summaries.last().How, BatchSummary::Ending::Completed);
        QCOMPARE(R.Said.last(), "finished 1/0 last kept");
    }
}

// A row converted ahead of a slow row above it keeps its MP3 when the batch
// is cancelled, and is reported with its name before the end.
void BatchTest::finishedRowsSurviveCancel()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    Recorder R(2);
    QVERIFY(!R.Run(Tool, {Touch(In.filePath("hang.mp4")), Touch(In.filePath("short.mp4"))},
                   Out.path()));
    // Its name is sure: it is published while the row above runs.
    QTRY_VERIFY(R.Batch->RunningProcessIds().size() == 1 && PartFilesIn(Out.path()).size() == 1
                && QFile::exists(Out.filePath("short.mp3")));
    QVERIFY(R.Said.isEmpty());
    R.Batch->Cancel();

    QCOMPARE(R.Said, QStringList({"done 1 short.mp3", "finished 0/0 1 cut short 1 cancelled"}));
    QCOMPARE(StatusText(R.Batch->StatusOf(0)), "reported cancelled");
    QCOMPARE(StatusText(R.Batch->StatusOf(1)), "reported warned");
    QVERIFY(!R.Warnings.first().isEmpty());
    // The row that did its work counts; the one cut off does not.
    QCOMPARE(R.Batch->Progress(), 500);
    QTRY_COMPARE(EverythingIn(Out.path()), QStringList {"short.mp3"});
}

void BatchTest::progressFromTheLatestCompleteLine_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<int>>("seen");
    QTest::newRow("several lines in one read")
        << TenSecondProbe
        << "printf 'size= 1kB time=3.00 bitrate= 1k\\rsize= 2kB time=7.00 bitrate= 1k\\r' >&2"
        << QList<int> {70};
    QTest::newRow("a line split between two reads")
        << TenSecondProbe
        << "printf 'size= 1kB ti' >&2; sleep 0.3; printf 'me=5.00 bitrate= 1k\\r' >&2"
        << QList<int> {50};
    QTest::newRow("clock form, then a line ended by the exit")
        << TenSecondProbe
        << "printf 'size= 1kB time=00:00:02.00 bitrate= 1k\\r' >&2; sleep 0.3; "
           "printf 'size= 1kB time=00:00:09.00 bitrate= 1k' >&2"
        << QList<int> {20, 90};
    // The converter echoes the source's name, which may hold anything.
    QTest::newRow("a duration in the file name")
        << "printf \"Input #0, mov, from '/v/Duration: 05:00:00.00, x.mp4':\\n\" >&2; "
            + TenSecondProbe
        << "printf 'size= 1kB time=5.00 bitrate= 1k\\r' >&2" << QList<int> {50};
}

void BatchTest::progressFromTheLatestCompleteLine()
{
    QFETCH(QString, probe);
    QFETCH(QString, status);
    QFETCH(QList<int>, seen);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), probe, status + "; cat \"$mp3\" > \"$target\"");
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath("x.mp4"))}, Out.path());
    QVERIFY(R.Finish());
    QList<int> Percents;
    for (const auto &[Row, Percent] : R.Progress)
        Percents << Percent;
    QCOMPARE(Percents, seen);
}

void BatchTest::severalAtOnceNeverShareAName()
{
    QTemporaryDir Tools, Out;
    const QString Marks = Tools.filePath("marks");
    QVERIFY(QDir().mkpath(Marks));
    // Each convert run waits until all three are running, so only three at
    // once can finish; the same file name stands in every row.
    const QString Tool = WriteStandIn(
        Tools.path(), TenSecondProbe,
        "touch '" + Marks + "/'$$; n=0; while [ $(ls '" + Marks
            + "' | wc -l) -lt 3 ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done; "
              "[ $n -lt 200 ] && cat \"$mp3\" > \"$target\"");
    Recorder R(3);
    R.Run(Tool,
          {Touch(In.filePath("1/clip.mp4")), Touch(In.filePath("2/clip.mp4")),
           Touch(In.filePath("3/clip.mp4"))},
          Out.path());
    QTRY_COMPARE(R.Batch->RunningProcessIds().size(), 3);
    // Each run in flight aims at a name of its own from the start.
    QCOMPARE(R.Targets,
             QStringList({Out.filePath("clip.mp3"), Out.filePath("clip(1).mp3"),
                          Out.filePath("clip(2).mp3")}));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said,
             QStringList({"done 0 clip.mp3", "done 1 clip(1).mp3", "done 2 clip(2).mp3",
                          "finished 3/0 last kept"}));
    QCOMPARE(EverythingIn(Out.path()), QStringList({"clip(1).mp3", "clip(2).mp3", "clip.mp3"}));
}

void BatchTest::reportsInRowOrder()
{
    QTemporaryDir Tools, Out;
    // Row 0 waits for a word from the test, row 1 fails at once, rows 2 and
    // 3 are quick: the batch still speaks of them as 0, 1, 2, 3. Row 2's name
    // is sure while row 0 runs, and it is published at once; row 3 shares
    // row 0's name and waits under its part name until row 0 has its own.
    const QString Go = Tools.filePath("go");
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe,
                                      "case \"$2\" in *slow.mp4) while [ ! -e '" + Go
                                          + "' ]; do sleep 0.05; done;; "
                                            "*bad*) exit 1;; esac; cat \"$mp3\" > \"$target\"");
    Recorder R(4);
    R.Run(Tool,
          {Touch(In.filePath("slow.mp4")), Touch(In.filePath("bad.mp4")),
           Touch(In.filePath("quick.mp4")), Touch(In.filePath("slow.mov"))},
          Out.path());
    // Row 0 still converting, row 2 published, row 3 written and waiting.
    const auto Written = [&Out] {
        int Count = 0;
        for (const QString &Part : PartFilesIn(Out.path()))
            Count += QFileInfo(Part).size() > 0;
        return Count;
    };
    QTRY_VERIFY(R.Batch->RunningProcessIds().size() == 1 && PartFilesIn(Out.path()).size() == 2
                && Written() == 1 && QFile::exists(Out.filePath("quick.mp3")));
    QVERIFY(R.Said.isEmpty());
    QCOMPARE(R.Published, QStringList {"2 quick.mp3"});
    QVERIFY(FileHoldsAudio(Out.filePath("quick.mp3")));
    Touch(Go);
    QVERIFY(R.Finish());
    QCOMPARE(R.Published, QStringList({"2 quick.mp3", "0 slow.mp3", "3 slow(1).mp3"}));
    QCOMPARE(R.Said,
             QStringList({"done 0 slow.mp3", "failed 1", "done 2 quick.mp3", "done 3 slow(1).mp3",
                          "finished 3/1 last kept"}));
    QCOMPARE(EverythingIn(Out.path()), QStringList({"quick.mp3", "slow(1).mp3", "slow.mp3"}));
}

void BatchTest::sourceThatIsNotAFileFailsAtOnce()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, "cat \"$mp3\" > \"$target\"");
    const QString Fifo = In.filePath("pipe.mp4");
    QVERIFY(QProcess::execute("mkfifo", {Fifo}) == 0);
    Recorder R(1);
    R.Run(Tool, {Fifo, In.filePath("missing.mp4"), Touch(In.filePath("good.mp4"))}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said,
             QStringList({"failed 0", "failed 1", "done 2 good.mp3", "finished 1/2 last kept"}));
    QFile::remove(Fifo);
}

void BatchTest::converterGoneMidBatch()
{
    QTemporaryDir Tools, Out;
    // Row 0's probe waits until row 1 has published its MP3, then the
    // converter is removed, as an uninstall would: row 0 ends the
    // batch, row 1 keeps and reports what it finished, and nothing is called
    // a success.
    const QString Tool
        = WriteStandIn(Tools.path(),
                       "case \"$2\" in *first*) while [ ! -e \"$self.go\" ]; do sleep 0.05; done; "
                       "rm -f \"$self\";; esac; "
                           + TenSecondProbe,
                       "cat \"$mp3\" > \"$target\"");
    Recorder R(2);
    // A title from the name needs the probe's report: the converter can go
    // between the two runs.
    R.Choices.TitleFromName = true;
    R.Run(Tool, {Touch(In.filePath("first.mp4")), Touch(In.filePath("second.mp4"))}, Out.path());
    QTRY_VERIFY(R.Batch->RunningProcessIds().size() == 1
                && QFile::exists(Out.filePath("second.mp3")));
    Touch(Tool + ".go");
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "done 1 second.mp3", "finished 1/1"}));
    QVERIFY(R.Failures.first().EndsBatch);
    QCOMPARE(EverythingIn(Out.path()), QStringList {"second.mp3"});
}

void BatchTest::converterReplacedMidBatchNeverRuns_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("renamed into its place") << false;
    QTest::newRow("written over in place") << true;
}

// Another program put in the converter's place while a batch runs (Debian's
// ffprobe, say, which writes no sound) is never run: the next row says the
// converter is not the one the program was built with, and no row below it
// begins.
void BatchTest::converterReplacedMidBatchNeverRuns()
{
    QFETCH(bool, inPlace);
    QTemporaryDir Tools, Others, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    const QString Stranger
        = WriteStandIn(Others.path(), "touch \"$self.ran\"", "touch \"$self.ran\"");
    Recorder R(1);
    QVERIFY(!R.Run(
        Tool,
        {Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4")), Touch(In.filePath("c.mp4"))},
        Out.path()));
    QObject::connect(&*R.Batch, &ConversionBatch::RowDone, [&](int Row) {
        if (Row != 0)
            return;
        if (inPlace)
            QVERIFY(WriteFile(Tool, ReadAll(Stranger)));
        else
            QCOMPARE(std::rename(QFile::encodeName(Stranger), QFile::encodeName(Tool)), 0);
    });
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"done 0 a.mp3", "failed 1", "finished 1/1 1 cancelled"}));
    QCOMPARE(R.Failures.first().Reason, RowReason(RowReason::ConverterMissing));
    QVERIFY(R.Failures.first().EndsBatch);
    QVERIFY(!QFile::exists(Stranger + ".ran"));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"a.mp3"});
}

// A gate in a stand-in converter's body: waits until the file "$self.NAME" exists.
QString WaitFor(const QString &Name)
{
    return "while [ ! -e \"$self." + Name + "\" ]; do sleep 0.05; done; ";
}

void BatchTest::cancelWhileDrainingStopsWhatIsUnderWay()
{
    QTemporaryDir Tools, Out;
    // Row 0 would never end by itself; row 1 takes the converter away once
    // row 0 converts; row 2 must never begin.
    const QString Tool = WriteStandIn(Tools.path(),
                                      "case \"$2\" in *second*) " + WaitFor("go")
                                          + "rm -f \"$self\";; esac; " + TenSecondProbe,
                                      "touch \"$self.converting\"; exec sleep 600");
    Recorder R(2);
    // A title from the name needs the probe's report: the converter can go
    // between the two runs.
    R.Choices.TitleFromName = true;
    QVERIFY(!R.Run(Tool,
                   {Touch(In.filePath("hang.mp4")), Touch(In.filePath("second.mp4")),
                    Touch(In.filePath("third.mp4"))},
                   Out.path()));
    QTRY_VERIFY(QFile::exists(Tool + ".converting"));
    Touch(Tool + ".go");
    QTRY_COMPARE(R.Batch->Now(), AbstractBatch::State::Draining);
    // No row begins while draining; a cancel then stops the row under way.
    QTest::qWait(100);
    QCOMPARE(R.Targets.size(), 2);
    const QList<qint64> Running = R.Batch->RunningProcessIds();
    QCOMPARE(Running.size(), 1);
    R.Batch->Cancel();
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 1", "finished 0/1 2 cancelled"}));
    QCOMPARE(R.Summaries.first().How, BatchSummary::Ending::Cancelled);
    QTRY_VERIFY(!IsRunning(Running.first()));
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

// A row left as it was counts as kept, but after the converter went away
// nothing is called a success, whatever the last row was.
void BatchTest::skippedLastRowIsNoSuccessAfterTheConverterWentAway()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(),
                                      "case \"$2\" in *first*) " + WaitFor("go")
                                          + "rm -f \"$self\";; esac; " + TenSecondProbe,
                                      ByNameConverter);
    QVERIFY(WriteFile(Out.filePath("kept.mp3"), ReadAll(TinyMp3())));
    Recorder R(2);
    R.Choices.WhenTaken = OutputChoices::Existing::Skip;
    // A title from the name needs the probe's report: the converter can go
    // between the two runs.
    R.Choices.TitleFromName = true;
    QVERIFY(!R.Run(Tool, {Touch(In.filePath("first.mp4")), Touch(In.filePath("kept.mp4"))},
                   Out.path()));
    // The last row is settled before the first one loses the converter.
    QTRY_COMPARE(R.Targets.size(), 1);
    QTest::qWait(50);
    Touch(Tool + ".go");
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "there 1 kept.mp3", "finished 0/1"}));
    QVERIFY(R.Failures.first().EndsBatch);
}

// Whoever hears Finished finds the batch idle, and may start the next one.
void BatchTest::finishedIsHeardWhenIdle()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    Recorder R(1);
    QVERIFY(!R.Run(Tool, {Touch(In.filePath("a.mp4"))}, Out.path()));
    ConversionBatch &B = *R.Batch;
    QList<AbstractBatch::State> Heard;
    std::optional<StartRefusal> Restarted = StartRefusal {};
    QObject::connect(&B, &AbstractBatch::Finished, [&] {
        Heard << B.Now();
        if (Heard.size() == 1)
            Restarted = B.Start(QStringList {Touch(In.filePath("b.mp4"))}, Out.path());
    });
    QTRY_COMPARE(R.Summaries.size(), 2);
    QCOMPARE(Heard,
             QList<AbstractBatch::State>({AbstractBatch::State::Idle, AbstractBatch::State::Idle}));
    QVERIFY(!Restarted);
    QCOMPARE(EverythingIn(Out.path()), QStringList({"a.mp3", "b.mp3"}));
}

// A row that has its MP3 and waits for the rows above keeps the name it aims
// at: a row that begins meanwhile aims past it, as one file at a time would.
void BatchTest::rowsWaitingForANameKeepIt()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe,
                                      "case \"$2\" in *slow*) " + WaitFor("go")
                                          + ";; esac; cat \"$mp3\" > \"$target\"");
    Recorder R(2);
    QVERIFY(!R.Run(Tool,
                   {Touch(In.filePath("slow/clip.mp4")), Touch(In.filePath("fast/clip.mp4")),
                    Touch(In.filePath("next/clip.mp4"))},
                   Out.path()));
    QTRY_COMPARE(R.Targets.size(), 3);
    Touch(Tool + ".go");
    QVERIFY(R.Finish());
    QCOMPARE(R.Targets,
             QStringList({Out.filePath("clip.mp3"), Out.filePath("clip(1).mp3"),
                          Out.filePath("clip(2).mp3")}));
    QCOMPARE(R.Said,
             QStringList({"done 0 clip.mp3", "done 1 clip(1).mp3", "done 2 clip(2).mp3",
                          "finished 3/0 last kept"}));
}

// A leftover of a killed run, marked as ours and named like one, that the
// user listed as a video, is converted, not swept away.
void BatchTest::listedLeftoverIsNeverSwept()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, "cat \"$mp3\" > \"$target\"");
    const QString Listed = Out.filePath(".tunelift-fedcba9876543210.part.mp3");
    QVERIFY(WriteFile(Listed, "a video"));
    if (::setxattr(QFile::encodeName(Listed).constData(), "user.tunelift", "part", 4, 0) != 0)
        QSKIP("no extended attributes here: part files cannot be marked, nor swept");
    Recorder R(1);
    QVERIFY(!R.Run(Tool, {Listed}, Out.path()));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said.first(), "done 0 .tunelift-fedcba9876543210.part(1).mp3");
    QCOMPARE(ReadAll(Listed), QByteArray("a video"));
}

void BatchTest::mp3sAlreadyThere_data()
{
    QTest::addColumn<int>("rule");
    // Under In, or in Out itself for "<out>/..."; before the batch Out holds
    // a.mp3 and bad.mp3, MP3s of the user's, and notes.mp3, which is no MP3.
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("made"); // in Out afterwards, beside the three
    QTest::addColumn<QStringList>("replaced"); // of the three
    using E = OutputChoices::Existing;
    const QString AllKept = "finished %1/0 last kept";
    QTest::newRow("number, as always")
        << int(E::Number) << QStringList {"a.mp4", "b.mp4"}
        << QStringList {"done 0 a(1).mp3", "done 1 b.mp3", AllKept.arg(2)}
        << QStringList {"a(1).mp3", "b.mp3"} << QStringList();
    QTest::newRow("skip") << int(E::Skip) << QStringList {"a.mp4", "b.mp4"}
                          << QStringList {"there 0 a.mp3", "done 1 b.mp3", AllKept.arg(1)}
                          << QStringList {"b.mp3"} << QStringList();
    QTest::newRow("skip never for what a row above made")
        << int(E::Skip) << QStringList {"x/c.mp4", "y/c.mp4"}
        << QStringList {"done 0 c.mp3", "done 1 c(1).mp3", AllKept.arg(2)}
        << QStringList {"c(1).mp3", "c.mp3"} << QStringList();
    QTest::newRow("skip: what is there is no MP3")
        << int(E::Skip) << QStringList {"notes.mp4"}
        << QStringList {"done 0 notes(1).mp3", AllKept.arg(1)} << QStringList {"notes(1).mp3"}
        << QStringList();
    QTest::newRow("replace") << int(E::Replace) << QStringList {"a.mp4"}
                             << QStringList {"done 0 a.mp3", AllKept.arg(1)} << QStringList()
                             << QStringList {"a.mp3"};
    QTest::newRow("replace never for a failed conversion")
        << int(E::Replace) << QStringList {"bad.mp4"} << QStringList {"failed 0", "finished 0/1"}
        << QStringList() << QStringList();
    QTest::newRow("replace never what the batch made")
        << int(E::Replace) << QStringList {"x/c.mp4", "y/c.mp4"}
        << QStringList {"done 0 c.mp3", "done 1 c(1).mp3", AllKept.arg(2)}
        << QStringList {"c(1).mp3", "c.mp3"} << QStringList();
    QTest::newRow("replace never a video of the batch")
        << int(E::Replace) << QStringList {"<out>/a.mp3"}
        << QStringList {"done 0 a(1).mp3", AllKept.arg(1)} << QStringList {"a(1).mp3"}
        << QStringList();
    QTest::newRow("replace never what is no MP3 file")
        << int(E::Replace) << QStringList {"notes.mp4"}
        << QStringList {"done 0 notes(1).mp3", AllKept.arg(1)} << QStringList {"notes(1).mp3"}
        << QStringList();
}

// No rule loses a file: what is there stays byte for byte unless a whole,
// judged MP3 replaces an MP3 in one step.
void BatchTest::mp3sAlreadyThere()
{
    QFETCH(int, rule);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, said);
    QFETCH(QStringList, made);
    QFETCH(QStringList, replaced);
    QTemporaryDir Tools, Here, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    // Real MP3s, told apart from new ones by what follows their sound.
    const QMap<QString, QByteArray> Before = {{"a.mp3", ReadAll(TinyMp3()) + "a's own"},
                                              {"bad.mp3", ReadAll(TinyMp3()) + "bad's own"},
                                              {"notes.mp3", "no sound here\n"}};
    for (auto It = Before.cbegin(); It != Before.cend(); ++It)
        QVERIFY(WriteFile(Out.filePath(It.key()), It.value()));
    QStringList Paths;
    for (const QString &Source : sources)
        Paths << (Source.startsWith("<out>/") ? Out.filePath(Source.mid(6))
                                              : Touch(Here.filePath(Source)));
    Recorder R(2);
    R.Choices.WhenTaken = OutputChoices::Existing(rule);
    QVERIFY(!R.Run(Tool, Paths, Out.path()));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, said);
    QStringList Left = made + Before.keys();
    Left.sort();
    QCOMPARE(EverythingIn(Out.path()), Left);
    for (auto It = Before.cbegin(); It != Before.cend(); ++It)
        QCOMPARE(ReadAll(Out.filePath(It.key())) == It.value(), !replaced.contains(It.key()));
}

void BatchTest::existingOnRealFolders_data()
{
    QTest::addColumn<bool>("fat");
    QTest::addColumn<int>("rule");
    // Under Here, or in Out itself for "<out>/..." (an MP3 of the user's)
    QTest::addColumn<QStringList>("sources");
    // MP3s of the user's in Out before the batch; "cut:" ones lack their end.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("said");
    // Of the user's files in Out, those left byte for byte as they were.
    QTest::addColumn<QStringList>("unchanged");
    using E = OutputChoices::Existing;
    const auto Row = [](bool Fat, const char *Name) -> QTestData & {
        return QTest::newRow(qPrintable(QString(Fat ? "FAT: " : "plain: ") + Name)) << Fat;
    };
    for (const bool Fat : {false, true}) {
        Row(Fat, "skip, two videos of one name")
            << int(E::Skip) << QStringList {"talk.mp4", "talk.mov"} << QStringList()
            << QStringList {"done 0 talk.mp3", "done 1 talk(1).mp3", "finished 2/0 last kept"}
            << QStringList();
        Row(Fat, "skip, the same batch run again over a grown folder")
            << int(E::Skip) << QStringList {"talk.mp4", "talk.mov", "new.mp4"}
            << QStringList {"talk.mp3", "talk(1).mp3"}
            << QStringList {"there 0 talk.mp3", "there 1 talk(1).mp3", "done 2 new.mp3",
                            "finished 1/0 last kept"}
            << QStringList {"talk.mp3", "talk(1).mp3"};
        Row(Fat, "skip, an MP3 cut short is not there")
            << int(E::Skip) << QStringList {"a.mp4"} << QStringList {"cut:a.mp3"}
            << QStringList {"done 0 a(1).mp3", "finished 1/0 last kept"} << QStringList {"a.mp3"};
        Row(Fat, "replace, names that differ in case")
            << int(E::Replace) << QStringList {"a.mp4", "A.mov"} << QStringList()
            << QStringList {"done 0 a.mp3", Fat ? "done 1 A(1).mp3" : "done 1 A.mp3",
                            "finished 2/0 last kept"}
            << QStringList();
        Row(Fat, "replace, an earlier MP3 whose name differs in case")
            << int(E::Replace) << QStringList {"a.mp4"} << QStringList {"A.mp3"}
            << QStringList {"done 0 a.mp3", "finished 1/0 last kept"}
            << (Fat ? QStringList() : QStringList {"A.mp3"});
        for (const int Rule : {int(E::Skip), int(E::Replace)})
            Row(Fat, Rule == int(E::Skip) ? "skip, the video itself" : "replace, the video itself")
                << Rule << QStringList {"<out>/song.MP3"} << QStringList()
                << QStringList {Fat ? "done 0 song(1).mp3" : "done 0 song.mp3",
                                "finished 1/0 last kept"}
                << QStringList {"song.MP3"};
    }
}

// Skip and replace touch only an MP3 that was there before the batch, known
// by the file and not by its name: on a plain folder and on a FAT stick,
// where names that differ in case only are one file.
void BatchTest::existingOnRealFolders()
{
    QFETCH(bool, fat);
    QFETCH(int, rule);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, before);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unchanged);
    QTemporaryDir Tools, Here, Plain;
    std::optional<FatFolder> Stick;
    if (fat) {
        Stick.emplace();
        if (!Stick->IsMounted())
            QSKIP(qPrintable("no FAT file system here: " + Stick->MountError()));
    }
    const QString Out = fat ? Stick->Path() : Plain.path();
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    QMap<QString, QByteArray> Theirs;
    for (const QString &Name : before) {
        const bool Cut = Name.startsWith("cut:");
        const QByteArray Own = ReadAll(TinyMp3()) + Name.toUtf8();
        Theirs.insert(Cut ? Name.mid(4) : Name, Cut ? Own.left(Own.size() * 6 / 10) : Own);
    }
    QStringList Paths;
    for (const QString &Source : sources) {
        if (!Source.startsWith("<out>/")) {
            Paths << Touch(Here.filePath(Source));
            continue;
        }
        Theirs.insert(Source.mid(6), ReadAll(TinyMp3()) + "the video");
        Paths << Out + "/" + Source.mid(6);
    }
    for (auto It = Theirs.cbegin(); It != Theirs.cend(); ++It)
        QVERIFY(WriteFile(Out + "/" + It.key(), It.value()));
    // The cut one still holds sound: only its own count of bytes tells.
    for (const QString &Name : before)
        if (Name.startsWith("cut:"))
            QVERIFY(FileHoldsAudio(Out + "/" + Name.mid(4)));

    Recorder R(2);
    R.Choices.WhenTaken = OutputChoices::Existing(rule);
    QVERIFY(!R.Run(Tool, Paths, Out));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, said);
    for (auto It = Theirs.cbegin(); It != Theirs.cend(); ++It)
        QCOMPARE(ReadAll(Out + "/" + It.key()) == It.value(), unchanged.contains(It.key()));
    // Every MP3 reported is there, and is one file of its own.
    QSet<QString> Reported;
    for (const QString &Line : std::as_const(R.Said))
        if (Line.startsWith("done ") || Line.startsWith("there "))
            Reported.insert(fat ? Line.section(' ', 2).toCaseFolded() : Line.section(' ', 2));
    QCOMPARE(Reported.size(), int(R.Said.size()) - 1);
    for (const QString &Name : std::as_const(Reported))
        QVERIFY(FileHoldsAudio(Out + "/" + Name));
}

void BatchTest::namesAsOneAtATime_data()
{
    QTest::addColumn<bool>("fat"); // a FAT stick through FUSE, else a plain folder
    QTest::addColumn<int>("rule");
    // Under In: rows under "slow" convert once a quicker row has, rows under
    // "late" once a row under "bad" has failed.
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("before"); // MP3s of the user's in Out
    QTest::addColumn<QStringList>("said");
    using E = OutputChoices::Existing;
    const QString Long(248, 'x'); // with "(n).mp3", the longest name a folder takes
    QTest::newRow("names that differ only past the cut to fit")
        << false << int(E::Number)
        << QStringList {"slow/" + Long + "AAA.mp4", "quick/" + Long + "BBB.mp4"}
        << QStringList {Long + "AAA.mp3", Long + "BBB.mp3"}
        << QStringList {"done 0 " + Long + "(1).mp3", "done 1 " + Long + "(2).mp3",
                        "finished 2/0 last kept"};
    QTest::newRow("names that differ only in a character FAT refuses")
        << true << int(E::Number) << QStringList {"slow/a?.mp4", "quick/a_.mp4"} << QStringList()
        << QStringList {"done 0 a_.mp3", "done 1 a_(1).mp3", "finished 2/0 last kept"};
    // Row 1 aims past row 0 at first, and row 2 past row 1; once row 0
    // fails, each name above is free for the row below.
    QTest::newRow("a name above that this one begins as")
        << false << int(E::Number) << QStringList {"bad/a.mp4", "slow/a.mp4", "late/a(1).mp4"}
        << QStringList()
        << QStringList {"failed 0", "done 1 a.mp3", "done 2 a(1).mp3", "finished 2/1 last kept"};
    QTest::newRow("a name above that begins as this one")
        << false << int(E::Number) << QStringList {"bad/a.mp4", "slow/a(1).mp4", "late/a.mp4"}
        << QStringList {"a.mp3"}
        << QStringList {"failed 0", "done 1 a(1).mp3", "done 2 a(2).mp3", "finished 2/1 last kept"};
    QTest::newRow("skip waits while a row above may take the name")
        << false << int(E::Skip) << QStringList {"bad/a.mp4", "quick/a.mp4"}
        << QStringList {"a(1).mp3"}
        << QStringList {"failed 0", "done 1 a.mp3", "finished 1/1 last kept"};
}

// However the runs end, each row gets the name that converting one file at
// a time gives it, names cut to fit or refused by the folder included.
void BatchTest::namesAsOneAtATime()
{
    QFETCH(bool, fat);
    QFETCH(int, rule);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, before);
    QFETCH(QStringList, said);
    QStringList Paths;
    for (const QString &Source : sources)
        Paths << Touch(In.filePath(Source));
    for (const int Jobs : {1, int(sources.size())}) {
        QTemporaryDir Tools, Plain;
        std::optional<FatFolder> Stick;
        if (fat) {
            Stick.emplace(FatFolder::Driver::Fuse);
            if (!Stick->IsMounted())
                QSKIP(qPrintable("no FAT file system through FUSE here: " + Stick->MountError()));
        }
        const QString Out = fat ? Stick->Path() : Plain.path();
        for (const QString &Name : before)
            QVERIFY(WriteFile(Out + "/" + Name, ReadAll(TinyMp3()) + Name.toUtf8()));
        const QString Tool
            = WriteStandIn(Tools.path(), TenSecondProbe,
                           "case \"$2\" in *bad*) touch \"$self.failed\"; exit 1;; *slow*) "
                               + WaitFor("go") + ";; *late*) " + WaitFor("failed")
                               + ";; esac; cat \"$mp3\" > \"$target\"; touch \"$self.go\"");
        if (Jobs == 1) {
            Touch(Tool + ".go");
            Touch(Tool + ".failed");
        }
        Recorder R(Jobs);
        R.Choices.WhenTaken = OutputChoices::Existing(rule);
        QVERIFY(!R.Run(Tool, Paths, Out));
        QVERIFY(R.Finish());
        QCOMPARE(R.Said, said);
        // Nothing else is left there: no part file, nothing a question left.
        // fusefat keeps a file removed while open under a hidden name until
        // it has handled the close, a moment later: wait for that, not more.
        QStringList Left = before;
        for (const QString &Line : said)
            if (Line.startsWith("done "))
                Left << Line.section(' ', 2);
        Left.sort();
        QTRY_COMPARE(EverythingIn(Out), Left);
    }
}

// A row whose part file cannot even be made fails inside its start, while a
// row above still converts: it is reported failed in its turn and the batch
// ends, rather than the row being taken for one that converts.
void BatchTest::rowFailingAsItBeginsIsReported()
{
    QTemporaryDir Tools, Out;
    const QString Gone = Out.filePath("gone");
    QVERIFY(QDir().mkpath(Gone));
    const QString Tool = WriteStandIn(
        Tools.path(), TenSecondProbe,
        "case \"$2\" in *slow*) " + WaitFor("go") + ";; *quick*) rm -rf '" + Gone
            + "'; touch \"$self.go\";; esac; cat \"$mp3\" > \"$target\"");
    Recorder R(2);
    QVERIFY(!R.Run(Tool,
                   {Touch(In.filePath("slow/a.mp4")), Touch(In.filePath("quick/b.mp4")),
                    Touch(In.filePath("late/c.mp4"))},
                   Gone));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "failed 1", "failed 2", "finished 0/3"}));
    QCOMPARE(R.Failures.at(2).Reason.What, RowReason::CannotCreate);
    QCOMPARE(R.Targets.size(), 2); // the third never started
}

// A new batch started by whoever hears the old one go idle does not change
// what the old one's Finished says.
void BatchTest::restartOnHearingIdle()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    Recorder R(2);
    QVERIFY(!R.Run(Tool, {Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4"))}, Out.path()));
    ConversionBatch &B = *R.Batch;
    bool Once = false;
    QObject::connect(&B, &AbstractBatch::StateChanged, [&](AbstractBatch::State Now) {
        if (Now == AbstractBatch::State::Idle && !std::exchange(Once, true))
            QVERIFY(!B.Start(QStringList {Touch(In.filePath("c.mp4"))}, Out.path()));
    });
    QTRY_COMPARE(R.Summaries.size(), 2);
    QCOMPARE(R.Said,
             QStringList({"done 0 a.mp3", "done 1 b.mp3", "finished 2/0 last kept", "done 0 c.mp3",
                          "finished 1/0 last kept"}));
}

// The row that lost the converter is reported with its reason even when
// whoever hears the batch start draining cancels it there and then.
void BatchTest::cancelOnHearingTheConverterLost()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    Recorder R(1);
    // A title from the name needs the probe's report: the converter can go
    // between the two runs.
    R.Choices.TitleFromName = true;
    QVERIFY(!R.Run(Tool, {Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4"))}, Out.path()));
    ConversionBatch &B = *R.Batch;
    QObject::connect(&B, &AbstractBatch::RowStarted, [&Tool](int Row) {
        if (Row == 0)
            QFile::remove(Tool); // the convert run cannot start
    });
    QObject::connect(&B, &AbstractBatch::StateChanged, [&B](AbstractBatch::State Now) {
        if (Now == AbstractBatch::State::Draining)
            B.Cancel();
    });
    QVERIFY(R.Finish());
    QTest::qWait(100);
    QCOMPARE(R.Said, QStringList({"failed 0", "finished 0/1 1 cancelled"}));
    QVERIFY(R.Failures.first().EndsBatch);
    QCOMPARE(R.Summaries.first().How, BatchSummary::Ending::Cancelled);
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void BatchTest::longListOfFailingRows()
{
    // Rows that fail before any run settle one after another, not one
    // inside the other: a long list of them must not run out of stack.
    QStringList Sources;
    for (int Row = 0; Row < 100000; ++Row)
        Sources << In.filePath(QStringLiteral("gone/%1.mp4").arg(Row));
    QTemporaryDir Out;
    QTemporaryDir Tools;
    Recorder R(2);
    QVERIFY(!R.Run(WriteStandIn(Tools.path(), TenSecondProbe, "exit 1"), Sources, Out.path()));
    QVERIFY(R.Finish());
    QCOMPARE(R.Said.last(), "finished 0/100000");
}

void BatchTest::sourceNamedLikeAPartFile()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, "cat \"$mp3\" > \"$target\"");
    const QString Source = Touch(In.filePath(".tunelift-0123456789abcdef.part.avi"));
    Recorder R(1);
    R.Run(Tool, {Source}, Out.path());
    QVERIFY(R.Finish());
    // Its MP3 must not be taken for a part file and swept by the next batch.
    QCOMPARE(R.Said.first(), "done 0 .tunelift-0123456789abcdef.part(1).mp3");
    Recorder Next(1);
    Next.Run(Tool, {Touch(In.filePath("other.mp4"))}, Out.path());
    QVERIFY(Next.Finish());
    QCOMPARE(EverythingIn(Out.path()),
             QStringList({".tunelift-0123456789abcdef.part(1).mp3", "other.mp3"}));
}

void BatchTest::everyNameTaken_data()
{
    QTest::addColumn<bool>("meanwhile"); // the last name is taken while it converts
    QTest::newRow("before it starts") << false;
    QTest::newRow("while it converts") << true;
}

// Every name its MP3 could have is taken: the row fails for that, and says
// so, while the batch goes on.
void BatchTest::everyNameTaken()
{
    QFETCH(bool, meanwhile);
    QTemporaryDir Tools, Out;
    const QString Last = Out.filePath("a.mp3");
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe,
                                      (meanwhile ? ": > '" + Last + "'; " : QString())
                                          + "cat \"$mp3\" > \"$target\"");
    for (int Number = meanwhile ? 1 : 0; Number <= 100000; ++Number) {
        const QString Name = Number ? QStringLiteral("a(%1).mp3").arg(Number) : "a.mp3";
        const int Made = ::open(QFile::encodeName(Out.filePath(Name)).constData(),
                                O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(Made >= 0);
        ::close(Made);
    }
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4"))}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "done 1 b.mp3", "finished 1/1 last kept"}));
    QCOMPARE(ReasonCode(R.Failures.first().Reason), "no-free-name");
}

void BatchTest::oneStatusPerRow_data()
{
    // Out holds a.mp3, an MP3 of the user's, and MP3s already there are
    // left as they are.
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("statuses"); // as said, in order
    QTest::newRow("converted") << QStringList {"b.mp4"}
                               << QStringList {"0 converting", "0 converted", "0 settled done",
                                               "0 reported done"};
    QTest::newRow("cut short") << QStringList {"short.mp4"}
                               << QStringList {"0 converting", "0 converted", "0 settled warned",
                                               "0 reported warned"};
    const QStringList Failed {"0 converting", "0 settled failed", "0 reported failed"};
    QTest::newRow("failed") << QStringList {"bad.mp4"} << Failed;
    QTest::newRow("left as it was")
        << QStringList {"a.mp4"} << QStringList {"0 settled kept", "0 reported kept"};
    QTest::newRow("one after the other")
        << QStringList {"bad.mp4", "a.mp4", "b.mp4"}
        << QStringList {"0 converting",   "0 settled failed", "0 reported failed",
                        "1 settled kept", "1 reported kept",  "2 converting",
                        "2 converted",    "2 settled done",   "2 reported done"};
}

// Each row has one status, said as it moves on, and the batch's progress
// comes to its whole once every row did its work, whatever its end.
void BatchTest::oneStatusPerRow()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, statuses);
    QTemporaryDir Tools, Here, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    QVERIFY(WriteFile(Out.filePath("a.mp3"), ReadAll(TinyMp3())));
    QStringList Paths;
    for (const QString &Source : sources)
        Paths << Touch(Here.filePath(Source));
    Recorder R(1);
    R.Choices.WhenTaken = OutputChoices::Existing::Skip;
    QVERIFY(!R.Run(Tool, Paths, Out.path()));
    QVERIFY(R.Finish());
    QCOMPARE(R.Statuses, statuses);
    QVERIFY(!R.Overall.isEmpty());
    QCOMPARE(R.Overall.last(), 1000);
    QCOMPARE(R.Batch->Progress(), 1000);
    for (qsizetype I = 1; I < R.Overall.size(); ++I)
        QVERIFY2(R.Overall[I] > R.Overall[I - 1], qPrintable(QString::number(R.Overall[I])));
}

void BatchTest::batchPerMille_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<QList<int>>("running");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("perMille");
    QTest::newRow("nothing yet") << 0 << QList<int>() << 4 << 0;
    QTest::newRow("half of the first") << 0 << QList<int> {50} << 4 << 125;
    QTest::newRow("two done, the third at 50") << 2 << QList<int> {50} << 4 << 625;
    QTest::newRow("every running row counts") << 1 << QList<int> {50, 30, 20} << 4 << 500;
    QTest::newRow("all done") << 4 << QList<int>() << 4 << 1000;
    QTest::newRow("percent out of range") << 1 << QList<int> {150, -20} << 2 << 1000;
    QTest::newRow("never beyond the whole") << 3 << QList<int> {90} << 3 << 1000;
    QTest::newRow("no rows") << 0 << QList<int>() << 0 << 0;
}

void BatchTest::batchPerMille()
{
    QFETCH(int, done);
    QFETCH(QList<int>, running);
    QFETCH(int, rows);
    QFETCH(int, perMille);
    QCOMPARE(BatchPerMille(done, running, rows), perMille);
}

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
