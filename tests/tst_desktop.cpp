// Drag and drop, the keyboard, and cancelling a batch with Escape.

#include "playback.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QtTest>

namespace {

// Drives a complete converter window with made-up drops and key presses, then checks the rows, the
// output folder and the messages that come of them. Answers to file and folder dialogs are queued
// in UserDialogs before the click or key that asks for them, and what the window said is read back
// from the same object. Each test opens its own Desk, while the temporary folder Files is shared
// by the tests. Two tests run a shell script in place of the converter, so that a batch stays
// under way as long as they need it.
struct Desk : WindowFixture {
    explicit Desk(const ToolSetup &Tool = BuiltTool(), WindowOthers With = {})
        : WindowFixture(Tool, std::move(With))
    {
        Form.activateWindow();
        // Shortcuts reach only the active window.
        QVERIFY(QTest::qWaitForWindowActive(&Form));
        Form.ListView->setFocus();
    }

    // Drags Data over the list and lets go; true when the list accepted it.
    bool Drop(QMimeData *Data) { return DropOnList(Form, Data); }
};

// An entry with "://" in it goes in as the URL it spells, anything else as a local path, so one
// list of strings can hold both kinds.
QMimeData *FilesData(const QStringList &Paths)
{
    QList<QUrl> Urls;
    for (const QString &Path : Paths)
        Urls << (Path.contains("://") ? QUrl(Path) : QUrl::fromLocalFile(Path));
    auto *Data = new QMimeData;
    Data->setUrls(Urls);
    return Data;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Files;

private slots:
    void dropsAppendLikeAddDoes();
    void dropsWithoutLocalFilesAreIgnored_data();
    void dropsWithoutLocalFilesAreIgnored();
    void dropsRefusedWhileBusy();
    void keyboard();
    void keysRestWhileBusy();
    void escapeCancelsTheRunningBatch();
};

void DesktopTest::dropsAppendLikeAddDoes()
{
    QVERIFY(QDir(Files.path()).mkpath("a") && QDir(Files.path()).mkpath("b"));
    const QString One = Touch(Files.filePath("a/one.mp4"));
    const QString Two = Touch(Files.filePath("b/two.MOV"));
    Desk D;
    D.UserDialogs.FileAnswers << QStringList {Touch(Files.filePath("first.avi"))};
    D.Form.AddToolButton->click();

    // One is dropped twice on purpose: duplicates are kept, and the three entries land behind
    // first.avi in the order of the drop.
    QVERIFY(D.Drop(FilesData({One, Two, One})));
    QCOMPARE(CaptionsOf(D.Form), QStringList({Files.filePath("first.avi"), One, Two, One}));
    QCOMPARE(D.Form.SelectedRow(), 3);
    // The folder comes from the first dropped file, neither from first.avi, which was there
    // before, nor from Two in folder b.
    QCOMPARE(D.Form.State().OutputDir(), Files.filePath("a"));
}

void DesktopTest::dropsWithoutLocalFilesAreIgnored_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("text");
    QTest::newRow("plain text") << QStringList() << true;
    QTest::newRow("web address") << QStringList {"https://example.org/clip.mp4"} << false;
    QTest::newRow("folder") << QStringList {"<folder>"} << false;
    QTest::newRow("missing file") << QStringList {"<missing>"} << false;
}

void DesktopTest::dropsWithoutLocalFilesAreIgnored()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, text);
    urls.replaceInStrings("<folder>", Files.path());
    urls.replaceInStrings("<missing>", Files.filePath("gone.mp4"));
    QMimeData *Data = FilesData(urls);
    if (text)
        Data->setText("/some/clip.mp4");
    Desk D;
    QVERIFY(!D.Drop(Data));
    QCOMPARE(D.Form.ListView->rowCount(), 0);
    // A refused drop must not leave an output folder behind either.
    QVERIFY(D.Form.State().OutputDir().isEmpty());
}

void DesktopTest::dropsRefusedWhileBusy()
{
    QTemporaryDir Tools, Out;
    // The first script sleeps for ten minutes, so the batch is still busy when the drop arrives.
    Desk D(StandInTool(Tools.path(), "exec sleep 600", "exit 0"));
    D.Form.AddFiles({Touch(Files.filePath("first.mp4"))});
    D.UserDialogs.FolderAnswers << Out.path();
    D.Form.ConvertToolButton->click();
    QVERIFY(D.Form.State().Busy());
    QVERIFY(!D.Drop(FilesData({Touch(Files.filePath("late.mp4"))})));
    QCOMPARE(D.Form.ListView->rowCount(), 1);
    D.Form.CancelBatch();
}

void DesktopTest::keyboard()
{
    FakeBatch Fake;
    Desk D(BuiltTool(), {nullptr, nullptr, &Fake});
    for (QToolButton *Button :
         {D.Form.AddToolButton, D.Form.DeleteToolButton, D.Form.ConvertToolButton,
          D.Form.PlayToolButton, D.Form.StopToolButton})
        QVERIFY2(!Button->toolTip().isEmpty(), qPrintable(Button->objectName()));

    D.UserDialogs.FileAnswers << QStringList {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"};
    QTest::keyClick(&D.Form, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(CaptionsOf(D.Form), QStringList({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"}));

    D.Form.ListView->selectRow(1);
    QTest::keyClick(D.Form.ListView, Qt::Key_Delete);
    QCOMPARE(CaptionsOf(D.Form), QStringList({"/v/a.mp4", "/v/c.mp4"}));
    // Row 1 is gone and the selection steps back to row 0, instead of staying on index 1, where
    // c.mp4 now stands.
    QCOMPARE(D.Form.SelectedRow(), 0);

    // Return acts as a double click: nothing on a row without an MP3 ...
    QTest::keyClick(D.Form.ListView, Qt::Key_Return);
    QVERIFY(D.UserDialogs.Messages.isEmpty());
    // ... and plays the one it has.
    const QString Missing = Files.filePath("gone.mp3");
    // The file is named but was not created, so the failure message proves that Return got as far
    // as playing it.
    GiveResults(D, Fake, {Missing, ""});
    D.Form.ListView->selectRow(0);
    QTest::keyClick(D.Form.ListView, Qt::Key_Return);
    QCOMPARE(D.UserDialogs.Texts(), QStringList {"Can't play \"" + Missing + "\"."});
}

void DesktopTest::keysRestWhileBusy()
{
    Desk D;
    // Two answers are queued, but just the first may be used up: the one left over shows that
    // Ctrl+O opened no dialog.
    D.UserDialogs.FileAnswers << QStringList {"/v/a.mp4"} << QStringList {"/v/b.mp4"};
    D.Form.AddToolButton->click();
    D.Form.SetIdle(false);
    QTest::keyClick(&D.Form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(D.Form.ListView, Qt::Key_Delete);
    QCOMPARE(CaptionsOf(D.Form), QStringList {"/v/a.mp4"});
    QCOMPARE(D.UserDialogs.FileAnswers.size(), 1);
    QTest::keyClick(&D.Form, Qt::Key_Escape); // nothing to cancel
    QVERIFY(D.Form.LogPanel->isVisible());
    D.Form.SetIdle(true);
}

void DesktopTest::escapeCancelsTheRunningBatch()
{
    QTemporaryDir Tools, Out;
    const QString Hang = Tools.filePath("hang");
    // While this file exists the slow source hangs; removing it later lets the same tool finish in
    // the second run.
    Touch(Hang);
    // Sources named "slow" hang after writing half an MP3, while the marker exists.
    const ToolSetup Tool
        = StandInTool(Tools.path(), "printf '  Duration: 00:00:10.00, start: 0.0\\n' >&2",
                      "case \"$2\" in *slow*) [ -e '" + Hang
                          + "' ] && { printf half > \"$target\"; exec sleep 600; };; esac\n"
                            "cat \"$mp3\" > \"$target\"");
    QTemporaryDir In;
    for (const char *Name : {"fast.mp4", "slow.mp4", "last.mp4"})
        Touch(In.filePath(Name));
    Desk D(Tool);
    // One at a time, so that the last row has not begun when Escape comes.
    D.Batch.SetJobs(1);
    D.UserDialogs.FileAnswers << QStringList {In.filePath("fast.mp4"), In.filePath("slow.mp4"),
                                              In.filePath("last.mp4")};
    D.Form.AddToolButton->click();
    D.UserDialogs.FolderAnswers << Out.path();
    D.Form.ConvertToolButton->click();

    // All three conditions have to hold together. A part file alone might still belong to
    // fast.mp4; with that row's result in place, it is the half-written one of slow.mp4.
    QTRY_VERIFY(D.Form.ResultOf(0) == Out.filePath("fast.mp3") && !PartFilesIn(Out.path()).isEmpty()
                && D.Batch.RunningProcessIds().size() == 1);
    // Noted before Escape, since afterwards the test has to ask the system whether this very
    // process has ended.
    const qint64 Pid = D.Batch.RunningProcessIds().first();
    QTest::keyClick(&D.Form, Qt::Key_Escape);

    QVERIFY(D.Idle());
    QVERIFY(D.Form.LogPanel->isHidden());
    QTRY_VERIFY(!IsRunning(Pid));
    QVERIFY(PartFilesIn(Out.path()).isEmpty());
    QCOMPARE(D.Form.ResultOf(0), Out.filePath("fast.mp3"));
    QCOMPARE(D.Form.ResultOf(1), QString());
    QCOMPARE(D.Form.ResultOf(2), QString());
    QVERIFY(D.UserDialogs.Messages.isEmpty());
    QTest::qWait(300); // no tick may wake up and carry on
    QVERIFY(D.UserDialogs.Messages.isEmpty());
    // Neither the half MP3 nor a file for last.mp4 may remain, while the finished one stays.
    QCOMPARE(EverythingIn(Out.path()), QStringList {"fast.mp3"});

    QFile::remove(Hang);
    // The second run asks for the folder anew, so it needs an answer of its own.
    D.UserDialogs.FolderAnswers << Out.path();
    D.Form.ConvertToolButton->click();
    QTRY_VERIFY(D.Idle());
    QCOMPARE(D.Form.ResultOf(1), Out.filePath("slow.mp3"));
    // A single message for both runs: the cancelled one added none.
    QCOMPARE(D.UserDialogs.Texts(), QStringList {Success});
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
