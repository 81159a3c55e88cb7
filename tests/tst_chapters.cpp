// A video's chapters: one exact, well-named, well-tagged MP3 per chapter in a
// folder of its own, or one MP3 whose chapter list is valid and whose sound
// is never called cut short for a list that runs past it. Videos are made
// by Debian's ffmpeg with chapters from an ffmetadata file; what is on disk
// is read back by it too.

#include "chapterruns.h"
#include "chapters.h"
#include "recorder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Both the batch under test and the hand-typed command in withoutChaptersNothingChanges run this
// one program, so their MP3s can be compared byte for byte.
const QString Tool = TUNELIFT_BUILD_DIR "/trackmill.dll";

// Times are in seconds from the start of the video. MakeVideo writes them into a file, while
// cutAtChapters hands them straight to the cutting function. Rows fill a Mark by position, so the
// order of the fields matters.
struct Mark {
    double Start;
    double End;
    QString Title;
};
using Marks = QList<Mark>;

QString Escaped(QString Value)
{
    // The backslash has to come first: it is also what the other replacements insert, and done
    // later it would double theirs. "a=b" becomes "a\=b"; with the backslash last it would end as
    // "a\\=b", an escaped backslash and a bare equals sign.
    for (const QString Special : {"\\", "=", ";", "#", "\n"})
        Value.replace(Special, "\\" + Special);
    return Value;
}

// A video of Seconds of two-tone sound at 44.1 kHz (resampled for the MP3,
// so the cuts are made after resampling) with Chapters and a title.
bool MakeVideo(const QString &Path, double Seconds, const Marks &Chapters,
               const QString &Title = "A Concert", const QStringList &Extra = {})
{
    // The first line marks the format. Tags written before the first [CHAPTER] belong to the whole
    // video, those after it to that chapter, so the title must be added before the loop.
    QString Meta = ";FFMETADATA1\nartist=The Band\ngenre=Live\ndate=2024\n";
    // With an empty title the line is left out altogether, which is how a row gets a video without
    // a title tag.
    if (!Title.isEmpty())
        Meta += "title=" + Escaped(Title) + "\n";
    // In millionths of a second a start between two samples survives: 8.00051 becomes
    // START=8000510. Rounding, rather than truncating, keeps a product that lands just under a
    // whole number from losing one. A chapter without a title gets no title line.
    for (const Mark &M : Chapters)
        Meta += QString("[CHAPTER]\nTIMEBASE=1/1000000\nSTART=%1\nEND=%2\n")
                    .arg(qint64(std::llround(M.Start * 1e6)))
                    .arg(qint64(std::llround(M.End * 1e6)))
            + (M.Title.isEmpty() ? QString() : "title=" + Escaped(M.Title) + "\n");
    const QString MetaPath = Path + ".txt";
    QFile File(MetaPath);
    if (!File.open(QIODevice::WriteOnly) || File.write(Meta.toUtf8()) < 0)
        return false;
    // Closed before the converter starts, so that what is still buffered is on disk when the other
    // process reads it.
    File.close();
    const QString Length = QString::number(Seconds);
    // Input 0 is the stereo sound, 1 a small plain picture at five frames a second, 2 the metadata
    // file. The maps take streams from the first two and tags and chapters from the third. Extra
    // stands after the inputs and before Path, so its options apply to the output.
    return RunDebianFfmpeg(
        QStringList {"-y",
                     "-f",
                     "lavfi",
                     "-i",
                     "aevalsrc=0.3*sin(440*2*PI*t)|0.2*sin(660*2*PI*t):s=44100:d=" + Length,
                     "-f",
                     "lavfi",
                     "-i",
                     "color=s=64x48:r=5:d=" + Length,
                     "-i",
                     MetaPath,
                     "-map",
                     "0",
                     "-map",
                     "1",
                     "-map_metadata",
                     "2",
                     "-map_chapters",
                     "2",
                     "-c:a",
                     "aac",
                     "-c:v",
                     "mpeg4"}
        + Extra + QStringList {Path});
}

// What the converter reads of an MP3's tags and chapters.
VideoText TagsOf(const QString &Path)
{
    // The metadata goes to standard output and is caught in Text, so no file is left beside the
    // MP3. A failed run or text that cannot be read gives an empty VideoText.
    QByteArray Text;
    if (!RunDebianFfmpeg({"-i", Path, "-f", "ffmetadata", "-"}, &Text))
        return {};
    return ReadFfMetadata(Text).value_or(VideoText());
}

// Samples per channel a file decodes to at 48 kHz, as a gapless player plays it.
qint64 SampleCount(const QString &Path)
{
    // Two channels of two bytes make four bytes per sample, so one second is 192000 bytes and
    // counts as 48000. Forcing channels and rate makes a 44.1 kHz video and its 48 kHz MP3s
    // comparable. A failed run gives -1, which no real file can.
    QByteArray Pcm;
    if (!RunDebianFfmpeg(
            {"-i", Path, "-map", "0:a:0", "-ac", "2", "-ar", "48000", "-f", "s16le", "-"}, &Pcm))
        return -1;
    return Pcm.size() / 4;
}

// A copy of what the Recorder gathered, which outlives it. All of it stays empty when the batch
// did not finish, so tests read entries with value(0) and fail on a comparison rather than on a
// missing index.
struct Outcome {
    QStringList Said;
    QStringList Warnings;
    QList<HowMade> Made;
    int MostRuns = 0;
};

// Runs one batch from start to end and returns what it reported. The choices are set before Run,
// and nothing is read until Finish says the batch is over; if it does not finish in time, the
// Outcome is empty.
Outcome Convert(const QStringList &Sources, const QString &Out, const OutputChoices &Choices,
                int Jobs = 1, const QString &Converter = Tool)
{
    Recorder R(Jobs);
    R.Choices = Choices;
    R.Run(Converter, Sources, Out);
    if (!R.Finish(600000))
        return {};
    return {R.Said, R.Warnings, R.Made, R.MostRuns};
}

OutputChoices Splitting()
{
    // Everything but Marks keeps its default, so a test can change one more choice, such as Level
    // or WhenTaken, on the copy it gets.
    OutputChoices Choices;
    Choices.Marks = OutputChoices::Chapters::Split;
    return Choices;
}

} // namespace

// These let the types travel as columns of the test tables. They must stand at global scope,
// outside the unnamed namespace, and before the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(Marks)
Q_DECLARE_METATYPE(OutputChoices::Existing)
Q_DECLARE_METATYPE(OutputChoices::Chapters)

class ChaptersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and each test once for every row of
    // its _data slot. The order counts here: evenedOutKeepsChaptersApart reads the video that
    // replayGainPerChapterAndAlbum makes.
    void cutAtChapters_data();
    void cutAtChapters();
    void groupsShareTheSound();
    void oneMp3PerChapter_data();
    void oneMp3PerChapter();
    void noOrOneChapterGivesOneMp3_data();
    void noOrOneChapterGivesOneMp3();
    void chaptersOverTwoJobs();
    void threeHundredChapters();
    void replayGainPerChapterAndAlbum();
    void evenedOutKeepsChaptersApart();
    void failedOrCancelledLeavesNothing_data();
    void failedOrCancelledLeavesNothing();
    void aCoverThatCannotBeCarried();
    void anEarlierFolder_data();
    void anEarlierFolder();
    void oneMp3KeepsValidChapters_data();
    void oneMp3KeepsValidChapters();
    void realCutShortIsStillTold_data();
    void realCutShortIsStillTold();
    void withoutChaptersNothingChanges();

private:
    // Holds the videos for the whole run of the test program and is deleted with the test object.
    // Several tests make a video only if it is not here yet, so their rows share it; what is
    // converted goes to a fresh folder per test instead.
    QTemporaryDir Media;
};

// ---- Where the sound is cut

void ChaptersTest::cutAtChapters_data()
{
    // The chapters are in seconds, the expected cuts in samples at 48000 per second.
    QTest::addColumn<Marks>("tidy");
    QTest::addColumn<QList<qint64>>("from");
    QTest::addColumn<QStringList>("titles");
    // The first cut is at 0 although "a" starts at 2 s, so the sound before the first chapter is
    // not lost. The second is at 10 * 48000 = 480000.
    QTest::newRow("the first from the start")
        << Marks {{2, 10, "a"}, {10, 20, "b"}} << QList<qint64> {0, 480000}
        << QStringList {"a", "b"};
    // Only starts make cuts: "a" ends at 5 s, yet runs on to 8 * 48000 = 384000, so the three
    // seconds between belong to it.
    QTest::newRow("a gap belongs to the chapter before it")
        << Marks {{0, 5, "a"}, {8, 20, "b"}} << QList<qint64> {0, 384000}
        << QStringList {"a", "b"};
    // Here too the stated ends do not count: "a" stops at 8 s, where "b" starts, not at its own 12
    // s.
    QTest::newRow("overlaps: each starts where it starts")
        << Marks {{0, 12, "a"}, {8, 20, "b"}, {15, 30, "c"}} << QList<qint64> {0, 384000, 720000}
        << QStringList {"a", "b", "c"};
    // 5.00001 s is sample 240000.48, which rounds to 240000, where "b" starts as well. "b" would
    // have no samples at all, so it drops out.
    QTest::newRow("two on one sample: the later stands")
        << Marks {{0, 5, "a"}, {5, 9, "b"}, {5.00001, 9, "c"}} << QList<qint64> {0, 240000}
        << QStringList {"a", "c"};
    // 0.00001 s is sample 0.48 and rounds to 0, so "a" is left empty and "b" becomes the first and
    // only chapter.
    QTest::newRow("one on the first sample leaves the first nothing")
        << Marks {{0, 0.01, "a"}, {0.00001, 9, "b"}} << QList<qint64> {0}
        << QStringList {"b"};
    // 1.00001 s is sample 48000.48: the cut goes down to 48000, not up to the next whole sample.
    QTest::newRow("to the sample nearest its time")
        << Marks {{0, 1, "a"}, {1.00001, 2, "b"}} << QList<qint64> {0, 48000}
        << QStringList {"a", "b"};
}

void ChaptersTest::cutAtChapters()
{
    QFETCH(Marks, tidy);
    QFETCH(QList<qint64>, from);
    QFETCH(QStringList, titles);
    QList<VideoChapter> Chapters;
    for (const Mark &M : tidy)
        Chapters << VideoChapter {M.Start, M.End, M.Title};
    const QList<ChapterCut> Cuts = CutAtChapters(Chapters, 48000);
    QList<qint64> GotFrom;
    QStringList GotTitles;
    for (const ChapterCut &Cut : Cuts) {
        GotFrom << Cut.From;
        GotTitles << Cut.Chapter.Title;
    }
    // Whole lists are compared, so a cut too many or too few fails as surely as a wrong one.
    QCOMPARE(GotFrom, from);
    QCOMPARE(GotTitles, titles);
}

// Each chapter in one group, in order, every group holding some, none more
// than a run may write, the sound shared about evenly.
void ChaptersTest::groupsShareTheSound()
{
    // Cuts with blank chapters, spaced evenly: Even(3, 100) starts them at samples 0, 100 and 200.
    // The length of the last one follows only from the Total given with it.
    const auto Even = [](int Count, qint64 Each) {
        QList<ChapterCut> Cuts;
        for (int I = 0; I < Count; ++I)
            Cuts << ChapterCut {{}, I * Each};
        return Cuts;
    };
    // Total is the length of the whole sound in samples and Runs the number of runs to share it.
    // Ends holds, for each group, the index just past its last chapter: {6, 12} means chapters 0
    // to 5 and 6 to 11.
    struct Case {
        QList<ChapterCut> Cuts;
        qint64 Total;
        int Runs;
        QList<int> Ends;
    };
    QList<ChapterCut> Uneven = Even(4, 100);
    // The starts are now 0, 10, 200 and 300 of 400, so the lengths are 10, 190, 100 and 100. Two
    // groups of 200 samples each end at 2 and 4.
    Uneven[1].From = 10; // a short one, then long ones
    // Three chapters for eight runs give three groups, since a group may not be empty. Three
    // hundred may need more groups than the two runs asked for, because the limit per run comes
    // first.
    const QList<Case> Cases = {
        {Even(12, 100), 1200, 2, {6, 12}},
        {Even(12, 100), 1200, 4, {3, 6, 9, 12}},
        {Even(3, 100), 300, 8, {1, 2, 3}},
        {Uneven, 400, 2, {2, 4}},
        {Even(300, 10), 3000, 2, {64, 128, 150, 214, 278, 300}},
        {Even(2, 100), 200, 1, {2}},
    };
    for (const Case &C : Cases) {
        const QList<ChapterGroup> Groups = GroupChapters(C.Cuts, C.Total, C.Runs);
        QList<int> Ends;
        int First = 0;
        for (const ChapterGroup &G : Groups) {
            // Each group must begin where the one before it ended. Together with the last end
            // being the number of cuts, this proves that no chapter is left out or written twice.
            QCOMPARE(G.First, First);
            QVERIFY(G.End > G.First);
            QVERIFY(G.End - G.First <= MaxOutputs);
            Ends << G.End;
            First = G.End;
        }
        QCOMPARE(Ends.last(), int(C.Cuts.size()));
        // Exact ends are compared only when all the chapters would fit in one run. A longer list
        // is held to the rules in the loop above, whatever the limit is.
        if (C.Cuts.size() <= MaxOutputs)
            QCOMPARE(Ends, C.Ends);
    }
}

// ---- One MP3 per chapter

void ChaptersTest::oneMp3PerChapter_data()
{
    // Titles and starts describe the MP3s expected, one entry each, and so can be fewer than the
    // chapters put into the video.
    QTest::addColumn<QString>("ending");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<Marks>("chapters");
    QTest::addColumn<QString>("title"); // of the video
    QTest::addColumn<QStringList>("titles"); // the chapter MP3s'
    QTest::addColumn<QList<double>>("starts");

    QTest::newRow("MP4, titled") << "mp4" << 24.0
                                 << Marks {{0, 8, "Intro"}, {8, 16, "Song"}, {16, 24, "Outro"}}
                                 << "A Concert" << QStringList {"Intro", "Song", "Outro"}
                                 << QList<double> {0, 8, 16};
    // (Containers keep chapters in order: out of order is for the plain functions.)
    QTest::newRow("MKV, one untitled, no video title, between samples")
        << "mkv" << 24.0 << Marks {{0, 8, ""}, {8.00051, 16, "B"}, {16, 24, "C"}} << ""
        << QStringList {"Chapter 1", "B", "C"} << QList<double> {0, 8.00051, 16};
    // "Zero" has no length and gives no MP3. "Past" claims to end at 40 s in a video of 20 s but
    // starts inside it, so it stays. The half second before 12.5 s goes to "B".
    QTest::newRow("MP4, zero-length and past the end")
        << "mp4" << 20.0 << Marks {{0, 5, "A"}, {5, 5, "Zero"}, {5, 12, "B"}, {12.5, 40, "Past"}}
        << "A Concert" << QStringList {"A", "B", "Past"} << QList<double> {0, 5, 12.5};
    // The MP3s do not overlap even though the chapters do: "A" gets 0 to 8 s, "B" 8 to 15 s and
    // "C" the rest.
    QTest::newRow("MKV, overlapping") << "mkv" << 24.0
                                      << Marks {{0, 12, "A"}, {8, 20, "B"}, {15, 24, "C"}}
                                      << "A Concert" << QStringList {"A", "B", "C"}
                                      << QList<double> {0, 8, 15};
    const QString Long = QString(300, QChar(0x00e9)); // 600 bytes in UTF-8
    // Characters that cannot stand in a file name, marks that turn the reading direction, a title
    // far too long for a name, and two titles alike. The names have to cope with all of them,
    // while the title tags must still hold the text unchanged.
    QTest::newRow("MP4, hostile titles")
        << "mp4" << 25.0
        << Marks {{0, 5, "AC/DC: Live?"},
                  {5, 10, QString::fromUtf16(u"\u202Egnos\u202C\u200F")},
                  {10, 15, Long},
                  {15, 20, "Same"},
                  {20, 25, "Same"}}
        << "A Concert"
        << QStringList {"AC/DC: Live?", QString::fromUtf16(u"\u202Egnos\u202C\u200F"), Long, "Same",
                        "Same"}
        << QList<double> {0, 5, 10, 15, 20};
}

// The folder is named as the MP3 would be; its MP3s are numbered, titled
// and tagged as an album's tracks, and decoded one after another they give
// the whole sound: none lost or doubled at a boundary, each boundary on the
// sample nearest the chapter's start.
void ChaptersTest::oneMp3PerChapter()
{
    QFETCH(QString, ending);
    QFETCH(double, seconds);
    QFETCH(Marks, chapters);
    QFETCH(QString, title);
    QFETCH(QStringList, titles);
    QFETCH(QList<double>, starts);

    QTemporaryDir Out;
    // The row's name becomes part of the file name, which gives each row its own video in the
    // shared folder. A row name therefore must not contain a slash.
    const QString Video = Media.filePath(QString("split %1.%2").arg(QTest::currentDataTag(), ending));
    QVERIFY(MakeVideo(Video, seconds, chapters, title));
    const Outcome Got = Convert({Video}, Out.path(), Splitting());
    const QString Stem = QFileInfo(Video).completeBaseName();
    QCOMPARE(Got.Said, QStringList({"done 0 " + Stem, "finished 1/0 last kept"}));
    QCOMPARE(Got.Warnings, QStringList({""}));
    const QStringList Names = Got.Made.value(0).Chapters;
    // Must hold before the loop below, which uses one index for the names, the titles and the
    // starts.
    QCOMPARE(Names.size(), titles.size());
    // The folder and nothing else, its MP3s and nothing else.
    QCOMPARE(EverythingIn(Out.path()), QStringList({Stem}));
    const QString Folder = Out.filePath(Stem);
    // The names are reported in chapter order, so a sorted copy is what the folder's listing is
    // compared with.
    QCOMPARE(EverythingIn(Folder), [&] {
        QStringList Sorted = Names;
        Sorted.sort();
        return Sorted;
    }());

    // The samples of all MP3s before the current one, which is also where the current one starts
    // in the whole sound. In the row with a chapter at 8.00051 s, that is sample 384024.48, so the
    // first MP3 must decode to 384024 samples, give or take one.
    qint64 Decoded = 0;
    for (int I = 0; I < Names.size(); ++I) {
        const QString &Name = Names[I];
        // Numbers are at least two digits wide, so "01 - Intro.mp3". The bare "01.mp3" is allowed
        // too, for a title of which nothing can be used in a name.
        QVERIFY2(Name.startsWith(QString("%1").arg(I + 1, 2, 10, QChar('0')) + " - ")
                     || Name == QString("%1.mp3").arg(I + 1, 2, 10, QChar('0')),
                 qPrintable(Name));
        QVERIFY(Name.endsWith(".mp3"));
        QVERIFY2(!Name.contains('/') && !Name.contains('\\') && !Name.contains(QChar(0x202E))
                     && !Name.contains(QChar(0x200F)),
                 qPrintable(Name));
        // 255 is the usual limit for one file name on Linux, and it counts bytes, not characters:
        // the title of 300 letters takes 600 bytes, so its name has to be shortened.
        QVERIFY(Name.toUtf8().size() <= 255);
        const VideoText Tags = TagsOf(QDir(Folder).filePath(Name));
        QCOMPARE(Tags.Tags.value("title"), titles[I]);
        QCOMPARE(Tags.Tags.value("track"), QString("%1/%2").arg(I + 1).arg(Names.size()));
        // Without a title of its own, the video's file name without its ending serves as the
        // album.
        QCOMPARE(Tags.Tags.value("album"), title.isEmpty() ? Stem : title);
        QCOMPARE(Tags.Tags.value("artist"), QString("The Band"));
        QCOMPARE(Tags.Tags.value("genre"), QString("Live"));
        QVERIFY(Tags.Chapters.isEmpty());
        QVERIFY(!Tags.Tags.contains("major_brand"));
        // Where this chapter starts in the whole sound.
        QVERIFY2(std::llabs(Decoded - std::llround(starts[I] * 48000)) <= 1,
                 qPrintable(QString("chapter %1 starts at sample %2").arg(I + 1).arg(Decoded)));
        // Checked before it is added, because the -1 of a failed decoding would shift every later
        // start by a sample, which the tolerance could hide.
        const qint64 Count = SampleCount(QDir(Folder).filePath(Name));
        QVERIFY(Count > 0);
        Decoded += Count;
    }
    // Each start may be off by one sample, but the total may not: the MP3s together are exactly as
    // long as the video's sound.
    QCOMPARE(Decoded, SampleCount(Video));
}

void ChaptersTest::noOrOneChapterGivesOneMp3_data()
{
    QTest::addColumn<Marks>("chapters");
    QTest::newRow("none") << Marks {};
    QTest::newRow("one") << Marks {{0, 6, "All"}};
}

// Splitting is asked for, but with fewer than two chapters there is nothing to split: the result
// is a plain MP3 and no folder.
void ChaptersTest::noOrOneChapterGivesOneMp3()
{
    QFETCH(Marks, chapters);
    QTemporaryDir Out;
    const QString Video = Media.filePath(QString("few %1.mp4").arg(QTest::currentDataTag()));
    QVERIFY(MakeVideo(Video, 6, chapters));
    const Outcome Got = Convert({Video}, Out.path(), Splitting());
    const QString Mp3 = QFileInfo(Video).completeBaseName() + ".mp3";
    QCOMPARE(Got.Said, QStringList({"done 0 " + Mp3, "finished 1/0 last kept"}));
    QVERIFY(Got.Made.value(0).Chapters.isEmpty());
    QCOMPARE(EverythingIn(Out.path()), QStringList({Mp3}));
    // The single chapter is not dropped either; it stays in the MP3's own chapter list.
    QCOMPARE(TagsOf(Out.filePath(Mp3)).Chapters.size(), chapters.size());
}

// Twelve chapters over two runs at once: the same exact sound.
void ChaptersTest::chaptersOverTwoJobs()
{
    Marks Twelve;
    // From the second on, each chapter starts 12 ms after the one before it ends. The second
    // starts at 3.012 s, sample 144576, which is 125.5 MP3 frames of 1152 samples, so that cut
    // falls in the middle of a frame.
    for (int I = 0; I < 12; ++I)
        Twelve << Mark {I * 3.0 + (I ? 0.012 : 0), (I + 1) * 3.0, QString("Part %1").arg(I + 1)};
    const QString Video = Media.filePath("twelve.mp4");
    QVERIFY(MakeVideo(Video, 36, Twelve));
    QTemporaryDir Out;
    const Outcome Got = Convert({Video}, Out.path(), Splitting(), 2);
    QCOMPARE(Got.Said, QStringList({"done 0 twelve", "finished 1/0 last kept"}));
    // Shows that two runs really were going at once; otherwise the test would say nothing about
    // joins between MP3s of different runs.
    QCOMPARE(Got.MostRuns, 2);
    const QStringList Names = Got.Made.value(0).Chapters;
    QCOMPARE(Names.size(), 12);
    QCOMPARE(Names.first(), QString("01 - Part 1.mp3"));
    QCOMPARE(Names.last(), QString("12 - Part 12.mp3"));
    qint64 Decoded = 0;
    for (int I = 0; I < 12; ++I) {
        QVERIFY(std::llabs(Decoded - std::llround(Twelve[I].Start * 48000)) <= 1);
        Decoded += SampleCount(Out.filePath("twelve/" + Names[I]));
    }
    QCOMPARE(Decoded, SampleCount(Video));
}

// More chapters than one run writes at once: runs one after another, the
// numbers three digits wide, the sound still whole.
void ChaptersTest::threeHundredChapters()
{
    Marks Many;
    // Chapters of 0.2 s are 9600 samples, not a whole number of MP3 frames. Every seventh,
    // beginning with the first, has no title, which is why the first MP3 is named "Chapter 1" and
    // the second "Verse 2".
    for (int I = 0; I < 300; ++I)
        Many << Mark {I * 0.2, (I + 1) * 0.2, I % 7 ? QString("Verse %1").arg(I + 1) : QString()};
    const QString Video = Media.filePath("many.mkv");
    QVERIFY(MakeVideo(Video, 60, Many));
    QTemporaryDir Out;
    const Outcome Got = Convert({Video}, Out.path(), Splitting(), 2);
    QCOMPARE(Got.Said, QStringList({"done 0 many", "finished 1/0 last kept"}));
    const QStringList Names = Got.Made.value(0).Chapters;
    QCOMPARE(Names.size(), 300);
    QCOMPARE(Names[0], QString("001 - Chapter 1.mp3"));
    QCOMPARE(Names[1], QString("002 - Verse 2.mp3"));
    QCOMPARE(Names[299], QString("300 - Verse 300.mp3"));
    QCOMPARE(EverythingIn(Out.filePath("many")).size(), 300);
    QCOMPARE(TagsOf(Out.filePath("many/" + Names[299])).Tags.value("track"), QString("300/300"));
    // Each start is measured from the beginning of the video, not from the chapter before, so
    // small errors cannot add up unseen over 300 chapters.
    qint64 Decoded = 0;
    for (int I = 0; I < 300; ++I) {
        QVERIFY(std::llabs(Decoded - std::llround(Many[I].Start * 48000)) <= 1);
        Decoded += SampleCount(Out.filePath("many/" + Names[I]));
    }
    QCOMPARE(Decoded, SampleCount(Video));
}

// Each chapter has its own track gain; all share the album's.
void ChaptersTest::replayGainPerChapterAndAlbum()
{
    // The tone has an amplitude of 0.5 for six seconds and 0.05 after that, a factor of ten or 20
    // dB. The backslashes keep the commas inside the expression, where the filter parser would
    // otherwise split it. FLAC stores the levels without loss.
    const QString Video = Media.filePath("loud and soft.mkv");
    QVERIFY(RunDebianFfmpeg(
        {"-y", "-f", "lavfi", "-i",
         "aevalsrc=if(lt(t\\,6)\\,0.5\\,0.05)*sin(440*2*PI*t):s=48000:d=12", "-i",
         [&] {
             // This runs while the argument list is being built, so the file exists before the
             // converter starts. Leaving the lambda destroys F, which closes the file and writes
             // out what was buffered.
             const QString Meta = Media.filePath("loud and soft.txt");
             QFile F(Meta);
             F.open(QIODevice::WriteOnly);
             F.write(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=6000\n"
                     "title=Loud\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=6000\nEND=12000\n"
                     "title=Soft\n");
             return Meta;
         }(),
         "-map_chapters", "1", "-c:a", "flac", Video}));
    OutputChoices Choices = Splitting();
    Choices.Level = OutputChoices::Loudness::ReplayGain;
    QTemporaryDir Out;
    const Outcome Got = Convert({Video}, Out.path(), Choices);
    QCOMPARE(Got.Said, QStringList({"done 0 loud and soft", "finished 1/0 last kept"}));
    const VideoText Loud = TagsOf(Out.filePath("loud and soft/01 - Loud.mp3"));
    const VideoText Soft = TagsOf(Out.filePath("loud and soft/02 - Soft.mp3"));
    // Takes the number before the first space, so "-3.20 dB" gives -3.2. A missing tag would give
    // 0, hence the two checks that the tags are there.
    const auto Db = [](const VideoText &Tags, const char *Key) {
        return Tags.Tags.value(Key).section(' ', 0, 0).toDouble();
    };
    QVERIFY(Loud.Tags.contains("replaygain_track_gain"));
    QVERIFY(Soft.Tags.contains("replaygain_track_gain"));
    // 20 dB apart as recorded, so their gains are.
    QVERIFY(std::abs(Db(Soft, "replaygain_track_gain") - Db(Loud, "replaygain_track_gain") - 20) < 1);
    QCOMPARE(Loud.Tags.value("replaygain_album_gain"), Soft.Tags.value("replaygain_album_gain"));
    // Two missing tags would also compare as equal, so one of them must be shown to hold
    // something.
    QVERIFY(!Loud.Tags.value("replaygain_album_gain").isEmpty());
    QCOMPARE(Loud.Tags.value("replaygain_album_peak"), Soft.Tags.value("replaygain_album_peak"));
}

namespace {

// The root mean square of a file's sound in dB, over [From, To) seconds.
double LevelOf(const QString &Path, double From, double To)
{
    // Mixed down to one channel, so each sample is two bytes. The result is relative to a single
    // sample step, not to full scale: only the difference between two levels means anything. A
    // failed run gives 0.
    QByteArray Pcm;
    if (!RunDebianFfmpeg({"-i", Path, "-ac", "1", "-ar", "48000", "-f", "s16le", "-"}, &Pcm))
        return 0;
    const auto *Samples = reinterpret_cast<const qint16 *>(Pcm.constData());
    const qsizetype Count = Pcm.size() / 2;
    double Sum = 0;
    qsizetype N = 0;
    // An end beyond the sound is cut back to the last sample, and N counts what was really added,
    // so the mean stays right for a short file.
    for (qsizetype I = qsizetype(From * 48000); I < qMin(Count, qsizetype(To * 48000)); ++I, ++N)
        Sum += double(Samples[I]) * Samples[I];
    // Ten times the logarithm of the mean square equals twenty times that of its root. With no
    // samples the divisor is 1, and the small addend keeps silence at -90 dB instead of minus
    // infinity.
    return 10 * std::log10(Sum / qMax<qsizetype>(N, 1) + 1e-9);
}

} // namespace

// Evened out, the video gets one gain: a quiet chapter stays as much
// quieter than a loud one as it was.
void ChaptersTest::evenedOutKeepsChaptersApart()
{
    const QString Video = Media.filePath("loud and soft.mkv");
    QVERIFY(QFile::exists(Video)); // made by replayGainPerChapterAndAlbum
    OutputChoices Choices = Splitting();
    Choices.Level = OutputChoices::Loudness::Even;
    QTemporaryDir Out;
    const Outcome Got = Convert({Video}, Out.path(), Choices, 2);
    QCOMPARE(Got.Said, QStringList({"done 0 loud and soft", "finished 1/0 last kept"}));
    // Each chapter lasts six seconds; measuring from 1 to 5 keeps clear of the boundary where the
    // level jumps.
    const double Loud = LevelOf(Out.filePath("loud and soft/01 - Loud.mp3"), 1, 5);
    const double Soft = LevelOf(Out.filePath("loud and soft/02 - Soft.mp3"), 1, 5);
    // Had each chapter been evened out by itself, both would be about equally loud and the
    // difference near 0 instead of 20.
    QVERIFY2(std::abs(Loud - Soft - 20) < 1, qPrintable(QString("%1 dB apart").arg(Loud - Soft)));
}

// ---- Together or not at all

void ChaptersTest::failedOrCancelledLeavesNothing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("a chapter run fails") << false;
    QTest::newRow("cancelled mid-way") << true;
}

void ChaptersTest::failedOrCancelledLeavesNothing()
{
    QFETCH(bool, cancel);
    Marks Six;
    // Four minutes of sound in all, so that the runs have work to do when they are killed or
    // cancelled. Both rows use the same video.
    for (int I = 0; I < 6; ++I)
        Six << Mark {I * 40.0, (I + 1) * 40.0, QString("Part %1").arg(I + 1)};
    const QString Video = Media.filePath("six.mp4");
    if (!QFile::exists(Video))
        QVERIFY(MakeVideo(Video, 240, Six));
    QTemporaryDir Work, Out;
    // The real converter, but a run that writes chapters fails once it has begun.
    const QString Failing = Work.filePath("trackmill.dll");
    // The script looks for "asegment" in its arguments. With it, the real converter runs for a
    // second, is killed, and an error and exit code 1 follow; every other run is handed over
    // unchanged by exec. Both places marked %1 are filled by the one arg call.
    QVERIFY(WriteFile(Failing, QString("#!/bin/sh\ncase \"$*\" in *asegment*) "
                                       "%1 \"$@\" & sleep 1; kill $!; "
                                       "echo 'Error while filtering: Cannot allocate memory' >&2; "
                                       "exit 1;; esac\nexec %1 \"$@\"\n")
                                   .arg(Tool)
                                   .toUtf8()));
    // The batch starts this file as a program, so its owner needs the right to execute it.
    QFile::setPermissions(Failing, QFile::permissions(Failing) | QFile::ExeOwner);
    // Convert would only return after the end, but here the batch must be reached while it is
    // still running.
    Recorder R(2);
    R.Choices = Splitting();
    R.Run(cancel ? Tool : Failing, {Video}, Out.path());
    if (cancel) {
        // Waits until two runs are going side by side, then a little longer, so that the
        // cancelling meets work under way rather than runs just started.
        QVERIFY(QTest::qWaitFor([&R] { return R.Batch->RunningProcessIds().size() == 2; }, 60000));
        QTest::qWait(300);
        R.Batch->Cancel();
    }
    QVERIFY(R.Finish(120000));
    // A failure is reported for the row first, while a cancelled batch reports nothing for it and
    // goes straight to the final count.
    QCOMPARE(R.Said.first(), cancel ? QString("finished 0/0 1 cancelled") : QString("failed 0"));
    // Nothing, not even hidden, once the killed runs are gone.
    QVERIFY(QTest::qWaitFor([&] { return EverythingIn(Out.path()).isEmpty(); }, 10000));
}

// A damaged cover picture never costs the chapters: they are made again
// without it, and the row says so.
void ChaptersTest::aCoverThatCannotBeCarried()
{
    // The video is damaged below, so it is made in a folder of its own, away from those the tests
    // share.
    QTemporaryDir In, Out;
    const QString Cover = In.filePath("cover.jpg");
    QVERIFY(RunDebianFfmpeg(
        {"-y", "-f", "lavfi", "-i", "testsrc=size=64x64", "-frames:v", "1", Cover}));
    const QString Meta = In.filePath("meta.txt");
    QVERIFY(WriteFile(Meta, ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\n"
                            "title=One\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\n"
                            "title=Two\n"));
    const QString Video = In.filePath("chaptered cover.mp4");
    // The picture is copied, not encoded again, so its JPEG bytes stand in the MP4 as they are and
    // can be found there. The disposition makes it a cover instead of a video track.
    QVERIFY(RunDebianFfmpeg({"-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "sine=d=2",
                             "-i",
                             Cover,
                             "-i",
                             Meta,
                             "-map",
                             "0",
                             "-map",
                             "1",
                             "-map_chapters",
                             "2",
                             "-c:a",
                             "aac",
                             "-c:v",
                             "copy",
                             "-disposition:v:0",
                             "attached_pic",
                             "-f",
                             "mp4",
                             Video}));
    // The picture's bytes past its start marker overwritten, as a bad copy leaves them.
    QByteArray Bytes = ReadAll(Video);
    // Looks for the start of a JPEG after the "covr" box that holds the cover. The first two bytes
    // stay and the next 300 are replaced by as many, so the file keeps its length and all
    // positions stored in it still fit.
    const qsizetype Jpeg = Bytes.indexOf("\xff\xd8\xff", Bytes.indexOf("covr"));
    QVERIFY(Jpeg > 0 && Jpeg + 302 < Bytes.size());
    Bytes.replace(Jpeg + 2, 300, QByteArray(300, 'Z'));
    QVERIFY(WriteFile(Video, Bytes));
    const Outcome Got = Convert({Video}, Out.path(), Splitting());
    QCOMPARE(Got.Said, QStringList({"done 0 chaptered cover", "finished 1/0 last kept"}));
    QCOMPARE(Got.Warnings, QStringList({"The cover picture could not be carried; the MP3 has none."}));
    // Both chapters are there in spite of the failed cover, and the warning is given once for the
    // row, not per MP3.
    QCOMPARE(Got.Made.value(0).Chapters, QStringList({"01 - One.mp3", "02 - Two.mp3"}));
}

void ChaptersTest::anEarlierFolder_data()
{
    // The rule applies to the second of two conversions into the same folder. The last two columns
    // are the first thing that one reports and everything then found there.
    QTest::addColumn<OutputChoices::Existing>("rule");
    QTest::addColumn<QString>("earlier"); // what is there: "ours", "damaged", "foreign"
    QTest::addColumn<QString>("said");
    QTest::addColumn<QStringList>("there");
    using E = OutputChoices::Existing;
    QTest::newRow("number") << E::Number << "ours" << "done 0 three(1)"
                            << QStringList {"three", "three(1)"};
    QTest::newRow("skip a whole one") << E::Skip << "ours" << "there 0 three"
                                      << QStringList {"three"};
    // An MP3 cut to half its size makes the folder incomplete, so it does not count as already
    // done; it is left alone and the new one gets a number.
    QTest::newRow("skip past a damaged one") << E::Skip << "damaged" << "done 0 three(1)"
                                             << QStringList {"three", "three(1)"};
    QTest::newRow("replace ours") << E::Replace << "ours" << "done 0 three"
                                  << QStringList {"three"};
    // One file that was not made by the conversion is enough for the folder to be kept, even when
    // replacing is asked for.
    QTest::newRow("never replace a user's folder")
        << E::Replace << "foreign" << "done 0 three(1)" << QStringList {"three", "three(1)"};
}

// A second run decides on the folder as on an MP3: a new name, the earlier
// one kept, or swapped for the new one, but only one Tunelift made.
void ChaptersTest::anEarlierFolder()
{
    QFETCH(OutputChoices::Existing, rule);
    QFETCH(QString, earlier);
    QFETCH(QString, said);
    QFETCH(QStringList, there);
    const QString Video = Media.filePath("three.mp4");
    if (!QFile::exists(Video))
        QVERIFY(MakeVideo(Video, 9, {{0, 3, "A"}, {3, 6, "B"}, {6, 9, "C"}}));
    QTemporaryDir Out;
    // The first conversion makes the folder "three" that the row then leaves as it is, damages or
    // adds to.
    QCOMPARE(Convert({Video}, Out.path(), Splitting()).Said.value(0), QString("done 0 three"));
    const QString First = Out.filePath("three/01 - A.mp3");
    const QByteArray Before = ReadAll(First);
    if (earlier == "damaged") {
        QFile Cut(First);
        QVERIFY(Cut.resize(Before.size() / 2));
    } else if (earlier == "foreign") {
        QVERIFY(WriteFile(Out.filePath("three/notes.txt"), "mine"));
    }
    OutputChoices Choices = Splitting();
    Choices.WhenTaken = rule;
    const Outcome Got = Convert({Video}, Out.path(), Choices);
    QCOMPARE(Got.Said.value(0), said);
    QCOMPARE(EverythingIn(Out.path()), there);
    if (earlier == "foreign")
        QCOMPARE(ReadAll(Out.filePath("three/notes.txt")), QByteArray("mine"));
    // After a replacement the folder holds just the three new MP3s, with nothing left over from
    // the swap.
    if (rule == OutputChoices::Existing::Replace && earlier == "ours")
        QCOMPARE(EverythingIn(Out.filePath("three")),
                 QStringList({"01 - A.mp3", "02 - B.mp3", "03 - C.mp3"}));
}

// ---- Chapters kept in one MP3

void ChaptersTest::oneMp3KeepsValidChapters_data()
{
    // Four chapters go in and three are expected, because the one without length is dropped.
    QTest::addColumn<OutputChoices::Chapters>("marks");
    QTest::addColumn<int>("kept");
    QTest::newRow("kept, as by default") << OutputChoices::Chapters::Keep << 3;
    QTest::newRow("left out") << OutputChoices::Chapters::None << 0;
}

// A list that runs past the sound is clipped to it, a zero-length chapter
// goes, and the stated length it stretched calls nothing cut short; the
// container's bookkeeping is no tag, the video's own tags are.
void ChaptersTest::oneMp3KeepsValidChapters()
{
    QFETCH(OutputChoices::Chapters, marks);
    QFETCH(int, kept);
    const QString Video = Media.filePath("past the end.mp4");
    if (!QFile::exists(Video))
        QVERIFY(MakeVideo(Video, 10, {{0, 3, "A"}, {3, 3, "Zero"}, {3, 8, "B"}, {8, 30, "C"}}));
    QTemporaryDir Out;
    OutputChoices Choices;
    Choices.Marks = marks;
    const Outcome Got = Convert({Video}, Out.path(), Choices);
    QCOMPARE(Got.Said, QStringList({"done 0 past the end.mp3", "finished 1/0 last kept"}));
    QCOMPARE(Got.Warnings, QStringList({""}));
    const VideoText Tags = TagsOf(Out.filePath("past the end.mp3"));
    QCOMPARE(Tags.Chapters.size(), kept);
    // The entries are looked at only when chapters are expected. "B" in second place shows that
    // "Zero" between "A" and "B" is gone, and the end of "C" has come down from 30 s to that of
    // the sound.
    if (kept) {
        QCOMPARE(Tags.Chapters.last().Title, QString("C"));
        QVERIFY(Tags.Chapters.last().End <= 10.1);
        QCOMPARE(Tags.Chapters[1].Title, QString("B"));
    }
    QCOMPARE(Tags.Tags.value("title"), QString("A Concert"));
    QCOMPARE(Tags.Tags.value("artist"), QString("The Band"));
    // An MP4 states these about its own format, and ffmpeg lists them among the tags; in an MP3
    // they would mean nothing.
    for (const char *Bookkeeping : {"major_brand", "minor_version", "compatible_brands"})
        QVERIFY2(!Tags.Tags.contains(Bookkeeping), Bookkeeping);
}

void ChaptersTest::realCutShortIsStillTold_data()
{
    QTest::addColumn<OutputChoices::Chapters>("marks");
    QTest::addColumn<Marks>("chapters");
    QTest::addColumn<QString>("made");
    // Half the file holds roughly the first 15 s, so "C", from 20 s on, has no sound at all.
    const Marks Thirds {{0, 10, "A"}, {10, 20, "B"}, {20, 30, "C"}};
    QTest::newRow("chapters kept") << OutputChoices::Chapters::Keep << Thirds << "cut short.mp3";
    // A chapter past the sound's real end has no sound: one MP3 instead.
    QTest::newRow("one MP3 per chapter, one without sound")
        << OutputChoices::Chapters::Split << Thirds << "cut short.mp3";
    // With "B" starting at 10 s, both chapters have some sound, so the folder is made and only its
    // last MP3 is short.
    QTest::newRow("one MP3 per chapter, the last cut short")
        << OutputChoices::Chapters::Split << Marks {{0, 10, "A"}, {10, 30, "B"}} << "cut short";
}

// A copy cut short, its chapters ending where the video said it ends, is
// still told: the sound track's own stated length is the whole video's.
void ChaptersTest::realCutShortIsStillTold()
{
    QFETCH(OutputChoices::Chapters, marks);
    QFETCH(Marks, chapters);
    QFETCH(QString, made);
    QTemporaryDir In, Out;
    const QString Whole = In.filePath("whole.mp4");
    // With faststart the index of the MP4 comes before the sound. The first half of the file can
    // therefore still be opened and still states the full 30 s; with the index at the end, the cut
    // would remove it.
    QVERIFY(MakeVideo(Whole, 30, chapters, "A Concert", {"-movflags", "+faststart"}));
    const QString Cut = In.filePath("cut short.mp4");
    const QByteArray Bytes = ReadAll(Whole);
    QVERIFY(WriteFile(Cut, Bytes.left(Bytes.size() / 2)));
    OutputChoices Choices;
    Choices.Marks = marks;
    const Outcome Got = Convert({Cut}, Out.path(), Choices);
    QCOMPARE(Got.Said.value(0), "done 0 " + made);
    // The warning has to name the full length, 30 s, which only the index still knows.
    QVERIFY2(Got.Warnings.value(0).contains("of 0:30"), qPrintable(Got.Warnings.value(0)));
    QCOMPARE(EverythingIn(Out.path()), QStringList({made}));
}

// A video without chapters or bookkeeping gives the MP3 the plain command gives.
void ChaptersTest::withoutChaptersNothingChanges()
{
    const QString Video = Media.filePath("plain.mkv");
    QVERIFY(RunDebianFfmpeg(
        {"-y", "-f", "lavfi", "-i", "sine=d=4", "-metadata", "title=Plain", "-c:a", "aac", Video}));
    QTemporaryDir Out;
    QCOMPARE(Convert({Video}, Out.path(), OutputChoices()).Said.value(0), QString("done 0 plain.mp3"));
    QProcess Plain;
    Plain.start(Tool, {"-i", Video, "-y", "-acodec", "libmp3lame", "-ac", "2", "-ar", "48000",
                       Out.filePath("by hand.mp3")});
    QVERIFY(Plain.waitForFinished(60000) && Plain.exitCode() == 0);
    // The files must match byte for byte, so any option or tag added for videos with chapters that
    // leaked into the ordinary case would show here.
    QCOMPARE(ReadAll(Out.filePath("plain.mp3")), ReadAll(Out.filePath("by hand.mp3")));
}

// Gives a main with an application object but no windows, so the tests run without a display.
QTEST_GUILESS_MAIN(ChaptersTest)
#include "tst_chapters.moc"
