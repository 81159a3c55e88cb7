// Whole batches through the window: the real converter on media made here,
// and small stand-in converters for the ways a run can go wrong.

#include "commands.h"
#include "consoletext.h"
#include "names.h"
#include "playback.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QString DurationLine
    = "printf '  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s\\n' >&2";

// What the converter says of a file: its duration and its audio stream.
struct MediaFacts {
    quint32 Seconds = 0;
    QString Audio;
};

// Runs ffmpeg with an input and no output, which prints the stream facts and then exits with an
// error, so the exit code is not looked at. The facts arrive on standard error, hence the merged
// channels. Audio runs from "Audio: " to the end of that line and stays null when the file has no
// sound stream.
MediaFacts Inspect(const QString &Path)
{
    QProcess Probe;
    Probe.setProcessChannelMode(QProcess::MergedChannels);
    Probe.start(TUNELIFT_FFMPEG, {"-hide_banner", "-i", Path});
    Probe.waitForFinished();
    const QString Text = QString::fromLocal8Bit(Probe.readAll());
    const int Audio = Text.indexOf("Audio: ");
    return {ParseDuration(Text),
            Audio < 0 ? QString() : Text.mid(Audio, Text.indexOf('\n', Audio) - Audio)};
}

} // namespace

// Each test builds a WindowFixture from a tool setup, adds rows, starts the batch with Convert and
// waits in Finish. It then compares the result column, the messages shown and the files left in
// the output folder. BuiltTool gives the real converter; StandInTool takes two shell fragments,
// one for the probe run and one for the convert run. Qt Test calls a slot ending in _data first
// and runs its partner once for each row.
class ConversionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Media;
    // Made once in initTestCase and read by the later tests, directly or as a copy, so no test may
    // change or remove it.
    QString Clip; // three seconds of picture and tone

private slots:
    void initTestCase();
    void everyContainer_data();
    void everyContainer();
    void sameNameTwiceGetsANumber();
    void failingRowsDoNotStopTheBatch();
    void failingLastRowGivesNoSuccessMessage();
    void newBatchClearsEarlierResults();
    void hostileFileNames_data();
    void hostileFileNames();
    void refusedBeforeStart_data();
    void refusedBeforeStart();
    void launchFailure();
    void failedRunLeavesNoPartialFile_data();
    void failedRunLeavesNoPartialFile();
    void progressFollowsTheConverter();
    void durationSurvivesBurstsAndSplits_data();
    void durationSurvivesBurstsAndSplits();
    void closingMidRunEndsToolAndRemovesPartialFile();
    void closingMidProbeKeepsExistingFiles();
};

// Qt Test runs this before the other slots, and a failure here keeps them all from running.
void ConversionTest::initTestCase()
{
    QVERIFY(Media.isValid());
    Clip = Media.filePath("clip.mp4");
    QVERIFY(MakeMedia(Clip, 3, {"-c:v", "mpeg4", "-c:a", "aac"}));
}

// Where no codec is named, the container's default is used. The -f options name the container
// outright; ffmpeg would not know what to write for a name ending in .divx. MPEG-1 video takes
// only a few fixed frame rates, 25 among them.
void ConversionTest::everyContainer_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("mp4") << "mp4" << QStringList {"-c:v", "mpeg4", "-c:a", "aac"};
    QTest::newRow("avi") << "avi" << QStringList {"-c:v", "mpeg4", "-c:a", "libmp3lame"};
    QTest::newRow("mpeg") << "mpeg" << QStringList {"-f", "mpeg", "-r", "25"};
    QTest::newRow("mpg") << "mpg" << QStringList {"-f", "mpeg", "-r", "25"};
    QTest::newRow("mov") << "mov" << QStringList {"-c:v", "mpeg4", "-c:a", "aac"};
    QTest::newRow("divx") << "divx" << QStringList {"-f",    "avi",  "-c:v", "mpeg4",
                                                    "-vtag", "DIVX", "-c:a", "libmp3lame"};
    QTest::newRow("vob") << "vob" << QStringList {"-f", "vob"};
    QTest::newRow("flv") << "flv" << QStringList {"-f", "flv"};
}

void ConversionTest::everyContainer()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, options);
    QTemporaryDir In, Out;
    const QString Source = In.filePath("movie." + extension);
    QVERIFY(MakeMedia(Source, 3, options));

    // The log panel is looked at twice: right after Convert, while the batch is still under way,
    // and after Finish, when it must be hidden again.
    WindowFixture B(BuiltTool());
    B.Add({Source});
    B.Convert(Out.path());
    QVERIFY(B.Form.LogPanel->isVisible());
    QVERIFY(B.Finish());

    const QString Mp3 = Out.filePath("movie.mp3");
    QCOMPARE(ResultsOf(B.Form), QStringList {Mp3});
    QCOMPARE(B.UserDialogs.Texts(), QStringList {Success});
    QCOMPARE(B.UserDialogs.Messages.first().Caption, "INFORMATION");
    const MediaFacts Facts = Inspect(Mp3);
    QVERIFY2(Facts.Audio.contains("mp3") && Facts.Audio.contains("48000 Hz")
                 && Facts.Audio.contains("stereo"),
             qPrintable(Facts.Audio));
    // Both sides are whole seconds from the same parser, so a difference in the fraction alone
    // need not fail the row, while a cut-off conversion would.
    QCOMPARE(Facts.Seconds, Inspect(Source).Seconds);
    QVERIFY(B.Form.LogPanel->isHidden());
}

void ConversionTest::sameNameTwiceGetsANumber()
{
    QTemporaryDir In, Out;
    QVERIFY(QDir(In.path()).mkpath("a") && QDir(In.path()).mkpath("b"));
    QVERIFY(QFile::copy(Clip, In.filePath("a/clip.mp4")));
    QVERIFY(QFile::copy(Clip, In.filePath("b/clip.mp4")));

    WindowFixture B(BuiltTool());
    // Rows keep the order in which they are added, so the first clip gets the plain name and the
    // second, whose clip.mp3 is then taken, gets clip(1).mp3.
    B.Add({In.filePath("a/clip.mp4"), In.filePath("b/clip.mp4")});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    QCOMPARE(ResultsOf(B.Form),
             QStringList({Out.filePath("clip.mp3"), Out.filePath("clip(1).mp3")}));
    QVERIFY(QFileInfo(Out.filePath("clip(1).mp3")).size() > 0);
}

// One row is not media at all, one has a picture but no sound, and the last is good. Each failing
// row gives its own message and an empty result, and the batch goes on to the next.
void ConversionTest::failingRowsDoNotStopTheBatch()
{
    QTemporaryDir In, Out;
    const QString NotMedia = In.filePath("notes.mp4");
    QFile Text(NotMedia);
    QVERIFY(Text.open(QIODevice::WriteOnly));
    Text.write("this is not a video\n");
    Text.close();
    const QString Silent = In.filePath("silent.mp4");
    QVERIFY(MakeMedia(Silent, 2, {"-c:v", "mpeg4"}, false));
    const QString Good = In.filePath("good.mp4");
    QVERIFY(QFile::copy(Clip, Good));

    WindowFixture B(BuiltTool());
    B.Add({NotMedia, Silent, Good});
    B.Convert(Out.path());
    QVERIFY(B.Finish());

    // Success still appears after two failures, because the last row went through.
    // failingLastRowGivesNoSuccessMessage holds the opposite case.
    QCOMPARE(B.UserDialogs.Texts(),
             QStringList({CantConvert(NotMedia), CantConvert(Silent), Success}));
    QCOMPARE(B.UserDialogs.Messages.first().Caption, "ERROR");
    QCOMPARE(B.UserDialogs.Messages.first().Icon, MessageIcon::Error);
    QCOMPARE(B.UserDialogs.Messages.first().Owner, &B.Form);
    QCOMPARE(ResultsOf(B.Form), QStringList({"", "", Out.filePath("good.mp3")}));
    QCOMPARE(QDir(Out.path()).entryList(QDir::Files), QStringList {"good.mp3"});
}

void ConversionTest::failingLastRowGivesNoSuccessMessage()
{
    QTemporaryDir Out;
    // This file is never created, so the row fails although its name looks like any other.
    const QString Missing = Media.filePath("gone.mp4");

    WindowFixture B(BuiltTool());
    B.Add({Clip, Missing});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    QCOMPARE(B.UserDialogs.Texts(), QStringList {CantConvert(Missing)});
    QCOMPARE(ResultsOf(B.Form), QStringList({Out.filePath("clip.mp3"), ""}));
    QVERIFY(B.Form.LogPanel->isHidden());
}

// The same clip added twice makes two rows with two results; duplicates are not merged.
void ConversionTest::newBatchClearsEarlierResults()
{
    QTemporaryDir Out;
    WindowFixture B(BuiltTool());
    B.Add({Clip, Clip});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    QCOMPARE(ResultsOf(B.Form),
             QStringList({Out.filePath("clip.mp3"), Out.filePath("clip(1).mp3")}));

    // The old results must be gone as soon as the second batch starts, so they are compared before
    // Finish. The files of the first batch stay on disk, which is why the numbers go on at (2) and
    // (3).
    B.Convert(Out.path());
    QCOMPARE(ResultsOf(B.Form), QStringList({"", ""}));
    QVERIFY(B.Finish());
    QCOMPARE(ResultsOf(B.Form),
             QStringList({Out.filePath("clip(2).mp3"), Out.filePath("clip(3).mp3")}));
}

// Each name holds characters that a shell, a printf-style format or an option parser would treat
// as special. The names must reach the converter and come back in the result unchanged but for the
// extension.
void ConversionTest::hostileFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << "my holiday clip.mp4";
    QTest::newRow("quotes") << "say \"cheese\" and 'smile'.mp4";
    QTest::newRow("dollar") << "$HOME $(touch pwned) `id`.mp4";
    QTest::newRow("percent") << "100% take %d %s.mp4";
    QTest::newRow("leading dash") << "-y -f null.mp4";
    QTest::newRow("shell controls") << "a;b&c|d>e<f.mp4";
    QTest::newRow("non-ASCII") << "Ærøskøbing – ünïcödé 日本.mp4";
}

void ConversionTest::hostileFileNames()
{
    QFETCH(QString, name);
    QTemporaryDir In, Out;
    const QString Source = In.filePath(name);
    QVERIFY(QFile::copy(Clip, Source));

    WindowFixture B(BuiltTool());
    B.Add({Source});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    const QString Mp3 = Out.filePath(ChangeExtension(name, ".mp3"));
    QCOMPARE(ResultsOf(B.Form), QStringList {Mp3});
    QCOMPARE(B.UserDialogs.Texts(), QStringList {Success});
    QCOMPARE(QDir(Out.path()).entryList(QDir::Files), QStringList {FileNameOf(Mp3)});
    // If a shell had expanded the "dollar" name, its touch command would have left this file in
    // the working directory.
    QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
}

void ConversionTest::refusedBeforeStart_data()
{
    QTest::addColumn<QString>("tool"); // "built", "missing", "foreign"
    QTest::addColumn<QString>("folder"); // "" cancels the picker
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("pickerAsked");
    const QString Codec = "Codec DLL files missed, software need re-install.";
    QTest::newRow("no tool") << "missing"
                             << "/tmp" << Codec << false;
    QTest::newRow("foreign tool") << "foreign"
                                  << "/tmp" << Codec << false;
    QTest::newRow("picker cancelled") << "built"
                                      << ""
                                      << "" << true;
    QTest::newRow("folder gone") << "built"
                                 << "/no/such/folder"
                                 << "Directory \"/no/such/folder\" don't exists." << true;
}

// Clicks the button itself and checks at once, without Finish: a refusal has to be complete when
// the click returns. The converter is checked before the folder is asked for, so the two rows with
// a bad tool expect no picker.
void ConversionTest::refusedBeforeStart()
{
    QFETCH(QString, tool);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    QFETCH(bool, pickerAsked);
    QTemporaryDir Empty;
    // The setup starts out valid and each case spoils one thing. An empty directory has no
    // converter in it, and flipping the bits of one signature byte makes the real converter fail
    // to match.
    ToolSetup Setup = BuiltTool();
    if (tool == "missing")
        Setup.AppDir = Empty.path() + "/";
    if (tool == "foreign")
        Setup.Signature[3] ^= 0xff;

    WindowFixture B(Setup);
    B.Add({Clip});
    // A null answer stands for a cancelled picker, which ends quietly with no message.
    if (folder.isEmpty())
        B.UserDialogs.FolderAnswers << std::nullopt;
    else
        B.UserDialogs.FolderAnswers << folder;
    B.Form.ConvertToolButton->click();

    QCOMPARE(B.UserDialogs.Texts(), message.isEmpty() ? QStringList() : QStringList {message});
    if (!message.isEmpty())
        QCOMPARE(B.UserDialogs.Messages.first().Caption, "ERROR");
    QCOMPARE(B.UserDialogs.FolderStarts.size(), pickerAsked ? 1 : 0);
    QVERIFY(B.Idle());
    QVERIFY(B.Form.LogPanel->isHidden());
    QVERIFY(!B.Form.State().Busy());
}

void ConversionTest::launchFailure()
{
    QTemporaryDir Tools, Out;
    const ToolSetup Setup = StandInTool(Tools.path(), DurationLine, "exit 0");
    // Read permission stays, so the file can still be found and its signature read; only starting
    // it fails. With no execute bit set, even root cannot run it.
    QFile::setPermissions(Setup.AppDir + ToolFileName, QFileDevice::ReadOwner);

    // The converter is there but cannot be run: one message, naming the file
    // and the system's reason behind it, ends the batch; no message a row.
    WindowFixture B(Setup);
    B.Add({Clip, Clip, Clip});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    QCOMPARE(B.UserDialogs.Texts(), QStringList {"Can't convert audio."});
    const QString Details = B.UserDialogs.Messages.first().Details;
    // The word "denied" is from the system's own text, "Permission denied".
    QVERIFY2(Details.contains(Clip) && Details.contains("denied"), qPrintable(Details));
    QCOMPARE(ResultsOf(B.Form), QStringList({"", "", ""}));
    QVERIFY(B.Form.LogPanel->isHidden());
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

// Each fragment is the convert run; the probe before it succeeds. The first two exit with 0, so a
// zero exit code alone does not make a row a success: there must also be a file with something in
// it. In the last, the shell kills itself with a signal, which QProcess reports as a crash and not
// as an exit code.
void ConversionTest::failedRunLeavesNoPartialFile_data()
{
    QTest::addColumn<QString>("convert");
    QTest::newRow("empty file") << ": > \"$target\"";
    QTest::newRow("no file") << "exit 0";
    QTest::newRow("non-zero exit after writing") << "printf 'half' > \"$target\"; exit 1";
    QTest::newRow("crash after writing") << "printf 'half' > \"$target\"; kill -SEGV $$";
}

// Two rows show that the batch goes on after each kind of failure. The output folder must end up
// with nothing at all in it, under a final or a temporary name.
void ConversionTest::failedRunLeavesNoPartialFile()
{
    QFETCH(QString, convert);
    QTemporaryDir Tools, Out;
    WindowFixture B(StandInTool(Tools.path(), DurationLine, convert));
    B.Add({Clip, Clip});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    QCOMPARE(B.UserDialogs.Texts(), QStringList({CantConvert(Clip), CantConvert(Clip)}));
    QCOMPARE(ResultsOf(B.Form), QStringList({"", ""}));
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

// The fragment writes the time in both forms the parser must take, clock and plain seconds:
// 00:00:05.00 of ten seconds is 50, and 9.00 is 90. Lines end in a carriage return, as ffmpeg's
// progress does. The sleeps keep the two lines apart, so that the bar stops at each value.
void ConversionTest::progressFollowsTheConverter()
{
    QTemporaryDir Tools, Out;
    WindowFixture B(
        StandInTool(Tools.path(), DurationLine,
                    "printf 'size= 1kB time=00:00:05.00 bitrate= 1.0kbits/s\\r' >&2; sleep 1;"
                    "printf 'size= 2kB time=9.00 bitrate= 1.0kbits/s\\r' >&2; sleep 1;"
                    "cat \"$mp3\" > \"$target\""));
    // Connected before the batch starts, so no move of the bar is missed.
    QSignalSpy Moves(B.Form.ProgressBar, &QProgressBar::valueChanged);
    B.Add({Clip});
    B.Convert(Out.path());
    QTRY_COMPARE(B.Form.MsgPanel->text(), "\"clip.mp4\" -> \"clip.mp3\"");
    QVERIFY(B.Finish());
    QList<int> Values;
    for (const auto &Move : Moves)
        Values << Move.first().toInt();
    QVERIFY2(Values.contains(50) && Values.contains(90),
             qPrintable(QString::number(Values.size())));
    // The bar must stay at 100 after the batch; a reset to 0 would be the last move recorded here.
    // The check above has already ruled out an empty list.
    QCOMPARE(Values.last(), 100);
    QCOMPARE(ResultsOf(B.Form), QStringList {Out.filePath("clip.mp3")});
}

void ConversionTest::durationSurvivesBurstsAndSplits_data()
{
    QTest::addColumn<QString>("probe");
    // Far more than one read's worth, all waiting on the same tick.
    QTest::newRow("burst after the duration")
        << DurationLine + "; head -c 70000 /dev/zero | tr '\\0' 'x' >&2; echo >&2";
    QTest::newRow("burst before the duration")
        << "head -c 70000 /dev/zero | tr '\\0' 'x' >&2; echo >&2; " + DurationLine;
    // The pause makes the two halves arrive in separate reads, so the parser has to keep an
    // unfinished line until the rest comes.
    QTest::newRow("marker split between reads")
        << "printf '  Dura' >&2; sleep 0.3; printf 'tion: 00:00:10.00, start: 0.0\\n' >&2";
    // Here the break falls inside the number: "00:0" and "0:10.00" must be joined to 00:00:10.00
    // before the line is read.
    QTest::newRow("value split between reads")
        << "printf '  Duration: 00:0' >&2; sleep 0.3; printf '0:10.00, start: 0.0\\n' >&2";
}

void ConversionTest::durationSurvivesBurstsAndSplits()
{
    QFETCH(QString, probe);
    QTemporaryDir Tools, Out;
    // Half of the ten seconds the probe reported moves the bar to 50.
    WindowFixture B(
        StandInTool(Tools.path(), probe,
                    "printf 'size= 1kB time=5.00 bitrate= 1.0kbits/s\\r' >&2; sleep 0.5;"
                    "cat \"$mp3\" > \"$target\""));
    QSignalSpy Moves(B.Form.ProgressBar, &QProgressBar::valueChanged);
    B.Add({Clip});
    B.Convert(Out.path());
    QVERIFY(B.Finish());
    // Reaching 100 at the end would prove nothing about the duration, so the test looks for the 50
    // on the way.
    QVERIFY(std::any_of(Moves.cbegin(), Moves.cend(),
                        [](const QList<QVariant> &Move) { return Move.first().toInt() == 50; }));
    QCOMPARE(ResultsOf(B.Form), QStringList {Out.filePath("clip.mp3")});
}

// The fixture is on the heap so that the test can choose when the window goes. The exec puts sleep
// in the shell's place under the same process id, so ending that one process leaves no child
// behind.
void ConversionTest::closingMidRunEndsToolAndRemovesPartialFile()
{
    QTemporaryDir Tools, Out;
    auto B = std::make_unique<WindowFixture>(
        StandInTool(Tools.path(), DurationLine, "printf 'half' > \"$target\"; exec sleep 600"));
    B->Add({Clip});
    B->Convert(Out.path());
    // Waits until the unfinished file exists and has content, so that there is something to
    // remove. The size is asked for only once the list has an entry, as first() needs one.
    QTRY_VERIFY(PartFilesIn(Out.path()).size() == 1
                && QFileInfo(PartFilesIn(Out.path()).first()).size() > 0);
    const QList<qint64> Pids = B->Batch.RunningProcessIds();
    QCOMPARE(Pids.size(), 1);

    // Destroying the fixture must end the converter before reset returns: the next line looks for
    // the process without waiting. The ids were copied out beforehand because the batch is gone by
    // then.
    B.reset();
    QVERIFY(!IsRunning(Pids.first()));
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

// The window closes while the probe still hangs, before any output is made. The file already there
// has the name this row's result would plainly have, and clearing up must not take it for a
// leftover.
void ConversionTest::closingMidProbeKeepsExistingFiles()
{
    QTemporaryDir Tools, Out;
    auto B = std::make_unique<WindowFixture>(StandInTool(Tools.path(), "exec sleep 600", "exit 0"));
    QFile Existing(Out.filePath("clip.mp3"));
    QVERIFY(Existing.open(QIODevice::WriteOnly));
    Existing.write("keep me");
    Existing.close();
    B->Add({Clip});
    B->Convert(Out.path());
    QTRY_COMPARE(B->Batch.RunningProcessIds().size(), 1);
    const qint64 Pid = B->Batch.RunningProcessIds().first();

    B.reset();
    QVERIFY(!IsRunning(Pid));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"clip.mp3"});
}

// The window needs a full QApplication, which this main creates. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ConversionTest)
#include "tst_conversion.moc"
