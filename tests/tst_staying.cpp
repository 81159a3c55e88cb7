// A long batch leaves nothing behind: every MP3 in place, no file
// descriptor and no child process more than before it started.

#include "names.h"
#include "playback.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace {

int OpenDescriptors()
{
    return int(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

int ChildProcesses()
{
    const QByteArray Me = QByteArray::number(getpid());
    int Children = 0;
    for (const QString &Pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile Stat("/proc/" + Pid + "/stat");
        if (!Stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...; the name may hold blanks, so count from its end.
        const QByteArray Line = Stat.readAll();
        const QList<QByteArray> After = Line.mid(Line.lastIndexOf(')') + 2).split(' ');
        Children += After.value(1) == Me;
    }
    return Children;
}

} // namespace

class StayingTest : public QObject
{
    Q_OBJECT

private slots:
    void twoHundredRows();
};

void StayingTest::twoHundredRows()
{
    QTemporaryDir In, Out;
    const QString First = In.filePath("clip000.mp4");
    QVERIFY(MakeMedia(First, 1, {"-c:v", "mpeg4", "-c:a", "aac"}));
    QStringList Sources {First};
    for (int I = 1; I < 200; ++I) {
        Sources << In.filePath(QStringLiteral("clip%1.mp4").arg(I, 3, 10, QChar('0')));
        QVERIFY(QFile::copy(First, Sources.last()));
    }

    WindowFixture W;
    TMP4Form &Form = W.Form;

    // One row first, so whatever Qt sets up once for child processes is in place.
    W.Convert({First}, Out.path());
    QVERIFY(W.Finish(60000));
    RemoveAllRows(Form);
    QFile::remove(Out.filePath("clip000.mp3"));

    const int Descriptors = OpenDescriptors();
    const int Children = ChildProcesses();
    W.Convert(Sources, Out.path());
    QVERIFY(W.Finish(600000));

    for (int Row = 0; Row < Sources.size(); ++Row) {
        const QString Mp3 = Out.filePath(ChangeExtension(FileNameOf(Sources[Row]), ".mp3"));
        QCOMPARE(Form.ResultOf(Row), Mp3);
        QVERIFY(QFileInfo(Mp3).size() > 0);
    }
    QCOMPARE(W.UserDialogs.Texts().last(), Success);
    QCOMPARE(OpenDescriptors(), Descriptors);
    QCOMPARE(ChildProcesses(), Children);
}

QTEST_MAIN(StayingTest)
#include "tst_staying.moc"
