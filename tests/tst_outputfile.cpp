// Where runs write and how results reach their names: nothing that is not
// ours is ever replaced or removed, and an MP3 without sound is never kept.

#include "commands.h"
#include "damaged.h"
#include "diskpaths.h"
#include "mp3file.h"
#include "partfile.h"
#include "partfolder.h"
#include "standin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/xattr.h>

#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Modes in which the test program serves as a helper of its own tests.
const char HoldPartMode[] = "--hold-part"; // holds a part file until stdin closes
const char JudgeFolderMode[] = "--judge-folder"; // prints what a folder takes

// A name a part file would have in Folder, with nothing there (yet).
QString FreePartName(const QString &Folder)
{
    const auto Part = PartFile::Create(Folder);
    return Part ? Part->Path() : QString();
}

// Starts this program holding a part file in Folder; its path, once known.
QString StartHolder(QProcess &Holder, const QString &Folder)
{
    Holder.start(QCoreApplication::applicationFilePath(), {HoldPartMode, Folder});
    if (!Holder.waitForStarted() || !Holder.waitForReadyRead(30000))
        return QString();
    while (!Holder.canReadLine() && Holder.waitForReadyRead(30000)) { }
    return QString::fromUtf8(Holder.readLine()).trimmed();
}

int HoldPart(const QString &Folder)
{
    const auto Part = PartFile::Create(Folder);
    if (!Part)
        return 1;
    std::printf("%s\n", qPrintable(Part->Path()));
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) { }
    return 0;
}

struct FolderVerdict {
    bool Takes = false;
    PartFileFailure Why; // why no part file could be made there
};

FolderVerdict JudgeFolder(const QString &Folder)
{
    PartFileFailure Why;
    const bool Made = PartFile::Create(Folder, &Why).has_value();
    return {FolderTakesFiles(Folder), Made ? PartFileFailure() : Why};
}

// Root writes through permission bits; an unprivileged user namespace keeps
// the same owner but drops the privilege. Nothing when that is not allowed here.
std::optional<FolderVerdict> JudgeFolderUnprivileged(const QString &Folder)
{
    QProcess Judge;
    Judge.start(QStringLiteral("unshare"),
                {"--user", QCoreApplication::applicationFilePath(), JudgeFolderMode, Folder});
    if (!Judge.waitForFinished(30000) || Judge.exitCode() != 0)
        return std::nullopt;
    const QStringList Lines = QString::fromUtf8(Judge.readAllStandardOutput()).split('\n');
    if (Lines.size() < 3)
        return std::nullopt;
    return FolderVerdict {Lines[0] == "1", {Lines[1], Lines[2]}};
}

int PrintFolderVerdict(const QString &Folder)
{
    const FolderVerdict Verdict = JudgeFolder(Folder);
    std::printf("%d\n%s\n%s\n", int(Verdict.Takes), qPrintable(Verdict.Why.Folder),
                qPrintable(Verdict.Why.Reason));
    return 0;
}

enum class Occupant { Nothing, File, DanglingLink, LinkToFile, Folder };

// Puts Kind at Path; Spare is a free path a link may point to.
bool Occupy(const QString &Path, Occupant Kind, const QString &Spare)
{
    switch (Kind) {
    case Occupant::Nothing:
        return true;
    case Occupant::File:
        return WriteFile(Path, "someone else's file");
    case Occupant::DanglingLink:
        return QFile::link(Spare, Path);
    case Occupant::LinkToFile:
        return WriteFile(Spare, "someone else's file") && QFile::link(Spare, Path);
    case Occupant::Folder:
        return QDir().mkdir(Path);
    }
    return false;
}

// What Path holds, for telling whether anything there changed.
QString Describe(const QString &Path)
{
    const QFileInfo Info(Path);
    if (Info.isSymLink())
        return "link to " + Info.symLinkTarget();
    if (Info.isDir())
        return "folder";
    if (Info.exists())
        return "file " + QString::fromUtf8(ReadAll(Path));
    return "nothing";
}

bool CreateRaw(const QByteArray &Path)
{
    const int Fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return Fd >= 0 && ::write(Fd, "video", 5) == 5 && ::close(Fd) == 0;
}

// Sets or clears the flag that makes Folder take no new entry, from root
// too, refused with EPERM; false where that cannot be done.
bool SetImmutable(const QString &Folder, bool On)
{
    const int Fd
        = ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0)
        return false;
    int Flags = 0;
    bool Done = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
    Flags = On ? Flags | FS_IMMUTABLE_FL : Flags & ~FS_IMMUTABLE_FL;
    Done = Done && ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
    ::close(Fd);
    return Done;
}

} // namespace

enum class Mover { PublishAs, LinkThenUnlink, ReserveThenRename };
Q_DECLARE_METATYPE(Mover)
Q_DECLARE_METATYPE(Occupant)
Q_DECLARE_METATYPE(PartFile::Publish)
Q_DECLARE_METATYPE(SourceProblem)

class OutputFileTest : public QObject
{
    Q_OBJECT

private slots:
    void partFileIsHiddenLockedAndOurs();
    void partFileIsNotInheritedByChildren();
    void folderTakesFiles_data();
    void folderTakesFiles();
    void publishNeverReplaces_data();
    void publishNeverReplaces();
    void discardRemovesOnlyOurFile();
    void sweepRemovesOnlyOrphans();
    void sweepKeepsLookAlikesAndSources();
    void isPartFileName_data();
    void isPartFileName();
    void nameTaken_data();
    void nameTaken();
    void checkSource_data();
    void checkSource();
    void checkSourceUndecodableNames_data();
    void checkSourceUndecodableNames();
    void converterOutput_data();
    void converterOutput();
    void sameFile_data();
    void sameFile();
    void askingNamingOpensNoFile_data();
    void askingNamingOpensNoFile();
    void replaceOnlyARegularFile_data();
    void replaceOnlyARegularFile();
    void replaceKeepsModeAndAttributes_data();
    void replaceKeepsModeAndAttributes();
    void refusedNameHoweverWorded_data();
    void refusedNameHoweverWorded();
};

void OutputFileTest::partFileIsHiddenLockedAndOurs()
{
    QTemporaryDir Dir;
    QString Path;
    {
        const auto First = PartFile::Create(Dir.path());
        const auto Second = PartFile::Create(Dir.path());
        QVERIFY(First && Second);
        Path = First->Path();
        QCOMPARE_NE(Path, Second->Path());
        const QFileInfo Info(Path);
        QCOMPARE(Info.absolutePath(), QDir(Dir.path()).absolutePath());
        QVERIFY(Info.fileName().startsWith('.'));
        QVERIFY(Info.fileName().endsWith(".mp3"));
        QVERIFY(IsPartFileName(Info.fileName()));
        QVERIFY(Info.isFile());
        QCOMPARE(Info.size(), 0);
        QVERIFY(!LockIsFree(Path));
        QVERIFY(!LockIsFree(Second->Path()));
    }
    QVERIFY(!QFile::exists(Path));
    QCOMPARE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void OutputFileTest::partFileIsNotInheritedByChildren()
{
#ifdef Q_OS_LINUX
    QTemporaryDir Dir;
    const auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);
    // A descriptor opened without care shows in the child: the check can see one.
    const QString Careless = Dir.filePath("careless");
    const int Leaked = ::open(QFile::encodeName(Careless).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(Leaked >= 0);
    QProcess Child;
    Child.start("ls", {"-l", "/proc/self/fd"});
    QVERIFY(Child.waitForFinished());
    ::close(Leaked);
    const QString Listing = QString::fromLocal8Bit(Child.readAllStandardOutput());
    QVERIFY2(Listing.contains(Careless), qPrintable(Listing));
    QVERIFY2(!Listing.contains(Part->Path()), qPrintable(Listing));
#else
    QSKIP("reads /proc");
#endif
}

void OutputFileTest::folderTakesFiles_data()
{
    QTest::addColumn<QString>("folder"); // relative to a temporary folder
    QTest::addColumn<int>("mode"); // of the folder, when not 0
    QTest::addColumn<bool>("takes");
    QTest::addColumn<int>("reason"); // errno behind the error when it does not

    QTest::newRow("writable folder") << "out" << 0 << true << 0;
    QTest::newRow("read-only folder") << "out" << 0555 << false << EACCES;
    QTest::newRow("missing folder") << "gone" << 0 << false << ENOENT;
    QTest::newRow("inside a missing folder") << "gone/out" << 0 << false << ENOENT;
    QTest::newRow("a file") << "file" << 0 << false << ENOTDIR;
}

void OutputFileTest::folderTakesFiles()
{
    QFETCH(QString, folder);
    QFETCH(int, mode);
    QFETCH(bool, takes);
    QFETCH(int, reason);
    QTemporaryDir Dir;
    QVERIFY(QDir(Dir.path()).mkdir("out"));
    QVERIFY(WriteFile(Dir.filePath("file"), "text"));
    const QString Folder = Dir.filePath(folder);
    if (mode)
        QVERIFY(::chmod(QFile::encodeName(Folder).constData(), mode) == 0);
    const auto Verdict = mode && ::geteuid() == 0 ? JudgeFolderUnprivileged(Folder)
                                                  : std::optional(JudgeFolder(Folder));
    if (mode)
        ::chmod(QFile::encodeName(Folder).constData(), 0755);
    if (!Verdict)
        QSKIP("running as root without unprivileged user namespaces");

    QCOMPARE(Verdict->Takes, takes);
    if (!takes) {
        QCOMPARE(Verdict->Why.Folder, Folder);
        QCOMPARE(Verdict->Why.Reason, qt_error_string(reason));
    }
    // Trying leaves nothing behind.
    if (QFileInfo(Folder).isDir())
        QCOMPARE(QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
}

void OutputFileTest::publishNeverReplaces_data()
{
    QTest::addColumn<Mover>("mover");
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<PartFile::Publish>("expected");

    const std::pair<const char *, Mover> Movers[] = {{"publish", Mover::PublishAs},
                                                     {"link", Mover::LinkThenUnlink},
                                                     {"reserve", Mover::ReserveThenRename}};
    const std::tuple<const char *, Occupant, PartFile::Publish> Cases[] = {
        {"free name", Occupant::Nothing, PartFile::Publish::Moved},
        {"file there", Occupant::File, PartFile::Publish::Taken},
        {"dangling link there", Occupant::DanglingLink, PartFile::Publish::Taken},
        {"link to a file there", Occupant::LinkToFile, PartFile::Publish::Taken},
        {"folder there", Occupant::Folder, PartFile::Publish::Taken},
    };
    for (const auto &[MoverName, Way] : Movers)
        for (const auto &[CaseName, Kind, Expected] : Cases)
            QTest::addRow("%s: %s", MoverName, CaseName) << Way << Kind << Expected;
}

void OutputFileTest::publishNeverReplaces()
{
    QFETCH(Mover, mover);
    QFETCH(Occupant, occupant);
    QFETCH(PartFile::Publish, expected);
    QTemporaryDir Dir;
    auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);
    const QString PartPath = Part->Path();
    QVERIFY(WriteFile(PartPath, "our sound"));
    const QString Target = Dir.filePath("clip.mp3");
    QVERIFY(Occupy(Target, occupant, Dir.filePath("elsewhere.mp3")));
    const QString Before = Describe(Target);

    const std::function<std::optional<PartFile::Publish>()> Moves[] = {
        [&] { return std::optional(Part->PublishAs(Target)); },
        [&] { return LinkThenUnlink(PartPath, Target); },
        [&] { return ReserveThenRename(PartPath, Target); },
    };
    QCOMPARE(Moves[int(mover)](), expected);

    if (expected == PartFile::Publish::Moved) {
        QCOMPARE(ReadAll(Target), QByteArray("our sound"));
        QVERIFY(!NameTaken(PartPath));
        if (mover == Mover::PublishAs) {
            QVERIFY(LockIsFree(Target));
            QCOMPARE(Part->Path(), QString());
            QCOMPARE(Part->PublishAs(Dir.filePath("again.mp3")), PartFile::Publish::Failed);
        }
        Part.reset();
        QCOMPARE(ReadAll(Target), QByteArray("our sound"));
    } else {
        QCOMPARE(Describe(Target), Before);
        QCOMPARE(ReadAll(PartPath), QByteArray("our sound"));
        QVERIFY(!LockIsFree(PartPath));
    }
}

void OutputFileTest::discardRemovesOnlyOurFile()
{
    QTemporaryDir Dir;
    QVERIFY(WriteFile(Dir.filePath("clip.mp3"), "kept"));

    auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);
    const QString Path = Part->Path();
    Part->Discard();
    QVERIFY(!NameTaken(Path));
    Part->Discard();
    QCOMPARE(Part->PublishAs(Dir.filePath("late.mp3")), PartFile::Publish::Failed);
    QVERIFY(!NameTaken(Dir.filePath("late.mp3")));

    // A file that took the part file's place is somebody else's.
    auto Replaced = PartFile::Create(Dir.path());
    QVERIFY(Replaced);
    QVERIFY(WriteFile(Dir.filePath("theirs"), "theirs"));
    QVERIFY(::rename(QFile::encodeName(Dir.filePath("theirs")).constData(),
                     QFile::encodeName(Replaced->Path()).constData())
            == 0);
    const QString ReplacedPath = Replaced->Path();
    Replaced.reset();
    QCOMPARE(ReadAll(ReplacedPath), QByteArray("theirs"));

    // A slot given a new part file lets go of the old one.
    std::optional<PartFile> Slot = PartFile::Create(Dir.path());
    QVERIFY(Slot);
    const QString Old = Slot->Path();
    Slot = PartFile::Create(Dir.path());
    QVERIFY(Slot);
    QVERIFY(!NameTaken(Old));
    QVERIFY(NameTaken(Slot->Path()));
    Slot.reset();

    QCOMPARE(ReadAll(Dir.filePath("clip.mp3")), QByteArray("kept"));
}

void OutputFileTest::sweepRemovesOnlyOrphans()
{
    QTemporaryDir Dir, Outside;
    if (!KeepsMarks(Dir.path()))
        QSKIP("no extended attributes here: part files cannot be marked, nor swept");

    QProcess Killed;
    const QString Orphan = StartHolder(Killed, Dir.path());
    QVERIFY(!Orphan.isEmpty());
    Killed.kill();
    QVERIFY(Killed.waitForFinished());
    QVERIFY(NameTaken(Orphan));

    QProcess Living;
    const QString Held = StartHolder(Living, Dir.path());
    QVERIFY(!Held.isEmpty());

    // Other things under part file names: an orphan of another folder behind
    // a link, a folder, a FIFO (opening which would wait for a writer).
    const QString OutsideOrphan = FreePartName(Outside.path());
    QVERIFY(WriteFile(OutsideOrphan, "elsewhere"));
    const QString Link = FreePartName(Dir.path());
    QVERIFY(QFile::link(OutsideOrphan, Link));
    const QString Folder = FreePartName(Dir.path());
    QVERIFY(QDir().mkdir(Folder));
    const QString Fifo = FreePartName(Dir.path());
    QVERIFY(::mkfifo(QFile::encodeName(Fifo).constData(), 0644) == 0);
    // And files of users.
    const QStringList Theirs = {"clip.mp3", "clip.part.mp3", ".tunelift-notes.txt"};
    for (const QString &Name : Theirs)
        QVERIFY(WriteFile(Dir.filePath(Name), Name.toUtf8()));

    QCOMPARE(SweepOrphanedParts(Dir.path()), 1);
    QVERIFY(!NameTaken(Orphan));
    QVERIFY(NameTaken(Held));
    QCOMPARE(Describe(Link), "link to " + OutsideOrphan);
    QCOMPARE(ReadAll(OutsideOrphan), QByteArray("elsewhere"));
    QVERIFY(QFileInfo(Folder).isDir());
    QVERIFY(NameTaken(Fifo));
    for (const QString &Name : Theirs)
        QCOMPARE(ReadAll(Dir.filePath(Name)), Name.toUtf8());

    // Once its owner is killed too, the held one goes as well.
    Living.kill();
    QVERIFY(Living.waitForFinished());
    QCOMPARE(SweepOrphanedParts(Dir.path()), 1);
    QVERIFY(!NameTaken(Held));
    // The file behind the link only looks like one of ours: it is a user's.
    QCOMPARE(SweepOrphanedParts(Outside.path()), 0);
    QCOMPARE(ReadAll(OutsideOrphan), QByteArray("elsewhere"));
}

void OutputFileTest::sweepKeepsLookAlikesAndSources()
{
    QTemporaryDir Dir;
    if (!KeepsMarks(Dir.path()))
        QSKIP("no extended attributes here: part files cannot be marked, nor swept");
    // A user's own file named exactly like a part file, and two orphans of
    // ours, one of which the user listed as a source.
    const QString Users = Dir.filePath(".tunelift-0123456789abcdef.part.mp3");
    QVERIFY(WriteFile(Users, "user's"));
    QStringList Orphans;
    for (int Each = 0; Each < 2; ++Each) {
        QProcess Killed;
        Orphans << StartHolder(Killed, Dir.path());
        QVERIFY(!Orphans.last().isEmpty());
        Killed.kill();
        QVERIFY(Killed.waitForFinished());
    }
    const QString Source = Orphans.first();

    FileSet Sources;
    Sources.Insert(*FileIdOf(Source));
    QCOMPARE(SweepOrphanedParts(Dir.path(), Sources), 1);
    QCOMPARE(ReadAll(Users), QByteArray("user's"));
    QVERIFY(NameTaken(Source));
    QVERIFY(!NameTaken(Orphans.last()));
}

void OutputFileTest::isPartFileName_data()
{
    QTemporaryDir Dir;
    const QString Name = QFileInfo(FreePartName(Dir.path())).fileName();
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("part file") << Name << true;
    QTest::newRow("not hidden") << Name.mid(1) << false;
    QTest::newRow("longer") << Name + ".txt" << false;
    QTest::newRow("prefixed") << "x" + Name << false;
    QTest::newRow("upper case") << Name.toUpper() << false;
    QTest::newRow("user's MP3") << "clip.mp3" << false;
    QTest::newRow("user's hidden file") << ".tunelift-notes.part.mp3" << false;
}

void OutputFileTest::isPartFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(IsPartFileName(name), matches);
}

void OutputFileTest::nameTaken_data()
{
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nothing") << Occupant::Nothing << false;
    QTest::newRow("file") << Occupant::File << true;
    QTest::newRow("dangling link") << Occupant::DanglingLink << true;
    QTest::newRow("link to a file") << Occupant::LinkToFile << true;
    QTest::newRow("folder") << Occupant::Folder << true;
}

void OutputFileTest::nameTaken()
{
    QFETCH(Occupant, occupant);
    QFETCH(bool, taken);
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("clip.mp3");
    QVERIFY(Occupy(Path, occupant, Dir.filePath("elsewhere.mp3")));
    QCOMPARE(NameTaken(Path), taken);
}

void OutputFileTest::checkSource_data()
{
    QTest::addColumn<QString>("make"); // file, link, dangling, folder, fifo or nothing
    QTest::addColumn<SourceProblem>("expected");
    QTest::newRow("regular file") << "file" << SourceProblem::None;
    QTest::newRow("link to a file") << "link" << SourceProblem::None;
    QTest::newRow("dangling link") << "dangling" << SourceProblem::NotRegularFile;
    QTest::newRow("missing") << "nothing" << SourceProblem::NotRegularFile;
    QTest::newRow("folder") << "folder" << SourceProblem::NotRegularFile;
    QTest::newRow("FIFO") << "fifo" << SourceProblem::NotRegularFile;
    QTest::newRow("device") << "device" << SourceProblem::NotRegularFile;
}

void OutputFileTest::checkSource()
{
    QFETCH(QString, make);
    QFETCH(SourceProblem, expected);
    QTemporaryDir Dir;
    QString Path = Dir.filePath("clip.mp4");
    const QString Video = Dir.filePath("video.mp4");
    QVERIFY(WriteFile(Video, "video"));
    if (make == "file")
        Path = Video;
    else if (make == "link")
        QVERIFY(QFile::link(Video, Path));
    else if (make == "dangling")
        QVERIFY(QFile::link(Dir.filePath("gone.mp4"), Path));
    else if (make == "folder")
        QVERIFY(QDir().mkdir(Path));
    else if (make == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(Path).constData(), 0644) == 0);
    else if (make == "device")
        Path = "/dev/null";
    QCOMPARE(CheckSource(Path), expected);
}

void OutputFileTest::checkSourceUndecodableNames_data()
{
    QTest::addColumn<QList<QByteArray>>("onDisk"); // raw names in one folder
    QTest::addColumn<QByteArray>("picked"); // the raw name the user picked
    QTest::addColumn<SourceProblem>("expected");

    const QByteArray Undecodable("clip\xff.mp4");
    const QByteArray OtherUndecodable("clip\xfe.mp4");
    const QByteArray Replacement("clip\xef\xbf\xbd.mp4"); // U+FFFD spelled out in UTF-8
    QTest::newRow("undecodable alone")
        << QList {Undecodable} << Undecodable << SourceProblem::NotRegularFile;
    QTest::newRow("two undecodable alike")
        << QList {Undecodable, OtherUndecodable} << Undecodable << SourceProblem::NotRegularFile;
    QTest::newRow("undecodable beside U+FFFD")
        << QList {Undecodable, Replacement} << Undecodable << SourceProblem::AmbiguousName;
    QTest::newRow("U+FFFD beside undecodable")
        << QList {Undecodable, Replacement} << Replacement << SourceProblem::AmbiguousName;
    QTest::newRow("U+FFFD alone") << QList {Replacement} << Replacement << SourceProblem::None;
    QTest::newRow("UTF-8 beside Latin-1 spelling")
        << QList {QByteArray("cl\xc3\xa9.mp4"), QByteArray("cl\xe9.mp4")}
        << QByteArray("cl\xc3\xa9.mp4") << SourceProblem::None;
}

void OutputFileTest::checkSourceUndecodableNames()
{
    QFETCH(QList<QByteArray>, onDisk);
    QFETCH(QByteArray, picked);
    QFETCH(SourceProblem, expected);
    QTemporaryDir Dir;
    const QByteArray Folder = QFile::encodeName(Dir.path()) + '/';
    // QTemporaryDir cannot name undecodable files to remove them.
    const auto RemoveRaw = qScopeGuard([&] {
        for (const QByteArray &Name : onDisk)
            ::unlink((Folder + Name).constData());
    });
    for (const QByteArray &Name : onDisk)
        QVERIFY(CreateRaw(Folder + Name));
    // What Qt hands over for the picked file: its name as decoded.
    QCOMPARE(CheckSource(QFile::decodeName(Folder + picked)), expected);
}

void OutputFileTest::converterOutput_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<bool>("holdsAudio");
    QTest::newRow("good clip") << Fixture::GoodClip << true;
    for (const Fixture Kind : DamagedFixtures())
        QTest::addRow("%s", qPrintable(FixtureFileName(Kind))) << Kind << false;
}

// The converter, run as the batch runs it into a part file, exits cleanly and
// writes a few hundred bytes on damaged media: only the audio check is left
// to tell those from a real MP3.
void OutputFileTest::converterOutput()
{
    QFETCH(Fixture, fixture);
    QFETCH(bool, holdsAudio);
    QTemporaryDir Dir;
    const QString Source = Dir.filePath(FixtureFileName(fixture));
    QVERIFY(MakeFixture(fixture, Source));
    auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);

    const ToolCommand Command = ConvertCommand(
        QStringLiteral(TUNELIFT_BUILD_DIR "/") + ToolFileName, Source, Part->Path());
    QProcess Converter;
    Converter.setProcessChannelMode(QProcess::MergedChannels);
    Converter.start(Command.Program, Command.Arguments);
    QVERIFY(Converter.waitForFinished(120000));
    const QByteArray Log = Converter.readAll().right(2000);
    QVERIFY2(Converter.exitStatus() == QProcess::NormalExit && Converter.exitCode() == 0,
             Log.constData());
    QVERIFY2(QFileInfo(Part->Path()).size() > 0, Log.constData());

    QCOMPARE(FileHoldsAudio(Part->Path()), holdsAudio);
    if (holdsAudio) {
        // The converter wrote into the file we created, so it is still ours to move.
        const QString Target = Dir.filePath("clip.mp3");
        QCOMPARE(Part->PublishAs(Target), PartFile::Publish::Moved);
        QVERIFY(FileHoldsAudio(Target));
    }
}

void OutputFileTest::sameFile_data()
{
    QTest::addColumn<bool>("fat");
    QTest::addColumn<QString>("first"); // made first
    QTest::addColumn<QString>("second"); // made unless there already, or linked to the first
    QTest::addColumn<bool>("same");
    for (const bool Fat : {false, true}) {
        const QString On = Fat ? "FAT: " : "plain: ";
        QTest::addRow("%s", qPrintable(On + "one name twice")) << Fat << "a.mp3"
                                                               << "a.mp3" << true;
        QTest::addRow("%s", qPrintable(On + "names that differ in case")) << Fat << "song.mp3"
                                                                          << "Song.MP3" << Fat;
        QTest::addRow("%s", qPrintable(On + "two files")) << Fat << "a.mp3"
                                                          << "b.mp3" << false;
    }
    QTest::newRow("plain: a hard link") << false << "a.mp3"
                                        << "link:b.mp3" << true;
}

// The one rule for "the same file" asks the folder, never the strings: on a
// FAT stick "Song.MP3" is "song.mp3", and FUSE makes up an inode number for
// each spelling of it.
void OutputFileTest::sameFile()
{
    QFETCH(bool, fat);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    const TestFolder Folder(fat);
    if (!Folder.Ready())
        QSKIP(qPrintable("no FAT file system here: " + Folder.Stick->MountError()));
    const QString Dir = Folder.Path();
    const auto Naming = AskFolderNaming(Dir);
    QVERIFY(Naming);
    QCOMPARE(Naming->FoldsCase, fat);
    QCOMPARE(EverythingIn(Dir), QStringList()); // the question left nothing behind

    const QString A = Dir + "/" + first;
    QVERIFY(WriteFile(A, "first"));
    const bool Link = second.startsWith("link:");
    const QString B = Dir + "/" + (Link ? second.mid(5) : second);
    if (Link)
        QVERIFY(::link(QFile::encodeName(A).constData(), QFile::encodeName(B).constData()) == 0);
    else if (!NameTaken(B))
        QVERIFY(WriteFile(B, "second"));
    const auto IdA = FileIdOf(A, *Naming);
    const auto IdB = FileIdOf(B, *Naming);
    QVERIFY(IdA && IdB);
    QCOMPARE(SameFile(*IdA, *IdB), same);
    FileSet Known;
    Known.Insert(*IdA);
    QCOMPARE(Known.Contains(IdB), same);
    QVERIFY(!Known.Contains(FileIdOf(Dir + "/nothing.mp3", *Naming)));
}

void OutputFileTest::askingNamingOpensNoFile_data()
{
    QTest::addColumn<bool>("fat");
    QTest::newRow("plain folder") << false;
    QTest::newRow("FAT") << true;
}

// On FUSE a file removed while open is only hidden (".fuse_hidden...") until
// its close is handled, at some later time: a question asked with a file
// could leave an entry on a FAT stick, where no mark tells it as ours. The
// folder is asked without opening any file there, so nothing can linger
// however loaded the machine is; the folder's own events tell, not timing.
void OutputFileTest::askingNamingOpensNoFile()
{
    QFETCH(bool, fat);
    const TestFolder Folder(fat);
    if (!Folder.Ready())
        QSKIP(qPrintable("no FAT file system here: " + Folder.Stick->MountError()));
    const QString Dir = Folder.Path();
    const int Watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(Watch >= 0);
    const auto Close = qScopeGuard([Watch] { ::close(Watch); });
    QVERIFY(::inotify_add_watch(Watch, QFile::encodeName(Dir).constData(), IN_CREATE | IN_OPEN)
            >= 0);

    const auto Naming = AskFolderNaming(Dir);
    QVERIFY(Naming);
    QCOMPARE(Naming->FoldsCase, fat);

    QStringList FilesTouched;
    alignas(inotify_event) char Events[64 * 1024];
    for (ssize_t Got; (Got = ::read(Watch, Events, sizeof Events)) > 0;) {
        for (ssize_t At = 0; At < Got;) {
            const auto *Event = reinterpret_cast<const inotify_event *>(Events + At);
            if (Event->len > 0 && !(Event->mask & IN_ISDIR))
                FilesTouched << QFile::decodeName(Event->name);
            At += ssize_t(sizeof(inotify_event) + Event->len);
        }
    }
    QCOMPARE(FilesTouched, QStringList());
    QCOMPARE(EverythingIn(Dir), QStringList());
}

void OutputFileTest::replaceOnlyARegularFile_data()
{
    QTest::addColumn<Occupant>("occupant");
    QTest::addColumn<PartFile::Publish>("expected");
    QTest::newRow("an earlier MP3") << Occupant::File << PartFile::Publish::Moved;
    QTest::newRow("a link to a file") << Occupant::LinkToFile << PartFile::Publish::Failed;
    QTest::newRow("a dangling link") << Occupant::DanglingLink << PartFile::Publish::Failed;
    QTest::newRow("a folder") << Occupant::Folder << PartFile::Publish::Failed;
}

// Replacing takes the place of an earlier MP3 itself: a link there stays a
// link, and the file it leads to stays as it was.
void OutputFileTest::replaceOnlyARegularFile()
{
    QFETCH(Occupant, occupant);
    QFETCH(PartFile::Publish, expected);
    QTemporaryDir Dir;
    const QString Target = Dir.filePath("clip.mp3");
    const QString Elsewhere = Dir.filePath("elsewhere.mp3");
    QVERIFY(Occupy(Target, occupant, Elsewhere));
    const QString Before = Describe(Target);
    auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);
    const QString PartPath = Part->Path();
    QVERIFY(WriteFile(PartPath, "our sound"));

    QCOMPARE(Part->ReplaceAs(Target), expected);
    if (expected == PartFile::Publish::Moved) {
        QCOMPARE(Describe(Target), "file our sound");
        QVERIFY(!NameTaken(PartPath));
    } else {
        QCOMPARE(Describe(Target), Before);
        QCOMPARE(ReadAll(PartPath), QByteArray("our sound"));
    }
    if (occupant == Occupant::LinkToFile)
        QCOMPARE(ReadAll(Elsewhere), QByteArray("someone else's file"));
}

void OutputFileTest::replaceKeepsModeAndAttributes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("read-only") << 0444;
    QTest::newRow("private") << 0600;
    QTest::newRow("shared") << 0664;
}

// An MP3 replaced keeps what the user set on the old one: its permission
// bits and its user attributes; the new sound is in it.
void OutputFileTest::replaceKeepsModeAndAttributes()
{
    QFETCH(int, mode);
    QTemporaryDir Dir;
    const QString Old = Dir.filePath("song.mp3");
    QVERIFY(WriteFile(Old, "old sound"));
    const bool Attributes = KeepsMarks(Dir.path());
    if (Attributes)
        QVERIFY(::setxattr(QFile::encodeName(Old).constData(), "user.xdg.tags", "live", 4, 0) == 0);
    QVERIFY(::chmod(QFile::encodeName(Old).constData(), mode_t(mode)) == 0);
    auto Part = PartFile::Create(Dir.path());
    QVERIFY(Part);
    QVERIFY(::write(Part->Descriptor(), "new sound", 9) == 9);
    Part->Unmark();
    QCOMPARE(Part->ReplaceAs(Old), PartFile::Publish::Moved);
    QCOMPARE(ReadAll(Old), QByteArray("new sound"));
    struct stat Info;
    QVERIFY(::stat(QFile::encodeName(Old).constData(), &Info) == 0);
    QCOMPARE(int(Info.st_mode & 07777), mode);
    if (!Attributes)
        QSKIP("no extended attributes here: the permission bits alone were checked");
    char Value[16] = {};
    QCOMPARE(::getxattr(QFile::encodeName(Old).constData(), "user.xdg.tags", Value, sizeof Value),
             ssize_t(4));
    QCOMPARE(QByteArray(Value), QByteArray("live"));
    QCOMPARE(::getxattr(QFile::encodeName(Old).constData(), "user.tunelift", Value, sizeof Value),
             ssize_t(-1));
}

void OutputFileTest::refusedNameHoweverWorded_data()
{
    QTest::addColumn<bool>("fat"); // else a folder that takes nothing at all
    QTest::addColumn<QString>("name");
    QTest::addColumn<PartFile::Publish>("expected");
    QTest::newRow("FAT through FUSE: a character FAT refuses")
        << true << "a?.mp3" << PartFile::Publish::NameRefused;
    QTest::newRow("FAT through FUSE: a name too long")
        << true << QString(300, 'x') + ".mp3" << PartFile::Publish::NameRefused;
    QTest::newRow("a folder that takes nothing, in the same words")
        << false << "a.mp3" << PartFile::Publish::Failed;
}

// fusefat says EPERM for a name FAT refuses, as an immutable folder does for
// any: the folder is asked with a harmless name, and the asking leaves
// nothing there.
void OutputFileTest::refusedNameHoweverWorded()
{
    QFETCH(bool, fat);
    QFETCH(QString, name);
    QFETCH(PartFile::Publish, expected);
    QTemporaryDir Plain;
    std::optional<FatFolder> Stick;
    QString Dir = Plain.filePath("locked");
    if (fat) {
        Stick.emplace(FatFolder::Driver::Fuse);
        if (!Stick->IsMounted())
            QSKIP(qPrintable("no FAT file system through FUSE here: " + Stick->MountError()));
        Dir = Stick->Path();
    }
    const QString From = (fat ? Dir : Plain.path()) + "/waiting.mp3";
    QVERIFY(WriteFile(From, "a whole MP3"));
    if (!fat) {
        QVERIFY(QDir().mkdir(Dir));
        if (!SetImmutable(Dir, true))
            QSKIP("no immutable folders here: it takes root and a file system that keeps the flag");
    }
    const auto Unlock = qScopeGuard([&] {
        if (!fat)
            SetImmutable(Dir, false);
    });
    const QStringList Before = EverythingIn(Dir);

    const auto Moved = ReserveThenRename(From, Dir + "/" + name);
    QVERIFY(Moved);
    QCOMPARE(*Moved, expected);
    QCOMPARE(EverythingIn(Dir), Before);
    QCOMPARE(ReadAll(From), QByteArray("a whole MP3"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], HoldPartMode) == 0)
        return HoldPart(QFile::decodeName(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], JudgeFolderMode) == 0)
        return PrintFolderVerdict(QFile::decodeName(argv[2]));
    QCoreApplication App(argc, argv);
    OutputFileTest Test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_outputfile.moc"
