// The program in a terminal, without a window: exit statuses, folders and
// their structure, output for scripts and for other programs, Ctrl+C, and no
// display at all. Stand-in converters through terminal_runner; the real
// program and converter where it matters.

#include "damaged.h"
#include "mp3file.h"
#include "names.h"
#include "reasons.h"
#include "standin.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Runner = TUNELIFT_BUILD_DIR "/tests/terminal_runner";
const QString Program = TUNELIFT_BUILD_DIR "/tunelift";

// Nothing of a desktop: no display, no desktop bus, no platform chosen.
QProcessEnvironment Headless()
{
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
        Env.remove(Name);
    return Env;
}

struct Run {
    int Code = -1;
    QString Out, Err;
};

Run RunToEnd(const QString &Exe, const QStringList &Args,
             const QProcessEnvironment &Env = Headless())
{
    QProcess P;
    P.setProcessEnvironment(Env);
    P.start(Exe, Args);
    P.waitForFinished(120000);
    return {P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1,
            QString::fromLocal8Bit(P.readAllStandardOutput()),
            QString::fromLocal8Bit(P.readAllStandardError())};
}

// The processes whose parent is Pid.
QList<qint64> ChildrenOf(qint64 Pid)
{
    QList<qint64> Children;
    for (const QString &Entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool IsPid = false;
        const qint64 Child = Entry.toLongLong(&IsPid);
        QFile Stat("/proc/" + Entry + "/stat");
        if (!IsPid || !Stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold anything but the last ')'.
        const QByteArray Line = Stat.readAll();
        const QList<QByteArray> Fields = Line.mid(Line.lastIndexOf(')') + 2).split(' ');
        if (Fields.size() > 1 && Fields[1].toLongLong() == Pid)
            Children << Child;
    }
    return Children;
}

// Starts the runner as a shell with job control starts a job: in a process
// group of its own, with the signals at their defaults.
void StartAsJob(QProcess &P, const QStringList &Args)
{
    P.setProcessEnvironment(Headless());
    P.setChildProcessModifier([] {
        ::setpgid(0, 0);
        TakeDefaultSignals();
    });
    P.start(Runner, Args);
}

// The JSON events of a run, one a line; nothing when a line is not one.
std::optional<QList<QJsonObject>> EventsIn(const QByteArray &Said)
{
    QList<QJsonObject> Events;
    for (const QByteArray &Line : Said.split('\n')) {
        if (Line.isEmpty())
            continue;
        QJsonParseError Error;
        const QJsonDocument Doc = QJsonDocument::fromJson(Line, &Error);
        if (Error.error != QJsonParseError::NoError || !Doc.isObject()) {
            qWarning("not a JSON object: %s", Line.constData());
            return std::nullopt;
        }
        Events << Doc.object();
    }
    return Events;
}

QList<QJsonObject> OfKind(const QList<QJsonObject> &Events, const QString &Kind)
{
    QList<QJsonObject> Kept;
    for (const QJsonObject &Event : Events)
        if (Event["event"].toString() == Kind)
            Kept << Event;
    return Kept;
}

// A convert body that writes its MP3 once the file Go is there. It waits
// with the shell's builtins alone: a shell stopped while it starts a command
// (vfork) would wait for it in state D, never be seen stopped. The test is
// quick to give the word or stop it.
QString WaitsFor(const QString &Go)
{
    return "while [ ! -e '" + Go + "' ]; do :; done; cat \"$mp3\" > \"$target\"";
}

// Sources with long names (lines a few hundred bytes long), made in Dir.
QStringList LongNamedSources(const QString &Dir, int Count)
{
    QStringList Sources;
    for (int I = 0; I < Count; ++I)
        Sources << Touch(
            Dir
            + QStringLiteral("/%1-%2.mp4").arg(I, 3, 10, QLatin1Char('0')).arg(QString(200, 'x')));
    return Sources;
}

// A pipe into which a program writes its standard output, read by the test
// only when it asks; one page large, so that it is full soon.
class SmallPipe
{
public:
    SmallPipe()
    {
        int Ends[2];
        if (::pipe2(Ends, O_CLOEXEC) != 0)
            return;
        Read = Ends[0];
        Write = Ends[1];
        ::fcntl(Read, F_SETPIPE_SZ, 4096);
        ::fcntl(Read, F_SETFL, O_NONBLOCK);
    }
    ~SmallPipe()
    {
        for (const int End : {Read, Write})
            if (End >= 0)
                ::close(End);
    }
    SmallPipe(const SmallPipe &) = delete;
    SmallPipe &operator=(const SmallPipe &) = delete;

    // Starts the runner with Args, its standard output into the pipe, which
    // then ends when the runner does.
    bool StartRunner(QProcess &P, const QStringList &Args)
    {
        if (Write < 0)
            return false;
        P.setProcessEnvironment(Headless());
        P.setChildProcessModifier([End = Write] { ::dup2(End, STDOUT_FILENO); });
        P.start(Runner, Args);
        ::close(std::exchange(Write, -1));
        return P.waitForStarted();
    }
    int Held() const
    {
        int Bytes = 0;
        ::ioctl(Read, FIONREAD, &Bytes);
        return Bytes;
    }
    // Reads what is there into Into; true once everything was read and the
    // writer is gone.
    bool ReadOn(QByteArray &Into) const
    {
        char Buffer[65536];
        for (;;) {
            const ssize_t Got = ::read(Read, Buffer, sizeof Buffer);
            if (Got <= 0)
                return Got == 0;
            Into.append(Buffer, Got);
        }
    }

private:
    int Read = -1;
    int Write = -1;
};

// Every file under Dir, relative to it, sorted; hidden ones too.
QStringList TreeOf(const QString &Dir)
{
    QStringList Files;
    QDirIterator It(Dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (It.hasNext())
        Files << QDir(Dir).relativeFilePath(It.next());
    Files.sort();
    return Files;
}

// What a run of the code table needs besides one empty video "a.mp4".
enum class Scene {
    Plain,
    SecondGoesAway, // "first.mp4" and "second.mp4", one job at a time
    TwoSpellings, // "odd\uFFFD.mp4" named, "odd\xff.mp4" beside it
    Fifo, // a FIFO "b.mp4" named too
    SilentVideo, // a real video with no sound track
    DamagedCover, // a real MP4 whose cover picture is garbage
    TinySound, // a real sound of a fraction of a second
    OutputLinkedOut, // --recursive, a subfolder's output place a link out
    UnstartableTool, // the converter names an interpreter that is not there
    NoConverter, // none where the converter belongs
};

// A run that makes one code of --json happen. Convert is the stand-in's
// convert run (<in>, <out> stand for the folders; nothing: the program and
// the real converter); Reason is the English reason, whole or up to a "*".
struct CodeRun {
    const char *Row;
    Scene Set;
    const char *Before; // what each of the stand-in's runs does before it reports ten seconds
    const char *Convert;
    const char *Options; // more arguments, space-separated
    const char *Event;
    const char *Code;
    const char *Reason;
};

constexpr const char *WritesMp3 = "cat \"$mp3\" > \"$target\"";

constexpr CodeRun CodeRuns[] = {
    {"a folder in place of a video", Scene::SecondGoesAway, nullptr,
     "case \"$2\" in *first*) rm '<in>/second.mp4'; mkdir '<in>/second.mp4';; esac; "
     "cat \"$mp3\" > \"$target\"",
     "--jobs 1", "failed", "not-readable", "It is not a file that can be read."},
    {"a name two files answer to", Scene::TwoSpellings, nullptr, WritesMp3, "", "failed",
     "ambiguous-name", "Its name cannot be told apart from another file's name."},
    {"a measuring run that says no loudness", Scene::Plain, nullptr, "exit 0", "--loudness even",
     "failed", "not-measured", "How loud its sound is could not be measured."},
    {"a video without sound", Scene::SilentVideo, nullptr, nullptr, "", "failed", "no-sound",
     "The video has no sound track."},
    {"the output folder gone before the MP3 is begun", Scene::Plain, "rmdir '<out>' 2>/dev/null",
     WritesMp3, "--jobs 2", "failed", "cannot-create",
     "No file can be created in the folder \"<out>\" (*"},
    {"the output folder gone once the MP3 is written", Scene::Plain, nullptr,
     "cat \"$mp3\" > \"$target\"; rm -rf '<out>'", "", "failed", "not-named",
     "The MP3 could not be given its name."},
    {"a converter the system cannot start", Scene::UnstartableTool, nullptr, WritesMp3, "",
     "failed", "converter-not-started", "\"<in>/a.mp4\": *"},
    {"the converter removed while the batch runs", Scene::SecondGoesAway, nullptr,
     "rm -f \"$self\"; cat \"$mp3\" > \"$target\"", "--jobs 1", "failed", "converter-missing",
     "The converter beside the program is missing or is not the one it was built with; "
     "install Tunelift again."},
    {"a cover that cannot be read", Scene::DamagedCover, nullptr, nullptr, "", "done",
     "cover-dropped", "The cover picture could not be carried; the MP3 has none."},
    {"a sound too short to measure", Scene::TinySound, nullptr, nullptr, "--loudness even", "done",
     "too-short-to-measure", "The sound is too short to measure its loudness; it is as recorded."},
    {"an argument that names nothing", Scene::Plain, nullptr, WritesMp3, "<in>/gone.mp4", "skipped",
     "missing", "no such file or folder"},
    {"an argument that is a FIFO", Scene::Fifo, nullptr, WritesMp3, "<in>/b.mp4", "skipped",
     "not-a-file-or-folder", "not a file or folder"},
    {"every file converted", Scene::Plain, nullptr, WritesMp3, "", "finished", "done",
     "every file has its MP3"},
    {"a file failed", Scene::Plain, nullptr, "exit 1", "", "finished", "some-failed",
     "not every file was converted"},
    {"stopped by a signal", Scene::Plain, nullptr, "kill -INT $PPID; exec sleep 600", "",
     "finished", "interrupted", "stopped by Ctrl+C or a termination signal"},
    {"no converter", Scene::NoConverter, nullptr, WritesMp3, "", "finished", "converter-missing",
     "the converter beside the program is missing or is not the one it was built with; install "
     "Tunelift again"},
    {"a link out of the output folder", Scene::OutputLinkedOut, nullptr, WritesMp3, "--recursive",
     "finished", "leads-outside",
     "\"<out>/sub\" leads out of the output folder (through a link); nothing was converted"},
};

// Codes that other tests here make happen and assert, with the test.
struct CodeElsewhere {
    const char *Event;
    const char *Code;
    const char *Test;
};
constexpr CodeElsewhere CodesElsewhere[] = {
    {"failed", "not-a-video-format", "jsonSaysWhyInCodes"},
    {"failed", "disk-full", "jsonSaysWhyInCodes"},
    {"failed", "no-sound", "jsonSaysWhyInCodes"}, // the converter wrote none
    {"failed", "converter-error", "jsonSaysWhyInCodes"},
    {"failed", "incomplete", "jsonSaysWhyInCodes"},
    {"done", "cut-short", "jsonSaysWhyInCodes"},
    {"finished", "bad-option", "refusedJsonRunSaysWhyInEnglish"},
    {"finished", "output-missing", "refusedJsonRunSaysWhyInEnglish"},
    {"finished", "output-unwritable", "refusedJsonRunSaysWhyInEnglish"},
    {"finished", "nothing-to-convert", "refusedJsonRunSaysWhyInEnglish"},
    // Through the batch: every name up to the highest number taken.
    {"failed", "no-free-name", "tst_batch everyNameTaken"},
};

// Codes no reader of the events can get: "output-lost" ends only a run
// whose standard output itself lost lines, and a stream that failed once
// takes nothing more, its finished event included. outputNobodyReads checks
// the exit status that goes with it.
constexpr CodeElsewhere CodesNeverRead[] = {
    {"finished", "output-lost", "outputNobodyReads"},
};

// A reason with %1, %2 where words go in, as a pattern of whole reasons.
QRegularExpression ReasonPattern(const QString &Reason)
{
    QStringList Pieces;
    for (const QString &Piece : Reason.split(QRegularExpression("%\\d")))
        Pieces << QRegularExpression::escape(Piece);
    return QRegularExpression(QRegularExpression::anchoredPattern(Pieces.join("(.*)")),
                              QRegularExpression::DotMatchesEverythingOption);
}

// The reasons JsonCodes() gives for Code of Event.
QStringList ReasonsOf(const QString &Event, const QString &Code)
{
    QStringList Reasons;
    for (const JsonCode &Known : JsonCodes())
        if (Known.Event == Event && Known.Code == Code)
            Reasons << Known.Reason;
    return Reasons;
}
} // namespace

Q_DECLARE_METATYPE(Scene)

class TerminalTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Tools, Media;
    QString Clip; // a real video of a few seconds

private slots:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void mistakesNeedNoDisplay_data();
    void mistakesNeedNoDisplay();
    void everyJsonRunEndsWithFinished_data();
    void everyJsonRunEndsWithFinished();
    void foldersAndTheirStructure_data();
    void foldersAndTheirStructure();
    void jsonLinesParse();
    void linesInTheUsersLanguage();
    void jsonSaysWhyInCodes_data();
    void jsonSaysWhyInCodes();
    void everyCodeFromARun_data();
    void everyCodeFromARun();
    void everyJsonCodeHasItsRun();
    void refusedJsonRunSaysWhyInEnglish_data();
    void refusedJsonRunSaysWhyInEnglish();
    void namesCannotForgeLines();
    void structureNeverLeadsOutOfTheFolder();
    void interruptLeavesNothing_data();
    void interruptLeavesNothing();
    void liveViewOnATerminal();
    void publishedRowsCountAsDone();
    void realConversionWithoutADisplay();
    void jsonSaysAnMp3WasThere();
    void jsonSaysPiecesMadeNoMp3();
    void namesInAnyEncoding();
    void stalledReaderDoesNotHoldTheProgram();
    void slowReaderGetsEveryLine();
    void outputNobodyReads_data();
    void outputNobodyReads();
    void hangupIgnoredAtStartStaysIgnored();
    void ctrlZStopsTheConvertersToo();
};

void TerminalTest::initTestCase()
{
    // A damaged file says nothing of its length: the converter's complaint
    // is all it prints.
    WriteStandIn(Tools.path(), "case \"$2\" in *bad*) ;; *) " + TenSecondProbe + ";; esac",
                 ByNameConverter);
    Clip = Media.filePath("clip.mp4");
    QProcess Make;
    Make.start(TUNELIFT_FFMPEG,
               {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                "testsrc=size=160x120:rate=10:duration=20", "-f", "lavfi", "-i",
                "sine=frequency=440:duration=20", "-c:v", "mpeg4", "-c:a", "aac", Clip});
    QVERIFY(Make.waitForFinished(120000) && Make.exitCode() == 0);
}

void TerminalTest::exitStatus_data()
{
    QTest::addColumn<QStringList>("args"); // <in>, <out> and <tools> stand for the folders
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said"); // on standard output, or standard error for status 2
    const QStringList Convert = {"--convert", "--output", "<out>"};
    QTest::newRow("every file converted") << Convert + QStringList {"<in>/a.mp4", "<in>/b.avi"} << 0
                                          << "converted <in>/a.mp4 -> <out>/a.mp3";
    QTest::newRow("some failed") << Convert + QStringList {"<in>/a.mp4", "<in>/bad.mp4"} << 1
                                 << "1 of 2 converted, 1 failed";
    QTest::newRow("an argument skipped") << Convert + QStringList {"<in>/a.mp4", "<in>/gone.mp4"}
                                         << 1 << "1 of 1 converted, 1 skipped";
    QTest::newRow("nothing to do")
        << Convert + QStringList {"<in>/empty"} << 2 << "there is nothing to convert";
    QTest::newRow("no output folder given")
        << QStringList {"--convert", "<in>/a.mp4"} << 2 << "--convert wants --output DIR";
    QTest::newRow("a bad number of jobs")
        << Convert + QStringList {"--jobs", "0", "<in>/a.mp4"} << 2 << "--jobs";
    QTest::newRow("output folder missing")
        << QStringList {"--convert", "--output", "<out>/gone", "<in>/a.mp4"} << 2
        << "does not exist";
    QTest::newRow("an output folder named with control characters")
        << QStringList {"--convert", "--output", "<out>/gone\x1b[2J" + QString(QChar(0x202e)),
                        "<in>/a.mp4"}
        << 2 << "<out>/gone\\x1b[2J\\u{202E}\" does not exist";
    QTest::newRow("output folder takes no files")
        << QStringList {"--convert", "--output", "/proc", "<in>/a.mp4"} << 2 << "cannot be written";
    QTest::newRow("a quality that does not exist")
        << Convert + QStringList {"--quality", "v9", "<in>/a.mp4"} << 2 << "--quality wants";
    QTest::newRow("both --output and --beside")
        << Convert + QStringList {"--beside", "<in>/a.mp4"} << 2 << "--output DIR or --beside";
    QTest::newRow("a choice without --convert")
        << QStringList {"--quality", "v2", "<in>/a.mp4"} << 2 << "go with --convert";
    QTest::newRow("beside each video") << QStringList {"--convert", "--beside", "<in>/a.mp4"} << 0
                                       << "converted <in>/a.mp4 -> <in>/a.mp3";
    QTest::newRow("an MP3 already there, skipped")
        << Convert + QStringList {"--existing", "skip", "<in>/a.mp4", "<in>/b.avi"} << 0
        << "already there <in>/a.mp4 -> <out>/a.mp3";
    QTest::newRow("no converter") << Convert + QStringList {"<in>/a.mp4", "--tools", "<in>"} << 2
                                  << "install Tunelift again";
}

// What a script sees: one line per finished file, errors on standard error,
// and an exit status that says how it went.
void TerminalTest::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, said);
    QTemporaryDir In, Out;
    for (const char *Name : {"a.mp4", "b.avi", "bad.mp4"})
        Touch(In.filePath(Name));
    QVERIFY(QDir().mkpath(In.filePath("empty")));
    QString ToolDir = Tools.path();
    if (args.contains("--tools")) {
        ToolDir = In.path(); // holds no converter
        args.removeAt(args.indexOf("--tools") + 1);
        args.removeAll("--tools");
    }
    const auto Fill = [&](QString Text) {
        return Text.replace("<in>", In.path()).replace("<out>", Out.path());
    };
    args.replaceInStrings("<in>", In.path()).replaceInStrings("<out>", Out.path());
    if (args.contains("skip"))
        QVERIFY(WriteFile(Out.filePath("a.mp3"), ReadAll(TinyMp3())));

    const Run R = RunToEnd(Runner, QStringList {ToolDir} + args);
    QCOMPARE(R.Code, code);
    const QString Where = code == 2 ? R.Err : R.Out;
    QVERIFY2(Where.contains(Fill(said)), qPrintable(R.Out + "\n--\n" + R.Err));
    if (code == 1 && args.contains(In.filePath("bad.mp4")))
        QVERIFY2(R.Err.contains("failed " + In.filePath("bad.mp4") + ": Invalid data"),
                 qPrintable(R.Err));
    if (code == 1 && args.contains(In.filePath("gone.mp4")))
        QVERIFY2(R.Err.contains("skipped " + In.filePath("gone.mp4")), qPrintable(R.Err));
    // Not a terminal: plain lines, no escape sequences, nor text that reads
    // otherwise than it is.
    for (const QString &Said : {R.Out, R.Err})
        QVERIFY(!Said.contains('\x1b') && !Said.contains(QChar(0x202e)));
    QVERIFY(PartFilesIn(Out.path()).isEmpty());
}

void TerminalTest::mistakesNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said"); // on standard error
    QTest::newRow("an unknown option") << QStringList {"--bogus"} << "Unknown option 'bogus'";
    QTest::newRow("no jobs") << QStringList {"--jobs", "0"} << "--jobs wants a whole number";
    QTest::newRow("a terminal option for the window")
        << QStringList {"--output", "x"} << "go with --convert";
    QTest::newRow("a mistake after the toolkit's own options")
        << QStringList {"-platform", "xcb", "-style=fusion", "-reverse", "-j", "many"}
        << "--jobs wants a whole number of at least 1, not \"many\"";
    QTest::newRow("a mistake in a conversion")
        << QStringList {"--convert", "--output", "x", "--cover", "all", "a.mp4"}
        << "--cover wants keep, none or frame, not \"all\"";
}

// Over ssh there is no display: a mistake is answered as the manual says,
// never with the toolkit's abort for want of a platform plugin.
void TerminalTest::mistakesNeedNoDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const Run R = RunToEnd(Program, args);
    QCOMPARE(R.Code, 2);
    QVERIFY2(R.Err.startsWith("tunelift: ") && R.Err.contains(said), qPrintable(R.Err));
    QVERIFY2(!R.Err.contains("platform plugin"), qPrintable(R.Err));
    QVERIFY(R.Out.isEmpty());
}

void TerminalTest::everyJsonRunEndsWithFinished_data()
{
    QTest::addColumn<QStringList>("args"); // <in>, <out> stand for the folders
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("skipped");
    const QStringList Json = {"--convert", "--json", "--output", "<out>"};
    QTest::newRow("an empty folder")
        << Json + QStringList {"<in>/empty"} << "nothing-to-convert" << 0;
    QTest::newRow("only arguments left out")
        << Json + QStringList {"<in>/gone.mp4", "<in>/also-gone"} << "nothing-to-convert" << 2;
    QTest::newRow("output folder missing")
        << QStringList {"--convert", "--json", "--output", "<out>/gone", "<in>/a.mp4"}
        << "output-missing" << 0;
    QTest::newRow("output folder takes no files")
        << QStringList {"--convert", "--json", "--output", "/proc", "<in>/a.mp4"}
        << "output-unwritable" << 0;
    QTest::newRow("no converter") << Json + QStringList {"<in>/a.mp4", "--tools"}
                                  << "converter-missing" << 0;
    QTest::newRow("a bad choice") << Json + QStringList {"--quality", "v9", "<in>/a.mp4"}
                                  << "bad-option" << 0;
    QTest::newRow("an unknown option")
        << Json + QStringList {"--bogus", "<in>/a.mp4"} << "bad-option" << 0;
    QTest::newRow("--json without --convert")
        << QStringList {"--json", "<in>/a.mp4"} << "bad-option" << 0;
}

// A script reading the events learns how every run ended, one that never
// began included, from one last finished event.
void TerminalTest::everyJsonRunEndsWithFinished()
{
    QFETCH(QStringList, args);
    QFETCH(QString, code);
    QFETCH(int, skipped);
    QTemporaryDir In, Out;
    Touch(In.filePath("a.mp4"));
    QVERIFY(QDir().mkpath(In.filePath("empty")));
    QString ToolDir = Tools.path();
    if (args.removeAll("--tools"))
        ToolDir = In.path(); // holds no converter
    args.replaceInStrings("<in>", In.path()).replaceInStrings("<out>", Out.path());
    const Run R = RunToEnd(Runner, QStringList {ToolDir} + args);
    QCOMPARE(R.Code, 2);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY2(Events && !Events->isEmpty(), qPrintable(R.Out));
    QCOMPARE(OfKind(*Events, "finished").size(), 1);
    const QJsonObject Finished = Events->last();
    QCOMPARE(Finished["event"].toString(), "finished");
    QCOMPARE(Finished["exit"].toInt(), 2);
    QCOMPARE(Finished["code"].toString(), code);
    QCOMPARE(Finished["skipped"].toInt(), skipped);
    QCOMPARE(Finished["converted"].toInt(), 0);
    // Its reason is the one told to people.
    const QString Reason = Finished["reason"].toString();
    QVERIFY2(!Reason.isEmpty() && R.Err.contains(Reason), qPrintable(R.Err));
}

void TerminalTest::foldersAndTheirStructure_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("made");
    QTest::newRow("the folder only") << false << QStringList {"a.mp3"};
    QTest::newRow("--recursive") << true
                                 << QStringList {"a.mp3", "sub/b.mp3", "sub/deeper/c.mp3",
                                                 "sub/deeper/d.mp3"};
}

void TerminalTest::foldersAndTheirStructure()
{
    QFETCH(bool, recursive);
    QFETCH(QStringList, made);
    QTemporaryDir In, Out;
    for (const char *Name : {"a.mp4", "notes.txt", "sub/b.MOV", "sub/deeper/c.flv",
                             "sub/deeper/d.VOB", "sub/empty/.hidden.mp4"})
        Touch(In.filePath(Name));
    QStringList Args = {Tools.path(), "--convert", "--output", Out.path(), In.path()};
    if (recursive)
        Args << "--recursive";
    const Run R = RunToEnd(Runner, Args);
    QCOMPARE(R.Code, 0);
    QCOMPARE(TreeOf(Out.path()), made);
    QCOMPARE(R.Out.count("converted "), made.size());
}

// Every line is one JSON object; together they tell the whole run.
void TerminalTest::jsonLinesParse()
{
    QTemporaryDir In, Out;
    const QString Good = Touch(In.filePath("say \"hi\"\\ été.mp4"));
    const QString Bad = Touch(In.filePath("bad.mp4"));
    const Run R = RunToEnd(Runner,
                           {Tools.path(), "--convert", "--json", "--output", Out.path(), Good, Bad,
                            In.filePath("gone.mp4")});
    QCOMPARE(R.Code, 1);
    QStringList Events;
    QJsonObject Done, Failed, Finished;
    for (const QString &Line : R.Out.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError Error;
        const QJsonDocument Doc = QJsonDocument::fromJson(Line.toUtf8(), &Error);
        QVERIFY2(Error.error == QJsonParseError::NoError && Doc.isObject(), qPrintable(Line));
        const QJsonObject Event = Doc.object();
        Events << Event["event"].toString();
        if (Events.last() == "done")
            Done = Event;
        if (Events.last() == "failed")
            Failed = Event;
        if (Events.last() == "finished")
            Finished = Event;
    }
    QCOMPARE(Events.first(), "skipped");
    QCOMPARE(Events.last(), "finished");
    QCOMPARE(Events.count("started"), 2);
    QCOMPARE(Done["source"].toString(), Good);
    QCOMPARE(Done["mp3"].toString(), Out.filePath("say \"hi\"\\ été.mp3"));
    QCOMPARE(Failed["source"].toString(), Bad);
    QVERIFY(Failed["reason"].toString().contains("Invalid data"));
    QCOMPARE(Finished["converted"].toInt(), 1);
    QCOMPARE(Finished["failed"].toInt(), 1);
    QCOMPARE(Finished["skipped"].toInt(), 1);
    QCOMPARE(Finished["exit"].toInt(), 1);
    QVERIFY(R.Err.isEmpty());
}

// People read their language; a script reads the same JSON in every one.
void TerminalTest::linesInTheUsersLanguage()
{
    QTemporaryDir In, Out;
    const QString Good = Touch(In.filePath("a.mp4"));
    const QString Gone = In.filePath("gone.mp4");
    const auto Speaking = [](const QString &Language) {
        QProcessEnvironment Env = Headless();
        Env.insert("LANGUAGE", Language);
        return Env;
    };
    const QStringList Args
        = {Tools.path(), "--convert", "--existing", "replace", "--output", Out.path(), Good, Gone};
    const Run German = RunToEnd(Runner, Args, Speaking("de"));
    QCOMPARE(German.Code, 1);
    QVERIFY2(German.Out.contains("konvertiert " + Good + " -> " + Out.filePath("a.mp3")),
             qPrintable(German.Out));
    QVERIFY2(German.Out.contains("1 von 1 konvertiert, 1 übersprungen"), qPrintable(German.Out));
    QVERIFY2(German.Err.contains("übersprungen " + Gone + ": keine solche Datei"),
             qPrintable(German.Err));

    const Run English = RunToEnd(Runner, Args + QStringList {"--json"}, Speaking("en"));
    const Run JsonInGerman = RunToEnd(Runner, Args + QStringList {"--json"}, Speaking("de"));
    QCOMPARE(JsonInGerman.Code, English.Code);
    // Progress comes as often as time allows; every other event is the same.
    const auto Settled = [](const QString &Said) {
        QList<QJsonObject> Events = EventsIn(Said.toUtf8()).value_or(QList<QJsonObject>());
        Events.removeIf([](const QJsonObject &Event) { return Event["event"] == "progress"; });
        return Events;
    };
    QCOMPARE(OfKind(Settled(English.Out), "skipped").size(), 1);
    QCOMPARE(Settled(JsonInGerman.Out), Settled(English.Out));
}

void TerminalTest::jsonSaysWhyInCodes_data()
{
    QTest::addColumn<QString>("convert"); // the stand-in converter's convert run
    QTest::addColumn<QString>("event"); // "failed", or "done" with a warning
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason"); // its start, in English
    const QString Writes = "; cat \"$mp3\" > \"$target\"";
    // A converter that reads nothing of its input says nothing of it either:
    // its complaint is all it prints.
    const QString Silent = "if [ \"$#\" -le 2 ]; then " + TenSecondProbe + "; fi; ";
    QTest::newRow("disk full")
        << "echo \"Error writing trailer of $target: No space left on device\" >&2" + Writes
        << "failed"
        << "disk-full"
        << "The disk is full.";
    QTest::newRow("not a video") << "echo '[mov,mp4 @ 0x55d0] Format not on whitelist' >&2; exit 1"
                                 << "failed"
                                 << "not-a-video-format"
                                 << "It is not in a video or sound format";
    QTest::newRow("no sound") << Silent + ": > \"$target\""
                              << "failed"
                              << "no-sound"
                              << "The converter wrote no sound.";
    QTest::newRow("the converter's own words")
        << Silent + "echo 'Invalid data found when processing input' >&2; exit 1"
        << "failed"
        << "converter-error"
        << "Invalid data found when processing input";
    QTest::newRow("fewer bytes than written")
        << "printf 'size=  900kB time=00:00:10.00 bitrate= 1k\\n' >&2" + Writes << "failed"
        << "incomplete"
        << "The MP3 could not be written completely.";
    QTest::newRow("cut short") << "printf 'size= 1kB time=00:00:04.50 bitrate= 1k\\n' >&2" + Writes
                               << "done"
                               << "cut-short"
                               << "The sound ends at 0:04.5 of 0:10.0.";
}

// A script learns why from a code that never changes, with the reason in
// English, whatever language the lines for people speak.
void TerminalTest::jsonSaysWhyInCodes()
{
    QFETCH(QString, convert);
    QFETCH(QString, event);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QTemporaryDir Converter, In, Out;
    // The input's report comes with the convert run unless it says otherwise.
    WriteStandIn(Converter.path(), convert.startsWith("if [") ? QString() : TenSecondProbe,
                 convert);
    QProcessEnvironment German = Headless();
    German.insert("LANGUAGE", "de");
    const Run R = RunToEnd(Runner,
                           {Converter.path(), "--convert", "--json", "--output", Out.path(),
                            Touch(In.filePath("a.mp4"))},
                           German);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY2(Events, qPrintable(R.Out));
    const QList<QJsonObject> Told = OfKind(*Events, event);
    QCOMPARE(Told.size(), 1);
    if (event == "failed") {
        QCOMPARE(Told.first()["code"].toString(), code);
        QVERIFY2(Told.first()["reason"].toString().startsWith(reason), qPrintable(R.Out));
    } else {
        QCOMPARE(Told.first()["warning_codes"].toArray(), QJsonArray {code});
        QCOMPARE(Told.first()["warning"].toString(), reason);
    }
}

void TerminalTest::everyCodeFromARun_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("convert");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    for (const CodeRun &Run : CodeRuns)
        QTest::newRow(Run.Row) << Run.Set
                               << (Run.Before ? QString(Run.Before) + "; " : QString())
                + TenSecondProbe
                               << QString(Run.Convert)
                               << QString(Run.Options).split(' ', Qt::SkipEmptyParts)
                               << QString(Run.Event) << QString(Run.Code) << QString(Run.Reason);
}

// Each code a script may read comes from a run that really goes that way,
// with its reason in English as the code's own.
void TerminalTest::everyCodeFromARun()
{
    QFETCH(Scene, scene);
    QFETCH(QString, probe);
    QFETCH(QString, convert);
    QFETCH(QStringList, options);
    QFETCH(QString, event);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QTemporaryDir Converter, In, Out, Elsewhere;
    const auto Empty = qScopeGuard([&] { EmptyFolder(In.path()); });
    const auto Placed = [&](QString Text) {
        return Text.replace("<in>", In.path()).replace("<out>", Out.path());
    };
    const bool Real = convert.isEmpty();
    if (!Real && scene != Scene::NoConverter)
        WriteStandIn(Converter.path(), Placed(probe), Placed(convert));
    QStringList Sources = {In.filePath("a.mp4")};
    switch (scene) {
    case Scene::Plain:
    case Scene::UnstartableTool:
    case Scene::NoConverter:
        Touch(Sources[0]);
        break;
    case Scene::SecondGoesAway:
        Sources = {Touch(In.filePath("first.mp4")), Touch(In.filePath("second.mp4"))};
        break;
    case Scene::TwoSpellings: {
        Sources = {Touch(In.filePath("odd\uFFFD.mp4"))};
        const QByteArray Other = QFile::encodeName(In.path()) + "/odd\xff.mp4";
        QCOMPARE(::close(::open(Other.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644)), 0);
        break;
    }
    case Scene::Fifo:
        Touch(Sources[0]);
        QCOMPARE(::mkfifo(QFile::encodeName(In.filePath("b.mp4")).constData(), 0644), 0);
        break;
    case Scene::SilentVideo:
        QVERIFY(MakeFixture(Fixture::VideoWithoutSound, Sources[0]));
        break;
    case Scene::DamagedCover:
        QVERIFY(MakeFixture(Fixture::DamagedCoverMp4, Sources[0]));
        break;
    case Scene::TinySound:
        QVERIFY(QFile::copy(TinyMp3(), Sources[0]));
        break;
    case Scene::OutputLinkedOut:
        Touch(In.filePath("sub/b.mp4"));
        QVERIFY(QFile::link(Elsewhere.path(), Out.filePath("sub")));
        Sources = {In.path()};
        break;
    }
    if (scene == Scene::UnstartableTool) {
        // Still the file the batch checked: only the system refuses to run it.
        const QString Tool = Converter.filePath(ToolFileName);
        QVERIFY(WriteFile(Tool, "#!/nonexistent/sh\nexit 0\n"));
        QVERIFY(QFile::setPermissions(Tool, QFile::permissions(Tool) | QFileDevice::ExeOwner));
    }
    const QStringList Args = QStringList {"--convert", "--json", "--output", Out.path()}
        + QStringList(options).replaceInStrings("<in>", In.path()) + Sources;
    const Run R
        = Real ? RunToEnd(Program, Args) : RunToEnd(Runner, QStringList {Converter.path()} + Args);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY2(Events && !Events->isEmpty(), qPrintable(R.Out + R.Err));
    const auto Told = [&]() -> std::optional<std::pair<QString, QString>> {
        if (event == "finished") {
            const QJsonObject Last = Events->last();
            if (Last["event"].toString() != event)
                return std::nullopt;
            return std::pair(Last["code"].toString(), Last["reason"].toString());
        }
        for (const QJsonObject &Said : OfKind(*Events, event)) {
            if (event != "done")
                return std::pair(Said["code"].toString(), Said["reason"].toString());
            const QJsonArray Codes = Said["warning_codes"].toArray();
            if (Codes.size() == 1)
                return std::pair(Codes[0].toString(), Said["warning"].toString());
        }
        return std::nullopt;
    }();
    QVERIFY2(Told, qPrintable(R.Out + R.Err));
    QCOMPARE(Told->first, code);
    const QString Reason = Placed(reason);
    if (Reason.endsWith('*'))
        QVERIFY2(Told->second.startsWith(Reason.chopped(1)), qPrintable(Told->second));
    else
        QCOMPARE(Told->second, Reason);
    // The reason is one of those the code has.
    const QStringList Known = ReasonsOf(event, code);
    QVERIFY2(std::any_of(Known.begin(), Known.end(),
                         [&](const QString &Words) {
                             return ReasonPattern(Words).match(Told->second).hasMatch();
                         }),
             qPrintable(Told->second));
}

// No code of --json goes without a run here that makes it happen: each of
// its reasons comes from a row of the table above, or the code from a test
// named beside it.
void TerminalTest::everyJsonCodeHasItsRun()
{
    for (const JsonCode &Known : JsonCodes()) {
        const QRegularExpression Pattern = ReasonPattern(Known.Reason);
        const auto Covers = [&](const CodeRun &Run) {
            const QString Reason = Run.Reason;
            // A reason given up to a "*" stands for the code's only one.
            return Known.Event == Run.Event && Known.Code == Run.Code
                && (Reason.endsWith('*') || Pattern.match(Reason).hasMatch());
        };
        const auto Listed = [&](const auto &Table) {
            return std::any_of(std::begin(Table), std::end(Table), [&](const CodeElsewhere &Other) {
                return Known.Event == Other.Event && Known.Code == Other.Code;
            });
        };
        QVERIFY2(std::any_of(std::begin(CodeRuns), std::end(CodeRuns), Covers)
                     || Listed(CodesElsewhere) || Listed(CodesNeverRead),
                 qPrintable(Known.Event + " " + Known.Code + ": " + Known.Reason));
    }
}

void TerminalTest::refusedJsonRunSaysWhyInEnglish_data()
{
    QTest::addColumn<QStringList>("args"); // <in>, <out> stand for the folders
    QTest::addColumn<QString>("reason");
    QTest::newRow("a bad option") << QStringList {"--quality", "v9", "<in>/a.mp4"}
                                  << "--quality wants standard, v0, v2, v4, v6, 192k, 256k, "
                                     "320k or copy, not \"v9\"";
    QTest::newRow("a refused batch") << QStringList {"<in>/a.mp4", "--output", "<out>/gone"}
                                     << "the output folder \"<out>/gone\" does not exist";
    QTest::newRow("nothing to convert")
        << QStringList {"<in>/empty"} << "there is nothing to convert";
    QTest::newRow("an output folder that takes no files")
        << QStringList {"<in>/a.mp4", "--output", "/proc"}
        << "the output folder \"/proc\" cannot be written";
}

// A run refused before its batch began ends with the same finished event in
// every language: people read why on standard error in theirs.
void TerminalTest::refusedJsonRunSaysWhyInEnglish()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QTemporaryDir In, Out;
    Touch(In.filePath("a.mp4"));
    QVERIFY(QDir().mkpath(In.filePath("empty")));
    const auto Placed = [&](QStringList Said) {
        return Said.replaceInStrings("<in>", In.path()).replaceInStrings("<out>", Out.path());
    };
    if (!args.contains("--output"))
        args << "--output"
             << "<out>";
    QProcessEnvironment German = Headless();
    German.insert("LANGUAGE", "de");
    const Run R = RunToEnd(Runner, QStringList {Tools.path(), "--convert", "--json"} + Placed(args),
                           German);
    QCOMPARE(R.Code, 2);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY2(Events && !Events->isEmpty(), qPrintable(R.Out));
    QCOMPARE(Events->last()["event"].toString(), "finished");
    QCOMPARE(Events->last()["reason"].toString(), Placed({reason}).first());
    QVERIFY2(!R.Err.isEmpty() && !R.Err.contains(Placed({reason}).first()), qPrintable(R.Err));
}

// A file's name may hold anything; a line read by a script must still be
// one line a file, and a terminal must get no command from it.
void TerminalTest::namesCannotForgeLines()
{
    QTemporaryDir In, Out;
    const QString Odd = Touch(In.filePath("a\nconverted forged -> x\x1b[31m.mp4"));
    const Run R = RunToEnd(Runner, {Tools.path(), "--convert", "--output", Out.path(), Odd});
    QCOMPARE(R.Code, 0);
    const QStringList Lines = R.Out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(Lines.filter(QRegularExpression("^converted ")).size(), 1);
    QVERIFY2(Lines.first().contains("a\\nconverted forged -> x\\x1b[31m.mp4"), qPrintable(R.Out));
    QVERIFY(!R.Out.contains('\x1b'));
}

// A link already inside the output folder must not carry the rebuilt
// structure, and the MP3s, somewhere else; a refused run makes no folder
// at all, not even the good ones before the link.
void TerminalTest::structureNeverLeadsOutOfTheFolder()
{
    QTemporaryDir In, Out, Elsewhere;
    const QString Odd = QString("s\x1b]0;owned\x07ub") + QChar(0x202e);
    Touch(In.filePath("a/x.mp4"));
    Touch(In.filePath(Odd + "/v.mp4"));
    QVERIFY(QFile::link(Elsewhere.path(), Out.filePath(Odd)));
    const Run R = RunToEnd(
        Runner, {Tools.path(), "--convert", "--recursive", "--output", Out.path(), In.path()});
    QCOMPARE(R.Code, 2);
    QVERIFY2(R.Err.contains("s\\x1b]0;owned\\x07ub\\u{202E}\" leads out of the output folder"),
             qPrintable(R.Err));
    QVERIFY(!R.Err.contains('\x1b') && !R.Err.contains('\x07') && !R.Err.contains(QChar(0x202e)));
    QCOMPARE(EverythingIn(Elsewhere.path()), QStringList());
    QCOMPARE(EverythingIn(Out.path()), QStringList {Odd});
}

void TerminalTest::interruptLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("group"); // to the whole foreground group, as a terminal sends Ctrl+C
    QTest::newRow("Ctrl+C") << int(SIGINT) << true;
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
}

// Stopped mid-batch, the run ends its converters, removes what they were
// writing, keeps what was finished and says so.
void TerminalTest::interruptLeavesNothing()
{
    QFETCH(int, signal);
    QFETCH(bool, group);
    QTemporaryDir In, Out;
    QProcess P;
    StartAsJob(P,
               {Tools.path(), "--convert", "--jobs", "2", "--output", Out.path(),
                Touch(In.filePath("first.mp4")), Touch(In.filePath("hang.mp4")),
                Touch(In.filePath("hang2.mp4"))});
    QVERIFY(P.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(Out.filePath("first.mp3")) && PartFilesIn(Out.path()).size() == 2, 20000);
    const QList<qint64> Converters = ChildrenOf(P.processId());
    QCOMPARE(Converters.size(), 2);

    ::kill(group ? -P.processId() : P.processId(), signal);
    QVERIFY(P.waitForFinished(20000));
    QCOMPARE(P.exitStatus(), QProcess::NormalExit);
    QCOMPARE(P.exitCode(), 130);
    for (const qint64 Pid : Converters)
        QVERIFY(!IsRunning(Pid));
    QCOMPARE(EverythingIn(Out.path()), QStringList {"first.mp3"});
    const QString Said = QString::fromLocal8Bit(P.readAllStandardOutput());
    QVERIFY2(Said.contains("Stopped: 1 of 3 converted, 2 cancelled"), qPrintable(Said));
}

// On a terminal the run is drawn in place, in colour unless NO_COLOR says not.
// A short file after a long one gets its name while the long one runs, and
// the live view counts it as done then, not when the long one ends.
void TerminalTest::publishedRowsCountAsDone()
{
    if (QStandardPaths::findExecutable("script").isEmpty())
        QSKIP("no script(1) to give the run a terminal");
    QTemporaryDir Long, In, Out;
    WriteStandIn(Long.path(), TenSecondProbe,
                 "case \"$2\" in *film*) printf 'size= 1kB time=00:00:05.00 bitrate= 1k\\n' >&2; "
                 "sleep 2;; esac; cat \"$mp3\" > \"$target\"");
    const QString Command = QStringList {Runner,
                                         Long.path(),
                                         "--convert",
                                         "--output",
                                         Out.path(),
                                         Touch(In.filePath("film.mp4")),
                                         Touch(In.filePath("clip.mp4"))}
                                .join(' ');
    QProcess P;
    QProcessEnvironment Env = Headless();
    Env.insert("TERM", "xterm");
    Env.insert("COLUMNS", "60");
    P.setProcessEnvironment(Env);
    P.start("script", {"-qec", "stty cols 60; " + Command, "/dev/null"});
    QVERIFY(P.waitForFinished(60000));
    QCOMPARE(P.exitCode(), 0);
    const QString Screen = QString::fromLocal8Bit(P.readAll());
    const qsizetype Counted = Screen.indexOf("1/2 done");
    QVERIFY2(Counted >= 0, qPrintable(Screen));
    QVERIFY2(Counted < Screen.indexOf("film.mp3"), qPrintable(Screen));
}

void TerminalTest::liveViewOnATerminal()
{
    if (QStandardPaths::findExecutable("script").isEmpty())
        QSKIP("no script(1) to give the run a terminal");
    QTemporaryDir HalfWay, In, Out;
    // Says it is half-way, then takes a second: long enough to be drawn.
    WriteStandIn(HalfWay.path(), TenSecondProbe,
                 "printf 'size= 1kB time=00:00:05.00 bitrate= 1k\\n' >&2; sleep 1; "
                 "cat \"$mp3\" > \"$target\"");
    const QString Command = QStringList {Runner,
                                         HalfWay.path(),
                                         "--convert",
                                         "--output",
                                         Out.path(),
                                         Touch(In.filePath("slow.mp4")),
                                         Touch(In.filePath("second.mp4"))}
                                .join(' ');
    // Too narrow a terminal gets plain lines, never a view that would wrap.
    {
        QProcess P;
        QProcessEnvironment Env = Headless();
        Env.insert("TERM", "xterm");
        P.setProcessEnvironment(Env);
        P.start("script", {"-qec", "stty cols 20; " + Command, "/dev/null"});
        QVERIFY(P.waitForFinished(60000));
        QCOMPARE(P.exitCode(), 0);
        QVERIFY(!QString::fromLocal8Bit(P.readAll()).contains("done,"));
        QDir(Out.path()).removeRecursively();
        QVERIFY(QDir().mkpath(Out.path()));
    }
    for (const bool NoColor : {false, true}) {
        QProcess P;
        QProcessEnvironment Env = Headless();
        Env.insert("TERM", "xterm");
        Env.insert("COLUMNS", "60");
        if (NoColor)
            Env.insert("NO_COLOR", "1");
        P.setProcessEnvironment(Env);
        P.start("script", {"-qec", "stty cols 60; " + Command, "/dev/null"});
        QVERIFY(P.waitForFinished(60000));
        QCOMPARE(P.exitCode(), 0);
        const QString Screen = QString::fromLocal8Bit(P.readAll());
        QVERIFY2(Screen.contains("\x1b[2K") && Screen.contains("%") && Screen.contains("/2 done"),
                 qPrintable(Screen));
        QCOMPARE(Screen.contains("\x1b[32m"), !NoColor);
        QVERIFY(Screen.contains("2 of 2 converted"));
        // The live view's own lines fit the terminal's width.
        for (QString Line : Screen.split('\n')) {
            Line.remove(QRegularExpression("\x1b\\[[0-9;]*[A-Za-z]")).remove('\r');
            if (Line.contains("done,") || Line.contains("%"))
                QVERIFY2(Line.size() <= 60, qPrintable(Line));
        }
    }
}

// The real program and converter, where there is no display, no sound and
// no desktop bus: the MP3 is made and no platform plugin is ever loaded.
void TerminalTest::realConversionWithoutADisplay()
{
    QTemporaryDir In, Out;
    QVERIFY(QDir().mkpath(In.filePath("trip/day 1")));
    QVERIFY(QFile::copy(Clip, In.filePath("trip/day 1/beach.mp4")));
    QVERIFY(QFile::copy(Clip, In.filePath("top.MP4")));
    QProcess P;
    P.setProcessEnvironment(Headless());
    P.start(
        Program,
        {"--convert", "--json", "--recursive", "--jobs", "1", "--output", Out.path(), In.path()});
    QVERIFY(P.waitForStarted());
    QVERIFY(P.waitForReadyRead(60000));
    QFile Maps(QStringLiteral("/proc/%1/maps").arg(P.processId()));
    QVERIFY(Maps.open(QIODevice::ReadOnly));
    const QByteArray Mapped = Maps.readAll();
    QVERIFY(Mapped.contains("libQt6Core"));
    QVERIFY2(!Mapped.contains("/platforms/"), "a platform plugin was loaded");
    QVERIFY(P.waitForFinished(120000));
    QCOMPARE(P.exitCode(), 0);
    QCOMPARE(TreeOf(Out.path()), QStringList({"top.mp3", "trip/day 1/beach.mp3"}));
    QVERIFY(QFileInfo(Out.filePath("trip/day 1/beach.mp3")).size() > 10000);
}

// An MP3 left as it was is not one converted: a program reading the events
// must be able to tell.
void TerminalTest::jsonSaysAnMp3WasThere()
{
    QTemporaryDir In, Out;
    QVERIFY(WriteFile(Out.filePath("a.mp3"), ReadAll(TinyMp3())));
    const Run R = RunToEnd(Runner,
                           {Tools.path(), "--convert", "--json", "--existing", "skip", "--output",
                            Out.path(), Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4"))});
    QCOMPARE(R.Code, 0);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY(Events);
    const QList<QJsonObject> There = OfKind(*Events, "exists");
    QCOMPARE(There.size(), 1);
    QCOMPARE(There.first()["row"].toInt(), 0);
    QCOMPARE(There.first()["mp3"].toString(), Out.filePath("a.mp3"));
    const QList<QJsonObject> Done = OfKind(*Events, "done");
    QCOMPARE(Done.size(), 1);
    QCOMPARE(Done.first()["source"].toString(), In.filePath("b.mp4"));
    QCOMPARE(OfKind(*Events, "finished").value(0)["already_there"].toInt(), 1);
}

// A long video with two jobs free is encoded as two pieces at once; pieces
// of a fraction of a second each cannot make its five minutes: the first to
// end short stops the split, the MP3 comes from one run, and the event says
// so and why.
void TerminalTest::jsonSaysPiecesMadeNoMp3()
{
    QTemporaryDir Long, In, Out;
    WriteStandIn(Long.path(),
                 "printf '  Duration: 00:05:00.00, start: 0.000000, bitrate: 1 kb/s\\n' >&2",
                 "cat \"$mp3\" > \"$target\"");
    const Run R = RunToEnd(Runner,
                           {Long.path(), "--convert", "--json", "--jobs", "2", "--output",
                            Out.path(), Touch(In.filePath("film.mp4"))});
    QCOMPARE(R.Code, 0);
    const auto Events = EventsIn(R.Out.toUtf8());
    QVERIFY(Events);
    const QList<QJsonObject> Done = OfKind(*Events, "done");
    QCOMPARE(Done.size(), 1);
    QCOMPARE(Done.first()["pieces"].toInt(), 1);
    QCOMPARE(Done.first()["joined"], QJsonValue(false));
    QVERIFY2(Done.first()["join_failure"].toString().contains("short of"),
             qPrintable(Done.first()["join_failure"].toString()));
}

// A reader that takes nothing (a pipe into a program that never reads)
// must not keep the program from hearing SIGTERM.
// A video named with bytes that are not UTF-8 (Latin-1 from an old camera,
// in a folder from a Windows archive) is converted, found by --recursive or
// named directly; its MP3 keeps the bytes; the lines show them escaped, the
// JSON as U+FFFD.
void TerminalTest::namesInAnyEncoding()
{
    QTemporaryDir In, Out, Named;
    const auto Empty = qScopeGuard([&] {
        for (const QTemporaryDir *Dir : {&In, &Out, &Named})
            EmptyFolder(Dir->path());
    });
    const QByteArray Root = QFile::encodeName(In.path());
    const QByteArray Folder = Root
        + "/M\xfc"
          "nchen";
    QVERIFY(::mkdir(Folder.constData(), 0755) == 0);
    for (const QByteArray &Video : {Folder
                                        + "/Stra\xdf"
                                          "e.mp4",
                                    Root + "/odd\xff.mp4"})
        QCOMPARE(::close(::open(Video.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644)), 0);
    const Run Walked = RunToEnd(
        Runner, {Tools.path(), "--convert", "--recursive", "--output", Out.path(), In.path()});
    QVERIFY2(Walked.Code == 0, qPrintable(Walked.Out + Walked.Err));
    const QByteArray Mp3s = QFile::encodeName(Out.path());
    QVERIFY(FileHoldsAudio(NameFromSystem(Mp3s
                                          + "/M\xfc"
                                            "nchen/Stra\xdf"
                                            "e.mp3")));
    QVERIFY(FileHoldsAudio(NameFromSystem(Mp3s + "/odd\xff.mp3")));
    QVERIFY2(Walked.Out.contains("converted " + In.path() + "/odd\\xff.mp4 -> " + Out.path()
                                 + "/odd\\xff.mp3"),
             qPrintable(Walked.Out));

    // Named on the command line, as a shell passes the bytes.
    QProcess Shell;
    Shell.setProcessEnvironment(Headless());
    Shell.start("sh",
                {"-c",
                 "exec \"$0\" \"$1\" --convert --json --output \"$2\" "
                 "\"$(printf '%s/odd\\377.mp4' \"$3\")\"",
                 Runner, Tools.path(), Named.path(), In.path()});
    QVERIFY(Shell.waitForFinished(60000));
    QCOMPARE(Shell.exitCode(), 0);
    const auto Events = EventsIn(Shell.readAllStandardOutput());
    QVERIFY(Events);
    const QList<QJsonObject> Done = OfKind(*Events, "done");
    QCOMPARE(Done.size(), 1);
    QCOMPARE(Done.first()["source"].toString(), In.filePath("odd\uFFFD.mp4"));
    QVERIFY(FileHoldsAudio(NameFromSystem(QFile::encodeName(Named.path()) + "/odd\xff.mp3")));
}

void TerminalTest::stalledReaderDoesNotHoldTheProgram()
{
    QTemporaryDir In, Out;
    const QStringList Quick = LongNamedSources(In.path(), 40);
    SmallPipe Pipe;
    QProcess P;
    QVERIFY(Pipe.StartRunner(
        P,
        QStringList {Tools.path(), "--convert", "--json", "--jobs", "1", "--output", Out.path()}
            + Quick + QStringList {Touch(In.filePath("zz-hang.mp4"))}));
    // Every quick row is through and the last one converts: far more was
    // said than the pipe holds.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(Out.filePath(FileNameOf(Quick.last()).replace(".mp4", ".mp3")))
            && PartFilesIn(Out.path()).size() == 1,
        60000);
    QVERIFY2(Pipe.Held() > 2048, qPrintable(QString::number(Pipe.Held())));

    ::kill(pid_t(P.processId()), SIGTERM);
    QTRY_COMPARE_WITH_TIMEOUT(P.state(), QProcess::NotRunning, 10000);
    QCOMPARE(P.exitStatus(), QProcess::NormalExit);
    QCOMPARE(P.exitCode(), 130);
    QVERIFY(PartFilesIn(Out.path()).isEmpty());
}

// A reader that lags behind gets every row's line, and is told how many
// progress events it missed; the program waits for it before it ends.
void TerminalTest::slowReaderGetsEveryLine()
{
    QTemporaryDir Progress, In, Out;
    WriteStandIn(Progress.path(), TenSecondProbe,
                 "printf 'size= 1kB time=00:00:05.00 bitrate= 1k\\n' >&2; " + ByNameConverter);
    const QStringList Sources = LongNamedSources(In.path(), 100);
    SmallPipe Pipe;
    QProcess P;
    QVERIFY(Pipe.StartRunner(
        P,
        QStringList {Progress.path(), "--convert", "--json", "--jobs", "2", "--output", Out.path()}
            + Sources + QStringList {Touch(In.filePath("zz-bad.mp4"))}));
    // Nothing is read until the batch is through.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(Out.path()).entryList({"*.mp3"}).size(), Sources.size(), 60000);
    QVERIFY(P.state() == QProcess::Running);

    QByteArray Said;
    QTRY_VERIFY_WITH_TIMEOUT(Pipe.ReadOn(Said), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(P.state(), QProcess::NotRunning, 10000);
    QCOMPARE(P.exitCode(), 1); // the bad one
    const auto Events = EventsIn(Said);
    QVERIFY(Events);
    QCOMPARE(OfKind(*Events, "done").size(), Sources.size());
    QCOMPARE(OfKind(*Events, "failed").size(), 1);
    QCOMPARE(Events->last()["event"].toString(), "finished");
    QCOMPARE(Events->last()["converted"].toInt(), Sources.size());
    const QList<QJsonObject> Dropped = OfKind(*Events, "dropped");
    QVERIFY(!Dropped.isEmpty());
    for (const QJsonObject &Event : Dropped)
        QVERIFY(Event["progress"].toInt() > 0);
}

void TerminalTest::outputNobodyReads_data()
{
    QTest::addColumn<QString>("shell"); // runs "$@" somehow
    QTest::addColumn<bool>("real"); // the program and its converter, else the runner
    QTest::addColumn<int>("code");
    // Descriptors 1 and 2 would otherwise be the first the program opens.
    QTest::newRow("standard output and error closed") << "exec \"$@\" >&- 2>&-" << false << 0;
    QTest::newRow("closed, the program itself") << "exec \"$@\" >&- 2>&-" << true << 0;
    QTest::newRow("a full disk") << "exec \"$@\" >/dev/full" << false << 1;
    QTest::newRow("a reader that goes away") << "set -o pipefail; \"$@\" | true" << false << 1;
}

// Lines that cannot be written cost the run its clean status, never the
// batch; lines nobody asked for cost nothing.
void TerminalTest::outputNobodyReads()
{
    QFETCH(QString, shell);
    QFETCH(bool, real);
    QTemporaryDir In, Out;
    QStringList Sources;
    for (const char *Name : {"a.mp4", "slow.mp4"}) {
        Sources << In.filePath(Name);
        // The real converter reads sound as well as video.
        QVERIFY(real ? QFile::copy(TinyMp3(), Sources.last()) : !Touch(Sources.last()).isEmpty());
    }
    QStringList Command {"-c", shell, "bash"};
    if (real)
        Command << Program;
    else
        Command << Runner << Tools.path();
    Command << "--convert"
            << "--json"
            << "--output" << Out.path() << Sources;
    const Run R = RunToEnd("bash", Command);
    QTEST(R.Code, "code");
    QCOMPARE(EverythingIn(Out.path()), QStringList({"a.mp3", "slow.mp3"}));
}

// nohup, or a shell that keeps a job from hangups, ignores SIGHUP for it:
// the terminal closing must not cancel the batch.
void TerminalTest::hangupIgnoredAtStartStaysIgnored()
{
    QTemporaryDir Waiting, In, Out;
    const QString Go = Waiting.filePath("go");
    WriteStandIn(Waiting.path(), TenSecondProbe, WaitsFor(Go));
    QProcess P;
    P.setProcessEnvironment(Headless());
    P.start("sh",
            {"-c", "trap '' HUP; exec \"$@\"", "sh", Runner, Waiting.path(), "--convert",
             "--output", Out.path(), Touch(In.filePath("a.mp4"))});
    QVERIFY(P.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(PartFilesIn(Out.path()).size() == 1, 20000);
    QVERIFY(!CatchesSignal(P.processId(), SIGHUP));
    ::kill(pid_t(P.processId()), SIGHUP);
    Touch(Go);
    QVERIFY(P.waitForFinished(20000));
    QCOMPARE(P.exitStatus(), QProcess::NormalExit);
    QCOMPARE(P.exitCode(), 0);
    QCOMPARE(EverythingIn(Out.path()), QStringList {"a.mp3"});
}

// The converters run in process groups of their own, out of the terminal's
// reach: Ctrl+Z must stop them with the program, and fg or bg continue them.
void TerminalTest::ctrlZStopsTheConvertersToo()
{
    QTemporaryDir Waiting, In, Out;
    const QString Go = Waiting.filePath("go");
    WriteStandIn(Waiting.path(), TenSecondProbe, WaitsFor(Go));
    QProcess P;
    StartAsJob(P,
               {Waiting.path(), "--convert", "--jobs", "2", "--output", Out.path(),
                Touch(In.filePath("a.mp4")), Touch(In.filePath("b.mp4"))});
    QVERIFY(P.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        PartFilesIn(Out.path()).size() == 2 && ChildrenOf(P.processId()).size() == 2, 20000);
    const QList<qint64> Converters = ChildrenOf(P.processId());

    ::kill(pid_t(P.processId()), SIGTSTP);
    QTRY_COMPARE(ProcessState(P.processId()), 'T');
    for (const qint64 Converter : Converters)
        QTRY_COMPARE(ProcessState(Converter), 'T');

    Touch(Go);
    ::kill(pid_t(P.processId()), SIGCONT);
    QVERIFY(P.waitForFinished(20000));
    QCOMPARE(P.exitStatus(), QProcess::NormalExit);
    QCOMPARE(P.exitCode(), 0);
    QCOMPARE(EverythingIn(Out.path()), QStringList({"a.mp3", "b.mp3"}));
}

QTEST_GUILESS_MAIN(TerminalTest)
#include "tst_terminal.moc"
