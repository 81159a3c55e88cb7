#include "support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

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
                              MessageIcon Icon)
{
    Messages << Shown {Owner, Caption, Text, Icon};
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
    QByteArray Script = "#!/bin/sh\n"
                        "if [ \"$#\" -le 2 ]; then\n"
        + ProbeBody.toUtf8()
        + "\nelse\n"
          "eval target=\\${$#}\n"
        + ConvertBody.toUtf8() + "\nfi\nexit 0\n";
    // Long enough for the signature check, which reads bytes 1024 to 2047.
    Script += "#" + QByteArray(2100, 'x') + "\n";
    const QString Path = Dir + "/" + ToolFileName;
    QFile File(Path);
    File.open(QIODevice::WriteOnly);
    File.write(Script);
    File.close();
    File.setPermissions(File.permissions() | QFileDevice::ExeOwner);
    return {Dir + "/", *ReadToolSignature(Path)};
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

bool IsRunning(qint64 Pid)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray Line = Stat.readAll();
    const qsizetype Close = Line.lastIndexOf(')');
    return Close > 0 && Line.size() > Close + 2 && Line.at(Close + 2) != 'Z';
}

bool IsIdle(const TMP4Form &Form)
{
    return !Form.Timer->isActive() && Form.AddToolButton->isEnabled()
        && Form.Tool->state() == QProcess::NotRunning;
}
