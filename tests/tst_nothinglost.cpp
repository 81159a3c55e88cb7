// Nothing of the user's is lost, overwritten, deleted or falsely reported,
// whatever happens around a batch: names taken behind its back, failed and
// cancelled runs, a killed program, sources that are no plain files or whose
// names mislead, markup in names, folders that cannot be written, damaged
// media, and two programs converting into one folder at once.

#include "commandline.h"
#include "commands.h"
#include "consoletext.h"
#include "damaged.h"
#include "mp3file.h"
#include "names.h"
#include "playback.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString DurationLine = "printf '  Duration: 00:00:10.00, start: 0.0\\n' >&2";
const QByteArray TheirBytes = "another program's file, not ours\n";

// Set in the copy of this program that runs a test row without privileges.
const char UnprivilegedMark[] = "TUNELIFT_TEST_UNPRIVILEGED";

// Like another program, never over a file that is there.
bool WriteNewFile(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        && File.write(Bytes) == Bytes.size();
}

// Text as one word of a shell script.
QString ShellWord(QString Text)
{
    return "'" + Text.replace("'", "'\\''") + "'";
}

// What is at Path, to tell whether anything there changed.
QString Describe(const QString &Path)
{
    const QFileInfo Info(Path);
    if (Info.isSymLink())
        return "link to " + Info.symLinkTarget();
    if (Info.isFile())
        return "file: " + QString::fromUtf8(ReadAll(Path));
    return Info.exists() ? "something else" : "nothing";
}

// A run has written into its part file in Folder.
bool PartFileWritten(const QString &Folder)
{
    const QStringList Parts = PartFilesIn(Folder);
    return Parts.size() == 1 && QFileInfo(Parts.first()).size() > 0;
}

// A new file can be made in Folder by this process, whatever its mode says.
bool CanCreateIn(const QString &Folder)
{
    QFile Probe(Folder + "/.can-create");
    if (!Probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    Probe.remove();
    return true;
}

using Window = WindowFixture;

// The real message boxes, each looked at and closed as soon as it is up.
class LookingDialogs : public QtDialogs
{
public:
    struct Seen {
        QString Title, Text, Details;
        Qt::TextFormat Format;
        QMessageBox::Icon Icon;
    };
    QList<Seen> Boxes;
    QString Folder; // the answer of every folder picker

    std::optional<QString> PickFolder(QWidget *, const QString &, const QString &) override
    {
        return Folder;
    }

    void Message(QWidget *Owner, const QString &Caption, const QString &Text, MessageIcon Icon,
                 const QString &Details) override
    {
        QTimer::singleShot(0, [this] { LookAndClose(); });
        QtDialogs::Message(Owner, Caption, Text, Icon, Details);
    }

private:
    void LookAndClose()
    {
        QWidget *Modal = QApplication::activeModalWidget();
        auto *Box = qobject_cast<QMessageBox *>(Modal);
        if (!Box) {
            if (Modal)
                Modal->close();
            return;
        }
        Boxes << Seen {Box->windowTitle(), Box->text(), Box->detailedText(), Box->textFormat(),
                       Box->icon()};
        Box->button(QMessageBox::Ok)->click();
    }
};

// Whole seconds the converter reads as Path's duration.
quint32 SecondsOf(const QString &Path)
{
    QProcess Probe;
    Probe.setProcessChannelMode(QProcess::MergedChannels);
    Probe.start(TUNELIFT_FFMPEG, {"-hide_banner", "-i", Path});
    Probe.waitForFinished(60000);
    return ParseDuration(QString::fromLocal8Bit(Probe.readAll()));
}

// The converter's own last words on Source: the last line of a convert run
// of it that is no status line (those change with the machine's speed).
QString ConverterLastLine(const QString &Source, const QString &Scratch)
{
    const ToolCommand Command
        = ConvertCommand(BuiltTool().AppDir + ToolFileName, Source, Scratch + "/words.mp3");
    QProcess Run;
    Run.setProcessChannelMode(QProcess::MergedChannels);
    Run.start(Command.Program, Command.Arguments);
    Run.waitForFinished(120000);
    QStringList Lines = QString::fromLocal8Bit(Run.readAll())
                            .split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
    while (!Lines.isEmpty()
           && (Lines.last().trimmed().isEmpty() || Lines.last().startsWith("size=")))
        Lines.removeLast();
    return Lines.isEmpty() ? QString() : Lines.last().trimmed();
}

// Copies From to a file whose raw name is Name, bytes as they are.
bool CopyToRawName(const QString &From, const QByteArray &Name)
{
    const QByteArray Bytes = ReadAll(From);
    const int Fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (Fd < 0)
        return false;
    const bool Written = ::write(Fd, Bytes.constData(), size_t(Bytes.size())) == Bytes.size();
    return ::close(Fd) == 0 && Written;
}

qint64 ParentOf(qint64 Pid)
{
    const QByteArray Stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(Pid));
    const qsizetype Close = Stat.lastIndexOf(')');
    return Close < 0 ? 0 : Stat.mid(Close + 2).split(' ').value(1).toLongLong();
}

// The convert run that Program has going, or 0: its child that names an
// encoder (the probe names none).
qint64 ConvertRunOf(qint64 Program)
{
    for (const QString &Entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 Pid = Entry.toLongLong();
        if (Pid > 0 && ParentOf(Pid) == Program
            && ReadAll("/proc/" + Entry + "/cmdline").contains("libmp3lame"))
            return Pid;
    }
    return 0;
}

struct ChildRun {
    bool Started = false; // the test program ran at all
    int Failures = 0;
    QString Said;
};

// Runs Row ("function:tag") of this test program again in a user namespace
// of its own, where root keeps its files but no privilege over their modes.
ChildRun RunRowUnprivileged(const QString &Row)
{
    QProcess Child;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(UnprivilegedMark, "1");
    Child.setProcessEnvironment(Env);
    Child.setProcessChannelMode(QProcess::MergedChannels);
    Child.start("unshare", {"--user", QCoreApplication::applicationFilePath(), Row});
    Child.waitForFinished(300000);
    const QString Said = QString::fromLocal8Bit(Child.readAll());
    return {Said.contains("Start testing"), Child.exitCode(), Said};
}

} // namespace

class NothingLostTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Media;
    QString Clip; // a second of picture and tone

private slots:
    void initTestCase();
    void takenNameIsNeverReplaced_data();
    void takenNameIsNeverReplaced();
    void killedProgramLeavesOnlyWhatTheNextBatchSweeps();
    void notAPlainFileFailsAtOnce_data();
    void notAPlainFileFailsAtOnce();
    void undecodableNameConvertsNoLookAlike_data();
    void undecodableNameConvertsNoLookAlike();
    void namesInAnyEncoding_data();
    void namesInAnyEncoding();
    void markupInNamesIsJustText();
    void realMessageBoxShowsPlainTextAndDetails();
    void unwritableFolderRefusedBeforeAnythingRuns_data();
    void unwritableFolderRefusedBeforeAnythingRuns();
    void damagedMediaIsNeverKept_data();
    void damagedMediaIsNeverKept();
    void twoProgramsIntoOneFolder();
};

void NothingLostTest::initTestCase()
{
    QVERIFY(Media.isValid());
    Clip = Media.filePath("clip.mp4");
    QVERIFY(MakeMedia(Clip, 1, {"-c:v", "mpeg4", "-c:a", "aac"}));
}

void NothingLostTest::takenNameIsNeverReplaced_data()
{
    QTest::addColumn<QString>("occupant"); // "file" or "dangling link", named clip.mp3
    QTest::addColumn<bool>("duringProbe"); // else it is there before the batch
    QTest::addColumn<QString>("ending"); // "converts", "fails" or "cancelled"
    QTest::newRow("file appears during the probe") << "file" << true << "converts";
    QTest::newRow("file appears, then the convert fails") << "file" << true << "fails";
    QTest::newRow("file appears, then a cancel") << "file" << true << "cancelled";
    QTest::newRow("dangling link there before") << "dangling link" << false << "converts";
    QTest::newRow("dangling link appears during the probe")
        << "dangling link" << true << "converts";
}

void NothingLostTest::takenNameIsNeverReplaced()
{
    QFETCH(QString, occupant);
    QFETCH(bool, duringProbe);
    QFETCH(QString, ending);
    QTemporaryDir Tools, In, Out, Elsewhere;
    const QString Taken = Out.filePath("clip.mp3");
    const QString Theirs = Elsewhere.filePath("theirs.mp3");
    const QString Gone = Elsewhere.filePath("gone.mp3");
    QVERIFY(WriteNewFile(Theirs, TheirBytes));
    const QString Occupy = occupant == "file" ? "cp " + ShellWord(Theirs) + " " + ShellWord(Taken)
                                              : "ln -s " + ShellWord(Gone) + " " + ShellWord(Taken);
    if (!duringProbe)
        QCOMPARE(QProcess::execute("sh", {"-c", Occupy}), 0);
    const QMap<QString, QString> Converts
        = {{"converts", "cat \"$mp3\" > \"$target\""},
           {"fails",
            "printf half > \"$target\"; echo 'Error writing trailer: disk on fire' >&2; exit 1"},
           {"cancelled", "printf half > \"$target\"; exec sleep 600"}};
    const QString Probe = (duringProbe ? Occupy + "; " : QString()) + DurationLine;
    Window W(StandInTool(Tools.path(), Probe, Converts[ending]));
    const QString Source = In.filePath("clip.mp4");
    QVERIFY(WriteNewFile(Source, {}));

    W.Convert({Source}, Out.path());
    if (ending == "cancelled") {
        QTRY_VERIFY(PartFileWritten(Out.path()));
        const QList<qint64> Pids = W.Batch.RunningProcessIds();
        W.Form.CancelBatch();
        for (const qint64 Pid : Pids)
            QTRY_VERIFY(!IsRunning(Pid));
    }
    QVERIFY(W.Finish());

    // Theirs is as it was, and nothing was written through a link.
    QCOMPARE(Describe(Taken),
             occupant == "file" ? "file: " + QString::fromUtf8(TheirBytes) : "link to " + Gone);
    QVERIFY(!QFileInfo::exists(Gone));
    if (ending == "converts") {
        const QString Ours = Out.filePath("clip(1).mp3");
        QCOMPARE(ResultsOf(W.Form), QStringList {Ours});
        QCOMPARE(W.UserDialogs.Texts(), QStringList {Success});
        QCOMPARE(ReadAll(Ours), ReadAll(TinyMp3()));
        QCOMPARE(EverythingIn(Out.path()), QStringList({"clip(1).mp3", "clip.mp3"}));
        return;
    }
    QCOMPARE(ResultsOf(W.Form), QStringList {""});
    QCOMPARE(EverythingIn(Out.path()), QStringList {"clip.mp3"});
    if (ending == "cancelled") {
        QCOMPARE(W.UserDialogs.Texts(), QStringList());
        return;
    }
    QCOMPARE(W.UserDialogs.Texts(), QStringList {CantConvert(Source)});
    QCOMPARE(W.UserDialogs.Messages.first().Caption, "ERROR");
    QVERIFY2(W.UserDialogs.Messages.first().Details.contains("disk on fire"),
             qPrintable(W.UserDialogs.Messages.first().Details));
}

void NothingLostTest::killedProgramLeavesOnlyWhatTheNextBatchSweeps()
{
    QTemporaryDir Tools, In, Out;
    StandInTool(Tools.path(), DurationLine, "printf half > \"$target\"; exec sleep 600");
    const QString Source = In.filePath("clip.mp4");
    QVERIFY(QFile::copy(Clip, Source));

    QProcess Program;
    Program.start(TUNELIFT_BUILD_DIR "/tests/batch_runner", {Tools.path(), Source, Out.path()});
    QVERIFY(QTest::qWaitFor(
        [&] { return Program.canReadLine() || Program.state() == QProcess::NotRunning; }, 60000));
    const QList<QByteArray> Said = Program.readLine().trimmed().split(' ');
    const qint64 Converter = Said.value(0).toLongLong();
    const QString Part = QString::fromLocal8Bit(Said.value(1));
    QVERIFY(Converter > 0 && QFile::exists(Part));
    QCOMPARE(::kill(pid_t(Program.processId()), SIGKILL), 0);
    QVERIFY(Program.waitForFinished(20000));
    QTRY_VERIFY(!IsRunning(Converter));

    // Nobody was left to tidy up, yet nothing reached a name the user sees.
    QCOMPARE(EverythingIn(Out.path()), QStringList {FileNameOf(Part)});

    Window W(BuiltTool());
    W.Convert({Source}, Out.path());
    QVERIFY(W.Finish());
    const QString Mp3 = Out.filePath("clip.mp3");
    QCOMPARE(W.UserDialogs.Texts(), QStringList {Success});
    QCOMPARE(ResultsOf(W.Form), QStringList {Mp3});
    QCOMPARE(EverythingIn(Out.path()), QStringList {"clip.mp3"});
    QVERIFY(FileHoldsAudio(Mp3));
}

void NothingLostTest::notAPlainFileFailsAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    // Opening either would wait or read for ever.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device";
}

void NothingLostTest::notAPlainFileFailsAtOnce()
{
    QFETCH(QString, kind);
    QTemporaryDir In, Out;
    const QString Odd = In.filePath("x.mp4");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(Odd).constData(), 0644), 0);
    else
        QVERIFY(QFile::link("/dev/zero", Odd));
    const QString Good = In.filePath("good.mp4");
    QVERIFY(QFile::copy(Clip, Good));

    Window W(BuiltTool());
    QSignalSpy Started(&W.Batch, &ConversionBatch::RowStarted);
    W.Convert({Odd, Good}, Out.path());
    QVERIFY(W.Finish());

    QCOMPARE(W.UserDialogs.Texts(), QStringList({CantConvert(Odd), Success}));
    QCOMPARE(W.UserDialogs.Messages.first().Caption, "ERROR");
    QVERIFY(!W.UserDialogs.Messages.first().Details.isEmpty());
    QCOMPARE(ResultsOf(W.Form), QStringList({"", Out.filePath("good.mp3")}));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"good.mp3"});
    // No converter was ever pointed at it: only the good row began.
    QCOMPARE(Started.size(), 1);
    QCOMPARE(Started.first().first().toInt(), 1);
}

void NothingLostTest::undecodableNameConvertsNoLookAlike_data()
{
    QTest::addColumn<bool>("rawName"); // a file whose name holds the byte 0xFF
    QTest::addColumn<bool>("lookAlike"); // a file named with U+FFFD in its place
    QTest::newRow("raw name beside its look-alike") << true << true;
    QTest::newRow("raw name alone") << true << false;
    QTest::newRow("look-alike alone") << false << true;
}

// A file dialog shows the byte 0xFF of a name as U+FFFD: the file it stands
// for alone is converted, into an MP3 named with its own bytes; a name shown
// alike for two files converts neither.
void NothingLostTest::undecodableNameConvertsNoLookAlike()
{
    QFETCH(bool, rawName);
    QFETCH(bool, lookAlike);
    QTemporaryDir In, Out;
    const QByteArray RawName = QFile::encodeName(In.path()) + "/clip\xff.mp4";
    const QByteArray RawMp3 = QFile::encodeName(Out.path()) + "/clip\xff.mp3";
    // What a file dialog hands over for the raw name.
    const QString Shown = In.filePath("clip\uFFFD.mp4");
    QCOMPARE(QFile::decodeName(RawName), Shown);
    // Qt's own removal cannot reach a name it cannot decode.
    const auto Remove = qScopeGuard([&] {
        ::unlink(RawName.constData());
        ::unlink(RawMp3.constData());
    });
    if (rawName)
        QVERIFY(CopyToRawName(Clip, RawName));
    if (lookAlike)
        QVERIFY(QFile::copy(Clip, Shown));

    Window W(BuiltTool());
    W.Convert({Shown}, Out.path());
    QVERIFY(W.Finish());

    if (rawName && lookAlike) {
        QCOMPARE(W.UserDialogs.Texts(), QStringList {CantConvert(Shown)});
        QCOMPARE(ResultsOf(W.Form), QStringList {""});
        QCOMPARE(EverythingIn(Out.path()), QStringList());
        return;
    }
    QCOMPARE(W.UserDialogs.Texts(), QStringList {Success});
    // The MP3 is named with the video's own bytes.
    QCOMPARE(FileHoldsAudio(NameFromSystem(RawMp3)), rawName);
    QCOMPARE(FileHoldsAudio(Out.filePath("clip\uFFFD.mp3")), lookAlike);
    QCOMPARE(W.Form.ListView->item(0, 1)->text(), Out.filePath("clip\uFFFD.mp3"));
}

void NothingLostTest::namesInAnyEncoding_data()
{
    QTest::addColumn<QString>("how"); // the video reaches the window
    QTest::newRow("Add MP4") << "add";
    QTest::newRow("a drop from a file manager") << "drop";
    QTest::newRow("the command line, or Open With") << "argument";
}

// A video in a Latin-1 folder, itself named with a byte that is no UTF-8
// (from an old camera or a Windows archive), is converted however it
// reaches the window, and its MP3 keeps the name's own bytes.
void NothingLostTest::namesInAnyEncoding()
{
    QFETCH(QString, how);
    QTemporaryDir In, Out;
    const QByteArray Folder = QFile::encodeName(In.path())
        + "/M\xfc"
          "nchen";
    const QByteArray RawName = Folder
        + "/Stra\xdf"
          "e.mp4";
    const QByteArray RawMp3 = QFile::encodeName(Out.path())
        + "/Stra\xdf"
          "e.mp3";
    QVERIFY(::mkdir(Folder.constData(), 0755) == 0);
    const auto Remove = qScopeGuard([&] {
        ::unlink(RawName.constData());
        ::unlink(RawMp3.constData());
        ::rmdir(Folder.constData());
    });
    QVERIFY(CopyToRawName(Clip, RawName));
    const QString Carried = NameFromSystem(RawName);
    const QString Shown = QFile::decodeName(RawName);

    Window W(BuiltTool());
    if (how == "add") {
        W.Add({Shown});
    } else if (how == "drop") {
        auto *Data = new QMimeData;
        Data->setUrls({QUrl::fromEncoded("file://" + RawName.toPercentEncoding("/"))});
        QVERIFY(DropOnList(W.Form, Data));
    } else {
        const StartOptions Options = ReadStartOptions({"tunelift", Carried});
        QCOMPARE(Options.Missing, QStringList());
        W.Form.AddFiles(Options.Files);
    }
    QCOMPARE(W.Form.State().RowCount(), 1);
    QCOMPARE(W.Form.State().Rows().first().Source, Carried);
    QCOMPARE(CaptionsOf(W.Form), QStringList {Shown});
    W.Convert(Out.path());
    QVERIFY(W.Finish());
    QCOMPARE(W.UserDialogs.Texts(), QStringList {Success});
    QVERIFY(FileHoldsAudio(NameFromSystem(RawMp3)));
    QCOMPARE(ResultsOf(W.Form), QStringList {NameFromSystem(RawMp3)});
}

void NothingLostTest::markupInNamesIsJustText()
{
    QTemporaryDir In, Out;
    const QString Broken = In.filePath("<i>broken<br>.avi");
    QVERIFY(WriteNewFile(Broken, "not a video at all\n"));
    const QString Good = In.filePath("<b>bold<i>.avi");
    QVERIFY(MakeMedia(Good, 1, {"-c:v", "mpeg4", "-c:a", "libmp3lame"}));

    Window W(BuiltTool());
    W.Convert({Broken, Good}, Out.path());
    QVERIFY(W.Finish());
    QCOMPARE(W.UserDialogs.Texts(), QStringList({CantConvert(Broken), Success}));
    QCOMPARE(ResultsOf(W.Form), QStringList({"", Out.filePath("<b>bold<i>.mp3")}));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"<b>bold<i>.mp3"});
    QVERIFY(FileHoldsAudio(Out.filePath("<b>bold<i>.mp3")));
}

void NothingLostTest::realMessageBoxShowsPlainTextAndDetails()
{
    QTemporaryDir Tools, In, Out;
    const QString Source = In.filePath("<b>bold<i>.avi");
    QVERIFY(WriteNewFile(Source, "not a video\n"));
    const QString Complaint = "Invalid data <b>found</b> when processing input";
    LookingDialogs UserDialogs;
    UserDialogs.Folder = Out.path();
    WindowFixture W(
        StandInTool(Tools.path(), DurationLine, "echo " + ShellWord(Complaint) + " >&2; exit 1"),
        {nullptr, &UserDialogs, nullptr});
    W.Form.AddFiles({Source});
    W.Form.ConvertToolButton->click();
    QVERIFY(W.Finish(60000));

    QCOMPARE(UserDialogs.Boxes.size(), 1);
    const LookingDialogs::Seen &Box = UserDialogs.Boxes.first();
    QCOMPARE(Box.Format, Qt::PlainText);
    QCOMPARE(Box.Text, CantConvert(Source));
    QCOMPARE(Box.Title, "ERROR");
    QCOMPARE(Box.Icon, QMessageBox::Critical);
    QVERIFY2(Box.Details.contains(Complaint), qPrintable(Box.Details));
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void NothingLostTest::unwritableFolderRefusedBeforeAnythingRuns_data()
{
    QTest::addColumn<QString>("kind"); // what the chosen folder is: "read-only" or "file"
    QTest::addColumn<QString>("complaint"); // after Directory "<folder>"
    QTest::newRow("read-only folder") << "read-only"
                                      << " can't be written.";
    QTest::newRow("a file in its place") << "file"
                                         << " don't exists.";
}

void NothingLostTest::unwritableFolderRefusedBeforeAnythingRuns()
{
    QFETCH(QString, kind);
    QFETCH(QString, complaint);
    QTemporaryDir Tools, In, Place;
    const QString Folder = Place.filePath("out");
    if (kind == "read-only") {
        QVERIFY(QDir().mkdir(Folder));
        QVERIFY(WriteNewFile(Folder + "/clip.mp3", TheirBytes));
        QCOMPARE(::chmod(QFile::encodeName(Folder).constData(), 0555), 0);
    } else {
        QVERIFY(WriteNewFile(Folder, TheirBytes));
    }
    const auto Restore = qScopeGuard([&] { ::chmod(QFile::encodeName(Folder).constData(), 0755); });
    if (kind == "read-only" && CanCreateIn(Folder)) {
        if (qEnvironmentVariableIsSet(UnprivilegedMark))
            QSKIP("this user writes into read-only folders");
        const ChildRun Child = RunRowUnprivileged(QString(QTest::currentTestFunction()) + ":"
                                                  + QTest::currentDataTag());
        if (!Child.Started)
            QSKIP("running as root without unprivileged user namespaces");
        QVERIFY2(Child.Failures == 0 && Child.Said.contains(" 0 failed, 0 skipped"),
                 qPrintable(Child.Said));
        return;
    }
    const QString Ran = Tools.filePath("converter-ran");
    const QString Mark = "touch " + ShellWord(Ran) + "; ";
    Window W(StandInTool(Tools.path(), Mark + DurationLine, Mark + "cat \"$mp3\" > \"$target\""));
    const QString Source = In.filePath("clip.mp4");
    QVERIFY(WriteNewFile(Source, {}));

    W.Convert({Source}, Folder);
    QCOMPARE(W.UserDialogs.Texts(), QStringList {"Directory \"" + Folder + "\"" + complaint});
    QCOMPARE(W.UserDialogs.Messages.first().Caption, "ERROR");
    QCOMPARE(W.UserDialogs.Messages.first().Icon, MessageIcon::Error);
    QVERIFY(W.Idle());
    QVERIFY(W.Form.LogPanel->isHidden());
    QCOMPARE(ResultsOf(W.Form), QStringList {""});
    QVERIFY(!QFile::exists(Ran));
    if (kind == "read-only") {
        QCOMPARE(EverythingIn(Folder), QStringList {"clip.mp3"});
        QCOMPARE(ReadAll(Folder + "/clip.mp3"), TheirBytes);
    } else {
        QCOMPARE(ReadAll(Folder), TheirBytes);
    }
}

void NothingLostTest::damagedMediaIsNeverKept_data()
{
    QTest::addColumn<Fixture>("kind");
    QTest::addColumn<bool>("damagedLast");
    for (const Fixture Kind : DamagedFixtures()) {
        const QByteArray Name = FixtureFileName(Kind).toUtf8();
        QTest::addRow("%s, then a good clip", Name.constData()) << Kind << false;
        QTest::addRow("a good clip, then %s", Name.constData()) << Kind << true;
    }
}

void NothingLostTest::damagedMediaIsNeverKept()
{
    QFETCH(Fixture, kind);
    QFETCH(bool, damagedLast);
    QTemporaryDir In, Out, Scratch;
    const QString Damaged = In.filePath(FixtureFileName(kind));
    QVERIFY(MakeFixture(kind, Damaged));
    const QString Good = In.filePath(FixtureFileName(Fixture::GoodClip));
    QVERIFY(MakeFixture(Fixture::GoodClip, Good));
    const QString LastWords = ConverterLastLine(Damaged, Scratch.path());
    QVERIFY(!LastWords.isEmpty());

    Window W(BuiltTool());
    W.Convert(damagedLast ? QStringList {Good, Damaged} : QStringList {Damaged, Good}, Out.path());
    QVERIFY(W.Finish());

    const QString Mp3 = Out.filePath("clip.mp3");
    QCOMPARE(W.UserDialogs.Texts(),
             damagedLast ? QStringList {CantConvert(Damaged)}
                         : QStringList({CantConvert(Damaged), Success}));
    const ScriptedDialogs::Shown &Failure = W.UserDialogs.Messages.first();
    QCOMPARE(Failure.Caption, "ERROR");
    QVERIFY2(Failure.Details.contains(LastWords),
             qPrintable(Failure.Details + "\n-- lacks --\n" + LastWords));
    QCOMPARE(ResultsOf(W.Form), damagedLast ? QStringList({Mp3, ""}) : QStringList({"", Mp3}));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"clip.mp3"});
    QVERIFY(FileHoldsAudio(Mp3));
}

void NothingLostTest::twoProgramsIntoOneFolder()
{
    QTemporaryDir In, Out;
    // Their lengths tell the two MP3s apart, and keep each convert run at
    // work long enough to be caught.
    const int Seconds[2] = {60, 90};
    QStringList Sources;
    for (const int Length : Seconds) {
        const QString Folder = In.filePath(QString::number(Length));
        QVERIFY(QDir().mkpath(Folder));
        Sources << Folder + "/clip.mp4";
        QVERIFY(MakeMedia(Sources.last(), Length, {"-c:v", "mpeg4", "-c:a", "aac"}));
    }

    // Each program's convert run is held still as soon as it works, and the
    // second program starts only then: its sweep meets the first one's part
    // file in use, and both runs aim at clip.mp3 at the same moment.
    QProcess Programs[2];
    qint64 Runs[2] = {};
    for (int I = 0; I < 2; ++I) {
        Programs[I].start(TUNELIFT_BUILD_DIR "/tests/convert_runner", {Sources[I], Out.path()});
        QVERIFY(Programs[I].waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [&] { return (Runs[I] = ConvertRunOf(Programs[I].processId())) > 0; }, 60000));
        QCOMPARE(::kill(pid_t(Runs[I]), SIGSTOP), 0);
    }
    QVERIFY(IsRunning(Runs[0]) && IsRunning(Runs[1]));
    QCOMPARE(PartFilesIn(Out.path()).size(), 2);
    for (const qint64 Run : Runs)
        QCOMPARE(::kill(pid_t(Run), SIGCONT), 0);

    QStringList Mp3s;
    for (QProcess &Program : Programs) {
        QVERIFY(Program.waitForFinished(120000));
        QCOMPARE(Program.exitCode(), 0);
        const QStringList Said
            = QString::fromUtf8(Program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(Said.value(0), "message INFORMATION: " + Success);
        QVERIFY2(Said.size() == 2 && Said[1].startsWith("result 0 "), qPrintable(Said.join('\n')));
        Mp3s << Said[1].mid(int(qstrlen("result 0 ")));
    }
    // Each whole, and made from its own source, once both are done.
    for (int I = 0; I < 2; ++I)
        QVERIFY2(qAbs(int(SecondsOf(Mp3s[I])) - Seconds[I]) <= 1, qPrintable(Mp3s[I]));
    Mp3s.sort();
    QCOMPARE(Mp3s, QStringList({Out.filePath("clip(1).mp3"), Out.filePath("clip.mp3")}));
    QCOMPARE(EverythingIn(Out.path()), QStringList({"clip(1).mp3", "clip.mp3"}));
}

QTEST_MAIN(NothingLostTest)
#include "tst_nothinglost.moc"
