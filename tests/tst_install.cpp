// Installing like any Debian desktop program: into a prefix, and as a .deb
// that lintian finds nothing wrong with.

#include "commands.h"
#include "support.h"
#include "windowtexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

struct Outcome {
    bool Finished = false; // started, and ended by itself in time
    int Code = -1;
    QString Output; // standard output and error, merged

    bool Ok() const { return Finished && Code == 0; }
};

Outcome Execute(const QString &Program, const QStringList &Args, int Milliseconds = 300000)
{
    QProcess Command;
    Command.setProcessChannelMode(QProcess::MergedChannels);
    Command.start(Program, Args);
    Outcome Result;
    Result.Finished
        = Command.waitForFinished(Milliseconds) && Command.exitStatus() == QProcess::NormalExit;
    Result.Code = Command.exitCode();
    Result.Output = QString::fromLocal8Bit(Command.readAll());
    return Result;
}

// Runs a command to its end; its merged output, or a failure of the test.
QString Run(const QString &Program, const QStringList &Args)
{
    const Outcome Result = Execute(Program, Args);
    if (!Result.Ok())
        qWarning("%s failed: %s", qPrintable(Program), qPrintable(Result.Output));
    return Result.Ok() ? Result.Output : QString();
}

QByteArray ReadBytes(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QString Read(const QString &Path)
{
    return QString::fromUtf8(ReadBytes(Path));
}

// The value of Key in the [Desktop Entry] text, split at ';'.
QStringList DesktopList(const QString &Entry, const QString &Key)
{
    const QRegularExpression Line(QStringLiteral("^") + QRegularExpression::escape(Key)
                                      + QStringLiteral("=(.*)$"),
                                  QRegularExpression::MultilineOption);
    return Line.match(Entry).captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// gzip -9n: no file name and no time stamp in the header, best compression.
bool MadeLikeGzip9n(const QByteArray &Data)
{
    return Data.size() > 10 && quint8(Data[0]) == 0x1f && quint8(Data[1]) == 0x8b
        && (quint8(Data[3]) & 0x08) == 0 // FNAME
        && Data.mid(4, 4) == QByteArray(4, '\0') // MTIME
        && quint8(Data[8]) == 2; // XFL: maximum compression
}

QString Gunzip(const QString &Path)
{
    return Run(QStringLiteral("gzip"), {"-dc", Path});
}

// Tags lintian reported at the given severity letters ("E", "W").
QStringList LintianTags(const QString &Output, const QString &Letters)
{
    QStringList Tags;
    const QRegularExpression Tag(QStringLiteral("^[%1]: .*$").arg(Letters),
                                 QRegularExpression::MultilineOption);
    for (auto It = Tag.globalMatch(Output); It.hasNext();)
        Tags << It.next().captured(0);
    return Tags;
}

// Stand-ins for dpkg-query, apt-cache and apt-get that install nothing: every
// package counts as installed (INSTALLED=all) but those in ABSENT, or only
// those in INSTALLED; apt-get writes its arguments to APT_LOG, and its
// simulation plans to install what it is given, with PLAN's lines added, or
// refuses when REFUSE is set.
void WriteAptStandIns(const QString &Dir)
{
    const QByteArray Shell = "#!/bin/sh\n";
    WriteFile(Dir + "/dpkg-query",
              Shell
                  + "case \" $ABSENT \" in *\" $3 \"*) exit 1;; esac\n"
                    "[ \"$INSTALLED\" = all ] || case \" $INSTALLED \" in *\" $3 \"*) ;; "
                    "*) exit 1;; esac\n"
                    "printf 'install ok installed'\n");
    WriteFile(Dir + "/apt-cache", Shell + "echo 'Package: ffmpeg'\n");
    WriteFile(Dir + "/apt-get",
              Shell
                  + "echo \"$*\" >> \"$APT_LOG\"\n"
                    "[ \"$2\" = -s ] || exit 0\n"
                    "[ -z \"$REFUSE\" ] || { echo 'E: Packages need to be removed but remove "
                    "is disabled.'; exit 100; }\n"
                    "for p; do case \"$p\" in -*|install) ;; *) echo \"Inst $p (1.0 Debian "
                    "[amd64])\";; esac; done\n"
                    "[ -z \"$PLAN\" ] || echo \"$PLAN\"\n");
    WriteFile(Dir + "/sudo", Shell + "exec \"$@\"\n");
    for (const char *Tool : {"dpkg-query", "apt-cache", "apt-get", "sudo"})
        QFile::setPermissions(Dir + "/" + Tool, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void installsIntoAPrefixAndStarts();
    void desktopEntryOpensTheVideosTheProgramTakes();
    void debianPackageDeclaresWhatItNeeds();
    void debianPackageShipsStrippedBinariesAndDocuments();
    void debianPackageIsLintianClean();
    void settingUpKeepsWhatTheSystemHas_data();
    void settingUpKeepsWhatTheSystemHas();

private:
    // Installed once into a temporary prefix, for every test that reads it;
    // empty when cmake --install failed.
    QString Prefix();
    // Made once by cpack, for every test that reads it; empty when cpack failed.
    QString Package();
    // The package unpacked with dpkg-deb -x.
    QString Unpacked();

    std::unique_ptr<QTemporaryDir> PrefixDir, PackageDir, UnpackedDir;
    QString Deb;
    bool Installed = false;
};

QString InstallTest::Prefix()
{
    if (!PrefixDir) {
        PrefixDir = std::make_unique<QTemporaryDir>();
        Installed
            = !Run(CMAKE_COMMAND, {"--install", TUNELIFT_BUILD_DIR, "--prefix", PrefixDir->path()})
                   .isEmpty();
    }
    return Installed ? PrefixDir->path() : QString();
}

QString InstallTest::Package()
{
    if (!PackageDir) {
        PackageDir = std::make_unique<QTemporaryDir>();
        Run(CPACK_COMMAND,
            {"-G", "DEB", "--config", TUNELIFT_BUILD_DIR "/CPackConfig.cmake", "-B",
             PackageDir->path()});
        const QStringList Debs = QDir(PackageDir->path()).entryList({"*.deb"});
        if (Debs.size() == 1)
            Deb = PackageDir->filePath(Debs.first());
        else
            qWarning("cpack made %lld packages", qlonglong(Debs.size()));
    }
    return Deb;
}

QString InstallTest::Unpacked()
{
    if (!UnpackedDir) {
        UnpackedDir = std::make_unique<QTemporaryDir>();
        if (!Package().isEmpty())
            Run("dpkg-deb", {"-x", Package(), UnpackedDir->path()});
    }
    return UnpackedDir->path();
}

void InstallTest::installsIntoAPrefixAndStarts()
{
    QVERIFY2(!Prefix().isEmpty(), "cmake --install failed");
    const QDir Installed(Prefix());

    // bin/ points into the program folder, where the converter stands beside it.
    const QFileInfo Launcher(Installed.filePath("bin/tunelift"));
    QVERIFY(Launcher.isSymLink());
    QCOMPARE(Launcher.canonicalFilePath(),
             QFileInfo(Installed.filePath("lib/tunelift/tunelift")).canonicalFilePath());
    const QString Tool = Installed.filePath("lib/tunelift/" + ToolFileName);
    QVERIFY(QFileInfo(Tool).isExecutable());
    QVERIFY(CheckToolSignature(Tool, ShippedTool().Signature));
    QVERIFY(Run(Tool, {"-hide_banner", "-encoders"}).contains("libmp3lame"));

    const QString Desktop
        = Read(Installed.filePath("share/applications/org.tunelift.Tunelift.desktop"));
    QVERIFY(Desktop.contains("\nExec=tunelift %F\n"));
    QVERIFY(Desktop.contains("\nIcon=org.tunelift.Tunelift\n"));
    QVERIFY(QFile::exists(
        Installed.filePath("share/icons/hicolor/scalable/apps/org.tunelift.Tunelift.svg")));
    const QString MetainfoPath
        = Installed.filePath("share/metainfo/org.tunelift.Tunelift.metainfo.xml");
    const QString Metainfo = Read(MetainfoPath);
    QVERIFY(Metainfo.contains(
        "<launchable type=\"desktop-id\">org.tunelift.Tunelift.desktop</launchable>"));
    QVERIFY(Metainfo.contains(TUNELIFT_WEB_ADDRESS));
    const QString AppStream = QStandardPaths::findExecutable("appstreamcli");
    if (!AppStream.isEmpty()) {
        const Outcome Valid = Execute(AppStream, {"validate", "--no-net", MetainfoPath});
        QVERIFY2(Valid.Ok(), qPrintable(Valid.Output));
    }

    // The manual page and the documents go in too.
    QVERIFY(MadeLikeGzip9n(ReadBytes(Installed.filePath("share/man/man1/tunelift.1.gz"))));
    QVERIFY(MadeLikeGzip9n(ReadBytes(Installed.filePath("share/doc/tunelift/changelog.gz"))));
    QVERIFY(QFile::exists(Installed.filePath("share/doc/tunelift/copyright")));

    // The installed program opens its window and closes cleanly when asked.
    QProcess Program;
    Program.setProcessChannelMode(QProcess::ForwardedChannels);
    Program.start(Launcher.filePath(), {});
    QVERIFY(Program.waitForStarted());
    // Up, with its window, once it listens for being asked to end.
    QTRY_VERIFY_WITH_TIMEOUT(CatchesSignal(Program.processId(), SIGTERM), 20000);
    QCOMPARE(Program.state(), QProcess::Running);
    ::kill(pid_t(Program.processId()), SIGTERM);
    QVERIFY(Program.waitForFinished(10000));
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 0);
}

void InstallTest::desktopEntryOpensTheVideosTheProgramTakes()
{
    QVERIFY2(!Prefix().isEmpty(), "cmake --install failed");
    const QString Entry
        = QDir(Prefix()).filePath("share/applications/org.tunelift.Tunelift.desktop");
    const QString Validator = QStandardPaths::findExecutable("desktop-file-validate");
    QVERIFY2(!Validator.isEmpty(), "desktop-file-validate is missing: run scripts/install-deps");
    const Outcome Valid = Execute(Validator, {Entry});
    QVERIFY2(Valid.Ok(), qPrintable(Valid.Output));
    QVERIFY2(!Valid.Output.contains("error") && !Valid.Output.contains("warning"),
             qPrintable(Valid.Output));

    // Files the desktop hands over ("Open With") arrive as arguments.
    const QString Desktop = Read(Entry);
    QCOMPARE(DesktopList(Desktop, "Exec"), QStringList {"tunelift %F"});
    // The menu speaks the languages the program speaks.
    const QString Metainfo
        = Read(QDir(Prefix()).filePath("share/metainfo/org.tunelift.Tunelift.metainfo.xml"));
    for (const char *Language : {"de", "fr", "es", "it", "pt_BR", "ru", "pl", "nl", "ja", "zh_CN"})
        for (const QString &Key : {QStringLiteral("Name[%1]"), QStringLiteral("GenericName[%1]"),
                                   QStringLiteral("Comment[%1]")}) {
            QVERIFY2(!DesktopList(Desktop, Key.arg(Language)).isEmpty(),
                     qPrintable(Key.arg(Language)));
            for (const char *Element : {"summary", "p"})
                QVERIFY2(Metainfo.contains(
                             QStringLiteral("<%1 xml:lang=\"%2\">").arg(Element, Language)),
                         Language);
        }

    // Each type is one shared-mime-info defines under its own name, not an alias...
    const QMimeDatabase Types;
    const QStringList Listed = DesktopList(Desktop, "MimeType");
    QVERIFY(!Listed.isEmpty());
    for (const QString &Name : Listed) {
        const QMimeType Type = Types.mimeTypeForName(Name);
        QVERIFY2(Type.isValid() && Type.name() == Name, qPrintable(Name));
    }
    // ...and together they take every kind of video "Add MP4" offers.
    const QString AllVideos = SourceFileFilters().first().Patterns;
    QVERIFY(AllVideos.contains("*.vob") && AllVideos.contains("*.divx"));
    for (const QString &Pattern : AllVideos.split(';')) {
        const QString Sample = QStringLiteral("clip") + Pattern.mid(1);
        const QMimeType Type = Types.mimeTypeForFile(Sample, QMimeDatabase::MatchExtension);
        bool Taken = false;
        for (const QString &Name : Listed)
            Taken = Taken || Type.inherits(Name);
        QVERIFY2(Taken, qPrintable(Sample + " is " + Type.name()));
    }
}

void InstallTest::debianPackageDeclaresWhatItNeeds()
{
    const QString Package = this->Package();
    QVERIFY(!Package.isEmpty());

    // Computed by dpkg-shlibdeps from the program and from its converter: the
    // one built from source needs LAME and zlib, with ffmpeg's own libraries
    // inside it; a copy of Debian's needs the libraries that came with it.
    const QString Depends = Run("dpkg-deb", {"-f", Package, "Depends"});
    for (const char *Needed : {"libqt6widgets6", "libqt6svg6", "libsdl2-mixer-2.0-0", "libtag1v5",
                               "libc6", "fonts-wqy-microhei | fonts-noto-cjk"})
        QVERIFY2(Depends.contains(Needed), Needed);
    for (const char *Library : {"libavcodec", "libavformat", "libswresample"}) {
        const bool Named = Depends.contains(QRegularExpression(
            QStringLiteral("\\b%1(-extra)?\\d+\\b").arg(QLatin1String(Library))));
        QVERIFY2(Named != bool(TUNELIFT_CONVERTER_BUILT), qPrintable(Library + (" in " + Depends)));
    }
    if (TUNELIFT_CONVERTER_BUILT)
        for (const char *Needed : {"libmp3lame0", "zlib1g"})
            QVERIFY2(Depends.contains(Needed), Needed);

    // A summary, then a real extended description.
    const QStringList Description
        = Run("dpkg-deb", {"-f", Package, "Description"}).trimmed().split('\n');
    QVERIFY2(Description.size() >= 4, qPrintable(Description.join('\n')));

    const QString Contents = Run("dpkg-deb", {"-c", Package});
    QVERIFY(Contents.contains("./usr/lib/tunelift/trackmill.dll"));
    QVERIFY(Contents.contains("./usr/bin/tunelift -> ../lib/tunelift/tunelift"));
    QVERIFY(Contents.contains("./usr/share/applications/org.tunelift.Tunelift.desktop"));
}

void InstallTest::debianPackageShipsStrippedBinariesAndDocuments()
{
    QVERIFY(!Package().isEmpty());
    const QDir Root(Unpacked());

    // Stripped: no symbol table and no debugging data.
    for (const QString &Binary :
         {QStringLiteral("usr/lib/tunelift/tunelift"), "usr/lib/tunelift/" + ToolFileName}) {
        const QString Sections = Run("readelf", {"-S", "-W", Root.filePath(Binary)});
        QVERIFY2(Sections.contains(".text"), qPrintable(Binary));
        QVERIFY2(!Sections.contains(".symtab") && !Sections.contains(".debug_"),
                 qPrintable(Binary + " is not stripped"));
    }
    // The converter is the one the program was built to recognise.
    QVERIFY(CheckToolSignature(Root.filePath("usr/lib/tunelift/" + ToolFileName),
                               ShippedTool().Signature));

    // The copyright file in the machine-readable format.
    const QString Copyright = Read(Root.filePath("usr/share/doc/tunelift/copyright"));
    QVERIFY(Copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(Copyright.contains("\nFiles: *\nCopyright: 2026 Tunelift developers\n"
                               "License: Freeware\n"));
    // Every licence named has its text. The converter's names its source.
    QVERIFY(Copyright.contains("\nLicense: Freeware\n Tunelift is freeware"));
    QVERIFY(Copyright.contains("\nFiles: usr/lib/tunelift/trackmill.dll\n"));
    QVERIFY(Copyright.contains(TUNELIFT_CONVERTER_BUILT
                                   ? "\nLicense: LGPL-2.1+\n This library is free software"
                                   : "\nLicense: GPL-2+\n This program is free software"));
    QVERIFY(Copyright.contains("ffmpeg source package, version " TUNELIFT_CONVERTER_VERSION)
            || Copyright.contains("ffmpeg package, version " TUNELIFT_CONVERTER_VERSION));

    // The changelog, newest entry first, for the version packaged.
    const QString ChangelogPath = Root.filePath("usr/share/doc/tunelift/changelog.gz");
    QVERIFY(MadeLikeGzip9n(ReadBytes(ChangelogPath)));
    const QString Version = Run("dpkg-deb", {"-f", Package(), "Version"}).trimmed();
    QVERIFY(!Version.isEmpty());
    const QString Changelog = Gunzip(ChangelogPath);
    QVERIFY2(Changelog.startsWith("tunelift (" + Version + ") "), qPrintable(Changelog));
    QVERIFY(Changelog.contains("\ntunelift (1.0) "));

    // The manual page, with the options it documents.
    const QString ManPath = Root.filePath("usr/share/man/man1/tunelift.1.gz");
    QVERIFY(MadeLikeGzip9n(ReadBytes(ManPath)));
    const QString Manual = Gunzip(ManPath);
    QVERIFY(Manual.startsWith(".TH TUNELIFT 1 "));
    QVERIFY(Manual.contains("Tunelift " + Version));
    for (const char *Documented : {"\\-\\-jobs", "\\-\\-help", "\\-\\-version", "FILE"})
        QVERIFY2(Manual.contains(Documented), Documented);
}

void InstallTest::debianPackageIsLintianClean()
{
    const QString Lintian = QStandardPaths::findExecutable("lintian");
    if (Lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/install-deps installs it)");
    QVERIFY(!Package().isEmpty());

    // Errors and warnings fail; informational tags (I:) may stay.
    const Outcome Checked = Execute(Lintian, {"--fail-on", "error,warning", Package()}, 240000);
    QVERIFY2(Checked.Finished, "lintian did not finish");
    const QStringList Tags = LintianTags(Checked.Output, "EW");
    QVERIFY2(Tags.isEmpty(), qPrintable(Tags.join('\n')));
    QVERIFY2(Checked.Code == 0, qPrintable(Checked.Output));
}

void InstallTest::settingUpKeepsWhatTheSystemHas_data()
{
    QTest::addColumn<QString>("installed"); // "all", or the packages there
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("plan"); // more lines of apt's simulation
    QTest::addColumn<bool>("refused"); // apt's simulation fails
    QTest::addColumn<QString>("said"); // before installing
    QTest::addColumn<QStringList>("wanted"); // what apt-get installs; empty: nothing
    QTest::addColumn<QStringList>("unwanted");

    // SDL2_mixer's development files are missing; JACK 2's library is there.
    const QString Sdl = "libsdl2-mixer-dev";
    const QString Missing = Sdl + " libjack-jackd2-dev";
    const QStringList WithJack2 = {Sdl, "libjack-jackd2-dev"};
    QTest::newRow("JACK 2's library stays")
        << "all" << Missing << QStringList() << "" << false
        << "Installing: libsdl2-mixer-dev libjack-jackd2-dev" << WithJack2 << QStringList();
    QTest::newRow("JACK 1's, or none: apt chooses")
        << "all" << Sdl + " libjack-jackd2-0 libjack-jackd2-dev" << QStringList() << "" << false
        << "Installing: libsdl2-mixer-dev" << QStringList {Sdl}
        << QStringList {"libjack-jackd2-dev"};
    QTest::newRow("the upgrades a new package needs are told first")
        << "all" << Missing << QStringList()
        << "Inst libuuid1 [2.38.1-5+b1] (2.38.1-5+deb12u1 Debian [amd64])" << false
        << "Upgrading, as the new packages need: libuuid1" << WithJack2 << QStringList();
    QTest::newRow("a fresh machine gets a CJK font")
        << ""
        << "" << QStringList() << "" << false << "fonts-wqy-microhei"
        << QStringList {"fonts-wqy-microhei", Sdl, "fonts-wine"}
        << QStringList {"fonts-noto-cjk", "libjack-jackd2-dev"};
    QTest::newRow("a CJK font there does") << "all"
                                           << "fonts-wqy-microhei" << QStringList() << "" << false
                                           << "" << QStringList() << QStringList();
    QTest::newRow("what would go is never removed")
        << "all" << Missing << QStringList() << "" << true << "nothing was changed" << QStringList()
        << QStringList();
    QTest::newRow("a dry run installs nothing")
        << "all" << Missing << QStringList {"--dry-run"} << "" << false
        << "Installing: libsdl2-mixer-dev libjack-jackd2-dev" << QStringList() << QStringList();
}

// The set-up script, on apt and dpkg stand-ins: it installs only what is
// missing, keeps the JACK the user has, removes nothing, and says what it
// will install and upgrade before it does.
void InstallTest::settingUpKeepsWhatTheSystemHas()
{
    QFETCH(QString, installed);
    QFETCH(QString, absent);
    QFETCH(QStringList, arguments);
    QFETCH(QString, plan);
    QFETCH(bool, refused);
    QFETCH(QString, said);
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, unwanted);
    QTemporaryDir Tools;
    WriteAptStandIns(Tools.path());
    const QString Log = Tools.filePath("apt.log");
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert("PATH", Tools.path() + ":" + Environment.value("PATH"));
    Environment.insert("INSTALLED", installed);
    Environment.insert("ABSENT", absent);
    Environment.insert("PLAN", plan);
    Environment.insert("REFUSE", refused ? "yes" : "");
    Environment.insert("APT_LOG", Log);
    QProcess Script;
    Script.setProcessEnvironment(Environment);
    Script.setProcessChannelMode(QProcess::MergedChannels);
    Script.start("bash", QStringList {TUNELIFT_SOURCE_DIR "/scripts/install-deps"} + arguments);
    QVERIFY(Script.waitForFinished(60000));
    const QString Output = QString::fromUtf8(Script.readAll());
    QCOMPARE(Script.exitCode() != 0, refused);
    QVERIFY2(Output.contains(said), qPrintable(Output));

    const QStringList Calls = Read(Log).split('\n', Qt::SkipEmptyParts);
    // Every plan and every install keeps every package there.
    for (const QString &Call : Calls)
        QVERIFY2(!Call.startsWith("install") || Call.contains(" --no-remove "), qPrintable(Call));
    const QStringList Installs = Calls.filter(QRegularExpression("^install (?!-s )"));
    if (wanted.isEmpty()) {
        QVERIFY2(Installs.isEmpty(), qPrintable(Calls.join('\n')));
        if (arguments.contains("--dry-run"))
            QVERIFY2(Calls.filter("update").isEmpty(), qPrintable(Calls.join('\n')));
        return;
    }
    QCOMPARE(Installs.size(), 1);
    const QStringList Packages = Installs.first().split(' ');
    for (const QString &Package : wanted)
        QVERIFY2(Packages.contains(Package), qPrintable(Installs.first()));
    for (const QString &Package : unwanted)
        QVERIFY2(!Packages.contains(Package), qPrintable(Installs.first()));
    // Said before it is done: the plan is apt's own, simulated first.
    const int Installing = Calls.indexOf(Installs.first());
    QVERIFY(Installing > 0);
    QCOMPARE(Calls.at(Installing - 1), QString(Installs.first()).replace("-y -qq", "-s"));
}

QTEST_GUILESS_MAIN(InstallTest)
#include "tst_install.moc"
