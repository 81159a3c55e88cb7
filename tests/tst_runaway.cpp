// A converter that prints without end: the batch still ends, the row fails
// with a short reason, and the window shows that reason and still ends when
// it is told to.

#include "batch.h"
#include "consoletext.h"
#include "support.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// A video without sound whose stream is named by ValueBytes of text. The
// converter prints at most 255 characters of a value at a time, and nothing
// for a vertical tab, so pieces joined by vertical tabs come out as one line
// holding one unbroken word: the hardest text for a box to lay out.
bool MakeVideoWithHugeHandlerName(const QString &Path, int ValueBytes)
{
    const QByteArray Piece = QByteArray(250, 'h') + '\v';
    QFile Metadata(Path + ".txt");
    if (!Metadata.open(QIODevice::WriteOnly))
        return false;
    Metadata.write(";FFMETADATA1\nhandler_name=" + Piece.repeated(ValueBytes / 250) + "\n");
    Metadata.close();
    return MakeMedia(
        Path, 1, {"-i", Metadata.fileName(), "-map", "0:v", "-map_metadata:s:v:0", "1:g"}, false);
}

} // namespace

class RunawayTest : public QObject
{
    Q_OBJECT

private slots:
    void floodingConverterFailsWithAShortReason_data();
    void floodingConverterFailsWithAShortReason();
    void endsWhileTheDetailsOfAHugeLineAreOpen();
};

void RunawayTest::floodingConverterFailsWithAShortReason_data()
{
    QTest::addColumn<QString>("convert");
    QTest::addColumn<QString>("heard"); // what the reason still tells

    QTest::newRow("100 MB on one line") << "head -c 100000000 /dev/zero | tr '\\0' x >&2; exit 1"
                                        << "xxxxxxxxxx";
    QTest::newRow("1 GB of status lines")
        << "yes 'frame=    1 fps=0.0 q=0.0 size=       0kB time=00:00:00.00 bitrate=N/A' "
           "| head -c 1000000000 >&2; exit 1"
        << "frame=    1 fps=0.0";
}

void RunawayTest::floodingConverterFailsWithAShortReason()
{
    QFETCH(QString, convert);
    QFETCH(QString, heard);
    QTemporaryDir Tools, In, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, convert);

    ConversionBatch Batch(SetupFor(Tool));
    QList<RowFailure> Failures;
    connect(&Batch, &ConversionBatch::RowFailed,
            [&Failures](int, const RowFailure &Why) { Failures << Why; });
    // A plain event loop: QTest::qWaitFor naps between rounds, and a flood
    // read a pipeful a nap would take minutes.
    QSignalSpy Finished(&Batch, &ConversionBatch::Finished);
    QVERIFY(!Batch.Start(QStringList {Touch(In.filePath("clip.mp4"))}, Out.path()));
    QVERIFY(Finished.wait(240000));

    QCOMPARE(Finished.first().first().value<BatchSummary>().Failed, 1);
    QCOMPARE(Failures.size(), 1);
    const QString Reason = ReasonText(Failures.first().Reason);
    QVERIFY2(Reason.contains(heard), qPrintable(Reason.left(1000)));
    const QStringList Lines = Reason.split('\n');
    QVERIFY2(Lines.size() <= ReasonLineCount, qPrintable(QString::number(Lines.size())));
    for (const QString &Line : Lines)
        QVERIFY2(Line.size() <= ReasonLineLength, qPrintable(QString::number(Line.size())));
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

// The real converter echoes a stream's 4 MB name as one line; its "Can't
// convert" box, details open, must neither hang the window nor keep a
// termination signal from ending the program tidily.
void RunawayTest::endsWhileTheDetailsOfAHugeLineAreOpen()
{
    QTemporaryDir Media, Out;
    const QString Source = Media.filePath("named.mp4");
    QVERIFY(MakeVideoWithHugeHandlerName(Source, 4 << 20));

    QProcess Runner;
    Runner.start(TUNELIFT_BUILD_DIR "/tests/details_runner", {Source, Out.path()});
    QVERIFY(Runner.waitForReadyRead(120000));
    QCOMPARE(Runner.readLine().trimmed(), "details shown");

    ::kill(pid_t(Runner.processId()), SIGTERM);
    QVERIFY(Runner.waitForFinished(10000));
    QCOMPARE(Runner.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Runner.exitCode(), 0);
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

QTEST_GUILESS_MAIN(RunawayTest)
#include "tst_runaway.moc"
