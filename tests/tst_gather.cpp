// Which videos the terminal mode's arguments name, on a small real tree.

#include "gather.h"
#include "names.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder shown a second time elsewhere, for as long as the object lives.
class BindMount
{
public:
    BindMount(const QString &Folder, const QString &Where)
        : Where(QFile::encodeName(Where))
        , Mounted(::mount(QFile::encodeName(Folder).constData(), this->Where.constData(), nullptr,
                          MS_BIND, nullptr)
                  == 0)
    { }
    // A failed mount leaves nothing to undo. MNT_DETACH takes the mount out of the tree at once
    // even if something still holds it open, so the next row finds the folder free.
    ~BindMount()
    {
        if (Mounted)
            ::umount2(Where.constData(), MNT_DETACH);
    }
    // A copy would unmount the same place a second time when it is destroyed.
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    // Has to be declared before Mounted: members are initialised in declaration order, and the
    // mount call reads this->Where.
    const QByteArray Where;
    const bool Mounted;
};

// Sources as "video => output folder", both relative to Root, so a table
// row reads like the tree.
QStringList Described(const QList<PlannedSource> &Sources, const QString &Root)
{
    // The slash is part of the prefix so that a sibling doesn't match: with Root "/tmp/t",
    // "/tmp/t/mp3" becomes "mp3" while "/tmp/t2/x" stays whole. Root itself stays absolute too.
    const auto Relative = [&](const QString &Path) {
        return Path.startsWith(Root + QLatin1Char('/')) ? Path.mid(Root.size() + 1) : Path;
    };
    QStringList Lines;
    // Keeps the order of Sources, so comparing the lines checks the order as well as the contents.
    for (const PlannedSource &Planned : Sources)
        Lines << Relative(Planned.Source) + QStringLiteral(" => ") + Relative(Planned.OutputDir);
    return Lines;
}

} // namespace

// initTestCase builds one tree that the later tests share, and makes Root the current folder so
// that the tables can use relative paths. Qt Test runs the slots in declaration order, each _data
// function before its test, so rows may use Root.
class GatherTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Temporary;
    QString Root; // canonical, as the current folder reads
    QString WasCurrent;

    // Makes an empty file and the folders above it. An existing file is just truncated, so
    // bindMountedFolders can call this for each row. A failed check returns from this helper only:
    // the failure is recorded, but the caller goes on.
    void Make(const QString &RelativePath)
    {
        const QString Path = Root + QLatin1Char('/') + RelativePath;
        QVERIFY(QDir().mkpath(QFileInfo(Path).path()));
        QFile File(Path);
        QVERIFY2(File.open(QIODevice::WriteOnly), qPrintable(Path));
    }

    // Target is stored as written and resolved from the link's own folder, not from Root:
    // "../b.mp4" in videos/sub means videos/b.mp4. It need not exist, but the link must not exist
    // yet.
    void Link(const QString &Target, const QString &RelativePath)
    {
        const QByteArray Path = QFile::encodeName(Root + QLatin1Char('/') + RelativePath);
        QCOMPARE(::symlink(QFile::encodeName(Target).constData(), Path.constData()), 0);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void videoNames_data();
    void videoNames();
    void gather_data();
    void gather();
    void bindMountedFolders_data();
    void bindMountedFolders();
};

void GatherTest::initTestCase()
{
    QVERIFY(Temporary.isValid());
    // Resolved because a temporary folder may itself lie behind a link; Described could then not
    // strip Root from paths built on the current folder.
    Root = QFileInfo(Temporary.path()).canonicalFilePath();
    for (const char *Name :
         {"videos/b.mp4", "videos/a.avi", "videos/A.AVI", "videos/C.flv", "videos/clip.Mov",
          "videos/notes.txt", "videos/.hidden.mp4", "videos/alpha/m.mp4", "videos/sub/x.mpg",
          "videos/Été/clip ünï.MP4", "videos/Été/deeper/z.vob", "videos/.secret/y.mp4",
          "videos/out/old.mp4", "videos/empty/readme.txt", "single.txt", "elsewhere/e.mp4"})
        Make(QString::fromUtf8(Name));
    // Links to folders are never followed: one back up to videos, one out of the tree.
    Link(QStringLiteral(".."), QStringLiteral("videos/sub/back"));
    Link(QStringLiteral("../elsewhere"), QStringLiteral("videos/linked"));
    // A second name for videos/b.mp4. Whichever of the two is met first is the one the tables
    // expect.
    Link(QStringLiteral("../b.mp4"), QStringLiteral("videos/sub/b-link.mp4"));
    // Has a video's name but no file behind it; a walk is expected to pass over it without
    // reporting it.
    Link(QStringLiteral("nowhere.mp4"), QStringLiteral("videos/dangling.mp4"));
    Link(QStringLiteral("nowhere"), QStringLiteral("dangling"));
    Link(QStringLiteral("videos/out"), QStringLiteral("outlink"));
    // The one inside videos has a video's name but is no regular file, so no row expects it as a
    // source.
    for (const QString &Fifo : {QStringLiteral("fifo"), QStringLiteral("videos/fifo.mp4")})
        QCOMPARE(::mkfifo(QFile::encodeName(Root + QLatin1Char('/') + Fifo).constData(), 0600), 0);

    // Names from an old camera and a Windows archive: bytes that are not UTF-8.
    const QByteArray Latin = QFile::encodeName(Root) + "/latin";
    // The parent comes first, since mkdir makes one level only. The system calls take the bytes as
    // they are, with no detour through QString.
    for (const QByteArray &Folder : {Latin,
                                     Latin
                                         + "/M\xfc"
                                           "nchen"})
        QCOMPARE(::mkdir(Folder.constData(), 0755), 0);
    // The literal is split after \xdf because the "e" that follows is a hex digit and would be
    // read as part of the escape. A failed open hands -1 to close, which fails as well, so one
    // comparison covers both calls.
    for (const QByteArray &File : {Latin + "/bad\xff.mp4",
                                   Latin
                                       + "/M\xfc"
                                         "nchen/Stra\xdf"
                                         "e.avi"})
        QCOMPARE(::close(::open(File.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644)), 0);

    WasCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Root));
}

void GatherTest::cleanupTestCase()
{
    // Leaves the tree before Temporary deletes it.
    QDir::setCurrent(WasCurrent);
    // rm works on names as bytes, so it can delete those that may not survive a conversion to
    // QString and back.
    QProcess::execute("rm", {"-rf", Root + "/latin"});
}

void GatherTest::videoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    for (const char *Name : {"a.mp4", "a.avi", "a.mpeg", "a.mpg", "a.mov", "a.divx", "a.vob",
                             "a.flv", "CLIP.MP4", "clip.DivX", "two.dots.Vob"})
        QTest::newRow(Name) << QString::fromUtf8(Name) << true;
    // Near misses: other extensions, a video extension that isn't last, no dot at all, a trailing
    // space, and the empty name.
    for (const char *Name : {"a.mp3", "a.mkv", "a.mp4.txt", "amp4", "mp4", "a.mp4 ", ""})
        QTest::newRow(Name) << QString::fromUtf8(Name) << false;
}

void GatherTest::videoNames()
{
    QFETCH(QString, name);
    QTEST(IsVideoName(name), "video");
}

void GatherTest::gather_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("skipped");

    // Sorted without regard to case, so C.flv stands between b.mp4 and clip.Mov. The text file,
    // the hidden video, the dangling link and the fifo are absent.
    const QStringList OwnVideos {
        "videos/A.AVI => videos/out", "videos/a.avi => videos/out",    "videos/b.mp4 => videos/out",
        "videos/C.flv => videos/out", "videos/clip.Mov => videos/out",
    };
    QTest::newRow("a folder's own videos")
        << QStringList {"videos"} << "videos/out" << false << OwnVideos << QStringList {};
    // A folder's own videos come before those of its subfolders. The path below the named folder
    // is repeated under the output: videos/Été/deeper gives videos/out/Été/deeper. old.mp4 is
    // missing because it lies in the output folder itself, and .secret is not entered.
    QTest::newRow("a folder and its subfolders, rebuilt under the output")
        << QStringList {"videos"} << "videos/out" << true
        << OwnVideos
            + QStringList {"videos/alpha/m.mp4 => videos/out/alpha",
                           "videos/sub/x.mpg => videos/out/sub",
                           "videos/Été/clip ünï.MP4 => videos/out/Été",
                           "videos/Été/deeper/z.vob => videos/out/Été/deeper"}
        << QStringList {};
    // outlink leads to videos/out, so old.mp4 must still be left out, yet the planned folders keep
    // the name outlink instead of the link's target.
    QTest::newRow("output spelt otherwise and reached through a link")
        << QStringList {Root + "/videos/"} << "./outlink/" << true
        << QStringList {"videos/A.AVI => outlink",
                        "videos/a.avi => outlink",
                        "videos/b.mp4 => outlink",
                        "videos/C.flv => outlink",
                        "videos/clip.Mov => outlink",
                        "videos/alpha/m.mp4 => outlink/alpha",
                        "videos/sub/x.mpg => outlink/sub",
                        "videos/Été/clip ünï.MP4 => outlink/Été",
                        "videos/Été/deeper/z.vob => outlink/Été/deeper"}
        << QStringList {};
    QTest::newRow("an output folder not made yet, inside the tree")
        << QStringList {"videos/Été"} << "videos/Été/new" << true
        << QStringList {"videos/Été/clip ünï.MP4 => videos/Été/new",
                        "videos/Été/deeper/z.vob => videos/Été/new/deeper"}
        << QStringList {};
    // b.mp4 is named directly, through a link, through its folder and with a leading "./", but
    // counts once, ahead of the rest of its folder.
    QTest::newRow("named twice, taken at the first place")
        << QStringList {"videos/b.mp4", "videos/sub/b-link.mp4", "videos", "./videos/b.mp4"}
        << "mp3" << false
        << QStringList {"videos/b.mp4 => mp3", "videos/A.AVI => mp3", "videos/a.avi => mp3",
                        "videos/C.flv => mp3", "videos/clip.Mov => mp3"}
        << QStringList {};
    // The argument that first reaches a video also sets its output folder: x.mpg goes to mp3, not
    // mp3/sub. b-link.mp4 stands for b.mp4, which is therefore missing later. Here videos/out is
    // an ordinary folder, so old.mp4 is taken.
    QTest::newRow("a subfolder before its parent keeps the first place")
        << QStringList {"videos/sub", "videos/alpha", "videos"} << "mp3" << true
        << QStringList {"videos/sub/b-link.mp4 => mp3",
                        "videos/sub/x.mpg => mp3",
                        "videos/alpha/m.mp4 => mp3",
                        "videos/A.AVI => mp3",
                        "videos/a.avi => mp3",
                        "videos/C.flv => mp3",
                        "videos/clip.Mov => mp3",
                        "videos/out/old.mp4 => mp3/out",
                        "videos/Été/clip ünï.MP4 => mp3/Été",
                        "videos/Été/deeper/z.vob => mp3/Été/deeper"}
        << QStringList {};
    // The name rules hold for what a walk finds, not for what is named: a text file, a hidden
    // video and a hidden folder are all accepted.
    QTest::newRow("files named are taken whatever their name")
        << QStringList {"single.txt", "videos/.hidden.mp4", "videos/.secret"} << "mp3" << true
        << QStringList {"single.txt => mp3", "videos/.hidden.mp4 => mp3",
                        "videos/.secret/y.mp4 => mp3"}
        << QStringList {};
    // Made by NameFromSystem from the same bytes as on disk, so the rows need not know how such
    // names are represented in a QString.
    const QString Bad = NameFromSystem("latin/bad\xff.mp4");
    const QString Munich = NameFromSystem("latin/M\xfc"
                                          "nchen");
    QTest::newRow("names that are not UTF-8, in a tree")
        << QStringList {"latin"} << "mp3" << true
        << QStringList {Bad + " => mp3",
                        Munich
                            + NameFromSystem("/Stra\xdf"
                                             "e.avi")
                            + " => mp3/"
                            + NameFromSystem("M\xfc"
                                             "nchen")}
        << QStringList {};
    QTest::newRow("a name that is not UTF-8, named")
        << QStringList {Bad} << "mp3" << false << QStringList {Bad + " => mp3"} << QStringList {};
    // Six arguments but five reports: videos/empty is a folder without videos, which yields
    // nothing and is no error. The empty argument is reported with nothing before the colon.
    QTest::newRow("neither a file nor a folder")
        << QStringList {"missing", "fifo", "dangling", "videos/empty", "", "single.txt/x"} << "mp3"
        << true << QStringList {}
        << QStringList {"missing: no such file or folder", "fifo: not a file or folder",
                        "dangling: not a file or folder", ": no such file or folder",
                        "single.txt/x: no such file or folder"};
}

void GatherTest::gather()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(bool, recursive);
    // QDir::System adds the fifo and the dangling link to the listing.
    const QStringList Before = QDir(Root).entryList(QDir::AllEntries | QDir::System);
    const bool OutputWasThere = QFileInfo::exists(output);

    const Gathered Found = GatherSources(arguments, output, recursive);
    QTEST(Described(Found.Sources, Root), "sources");
    QStringList Skipped;
    for (const SkippedArgument &Skip : Found.Skipped)
        Skipped << Skip.Argument + ": " + SkipReason(Skip.What);
    QTEST(Skipped, "skipped");
    QCOMPARE(QDir(Root).entryList(QDir::AllEntries | QDir::System), Before);
    // Planning must not create the output folder. The listing of Root shows only its top level, so
    // this check is the one that would notice videos/Été/new being made.
    QCOMPARE(QFileInfo::exists(output), OutputWasThere);
}

void GatherTest::bindMountedFolders_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("sources");
    // real and view hold the same m.mp4; it is expected once, under real.
    QTest::newRow("a folder seen again is gone into once")
        << "mp3" << QStringList {"bound/real/m.mp4 => mp3/real"};
    // The output, bound/view, is the same folder as bound/real, so real is left out too and no
    // source remains.
    QTest::newRow("the output folder under another path is left out")
        << "bound/view" << QStringList {};
}

// A bind mount gives a folder a second path that no link betrays.
void GatherTest::bindMountedFolders()
{
    QFETCH(QString, output);
    Make(QStringLiteral("bound/real/m.mp4"));
    QVERIFY(QDir(Root).mkpath(QStringLiteral("bound/view")));
    // Mounted only once both folders exist, and unmounted when the function returns, by a skip or
    // a failed check too, so each row starts without it.
    const BindMount Mount(Root + QStringLiteral("/bound/real"),
                          Root + QStringLiteral("/bound/view"));
    if (!Mount.Mounted)
        QSKIP("no bind mount here (it takes root)");
    // Makes sure the video really shows at the second path; otherwise the first row would pass
    // without testing anything.
    QVERIFY(QFile::exists(Root + QStringLiteral("/bound/view/m.mp4")));

    const Gathered Found = GatherSources({QStringLiteral("bound")}, output, true);
    QTEST(Described(Found.Sources, Root), "sources");
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(GatherTest)
#include "tst_gather.moc"
