// Installing like any Debian desktop program: into a prefix, and as a .deb.

#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// Runs a command to its end; its merged output, or a failure of the test.
QString Run(const QString &Program, const QStringList &Args)
{
    QProcess Command;
    Command.setProcessChannelMode(QProcess::MergedChannels);
    Command.start(Program, Args);
    if (!Command.waitForFinished(300000) || Command.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(Program), Command.readAll().constData());
    return Command.exitCode() == 0 ? QString::fromLocal8Bit(Command.readAll()) : QString();
}

QString Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void installsIntoAPrefixAndStarts();
    void debianPackageDeclaresWhatItNeeds();
};

void InstallTest::installsIntoAPrefixAndStarts()
{
    QTemporaryDir Prefix;
    QVERIFY(!Run(CMAKE_COMMAND, {"--install", TUNELIFT_BUILD_DIR, "--prefix", Prefix.path()})
                 .isEmpty());

    // bin/ points into the program folder, where the converter stands beside it.
    const QFileInfo Launcher(Prefix.filePath("bin/tunelift"));
    QVERIFY(Launcher.isSymLink());
    QCOMPARE(Launcher.canonicalFilePath(),
             QFileInfo(Prefix.filePath("lib/tunelift/tunelift")).canonicalFilePath());
    const QString Tool = Prefix.filePath("lib/tunelift/" + ToolFileName);
    QVERIFY(QFileInfo(Tool).isExecutable());
    QVERIFY(CheckToolSignature(Tool, ShippedTool().Signature));
    QVERIFY(Run(Tool, {"-hide_banner", "-encoders"}).contains("libmp3lame"));

    const QString Desktop
        = Read(Prefix.filePath("share/applications/org.tunelift.Tunelift.desktop"));
    QVERIFY(Desktop.contains("\nExec=tunelift\n"));
    QVERIFY(Desktop.contains("\nIcon=org.tunelift.Tunelift\n"));
    QVERIFY(QFile::exists(
        Prefix.filePath("share/icons/hicolor/scalable/apps/org.tunelift.Tunelift.svg")));
    const QString Metainfo
        = Read(Prefix.filePath("share/metainfo/org.tunelift.Tunelift.metainfo.xml"));
    QVERIFY(Metainfo.contains(
        "<launchable type=\"desktop-id\">org.tunelift.Tunelift.desktop</launchable>"));
    QVERIFY(Metainfo.contains(TUNELIFT_WEB_ADDRESS));

    // The installed program opens its window and closes cleanly when asked.
    QProcess Program;
    Program.setProcessChannelMode(QProcess::ForwardedChannels);
    Program.start(Launcher.filePath(), {});
    QVERIFY(Program.waitForStarted());
    QTest::qWait(1500);
    QCOMPARE(Program.state(), QProcess::Running);
    ::kill(pid_t(Program.processId()), SIGTERM);
    QVERIFY(Program.waitForFinished(10000));
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 0);
}

void InstallTest::debianPackageDeclaresWhatItNeeds()
{
    QTemporaryDir Out;
    QVERIFY(
        !Run(CPACK_COMMAND,
             {"-G", "DEB", "--config", TUNELIFT_BUILD_DIR "/CPackConfig.cmake", "-B", Out.path()})
             .isEmpty());
    const QStringList Debs = QDir(Out.path()).entryList({"*.deb"});
    QCOMPARE(Debs.size(), 1);
    const QString Deb = Out.filePath(Debs.first());

    const QString Depends = Run("dpkg-deb", {"-f", Deb, "Depends"});
    for (const char *Needed : {"libqt6widgets6", "libqt6svg6", "libsdl2-mixer-2.0-0", "ffmpeg"})
        QVERIFY2(Depends.contains(Needed), Needed);
    const QString Contents = Run("dpkg-deb", {"-c", Deb});
    QVERIFY(Contents.contains("./usr/lib/tunelift/trackmill.dll"));
    QVERIFY(Contents.contains("./usr/bin/tunelift -> ../lib/tunelift/tunelift"));
    QVERIFY(Contents.contains("./usr/share/applications/org.tunelift.Tunelift.desktop"));
}

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
