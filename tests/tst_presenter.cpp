// What the window shows of a batch, as data, driven by a batch that runs
// nothing: no window, no processes.

#include "fakebatch.h"
#include "presenter.h"
#include "terminalmode.h"
#include "texts.h"

#include <QtTest>

#include <functional>

namespace {

// The presenter and everything it says, as the window would hear it.
struct Screen {
    FakeBatch Batch;
    WindowPresenter Presenter {Batch};
    struct Said {
        Notice What;
        bool Busy; // the window was still busy when it was said
    };
    QList<Said> Notices;
    QList<BatchSummary> Ends;
    QList<int> Followed;
    // Runs while a notice is "open", as the user reads it.
    std::function<void(const Notice &)> WhileOpen;

    Screen()
    {
        QObject::connect(&Presenter, &WindowPresenter::Say, [this](const Notice &What) {
            Notices.append({What, Presenter.Busy()});
            if (WhileOpen)
                std::exchange(WhileOpen, nullptr)(What);
        });
        QObject::connect(&Presenter, &WindowPresenter::BatchEnded,
                         [this](const BatchSummary &S) { Ends << S; });
        QObject::connect(&Presenter, &WindowPresenter::FollowRow,
                         [this](int Row) { Followed << Row; });
    }
    void Start(const QStringList &Sources)
    {
        Presenter.AddFiles(Sources);
        Presenter.SetOutputDir("/out");
        Presenter.Start();
    }
    QStringList Texts() const
    {
        QStringList T;
        for (const Said &S : Notices)
            T << S.What.Text;
        return T;
    }
    QList<RowMark> Marks() const
    {
        QList<RowMark> M;
        for (const ListRow &Row : Presenter.Rows())
            M << Row.Mark;
        return M;
    }
    QStringList Mp3s() const
    {
        QStringList M;
        for (const ListRow &Row : Presenter.Rows())
            M << Row.Mp3;
        return M;
    }
    bool Settled()
    {
        return QTest::qWaitFor([this] { return !Presenter.Busy(); }, 5000);
    }
};

} // namespace

class PresenterTest : public QObject
{
    Q_OBJECT

private slots:
    void panelFollowsTheFirstUnfinishedRow();
    void messageHoldsBackWhatCameAfterIt();
    void cancelIsOneQuietEnd_data();
    void cancelIsOneQuietEnd();
    void quietEndIsNoSuccess();
    void converterLostIsSaidOverAnIdleWindow();
    void mp3AlreadyThereIsShownAndCounts();
    void refusals_data();
    void refusals();
    void batchProgressIsTheBatchs_data();
    void batchProgressIsTheBatchs();
};

void PresenterTest::panelFollowsTheFirstUnfinishedRow()
{
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    QVERIFY(S.Presenter.Busy());
    QCOMPARE(S.Batch.Items.size(), 3);
    QCOMPARE(S.Batch.Items.first().OutputDir, "/out");
    S.Batch.Begin(0, "/out/a.mp3");
    S.Batch.Begin(1, "/out/b.mp3");
    S.Batch.Progress(1, 80); // not the panel's row
    QCOMPARE(S.Presenter.Panel().Percent, 0);
    S.Batch.Progress(0, 40);
    QCOMPARE(S.Presenter.Panel().Percent, 40);
    QCOMPARE(S.Presenter.Panel().Count, "1/3");
    QCOMPARE(S.Presenter.Panel().Message, "\"a.mp4\" -> \"a.mp3\"");
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Working, RowMark::Working, RowMark::None}));

    // Results are shown from the event loop, in the order reported.
    S.Batch.Done(0, "/out/a.mp3");
    QCOMPARE(S.Mp3s(), QStringList({"", "", ""}));
    QTRY_COMPARE(S.Mp3s(), QStringList({"/out/a.mp3", "", ""}));
    QCOMPARE(S.Presenter.Panel().Count, "2/3");
    QCOMPARE(S.Presenter.Panel().Percent, 80);
    QCOMPARE(S.Presenter.Panel().Message, "\"b.mp4\" -> \"b.mp3\"");
    QCOMPARE(S.Followed.last(), 1);

    S.Batch.Done(1, "/out/b.mp3", {{RowReason::CutShort, {"0:04.5", "0:10.0"}}});
    S.Batch.Begin(2, "/out/c.mp3");
    S.Batch.Done(2, "/out/c.mp3");
    S.Batch.End();
    QVERIFY(S.Settled());
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Done, RowMark::Warned, RowMark::Done}));
    QCOMPARE(S.Presenter.Rows().at(1).Note, "The sound ends at 0:04.5 of 0:10.0.");
    QCOMPARE(S.Texts(), QStringList {Success});
    QVERIFY(S.Notices.first().Busy);
    QCOMPARE(S.Ends.size(), 1);
    QVERIFY(!S.Presenter.Panel().Shown);
}

// A message box runs its own event loop: reports that arrive meanwhile wait
// until it is closed, then come in order.
void PresenterTest::messageHoldsBackWhatCameAfterIt()
{
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4"});
    QList<RowMark> WhileOpen;
    S.WhileOpen = [&](const Notice &) {
        S.Batch.Done(1, "/out/b.mp3");
        S.Batch.End();
        QTest::qWait(50);
        WhileOpen = S.Marks();
    };
    S.Batch.Fail(0, "Invalid data found when processing input");
    QVERIFY(S.Settled());
    QCOMPARE(WhileOpen, QList<RowMark>({RowMark::Failed, RowMark::None}));
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Failed, RowMark::Done}));
    QCOMPARE(S.Texts(), QStringList({CantConvert("/v/a.mp4"), Success}));
    QCOMPARE(S.Notices.first().What.Details, "Invalid data found when processing input");
    QCOMPARE(S.Ends.size(), 1);
}

void PresenterTest::cancelIsOneQuietEnd_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("with reports waiting") << "waiting";
    QTest::newRow("while a message is open") << "message";
    QTest::newRow("after the batch ended, before it was shown") << "ended";
}

// Cancel ends the window's batch at once, whatever is open or waiting: rows
// that got their MP3 show it, failures are marked, nothing more is said.
void PresenterTest::cancelIsOneQuietEnd()
{
    QFETCH(QString, when);
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    S.Batch.Begin(0, "/out/a.mp3");
    if (when == "message") {
        S.WhileOpen = [&](const Notice &) {
            S.Batch.Done(1, "/out/b.mp3");
            S.Presenter.Cancel();
            QVERIFY(!S.Presenter.Busy());
        };
        S.Batch.Fail(0, "bad");
    } else {
        S.Batch.Fail(0, "bad");
        S.Batch.Done(1, "/out/b.mp3");
        if (when == "ended")
            S.Batch.End();
        S.Presenter.Cancel();
        QVERIFY(!S.Presenter.Busy());
    }
    QVERIFY(S.Settled());
    QCOMPARE(S.Mp3s(), QStringList({"", "/out/b.mp3", ""}));
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Failed, RowMark::Done, RowMark::None}));
    QCOMPARE(S.Batch.Cancels, when == "ended" ? 0 : 1);
    QTest::qWait(50);
    QCOMPARE(S.Ends.size(), 1);
    QCOMPARE(S.Texts(), when == "message" ? QStringList {CantConvert("/v/a.mp4")} : QStringList());
    QVERIFY(!S.Presenter.Panel().Shown);
    QCOMPARE(S.Batch.Now(), AbstractBatch::State::Idle);
}

// The batch ends with its last row kept while a message is open, and the
// user cancels before closing it: what is left is shown quietly, and a
// quiet end is never called a success.
void PresenterTest::quietEndIsNoSuccess()
{
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4"});
    S.WhileOpen = [&](const Notice &) {
        S.Batch.Done(1, "/out/b.mp3");
        S.Batch.End();
        S.Presenter.Cancel();
    };
    S.Batch.Fail(0, "bad");
    QVERIFY(S.Settled());
    QCOMPARE(S.Ends.size(), 1);
    QVERIFY(S.Ends.first().LastRowKept);
    QCOMPARE(S.Mp3s(), QStringList({"", "/out/b.mp3"}));
    QCOMPARE(S.Texts(), QStringList {CantConvert("/v/a.mp4")});
}

void PresenterTest::converterLostIsSaidOverAnIdleWindow()
{
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"});
    S.Batch.Done(0, "/out/a.mp3");
    S.Batch.Fail(1, "\"/v/b.mp4\": No such file", RowFailure::LaunchFailed, true);
    S.Batch.End();
    QVERIFY(S.Settled());
    QCOMPARE(S.Texts(), QStringList {"Can't convert audio."});
    QVERIFY(!S.Notices.first().Busy);
    QCOMPARE(S.Notices.first().What.Details, "\"/v/b.mp4\": No such file");
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Done, RowMark::Failed, RowMark::None}));
}

// A row whose MP3 was there is marked so, shows (and plays) that MP3, and
// counts as kept for the success message.
void PresenterTest::mp3AlreadyThereIsShownAndCounts()
{
    Screen S;
    S.Start({"/v/a.mp4", "/v/b.mp4"});
    S.Batch.Done(0, "/out/a.mp3");
    S.Batch.Skip(1, "/out/b.mp3");
    S.Batch.End();
    QVERIFY(S.Settled());
    QCOMPARE(S.Marks(), QList<RowMark>({RowMark::Done, RowMark::Skipped}));
    QCOMPARE(S.Mp3s(), QStringList({"/out/a.mp3", "/out/b.mp3"}));
    QCOMPARE(S.Presenter.Rows().at(1).Note, "Skipped: \"/out/b.mp3\" was there already.");
    QCOMPARE(S.Texts(), QStringList {Success});
    QCOMPARE(S.Ends.first().Skipped, 1);
}

void PresenterTest::refusals_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("converter"); // refused by the converter check
    QTest::addColumn<QString>("text");
    QTest::newRow("no converter") << int(StartRefusal::ConverterMissing) << true
                                  << "Codec DLL files missed, software need re-install.";
    QTest::newRow("no folder") << int(StartRefusal::FolderMissing) << false
                               << "Directory \"/out\" don't exists.";
    QTest::newRow("folder takes no files")
        << int(StartRefusal::FolderUnwritable) << false << "Directory \"/out\" can't be written.";
}

// A refused batch is said once and leaves the last batch's results shown.
void PresenterTest::refusals()
{
    QFETCH(int, refusal);
    QFETCH(bool, converter);
    QFETCH(QString, text);
    Screen S;
    S.Start({"/v/a.mp4"});
    S.Batch.Done(0, "/out/a.mp3");
    S.Batch.Cancel();
    QCOMPARE(S.Mp3s(), QStringList {"/out/a.mp3"});

    const StartRefusal Why {StartRefusal::Kind(refusal), "/out"};
    if (converter) {
        S.Batch.ConverterRefused = Why;
        QVERIFY(!S.Presenter.ConverterReady());
    } else {
        S.Batch.StartRefused = Why;
        QVERIFY(S.Presenter.ConverterReady());
        S.Presenter.Start();
    }
    QCOMPARE(S.Texts(), QStringList {text});
    QCOMPARE(S.Notices.first().What.Icon, Notice::Error);
    QVERIFY(!S.Presenter.Busy());
    QCOMPARE(S.Mp3s(), QStringList {"/out/a.mp3"});
    QCOMPARE(S.Marks(), QList<RowMark> {RowMark::Done});
}

void PresenterTest::batchProgressIsTheBatchs_data()
{
    QTest::addColumn<QList<int>>("percents"); // of the rows begun, from row 0
    QTest::addColumn<int>("perMille"); // the batch's own number
    QTest::addColumn<int>("panelPercent");
    QTest::newRow("nothing begun") << QList<int>() << 0 << 0;
    // The row that failed at once is not reported before the rows above.
    QTest::newRow("two rows under way, the third failed at once")
        << QList<int> {40, 80} << 733 << 40;
}

// The taskbar and the terminal's live view show how far the batch says it
// is; the panel keeps the percent of the row it shows.
void PresenterTest::batchProgressIsTheBatchs()
{
    QFETCH(QList<int>, percents);
    QFETCH(int, perMille);
    QFETCH(int, panelPercent);
    Screen S;
    const QStringList Sources {"/v/a.mp4", "/v/b.mp4", "/v/c.mp4"};
    S.Start(Sources);
    ConsoleOutput Out;
    const TerminalSession Terminal(S.Batch, Out, Sources, "/out", TerminalOutput::Quiet, {}, 0);
    for (int Row = 0; Row < percents.size(); ++Row) {
        S.Batch.Begin(Row, QStringLiteral("/out/%1.mp3").arg(Row));
        S.Batch.Progress(Row, percents[Row]);
    }
    QSignalSpy Changed(&S.Presenter, &WindowPresenter::PanelChanged);
    S.Batch.Overall(perMille);
    QCOMPARE(S.Presenter.BatchProgress(), perMille / 1000.0);
    QCOMPARE(S.Presenter.Panel().Percent, panelPercent);
    QVERIFY(!Changed.isEmpty()); // the window redraws the taskbar from it
    QCOMPARE(Terminal.Live().Fraction, perMille / 1000.0);
}

QTEST_GUILESS_MAIN(PresenterTest)
#include "tst_presenter.moc"
