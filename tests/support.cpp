/*
 * Lets a test drive a real TMP4Form with nobody at the screen. Answers go into the queues of
 * ScriptedDialogs first, then a tool button is clicked, and the dialog it opens takes the front
 * answer. WindowFixture ties the form to its audio, batch and settings, and Finish polls Idle
 * until the work is over. StandInWindow does the same with a shell script as converter.
 */
#include "support.h"
#include "commands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

QStringList ScriptedDialogs::OpenFiles(QWidget *)
{
    return FileAnswers.isEmpty() ? QStringList() : FileAnswers.takeFirst();
}

std::optional<QString> ScriptedDialogs::PickFolder(QWidget *, const QString &,
                                                   const QString &StartFolder)
{
    FolderStarts << StartFolder;
    // A script that has run out reads as Cancel, so a dialog the test did not expect returns at
    // once instead of blocking.
    return FolderAnswers.isEmpty() ? std::nullopt : FolderAnswers.takeFirst();
}

void ScriptedDialogs::Message(QWidget *Owner, const QString &Caption, const QString &Text,
                              MessageIcon Icon, const QString &Details)
{
    // A box owned by the window is a window of its own: it takes no cursor
    // from its owner, only an application-wide one would reach it.
    Messages << Shown {Owner, Caption, Text, Icon, Details, !QApplication::overrideCursor()};
    // The message is recorded first, so WhileOpen already finds it in Messages.
    if (WhileOpen)
        WhileOpen(Messages.last());
}

bool ScriptedDialogs::EditOptions(QWidget *, OutputChoices &Choices, int &Jobs)
{
    // Choices and Jobs still hold what the form passed in; they are overwritten only once an
    // answer is taken, and Cancel leaves them alone.
    OptionsShown.append({Choices, Jobs});
    const auto Answer = OptionAnswers.isEmpty() ? std::nullopt : OptionAnswers.takeFirst();
    if (!Answer)
        return false;
    std::tie(Choices, Jobs) = *Answer;
    return true;
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList Result;
    for (const Shown &M : Messages)
        Result << M.Text;
    return Result;
}

bool MakeMedia(const QString &Path, double Seconds, const QStringList &Options, bool WithSound)
{
    const QString Length = QString::number(Seconds);
    QStringList Args
        = {"-hide_banner", "-loglevel", "error", "-y",
           "-f",           "lavfi",     "-i",    "testsrc=size=160x120:rate=10:duration=" + Length};
    if (WithSound)
        Args << "-f"
             << "lavfi"
             << "-i"
             << "sine=frequency=440:duration=" + Length;
    // ffmpeg applies options to the next file named, so Options must follow both inputs and
    // precede Path.
    Args << Options << Path;
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG, Args);
    return Converter.waitForFinished(120000) && Converter.exitCode() == 0 && QFile::exists(Path);
}

ToolSetup BuiltTool()
{
    ToolSetup Setup = ShippedTool();
    Setup.AppDir = QStringLiteral(TUNELIFT_BUILD_DIR "/");
    return Setup;
}

ToolSetup StandInTool(const QString &Dir, const QString &ProbeBody, const QString &ConvertBody)
{
    const QString Path = WriteStandIn(Dir, ProbeBody, ConvertBody);
    // The signature is that of the script just written, so writing comes first.
    return {Dir + "/", *ReadToolSignature(Path)};
}

// Members are built in the order they are declared: Config must exist before Settings asks it for
// a path, and Form comes last because it keeps working with the others.
WindowFixture::WindowFixture(const ToolSetup &Tool, WindowOthers With)
    : Audio(With.Audio ? std::move(With.Audio) : std::make_unique<Playback>("dummy"))
    , Batch(Tool)
    , Settings(With.SettingsFile.isEmpty() ? Config.filePath("tunelift.conf") : With.SettingsFile,
               QSettings::IniFormat)
    , Form(With.UserDialogs ? *With.UserDialogs : UserDialogs, *Audio,
           With.Batch ? *With.Batch : Batch, Settings)
{
    Form.show();
}

void GiveResults(WindowFixture &Window, FakeBatch &Fake, const QStringList &Mp3s)
{
    // With {"a.mp3", "", "c.mp3"}, Done is called for rows 0 and 2, and row 1 is left without a
    // result.
    Window.Convert(QDir::rootPath());
    for (int Row = 0; Row < Mp3s.size(); ++Row)
        if (!Mp3s[Row].isEmpty())
            Fake.Done(Row, Mp3s[Row]);
    // Ended quietly: no message to answer.
    Fake.Cancel();
    QVERIFY(QTest::qWaitFor([&Window] { return !Window.Form.State().Busy(); }));
}

void WindowFixture::Add(const QStringList &Files)
{
    // Queue before clicking: a disabled button ignores the click, and the unused answer would then
    // go to the next open dialog.
    UserDialogs.FileAnswers << Files;
    Form.AddToolButton->click();
}

void WindowFixture::Convert(const QString &Folder)
{
    UserDialogs.FolderAnswers << Folder;
    Form.ConvertToolButton->click();
}

void WindowFixture::Convert(const QStringList &Sources, const QString &Folder)
{
    Add(Sources);
    Convert(Folder);
}

bool WindowFixture::Finish(int TimeoutMs)
{
    return QTest::qWaitFor([this] { return Idle(); }, TimeoutMs);
}

bool WindowFixture::Idle() const
{
    // A cancelled batch stops Running before its converters have exited, so the process ids are
    // asked for too. Batch is the fixture's own, even when With supplied another.
    return !Form.State().Busy() && !Batch.Running() && Form.AddToolButton->isEnabled()
        && Batch.RunningProcessIds().isEmpty();
}

// StandInFolders is the first base, so Tools exists when the script is written and the folders
// outlive the window.
StandInWindow::StandInWindow(int Jobs, const QString &Probe)
    : WindowFixture(StandInTool(Tools.path(), Probe, ByNameConverter))
{
    Batch.SetJobs(Jobs);
}

void StandInWindow::Convert(const QStringList &Names)
{
    QStringList Sources;
    for (const QString &Name : Names)
        Sources << Touch(In.filePath(Name));
    Form.AddFiles(Sources);
    WindowFixture::Convert(Out.path());
}

bool DropOnList(TMP4Form &Form, QMimeData *Data)
{
    QWidget *Target = Form.ListView->viewport();
    const QPoint At = Target->rect().center();
    QDragEnterEvent Enter(At, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Enter);
    QDropEvent Drop(At, Qt::CopyAction, Data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Drop);
    // Both events point to Data without owning it, so it goes only after both were delivered; it
    // must come from new.
    delete Data;
    return Enter.isAccepted() && Drop.isAccepted();
}

QStringList CaptionsOf(const TMP4Form &Form)
{
    QStringList Captions;
    for (int Row = 0; Row < Form.ListView->rowCount(); ++Row)
        Captions << Form.ListView->item(Row, 0)->text();
    return Captions;
}

QStringList ResultsOf(const TMP4Form &Form)
{
    QStringList Results;
    for (int Row = 0; Row < Form.ListView->rowCount(); ++Row)
        Results << Form.ResultOf(Row);
    return Results;
}

QList<RowMark> MarksOf(const TMP4Form &Form)
{
    QList<RowMark> Marks;
    for (const ListRow &Row : Form.State().Rows())
        Marks << Row.Mark;
    return Marks;
}

void RemoveAllRows(TMP4Form &Form)
{
    // Row 0 is selected each time because the rows below move up; the loop ends only if every
    // click removes a row.
    while (Form.ListView->rowCount() > 0) {
        Form.ListView->selectRow(0);
        Form.DeleteToolButton->click();
    }
}
