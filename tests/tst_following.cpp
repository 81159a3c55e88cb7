// A batch the user can follow, and the window at home on the desktop: which
// file of how many, names that fit, a Cancel button, rows that say how they
// went, the open dialog's memory, the web address, accessible names, and
// what the command line brings.

#include "commandline.h"
#include "playback.h"
#include "support.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTextDocumentFragment>
#include <QtTest>

#include <csignal>

namespace {

// One file at a time, so that rows are reached in a known order.
struct Window : StandInWindow {
    Window()
        : StandInWindow(1)
    { }
};

// What a tooltip shows when it is displayed.
QString ToolTipText(const QString &ToolTip)
{
    // Some tooltips hold rich text, in which a name's own markup has to be escaped. Turning them
    // back to plain text gives what the user reads: "&lt;b&gt;" comes back as "<b>". Tooltips that
    // don't look like markup pass through unchanged.
    return Qt::mightBeRichText(ToolTip) ? QTextDocumentFragment::fromHtml(ToolTip).toPlainText()
                                        : ToolTip;
}

// Catches what the window hands to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival with repeats, so an address opened twice would show as two entries.
    QList<QUrl> Opened;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so it has to remain a slot
    // that takes one QUrl.
    void Open(const QUrl &Url) { Opened << Url; }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row.
class FollowingTest : public QObject
{
    Q_OBJECT

private slots:
    void panelSaysWhichRowOfHowMany();
    void longNamesLoseTheirMiddle();
    void cancelButtonStopsTheBatch();
    void rowsSayHowTheyWent();
    void openDialogRemembersItsFolder();
    void webAddressOpensInTheBrowser();
    void accessibleNames();
    void commandLine_data();
    void toolkitOptionsAreTheToolkits_data();
    void toolkitOptionsAreTheToolkits();
    void commandLine();
    void jobsAreForThisRunOnly();
    void helpAndVersionNeedNoWindow_data();
    void helpAndVersionNeedNoWindow();
    void helpTellsTheJobsOfEachMode();
    void filesGivenToTheProgram_data();
    void filesGivenToTheProgram();
};

void FollowingTest::panelSaysWhichRowOfHowMany()
{
    Window W;
    // Idle, the panel says the quality the MP3s will have.
    QCOMPARE(W.Form.StatusPanel2->text(), "128k");
    // The second file is the one that stays unfinished, so the count can be read while it stands
    // still. With one file at a time, "2/3" means that row 0 is done, row 1 is running and row 2
    // waits.
    W.Convert({"a.mp4", "hang.mp4", "c.mp4"});
    QTRY_COMPARE(W.Form.ResultOf(0), W.Out.filePath("a.mp3"));
    QTRY_COMPARE(W.Form.StatusPanel2->text(), "2/3");
    W.Form.CancelBatch();
    // A plain compare without waiting: the panel has to be back to its idle text by the time
    // CancelBatch returns.
    QCOMPARE(W.Form.StatusPanel2->text(), "128k");
}

void FollowingTest::longNamesLoseTheirMiddle()
{
    // The name comes to 101 characters, which is meant to be wider than the panel, and starts with
    // a tag that would vanish if it were read as markup.
    Window W;
    // Markup in a name is shown as written, in the panel and in its tooltip.
    const QString Name = "<b>holiday " + QString(80, 'x') + " beach.mp4";
    W.Convert({Name});
    // replace() changes the string it is called on, so it works on a copy of the const Name.
    const QString Whole = "\"" + Name + "\" -> \"" + QString(Name).replace(".mp4", ".mp3") + "\"";
    QCOMPARE(ToolTipText(W.Form.MsgPanel->toolTip()), Whole);
    QCOMPARE(W.Form.MsgPanel->textFormat(), Qt::PlainText);
    // The shortened text keeps the start of the source name and the end of the target name;
    // U+2026, the ellipsis, stands for what was cut between them.
    const QString Shown = W.Form.MsgPanel->text();
    QVERIFY(Shown != Whole);
    QVERIFY(Shown.startsWith("\"<b>holiday"));
    QVERIFY(Shown.endsWith("beach.mp3\""));
    QVERIFY(Shown.contains(QChar(0x2026)));
    // Measured in pixels with the panel's own font, since a count of characters says little about
    // width.
    QVERIFY(W.Form.MsgPanel->fontMetrics().horizontalAdvance(Shown)
            <= W.Form.MsgPanel->contentsRect().width());
    // Let the conversion end before the window is destroyed.
    QTRY_VERIFY(W.Idle());
}

void FollowingTest::cancelButtonStopsTheBatch()
{
    Window W;
    W.Convert({"hang.mp4"});
    // Wait for a partly written file, so that the cancel has both a running process to end and a
    // leftover to clear away.
    QTRY_VERIFY(!PartFilesIn(W.Out.path()).isEmpty());
    QVERIFY(W.Form.CancelButton->isVisible());
    // Taken before the click, while the batch still has its processes to report.
    const QList<qint64> Pids = W.Batch.RunningProcessIds();
    QTest::mouseClick(W.Form.CancelButton, Qt::LeftButton);
    QVERIFY(W.Idle());
    QVERIFY(!W.Form.CancelButton->isVisible());
    // The window is idle at once, but a process may take a moment to disappear from the system, so
    // this check polls.
    for (const qint64 Pid : Pids)
        QTRY_VERIFY(!IsRunning(Pid));
    // Neither a finished file nor a partial one may remain, and a cancel the user asked for brings
    // up no message.
    QCOMPARE(EverythingIn(W.Out.path()), QStringList());
    QVERIFY(W.UserDialogs.Messages.isEmpty());
}

void FollowingTest::rowsSayHowTheyWent()
{
    Window W;
    W.Convert({"good.mp4", "bad.mp4", "hang.mp4", "short.mp4"});
    // Both conditions are needed: the one message belongs to the failed row 1, and may appear
    // before row 2 has started. value(2) gives a default mark instead of reading out of range if
    // the list is shorter.
    QTRY_VERIFY(W.UserDialogs.Messages.size() == 1 && MarksOf(W.Form).value(2) == RowMark::Working);
    QCOMPARE(MarksOf(W.Form),
             QList<RowMark>({RowMark::Done, RowMark::Failed, RowMark::Working, RowMark::None}));
    const QTableWidgetItem *Good = W.Form.ListView->item(0, 0);
    const QTableWidgetItem *Bad = W.Form.ListView->item(1, 0);
    QVERIFY(!Good->icon().isNull() && !Bad->icon().isNull());
    QVERIFY(Good->toolTip().isEmpty());
    QVERIFY(W.Form.ListView->item(3, 0)->icon().isNull());
    // Only the end is compared, so the tooltip may say more before the converter's own error text.
    QVERIFY2(ToolTipText(Bad->toolTip()).endsWith("Invalid data found when processing input"),
             qPrintable(Bad->toolTip()));

    // A row cut off by Cancel goes back to showing nothing; a new batch
    // starts every row afresh.
    W.Form.CancelBatch();
    // Cancelling takes back only the mark of the row that was working; rows already done or failed
    // keep theirs.
    QCOMPARE(MarksOf(W.Form),
             QList<RowMark>({RowMark::Done, RowMark::Failed, RowMark::None, RowMark::None}));
    QVERIFY(W.Form.ListView->item(2, 0)->icon().isNull());
    RemoveAllRows(W.Form);
    W.Convert({"again.mp4", "short.mp4"});
    QTRY_VERIFY(W.Idle());
    // A video cut short keeps what it holds, and says so.
    QCOMPARE(MarksOf(W.Form), QList<RowMark>({RowMark::Done, RowMark::Warned}));
    const QTableWidgetItem *Short = W.Form.ListView->item(1, 0);
    QVERIFY(!Short->icon().isNull());
    QCOMPARE(ToolTipText(Short->toolTip()), "The sound ends at 0:04.5 of 0:10.0.");
    // A warned row still has its result file, unlike a failed one, so the row points to it.
    QCOMPARE(ResultsOf(W.Form).last(), W.Out.filePath("short.mp3"));
}

void FollowingTest::openDialogRemembersItsFolder()
{
    QTemporaryDir Config, Videos;
    const QString Ini = Config.filePath("tunelift.conf");
    {
        // One run of the program: the user ends up in Videos and picks a file.
        QSettings Settings(Ini, QSettings::IniFormat);
        // Qt's own dialog is used instead of the desktop's, so that the folder can be set and read
        // without showing anything.
        QFileDialog Dialog;
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        ConfigureOpenDialog(Dialog);
        StartWhereLastLeft(Dialog, Settings);
        Dialog.setDirectory(Videos.path());
        // The scope ends right after this, and destroying the QSettings object writes the folder
        // to the file. The second run below then reads it from there and not from a shared object.
        RememberWhereLeft(Dialog, Settings);
    }
    // The next run starts there.
    QSettings Settings(Ini, QSettings::IniFormat);
    QFileDialog Dialog;
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureOpenDialog(Dialog);
    StartWhereLastLeft(Dialog, Settings);
    QCOMPARE(Dialog.directory().absolutePath(), QDir(Videos.path()).absolutePath());

    // A folder that has gone since is not insisted on.
    const QString Gone = Videos.path();
    Videos.remove();
    QFileDialog Later;
    // The folder a fresh dialog starts in by itself. The settings still name the removed folder,
    // and StartWhereLastLeft has to leave the dialog where it was.
    const QString Before = Later.directory().absolutePath();
    StartWhereLastLeft(Later, Settings);
    QVERIFY(Later.directory().absolutePath() != Gone);
    QCOMPARE(Later.directory().absolutePath(), Before);
}

void FollowingTest::webAddressOpensInTheBrowser()
{
    Window W;
    UrlCatcher Browser;
    // Both schemes are caught, so the test holds for either kind of address and no real browser
    // opens.
    QDesktopServices::setUrlHandler("https", &Browser, "Open");
    QDesktopServices::setUrlHandler("http", &Browser, "Open");
    QTest::mouseClick(W.Form.WebPanel, Qt::LeftButton);
    // Unset before the compare: a failed QCOMPARE returns from the function at once, which would
    // leave the handlers pointing at the destroyed Browser.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(Browser.Opened, QList<QUrl> {QUrl(W.Form.WebPanel->text())});
}

void FollowingTest::accessibleNames()
{
    Window W;
    W.Convert({"hang.mp4"});
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget *Widget :
         {static_cast<QWidget *>(W.Form.ListView), static_cast<QWidget *>(W.Form.LogPanel),
          static_cast<QWidget *>(W.Form.ProgressBar)}) {
        QAccessibleInterface *Accessible = QAccessible::queryAccessibleInterface(Widget);
        QVERIFY(Accessible);
        const QString Name = Accessible->text(QAccessible::Name);
        // The object name is printed on failure, to tell which of the three widgets lacks a name
        // of its own.
        QVERIFY2(!Name.isEmpty() && Name != "Convert", qPrintable(Widget->objectName()));
    }
    W.Form.CancelBatch();
}

void FollowingTest::commandLine_data()
{
    // For rows with an exit code of 0 or more the test stops after checking the code and the
    // message, so their files, missing and jobs columns are only fillers.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files"); // names in the temporary folder
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<int>("jobs"); // 0: not given
    QTest::addColumn<int>("exitCode"); // -1: a window opens
    QTest::newRow("files in order, missing ones left out")
        << QStringList {"b.mp4", "nothing.mp4", "a.mp4"} << QStringList {"b.mp4", "a.mp4"}
        << QStringList {"nothing.mp4"} << 0 << -1;
    QTest::newRow("jobs") << QStringList {"--jobs", "3", "a.mp4"} << QStringList {"a.mp4"}
                          << QStringList() << 3 << -1;
    // 64 is accepted and 65 refused with exit code 2, which pins the upper limit from both sides;
    // the row for zero pins the lower one.
    QTest::newRow("jobs at the most")
        << QStringList {"--jobs", "64"} << QStringList() << QStringList() << 64 << -1;
    QTest::newRow("jobs past the most")
        << QStringList {"--jobs", "65"} << QStringList() << QStringList() << 0 << 2;
    QTest::newRow("jobs zero") << QStringList {"--jobs", "0"} << QStringList() << QStringList() << 0
                               << 2;
    QTest::newRow("jobs not a number")
        << QStringList {"-j", "many"} << QStringList() << QStringList() << 0 << 2;
    QTest::newRow("unknown option")
        << QStringList {"--frobnicate"} << QStringList() << QStringList() << 0 << 2;
    // The folder exists, yet it is reported among the missing names, and the window still opens.
    QTest::newRow("a folder is not a file")
        << QStringList {"."} << QStringList() << QStringList {"."} << 0 << -1;
}

void FollowingTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QStringList, missing);
    QFETCH(int, jobs);
    QFETCH(int, exitCode);
    QTemporaryDir Dir;
    Touch(Dir.filePath("a.mp4"));
    Touch(Dir.filePath("b.mp4"));
    const QString Here = QDir::currentPath();
    // Relative names are resolved against the current folder, so it is changed just for this call.
    // It is put back before the first check, because a failing check returns early and would leave
    // later tests in a deleted folder.
    QDir::setCurrent(Dir.path());
    const StartOptions Options = ReadStartOptions(QStringList {"tunelift"} + arguments);
    QDir::setCurrent(Here);

    QStringList Expected;
    // Found files are expected as absolute paths, "b.mp4" becoming the temporary folder plus
    // "/b.mp4", while missing ones are expected as they were typed.
    for (const QString &Name : files)
        Expected << QDir(Dir.path()).absoluteFilePath(Name);
    QCOMPARE(Options.ExitCode.value_or(-1), exitCode);
    if (exitCode >= 0) {
        QVERIFY(!Options.Say.isEmpty());
        return;
    }
    QCOMPARE(Options.Files, Expected);
    QCOMPARE(Options.Missing, missing);
    QCOMPARE(Options.Jobs.value_or(0), jobs);
}

void FollowingTest::toolkitOptionsAreTheToolkits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("own");
    // These options take the next argument as their value, with one dash or two: "offscreen" and
    // "fusion" go with them, and "a.mp4" stays.
    QTest::newRow("with a value after them")
        << QStringList {"-platform", "offscreen", "--style", "fusion", "a.mp4"}
        << QStringList {"a.mp4"};
    // The value is already attached, so the argument that follows must not be swallowed: "--jobs"
    // stays.
    QTest::newRow("with a value after =")
        << QStringList {"-style=fusion", "--jobs", "2"} << QStringList {"--jobs", "2"};
    QTest::newRow("alone") << QStringList {"-reverse", "a.mp4", "--widgetcount"}
                           << QStringList {"a.mp4"};
    QTest::newRow("ours stay") << QStringList {"-j", "2", "--convert", "--title-from-name"}
                               << QStringList {"-j", "2", "--convert", "--title-from-name"};
    // The first "-reverse" is taken by the toolkit, the second is kept as a file name. The "--"
    // itself is kept too, so that whoever reads the remaining arguments still knows where the
    // options end.
    QTest::newRow("after -- everything is a file")
        << QStringList {"-reverse", "--", "-reverse", "-platform", "x"}
        << QStringList {"--", "-reverse", "-platform", "x"};
}

// What the toolkit takes for itself is left to it; the rest is read before
// any window, so that a mistake needs no display.
void FollowingTest::toolkitOptionsAreTheToolkits()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, own);
    QCOMPARE(OwnArguments(QStringList {"tunelift"} + arguments), QStringList {"tunelift"} + own);
}

// "--jobs" is for that run: the number chosen in the window's Options stays.
void FollowingTest::jobsAreForThisRunOnly()
{
    QTemporaryDir Config;
    // With XDG_CONFIG_HOME set to the temporary folder, the program finds its settings here and
    // the user's own are left alone.
    const QString File = Config.filePath("Tunelift/Tunelift.conf");
    QVERIFY(WriteFile(File, "[General]\nJobs=3\n"));
    QCOMPARE(ReadStartOptions({"tunelift", "--jobs", "1"}).Jobs, 1);
    QProcess Program;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("XDG_CONFIG_HOME", Config.path());
    Program.setProcessEnvironment(Env);
    Program.start(TUNELIFT_BUILD_DIR "/tunelift", {"-platform", "offscreen", "--jobs", "1"});
    QVERIFY(Program.waitForStarted());
    // Until the program has installed its handler, SIGTERM would kill it outright, and it would
    // not get to the orderly exit in which settings could be written.
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(Program.processId(), SIGTERM), 20000);
    ::kill(pid_t(Program.processId()), SIGTERM);
    QVERIFY(Program.waitForFinished(20000));
    QCOMPARE(Program.exitCode(), 0);
    // Read only after the program has ended, so that anything it wrote on the way out is included.
    QSettings Kept(File, QSettings::IniFormat);
    QCOMPARE(Kept.value("Jobs").toInt(), 3);
}

void FollowingTest::helpAndVersionNeedNoWindow_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("says");
    QTest::newRow("help") << "--help"
                          << "--jobs <N>";
    QTest::newRow("version") << "--version"
                             << "Tunelift " TUNELIFT_VERSION;
}

void FollowingTest::helpAndVersionNeedNoWindow()
{
    QFETCH(QString, option);
    QFETCH(QString, says);
    QProcess Program;
    // No display of any kind: opening a window would fail the run.
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.remove("DISPLAY");
    Env.remove("WAYLAND_DISPLAY");
    Env.insert("QT_QPA_PLATFORM", "xcb");
    Program.setProcessEnvironment(Env);
    Program.start(TUNELIFT_BUILD_DIR "/tunelift", {option});
    QVERIFY(Program.waitForFinished(20000));
    // Checked first, because the exit code means something only if the program did not crash.
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 0);
    QVERIFY(QString::fromLocal8Bit(Program.readAllStandardOutput()).contains(says));
}

// The terminal never reads the window's settings: its default is its own.
void FollowingTest::helpTellsTheJobsOfEachMode()
{
    // The help text is wrapped over several lines; simplified() turns line breaks and indents into
    // single spaces, so the phrase is found wherever it was broken.
    const QString Help = ReadStartOptions({"tunelift", "--help"}).Say.simplified();
    QVERIFY2(Help.contains("(default: in the window, as chosen in Options, else one per "
                           "processor core; with --convert, one per processor core)"),
             qPrintable(Help));
}

void FollowingTest::filesGivenToTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "-platform offscreen"
    // Needs at least one name in each row, since the test waits for the last of them to be
    // reported.
    QTest::addColumn<QStringList>("notAdded");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("a file and a missing one")
        << QStringList {"clip.mp4", "gone.mp4"} << QStringList {"gone.mp4"}
        << QStringList {"clip.mp4"};
    // After "--" nothing is the toolkit's: "-qwindowtitle" would retitle the
    // window with the next file's name, and "-reverse" mirror it.
    QTest::newRow("files after --")
        << QStringList {"--", "-reverse", "-qwindowtitle", "clip.mp4"}
        << QStringList {"-qwindowtitle"} << QStringList {"-reverse", "clip.mp4"};
}

void FollowingTest::filesGivenToTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, notAdded);
    QFETCH(QStringList, added);
    QTemporaryDir Dir, Config;
    Touch(Dir.filePath("clip.mp4"));
    // A real file with the name of a toolkit option. There is none called "-qwindowtitle", so that
    // one has to be reported as not added.
    Touch(Dir.filePath("-reverse"));
    QProcess Program;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    // The platform is then settled by the command line alone.
    Env.remove("QT_QPA_PLATFORM");
    Env.insert("XDG_CONFIG_HOME", Config.path());
    Program.setProcessEnvironment(Env);
    Program.setWorkingDirectory(Dir.path());
    // The toolkit's own options are the toolkit's.
    Program.start(TUNELIFT_BUILD_DIR "/tunelift",
                  QStringList {"-platform", "offscreen"} + arguments);
    QVERIFY(Program.waitForStarted());
    QByteArray Said;
    const QByteArray Note = "not added: " + notAdded.last().toLocal8Bit();
    // Reading empties the buffer, so each poll appends to Said what has arrived since. The wait
    // also ends if the program stops early, which the check for Running below turns into a
    // failure.
    QTRY_VERIFY((Said += Program.readAllStandardError()).contains(Note)
                || Program.state() == QProcess::NotRunning);
    for (const QString &Name : notAdded)
        QVERIFY2(Said.contains("not added: " + Name.toLocal8Bit()), Said.constData());
    // A file that was accepted must not be mentioned in the error output at all.
    for (const QString &Name : added)
        QVERIFY2(!Said.contains(Name.toLocal8Bit()), Said.constData());
    QCOMPARE(Program.state(), QProcess::Running);
    // Its window is up, and it ends as asked.
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(Program.processId(), SIGTERM), 20000);
    ::kill(pid_t(Program.processId()), SIGTERM);
    QVERIFY(Program.waitForFinished(20000));
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 0);
}

// Supplies main() with the application object and runs the tests. The moc output is included below
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(FollowingTest)
#include "tst_following.moc"
