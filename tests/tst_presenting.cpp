// How the window presents a batch that runs several files at once: rows and
// messages in row order, the panel on the first unfinished row, messages
// under the arrow cursor, and a cancel that lands anywhere.

#include "commands.h"
#include "playback.h"
#include "support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

using Window = StandInWindow;

} // namespace

class PresentingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(!QApplication::overrideCursor()); }
    void messagesInRowOrderWhileRunsGoOn();
    void converterLostIsSaidOverAnIdleWindow();
    void panelShowsTheFirstUnfinishedRow();
    void cancelAnywhereReturnsToIdle_data();
    void cancelAnywhereReturnsToIdle();
    void waitCursorUntilEveryWayOut_data();
    void waitCursorUntilEveryWayOut();
};

void PresentingTest::messagesInRowOrderWhileRunsGoOn()
{
    Window W(4);
    QSignalSpy Done(&W.Batch, &ConversionBatch::RowDone);
    bool LaterRowWaited = false;
    W.UserDialogs.WhileOpen = [&](const ScriptedDialogs::Shown &Message) {
        if (Message.Text != CantConvert(W.In.filePath("bad.mp4")))
            return;
        // The slow row below finishes while the user reads, and the window
        // hears of it, but does not show it before the message is closed.
        LaterRowWaited = QTest::qWaitFor([&] { return !Done.isEmpty(); }, 20000);
        QCoreApplication::sendPostedEvents();
        LaterRowWaited = LaterRowWaited && W.Form.ResultOf(1).isEmpty();
    };
    W.Convert({"bad.mp4", "slow.mp4", "quick-bad.mp4", "good.mp4"});
    QVERIFY(W.Finish());

    QCOMPARE(W.UserDialogs.Texts(),
             QStringList({CantConvert(W.In.filePath("bad.mp4")),
                          CantConvert(W.In.filePath("quick-bad.mp4")), Success}));
    QVERIFY(LaterRowWaited);
    QCOMPARE(ResultsOf(W.Form),
             QStringList({"", W.Out.filePath("slow.mp3"), "", W.Out.filePath("good.mp3")}));
    for (const auto &Message : W.UserDialogs.Messages) {
        QVERIFY2(Message.ArrowCursor, qPrintable(Message.Text));
        QCOMPARE(Message.Owner, &W.Form);
    }
    // The reason the user needs is behind the message.
    QVERIFY(W.UserDialogs.Messages.first().Details.contains("Invalid data"));
    QCOMPARE(W.Form.cursor().shape(), Qt::ArrowCursor);
}

void PresentingTest::converterLostIsSaidOverAnIdleWindow()
{
    // The first row's probe waits for a word from the test, then removes the
    // converter, as an uninstall would.
    const QString Probe = "case \"$2\" in *first*) while [ ! -e \"$self.go\" ]; do sleep 0.05; "
                          "done; rm -f \"$self\";; esac; "
        + TenSecondProbe;
    Window W(2, Probe);
    // A title from the name needs the probe's report: the converter can go
    // between the two runs.
    OutputChoices Titled;
    Titled.TitleFromName = true;
    W.UserDialogs.OptionAnswers << std::pair {Titled, 2};
    W.Form.OptionsToolButton->click();
    bool IdleWhenSaid = false;
    W.UserDialogs.WhileOpen = [&](const ScriptedDialogs::Shown &) { IdleWhenSaid = W.Idle(); };
    W.Convert({"first.mp4", "second.mp4"});
    // The second row has published its MP3; the window waits for the first.
    QTRY_VERIFY(W.Batch.RunningProcessIds().size() == 1
                && QFile::exists(W.Out.filePath("second.mp3")));
    Touch(W.Tools.filePath(ToolFileName + ".go"));
    QVERIFY(W.Finish());
    QTRY_COMPARE(W.UserDialogs.Texts(), QStringList {"Can't convert audio."});
    QVERIFY(IdleWhenSaid);
    // What finished below it is still shown; nothing is called a success.
    QCOMPARE(ResultsOf(W.Form), QStringList({"", W.Out.filePath("second.mp3")}));
}

void PresentingTest::panelShowsTheFirstUnfinishedRow()
{
    Window W(2);
    W.Convert({"hang-a.mp4", "b.mp4", "short-c.mp4"});
    // b and c finish behind a; their names are sure, so their MP3s are
    // published at once, but the window shows rows in order: the panel
    // stays with a, whose bar has not moved.
    QTRY_VERIFY(QFile::exists(W.Out.filePath("b.mp3"))
                && QFile::exists(W.Out.filePath("short-c.mp3"))
                && W.Batch.RunningProcessIds().size() == 1);
    QCOMPARE(W.Form.MsgPanel->text(), "\"hang-a.mp4\" -> \"hang-a.mp3\"");
    QCOMPARE(W.Form.SelectedRow(), 0);
    QVERIFY(W.Form.LogPanel->isVisible());
    QCOMPARE(W.Form.ProgressBar->value(), 0);
    QCOMPARE(ResultsOf(W.Form), QStringList({"", "", ""}));
    QVERIFY(QApplication::overrideCursor());

    // Cancelling keeps what was finished and shows it in its row, with what
    // is wrong with it.
    W.Form.CancelBatch();
    QVERIFY(W.Idle());
    QCOMPARE(ResultsOf(W.Form),
             QStringList({"", W.Out.filePath("b.mp3"), W.Out.filePath("short-c.mp3")}));
    QCOMPARE(EverythingIn(W.Out.path()), QStringList({"b.mp3", "short-c.mp3"}));
    QCOMPARE(MarksOf(W.Form), QList<RowMark>({RowMark::None, RowMark::Done, RowMark::Warned}));
    QVERIFY(W.UserDialogs.Messages.isEmpty());
}

void PresentingTest::cancelAnywhereReturnsToIdle_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("right after the click") << "click";
    QTest::newRow("during a probe") << "probe";
    QTest::newRow("during a convert") << "convert";
    QTest::newRow("with results waiting to be shown") << "queued";
    QTest::newRow("while a message is open") << "message";
}

void PresentingTest::cancelAnywhereReturnsToIdle()
{
    QFETCH(QString, when);
    // The probe of *hang-probe* never ends.
    Window W(2, "case \"$2\" in *hang-probe*) exec sleep 600;; esac; " + TenSecondProbe);
    QStringList Rows = {"bad.mp4", "hang.mp4", "good.mp4"};
    if (when == "probe")
        Rows = {"hang-probe.mp4", "good.mp4"};
    if (when == "message")
        W.UserDialogs.WhileOpen = [&](const ScriptedDialogs::Shown &) { W.Form.CancelBatch(); };
    W.Convert(Rows);

    if (when == "probe" || when == "convert")
        QTRY_VERIFY(!W.Batch.RunningProcessIds().isEmpty());
    if (when == "convert")
        QTRY_VERIFY(!PartFilesIn(W.Out.path()).isEmpty());
    if (when == "queued") {
        // The batch has spoken, the window has not shown it yet.
        QSignalSpy Failed(&W.Batch, &ConversionBatch::RowFailed);
        QVERIFY(Failed.wait(20000));
    }
    if (when == "message")
        QTRY_VERIFY(!W.UserDialogs.Messages.isEmpty());
    const QList<qint64> Pids = W.Batch.RunningProcessIds();
    W.Form.CancelBatch();

    QVERIFY(W.Idle());
    QVERIFY(W.Form.LogPanel->isHidden());
    QCOMPARE(W.Form.cursor().shape(), Qt::ArrowCursor);
    for (const qint64 Pid : Pids)
        QTRY_VERIFY(!IsRunning(Pid));
    QTRY_VERIFY(PartFilesIn(W.Out.path()).isEmpty());
    // Nothing comes back to life afterwards.
    const int Said = W.UserDialogs.Messages.size();
    QTest::qWait(300);
    QCOMPARE(W.UserDialogs.Messages.size(), Said);
    QVERIFY(W.Idle());

    // And the next batch runs as usual.
    W.UserDialogs.WhileOpen = nullptr;
    W.UserDialogs.Messages.clear();
    RemoveAllRows(W.Form);
    W.Convert({"again.mp4"});
    QVERIFY(W.Finish());
    QCOMPARE(W.UserDialogs.Texts(), QStringList {Success});
}

void PresentingTest::waitCursorUntilEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the batch ends") << "end";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("a failure is told, and the batch goes on") << "error";
    QTest::newRow("the window is closed mid-batch") << "close";
}

// While a batch runs, the wait cursor shows over the whole program, once;
// a message keeps the arrow; every way out gives the arrow back.
void PresentingTest::waitCursorUntilEveryWayOut()
{
    QFETCH(QString, way);
    const auto Waiting = [] {
        return QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    std::optional<Window> W(std::in_place, 1);
    bool WaitingAfterMessage = false;
    W->UserDialogs.WhileOpen = [&](const ScriptedDialogs::Shown &) {
        // Once the message is closed, the rest of the batch waits again.
        QTimer::singleShot(0, [&] { WaitingAfterMessage = Waiting(); });
    };
    W->Convert({way == "error" ? "bad.mp4" : "slow.mp4", way == "end" ? "a.mp4" : "hang.mp4"});
    QVERIFY(Waiting());

    if (way == "end") {
        QVERIFY(W->Finish());
        QCOMPARE(W->UserDialogs.Texts(), QStringList {Success});
    } else if (way == "cancel") {
        QTRY_VERIFY(!W->Batch.RunningProcessIds().isEmpty());
        W->Form.CancelBatch();
        QVERIFY(W->Idle());
    } else if (way == "error") {
        QTRY_COMPARE(W->UserDialogs.Messages.size(), 1);
        QVERIFY(W->UserDialogs.Messages.first().ArrowCursor);
        QTRY_VERIFY(WaitingAfterMessage);
        QVERIFY(W->Form.State().Busy());
        W->Form.CancelBatch();
    } else {
        QTRY_VERIFY(!W->Batch.RunningProcessIds().isEmpty());
        W.reset();
    }
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(PresentingTest)
#include "tst_presenting.moc"
