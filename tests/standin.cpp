#include "standin.h"

#include "commands.h"
#include "partfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

QString TinyMp3()
{
    // Static, so the converter runs on the first call and later calls find the file; if none was
    // made, the next call tries again.
    static QTemporaryDir Dir;
    const QString Path = Dir.filePath("tiny.mp3");
    if (!QFile::exists(Path)) {
        QProcess Converter;
        Converter.start(TUNELIFT_FFMPEG,
                        {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=0.3", Path});
        Converter.waitForFinished(60000);
    }
    return Path;
}

// The argument count picks the branch, after a leading -format_whitelist and its value are
// dropped. "-i a.mp4" leaves two and runs ProbeBody; "-i a.mp4 b.mp3" leaves three, so target
// becomes b.mp3 and both bodies run. There ProbeBody sits in a subshell, so an exit in it does not
// stop ConvertBody. The lone ":" keeps an empty body valid shell.
QString WriteStandIn(const QString &Dir, const QString &ProbeBody, const QString &ConvertBody)
{
    const QString Path = Dir + "/" + ToolFileName;
    // The program runs the file it checked through its own descriptor: $0 is
    // that descriptor's name, $self the converter's.
    QByteArray Script = "#!/bin/sh\n"
                        "self='"
        + Path.toUtf8()
        + "'\n"
          "mp3='"
        + TinyMp3().toUtf8()
        + "'\n"
          "all=\"$*\"\n"
          "if [ \"$1\" = -format_whitelist ]; then shift 2; fi\n"
          "if [ \"$#\" -le 2 ]; then\n:\n"
        + ProbeBody.toUtf8()
        + "\nelse\n"
          "eval target=\\${$#}\n"
          // A convert run reads its input and reports it first, as a probe does.
          "(\n:\n"
        + ProbeBody.toUtf8() + "\n)\n" + ConvertBody.toUtf8() + "\nfi\nexit 0\n";
    QFile File(Path);
    File.open(QIODevice::WriteOnly);
    File.write(Script);
    File.close();
    File.setPermissions(File.permissions() | QFileDevice::ExeOwner);
    return Path;
}

QString Touch(const QString &Path)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    // WriteOnly truncates, so a file already there is emptied.
    File.open(QIODevice::WriteOnly);
    return Path;
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool RunDebianFfmpeg(const QStringList &Arguments, QByteArray *Out)
{
    QProcess Run;
    Run.start(TUNELIFT_FFMPEG, QStringList {"-hide_banner", "-loglevel", "error"} + Arguments);
    if (!Run.waitForFinished(300000) || Run.exitCode() != 0)
        return false;
    if (Out)
        *Out = Run.readAllStandardOutput();
    return true;
}

bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

void EmptyFolder(const QString &Dir)
{
    // The folder itself stays, as -mindepth 1 spares it; hidden entries go too.
    QProcess::execute(
        QStringLiteral("find"),
        {Dir, QStringLiteral("-mindepth"), QStringLiteral("1"), QStringLiteral("-delete")});
}

QStringList PartFilesIn(const QString &Dir)
{
    QStringList Parts;
    for (const QString &Name : QDir(Dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsPartFileName(Name))
            Parts << QDir(Dir).filePath(Name);
    return Parts;
}

QStringList EverythingIn(const QString &Dir)
{
    return QDir(Dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

char ProcessState(qint64 Pid)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ...": the name may hold anything but the last ')'.
    const QByteArray Line = Stat.readAll();
    const qsizetype Close = Line.lastIndexOf(')');
    // In "7 (sh) S" the last ')' is at 5, so the state is at 7.
    return Close > 0 && Line.size() > Close + 2 ? Line.at(Close + 2) : 0;
}

bool IsRunning(qint64 Pid)
{
    const char State = ProcessState(Pid);
    // A process that ended but was not yet reaped still has its /proc entry, in state Z.
    return State != 0 && State != 'Z';
}

void TakeDefaultSignals()
{
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP, SIGTSTP})
        std::signal(Signal, SIG_DFL);
}

bool CatchesSignal(qint64 Pid, int Signal)
{
    QFile Status(QStringLiteral("/proc/%1/status").arg(Pid));
    if (!Status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &Line : Status.readAll().split('\n')) {
        if (Line.startsWith("SigCgt:"))
            return (Line.mid(7).trimmed().toULongLong(nullptr, 16) >> (Signal - 1)) & 1;
    }
    return false;
}

ToolSetup SetupFor(const QString &ToolPath)
{
    // An unreadable tool gets an empty signature.
    return {QFileInfo(ToolPath).absolutePath() + QLatin1Char('/'),
            ReadToolSignature(ToolPath).value_or(ToolSignature {})};
}
