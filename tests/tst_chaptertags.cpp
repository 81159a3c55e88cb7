// A video's chapters carried into its MP3: the converter's text of them
// read, and the MP3's ID3v2 tag made right after a real conversion, then
// read back by TagLib, by a strict walker of our own, by the converter, and
// the sound decoded before and after.

#include "chapters.h"
#include "commands.h"
#include "mp3tags.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <taglib/attachedpictureframe.h>
#include <taglib/chapterframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tableofcontentsframe.h>
#include <taglib/textidentificationframe.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

// Times compared exactly.
bool operator==(const VideoChapter &A, const VideoChapter &B)
{
    // No tolerance here, so an expected time has to be written as the division the reader makes:
    // 270001 / 90000.0 matches, while a rounded 3.00001 does not.
    return A.Start == B.Start && A.End == B.End && A.Title == B.Title;
}

// QCOMPARE calls this for a mismatch and frees the text with delete[], hence qstrdup. Seventeen
// significant digits tell two different doubles apart, so a difference in the last bit still
// prints as two different numbers.
char *toString(const VideoChapter &One)
{
    return qstrdup(qPrintable(QStringLiteral("[%1, %2] %3")
                                  .arg(One.Start, 0, 'g', 17)
                                  .arg(One.End, 0, 'g', 17)
                                  .arg(One.Title)));
}

namespace {

// The program under test: it makes the MP3s, in Convert, and reads their chapters back, in
// ProbedChapters. The videos and the decoded sound come from TUNELIFT_FFMPEG instead.
const QString Tool = TUNELIFT_BUILD_DIR "/trackmill.dll";

// A chapter in whole milliseconds, as the MP3's frames hold it.
struct Mark {
    qint64 Start = 0;
    qint64 End = 0; // past the sound's end: the test clips it to the sound
    QString Title;
    bool operator==(const Mark &Other) const
    {
        return Start == Other.Start && End == Other.End && Title == Other.Title;
    }
};
using Marks = QList<Mark>;

// What QCOMPARE shows of a chapter that differs.
char *toString(const Mark &One)
{
    // Titles are cut to 30 characters because some fixtures have titles of over 200. Two titles
    // that differ further on, such as Long and Long + "2", therefore print alike.
    return qstrdup(qPrintable(
        QStringLiteral("[%1, %2] %3").arg(One.Start).arg(One.End).arg(One.Title.left(30))));
}

// True only for a program that started, ended by itself in time and returned 0. A caller that
// passes Err takes over the error text and with it the reporting: the warning below is then left
// out.
bool Run(const QString &Program, const QStringList &Arguments, QByteArray *Out = nullptr,
         QByteArray *Err = nullptr)
{
    QProcess Process;
    Process.start(Program, Arguments);
    // Waits at most 300000 ms, five minutes. While waiting, QProcess reads both pipes into its own
    // buffers, so a program that writes megabytes to standard output, as in Decoded, does not
    // stall on a full pipe.
    const bool Done
        = Process.waitForFinished(300000) && Process.exitStatus() == QProcess::NormalExit;
    if (Out)
        *Out = Process.readAllStandardOutput();
    const QByteArray Said = Process.readAllStandardError();
    if (Err)
        *Err = Said;
    if (Done && Process.exitCode() != 0 && !Err)
        qWarning("%s: %s", qPrintable(Program), Said.constData());
    return Done && Process.exitCode() == 0;
}

// -loglevel error leaves just the errors for Run to warn with, and -y replaces a file of the same
// name without a question that nobody could answer here.
bool Ffmpeg(const QStringList &Arguments, QByteArray *Out = nullptr)
{
    return Run(TUNELIFT_FFMPEG,
               QStringList {"-hide_banner", "-loglevel", "error", "-y"} + Arguments, Out);
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Puts a backslash before the five bytes that mean something in the converter's metadata text, so
// "a=b" becomes "a\=b". Going through UTF-8 byte by byte works because the bytes of a multi-byte
// character are 0x80 or above and match none of the five.
QByteArray Escaped(const QString &Text)
{
    QByteArray Bytes;
    for (const char C : Text.toUtf8()) {
        if (QByteArray("=;#\\\n").contains(C))
            Bytes += '\\';
        Bytes += C;
    }
    return Bytes;
}

// The converter's text of tags and chapters; Extra: more global tags.
QByteArray FfMetadata(const Marks &Chapters, const QByteArray &Extra = {})
{
    // Global tags stand before the first [CHAPTER], since keys after that line belong to the
    // chapter; Extra is therefore added here and not at the end. The ReplayGain line is a tag that
    // tidying must keep, which convertedTag checks.
    QByteArray Text = ";FFMETADATA1\ntitle=Quiet Song\nartist=Somebody\ncomment=Recorded live\n"
                      "REPLAYGAIN_TRACK_GAIN=-3.20 dB\n"
        + Extra;
    for (const Mark &One : Chapters) {
        // With a time base of 1/1000 a Mark's milliseconds go in unconverted.
        Text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + QByteArray::number(One.Start)
            + "\nEND=" + QByteArray::number(One.End) + "\n";
        // An untitled chapter gets no title line at all, rather than an empty one.
        if (!One.Title.isEmpty())
            Text += "title=" + Escaped(One.Title) + "\n";
    }
    return Text;
}

// Seconds of picture and tone in Container with Chapters (and the tags
// above, as far as the container keeps them), and a cover picture when asked.
bool MakeVideo(const QString &Path, const QString &Container, const Marks &Chapters, bool Cover,
               int Seconds = 3)
{
    const QString Meta = Path + ".txt";
    QFile File(Meta);
    // What other programs' FLVs carry in their script data, beside the
    // converter's own.
    const QByteArray Injected = Container == "flv"
        ? "metadatacreator=Yet Another Metadata Injector\nhasKeyframes=true\ncanSeekToEnd=true\n"
        : "";
    if (!File.open(QIODevice::WriteOnly) || File.write(FfMetadata(Chapters, Injected)) < 0)
        return false;
    // Closed first, so that the buffered text is in the file when the converter opens it.
    File.close();
    const QString Length = QString::number(Seconds);
    // The order of the inputs fixes their numbers: 0 the picture, 1 the tone, 2 the metadata text
    // and, when asked for, 3 the cover. The options further down name them by these numbers, so a
    // new input belongs at the end.
    QStringList Arguments {"-f", "lavfi", "-i", "testsrc=s=64x48:r=5:d=" + Length,
                           "-f", "lavfi", "-i", "sine=f=440:d=" + Length,
                           "-i", Meta};
    if (Cover)
        Arguments << "-f"
                  << "lavfi"
                  << "-i"
                  << "color=red:s=32x32:d=0.1";
    // Naming the streams turns off the converter's own choice, which would take a single video
    // stream and so leave one of the two pictures out.
    Arguments << "-map"
              << "0:v"
              << "-map"
              << "1:a";
    // In the output the cover is the second video stream, hence the :1 in its codec and
    // disposition. attached_pic marks it as a cover rather than a moving picture.
    if (Cover)
        Arguments << "-map"
                  << "3:v"
                  << "-c:v:1"
                  << "png"
                  << "-disposition:v:1"
                  << "attached_pic";
    // Tags and chapters both come from input 2. -f names the container outright, because a path
    // like "flv.video" says nothing about the format.
    Arguments << "-c:v:0"
              << "libx264"
              << "-c:a" << (Container == "avi" ? "mp3" : "aac") << "-map_metadata"
              << "2"
              << "-map_chapters"
              << "2"
              << "-f" << Container << Path;
    return Ffmpeg(Arguments);
}

// The real converter's run, with the options the program gives it.
bool Convert(const QString &Source, const QString &Mp3, OutputChoices::Id3 Version)
{
    // An output option counts for the output named after it, so the target is taken off the end,
    // the version added and the target put back. V24 adds nothing and relies on the converter's
    // default.
    QStringList Arguments = ConvertCommand(Tool, Source, Mp3).Arguments;
    const QString Target = Arguments.takeLast();
    if (Version == OutputChoices::Id3::V23)
        Arguments << "-id3v2_version"
                  << "3";
    return Run(Tool, Arguments << Target);
}

// Raw 16-bit samples without a header, so the byte count alone gives the length. A decode that
// yields nothing gives an empty array, and two of those would compare equal; convertedTag
// therefore checks that the first one is not empty.
QByteArray Decoded(const QString &Mp3)
{
    QByteArray Samples;
    Ffmpeg({"-i", Mp3, "-f", "s16le", "-"}, &Samples);
    return Samples;
}

// Hands TidyMp3Tag an open descriptor and closes it afterwards. Flags lets failureLeavesFile pass
// one that cannot be written to. A file that will not open counts as Failed too.
TagTidied Tidy(const QString &Path, const TagTidying &How, int Flags = O_RDWR)
{
    const int Descriptor = open(QFile::encodeName(Path).constData(), Flags);
    if (Descriptor < 0)
        return TagTidied::Failed;
    const TagTidied Result = TidyMp3Tag(Descriptor, How);
    close(Descriptor);
    return Result;
}

// --- A strict reader of our own: sizes by the version's rule, frames that
// chain exactly, tables of contents whose counts match their entries.

quint32 SizeField(const QByteArray &Bytes, qsizetype At, int Major, bool &Ok)
{
    // Four bytes, highest first. Version 4 uses seven bits of each, version 3 all eight: 00 00 02
    // 01 is 2 * 128 + 1 = 257 in the one and 2 * 256 + 1 = 513 in the other. Up to 127 the two
    // agree, which is why some fixtures need longer frames.
    quint32 Size = 0;
    for (int I = 0; I < 4; ++I) {
        // Without the cast a byte of 0x80 or above could turn negative and spoil the bits gathered
        // so far.
        const quint8 Byte = quint8(Bytes[At + I]);
        // Ok is lowered here but not raised, so the caller has to set it to true first. A set top
        // bit is no fault in version 3.
        Ok = Ok && (Major == 3 || Byte < 0x80);
        Size = Major == 4 ? (Size << 7) | (Byte & 0x7F) : (Size << 8) | Byte;
    }
    return Size;
}

// What WalkTag finds. After a fault, Ids holds just the frames passed before it.
struct Strict {
    QString Fault; // empty when the tag is sound
    int Major = 0;
    QStringList Ids; // of the top-level frames, in order
};

// Declared ahead because the two walkers call each other: a chapter's body ends in frames of its
// own. Those inner calls leave Ids null, which keeps embedded frames out of the list.
QString WalkFrames(const QByteArray &Bytes, qsizetype At, qsizetype End, int Major,
                   bool PaddingAllowed, QStringList *Ids = nullptr);

// The fault in a CHAP or CTOC frame's body; empty when none.
QString WalkChapterBody(const QByteArray &Id, const QByteArray &Body, int Major)
{
    // The body opens with an element id closed by a zero byte. No zero gives -1 and an empty id
    // gives 0; both are faults, since tables refer to chapters by this id.
    const qsizetype IdEnd = Body.indexOf('\0');
    if (IdEnd <= 0)
        return "no element id in " + Id;
    qsizetype At = IdEnd + 1;
    if (Id == "CHAP") {
        // Four 32-bit fields follow the id, the start and end times and the start and end offsets,
        // 16 bytes together. What remains has to be embedded frames up to the last byte, without
        // padding.
        if (At + 16 > Body.size())
            return "CHAP cut short";
        return WalkFrames(Body, At + 16, Body.size(), Major, false);
    }
    if (At + 2 > Body.size())
        return "CTOC cut short";
    // The first byte after the id holds flags, the second the count. One byte counts to 255 at
    // most, so 300 chapters need more than one table.
    const int Count = quint8(Body[At + 1]);
    At += 2;
    // An entry is an id closed by a zero byte. If the count is too high, an entry is found missing
    // here; if it is too low, the ids left over go to WalkFrames as if they were frames.
    for (int I = 0; I < Count; ++I) {
        const qsizetype Next = Body.indexOf('\0', At);
        if (Next < 0 || Next == At)
            return QStringLiteral("CTOC entry %1 of %2 missing").arg(I).arg(Count);
        At = Next + 1;
    }
    return WalkFrames(Body, At, Body.size(), Major, false);
}

QString WalkFrames(const QByteArray &Bytes, qsizetype At, qsizetype End, int Major,
                   bool PaddingAllowed, QStringList *Ids)
{
    // A frame has to start exactly where the one before it ended. One that would run past End is
    // refused, so a walk without fault finishes with At at End. An empty range has no fault, so a
    // chapter without a title passes.
    while (At < End) {
        // A zero byte where a frame id should start means padding, and from there on the rest must
        // be zero. Inside a chapter no padding is allowed, and such a byte fails one of the checks
        // below.
        if (PaddingAllowed && Bytes[At] == 0)
            return Bytes.mid(At, End - At).count('\0') == End - At ? QString()
                                                                   : "bytes after the padding";
        if (At + 10 > End)
            return QStringLiteral("a frame header runs past its end at %1").arg(At);
        const QByteArray Id = Bytes.mid(At, 4);
        // A wrong size in the frame before tends to show up here, as the walk then lands in the
        // middle of some text or number.
        if (!QRegularExpression("^[A-Z0-9]{4}$").match(QString::fromLatin1(Id)).hasMatch())
            return QStringLiteral("no frame id at %1: %2")
                .arg(At)
                .arg(QString::fromLatin1(Id.toHex()));
        bool Ok = true;
        const quint32 Size = SizeField(Bytes, At + 4, Major, Ok);
        if (!Ok)
            return QStringLiteral("%1 size not syncsafe").arg(QString::fromLatin1(Id));
        // The sum is made in 64 bits, so a version 3 size near 4 GiB cannot wrap round and slip
        // under End.
        if (At + 10 + qint64(Size) > End)
            return QStringLiteral("%1 runs past its end").arg(QString::fromLatin1(Id));
        if (Id == "CHAP" || Id == "CTOC") {
            // The embedded frames follow the same version's size rule, so Major goes down with
            // them, and a fault inside a chapter is a fault of the whole tag.
            const QString Fault = WalkChapterBody(Id, Bytes.mid(At + 10, Size), Major);
            if (!Fault.isEmpty())
                return Fault;
        }
        if (Ids)
            *Ids << QString::fromLatin1(Id);
        At += 10 + Size;
    }
    return {};
}

// What follows the file's ID3v2 tag: the audio frames.
QByteArray AfterTag(const QByteArray &File)
{
    // The size in the tag's header is syncsafe in version 3 as well, hence the fixed 4. It leaves
    // out the header's own ten bytes: 00 00 08 00 is 8 * 128 = 1024, so the audio starts at byte
    // 1034.
    bool Ok = true;
    return File.mid(10 + SizeField(File, 6, 4, Ok));
}

Strict WalkTag(const QByteArray &File)
{
    Strict Walked;
    // Byte 5 holds the header's flags, for unsynchronisation, an extended header and the like.
    // This walker handles none of them, so a tag that sets one is reported instead of misread.
    if (File.size() < 10 || !File.startsWith("ID3") || File[5] != 0) {
        Walked.Fault = "no plain ID3v2 tag";
        return Walked;
    }
    Walked.Major = File[3];
    bool Ok = true;
    const quint32 Size = SizeField(File, 6, 4, Ok);
    Walked.Fault = WalkFrames(File, 10, 10 + Size, Walked.Major, true, &Walked.Ids);
    return Walked;
}

// --- TagLib's reading.

QString Text(const TagLib::String &Value)
{
    return QString::fromStdWString(Value.toWString());
}

// Listed has the chapters that a table of contents leads to, ChapterFrames counts the frames
// themselves, so a chapter that no table names shows as a difference between the two. Ordered
// starts as true, which lets a tag without tables pass.
struct Read {
    int Major = 0;
    Marks Listed; // through the table of contents, in its order
    int ChapterFrames = 0, Tables = 0, TopLevel = 0;
    bool Ordered = true; // every table of contents says its order is the chapters' own
    QStringList UserTexts; // TXXX descriptions
    QString Title, Artist;
    QList<QByteArray> Pictures;
};

Read ReadWithTagLib(const QString &Path)
{
    using namespace TagLib::ID3v2;
    Read Got;
    // The second argument skips the sound's properties, which nothing here uses.
    TagLib::MPEG::File File(QFile::encodeName(Path).constData(), false);
    Tag *Tag = File.ID3v2Tag();
    if (!Tag)
        return Got;
    Got.Major = int(Tag->header()->majorVersion());
    Got.ChapterFrames = int(Tag->frameList("CHAP").size());
    Got.Tables = int(Tag->frameList("CTOC").size());
    for (const Frame *One : Tag->frameList("CTOC")) {
        const auto *Toc = static_cast<const TableOfContentsFrame *>(One);
        Got.TopLevel += Toc->isTopLevel() ? 1 : 0;
        Got.Ordered = Got.Ordered && Toc->isOrdered();
    }
    for (const Frame *One : Tag->frameList("APIC")) {
        // The bytes are copied out, because File and its frames are gone once this function
        // returns.
        const TagLib::ByteVector Data = static_cast<const AttachedPictureFrame *>(One)->picture();
        Got.Pictures << QByteArray(Data.data(), Data.size());
    }
    Got.Title = Text(Tag->title());
    Got.Artist = Text(Tag->artist());
    for (const Frame *One : Tag->frameList("TXXX"))
        Got.UserTexts << Text(static_cast<const UserTextIdentificationFrame *>(One)->description());
    // A std::function, because the lambda has to call itself by name. An id is tried as a table
    // first and as a chapter second, so a top table that lists further tables comes out as one
    // flat list. An id that names neither adds nothing.
    const std::function<void(const TagLib::ByteVector &)> Collect
        = [&](const TagLib::ByteVector &Id) {
              if (const auto *Toc = TableOfContentsFrame::findByElementID(Tag, Id)) {
                  for (const TagLib::ByteVector &Child : Toc->childElements())
                      Collect(Child);
              } else if (const auto *Chapter = ChapterFrame::findByElementID(Tag, Id)) {
                  // No title frame becomes an empty title, which is how a Mark stands for an
                  // untitled chapter.
                  const FrameList &Titles = Chapter->embeddedFrameList("TIT2");
                  Got.Listed << Mark {Chapter->startTime(), Chapter->endTime(),
                                      Titles.isEmpty() ? QString()
                                                       : Text(Titles.front()->toString())};
              }
          };
    // Without a top-level table Listed stays empty, even if there are chapter frames.
    if (const auto *Top = TableOfContentsFrame::findTopLevel(Tag))
        Collect(Top->elementID());
    return Got;
}

// The chapters the converter's probe shows: start and end in milliseconds.
QList<std::pair<qint64, qint64>> ProbedChapters(const QString &Mp3)
{
    // With no output named, the converter describes the input and then exits with an error. That
    // is why the result of Run is ignored; passing Said also keeps its warning quiet.
    QByteArray Said;
    Run(Tool, {"-hide_banner", "-i", Mp3}, nullptr, &Said);
    QList<std::pair<qint64, qint64>> Found;
    const QRegularExpression Line("Chapter #\\d+:\\d+: start ([0-9.]+), end ([0-9.]+)");
    for (auto Match = Line.globalMatch(QString::fromUtf8(Said)); Match.hasNext();) {
        const auto One = Match.next();
        // The times are printed in seconds, so 1.5 becomes 1500. Rounding rather than cutting off
        // covers a product that falls just short of a whole number.
        Found << std::pair {qRound64(One.captured(1).toDouble() * 1000),
                            qRound64(One.captured(2).toDouble() * 1000)};
    }
    return Found;
}

// Chapters that follow one another without a gap. Numbered(300, 10, ...) runs from 0 to 3000 ms,
// as long as MakeVideo's default, and a title with %1 comes out as "Chapter 0" to "Chapter 299".
Marks Numbered(int Count, int Step, const QString &Title)
{
    Marks List;
    for (int I = 0; I < Count; ++I)
        List << Mark {I * Step, (I + 1) * Step, Title.arg(I)};
    return List;
}

// The user texts that must outlive the tidying; other descriptions, such as major_brand, count as
// bookkeeping. Case is ignored, so REPLAYGAIN_TRACK_GAIN matches the prefix.
bool IsRealUserText(const QString &Description)
{
    return QStringList {"comment", "description", "synopsis", "lyrics"}.contains(
               Description.toLower())
        || Description.startsWith("replaygain_", Qt::CaseInsensitive);
}

} // namespace

// Lets the type travel in a test's data columns. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(VideoText)

class ChapterTagsTest : public QObject
{
    Q_OBJECT

private slots:
    void readFfMetadata_data();
    void readFfMetadata();
    void tidyChapters_data();
    void tidyChapters();
    void convertedTag_data();
    void convertedTag();
    void chaptersOutOfOrder();
    void soundLengthGiven();
    void nothingToChange();
    void failureLeavesFile_data();
    void failureLeavesFile();

private:
    // Removed with the test object. The tests that write files share this folder, so they need
    // file names that differ from test to test and from row to row.
    QTemporaryDir Work;
};

void ChapterTagsTest::readFfMetadata_data()
{
    QTest::addColumn<QByteArray>("Text");
    QTest::addColumn<bool>("IsOne");
    QTest::addColumn<QVariantMap>("Tags");
    QTest::addColumn<QList<VideoChapter>>("Chapters");

    // A backslash makes the next character plain, the line feed included, so the title runs over
    // two lines. Keys come out in lower case, and lines that start with ; or # are skipped.
    QTest::newRow("escapes") << QByteArray(";FFMETADATA1\ntitle=a\\=b\\;c\\#d\\\\e\\\nnext\n"
                                           "Artist=Somebody\n;a comment\n#another\n")
                             << true
                             << QVariantMap {{"title", "a=b;c#d\\e\nnext"}, {"artist", "Somebody"}}
                             << QList<VideoChapter> {};
    // The carriage return goes away after a backslash too, leaving a bare line feed in the title.
    // END=1500 at 1/1000 is 1.5 seconds.
    QTest::newRow("crlf") << QByteArray(";FFMETADATA1\r\ntitle=Two\\\r\nlines\r\n[CHAPTER]\r\n"
                                        "TIMEBASE=1/1000\r\nSTART=0\r\nEND=1500\r\ntitle=One\r\n")
                          << true << QVariantMap {{"title", "Two\nlines"}}
                          << QList<VideoChapter> {{0, 1.5, "One"}};
    QTest::newRow("no header") << QByteArray(
        "title=x\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1\n")
                               << false << QVariantMap {} << QList<VideoChapter> {};
    // The [STREAM] section ends the first chapter: its title goes neither to that chapter, which
    // stays untitled, nor to the video, and reading carries on at the next [CHAPTER]. 450000 /
    // 90000 gives the 5 seconds.
    QTest::newRow("90 kHz, untitled, UTF-8, stream tags")
        << QByteArray(";FFMETADATA1\nalbum=Zw\xc3\xb6lf\n[CHAPTER]\nTIMEBASE=1/90000\nSTART=1\n"
                      "END=270001\n[STREAM]\ntitle=not the video's\n[CHAPTER]\nTIMEBASE=1/90000\n"
                      "START=270001\nEND=450000\ntitle=\xe6\x97\xa5\xe6\x9c\xac\n")
        << true << QVariantMap {{"album", QString::fromUtf8("Zw\xc3\xb6lf")}}
        << QList<VideoChapter> {
               {1 / 90000.0, 270001 / 90000.0, {}},
               {270001 / 90000.0, 5, QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac")}};
    // One unreadable number refuses the whole text, instead of leaving out just that chapter.
    QTest::newRow("bad start") << QByteArray(
        ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=x\nEND=1\n")
                               << false << QVariantMap {} << QList<VideoChapter> {};
}

void ChapterTagsTest::readFfMetadata()
{
    QFETCH(QByteArray, Text);
    QFETCH(bool, IsOne);
    QFETCH(QVariantMap, Tags);
    QFETCH(QList<VideoChapter>, Chapters);

    const auto Read = ReadFfMetadata(Text);
    QCOMPARE(Read.has_value(), IsOne);
    if (!Read)
        return;
    QVariantMap Got;
    for (auto It = Read->Tags.cbegin(); It != Read->Tags.cend(); ++It)
        Got.insert(It.key(), It.value());
    QCOMPARE(Got, Tags);
    QCOMPARE(Read->Chapters, Chapters); // times exact, not to the millisecond
}

void ChapterTagsTest::tidyChapters_data()
{
    QTest::addColumn<QList<VideoChapter>>("In");
    QTest::addColumn<double>("Sound");
    QTest::addColumn<QList<VideoChapter>>("Out");

    // b is cut from 9 to 5 seconds; c starts at 11, after the sound has ended, and is dropped.
    QTest::newRow("past the end") << QList<VideoChapter> {{0, 2, "a"}, {2, 9, "b"}, {11, 12, "c"}}
                                  << 5.0 << QList<VideoChapter> {{0, 2, "a"}, {2, 5, "b"}};
    // What starts before zero is cut to start at zero, so -2 to 1 becomes 0 to 1. Nothing is left
    // of -3 to -1, and a chapter from 1 to 1 has no length to keep.
    QTest::newRow("zero length and before the start")
        << QList<VideoChapter> {{1, 1, "zero"}, {-2, 1, "early"}, {-3, -1, "gone"}} << 5.0
        << QList<VideoChapter> {{0, 1, "early"}};
    // Sorted by start and then by end, so a (1 to 2) goes before b (1 to 3). d and e agree in both
    // and keep the order they came in.
    QTest::newRow("out of order, ties by end, stable")
        << QList<VideoChapter> {{3, 4, "d"}, {1, 3, "b"}, {1, 2, "a"}, {3, 4, "e"}} << 5.0
        << QList<VideoChapter> {{1, 2, "a"}, {1, 3, "b"}, {3, 4, "d"}, {3, 4, "e"}};
    QTest::newRow("overlapping kept")
        << QList<VideoChapter> {{0, 3, "long"}, {1, 2, "inside"}, {2.5, 6, "across"}} << 4.0
        << QList<VideoChapter> {{0, 3, "long"}, {1, 2, "inside"}, {2.5, 4, "across"}};
}

void ChapterTagsTest::tidyChapters()
{
    QFETCH(QList<VideoChapter>, In);
    QFETCH(double, Sound);
    QFETCH(QList<VideoChapter>, Out);

    const QList<VideoChapter> Got = TidyChapters(In, Sound);
    QCOMPARE(Got, Out);
}

void ChapterTagsTest::convertedTag_data()
{
    QTest::addColumn<QString>("Container");
    QTest::addColumn<Marks>("Chapters");
    QTest::addColumn<bool>("Cover");
    QTest::addColumn<OutputChoices::Id3>("Version");
    QTest::addColumn<bool>("Keep");
    QTest::addColumn<int>("Seconds");
    QTest::addColumn<Marks>("Expected"); // ends past the sound clipped by the test

    using Id3 = OutputChoices::Id3;
    const Marks Three {{0, 1000, "One"}, {1000, 2000, "Two"}, {2000, 3000, "Three"}};
    // No chapters, yet the tag is expected to be rewritten: the bookkeeping that MP4 leaves has to
    // go.
    QTest::newRow("mp4 without chapters")
        << "mp4" << Marks {} << false << Id3::V24 << true << 3 << Marks {};
    QTest::newRow("mp4 one chapter, v2.3") << "mp4" << Marks {{0, 2000, "Intro"}} << false
                                           << Id3::V23 << true << 3 << Marks {{0, 2000, "Intro"}};
    QTest::newRow("mp4 three, dropped")
        << "mp4" << Three << false << Id3::V24 << false << 3 << Marks {};
    // Frames over 127 bytes, a picture after them.
    const QString Long = QString(105, QChar(0xE9)) + QString::fromUtf8(" \xe6\x97\xa5\xe6\x9c\xac ")
        + QString(100, 'x');
    // In UTF-8 the title takes 210 + 8 + 100 = 318 bytes, well past 127, where the two size rules
    // part. Its Japanese characters do not fit Latin-1 either.
    const Marks LongTitles {{0, 1000, Long}, {1000, 2000, Long + "2"}, {2000, 3000, Long + "3"}};
    QTest::newRow("mp4 long titles, cover")
        << "mp4" << LongTitles << true << Id3::V24 << true << 3 << LongTitles;
    QTest::newRow("mp4 long titles, cover, v2.3")
        << "mp4" << LongTitles << true << Id3::V23 << true << 3 << LongTitles;
    // The last chapter frame between 256 and 383 bytes, padding after it:
    // where TagLib's guess at the converter's sizes goes wrong.
    const Marks LastLong {{0, 1500, "First"}, {1500, 3000, QString(300, 'L')}};
    QTest::newRow("mkv last frame 300 bytes")
        << "matroska" << LastLong << false << Id3::V24 << true << 3 << LastLong;
    // "Zero" has no length and "Past" starts at 4000 ms, after the three seconds of sound, so both
    // are missing from the expected list. "Long" and the untitled one stay with their written
    // ends, which convertedTag clips.
    QTest::newRow("mkv untitled, zero, overlapping, past the end")
        << "matroska" << Marks {{0, 1000, "A"},       {500, 1500, "Overlap"}, {1000, 9000, "Long"},
                                {2000, 2000, "Zero"}, {2500, 5000, ""},       {4000, 6000, "Past"}}
        << false << Id3::V24 << true << 3
        << Marks {{0, 1000, "A"}, {500, 1500, "Overlap"}, {1000, 9000, "Long"}, {2500, 5000, ""}};
    const Marks Many = Numbered(300, 10, "Chapter %1");
    QTest::newRow("mkv 300 chapters, v2.3")
        << "matroska" << Many << false << Id3::V23 << true << 3 << Many;
    QTest::newRow("mp4 300 chapters, cover")
        << "mp4" << Many << true << Id3::V24 << true << 3 << Many;
    // Sound of some megabytes, moved up for a larger tag in more than one piece.
    const Marks Spread = Numbered(300, 600, "Chapter %1");
    QTest::newRow("mkv 300 chapters, 200 s")
        << "matroska" << Spread << false << Id3::V24 << true << 200 << Spread;
    // Container bookkeeping without chapters.
    QTest::newRow("avi") << "avi" << Marks {} << false << Id3::V24 << true << 3 << Marks {};
    QTest::newRow("flv") << "flv" << Marks {} << false << Id3::V24 << true << 3 << Marks {};
}

void ChapterTagsTest::convertedTag()
{
    QFETCH(QString, Container);
    QFETCH(Marks, Chapters);
    QFETCH(bool, Cover);
    QFETCH(OutputChoices::Id3, Version);
    QFETCH(bool, Keep);
    QFETCH(int, Seconds);
    QFETCH(Marks, Expected);

    // The row's name becomes a file name: "mp4 one chapter, v2.3" turns into
    // "mp4-one-chapter-v2-3". Two rows whose names differ in punctuation alone would share their
    // files.
    const QString Name
        = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
    const QString Source = Work.filePath(Name + ".video");
    const QString Mp3 = Work.filePath(Name + ".mp3");
    QVERIFY(MakeVideo(Source, Container, Chapters, Cover, Seconds));
    QVERIFY(Convert(Source, Mp3, Version));
    const QByteArray SoundBefore = Decoded(Mp3);
    const QByteArray AudioBefore = AfterTag(ReadAll(Mp3));
    QVERIFY(!SoundBefore.isEmpty());
    const Read Before = ReadWithTagLib(Mp3);
    QCOMPARE(Before.Pictures.size(), Cover ? 1 : 0);
    // What the fixture shows: the bookkeeping each container leaves, and a
    // loudness tag where the container keeps one.
    const QHash<QString, QString> Notes {{"mp4", "major_brand"},
                                         {"avi", "software"},
                                         {"flv", "metadatacreator"},
                                         {"matroska", "REPLAYGAIN_TRACK_GAIN"}};
    // Without this check a fixture that carried no such tag would let the later checks on user
    // texts pass with nothing to look at.
    QVERIFY2(Before.UserTexts.contains(Notes[Container]), qPrintable(Before.UserTexts.join(' ')));

    TagTidying How;
    How.Version = Version;
    How.KeepChapters = Keep;
    QCOMPARE(Tidy(Mp3, How), TagTidied::Rewritten);

    // The sound, as decoded, is what it was; its length clips the chapters.
    QVERIFY(AfterTag(ReadAll(Mp3)) == AudioBefore);
    // Beyond the equal bytes, this has the converter find the sound behind the new tag by itself.
    QCOMPARE(Decoded(Mp3), SoundBefore);
    // Four bytes make one stereo sample pair at 48000 Hz: 576000 bytes are 144000 pairs, or 3000
    // ms. This holds as long as Convert's options give stereo at 48 kHz.
    const qint64 SoundMs = SoundBefore.size() / 4 * 1000 / 48000;
    for (Mark &One : Expected)
        One.End = std::min(One.End, SoundMs);

    // TagLib can guess its way round sizes that break the version's rule, so its reading alone
    // would not prove the frames sound.
    const Strict Walked = WalkTag(ReadAll(Mp3));
    QVERIFY2(Walked.Fault.isEmpty(), qPrintable(Walked.Fault));
    QCOMPARE(Walked.Major, Version == OutputChoices::Id3::V23 ? 3 : 4);

    const Read After = ReadWithTagLib(Mp3);
    // Together with the frame count below, this shows that the tables reach the expected chapters
    // in order and that no further chapter frame lies about unlisted.
    QCOMPARE(After.Listed, Expected);
    QCOMPARE(After.ChapterFrames, Expected.size());
    // Up to 255 chapters fit one table. The 300 of the larger rows need two, plus a top one that
    // lists those two, which makes 3. A row with over 510 chapters would need another figure here.
    QCOMPARE(After.Tables, Expected.isEmpty() ? 0 : Expected.size() <= 255 ? 1 : 3);
    QCOMPARE(After.TopLevel, Expected.isEmpty() ? 0 : 1);
    QVERIFY(After.Ordered);
    for (const QString &Description : After.UserTexts)
        QVERIFY2(IsRealUserText(Description), qPrintable(Description));
    for (const QString &Description : Before.UserTexts)
        QVERIFY2(!IsRealUserText(Description) || After.UserTexts.contains(Description),
                 qPrintable(Description));
    QCOMPARE(After.Title, QStringLiteral("Quiet Song"));
    QCOMPARE(After.Artist, QStringLiteral("Somebody"));
    QCOMPARE(After.Pictures, Before.Pictures);
    QVERIFY(Walked.Ids.contains("TSSE"));

    // The converter reads the size of a frame inside a chapter as a plain
    // integer whatever the version, so in ID3v2.4 it passes over a chapter
    // whose title frame is 128 bytes or more, as it does in its own output.
    QList<std::pair<qint64, qint64>> Seen;
    // The bound of 100 bytes leaves room below 128 for what a title frame holds besides its text.
    // No row has a title between the two, so the exact bound does not matter.
    for (const Mark &One : Expected)
        if (Version == OutputChoices::Id3::V23 || One.Title.toUtf8().size() < 100)
            Seen << std::pair {One.Start, One.End};
    QCOMPARE(ProbedChapters(Mp3), Seen);
}

// Another program's tag: valid sizes, its chapter frames in reverse order
// and a table of contents that lists one of them.
void ChapterTagsTest::chaptersOutOfOrder()
{
    using namespace TagLib::ID3v2;
    const QString Source = Work.filePath("reversed.mkv");
    const QString Mp3 = Work.filePath("reversed.mp3");
    const Marks Three {{0, 1000, "One"}, {1000, 2000, "Two"}, {2000, 2500, "Three"}};
    QVERIFY(MakeVideo(Source, "matroska", Three, false));
    QVERIFY(Convert(Source, Mp3, OutputChoices::Id3::V24));
    {
        // The braces close File before Tidy opens the same path.
        TagLib::MPEG::File File(QFile::encodeName(Mp3).constData(), false);
        Tag *Tag = File.ID3v2Tag();
        QVERIFY(Tag);
        QList<std::pair<Mark, TagLib::ByteVector>> Found;
        for (const Frame *One : Tag->frameList("CHAP")) {
            const auto *Chapter = static_cast<const ChapterFrame *>(One);
            // Prepending turns the order round, so Found runs Three, Two, One. The values are
            // copied out because removeFrames deletes the frames they come from.
            Found.prepend({Mark {Chapter->startTime(), Chapter->endTime(),
                                 Text(Chapter->embeddedFrameList("TIT2").front()->toString())},
                           Chapter->elementID()});
        }
        QCOMPARE(Found.size(), 3);
        Tag->removeFrames("CHAP");
        Tag->removeFrames("CTOC");
        // Found[0] is "Three", the one chapter the new table names.
        TagLib::ByteVectorList Listed;
        Listed.append(Found[0].second);
        // The tag takes ownership of a frame given to addFrame, so nothing here deletes it.
        Tag->addFrame(new TableOfContentsFrame("toc", Listed));
        for (const auto &[One, Id] : Found) {
            auto *Title = new TextIdentificationFrame("TIT2", TagLib::String::UTF8);
            Title->setText(TagLib::String(One.Title.toStdWString()));
            FrameList Inside;
            Inside.append(Title);
            // Offsets of 0xFFFFFFFF mean that they are not used and that the times count.
            Tag->addFrame(new ChapterFrame(Id, One.Start, One.End, 0xFFFFFFFF, 0xFFFFFFFF, Inside));
        }
        QVERIFY(File.save(TagLib::MPEG::File::ID3v2));
    }
    QCOMPARE(Tidy(Mp3, {}), TagTidied::Rewritten);
    const Strict Walked = WalkTag(ReadAll(Mp3));
    QVERIFY2(Walked.Fault.isEmpty(), qPrintable(Walked.Fault));
    // All three come back in order of time, so the tidying has to take its chapters from the
    // frames and not from the table that names one.
    QCOMPARE(ReadWithTagLib(Mp3).Listed, Three);
}

void ChapterTagsTest::soundLengthGiven()
{
    const QString Source = Work.filePath("given.mkv");
    const QString Mp3 = Work.filePath("given.mp3");
    QVERIFY(MakeVideo(Source, "matroska",
                      {{0, 1000, "One"}, {1000, 2000, "Two"}, {2000, 2500, "Three"}}, false));
    QVERIFY(Convert(Source, Mp3, OutputChoices::Id3::V24));
    TagTidying How;
    // The length given here wins over the three seconds the file really holds: "Two" is cut at
    // 1500 ms, and "Three", which starts at 2000, is dropped.
    How.SoundSeconds = 1.5;
    QCOMPARE(Tidy(Mp3, How), TagTidied::Rewritten);
    QCOMPARE(ReadWithTagLib(Mp3).Listed, (Marks {{0, 1000, "One"}, {1000, 1500, "Two"}}));
}

void ChapterTagsTest::nothingToChange()
{
    const QString Source = Work.filePath("plain.mkv");
    const QString Mp3 = Work.filePath("plain.mp3");
    QVERIFY(MakeVideo(Source, "matroska", {}, false));
    QVERIFY(Convert(Source, Mp3, OutputChoices::Id3::V24));
    const QByteArray Before = ReadAll(Mp3);
    // A Matroska source without chapters leaves nothing to remove, unlike the MP4, AVI and FLV
    // rows of convertedTag, which expect Rewritten without chapters too.
    QCOMPARE(Tidy(Mp3, {}), TagTidied::Unchanged);
    QCOMPARE(ReadAll(Mp3), Before);
}

void ChapterTagsTest::failureLeavesFile_data()
{
    QTest::addColumn<QString>("How");
    QTest::newRow("frames that do not chain") << "garbled";
    QTest::newRow("read-only descriptor") << "readonly";
    // The new tag is larger than the old one's room, and the file may not grow.
    QTest::newRow("no room to grow") << "full";
}

void ChapterTagsTest::failureLeavesFile()
{
    QFETCH(QString, How);
    const QString Source = Work.filePath("fail-" + How + ".mkv");
    const QString Mp3 = Work.filePath("fail-" + How + ".mp3");
    QVERIFY(MakeVideo(Source, "matroska", Numbered(300, 10, "Chapter %1"), false));
    QVERIFY(Convert(Source, Mp3, OutputChoices::Id3::V24));
    if (How == "garbled") {
        QByteArray Bytes = ReadAll(Mp3);
        // The four size bytes follow the id, so + 5 is the second of them. 0x7F there adds 127 *
        // 16384 = 2080768 bytes, while its top bit stays clear: the size is well formed and fails
        // by its reach alone.
        const qsizetype Chap = Bytes.indexOf("CHAP");
        Bytes[Chap + 5] = char(0x7F); // its size now runs past every frame
        QFile File(Mp3);
        QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size());
    }
    // Read after the garbling, since the damaged file is what must stay as it is.
    const QByteArray Before = ReadAll(Mp3);
    TagTidied Result;
    if (How == "full") {
        rlimit Old;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &Old), 0);
        rlimit Limit = Old;
        // With the soft limit at the present size, bytes can be rewritten in place but not added.
        Limit.rlim_cur = rlim_t(Before.size());
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error instead.
        const auto Signal = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &Limit), 0);
        Result = Tidy(Mp3, {});
        // Put back before the QCOMPAREs below, which leave the function on a mismatch and would
        // carry the limit into later tests.
        setrlimit(RLIMIT_FSIZE, &Old);
        signal(SIGXFSZ, Signal);
    } else {
        // The file itself stays writable; it is the descriptor that refuses.
        Result = Tidy(Mp3, {}, How == "readonly" ? O_RDONLY : O_RDWR);
    }
    QCOMPARE(Result, TagTidied::Failed);
    QCOMPARE(ReadAll(Mp3), Before);
}

QTEST_GUILESS_MAIN(ChapterTagsTest)
#include "tst_chaptertags.moc"
