// How the MP3s come out, as the converter's arguments: every value of every
// choice, and today's exact run when nothing is chosen.

#include "choices.h"
#include "commands.h"

#include <QFile>
#include <QtTest>

Q_DECLARE_METATYPE(OutputChoices)
Q_DECLARE_METATYPE(OutputChoices::Loudness)
Q_DECLARE_METATYPE(LoudnessMeasure::Found)

using Quality = OutputChoices::Quality;

namespace {

// A file that cannot be read gives no lines, which readSourceFacts notices, as it expects one
// track from the recorded report.
QStringList ProbeLinesOf(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(File.readAll()).split('\n');
}

// A video with two sound tracks, German second, and a title of its own.
const QStringList TwoTracks = {
    "Input #0, matroska,webm, from 'film.mkv':",
    "  Metadata:",
    "    title           : Holiday",
    "  Duration: 00:00:04.00, start: 0.000000, bitrate: 300 kb/s",
    "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p, 160x120, 10 fps (default)",
    "  Stream #0:1(eng): Audio: aac (LC), 48000 Hz, 5.1, fltp (default)",
    "    Metadata:",
    "      title           : Commentary",
    "  Stream #0:2[0x3](deu): Audio: mp3, 22050 Hz, mono, fltp, 64 kb/s",
    "Stream mapping:",
    "Output #0, mp3, to 'x.mp3':",
    "  Stream #0:0(fra): Audio: mp3, 44100 Hz, stereo",
};

} // namespace

// No slot here starts the converter. Probe and measuring reports are given as lines of text, and
// what gets compared is the facts read from them and the argument lists built from those facts.
class ChoicesTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreTodaysRun();
    void outputOptions_data();
    void outputOptions();
    // Borrows the rows of outputOptions, so a row added there is tried here as well. The "options"
    // column goes unread in this test.
    void oneRunWhereNoFactIsNeeded_data() { outputOptions_data(); }
    void oneRunWhereNoFactIsNeeded();
    void readSourceFacts();
    void languages_data();
    void languages();
    void qualityWords();
    void loudness();
    void nothingToMeasure_data();
    void nothingToMeasure();
    void measuredAsConverted_data();
    void measuredAsConverted();
    void carriesPicture_data();
    void carriesPicture();
};

// The measuring run's own words, as the converter prints them.
const QStringList ReplayGainSays = {"size=N/A time=00:00:03.01 bitrate=N/A speed= 309x",
                                    "[Parsed_replaygain_0 @ 0x56154a862cc0] track_gain = +6.22 dB",
                                    "[Parsed_replaygain_0 @ 0x56154a862cc0] track_peak = 0.092358"};
// The report is JSON spread over the lines after the filter's name. loudness() cuts it after the
// sixth line, at input_thresh, and so loses target_offset. The input values and the offset come
// back in the second run's filter.
const QStringList LoudnormSays
    = {"[Parsed_loudnorm_0 @ 0x55caa57f9ec0] ", "{",
       "\t\"input_i\" : \"-21.82\",",           "\t\"input_tp\" : \"-17.68\",",
       "\t\"input_lra\" : \"0.10\",",           "\t\"input_thresh\" : \"-31.82\",",
       "\t\"output_i\" : \"-16.01\",",          "\t\"normalization_type\" : \"dynamic\",",
       "\t\"target_offset\" : \"0.01\"",        "}"};

void ChoicesTest::defaultsAreTodaysRun()
{
    // An empty report, a rich one and a recorded one have to lead to the same run, so default
    // choices may not let the source change anything.
    for (const QStringList &Probe :
         {QStringList(), TwoTracks, ProbeLinesOf(TUNELIFT_TEST_DATA "/probe-output.txt")}) {
        const QStringList Options = OutputOptions({}, ReadSourceFacts(Probe), "clip.mp4");
        // The whole lists are compared, order included, for a plain path and for a target given as
        // a descriptor.
        for (const QString Target : {"/out/clip.mp3", "/dev/fd/7"})
            QCOMPARE(ConvertCommand("/t/trackmill.dll", "/v/clip.mp4", Target, Options).Arguments,
                     ConvertCommand("/t/trackmill.dll", "/v/clip.mp4", Target).Arguments);
    }
}

void ChoicesTest::outputOptions_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<QStringList>("options");
    // The expected lists are put together from these pieces. Their order is part of the test: -map
    // goes before Base, the quality between Base and Stereo48, and tag options after it.
    const QStringList Base = {"-y", "-acodec", "libmp3lame"};
    const QStringList Stereo48 = {"-ac", "2", "-ar", "48000"};
    // Gives default choices with one change made to them, so a row shows just what it sets.
    const auto With = [](auto Change) {
        OutputChoices Choices;
        Change(Choices);
        return Choices;
    };
    // The sound is stream 1 here and carries an id in brackets, which must not be taken for its
    // number.
    const QStringList Mono44 = {"Input #0, mov,mp4, from 'a.mp4':",
                                "  Stream #0:1[0x2](und): Audio: aac (LC), 44100 Hz, mono, fltp"};

    // Mono at 44.1 kHz still comes out as stereo at 48 kHz unless keeping is asked for.
    QTest::newRow("defaults") << OutputChoices() << Mono44 << Base + Stereo48;
    // The V steps go out as -q:a with their number, the fixed rates as -b:a in kilobits. The same
    // word that QualityWord gives names the row.
    for (const auto &[Sound, Option, Value] :
         {std::tuple {Quality::V0, "-q:a", "0"}, std::tuple {Quality::V2, "-q:a", "2"},
          std::tuple {Quality::V4, "-q:a", "4"}, std::tuple {Quality::V6, "-q:a", "6"},
          std::tuple {Quality::Cbr192, "-b:a", "192k"},
          std::tuple {Quality::Cbr256, "-b:a", "256k"},
          std::tuple {Quality::Cbr320, "-b:a", "320k"}})
        QTest::addRow("quality %s", qPrintable(QualityWord(Sound)))
            << With([Sound = Sound](OutputChoices &C) { C.Sound = Sound; }) << Mono44
            << Base + QStringList {Option, Value} + Stereo48;
    // Keeping needs the probe's report. Where the source gives no usable value, the rows below
    // fall back to 2 channels and 48000 Hz.
    const auto KeepBoth = With([](OutputChoices &C) {
        C.Rate = OutputChoices::SampleRate::Keep;
        C.Layout = OutputChoices::Channels::Keep;
    });
    QTest::newRow("keep 44.1 kHz mono")
        << KeepBoth << Mono44 << Base + QStringList {"-ac", "1", "-ar", "44100"};
    QTest::newRow("keep 32 kHz stereo")
        << KeepBoth
        << QStringList {"Input #0, mov,mp4, from 'a.mp4':",
                        "  Stream #0:0[0x1](und): Audio: aac (LC), 32000 Hz, stereo, fltp"}
        << Base + QStringList {"-ac", "2", "-ar", "32000"};
    // Six channels become two, while 48000 Hz is kept, so the result looks just like the default.
    QTest::newRow("keep what MP3 cannot hold: 5.1 at 48 kHz stays stereo")
        << KeepBoth << TwoTracks << Base + Stereo48;
    QTest::newRow("keep, knowing nothing of the source")
        << KeepBoth << QStringList() << Base + Stereo48;
    // The wish list decides, not the file's order: "fra" stands only on the output's stream and
    // does not count, so "deu" wins over the earlier "eng". The track's one channel is kept, and
    // its 22050 Hz becomes 48000.
    QTest::newRow("the German track, at a rate MP3 cannot hold")
        << With([](OutputChoices &C) {
               C.Languages = {"fra", "deu", "eng"};
               C.Rate = OutputChoices::SampleRate::Keep;
               C.Layout = OutputChoices::Channels::Keep;
           })
        << TwoTracks
        << QStringList {"-map", "0:2"} + Base + QStringList {"-ac", "1", "-ar", "48000"};
    QTest::newRow("the German track") << With([](OutputChoices &C) { C.Languages = {"deu"}; })
                                      << TwoTracks << QStringList {"-map", "0:2"} + Base + Stereo48;
    // Without a match there is no -map at all.
    QTest::newRow("no track in the languages: the converter's pick")
        << With([](OutputChoices &C) { C.Languages = {"ita"}; }) << TwoTracks << Base + Stereo48;
    QTest::newRow("ID3v2.3") << With([](OutputChoices &C) { C.Tags = OutputChoices::Id3::V23; })
                             << Mono44 << Base + Stereo48 + QStringList {"-id3v2_version", "3"};
    QTest::newRow("no cover") << With([](OutputChoices &C) {
        C.Picture = OutputChoices::Cover::None;
    }) << Mono44 << Base + Stereo48 + QStringList {"-vn"};
    const auto Titled = With([](OutputChoices &C) { C.TitleFromName = true; });
    // Just the last suffix goes: "a b.c.mkv" gives the title "a b.c".
    QTest::newRow("the name as title")
        << Titled << Mono44 << Base + Stereo48 + QStringList {"-metadata", "title=a b.c"};
    // TwoTracks brings the title "Holiday", so no -metadata is added.
    QTest::newRow("a video's own title stays") << Titled << TwoTracks << Base + Stereo48;
    // TwoTracks lasts 4.00 seconds, so its still is taken at 0.40. -ss stands before -i because it
    // applies to the input that follows, here the same video opened a second time; 1:0 is then the
    // picture from that second input.
    const auto Still = With([](OutputChoices &C) { C.Picture = OutputChoices::Cover::Frame; });
    // A picture made a JPEG of at most 600 pixels, never enlarged.
    const QStringList SmallJpeg = {
        "-frames:v", "1",
        "-c:v",      "mjpeg",
        "-vf",       "scale=w='min(600,iw)':h='min(600,ih)':force_original_aspect_ratio=decrease"};
    // The still is a second input; with one stream named, the sound must be named too.
    QTest::newRow("a still at a tenth of the length") << Still << TwoTracks
                                                      << QStringList {"-ss",
                                                                      "0.40",
                                                                      "-format_whitelist",
                                                                      InputFormatWhitelist(),
                                                                      "-i",
                                                                      "a b.c.mkv",
                                                                      "-map",
                                                                      "0:1",
                                                                      "-map",
                                                                      "1:0"}
            + SmallJpeg + Base + QStringList {"-ac", "2", "-ar", "48000"};
    // The first nine lines of TwoTracks end with its last input stream, so the cover slips in
    // before "Stream mapping:", where the input's part is over. At 32x32 it is small enough to be
    // copied, and no second input is needed.
    QTest::newRow("the video's own cover, and the German sound")
        << With([](OutputChoices &C) {
               C.Picture = OutputChoices::Cover::Frame;
               C.Languages = {"deu"};
           })
        << TwoTracks.mid(0, 9)
            + QStringList {"  Stream #0:3: Video: png, rgb24, 32x32 (attached pic)"}
            + TwoTracks.mid(9)
        << QStringList {"-map", "0:2", "-map", "0:3", "-c:v", "copy"} + Base + Stereo48;
    // With the picture named, the sound must be the one the converter would pick.
    const QStringList Covered = {"Input #0, mov,mp4, from 'a.mp4':",
                                 "  Stream #0:0[0x1](eng): Audio: aac (LC), 48000 Hz, stereo, fltp",
                                 "  Stream #0:1[0x2](deu): Audio: aac (LC), 48000 Hz, stereo, fltp",
                                 "  Stream #0:2[0x0]: Video: png, rgb24(pc), 32x32 (attached pic)"};
    QTest::newRow("the converter's pick: the first of equal tracks")
        << Still << Covered
        << QStringList {"-map", "0:0", "-map", "0:2", "-c:v", "copy"} + Base + Stereo48;
    // Stream 1 has two channels but is marked as default, and so it beats both the first track and
    // the one with 5.1.
    QTest::newRow("the converter's pick: the default before more channels")
        << Still
        << QStringList {Covered[0], Covered[1],
                        "  Stream #0:1[0x2](deu): Audio: aac (LC), 48000 Hz, stereo, fltp "
                        "(default)",
                        "  Stream #0:2[0x3](fra): Audio: aac (LC), 48000 Hz, 5.1, fltp",
                        "  Stream #0:3[0x0]: Video: png, rgb24(pc), 32x32 (attached pic)"}
        << QStringList {"-map", "0:1", "-map", "0:3", "-c:v", "copy"} + Base + Stereo48;
    // The picture comes from the video itself, so there is no second input, yet at 4000x3000 it is
    // encoded anew instead of copied.
    QTest::newRow("a large cover of its own becomes a small JPEG")
        << Still
        << QStringList {Covered[0], Covered[1],
                        "  Stream #0:1[0x0]: Video: png, rgb24(pc), 4000x3000 [SAR 1:1 DAR 4:3], "
                        "90k tbr, 90k tbn (attached pic)"}
        << QStringList {"-map", "0:0", "-map", "0:1"} + SmallJpeg + Base + Stereo48;
    // One side over the limit is enough; a cover of just the limit goes as it is.
    for (const auto &[Size, Made] :
         {std::pair {"900x600", SmallJpeg}, std::pair {"600x900", SmallJpeg},
          std::pair {"600x600", QStringList {"-c:v", "copy"}}})
        QTest::addRow("a cover of its own of %s", Size)
            << Still
            << QStringList {Covered[0], Covered[1],
                            QString("  Stream #0:1[0x0]: Video: mjpeg (Baseline), yuvj420p(pc), "
                                    "%1 [SAR 1:1 DAR 3:2], 90k tbr, 90k tbn (attached pic)")
                                .arg(Size)}
            << QStringList {"-map", "0:0", "-map", "0:1"} + Made + Base + Stereo48;
}

void ChoicesTest::outputOptions()
{
    QFETCH(OutputChoices, choices);
    QFETCH(QStringList, probe);
    // The columns are given names in lower case, and QTEST looks up "options" by its name, so a
    // column renamed in the data function must be renamed here too.
    QTEST(OutputOptions(choices, ReadSourceFacts(probe), "a b.c.mkv"), "options");
}

// Where no choice needs the probe's report, the convert run's command line
// is the same whatever the source holds: the probe run can go.
void ChoicesTest::oneRunWhereNoFactIsNeeded()
{
    QFETCH(OutputChoices, choices);
    QFETCH(QStringList, probe);
    QVERIFY(!NeedsFactsFirst(OutputChoices()));
    // A row whose choices need the report has nothing to show here. If NeedsFactsFirst wrongly
    // said no for "keep 44.1 kHz mono", the comparison below would fail: 2 channels at 48000 Hz
    // without facts, 1 at 44100 with them.
    if (NeedsFactsFirst(choices))
        return;
    // The options built from no facts at all are the measure for the two comparisons that follow,
    // one with the row's own report and one with the richer TwoTracks.
    const QStringList Unknown = OutputOptions(choices, {}, "a b.c.mkv");
    QCOMPARE(OutputOptions(choices, ReadSourceFacts(probe), "a b.c.mkv"), Unknown);
    QCOMPARE(OutputOptions(choices, ReadSourceFacts(TwoTracks), "a b.c.mkv"), Unknown);
}

void ChoicesTest::readSourceFacts()
{
    // The line "Stream #0:2[0x3](deu)" must give index 2 and language "deu", with the bracketed id
    // left out, and "5.1" must count as 6 channels.
    const SourceFacts Two = ReadSourceFacts(TwoTracks);
    QCOMPARE(Two.Audio.size(), 2); // the output's stream is not the input's
    QCOMPARE(Two.Audio[0].Index, 1);
    QCOMPARE(Two.Audio[0].Language, "eng");
    QCOMPARE(Two.Audio[0].Channels, 6);
    QCOMPARE(Two.Audio[1].Index, 2);
    QCOMPARE(Two.Audio[1].Language, "deu");
    QCOMPARE(Two.Audio[1].SampleRate, 22050);
    QCOMPARE(Two.Audio[1].Channels, 1);
    QVERIFY(Two.HasTitle);

    // Recorded from the converter: one undeclared-language mono track, no title.
    const SourceFacts Recorded
        = ReadSourceFacts(ProbeLinesOf(TUNELIFT_TEST_DATA "/probe-output.txt"));
    QCOMPARE(Recorded.Audio.size(), 1);
    QCOMPARE(Recorded.Audio[0].Language, QString());
    QCOMPARE(Recorded.Audio[0].SampleRate, 44100);
    QCOMPARE(Recorded.Audio[0].Channels, 1);
    QVERIFY(!Recorded.HasTitle);
    // A name echoed before the input is not a stream.
    QVERIFY(ReadSourceFacts({"  Stream #0:1(deu): Audio: aac, 44100 Hz, mono"}).Audio.isEmpty());
}

void ChoicesTest::languages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("unreadable"); // the part named as wrong; empty: it reads
    // The text is split at commas.
    QTest::newRow("two") << "eng,deu" << QStringList {"eng", "deu"} << "";
    // Blanks around a code go and capitals become small; codes of two letters are accepted beside
    // those of three.
    QTest::newRow("blanks and case") << " ENG , de " << QStringList {"eng", "de"} << "";
    // An empty text reads well and means no wish, which is different from a text that cannot be
    // read.
    QTest::newRow("empty") << "" << QStringList() << "";
    QTest::newRow("not a code") << "english" << QStringList() << "english";
    // One bad part refuses the whole text, even though "deu" is fine, and the part is named
    // without the blank before it.
    QTest::newRow("a path after a code") << "deu, ../x" << QStringList() << "../x";
    // An empty string in this column already means that the text reads, so a blank part is written
    // as "(blank)" and languages() translates it.
    QTest::newRow("a blank part") << "eng, ,deu" << QStringList() << "(blank)";
}

void ChoicesTest::languages()
{
    QFETCH(QString, text);
    QFETCH(QString, unreadable);
    // Two functions look at the same text, and exactly one of them may answer: the list when it
    // reads, the offending part when it does not.
    const auto Languages = LanguagesFromText(text);
    const auto Wrong = UnreadableLanguage(text);
    QCOMPARE(bool(Languages), unreadable.isEmpty());
    QCOMPARE(bool(Wrong), !unreadable.isEmpty());
    if (Languages)
        QTEST(*Languages, "languages");
    else
        QCOMPARE(Wrong->isEmpty() ? QString("(blank)") : *Wrong, unreadable);
}

void ChoicesTest::qualityWords()
{
    // Word and value must lead back to each other for these eight qualities. The names below are a
    // separate text.
    for (const Quality Sound : {Quality::Standard, Quality::V0, Quality::V2, Quality::V4,
                                Quality::V6, Quality::Cbr192, Quality::Cbr256, Quality::Cbr320})
        QCOMPARE(QualityFromWord(QualityWord(Sound)), Sound);
    QCOMPARE(QualityName(Quality::Standard), "128k");
    QCOMPARE(QualityName(Quality::V2), "V2");
    QVERIFY(!QualityFromWord("v9"));
}

void ChoicesTest::loudness()
{
    using L = OutputChoices::Loudness;
    OutputChoices Choices;
    // With default choices there is nothing to measure, so no command is made.
    QVERIFY(!MeasureCommand("/t/x", "/v/a.mp4", Choices, {}));

    Choices.Level = L::ReplayGain;
    const auto Measure = MeasureCommand("/t/x", "/v/a.mp4", Choices, ReadSourceFacts(TwoTracks));
    QVERIFY(Measure);
    // Pictures, subtitles and data are left out and the output goes to the null muxer. The sound
    // is brought to the MP3's rate and channels before replaygain hears it.
    QVERIFY(Measure->Arguments.join(' ').endsWith(
        "-vn -sn -dn -af aformat=sample_rates=48000:channel_layouts=stereo,replaygain -f null -"));
    const auto Gain = ReadLoudness(ReplayGainSays, L::ReplayGain);
    QVERIFY(Gain);
    // The first seven arguments are the three of Base and the four for channels and rate. What
    // follows has to be the two tags and nothing else: ReplayGain leaves the sound itself alone.
    QCOMPARE(OutputOptions(Choices, {}, "a.mp4", Gain).mid(7),
             QStringList({"-metadata", "REPLAYGAIN_TRACK_GAIN=+6.22 dB", "-metadata",
                          "REPLAYGAIN_TRACK_PEAK=0.092358"}));
    // Half a report is no report.
    QVERIFY(!ReadLoudness(ReplayGainSays.mid(0, 2), L::ReplayGain));
    // A report made for one kind of levelling does not count for the other.
    QVERIFY(!ReadLoudness(ReplayGainSays, L::Even));

    Choices.Level = L::Even;
    Choices.Languages = {"deu"};
    const auto Even = MeasureCommand("/t/x", "/v/a.mp4", Choices, ReadSourceFacts(TwoTracks));
    QVERIFY(Even);
    // It measures the track that will be converted.
    QVERIFY(Even->Arguments.join(' ').contains("-map 0:2 -vn"));
    const auto Measured = ReadLoudness(LoudnormSays, L::Even);
    QVERIFY(Measured);
    // contains() compares whole arguments, so the chain of both filters must arrive as one.
    // input_i, input_tp, input_lra and input_thresh return as the measured_ values, and
    // target_offset as offset.
    QVERIFY(OutputOptions(Choices, {}, "a.mp4", Measured)
                .contains("aformat=sample_rates=48000:channel_layouts=stereo,"
                          "loudnorm=I=-16:TP=-1:LRA=11:measured_I=-21.82:measured_TP=-17.68:"
                          "measured_LRA=0.10:measured_thresh=-31.82:offset=0.01:linear=true"));
    // The four input values are there, but target_offset is not, and that is enough to refuse the
    // report.
    QVERIFY(!ReadLoudness(LoudnormSays.mid(0, 6), L::Even));
}

namespace {

// What loudnorm says of a run, with the run's last status line before it.
QStringList LoudnormOf(const QString &Time, const QString &InputI, const QString &InputTp)
{
    // The loudness, the peak and the time are what the rows vary; the rest stays fixed.
    return {"size=N/A time=" + Time + " bitrate=N/A speed= 309x",
            "[Parsed_loudnorm_0 @ 0x55caa57f9ec0] ",
            "{",
            "\t\"input_i\" : \"" + InputI + "\",",
            "\t\"input_tp\" : \"" + InputTp + "\",",
            "\t\"input_lra\" : \"0.00\",",
            "\t\"input_thresh\" : \"-70.00\",",
            "\t\"output_i\" : \"-inf\",",
            "\t\"target_offset\" : \"inf\"",
            "}"};
}

} // namespace

// Silence, and sound too short for a loudness, are left as recorded: no
// gain, no tag.
void ChoicesTest::nothingToMeasure_data()
{
    using L = OutputChoices::Loudness;
    using F = LoudnessMeasure::Found;
    QTest::addColumn<OutputChoices::Loudness>("level");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<LoudnessMeasure::Found>("found");
    QTest::newRow("evened: sound") << L::Even << LoudnormSays << F::Sound;
    // The loudness is -inf in this row and the two after it, so the time and the peak have to tell
    // them apart. Here the peak is -inf too.
    QTest::newRow("evened: silence")
        << L::Even << LoudnormOf("00:00:02.00", "-inf", "-inf") << F::Silence;
    // A peak of -17.97 shows that there is sound, but 0.02 seconds of it yield no loudness.
    QTest::newRow("evened: 10 ms of a tone")
        << L::Even << LoudnormOf("00:00:00.02", "-inf", "-17.97") << F::TooShort;
    // Five seconds are long enough to measure, so a loudness of -inf means silence even with a
    // peak of -80.10.
    QTest::newRow("evened: seconds below the gate")
        << L::Even << LoudnormOf("00:00:05.00", "-inf", "-80.10") << F::Silence;
    QTest::newRow("ReplayGain: sound") << L::ReplayGain << ReplayGainSays << F::Sound;
    // The gain of +64.00 dB decides, although the peak is well above zero.
    QTest::newRow("ReplayGain: silence or a constant level, at the ceiling")
        << L::ReplayGain
        << QStringList {"[Parsed_replaygain_0 @ 0x56404cb53c40] track_gain = +64.00 dB",
                        "[Parsed_replaygain_0 @ 0x56404cb53c40] track_peak = 0.353553"}
        << F::Silence;
}

void ChoicesTest::nothingToMeasure()
{
    QFETCH(OutputChoices::Loudness, level);
    QFETCH(QStringList, lines);
    QFETCH(LoudnessMeasure::Found, found);
    const auto Measure = ReadLoudness(lines, level);
    // Silence is still a report that reads: the measure exists and says so in What. No measure at
    // all means the report could not be read.
    QVERIFY(Measure);
    QCOMPARE(Measure->What, found);
    OutputChoices Choices;
    Choices.Level = level;
    const QStringList Options = OutputOptions(Choices, {}, "a.mp4", Measure);
    // Even would add a filter and ReplayGain would add tags. The other choices are defaults and
    // ask for neither, so either option here can come only from the measure.
    const bool Changed = Options.contains("-af") || Options.contains("-metadata");
    QCOMPARE(Changed, found == LoudnessMeasure::Found::Sound);
}

// The loudness is measured, and evened out, on the sound as the MP3 holds
// it: downmixed and resampled first. A measurement made in the probe run,
// before its report is read, must not depend on that report.
void ChoicesTest::measuredAsConverted_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<QString>("head");
    const QStringList Mono44 = {"Input #0, mov,mp4, from 'a.mp4':",
                                "  Stream #0:1[0x2](und): Audio: aac (LC), 44100 Hz, mono, fltp"};
    // The same object is changed step by step and copied into each row, so a row also has the
    // settings made above it. Moving one changes what it tests.
    OutputChoices Choices;
    QTest::newRow("5.1, as always")
        << Choices << TwoTracks << "aformat=sample_rates=48000:channel_layouts=stereo";
    // Only the rate is kept here, so the mono source is still measured as stereo.
    Choices.Rate = OutputChoices::SampleRate::Keep;
    QTest::newRow("its rate kept")
        << Choices << Mono44 << "aformat=sample_rates=44100:channel_layouts=stereo";
    Choices.Layout = OutputChoices::Channels::Keep;
    QTest::newRow("kept mono") << Choices << Mono44
                               << "aformat=sample_rates=44100:channel_layouts=mono";
    Choices.Languages = {"deu"};
    QTest::newRow("the German track, at a rate MP3 cannot hold")
        << Choices << TwoTracks << "aformat=sample_rates=48000:channel_layouts=mono";
}

void ChoicesTest::measuredAsConverted()
{
    QFETCH(OutputChoices, choices);
    QFETCH(QStringList, probe);
    QFETCH(QString, head);
    // Set here for every row, as the data function leaves the level at its default.
    choices.Level = OutputChoices::Loudness::Even;
    const SourceFacts Facts = ReadSourceFacts(probe);
    const auto Measure = MeasureCommand("/t/x", "/v/a.mp4", choices, Facts);
    QVERIFY(Measure);
    const QStringList Options
        = OutputOptions(choices, Facts, "a.mp4", ReadLoudness(LoudnormSays, choices.Level));
    // The measuring run and the converting run must start their filter alike. Without "-af",
    // indexOf gives -1 and the first argument is looked at, which fails the check.
    for (const QStringList &Run : {Measure->Arguments, Options})
        QVERIFY2(Run.value(Run.indexOf("-af") + 1).startsWith(head + ",loudnorm="),
                 qPrintable(Run.join(' ')));
    // A measurement that rides on the probe is built before there are facts, so no facts and the
    // row's facts must give the same command.
    if (MeasureRidesOnProbe(choices))
        QCOMPARE(MeasureCommand("/t/x", "/v/a.mp4", choices, {})->Arguments, Measure->Arguments);
}

// Only a run that carries a picture is tried again without one.
void ChoicesTest::carriesPicture_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<bool>("carries");
    // The nine lines up to the last input stream, with an attached picture added. The moving
    // picture, stream 0, is in there as well.
    const QStringList Covered = TwoTracks.mid(0, 9)
        + QStringList {"  Stream #0:3: Video: mjpeg, none, 90k tbr, 90k tbn (attached pic)"};
    // The settings pile up from row to row here too: the last two rows still ask for "deu".
    OutputChoices Choices;
    QTest::newRow("as always, an attached picture") << Choices << Covered << true;
    // Stream 0 is a plain video, and without an attached picture nothing goes along.
    QTest::newRow("as always, only a moving picture") << Choices << TwoTracks << false;
    Choices.Languages = {"deu"};
    // Naming the sound with -map leaves out the streams that are not named, the cover among them.
    QTest::newRow("as always, the sound named") << Choices << Covered << false;
    Choices.Picture = OutputChoices::Cover::Frame;
    QTest::newRow("a still") << Choices << TwoTracks << true;
    Choices.Picture = OutputChoices::Cover::None;
    QTest::newRow("none") << Choices << Covered << false;
}

void ChoicesTest::carriesPicture()
{
    QFETCH(OutputChoices, choices);
    QFETCH(QStringList, probe);
    QTEST(CarriesPicture(choices, ReadSourceFacts(probe)), "carries");
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(ChoicesTest)
#include "tst_choices.moc"
