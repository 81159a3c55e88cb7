// Ending the program from outside: a termination signal closes the window as
// the user would; a kill takes the converter down with it.

#include "support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <csignal>

class LifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void endedFromOutside_data();
    void endedFromOutside();
};

void LifetimeTest::endedFromOutside_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("closesLikeTheUser");
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << true;
    QTest::newRow("SIGKILL") << int(SIGKILL) << false;
}

void LifetimeTest::endedFromOutside()
{
    QFETCH(int, signal);
    QFETCH(bool, closesLikeTheUser);
    QTemporaryDir Tools, Media, Out;
    StandInTool(Tools.path(), "printf '  Duration: 00:00:10.00, start: 0.0\\n' >&2",
                "printf half > \"$target\"; exec sleep 600");
    const QString Source = Media.filePath("clip.mp4");
    QFile(Source).open(QIODevice::WriteOnly);

    QProcess Runner;
    Runner.setChildProcessModifier(TakeDefaultSignals);
    Runner.start(TUNELIFT_BUILD_DIR "/tests/batch_runner", {Tools.path(), Source, Out.path()});
    QVERIFY(Runner.waitForReadyRead(20000));
    const QList<QByteArray> Said = Runner.readLine().trimmed().split(' ');
    const qint64 Converter = Said.value(0).toLongLong();
    const QString Partial = QString::fromLocal8Bit(Said.value(1));
    QVERIFY(Converter > 0 && IsRunning(Converter));
    // The converter inherits nothing of the program's own: no socket, and
    // no part file other than the one it writes.
    const QFileInfoList Held
        = QDir(QStringLiteral("/proc/%1/fd").arg(Converter)).entryInfoList(QDir::System);
    for (const QFileInfo &Fd : Held)
        QVERIFY2(!Fd.symLinkTarget().contains("socket:"), qPrintable(Fd.symLinkTarget()));
    QVERIFY(QFile::exists(Partial));

    ::kill(pid_t(Runner.processId()), signal);
    QVERIFY(Runner.waitForFinished(20000));
    if (closesLikeTheUser) {
        QCOMPARE(Runner.exitStatus(), QProcess::NormalExit);
        QCOMPARE(Runner.exitCode(), 0);
        QVERIFY(!IsRunning(Converter));
        QVERIFY(!QFile::exists(Partial));
    } else {
        // Nobody was left to tidy up, but the converter must not run on orphaned.
        QTRY_VERIFY(!IsRunning(Converter));
    }
}

QTEST_GUILESS_MAIN(LifetimeTest)
#include "tst_lifetime.moc"
