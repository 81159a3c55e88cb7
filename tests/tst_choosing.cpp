// The choices on real media, through the terminal mode and the real
// converter: each gives what it promises, read back from the MP3 itself.

#include "commands.h"
#include "damaged.h"
#include "standin.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Runs the program's terminal mode as a child process on small generated media files, then
// inspects the MP3s it wrote. The shared inputs are made once in initTestCase, so the tests must
// only read them; what a test makes for itself goes into temporary directories of its own.
// Conversions go through ConvertTold, which turns the run's JSON lines into a Converted, and an
// empty MP3 path stands for failure. The result is then checked from outside the program: through
// ffprobe, through the converter's loudness meter, or in the file's raw bytes.
const QString Runner = TUNELIFT_BUILD_DIR "/tests/terminal_runner";

// ffprobe is looked for beside the configured converter, not on the search path, so both have to
// sit in one directory. Without it the readers below get no output and return empty results.
QString Probe()
{
    return QFileInfo(TUNELIFT_FFMPEG).absolutePath() + "/ffprobe";
}

// False covers a converter that could not start, one still running after two minutes, and one that
// ended with an error. The -y matters because the converter would otherwise ask before overwriting
// a file.
bool Make(const QStringList &Args)
{
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG,
                    QStringList {"-hide_banner", "-loglevel", "error", "-y"} + Args);
    return Converter.waitForFinished(120000) && Converter.exitCode() == 0;
}

// What the terminal mode said of a file it converted.
struct Converted {
    QString Mp3; // empty when it failed
    QString Warning;
    // Stays -1 when no "finished" event arrives or its count is not a number, so a comparison with
    // 0 also shows that the summary was really there.
    int CutShort = -1; // as the batch's summary counts them
    QString Code, Reason; // why it failed
};

// Converts Source into Out with the real converter and Flags.
Converted ConvertTold(const QString &Source, const QString &Out, const QStringList &Flags)
{
    QProcess Run;
    Run.start(Runner,
              QStringList {TUNELIFT_BUILD_DIR, "--convert", "--json", "--output", Out} + Flags
                  + QStringList {Source});
    // A file that failed ends the run with 1.
    if (!Run.waitForFinished(120000) || Run.exitStatus() != QProcess::NormalExit
        || Run.exitCode() > 1) {
        // The default Converted has no MP3, no code and a CutShort of -1. A broken run therefore
        // satisfies neither the tests that expect an MP3 nor those that expect a particular
        // failure code.
        qWarning("%s%s", Run.readAllStandardOutput().constData(),
                 Run.readAllStandardError().constData());
        return {};
    }
    Converted Told;
    // One JSON object is expected per line. Anything else, including the empty piece after the
    // last line break, parses to an empty object and matches no event. If an event came twice, the
    // later one would win, which is enough here because one source is converted per run.
    for (const QByteArray &Line : Run.readAllStandardOutput().split('\n')) {
        const QJsonObject Event = QJsonDocument::fromJson(Line).object();
        if (Event["event"] == "done") {
            Told.Mp3 = Event["mp3"].toString();
            Told.Warning = Event["warning"].toString();
        }
        if (Event["event"] == "failed") {
            Told.Code = Event["code"].toString();
            Told.Reason = Event["reason"].toString();
        }
        if (Event["event"] == "finished")
            Told.CutShort = Event["cut_short"].toInt(-1);
    }
    return Told;
}

// Makes Kind in In, then converts it into Out.
Converted ConvertFixture(Fixture Kind, const QTemporaryDir &In, const QTemporaryDir &Out,
                         const QStringList &Flags)
{
    // The fixture's own file name is kept because the extension is part of some cases, such as a
    // playlist named .mp4.
    const QString Source = In.filePath(FixtureFileName(Kind));
    if (!MakeFixture(Kind, Source)) {
        qWarning("%s could not be made", qPrintable(Source));
        return {};
    }
    return ConvertTold(Source, Out.path(), Flags);
}

// The MP3's path.
QString Convert(const QString &Source, const QString &Out, const QStringList &Flags)
{
    return ConvertTold(Source, Out, Flags).Mp3;
}

// What the MP3 says of itself: "sample_rate=44100", "channels=1", "TAG:title=..."...
QStringList Facts(const QString &Mp3)
{
    // The result is a flat list of key=value lines with the section wrappers left out, so lines
    // from a sound stream and a picture stream are not told apart. Compare whole entries:
    // "channels=1" must equal the line, not merely be found in it.
    QProcess P;
    P.start(Probe(),
            {"-v", "error", "-show_entries",
             "stream=sample_rate,channels,bit_rate,duration:format_tags=title", "-of",
             "default=noprint_wrappers=1", Mp3});
    P.waitForFinished(60000);
    return QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Takes the first duration line and skips the nine characters of "duration=", so "duration=4.02"
// gives 4.02. With no such line it returns -1, which misses every range the tests accept; a value
// that is not a number reads as 0.
double Seconds(const QStringList &Said)
{
    for (const QString &Line : Said)
        if (Line.startsWith("duration="))
            return Line.mid(9).toDouble();
    return -1;
}

} // namespace

// Qt Test calls the private slots in the order declared, with initTestCase before the others, and
// runs each name_data slot to fill the rows for the slot called name. Renaming one of a pair
// without the other cuts the test off from its rows.
class ChoosingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir Media;
    // Paths inside Media, set by initTestCase; the files vanish with the directory when the test
    // object is destroyed.
    QString Tone, Busy, TwoTracks;

private slots:
    void initTestCase();
    void qualities_data();
    void qualities();
    void variableRatesDiffer();
    void keepRateAndChannels_data();
    void keepRateAndChannels();
    void soundTrackByLanguage_data();
    void soundTrackByLanguage();
    void tags_data();
    void tags();
    void evenLoudness_data();
    void evenLoudness();
    void evenLoudnessOfAChosenTrack();
    void replayGainTags();
    void loudnessOfOddSound_data();
    void loudnessOfOddSound();
    void coverPictures_data();
    void coverPictures();
    void pictureNotCarried_data();
    void pictureNotCarried();
    void nothingChosenIsAsBefore();
    void reasonsFitTheFault_data();
    void reasonsFitTheFault();
};

// A QVERIFY that fails here makes Qt Test skip the test functions, so none of them needs to check
// that the shared files exist.
void ChoosingTest::initTestCase()
{
    // 44.1 kHz mono, as cameras and phones record.
    Tone = Media.filePath("tone.mp4");
    // Several tests lean on these numbers: 44100 Hz and one channel for keeping the source's
    // format, 160x120 for the still that is not enlarged, and the name tone.mp4 for the title
    // taken from the file name.
    QVERIFY(Make({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=4", "-f", "lavfi",
                  "-i", "sine=frequency=440:sample_rate=44100:duration=4", "-c:v", "mpeg4", "-c:a",
                  "aac", "-ac", "1", Tone}));
    // Noise: what a variable rate spends most on.
    Busy = Media.filePath("busy.mp4");
    QVERIFY(Make({"-f", "lavfi", "-i", "anoisesrc=duration=6:color=pink:sample_rate=48000", "-c:a",
                  "aac", "-b:a", "256k", "-ac", "2", Busy}));
    // English first and two seconds long, German second and four.
    TwoTracks = Media.filePath("two.mp4");
    // Both -map options are needed, since the converter would otherwise put only one of the two
    // sound tracks in the file. The differing lengths are how a test later tells which track was
    // converted.
    QVERIFY(
        Make({"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-f", "lavfi", "-i",
              "sine=frequency=880:duration=4", "-map", "0", "-map", "1", "-c:a", "aac",
              "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=deu", TwoTracks}));
}

void ChoosingTest::qualities_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("rate"); // bit_rate as read back; empty for a variable rate
    QTest::addColumn<QByteArray>("header"); // LAME's: "Info" for a constant rate, "Xing" for VBR
    QTest::newRow("standard") << "standard"
                              << "bit_rate=128000" << QByteArray("Info");
    QTest::newRow("192k") << "192k"
                          << "bit_rate=192000" << QByteArray("Info");
    QTest::newRow("320k") << "320k"
                          << "bit_rate=320000" << QByteArray("Info");
    QTest::newRow("v2") << "v2" << QString() << QByteArray("Xing");
}

void ChoosingTest::qualities()
{
    QFETCH(QString, quality);
    QFETCH(QString, rate);
    QFETCH(QByteArray, header);
    QTemporaryDir Out;
    const QString Mp3 = Convert(Tone, Out.path(), {"--quality", quality});
    QVERIFY(!Mp3.isEmpty());
    if (!rate.isEmpty())
        QVERIFY2(Facts(Mp3).contains(rate), qPrintable(Facts(Mp3).join(' ')));
    // The header sits in the first MP3 frame, behind the ID3 tag. These files carry no picture, so
    // the tag is short and the first 4096 bytes reach past it.
    QVERIFY(ReadAll(Mp3).left(4096).contains(header));
}

void ChoosingTest::variableRatesDiffer()
{
    QTemporaryDir Best, Smallest;
    const QString V0 = Convert(Busy, Best.path(), {"--quality", "v0"});
    const QString V6 = Convert(Busy, Smallest.path(), {"--quality", "v6"});
    QVERIFY(!V0.isEmpty() && !V6.isEmpty());
    // The best quality must be more than half as large again as the smallest: if V6 came to 100000
    // bytes, V0 would need over 150000. Merely differing sizes would not pass.
    QVERIFY2(
        QFileInfo(V0).size() > QFileInfo(V6).size() * 3 / 2,
        qPrintable(QStringLiteral("%1 %2").arg(QFileInfo(V0).size()).arg(QFileInfo(V6).size())));
}

void ChoosingTest::keepRateAndChannels_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("expected");
    // The source is 44.1 kHz mono, so this row shows that the default converts both rate and
    // channels instead of passing them through.
    QTest::newRow("as always") << QStringList() << QStringList {"sample_rate=48000", "channels=2"};
    QTest::newRow("keep both") << QStringList {"--sample-rate", "keep", "--channels", "keep"}
                               << QStringList {"sample_rate=44100", "channels=1"};
}

void ChoosingTest::keepRateAndChannels()
{
    QFETCH(QStringList, flags);
    QFETCH(QStringList, expected);
    QTemporaryDir Out;
    const QString Mp3 = Convert(Tone, Out.path(), flags);
    QVERIFY(!Mp3.isEmpty());
    const QStringList Said = Facts(Mp3);
    for (const QString &Fact : expected)
        QVERIFY2(Said.contains(Fact), qPrintable(Said.join(' ')));
}

void ChoosingTest::soundTrackByLanguage_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<double>("seconds");
    // Two seconds means the English track. The same length in the last row shows that a language
    // the file lacks falls back to this pick and does not fail the conversion.
    QTest::newRow("the converter's pick") << QStringList() << 2.0;
    QTest::newRow("--track deu") << QStringList {"--track", "deu"} << 4.0;
    // The list is an order of preference: there is no French track, so the second entry decides.
    QTest::newRow("--track fra,deu") << QStringList {"--track", "fra,deu"} << 4.0;
    QTest::newRow("--track ita: none there") << QStringList {"--track", "ita"} << 2.0;
}

void ChoosingTest::soundTrackByLanguage()
{
    QFETCH(QStringList, flags);
    QFETCH(double, seconds);
    QTemporaryDir Out;
    const QString Mp3 = Convert(TwoTracks, Out.path(), flags);
    QVERIFY(!Mp3.isEmpty());
    // The 0.3 seconds leave room for the padding an encoder adds, yet are far below the two
    // seconds between the tracks, so one cannot pass for the other.
    QVERIFY2(qAbs(Seconds(Facts(Mp3)) - seconds) < 0.3, qPrintable(Facts(Mp3).join(' ')));
}

void ChoosingTest::tags_data()
{
    QTest::addColumn<QStringList>("flags");
    // The raw version byte of the ID3 header, not a digit: char(4) is the byte 0x04, which stands
    // for ID3v2.4.
    QTest::addColumn<char>("version");
    QTest::addColumn<QString>("title");
    QTest::newRow("as always") << QStringList() << char(4) << QString();
    QTest::newRow("ID3v2.3") << QStringList {"--id3", "2.3"} << char(3) << QString();
    QTest::newRow("the name as title")
        << QStringList {"--title-from-name"} << char(4) << "TAG:title=tone";
}

void ChoosingTest::tags()
{
    QFETCH(QStringList, flags);
    QFETCH(char, version);
    QFETCH(QString, title);
    QTemporaryDir Out;
    const QString Mp3 = Convert(Tone, Out.path(), flags);
    QVERIFY(!Mp3.isEmpty());
    const QByteArray Head = ReadAll(Mp3).left(4);
    QCOMPARE(Head, QByteArray("ID3") + version);
    // An empty title means the row makes no claim about it, not that the MP3 must have none.
    if (!title.isEmpty())
        QVERIFY2(Facts(Mp3).contains(title), qPrintable(Facts(Mp3).join(' ')));
}

namespace {

// A tone of the given level, in dB below full scale.
QString ToneAt(const QString &Dir, const QString &Name, int Decibels)
{
    // The filter's gain is applied to the converter's sine, which already peaks at an eighth of
    // full scale, about -18 dB. A level of -35 therefore peaks near -53 dB of full scale, but
    // differences between two levels hold exactly.
    const QString Path = Dir + "/" + Name;
    return Make({"-f", "lavfi", "-i", "sine=frequency=440:duration=6", "-af",
                 QStringLiteral("volume=%1dB").arg(Decibels), "-c:a", "aac", "-b:a", "128k", Path})
        ? Path
        : QString();
}

// The integrated loudness of an MP3, in LUFS, as the converter measures it.
double IntegratedLoudness(const QString &Mp3)
{
    // The meter reports through the converter's log on standard error, hence the merged channels,
    // and the log level must not be lowered here as it is in Make.
    QProcess P;
    P.setProcessChannelMode(QProcess::MergedChannels);
    P.start(TUNELIFT_FFMPEG,
            {"-hide_banner", "-nostats", "-i", Mp3, "-af", "ebur128", "-f", "null", "-"});
    P.waitForFinished(60000);
    const QString Said = QString::fromUtf8(P.readAll());
    const auto Match = QRegularExpression("I:\\s+(-?[0-9.]+) LUFS").globalMatch(Said);
    // Running values of the same form may come before the closing summary, so the last match is
    // the one for the whole file. Without a match the result is 0, which fails both the checks
    // around -16 and the check for silence at -70 or below.
    double Last = 0;
    for (auto It = Match; It.hasNext();)
        Last = It.next().captured(1).toDouble();
    return Last;
}

// With nokey only the value is printed. An absent tag and a failed probe both give an empty
// string, so an empty result alone does not prove that the probe ran.
QString Tag(const QString &Mp3, const QString &Key)
{
    QProcess P;
    P.start(Probe(),
            {"-v", "error", "-show_entries", "format_tags=" + Key, "-of",
             "default=noprint_wrappers=1:nokey=1", Mp3});
    P.waitForFinished(60000);
    return QString::fromUtf8(P.readAllStandardOutput()).trimmed();
}

} // namespace

void ChoosingTest::evenLoudness_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("a quiet recording") << -35;
    QTest::newRow("a loud one") << -3;
}

void ChoosingTest::evenLoudness()
{
    QFETCH(int, level);
    QTemporaryDir In, Out;
    const QString Source = ToneAt(In.path(), "tone.mp4", level);
    QVERIFY(!Source.isEmpty());
    const QString Mp3 = Convert(Source, Out.path(), {"--loudness", "even"});
    QVERIFY(!Mp3.isEmpty());
    const double Loudness = IntegratedLoudness(Mp3);
    // Even loudness aims at -16 LUFS, and -17 to -15 is accepted. The quiet row has to be raised
    // to get there, so leaving the sound alone would not pass.
    QVERIFY2(qAbs(Loudness + 16) <= 1, qPrintable(QString::number(Loudness)));
}

// With a track chosen by language the loudness is measured in a run of its
// own, of that same track.
void ChoosingTest::evenLoudnessOfAChosenTrack()
{
    QTemporaryDir Out;
    const QString Mp3 = Convert(TwoTracks, Out.path(), {"--track", "deu", "--loudness", "even"});
    QVERIFY(!Mp3.isEmpty());
    // The length is checked first: both tracks are plain tones, so the loudness alone would not
    // show that the German one was converted.
    QVERIFY2(qAbs(Seconds(Facts(Mp3)) - 4) < 0.3, qPrintable(Facts(Mp3).join(' ')));
    const double Loudness = IntegratedLoudness(Mp3);
    QVERIFY2(qAbs(Loudness + 16) <= 1, qPrintable(QString::number(Loudness)));
}

void ChoosingTest::replayGainTags()
{
    QTemporaryDir In, Out;
    const QString Quiet = ToneAt(In.path(), "quiet.mp4", -35);
    const QString Loud = ToneAt(In.path(), "loud.mp4", -1);
    const QString QuietMp3 = Convert(Quiet, Out.path(), {"--loudness", "replaygain"});
    const QString LoudMp3 = Convert(Loud, Out.path(), {"--loudness", "replaygain"});
    QVERIFY(!QuietMp3.isEmpty() && !LoudMp3.isEmpty());
    // The gains tell the recordings' 34 dB apart; the peak is the tone's
    // (the converter's test tone is an eighth of full scale, here 1 dB less).
    const double QuietGain = Tag(QuietMp3, "REPLAYGAIN_TRACK_GAIN").section(' ', 0, 0).toDouble();
    // The tag reads like "5.20 dB", and section keeps the number before the space. The quieter
    // recording needs the larger gain, so quiet minus loud should be -1 - (-35) = 34.
    const double LoudGain = Tag(LoudMp3, "REPLAYGAIN_TRACK_GAIN").section(' ', 0, 0).toDouble();
    QVERIFY2(qAbs(QuietGain - LoudGain - 34) < 2,
             qPrintable(QStringLiteral("%1 %2").arg(QuietGain).arg(LoudGain)));
    const double Peak = Tag(LoudMp3, "REPLAYGAIN_TRACK_PEAK").toDouble();
    // The peak is a linear fraction of full scale, not decibels: 0.125 * 10^(-1/20) is about
    // 0.111, so roughly 0.101 to 0.121 passes.
    QVERIFY2(qAbs(Peak - 0.125 * std::pow(10, -1 / 20.0)) < 0.01,
             qPrintable(QString::number(Peak)));
}

namespace {

// Sound that has no loudness to speak of, or more channels than the MP3.
QString OddSound(const QString &Dir, const QString &Kind)
{
    const QString Tone = "sine=frequency=440:duration=3";
    const QString Path = Dir + "/sound" + (Kind == "dc" ? ".mkv" : ".mp4");
    // A constant level is stored as PCM, which keeps it exactly constant, and so goes into
    // Matroska. The last arm takes any name not listed before it, so a misspelt kind silently
    // becomes 7.1 sound.
    const QStringList Made = Kind == "silence"
        ? QStringList {"-f", "lavfi", "-i", "anullsrc=r=48000:cl=stereo", "-t", "2"}
        : Kind == "dc" ? QStringList {"-f", "lavfi", "-i", "aevalsrc=0.5:d=2", "-c:a", "pcm_s16le"}
        : Kind == "10 ms" ? QStringList {"-f", "lavfi", "-i", "sine=duration=0.01"}
        // The same tone in every channel.
        : Kind == "5.1"
        ? QStringList {"-f", "lavfi", "-i",
                       Tone, "-af",   "pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0"}
        : QStringList {"-f", "lavfi", "-i",
                       Tone, "-af",   "pan=7.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0|c6=c0|c7=c0"};
    return Make(Made + QStringList {Path}) ? Path : QString();
}

} // namespace

// Silence stays silence, untagged; a sound too short to measure is kept as
// recorded, and said so; sound of more channels is measured as the MP3
// holds it, downmixed.
void ChoosingTest::loudnessOfOddSound_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("loudness");
    QTest::addColumn<QString>("reads"); // "silent", "untagged", "-16" (with its gain), or "any"
    QTest::addColumn<QString>("warning");
    const QString TooShort = "The sound is too short to measure its loudness; it is as recorded.";
    for (const QString Mode : {"even", "replaygain"}) {
        QTest::addRow("silence, %s", qPrintable(Mode))
            << "silence" << Mode << "silent" << QString();
        // Only "even" is expected to warn, as it is the mode that promises changed sound. The
        // loudness itself is not checked in either mode, as "any" matches none of the branches in
        // the test.
        QTest::addRow("10 ms, %s", qPrintable(Mode))
            << "10 ms" << Mode << "any" << (Mode == "even" ? TooShort : QString());
        for (const QString Channels : {"5.1", "7.1"})
            QTest::addRow("%s, %s", qPrintable(Channels), qPrintable(Mode))
                << Channels << Mode << "-16" << QString();
    }
    // The loudness meter's weighting filters out a constant offset, so although the samples are
    // far from zero there is nothing to measure, and no gain may be written.
    QTest::newRow("a constant level, replaygain") << "dc"
                                                  << "replaygain"
                                                  << "untagged" << QString();
}

void ChoosingTest::loudnessOfOddSound()
{
    QFETCH(QString, sound);
    QFETCH(QString, loudness);
    QFETCH(QString, reads);
    QTemporaryDir In, Out;
    const QString Source = OddSound(In.path(), sound);
    QVERIFY(!Source.isEmpty());
    const Converted Told = ConvertTold(Source, Out.path(), {"--loudness", loudness});
    QVERIFY(!Told.Mp3.isEmpty());
    // QTEST compares with the row's "warning" column directly, so that column needs no QFETCH.
    // Rows with an empty text thus also require that no warning was given.
    QTEST(Told.Warning, "warning");
    const QString Gain = Tag(Told.Mp3, "REPLAYGAIN_TRACK_GAIN");
    if (reads == "silent" || reads == "untagged")
        QVERIFY2(Gain.isEmpty(), qPrintable(Gain)); // nothing was there to measure
    // -70 LUFS is the absolute gate of the loudness measurement, the floor the meter reports when
    // nothing passes it.
    if (reads == "silent")
        QVERIFY(IntegratedLoudness(Told.Mp3) <= -70);
    // ReplayGain's reference puts this tone, in stereo, at -16 LUFS too.
    if (reads == "-16") {
        // Adds the gain a player would apply to the loudness measured in the file: -20 with a tag
        // of "4.00 dB" gives -16. Without a tag the empty string converts to 0, and the sound
        // itself must then be at -16.
        const double Heard = IntegratedLoudness(Told.Mp3) + Gain.section(' ', 0, 0).toDouble();
        QVERIFY2(qAbs(Heard + 16) <= 1, qPrintable(QStringLiteral("%1 %2").arg(Heard).arg(Gain)));
    }
}

// "codec_name=mjpeg width=600 height=338" for each picture the MP3 carries.
QStringList Pictures(const QString &Mp3)
{
    // ffprobe counts attached pictures as video streams, so selecting "v" leaves the sound out.
    QProcess P;
    P.start(Probe(),
            {"-v", "error", "-select_streams", "v", "-show_entries",
             "stream=codec_name,width,height", "-of", "default=noprint_wrappers=1", Mp3});
    P.waitForFinished(60000);
    QStringList Found;
    const QStringList Lines
        = QString::fromUtf8(P.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Three lines belong to each picture, so six lines give two entries, at 0 and 3. An incomplete
    // group at the end is dropped. Asking ffprobe for another field means changing the step too.
    for (qsizetype I = 0; I + 2 < Lines.size(); I += 3)
        Found << Lines.mid(I, 3).join(' ');
    return Found;
}

void ChoosingTest::coverPictures_data()
{
    QTest::addColumn<QString>("video"); // wide, small, covered
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QStringList>("pictures");
    QTest::newRow("as always: none") << "wide"
                                     << "keep" << QStringList();
    // Scaling 1280x720 to a width of 600 gives a height of 337.5, read back as 338.
    QTest::newRow("a still of a wide video, 600 wide")
        << "wide"
        << "frame" << QStringList {"codec_name=mjpeg width=600 height=338"};
    QTest::newRow("a small video's still is not blown up")
        << "small"
        << "frame" << QStringList {"codec_name=mjpeg width=160 height=120"};
    // Still PNG and still 32x32: a cover that is small enough is carried as it is, while the
    // 1200x900 one below comes out as a 600x450 JPEG.
    QTest::newRow("the video's own cover")
        << "covered"
        << "frame" << QStringList {"codec_name=png width=32 height=32"};
    QTest::newRow("the video's own large cover, made small")
        << "large"
        << "frame" << QStringList {"codec_name=mjpeg width=600 height=450"};
    QTest::newRow("none") << "covered"
                          << "none" << QStringList();
}

void ChoosingTest::coverPictures()
{
    QFETCH(QString, video);
    QFETCH(QString, cover);
    QFETCH(QStringList, pictures);
    QTemporaryDir In, Out;
    // The "small" row uses the shared tone file as it stands, whose video is 160x120.
    QString Source = Tone;
    if (video == "wide") {
        Source = In.filePath("wide.mp4");
        QVERIFY(Make({"-f", "lavfi", "-i", "testsrc=size=1280x720:rate=10:duration=3", "-f",
                      "lavfi", "-i", "sine=duration=3", "-c:v", "mpeg4", "-c:a", "aac", Source}));
    }
    if (video == "covered" || video == "large") {
        const QString Png = In.filePath("cover.png");
        QVERIFY(Make({"-f", "lavfi", "-i",
                      video == "large" ? "testsrc=size=1200x900" : "color=c=red:size=32x32",
                      "-frames:v", "1", Png}));
        Source = In.filePath("covered.mp4");
        // The tone file brings its own video stream first, so the PNG is the second one, v:1, and
        // only that is marked as the attached picture. Copying the streams keeps it a PNG, which
        // the row for the small cover relies on.
        QVERIFY(Make({"-i", Tone, "-i", Png, "-map", "0", "-map", "1", "-c", "copy",
                      "-disposition:v:1", "attached_pic", Source}));
    }
    const QString Mp3 = Convert(Source, Out.path(), {"--cover", cover});
    QVERIFY(!Mp3.isEmpty());
    // The whole list is compared, so a picture too many fails as surely as a missing or wrongly
    // sized one.
    QCOMPARE(Pictures(Mp3), pictures);
    // The sound is there all the same.
    QVERIFY(Seconds(Facts(Mp3)) > 2.5);
}

// A picture that cannot be carried costs the MP3 nothing but itself; the
// row says so, and is not counted cut short.
void ChoosingTest::pictureNotCarried_data()
{
    QTest::addColumn<Fixture>("video");
    QTest::addColumn<QStringList>("flags");
    QTest::newRow("a damaged attached JPEG, as always")
        << Fixture::DamagedCoverMp4 << QStringList();
    QTest::newRow("a damaged attached JPEG, its own cover")
        << Fixture::DamagedCoverMp4 << QStringList {"--cover", "frame"};
    QTest::newRow("no frame for a still")
        << Fixture::NoFrameAvi << QStringList {"--cover", "frame"};
}

void ChoosingTest::pictureNotCarried()
{
    QFETCH(Fixture, video);
    QFETCH(QStringList, flags);
    QTemporaryDir In, Out;
    const Converted Told = ConvertFixture(video, In, Out, flags);
    QVERIFY(!Told.Mp3.isEmpty());
    QCOMPARE(Told.Warning, "The cover picture could not be carried; the MP3 has none.");
    QCOMPARE(Told.CutShort, 0);
    QCOMPARE(Pictures(Told.Mp3), QStringList());
    QVERIFY2(Seconds(Facts(Told.Mp3)) > 0.4, qPrintable(Facts(Told.Mp3).join(' ')));
}

// With every choice at its default, named or not, the MP3 is the one the
// converter makes from the run without choices.
void ChoosingTest::nothingChosenIsAsBefore()
{
    // The three results share a base name, so each gets a directory of its own and none meets an
    // existing file.
    QTemporaryDir Plain, Named, Direct;
    const QString Mp3 = Convert(Tone, Plain.path(), {});
    const QString Defaults
        = Convert(Tone, Named.path(),
                  {"--quality", "standard", "--sample-rate", "48000", "--channels", "stereo",
                   "--id3", "2.4", "--cover", "keep", "--existing", "number", "--loudness", "off",
                   "--chapters", "keep"});
    QVERIFY(!Mp3.isEmpty() && !Defaults.isEmpty());
    QProcess Before;
    const ToolCommand Run = ConvertCommand(TUNELIFT_FFMPEG, Tone, Direct.filePath("tone.mp3"));
    Before.start(Run.Program, Run.Arguments);
    QVERIFY(Before.waitForFinished(60000) && Before.exitCode() == 0);
    // Compares complete files, tag included, so naming the defaults may not change a single byte.
    QCOMPARE(ReadAll(Defaults), ReadAll(Mp3));
    // The same frames to the byte; the same tag, but for the MP4's bookkeeping,
    // which the converter copies and the program leaves out.
    const auto AfterTag = [](const QByteArray &File) {
        // The cast through quint8 stops bytes above 127 from turning negative where char is
        // signed.
        const auto Byte = [&File](int I) { return quint32(quint8(File.at(I))); };
        // An ID3v2 tag has a ten-byte header whose bytes 6 to 9 hold the size of the rest, seven
        // bits in each. Bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the sound starts at 267. The
        // file must begin with such a tag, or the offset is meaningless.
        return File.mid(10 + (Byte(6) << 21 | Byte(7) << 14 | Byte(8) << 7 | Byte(9)));
    };
    const QByteArray ByHand = ReadAll(Direct.filePath("tone.mp3"));
    QCOMPARE(AfterTag(ReadAll(Mp3)), AfterTag(ByHand));
    // Guards the next check: if the converter itself stopped copying this entry, its absence from
    // the program's MP3 would show nothing.
    QVERIFY(ByHand.contains("major_brand"));
    QVERIFY(!ReadAll(Mp3).contains("major_brand"));
    // The name libavformat writes about itself must remain, so leaving out the MP4's entries may
    // not be done by dropping all that the converter writes.
    QVERIFY(ReadAll(Mp3).contains("Lavf"));
}

void ChoosingTest::reasonsFitTheFault_data()
{
    QTest::addColumn<Fixture>("source");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    // The program's message is compared word for word, so rewording it there means changing it
    // here.
    const QString NotAVideo = "It is not in a video or sound format that Tunelift reads (a "
                              "playlist or a list of other files, perhaps), so it was not opened.";
    const QList<std::pair<const char *, QStringList>> Measuring
        = {{"as recorded", {}},
           {"replaygain", {"--loudness", "replaygain"}},
           {"even", {"--loudness", "even"}},
           // The loudness is measured in a run of its own, after the probe.
           {"even, the video's rate", {"--loudness", "even", "--sample-rate", "keep"}}};
    // Four choices times three unreadable files and one without sound make sixteen rows. The label
    // goes into each row's name because the same files recur under every choice.
    for (const auto &[Label, Flags] : Measuring) {
        for (const auto &[Name, Kind] :
             {std::pair {"a playlist named .mp4", Fixture::PlaylistAsVideo},
              std::pair {"zeros named .avi", Fixture::ZeroedAvi},
              std::pair {"a list named .avi", Fixture::ListNamedAvi}})
            QTest::addRow("%s, %s", Name, Label)
                << Kind << Flags << "not-a-video-format" << NotAVideo;
        QTest::addRow("a video without sound, %s", Label)
            << Fixture::VideoWithoutSound << Flags << "no-sound"
            << "The video has no sound track.";
    }
}

// What is no video, or has no sound, fails saying so whatever is chosen: a
// measuring run that fails is read as a convert run is.
void ChoosingTest::reasonsFitTheFault()
{
    QFETCH(Fixture, source);
    QFETCH(QStringList, flags);
    QTemporaryDir In, Out;
    const Converted Told = ConvertFixture(source, In, Out, flags);
    // A run that broke down also leaves the path empty; it is the code and reason below that show
    // the program itself reported the failure.
    QVERIFY(Told.Mp3.isEmpty());
    QTEST(Told.Code, "code");
    QTEST(Told.Reason, "reason");
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// after it because a class with Q_OBJECT defined in a .cpp file needs its generated code in the
// same unit.
QTEST_GUILESS_MAIN(ChoosingTest)
#include "tst_choosing.moc"
