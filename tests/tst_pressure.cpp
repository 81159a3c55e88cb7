// Nothing false under pressure: a full disk, a co-writer swapping names in
// the output folder, files that are not what they say, look-alike names, and
// names that do not depend on how many files convert at once.

#include "commands.h"
#include "damaged.h"
#include "mp3file.h"
#include "names.h"
#include "recorder.h"
#include "standin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString RealConverter = QStringLiteral(TUNELIFT_BUILD_DIR "/") + ToolFileName;

// Seconds of test picture and tone in MP4, made by the converter.
bool MakeClip(const QString &Path, int Seconds)
{
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG,
                    {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc=size=160x120:rate=10:duration=%1").arg(Seconds), "-f",
                     "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(Seconds),
                     Path});
    return Converter.waitForFinished(120000) && Converter.exitCode() == 0;
}

// The file names each row got, "-" for a row that failed.
QStringList NamesGiven(const Recorder &R)
{
    QStringList Names;
    for (const QString &Line : R.Said)
        if (Line.startsWith("done ") || Line.startsWith("failed "))
            Names << (Line.startsWith("done ") ? Line.section(' ', 2) : "-");
    return Names;
}

} // namespace

class PressureTest : public QObject
{
    Q_OBJECT

    QTemporaryDir In;

private slots:
    void writeCutOffIsNeverConverted_data();
    void writeCutOffIsNeverConverted();
    void fullDiskWithTheRealConverter();
    void linkSwappedInAtThePartName();
    void playlistDisguisedAsVideoIsRefused();
    void cutShortIsKeptAndSaidSo_data();
    void cutShortIsKeptAndSaidSo();
    void guessedLengthIsNoCut();
    void lookAlikesSurviveTheSweep();
    void namesDoNotDependOnJobs();
    void nameTooLongForTheFolder();
};

void PressureTest::writeCutOffIsNeverConverted_data()
{
    QTest::addColumn<QString>("convert");
    QTest::addColumn<QString>("reason");
    // The converter exits 0 after each of these. Its LAME header counts the
    // bytes it meant to write, which a cut-off file falls short of.
    const QString CutOff = "head -c 1500 \"$mp3\" > \"$target\"; ";
    QTest::newRow("trailer not written on a full disk") << CutOff
            + "echo \"Error writing trailer of $target: No space left on device\" >&2; "
              "echo \"Error closing file $target: No space left on device\" >&2"
                                                        << "The disk is full.";
    QTest::newRow("full disk after another write error") << CutOff
            + "echo 'av_interleaved_write_frame(): Input/output error' >&2; "
              "echo \"Error writing trailer of $target: No space left on device\" >&2"
                                                         << "The disk is full.";
    QTest::newRow("closing failed") << CutOff
            + "echo \"Error closing file $target: "
              "Input/output error\" >&2"
                                    << "The MP3 could not be written completely.";
    QTest::newRow("cut off without a word") << CutOff << "The MP3 could not be written completely.";
    QTest::newRow("less on disk than it reported")
        << "cat \"$mp3\" > \"$target\"; printf 'size=     900kB time=00:00:00.30 "
           "bitrate= 1k\\n' >&2"
        << "The MP3 could not be written completely.";
}

void PressureTest::writeCutOffIsNeverConverted()
{
    QFETCH(QString, convert);
    QFETCH(QString, reason);
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, convert);
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath("clip.mp4"))}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "finished 0/1"}));
    QCOMPARE(ReasonText(R.Failures.first().Reason), reason);
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void PressureTest::fullDiskWithTheRealConverter()
{
    SmallDisk Disk(64);
    if (!Disk.IsMounted())
        QSKIP(qPrintable("no small file system to fill: " + Disk.MountError()));
    // Two at once, each hitting the wall: neither is called converted.
    const QString First = In.filePath("first.mp4"), Second = In.filePath("second.mp4");
    QVERIFY(MakeClip(First, 10) && MakeClip(Second, 10));
    Recorder R(2);
    R.Run(RealConverter, {First, Second}, Disk.Path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "failed 1", "finished 0/2"}));
    for (const RowFailure &Why : R.Failures) {
        QCOMPARE(Why.Reason.What, RowReason::DiskFull);
        QCOMPARE(ReasonText(Why.Reason), "The disk is full.");
    }
    QCOMPARE(EverythingIn(Disk.Path()), QStringList());
}

void PressureTest::linkSwappedInAtThePartName()
{
    QTemporaryDir Tools, Out, Home;
    const QString Flag = Tools.filePath("swapped");
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe,
                                      "while [ ! -e '" + Flag
                                          + "' ]; do sleep 0.05; done; "
                                            "cat \"$mp3\" > \"$target\"");
    const QString Precious = Home.filePath("thesis.odt");
    QVERIFY(WriteFile(Precious, "years of work"));
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath("clip.mp4"))}, Out.path());

    // Another user of a shared folder renames our fresh part file away and
    // leaves a link to the user's own file in its place.
    QTRY_COMPARE(PartFilesIn(Out.path()).size(), 1);
    const QString Part = PartFilesIn(Out.path()).first();
    QVERIFY(QFile::rename(Part, Out.filePath("stolen")));
    QVERIFY(QFile::link(Precious, Part));
    QVERIFY(WriteFile(Flag, {}));
    QVERIFY(R.Finish());

    QCOMPARE(ReadAll(Precious), QByteArray("years of work"));
    // What was written went to the file we created, wherever its name went.
    QCOMPARE(ReadAll(Out.filePath("stolen")), ReadAll(TinyMp3()));
    QCOMPARE(R.Said, QStringList({"failed 0", "finished 0/1"}));
    QVERIFY(!QFile::exists(Out.filePath("clip.mp3")));
    QCOMPARE(QFileInfo(Part).symLinkTarget(), Precious);
}

void PressureTest::playlistDisguisedAsVideoIsRefused()
{
    QTemporaryDir Media, Out;
    const QString Playlist = Media.filePath(FixtureFileName(Fixture::PlaylistAsVideo));
    QVERIFY(MakeFixture(Fixture::PlaylistAsVideo, Playlist));
    FileOpenWatch Segment(PlaylistSegmentPath(Playlist));
    QVERIFY(Segment.IsWatching());

    Recorder R(1);
    R.Run(RealConverter, {Playlist}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"failed 0", "finished 0/1"}));
    QVERIFY2(
        ReasonText(R.Failures.first().Reason).startsWith("It is not in a video or sound format"),
        qPrintable(ReasonText(R.Failures.first().Reason)));
    QVERIFY(!Segment.WasOpened());
    QCOMPARE(EverythingIn(Out.path()), QStringList());
}

void PressureTest::cutShortIsKeptAndSaidSo_data()
{
    QTest::addColumn<Fixture>("kind");
    QTest::addColumn<bool>("warned");
    for (const Fixture Kind : CutShortFixtures())
        QTest::newRow(qPrintable("cut short: " + FixtureFileName(Kind))) << Kind << true;
    // Real files state their length roughly; those are not warned about.
    for (const Fixture Kind : RoughDurationFixtures())
        QTest::newRow(qPrintable("rough length: " + FixtureFileName(Kind))) << Kind << false;
}

void PressureTest::cutShortIsKeptAndSaidSo()
{
    QFETCH(Fixture, kind);
    QFETCH(bool, warned);
    QTemporaryDir Media, Out;
    const QString Source = Media.filePath(FixtureFileName(kind));
    QVERIFY(MakeFixture(kind, Source));
    Recorder R(1);
    R.Run(RealConverter, {Source}, Out.path());
    QVERIFY(R.Finish());
    const QString Mp3 = ChangeExtension(FixtureFileName(kind), ".mp3");
    // The MP3 holds what the video holds, so it is kept either way.
    QCOMPARE(R.Said.first(), "done 0 " + Mp3);
    QVERIFY(FileHoldsAudio(Out.filePath(Mp3)));
    const QString Warning = R.Warnings.first();
    if (warned) {
        QCOMPARE(R.Said.last(), "finished 0/0 1 cut short last kept");
        QVERIFY2(Warning.startsWith("The sound ends at 0:04.") && Warning.endsWith(" of 0:10.0."),
                 qPrintable(Warning));
    } else {
        QCOMPARE(R.Said.last(), "finished 1/0 last kept");
        QVERIFY2(Warning.isEmpty(), qPrintable(Warning));
    }
}

void PressureTest::guessedLengthIsNoCut()
{
    // Raw AAC states no length: the converter guesses one from the bit rate
    // of its first frames, here silence, and says so: five minutes for 20 s.
    QTemporaryDir Media, Out;
    const QString Source = Media.filePath("song.aac");
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG,
                    {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "aevalsrc=if(lt(t\\,5)\\,0\\,random(0)-0.5):d=20", "-c:a", "aac", Source});
    QVERIFY(Converter.waitForFinished(60000) && Converter.exitCode() == 0);
    Recorder R(1);
    R.Run(RealConverter, {Source}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList({"done 0 song.mp3", "finished 1/0 last kept"}));
    QVERIFY2(R.Warnings.first().isEmpty(), qPrintable(R.Warnings.first()));
}

void PressureTest::lookAlikesSurviveTheSweep()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    // A user's own file, and a video the user listed, both named like ours.
    const QString Users = Out.filePath(".tunelift-0123456789abcdef.part.mp3");
    const QString Listed = Out.filePath(".tunelift-fedcba9876543210.part.mp3");
    QVERIFY(WriteFile(Users, "mine"));
    QVERIFY(WriteFile(Listed, "a video"));
    Recorder R(1);
    R.Run(Tool, {Listed}, Out.path());
    QVERIFY(R.Finish());
    QCOMPARE(ReadAll(Users), QByteArray("mine"));
    QCOMPARE(ReadAll(Listed), QByteArray("a video"));
}

void PressureTest::namesDoNotDependOnJobs()
{
    QTemporaryDir Tools;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    QStringList Sources;
    for (const char *Name : {"bad-a/clip.mp4", "b/clip.mp4", "slow-c/clip.mp4", "bad-d/x.mp4",
                             "e/x.mp4", "slow-f/x.mp4", "g/clip.mp4"})
        Sources << Touch(In.filePath(Name));
    const QStringList OneAtATime
        = {"-", "clip.mp3", "clip(1).mp3", "-", "x.mp3", "x(1).mp3", "clip(2).mp3"};
    for (const int Jobs : {1, 3}) {
        QTemporaryDir Out;
        Recorder R(Jobs);
        R.Run(Tool, Sources, Out.path());
        QVERIFY(R.Finish());
        QCOMPARE(NamesGiven(R), OneAtATime);
    }
}

void PressureTest::nameTooLongForTheFolder()
{
    QTemporaryDir Tools, Out;
    const QString Tool = WriteStandIn(Tools.path(), TenSecondProbe, ByNameConverter);
    // The longest name the folder takes is free for no "(n)" to be added.
    const QString Stem(251, 'a');
    QVERIFY(WriteFile(Out.filePath(Stem + ".mp3"), "older"));
    Recorder R(1);
    R.Run(Tool, {Touch(In.filePath(Stem + ".mp4"))}, Out.path());
    QVERIFY(R.Finish());
    // Shortened before its "(n)", never thrown away for its name.
    const QString Fitted = QString(248, 'a') + "(1).mp3";
    QCOMPARE(R.Said, QStringList({"done 0 " + Fitted, "finished 1/0 last kept"}));
    QVERIFY(FileHoldsAudio(Out.filePath(Fitted)));
    QCOMPARE(ReadAll(Out.filePath(Stem + ".mp3")), QByteArray("older"));
}

QTEST_GUILESS_MAIN(PressureTest)
#include "tst_pressure.moc"
