#include "support.h"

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
    return FolderAnswers.isEmpty() ? std::nullopt : FolderAnswers.takeFirst();
}

void ScriptedDialogs::Message(QWidget *Owner, const QString &Caption, const QString &Text,
                              MessageIcon Icon, const QString &Details)
{
    // A box owned by the window is a window of its own: it takes no cursor
    // from its owner, only an application-wide one would reach it.
    Messages << Shown {Owner, Caption, Text, Icon, Details, !QApplication::overrideCursor()};
    if (WhileOpen)
        WhileOpen(Messages.last());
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
    return {Dir + "/", *ReadToolSignature(Path)};
}

StandInWindow::StandInWindow(int Jobs, const QString &Probe)
    : Form(UserDialogs, Audio, StandInTool(Tools.path(), Probe, ByNameConverter))
{
    Form.SetJobs(Jobs);
    Form.show();
}

void StandInWindow::Convert(const QStringList &Names)
{
    QStringList Sources;
    for (const QString &Name : Names)
        Sources << Touch(In.filePath(Name));
    Form.AddFiles(Sources);
    UserDialogs.FolderAnswers << Out.path();
    Form.ConvertToolButton->click();
}

bool StandInWindow::Finish()
{
    return QTest::qWaitFor([this] { return IsIdle(Form); }, 60000);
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

bool IsIdle(const TMP4Form &Form)
{
    return !Form.Converting() && !Form.Batch->Running() && Form.AddToolButton->isEnabled()
        && Form.Batch->RunningProcessIds().isEmpty();
}
