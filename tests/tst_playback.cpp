// Playing a converted MP3 from the window, and the audio start-up checks.

#include "playback.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// The double quotes are part of the text, because the expected start-up messages are built by
// appending to it, as in "libSDL2_mixer-2.0.so.0" can't init.
const QString LibraryName = "\"libSDL2_mixer-2.0.so.0\"";

// Records the window's stream calls and passes them on.
class SpyPlayback : public Playback
{
public:
    using Playback::Playback;
    // One entry per call, in call order, as a verb and a stream number, so a test can compare the
    // whole sequence or filter it by verb.
    QStringList Calls;

    quint32 StreamCreateFile(const QByteArray &FileName) override
    {
        // The base call has to come first here, since the number to record is its result. A failed
        // create is recorded too, as "create 0". The other overrides record before they pass the
        // call on.
        const quint32 Stream = Playback::StreamCreateFile(FileName);
        Calls << QStringLiteral("create %1").arg(Stream);
        return Stream;
    }
    void StreamFree(quint32 Stream) override
    {
        Calls << QStringLiteral("free %1").arg(Stream);
        Playback::StreamFree(Stream);
    }
    void ChannelPlay(quint32 Stream, bool Restart) override
    {
        Calls << QStringLiteral("play %1").arg(Stream);
        Playback::ChannelPlay(Stream, Restart);
    }
    void ChannelStop(quint32 Stream) override
    {
        Calls << QStringLiteral("stop %1").arg(Stream);
        Playback::ChannelStop(Stream);
    }
};

// Only the reported version differs. The driver still goes to the inherited constructor, so the
// version check and the device check can be made to fail separately or together.
class WrongVersion : public Playback
{
public:
    using Playback::Playback;
    quint32 GetVersion() const override { return 0x02030000; }
};

// A window whose rows can be given results directly.
struct Player {
    // Declared before W because W is handed its address. Members are destroyed in reverse order,
    // so the batch outlives the window that uses it.
    FakeBatch Fake;
    WindowFixture W;
    // One entry for each row added through AddRow, in row order. A test that adds rows to W
    // directly leaves this list out of step with the table.
    QStringList Results;

    explicit Player(std::unique_ptr<Playback> Library)
        : W(BuiltTool(), {std::move(Library), nullptr, &Fake})
    { }
    // The cast is unchecked, so call this only on a Player that was built with a SpyPlayback.
    SpyPlayback &Spy() { return static_cast<SpyPlayback &>(*W.Audio); }

    // A new row with Result as its MP3, selected.
    void AddRow(const QString &Source, const QString &Result)
    {
        W.Add({Source});
        Results << Result;
        // The whole list goes in each time, not just the new entry, so earlier rows keep their
        // results. An empty Result stands for a row that is not converted yet.
        GiveResults(W, Fake, Results);
        W.Form.ListView->selectRow(W.Form.ListView->rowCount() - 1);
    }
    void DoubleClick(int Row)
    {
        // visualItemRect answers in viewport coordinates, so the event has to go to the viewport
        // and not to the table itself.
        QTableWidget *List = W.Form.ListView;
        QTest::mouseDClick(List->viewport(), Qt::LeftButton, {},
                           List->visualItemRect(List->item(Row, 0)).center());
    }
};

// The loudest 16-bit sample in Bytes.
int Peak(const QByteArray &Bytes)
{
    // Empty input gives 0, so a recording that has not started yet merely counts as silent and a
    // polling test goes on waiting.
    int Loudest = 0;
    const auto *Samples = reinterpret_cast<const qint16 *>(Bytes.constData());
    // The halved size drops an odd last byte, which can turn up when the file is read while it is
    // being written. Samples are widened to int before qAbs because 32768, the magnitude of
    // -32768, does not fit a qint16.
    for (qsizetype I = 0; I < Bytes.size() / 2; ++I)
        Loudest = qMax(Loudest, qAbs(int(Samples[I])));
    return Loudest;
}

// The blip was heard, and half a second of its silence after it.
bool BlipThenQuiet(const QByteArray &Bytes)
{
    // 44100 frames of 2 channels with 2 bytes each are 176400 bytes a second, so half a second is
    // 88200.
    constexpr qsizetype HalfSecond = 44100 * 2 * 2 / 2;
    // The loud part is looked for in the whole recording, the quiet only in its last 88200 bytes.
    // With a 0.4 second tone this turns true after about 0.9 seconds of output.
    return Bytes.size() > HalfSecond && Peak(Bytes) > 1000 && Peak(Bytes.right(HalfSecond)) < 100;
}

// SDL's disk driver writes what would reach the speakers to a file, in real
// time, and holds that file open exactly while the device is open.
class Speaker
{
public:
    explicit Speaker(const QString &Path)
        : Path(Path)
    {
        // The tests use the same path one after another, and sound left by an earlier one would
        // pass for this one's.
        QFile::remove(Path);
        Plug();
    }
    // The environment belongs to the whole process, so the setting must not leak into later tests.
    ~Speaker() { qunsetenv("SDL_DISKAUDIOFILE"); }

    // The driver reads where to write each time the device opens.
    void Plug() { qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(Path)); }
    // The folder in this path is never created, so the file can't be opened and neither can the
    // device. A device that is already open is not affected, only the next opening.
    void Unplug() { qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(Path + ".d/no-such-folder/x")); }

    bool InUse() const
    {
        // On Linux each entry here is a link to an open file. The kernel gives the resolved
        // absolute path, so Path must be spelled the same way. A file deleted while open no longer
        // matches, so remove the recording only after the device is released.
        const QDir Fds("/proc/self/fd");
        for (const QFileInfo &Fd : Fds.entryInfoList(QDir::AllEntries | QDir::System))
            if (Fd.symLinkTarget() == Path)
                return true;
        return false;
    }
    QByteArray Heard() const
    {
        // A file that is missing or can't be opened reads as empty, which Peak takes for silence.
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    // Released, and nothing more arrives for a moment.
    bool Still() const
    {
        // Each QFileInfo is made afresh, so the second size is not a cached one. qWait runs the
        // event loop in between, which gives a late timer the chance to open the device again and
        // be caught.
        const qint64 Before = QFileInfo(Path).size();
        QTest::qWait(250);
        return !InUse() && QFileInfo(Path).size() == Before;
    }

    const QString Path;
};

} // namespace

// The tests share Work and the two MP3s that initTestCase puts there. Qt Test runs it first and
// runs no test if it fails. Tests that listen also share one recording file, so only one Speaker
// may exist at a time.
class PlaybackTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Work;
    QString Mp3; // made by the real converter through the window
    QString Blip; // a short tone, then seconds of silence

private slots:
    void initTestCase();
    void idleDeviceIsReleased();
    void playingEnds_data();
    void playingEnds();
    void playsAgainFromTheStart_data();
    void playsAgainFromTheStart();
    void deviceGoneAtPlay();
    void eachPlayReleasesThePreviousStream();
    void stopBeforeAnyPlayDoesNothing();
    void cantPlay_data();
    void cantPlay();
    void playNeedsAConvertedRow_data();
    void playNeedsAConvertedRow();
    void doubleClick();
    void playsTheFirstChapter();
    void startUpChecks_data();
    void startUpChecks();
    void audioLeavesSignalsAlone();
};

void PlaybackTest::initTestCase()
{
    const QString Clip = Work.filePath("tone.mp4");
    QVERIFY(MakeMedia(Clip, 3, {"-c:v", "mpeg4", "-c:a", "aac"}));
    WindowFixture W;
    W.Convert({Clip}, Work.path());
    QVERIFY(W.Finish(60000));
    Mp3 = W.Form.ResultOf(0);
    // Pins the naming as well: the MP3 takes the video's base name in the chosen folder.
    QCOMPARE(Mp3, Work.filePath("tone.mp3"));
    Blip = Work.filePath("blip.mp3");
    // The 0.4 second tone is padded to 4 seconds, which leaves about 3.6 seconds of silence to
    // stop in.
    QVERIFY(MakeMedia(Blip, 0.4, {"-vn", "-af", "apad=whole_dur=4"}));
}

void PlaybackTest::idleDeviceIsReleased()
{
    // The Speaker must exist before the Player, because the start-up check already opens the
    // device and the driver reads the path at that moment.
    Speaker Out(Work.filePath("speaker.raw"));
    Player P(std::make_unique<Playback>("disk"));
    QVERIFY(P.W.UserDialogs.Messages.isEmpty());
    QVERIFY(QFile::exists(Out.Path)); // the start-up check did open the device
    QVERIFY(Out.Still());
}

void PlaybackTest::playingEnds_data()
{
    QTest::addColumn<QString>("ending");
    // True where the device must be free as soon as the action returns, without the event loop
    // running in between.
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("Stop Play") << "stop" << true;
    QTest::newRow("music ends by itself") << "end" << false;
    QTest::newRow("next Play can't play") << "broken" << true;
    QTest::newRow("window closes") << "close" << true;
}

void PlaybackTest::playingEnds()
{
    QFETCH(QString, ending);
    QFETCH(bool, atOnce);
    Speaker Out(Work.filePath("speaker.raw"));
    // Held by pointer so that the "close" case can destroy the window in mid-play while Out goes
    // on watching the device.
    auto P = std::make_unique<Player>(std::make_unique<Playback>("disk"));
    P->AddRow("/tone.mp4", Mp3);
    P->W.Form.PlayToolButton->click();
    QVERIFY(Out.InUse());
    QTRY_VERIFY(Peak(Out.Heard()) > 1000);

    if (ending == "stop")
        P->W.Form.StopToolButton->click();
    // AddRow selects the new row, so this Play goes for a file that does not exist. It must report
    // that once and still let go of the music that was playing.
    if (ending == "broken") {
        P->AddRow("/b.mp4", Work.filePath("missing.mp3"));
        P->W.Form.PlayToolButton->click();
        QCOMPARE(P->W.UserDialogs.Messages.size(), 1);
    }
    if (ending == "close")
        P.reset();
    if (atOnce)
        QVERIFY(!Out.InUse());
    // Passes straight away for the cases checked above. Music that ends by itself needs the wait:
    // the tone lasts 3 seconds and is written in real time.
    QTRY_VERIFY_WITH_TIMEOUT(!Out.InUse(), 10000);
    QVERIFY(Out.Still());
    if (!P)
        return;

    // However it ended, the next Play plays.
    QFile::remove(Out.Path);
    // The "broken" case left its own row selected. With the old recording removed, loud samples
    // can only come from this Play.
    P->W.Form.ListView->selectRow(0);
    P->W.Form.PlayToolButton->click();
    QTRY_VERIFY(Peak(Out.Heard()) > 1000);
}

void PlaybackTest::playsAgainFromTheStart_data()
{
    QTest::addColumn<bool>("window");
    QTest::newRow("Play, Stop Play, Play") << true;
    QTest::newRow("one stream, no window") << false;
}

void PlaybackTest::playsAgainFromTheStart()
{
    QFETCH(bool, window);
    Speaker Out(Work.filePath("speaker.raw"));
    auto Library = std::make_unique<Playback>("disk");
    // Taken before Library may be moved into the Player. The move hands over ownership and leaves
    // the object where it is, so the reference stays good in both cases.
    Playback &Audio = *Library;
    std::unique_ptr<Player> P;
    quint32 Stream = 0;
    if (window) {
        P = std::make_unique<Player>(std::move(Library));
        P->AddRow("/blip.mp4", Blip);
    } else {
        // No window has set the library up in this case, so the test does it.
        QVERIFY(Audio.Init(-1, 44100));
        Stream = Audio.StreamCreateFile(QFile::encodeName(Blip));
        QVERIFY(Stream >= Playback::FirstStream);
    }
    for (int Round = 0; Round < 2; ++Round) {
        if (Round > 0) // released, so the driver starts a new file
            QFile::remove(Out.Path);
        // The window makes a fresh stream for each Play, while the other case plays the same one
        // twice. Restart is false there, so a stopped stream has to begin again without being told
        // to.
        if (window)
            P->W.Form.PlayToolButton->click();
        else
            Audio.ChannelPlay(Stream, false);
        // Stopped in the silence after the blip: played on from there, the
        // second round would stay silent.
        QTRY_VERIFY(BlipThenQuiet(Out.Heard()));
        if (window)
            P->W.Form.StopToolButton->click();
        else
            Audio.ChannelStop(Stream);
        // Checked without waiting. The next round deletes the recording and counts on the device
        // being closed by then.
        QVERIFY(!Out.InUse());
    }
    if (P)
        QVERIFY(P->W.UserDialogs.Messages.isEmpty());
}

void PlaybackTest::deviceGoneAtPlay()
{
    Speaker Out(Work.filePath("speaker.raw"));
    Player P(std::make_unique<SpyPlayback>("disk"));
    QVERIFY(P.W.UserDialogs.Messages.isEmpty());
    P.AddRow("/a.mp4", Mp3);

    // The window started with a working device, so only the opening at Play fails.
    Out.Unplug();
    P.W.Form.PlayToolButton->click();
    QCOMPARE(P.W.UserDialogs.Texts(), QStringList {"Can't play \"" + Mp3 + "\"."});
    // The failure shows when the stream is created: the result is 0, and the window must not go on
    // to play it.
    QVERIFY(P.Spy().Calls.contains("create 0"));
    QVERIFY(P.Spy().Calls.filter("play").isEmpty());

    Out.Plug(); // back again: the next Play plays
    P.W.Form.PlayToolButton->click();
    QVERIFY(Out.InUse());
    QTRY_VERIFY(Peak(Out.Heard()) > 1000);
    QCOMPARE(P.W.UserDialogs.Messages.size(), 1);
}

void PlaybackTest::eachPlayReleasesThePreviousStream()
{
    Player P(std::make_unique<SpyPlayback>("dummy"));
    P.AddRow("/a.mp4", Mp3);
    P.AddRow("/b.mp4", Mp3);
    // Stream numbers count up from here and are not used again after a free, so three Plays get
    // First, First + 1 and First + 2.
    const quint32 First = Playback::FirstStream;

    P.W.Form.ListView->selectRow(0);
    P.W.Form.PlayToolButton->click();
    P.W.Form.PlayToolButton->click(); // again: from the start, on a fresh stream
    P.W.Form.ListView->selectRow(1);
    P.W.Form.PlayToolButton->click();
    // Each Play frees the previous stream, creates one and plays it. The first has nothing to free
    // and passes 0.
    QCOMPARE(
        P.Spy().Calls,
        QStringList(
            {"free 0", QStringLiteral("create %1").arg(First), QStringLiteral("play %1").arg(First),
             QStringLiteral("free %1").arg(First), QStringLiteral("create %1").arg(First + 1),
             QStringLiteral("play %1").arg(First + 1), QStringLiteral("free %1").arg(First + 1),
             QStringLiteral("create %1").arg(First + 2),
             QStringLiteral("play %1").arg(First + 2)}));
    P.Spy().Calls.clear();
    P.W.Form.StopToolButton->click();
    // Stop Play only stops the stream; no free is recorded with it.
    QCOMPARE(P.Spy().Calls, QStringList {QStringLiteral("stop %1").arg(First + 2)});
    QVERIFY(P.W.UserDialogs.Messages.isEmpty());
}

void PlaybackTest::stopBeforeAnyPlayDoesNothing()
{
    Player P(std::make_unique<SpyPlayback>("dummy"));
    P.W.Form.StopToolButton->click();
    // 0 stands for no stream. The window passes it on unchecked, so ChannelStop has to accept it
    // quietly.
    QCOMPARE(P.Spy().Calls, QStringList {"stop 0"});
    QVERIFY(P.W.UserDialogs.Messages.isEmpty());
}

void PlaybackTest::cantPlay_data()
{
    QTest::addColumn<QString>("content"); // empty: no file at all
    QTest::newRow("missing file") << "";
    QTest::newRow("not an MP3") << "just some text, not audio\n";
}

void PlaybackTest::cantPlay()
{
    QFETCH(QString, content);
    const QString Path = Work.filePath("broken.mp3");
    // Both data rows use this path, so a file left by one would spoil the "missing file" case.
    QFile::remove(Path);
    if (!content.isEmpty()) {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly));
        File.write(content.toUtf8());
    }
    Player P(std::make_unique<Playback>("dummy"));
    P.AddRow("/a.mp4", Path);
    P.W.Form.PlayToolButton->click();
    QCOMPARE(P.W.UserDialogs.Texts(), QStringList {"Can't play \"" + Path + "\"."});
    QCOMPARE(P.W.UserDialogs.Messages.first().Caption, "ERROR");
    QCOMPARE(P.W.UserDialogs.Messages.first().Icon, MessageIcon::Error);
}

void PlaybackTest::playNeedsAConvertedRow_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("no selection") << false << "Please select one MP4 file.";
    QTest::newRow("not converted") << true << "Please convert to MP3 files.";
}

// A video cut at its chapters shows its folder and how many MP3s it
// holds; Play plays the first of them.
void PlaybackTest::playsTheFirstChapter()
{
    const QString Folder = Work.filePath("concert");
    QVERIFY(QDir().mkpath(Folder));
    // QFile::copy does not overwrite and would fail on a file that is already there.
    QFile::remove(Folder + "/01 - Intro.mp3");
    // Only the first chapter is put on disk. The second is just named in the result below, so Play
    // must not depend on it.
    QVERIFY(QFile::copy(Mp3, Folder + "/01 - Intro.mp3"));
    Player P(std::make_unique<SpyPlayback>("dummy"));
    P.W.Add({"/v/concert.mp4"});
    P.W.Convert(QDir::rootPath());
    P.Fake.Done(0, Folder, {}, {1, {}, {"01 - Intro.mp3", "02 - Song.mp3"}, {}, {}});
    P.Fake.Cancel();
    // Results reach the table from the event loop, so the row can't be checked right after the
    // batch ends.
    QVERIFY(QTest::qWaitFor([&P] { return !P.W.Form.State().Busy(); }));
    QCOMPARE(P.W.Form.ListView->item(0, 1)->text(), Folder + "/");
    QCOMPARE(P.W.Form.ListView->item(0, 1)->toolTip(), "2 chapters, one MP3 each");
    QCOMPARE(P.W.Form.ResultOf(0), Folder + "/01 - Intro.mp3");
    P.W.Form.ListView->selectRow(0);
    P.W.Form.PlayToolButton->click();
    QCOMPARE(P.W.UserDialogs.Texts(), QStringList());
    QCOMPARE(P.Spy().Calls.filter("play").size(), 1);
}

void PlaybackTest::playNeedsAConvertedRow()
{
    QFETCH(bool, selected);
    QFETCH(QString, message);
    Player P(std::make_unique<SpyPlayback>("dummy"));
    // The row is unconverted in both cases. Without a selection the window must ask for one first
    // and not complain about the missing MP3.
    P.AddRow("/a.mp4", "");
    if (!selected)
        P.W.Form.ListView->clearSelection();
    P.W.Form.PlayToolButton->click();
    QCOMPARE(P.W.UserDialogs.Texts(), QStringList {message});
    QCOMPARE(P.W.UserDialogs.Messages.first().Caption, "INFORMATION");
    QCOMPARE(P.W.UserDialogs.Messages.first().Icon, MessageIcon::Information);
    // Not even "free 0" is recorded: the refusal comes before the playback library is touched.
    QVERIFY(P.Spy().Calls.isEmpty());
}

void PlaybackTest::doubleClick()
{
    Player P(std::make_unique<SpyPlayback>("dummy"));
    P.AddRow("/a.mp4", "");
    P.AddRow("/b.mp4", Mp3);

    P.DoubleClick(0); // no result yet: nothing, not even a message
    QVERIFY(P.Spy().Calls.isEmpty());

    // Row 1 has an MP3, so only the busy state can hold this double click back. The same click
    // plays once the window is idle again.
    P.W.Form.SetIdle(false); // a batch is running
    P.DoubleClick(1);
    QVERIFY(P.Spy().Calls.isEmpty());
    P.W.Form.SetIdle(true);

    P.DoubleClick(1);
    QCOMPARE(P.Spy().Calls.filter("play").size(), 1);
    QVERIFY(P.W.UserDialogs.Messages.isEmpty());
}

void PlaybackTest::startUpChecks_data()
{
    QTest::addColumn<bool>("wrongVersion");
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("all well") << false << QByteArray("dummy") << QStringList();
    QTest::newRow("wrong version")
        << true << QByteArray("dummy") << QStringList {LibraryName + " file is error!"};
    QTest::newRow("no device") << false << QByteArray("no-such-driver")
                               << QStringList {LibraryName + " can't init."};
    // A wrong version does not cut the checks short: the device is still tried, and the messages
    // come in this order.
    QTest::newRow("both") << true << QByteArray("no-such-driver")
                          << QStringList {LibraryName + " file is error!",
                                          LibraryName + " can't init."};
}

void PlaybackTest::startUpChecks()
{
    QFETCH(bool, wrongVersion);
    QFETCH(QByteArray, driver);
    QFETCH(QStringList, messages);
    std::unique_ptr<Playback> Library = wrongVersion ? std::make_unique<WrongVersion>(driver)
                                                     : std::make_unique<Playback>(driver);
    Player P(std::move(Library));
    QVERIFY(QTest::qWaitForWindowExposed(&P.W.Form));
    QCOMPARE(P.W.UserDialogs.Texts(), messages);
    for (const auto &Shown : P.W.UserDialogs.Messages) {
        // No owner, no caption and the error icon hold for each start-up message. With no messages
        // expected, the loop checks nothing.
        QCOMPARE(Shown.Owner, nullptr);
        QCOMPARE(Shown.Caption, QString());
        QCOMPARE(Shown.Icon, MessageIcon::Error);
    }
    // Without a device the window still converts; playing reports the failure.
    P.AddRow("/a.mp4", Mp3);
    P.W.Form.PlayToolButton->click();
    // A Play that fails adds a message to those from start-up, so an unchanged count means that it
    // played.
    const bool Played = P.W.UserDialogs.Messages.size() == messages.size();
    QCOMPARE(Played, !driver.startsWith("no-such"));
}

void PlaybackTest::audioLeavesSignalsAlone()
{
    // An audio library that catches SIGTERM for itself makes the program deaf to
    // logout and kill alike.
    for (const int Signal : {SIGTERM, SIGINT}) {
        // As in a real program, which starts with the default disposition (the
        // test runner installs handlers of its own).
        struct sigaction Default {
        }, Runner {};
        Default.sa_handler = SIG_DFL;
        sigaction(Signal, &Default, &Runner);
        // A failed QVERIFY returns from the function, and the guard puts the runner's handler back
        // on that path too. It is declared before Audio, so Audio is destroyed first.
        const auto Restore = qScopeGuard([&] { sigaction(Signal, &Runner, nullptr); });
        Playback Audio("dummy");
        QVERIFY(Audio.Init(-1, 44100));
        // The device is open, and SDL's event loop with it, only while it plays.
        const quint32 Stream = Audio.StreamCreateFile(QFile::encodeName(Mp3));
        QVERIFY(Stream >= Playback::FirstStream);
        Audio.ChannelPlay(Stream, false);
        struct sigaction During {
        };
        // A null new action only reads the current one, so the look changes nothing. It has to
        // happen while the stream plays.
        sigaction(Signal, nullptr, &During);
        QVERIFY(During.sa_handler == SIG_DFL);
    }
}

// Creates the QApplication that the widgets need. The .moc include below is required because a
// class with Q_OBJECT is defined in a source file.
QTEST_MAIN(PlaybackTest)
#include "tst_playback.moc"
