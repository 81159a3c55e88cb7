// The shipped converter stands in for Debian's full ffmpeg: the same MP3,
// byte for byte, from every kind of video and sound people bring, and the
// same console lines where the program reads them.

#include "batch.h"
#include "choices.h"
#include "commands.h"
#include "consoletext.h"
#include "damaged.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Lets a test table carry OutputChoices in a column and QFETCH read it back. It has to stand at
// global scope, ahead of the first such use.
Q_DECLARE_METATYPE(OutputChoices)

namespace {

const QString Shipped = QStringLiteral(TUNELIFT_BUILD_DIR "/") + ToolFileName;
const QString Debians = QStringLiteral(TUNELIFT_FFMPEG);

struct Outcome {
    // Stays at -1 when the program does not start, hangs or crashes. No normal exit gives that
    // value, so a caller that compares with 0 needs no other check.
    int Code = -1;
    QStringList Lines; // standard error, split at "\r" and "\n"
};

// A hang guard, not a measure: a clip converts in well under a second.
Outcome Run(const QString &Program, const QStringList &Arguments)
{
    QProcess Converter;
    // Only standard error is read, so standard output is dropped and not gathered in memory.
    Converter.setStandardOutputFile(QProcess::nullDevice());
    Converter.start(Program, Arguments);
    Outcome Result;
    // On a timeout the QProcess destructor kills the program as this function returns. Lines then
    // stays empty along with the -1.
    if (!Converter.waitForFinished(120000) || Converter.exitStatus() != QProcess::NormalExit)
        return Result;
    Result.Code = Converter.exitCode();
    Result.Lines = QString::fromUtf8(Converter.readAllStandardError())
                       .split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    return Result;
}

// A file that cannot be opened gives the same empty array as an empty one. The tests check the
// size before they compare, so two failures do not pass as equal.
QByteArray ReadFile(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The lines the program reads, with the addresses of the converter's
// objects ("[hls @ 0x55d0c2a3e1c0]"), which differ from run to run.
QStringList ReadLines(const QStringList &Lines)
{
    // Three kinds of line are kept: the duration, the stream descriptions, and messages that open
    // with a component name and its address in brackets. Everything else is dropped.
    static const QRegularExpression Read(
        QStringLiteral("^\\s*(Duration:|Stream #|\\[\\w.* @ 0x[0-9a-f]+\\] )"));
    static const QRegularExpression Address(QStringLiteral(" @ 0x[0-9a-f]+\\]"));
    QStringList Kept;
    for (const QString &Line : Lines)
        if (Read.match(Line).hasMatch())
            Kept << QString(Line).replace(Address, QStringLiteral(" @ 0x]"));
    return Kept;
}

// The last progress line's size, time and bitrate, without what depends on
// the machine (frames per second before them, the speed after).
QString LastProgress(const QStringList &Lines)
{
    // Each match overwrites the one before, so the last one remains. "frame= 20 fps=0 size= 32kB
    // time=00:00:02.00 bitrate= 131kbits/s speed=50x" is cut to "size= 32kB time=00:00:02.00
    // bitrate= 131kbits/s". Without a speed part, left(-1) keeps the rest of the line; without any
    // progress line the result is empty.
    QString Last;
    for (const QString &Line : Lines)
        if (Line.contains(QLatin1String("size=")) && Line.contains(QLatin1String(" time=")))
            Last = Line;
    Last = Last.mid(Last.indexOf(QLatin1String("size=")));
    return Last.left(Last.indexOf(QLatin1String(" speed="))).trimmed();
}

// Input options for a generated test picture, 20 frames by default (10 a second for 2 seconds).
// Called with "1" and "1" it gives the single frame used as a cover.
QStringList Picture(const char *Rate = "10", const char *Seconds = "2")
{
    return {"-f", "lavfi", "-i",
            QStringLiteral("testsrc=size=160x120:rate=%1:duration=%2").arg(Rate, Seconds)};
}

// Input options for a mono sine tone of two seconds. That length is what readLinesAreDebians
// measures progress against.
QStringList Tone(const char *SampleRate = "44100")
{
    return {"-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:sample_rate=%1:duration=2").arg(SampleRate)};
}

// Splits at each single blank, so an argument cannot itself contain one, and two blanks in a row
// would give an empty argument.
QStringList Words(const char *Line)
{
    return QString::fromLatin1(Line).split(QLatin1Char(' '));
}

// One cover picture (input 1), marked as such.
const QStringList WithCover = Words("-map 0:a -map 1:v -frames:v 1 -c:v mjpeg "
                                    "-disposition:v:0 attached_pic");

struct Kind {
    const char *Name;
    // The extension picks the container unless Making names one with -f. Tests also ask for some
    // of these files by name.
    const char *File;
    QStringList Making; // Debian's ffmpeg's inputs and options
};

// Short clips of the kinds people bring, made by Debian's ffmpeg.
const QList<Kind> &Kinds()
{
    // Inputs come before output options, as ffmpeg wants them, and initTestCase adds the output
    // path last. The order of the inputs matters too: the cover rows put the tone first because
    // WithCover takes sound from input 0 and the picture from input 1.
    static const QList<Kind> All = {
        {"MP4, AAC", "clip.mp4", Picture() + Tone() + Words("-c:v libx264 -c:a aac")},
        {"MKV, Vorbis", "clip.mkv", Picture() + Tone() + Words("-c:v libx264 -c:a libvorbis")},
        {"WebM, Opus", "clip.webm", Picture() + Tone() + Words("-c:v libvpx -c:a libopus")},
        {"TS, MP2", "clip.ts", Picture() + Tone() + Words("-c:v mpeg2video -c:a mp2")},
        {"MPG, AC3 5.1", "clip.mpg",
         Picture() + Tone() + Words("-c:v mpeg2video -c:a ac3 -ac 6 -f vob")},
        {"WAV 5.1", "clip.wav", Tone() + Words("-c:a pcm_s16le -ac 6")},
        {"FLV", "clip.flv", Picture() + Tone() + Words("-c:v flv1 -c:a libmp3lame")},
        {"AVI", "clip.avi", Picture() + Tone() + Words("-c:v mpeg4 -c:a libmp3lame")},
        {"WMV", "clip.wmv", Picture() + Tone() + Words("-c:v wmv2 -c:a wmav2")},
        {"FLAC, 96 kHz", "clip.flac", Tone("96000") + Words("-c:a flac")},
        {"MP3 with a cover", "cover.mp3",
         Tone() + Picture("1", "1") + WithCover + Words("-c:a libmp3lame")},
        {"MP4 with a cover", "cover.mp4",
         Tone() + Picture("1", "1") + WithCover + Words("-c:a aac")},
    };
    return All;
}

} // namespace

// initTestCase has Debian's ffmpeg make the clips once. The tests then put the shipped converter
// and Debian's through the same commands, built by the program's own functions, and compare the
// MP3 bytes or the console lines. Mp3Of is the shared path for the bytes; Run, ReadLines and
// LastProgress serve the lines. The last three tests look at the shipped file itself: its version,
// its signature check and the libraries it loads.
class ConverterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultMp3IsDebians_data();
    void defaultMp3IsDebians();
    void readLinesAreDebians_data();
    void readLinesAreDebians();
    void choicesMakeDebiansMp3_data();
    void choicesMakeDebiansMp3();
    void refusesADisguisedPlaylistInDebiansWords();
    void versionNamesTheShippedSource();
    void onlyTheShippedConverterPasses_data();
    void onlyTheShippedConverterPasses();
    void loadsOnlyLibcZlibAndLame();

private:
    QString Source(const char *File) const { return Media.filePath(QLatin1String(File)); }
    // The MP3 that Tool makes of Source as a batch has it: read, measured
    // where the choices ask for it, converted. Empty on failure.
    QByteArray Mp3Of(const QString &Tool, const QString &Source, const OutputChoices &Choices);

    // Media holds the clips for the whole run. Files in Out are written over from row to row, so a
    // result has to be read before the next conversion.
    QTemporaryDir Media, Out;
};

void ConverterTest::initTestCase()
{
    QVERIFY(Media.isValid() && Out.isValid());
    for (const Kind &Each : Kinds()) {
        // The -y keeps ffmpeg from asking before it overwrites a file. A clip that cannot be made
        // stops the whole test program here, with its kind named.
        const Outcome Made = Run(Debians,
                                 Words("-hide_banner -loglevel error -y") + Each.Making
                                     + QStringList {Source(Each.File)});
        QVERIFY2(Made.Code == 0, Each.Name);
    }
}

// Up to three runs of the same tool: the probe gives the facts, an optional second run gives the
// loudness, and both shape the options of the conversion. The facts come from Tool itself, so a
// difference in what the two converters report can also show up in the bytes.
QByteArray ConverterTest::Mp3Of(const QString &Tool, const QString &Source,
                                const OutputChoices &Choices)
{
    const SourceFacts Facts
        = ReadSourceFacts(Run(Tool, ProbeCommand(Tool, Source).Arguments).Lines);
    std::optional<LoudnessMeasure> Measured;
    // No command comes back when the choices need no measuring, and Measured then stays empty. If
    // measuring was asked for but no loudness could be read, the result is empty too.
    if (const auto Measuring = MeasureCommand(Tool, Source, Choices, Facts)) {
        Measured = ReadLoudness(Run(Tool, Measuring->Arguments).Lines, Choices.Level);
        if (!Measured)
            return {};
    }
    // Both converters write to the same path, so the target's name cannot cause a difference. The
    // old file is removed first; otherwise one left by the other converter could pass for this
    // one's result.
    const QString Target = Out.filePath(QStringLiteral("made.mp3"));
    QFile::remove(Target);
    const ToolCommand Command
        = ConvertCommand(Tool, Source, Target, OutputOptions(Choices, Facts, Source, Measured));
    return Run(Tool, Command.Arguments).Code == 0 ? ReadFile(Target) : QByteArray();
}

void ConverterTest::defaultMp3IsDebians_data()
{
    QTest::addColumn<QString>("file");
    for (const Kind &Each : Kinds())
        QTest::newRow(Each.Name) << Source(Each.File);
}

void ConverterTest::defaultMp3IsDebians()
{
    QFETCH(QString, file);
    // The program's own convert run, with every choice at its default.
    const QByteArray Ours = Mp3Of(Shipped, file, OutputChoices());
    // Mp3Of returns an empty array on failure, and two of those would be equal, so the size is
    // checked first.
    QVERIFY(Ours.size() > 10000);
    QVERIFY(Ours == Mp3Of(Debians, file, OutputChoices()));
}

void ConverterTest::readLinesAreDebians_data()
{
    // Uses the same rows, one for each kind of clip.
    defaultMp3IsDebians_data();
}

void ConverterTest::readLinesAreDebians()
{
    QFETCH(QString, file);
    const Outcome OursProbed = Run(Shipped, ProbeCommand(Shipped, file).Arguments);
    const Outcome TheirsProbed = Run(Debians, ProbeCommand(Debians, file).Arguments);
    // Shows that the probe really printed a duration, so the next comparison is not between two
    // empty lists.
    QVERIFY(ParseDuration(OursProbed.Lines.join('\n')) > 0);
    QCOMPARE(ReadLines(OursProbed.Lines), ReadLines(TheirsProbed.Lines));

    const ToolCommand OursConverting = ConvertCommand(Shipped, file, Out.filePath("ours.mp3"));
    const ToolCommand TheirsConverting = ConvertCommand(Debians, file, Out.filePath("theirs.mp3"));
    const QString OursLast = LastProgress(Run(Shipped, OursConverting.Arguments).Lines);
    const QString TheirsLast = LastProgress(Run(Debians, TheirsConverting.Arguments).Lines);
    // The clips last two seconds, so the final progress line must come out at exactly 100. This
    // also rules out an empty line before the two converters are compared.
    QCOMPARE(ParseProgress(OursLast, 2), std::optional<int>(100));
    QCOMPARE(OursLast, TheirsLast);
}

void ConverterTest::choicesMakeDebiansMp3_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<OutputChoices>("choices");
    // Starts from the default choices and lets the row change only what it names, so each row
    // tests its own departure from the defaults.
    const auto Choosing = [](auto Set) {
        OutputChoices Choices;
        Set(Choices);
        return Choices;
    };
    const QString Clip = Source("clip.mp4"), Covered = Source("cover.mp4");
    QTest::newRow("V2") << Clip
                        << Choosing([](OutputChoices &C) { C.Sound = OutputChoices::Quality::V2; });
    // The clip's tone is 44100 Hz and mono, and both are to be kept here.
    QTest::newRow("320k, kept rate and mono") << Clip << Choosing([](OutputChoices &C) {
        C.Sound = OutputChoices::Quality::Cbr320;
        C.Rate = OutputChoices::SampleRate::Keep;
        C.Layout = OutputChoices::Channels::Keep;
    });
    QTest::newRow("ID3v2.3, title from the name, no cover")
        << Covered << Choosing([](OutputChoices &C) {
               C.Tags = OutputChoices::Id3::V23;
               C.TitleFromName = true;
               C.Picture = OutputChoices::Cover::None;
           });
    QTest::newRow("a still of the video")
        << Clip << Choosing([](OutputChoices &C) { C.Picture = OutputChoices::Cover::Frame; });
    // The same choice as in the row above, but this file's picture is an attached cover and not
    // moving video.
    QTest::newRow("the video's own cover")
        << Covered << Choosing([](OutputChoices &C) { C.Picture = OutputChoices::Cover::Frame; });
    // This row and the next set Level, the choice that Mp3Of hands on to ReadLoudness. The next
    // one uses the clip with six channels.
    QTest::newRow("ReplayGain") << Clip << Choosing([](OutputChoices &C) {
        C.Level = OutputChoices::Loudness::ReplayGain;
    });
    QTest::newRow("evened out") << Source(
        "clip.mpg") << Choosing([](OutputChoices &C) { C.Level = OutputChoices::Loudness::Even; });
}

void ConverterTest::choicesMakeDebiansMp3()
{
    QFETCH(QString, file);
    QFETCH(OutputChoices, choices);
    // Each converter reads the source and measures its loudness itself.
    const QByteArray Ours = Mp3Of(Shipped, file, choices);
    QVERIFY(Ours.size() > 10000);
    QVERIFY(Ours == Mp3Of(Debians, file, choices));
}

// The file is a playlist under a video's name. Each converter must refuse it with a line that
// ProblemIn recognises, and the two lines must agree once the addresses are taken out.
void ConverterTest::refusesADisguisedPlaylistInDebiansWords()
{
    const QString Playlist = Media.filePath("holiday.mp4");
    QVERIFY(MakeFixture(Fixture::PlaylistAsVideo, Playlist));
    QStringList Refusals;
    for (const QString &Tool : {Shipped, Debians}) {
        const QStringList Lines = Run(Tool, ProbeCommand(Tool, Playlist).Arguments).Lines;
        const auto Refused = std::find_if(Lines.begin(), Lines.end(), [](const QString &Line) {
            return ProblemIn(Line) == OutputProblem::FormatRefused;
        });
        QVERIFY2(Refused != Lines.end(), qPrintable(Tool + ": " + Lines.join('\n')));
        // ReadLines keeps the line only if it opens with a bracketed component and address. The
        // comparison below therefore also depends on the refusal having that form, since it needs
        // one entry from each converter.
        Refusals << ReadLines({*Refused});
    }
    QCOMPARE(Refusals[0], Refusals[1]);
}

void ConverterTest::versionNamesTheShippedSource()
{
    // tunelift --version names the source; the shipped file's own banner
    // carries its version (without Debian's epoch).
    QProcess Program;
    Program.start(TUNELIFT_BUILD_DIR "/tunelift", {"--version"});
    QVERIFY(Program.waitForFinished(20000));
    const QString Said = QString::fromUtf8(Program.readAllStandardOutput());
    // The greedy part runs to the last blank on the line, then an optional epoch is split off:
    // from "Converter: ffmpeg 7:6.1-3" the second capture is "6.1-3". The multiline option lets
    // the line stand anywhere in the output.
    const auto Named = QRegularExpression(QStringLiteral("^Converter: .* (\\d+:)?(\\S+)$"),
                                          QRegularExpression::MultilineOption)
                           .match(Said);
    QVERIFY2(Named.hasMatch(), qPrintable(Said));
    QProcess Version;
    Version.start(Shipped, {"-version"});
    QVERIFY(Version.waitForFinished(20000));
    const QString Line = QString::fromUtf8(Version.readAllStandardOutput()).section('\n', 0, 0);
    // Only the beginning is compared, because the banner goes on after the version.
    QVERIFY2(Line.startsWith("ffmpeg version " + Named.captured(2)),
             qPrintable(Line + " / " + Said));
    // The note has to appear when the build made its own converter and be absent when it did not.
    QCOMPARE(Said.contains("built for Tunelift"), bool(TUNELIFT_CONVERTER_BUILT));
}

void ConverterTest::onlyTheShippedConverterPasses_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected"); // whose signature the check expects
    QTest::addColumn<bool>("accepted");
    // Expects ffprobe in the same directory as Debian's ffmpeg.
    const QString Probe = QFileInfo(Debians).dir().filePath("ffprobe");
    QTest::newRow("the shipped converter") << Shipped << Shipped << true;
    QTest::newRow("Debian's ffprobe for the shipped converter") << Probe << Shipped << false;
    // Both start alike, as hundreds of Debian's programs do.
    QTest::newRow("Debian's ffprobe for Debian's ffmpeg") << Probe << Debians << false;
}

void ConverterTest::onlyTheShippedConverterPasses()
{
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QFETCH(bool, accepted);
    QTemporaryDir Beside;
    // The program is copied under the converter's file name into a directory of its own, so the
    // name matches in every row and only the content can decide.
    QVERIFY(QFile::copy(program, Beside.filePath(ToolFileName)));
    ToolSetup Setup = ShippedTool();
    Setup.AppDir = Beside.path() + "/";
    // ShippedTool already carries the shipped converter's signature. For another expected program
    // it is read from that file, which must succeed, as the result is used without a check.
    if (expected != Shipped)
        Setup.Signature = *ReadToolSignature(expected);
    // A refusal is something set and acceptance is nothing, hence the negation.
    QCOMPARE(!ConversionBatch(Setup).ConverterRefusal(), accepted);
}

void ConverterTest::loadsOnlyLibcZlibAndLame()
{
    if (!TUNELIFT_CONVERTER_BUILT)
        QSKIP("The build shipped Debian's own ffmpeg (see the configure messages).");
    QProcess Ldd;
    Ldd.start("ldd", {Shipped});
    QVERIFY(Ldd.waitForFinished(20000));
    // The loader and the kernel's own page aside.
    QStringList Loaded;
    // Each line is cut down to a bare library name: "libc.so.6 => /lib/libc.so.6 (0x7f...)" gives
    // "libc.so.6" and then "libc". The loader and the kernel's page do not begin with "lib" and
    // drop out.
    for (const QString &Line : QString::fromUtf8(Ldd.readAllStandardOutput()).split('\n')) {
        const QString Name = Line.trimmed().section(' ', 0, 0).section('/', -1);
        if (Name.startsWith("lib"))
            Loaded << Name.section(".so", 0, 0);
    }
    // The order in which ldd lists libraries is of no interest, so the names are sorted to match
    // the list below. One library too many fails the test just as a missing one does.
    Loaded.sort();
    QCOMPARE(Loaded, (QStringList {"libc", "libm", "libmp3lame", "libz"}));
}

// These tests open no window, so a main without a GUI application is enough and they run without a
// display.
QTEST_GUILESS_MAIN(ConverterTest)
#include "tst_converter.moc"
