/*
 * Gathers what the probe says of a source and turns the user's choices, together with those facts,
 * into converter options. ReadSourceFacts fills the facts from console lines; ReadStream, SoundFor
 * and CoverFor then settle the stream, the form of the sound and the picture. MeasureCommand and
 * OutputOptions both rest on these decisions, so the sound measured is the sound written, with
 * ReadLoudness turning the first run's lines into figures for the second. The word tables
 * translate choices to and from text, and nothing here keeps state between calls.
 */
#include "choices.h"
#include "commands.h"

#include "consoletext.h"
#include "names.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

// One row ties a quality to its words and its converter option; Option and Value are both set or
// both null.
struct QualityEntry {
    OutputChoices::Quality Sound;
    const char *Word; // on the command line and in the settings
    const char *Name; // for people
    const char *Option; // the converter's option, nothing for the standard rate
    const char *Value;
};

// Standard has to stay first, as EntryOf falls back on the front entry. AllQualities gives the
// rows in this order.
constexpr std::array<QualityEntry, 9> Qualities {{
    {OutputChoices::Quality::Standard, "standard", "128k", nullptr, nullptr},
    {OutputChoices::Quality::V0, "v0", "V0", "-q:a", "0"},
    {OutputChoices::Quality::V2, "v2", "V2", "-q:a", "2"},
    {OutputChoices::Quality::V4, "v4", "V4", "-q:a", "4"},
    {OutputChoices::Quality::V6, "v6", "V6", "-q:a", "6"},
    {OutputChoices::Quality::Cbr192, "192k", "192k", "-b:a", "192k"},
    {OutputChoices::Quality::Cbr256, "256k", "256k", "-b:a", "256k"},
    {OutputChoices::Quality::Cbr320, "320k", "320k", "-b:a", "320k"},
    {OutputChoices::Quality::Copy, "copy", "copy", nullptr, nullptr},
}};

// A value without a row is treated as the first one, so callers get a valid entry in every case.
const QualityEntry &EntryOf(OutputChoices::Quality Sound)
{
    for (const QualityEntry &Entry : Qualities)
        if (Entry.Sound == Sound)
            return Entry;
    return Qualities.front();
}

// The sample rates an MPEG-1 layer III file holds.
bool Mp3Holds(int Rate)
{
    return Rate == 32000 || Rate == 44100 || Rate == 48000;
}

// Gives 0 for a layout it does not know, which counts lowest in ConvertersPick and is not taken
// for mono.
int ChannelsIn(const QString &Layout)
{
    if (Layout == QLatin1String("mono"))
        return 1;
    if (Layout == QLatin1String("stereo"))
        return 2;
    // "5.1(side)" gives 5 + 1 = 6: the low-frequency channel counts too, and what follows the
    // digits does not matter.
    static const QRegularExpression Surround(QStringLiteral("^(\\d+)\\.(\\d+)"));
    const auto Match = Surround.match(Layout);
    if (Match.hasMatch())
        return Match.captured(1).toInt() + Match.captured(2).toInt();
    static const QRegularExpression Counted(QStringLiteral("^(\\d+) channels"));
    const auto Count = Counted.match(Layout);
    return Count.hasMatch() ? Count.captured(1).toInt() : 0;
}

// The stream the convert run will read: the first in the preferred
// languages, else the converter's own pick (unknown here: nothing).
std::optional<SourceFacts::AudioStream> ChosenStream(const OutputChoices &Choices,
                                                     const SourceFacts &Facts)
{
    // The languages make the outer loop, so their order outweighs that of the streams: with "deu,
    // eng" wanted, a German stream 2 wins over an English stream 1.
    for (const QString &Language : Choices.Languages)
        for (const auto &Stream : Facts.Audio)
            if (Stream.Language.compare(Language, Qt::CaseInsensitive) == 0)
                return Stream;
    return std::nullopt;
}

// The audio stream the converter picks by itself: the one marked default,
// then the most channels, the first of equals.
std::optional<SourceFacts::AudioStream> ConvertersPick(const SourceFacts &Facts)
{
    const auto Score = [](const SourceFacts::AudioStream &Stream) {
        // The 1000 lets the default mark outweigh channels: a default mono stream scores 1001, an
        // unmarked one with six channels 6.
        return (Stream.Default ? 1000 : 0) + Stream.Channels;
    };
    std::optional<SourceFacts::AudioStream> Best;
    // Strictly greater, so the first of equals stays.
    for (const auto &Stream : Facts.Audio)
        if (!Best || Score(Stream) > Score(*Best))
            Best = Stream;
    return Best;
}

} // namespace

std::optional<SourceFacts::AudioStream> ReadStream(const OutputChoices &Choices,
                                                   const SourceFacts &Facts)
{
    // Nothing comes back just when Facts lists no audio stream at all.
    const auto Chosen = ChosenStream(Choices, Facts);
    return Chosen ? Chosen : ConvertersPick(Facts);
}

bool OutputChoices::operator==(const OutputChoices &Other) const
{
    // A field added to OutputChoices has to be added here as well, or choices that differ in it
    // would pass as equal.
    return Sound == Other.Sound && Rate == Other.Rate && Layout == Other.Layout
        && Languages == Other.Languages && Tags == Other.Tags
        && TitleFromName == Other.TitleFromName && Picture == Other.Picture
        && WhenTaken == Other.WhenTaken && Level == Other.Level && Marks == Other.Marks
        && Beside == Other.Beside;
}

void ReadStatedLength(SourceFacts &Facts, const QString &Line)
{
    // The converter echoes the source's name before its own "Duration:" line,
    // so only a line that begins with it counts.
    if (!Facts.Duration && TrimControl(Line).startsWith(QLatin1String("Duration:")))
        Facts.Duration = ParseDurationSeconds(Line);
    // Once a line calls the length an estimate, the mark stays for the rest of the lines.
    Facts.DurationGuessed = Facts.DurationGuessed || IsEstimatedDuration(Line);
}

std::optional<QString> ContainerIn(const QString &Line)
{
    // "Input #0, mov,mp4,m4a, from 'a.mp4':" gives "mov,mp4,m4a", the whole list of names the
    // format goes by.
    static const QRegularExpression Input(QStringLiteral("^Input #0, (.*), from '"));
    const auto Found = Input.match(Line);
    if (!Found.hasMatch())
        return std::nullopt;
    return Found.captured(1);
}

bool IsQuickTimeFamily(const QString &Container)
{
    // Compared name by name, so a format that merely has "mov" within a longer name does not
    // count.
    return Container.split(QLatin1Char(',')).contains(QLatin1String("mov"));
}

// Goes through the lines once, keeping track of whether they belong to the input. The sample line
// below gives index 1, language "deu", codec "aac", 44100 Hz, one channel, and no default mark.
SourceFacts ReadSourceFacts(const QStringList &ProbeLines)
{
    // "Stream #0:1[0x2](deu): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 69 kb/s"
    static const QRegularExpression AudioLine(QStringLiteral(
        "^\\s*Stream #0:(\\d+)(?:\\[[^\\]]*\\])?(?:\\(([A-Za-z]{2,3})\\))?: Audio: (.*)$"));
    static const QRegularExpression TitleLine(QStringLiteral("^\\s{4}title\\s*: \\S"));
    static const QRegularExpression VideoLine(
        QStringLiteral("^\\s*Stream #0:(\\d+)(?:\\[[^\\]]*\\])?(?:\\([A-Za-z]{2,3}\\))?: Video: "));
    static const QRegularExpression PictureSize(QStringLiteral(", (\\d{1,5})x(\\d{1,5})\\b"));
    SourceFacts Facts;
    bool InInput = false;
    for (const QString &Line : ProbeLines) {
        // Read before the test for the input's section, so the length does not depend on it.
        ReadStatedLength(Facts, Line);
        // Only the input's own lines: the converter says no more of an output here.
        if (Line.startsWith(QLatin1String("Input #0"))) {
            InInput = true;
            if (Facts.Container.isEmpty())
                Facts.Container = ContainerIn(Line).value_or(QString());
        }
        else if (!Line.startsWith(QLatin1Char(' ')))
            InInput = InInput && !Line.startsWith(QLatin1String("Output #"));
        // An unindented "Output #" line ends the section; other unindented lines, such as a
        // warning in between, leave it open.
        if (!InInput)
            continue;
        const auto Audio = AudioLine.match(Line);
        if (Audio.hasMatch()) {
            SourceFacts::AudioStream Stream;
            // The stream's number among all streams of the source, as "-map 0:1" expects it, not
            // its place among the audio streams.
            Stream.Index = Audio.captured(1).toInt();
            Stream.Language = Audio.captured(2).toLower();
            // "und" stands for an undetermined language; cleared, it matches no language the user
            // names.
            if (Stream.Language == QLatin1String("und"))
                Stream.Language.clear();
            Stream.Default = Audio.captured(3).contains(QLatin1String("(default)"));
            // The codec is the first word, freed of its comma where no profile follows: "mp3,
            // 44100 Hz" gives "mp3".
            Stream.Codec
                = Audio.captured(3).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
            const QStringList Parts = Audio.captured(3).split(QStringLiteral(", "));
            for (qsizetype I = 0; I < Parts.size(); ++I) {
                if (Parts[I].endsWith(QLatin1String(" Hz"))) {
                    Stream.SampleRate = Parts[I].chopped(3).toInt();
                    // The layout follows the rate. value() gives an empty string when the line
                    // ends there, and so 0 channels.
                    Stream.Channels = ChannelsIn(Parts.value(I + 1));
                    break;
                }
            }
            Facts.Audio << Stream;
            continue;
        }
        if (const auto Video = VideoLine.match(Line); Video.hasMatch()) {
            const int Index = Video.captured(1).toInt();
            const bool Cover = Line.contains(QLatin1String("(attached pic)"));
            // Attached pictures and moving video are told apart here, and the first of each kind
            // is kept; a negative number means none found yet.
            int &Into = Cover ? Facts.CoverStream : Facts.VideoStream;
            if (Into >= 0)
                continue;
            Into = Index;
            // "png, rgb24(pc), 1200x900 [SAR 1:1 DAR 4:3]": never a "/ 0x31637661" tag.
            if (const auto Size = PictureSize.match(Line); Cover && Size.hasMatch())
                Facts.CoverSize = QSize(Size.captured(1).toInt(), Size.captured(2).toInt());
            continue;
        }
        // The length of chapters is not read here, just how many the input lists.
        if (TrimControl(Line).startsWith(QLatin1String("Chapter #0:")))
            ++Facts.Chapters;
        // The container's title is indented four blanks; a stream's, six.
        if (TitleLine.match(Line).hasMatch())
            Facts.HasTitle = true;
    }
    return Facts;
}

namespace {

// The target loudness of "evened out", and its ceiling.
constexpr double EvenLoudness = -16;
constexpr double EvenPeak = -1;
// Comes out as "I=-16:TP=-1:LRA=11". The measuring run and EvenOutFilter share it, as the figures
// from the first are valid for the same target in the second.
const QString EvenTarget = QStringLiteral("I=%1:TP=%2:LRA=11").arg(EvenLoudness).arg(EvenPeak);

// The measurement's first block: a shorter sound has no loudness to speak of.
constexpr double FirstBlockSeconds = 0.4;

// The replaygain filter's ceiling: what it says where it found nothing to
// measure (silence, or a constant level its high-pass takes away).
constexpr double GainCeiling = 64.0;

QStringList StreamMap(const OutputChoices &Choices, const SourceFacts &Facts)
{
    // No match in the preferred languages means no "-map" at all, which leaves the pick to the
    // converter.
    const auto Stream = ChosenStream(Choices, Facts);
    return Stream ? QStringList {QStringLiteral("-map"), QStringLiteral("0:%1").arg(Stream->Index)}
                  : QStringList();
}

// The widest and tallest a cover picture in an MP3 is made.
constexpr int CoverSide = 600;

// A picture for the MP3 as JPEG, no wider or taller than CoverSide, never enlarged.
QStringList AsSmallJpeg()
{
    // A 1200x900 picture is bounded to 600 by 600 and, keeping its shape, becomes 600x450; one of
    // 300x200 stays as it is. The quotes keep the commas inside min() from ending the filter.
    return {QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-c:v"),
            QStringLiteral("mjpeg"),
            QStringLiteral("-vf"),
            QStringLiteral("scale=w='min(%1,iw)':h='min(%1,ih)':"
                           "force_original_aspect_ratio=decrease")
                .arg(CoverSide)};
}

// The cover picture: the video's own, else a still at a tenth of its
// length. Once any stream is named, every stream must be: the sound too.
QStringList CoverOptions(const OutputChoices &Choices, const SourceFacts &Facts,
                         const QString &SourcePath)
{
    // An empty result tells OutputOptions to map the sound itself.
    const auto Sound = ReadStream(Choices, Facts);
    if (Choices.Picture != OutputChoices::Cover::Frame || !Sound)
        return {};
    const CoverSource Cover = CoverFor(Choices, Facts, SourcePath, 1);
    if (Cover.PerOutput.isEmpty())
        return {};
    // The extra input comes first, as input options have to stand before the maps that refer to
    // it.
    return Cover.Inputs
        + QStringList {QStringLiteral("-map"), QStringLiteral("0:%1").arg(Sound->Index)}
    + Cover.PerOutput;
}

} // namespace

// What is measured is what is evened out and heard.
QString AsInTheMp3(const Mp3Sound &Sound)
{
    // A rate of 48000 and two channels give "aformat=sample_rates=48000:channel_layouts=stereo".
    // Any count but 1 is written as stereo.
    return QStringLiteral("aformat=sample_rates=%1:channel_layouts=%2")
        .arg(QString::number(Sound.Rate),
             Sound.Channels == 1 ? QStringLiteral("mono") : QStringLiteral("stereo"));
}

// The second pass of loudnorm: the figures go back in as the very text the first pass printed.
// They all have to be filled, which ReadLoudness sees to before it calls a measurement sound.
QString EvenOutFilter(const LoudnessMeasure &Measured)
{
    return QStringLiteral("loudnorm=%1:measured_I=%2:measured_TP=%3:measured_LRA=%4:"
                          "measured_thresh=%5:offset=%6:linear=true")
        .arg(EvenTarget, Measured.InputI, Measured.InputTp, Measured.InputLra,
             Measured.InputThresh, Measured.Offset);
}

double EvenGain(const LoudnessMeasure &Measured)
{
    // Sound at -23 with peaks at -3 would need 7 dB to reach -16, but its peaks allow 2, so it
    // gets 2. Sound at -10 with peaks at -0.5 gets -6. The smaller gain keeps the peaks under the
    // ceiling.
    return qMin(EvenLoudness - Measured.InputI.toDouble(), EvenPeak - Measured.InputTp.toDouble());
}

QStringList QualityOptions(OutputChoices::Quality Sound)
{
    // V2 gives "-q:a 2" and Cbr192 gives "-b:a 192k". Standard and Copy add nothing.
    const QualityEntry &Quality = EntryOf(Sound);
    return Quality.Option ? QStringList {QLatin1String(Quality.Option), QLatin1String(Quality.Value)}
                          : QStringList();
}

// Returns the extra input a picture needs, if any, apart from the options each output repeats. An
// empty PerOutput means no picture. Input is the number the extra input will have on the command
// line.
CoverSource CoverFor(const OutputChoices &Choices, const SourceFacts &Facts,
                     const QString &SourcePath, int Input)
{
    switch (Choices.Picture) {
    case OutputChoices::Cover::None:
        return {};
    case OutputChoices::Cover::Keep:
        // As the converter carries it by itself: unless only the sound is named.
        if (Facts.CoverStream < 0 || ChosenStream(Choices, Facts))
            return {};
        // Made what the converter makes of it for an MP3 by itself.
        return {{}, {QStringLiteral("-map"), QStringLiteral("0:%1").arg(Facts.CoverStream)}};
    case OutputChoices::Cover::Frame:
        break;
    }
    if (Facts.CoverStream >= 0) {
        // One side above CoverSide is enough to have the picture scaled; otherwise its bytes are
        // copied without loss.
        const bool Large
            = Facts.CoverSize.width() > CoverSide || Facts.CoverSize.height() > CoverSide;
        return {{},
                QStringList {QStringLiteral("-map"), QStringLiteral("0:%1").arg(Facts.CoverStream)}
                    + (Large ? AsSmallJpeg()
                             : QStringList {QStringLiteral("-c:v"), QStringLiteral("copy")})};
    }
    // A still needs both a video stream and a known length to place it.
    if (Facts.VideoStream < 0 || !Facts.Duration)
        return {};
    // These options apply to the input that follows them, so both stand before "-i". A length of
    // 125 s puts the still at "12.50", and seeking before the input is opened spares decoding all
    // that comes before.
    return {{QStringLiteral("-ss"), QString::number(*Facts.Duration / 10, 'f', 2),
             QStringLiteral("-format_whitelist"), InputFormatWhitelist(), QStringLiteral("-i"),
             SourcePath},
            QStringList {QStringLiteral("-map"),
                         QStringLiteral("%1:%2").arg(Input).arg(Facts.VideoStream)}
                + AsSmallJpeg()};
}

Mp3Sound SoundFor(const OutputChoices &Choices, const SourceFacts &Facts)
{
    const auto Read = ReadStream(Choices, Facts);
    Mp3Sound Sound;
    // Copied frames keep their own form, so this comes before the choices of rate and layout,
    // which would change nothing. It needs a rate that was read; without one the rules below
    // apply.
    if (Choices.Sound == OutputChoices::Quality::Copy && Read && Read->SampleRate > 0)
        return {Read->Channels == 1 ? 1 : 2, Read->SampleRate};
    // Keep matters for mono alone: a source with more than two channels gets the same count as
    // without it.
    if (Choices.Layout == OutputChoices::Channels::Keep && Read && Read->Channels == 1)
        Sound.Channels = 1;
    // A source rate the MP3 cannot hold leaves the default in place.
    if (Choices.Rate == OutputChoices::SampleRate::Keep && Read && Mp3Holds(Read->SampleRate))
        Sound.Rate = Read->SampleRate;
    return Sound;
}

// True when some chosen option cannot be written without the probe's facts: a language needs
// stream numbers, a title from the name needs to know whether there is one already, a still needs
// the length.
bool NeedsFactsFirst(const OutputChoices &Choices)
{
    return !Choices.Languages.isEmpty() || Choices.Rate == OutputChoices::SampleRate::Keep
        || Choices.Layout == OutputChoices::Channels::Keep
        || Choices.Picture == OutputChoices::Cover::Frame || Choices.TitleFromName
        || Choices.Level != OutputChoices::Loudness::Off
        || Choices.Marks == OutputChoices::Chapters::Split
        || Choices.Sound == OutputChoices::Quality::Copy;
}

// Tells whether the sound to measure is settled without the source's facts: no language to look
// up, no rate or layout to keep, no frames to copy, no chapters to cut. It does not look at Level;
// MeasureCommand gives nothing when that is Off.
bool MeasureRidesOnProbe(const OutputChoices &Choices)
{
    return Choices.Languages.isEmpty() && Choices.Rate != OutputChoices::SampleRate::Keep
        && Choices.Layout != OutputChoices::Channels::Keep
        && Choices.Marks != OutputChoices::Chapters::Split
        && Choices.Sound != OutputChoices::Quality::Copy;
}

std::optional<ToolCommand> MeasureCommand(const QString &ToolPath, const QString &SourcePath,
                                          const OutputChoices &Choices, const SourceFacts &Facts)
{
    if (Choices.Level == OutputChoices::Loudness::Off)
        return std::nullopt;
    // loudnorm prints its figures as JSON, in the form the Field pattern of ReadLoudness expects;
    // replaygain writes log lines of its own.
    const QString Filter = Choices.Level == OutputChoices::Loudness::ReplayGain
        ? QStringLiteral("replaygain")
        : QStringLiteral("loudnorm=") + EvenTarget + QStringLiteral(":print_format=json");
    // The same sound the convert run reads, decoded and thrown away.
    const QStringList Options = StreamMap(Choices, Facts)
        + QStringList {QStringLiteral("-vn"),
                       QStringLiteral("-sn"),
                       QStringLiteral("-dn"),
                       QStringLiteral("-af"),
                       AsInTheMp3(SoundFor(Choices, Facts)) + QLatin1Char(',') + Filter,
                       QStringLiteral("-f"),
                       QStringLiteral("null"),
                       QStringLiteral("-")};
    return ReadingCommand(ToolPath, SourcePath, Options);
}

// Collects the figures of both filters in one pass and then judges them by Level. Where a figure
// comes twice the last one stands, so lines of several replaygain filters have to be parted
// beforehand, as ReadChapterGains does.
std::optional<LoudnessMeasure> ReadLoudness(const QStringList &Lines, OutputChoices::Loudness Level)
{
    using Found = LoudnessMeasure::Found;
    LoudnessMeasure Measure;
    // The filter's own lines, never a tag the converter echoes.
    static const QRegularExpression Gain(QStringLiteral(
        "^\\[Parsed_replaygain_\\d+ @ 0x[0-9a-f]+\\] track_gain = ([-+]?[0-9.]+ dB)$"));
    static const QRegularExpression Peak(
        QStringLiteral("^\\[Parsed_replaygain_\\d+ @ 0x[0-9a-f]+\\] track_peak = ([0-9.]+)$"));
    // Silence, or too little sound, is "-inf" loud.
    static const QRegularExpression Field(
        QStringLiteral("^\\s*\"(input_i|input_tp|input_lra|input_thresh|target_offset)\" : "
                       "\"(-?inf|-?[0-9.]+)\",?$"));
    std::optional<double> Reached; // how much sound was measured
    for (const QString &Line : Lines) {
        if (const auto M = Gain.match(Line); M.hasMatch())
            Measure.Gain = M.captured(1);
        if (const auto M = Peak.match(Line); M.hasMatch())
            Measure.Peak = M.captured(1);
        if (const auto M = Field.match(Line); M.hasMatch()) {
            const QString Key = M.captured(1);
            // The pattern lets five keys through, so the last branch can be nothing but
            // target_offset.
            QString &Into = Key == QLatin1String("input_i") ? Measure.InputI
                : Key == QLatin1String("input_tp")          ? Measure.InputTp
                : Key == QLatin1String("input_lra")         ? Measure.InputLra
                : Key == QLatin1String("input_thresh")      ? Measure.InputThresh
                                                            : Measure.Offset;
            Into = M.captured(2);
        }
        // Progress lines come again and again; the last readable time is how far the sound went.
        if (Line.contains(QLatin1String("time=")))
            if (const auto Time = ParseReachedSeconds(Line))
                Reached = Time;
    }
    if (Level == OutputChoices::Loudness::ReplayGain) {
        // Gain without peak, or peak without gain, counts as no measurement.
        if (Measure.Gain.isEmpty() || Measure.Peak.isEmpty())
            return std::nullopt;
        if (Measure.Gain.section(QLatin1Char(' '), 0, 0).toDouble() >= GainCeiling)
            Measure.What = Found::Silence;
        return Measure;
    }
    const QString Silent = QStringLiteral("-inf");
    // With the loudness at "-inf", a peak of "-inf" is silence, and so is a peak of -75 over 30 s.
    // The same peak over 0.2 s, or with no time read, is too short.
    if (Measure.InputI == Silent && !Measure.InputTp.isEmpty()) {
        // No block of sound above the gate: nothing at all, or a long sound
        // below it (silence to the measurement), or a sound shorter than one block.
        const bool Nothing
            = Measure.InputTp == Silent || (Reached && *Reached >= FirstBlockSeconds);
        Measure.What = Nothing ? Found::Silence : Found::TooShort;
        return Measure;
    }
    // The ending "inf" catches both signs. A missing or endless figure would make EvenOutFilter
    // hand the converter a filter it cannot use.
    for (const QString *Value : {&Measure.InputI, &Measure.InputTp, &Measure.InputLra,
                                 &Measure.InputThresh, &Measure.Offset})
        if (Value->isEmpty() || Value->endsWith(QLatin1String("inf")))
            return std::nullopt;
    return Measure;
}

bool CarriesPicture(const OutputChoices &Choices, const SourceFacts &Facts)
{
    switch (Choices.Picture) {
    case OutputChoices::Cover::Frame:
        // Asks just whether a picture would be there, so the path, which ends up in the options
        // alone, can stay empty.
        return !CoverOptions(Choices, Facts, {}).isEmpty();
    case OutputChoices::Cover::Keep:
        // The converter carries an attached picture unless only the sound is named.
        return Facts.CoverStream >= 0 && !ChosenStream(Choices, Facts);
    case OutputChoices::Cover::None:
        break;
    }
    return false;
}

// ReadAs is the path the converter opens for the still, SourcePath the one that gives the title;
// an empty ReadAs means they are the same. The options follow the source on the command line,
// beginning with any second input.
QStringList OutputOptions(const OutputChoices &Choices, const SourceFacts &Facts,
                          const QString &SourcePath, const std::optional<LoudnessMeasure> &Measured,
                          const QString &ReadAs)
{
    // A title is text: the bytes of a name that are not UTF-8 show as U+FFFD.
    const QString SourceName
        = ShownName(SourcePath.mid(SourcePath.lastIndexOf(QLatin1Char('/')) + 1));
    QStringList Options = CoverOptions(Choices, Facts, ReadAs.isEmpty() ? SourcePath : ReadAs);
    // The cover's options already map the sound; mapping it again would put a second sound stream
    // into the output.
    if (Options.isEmpty())
        Options << StreamMap(Choices, Facts);
    Options << QStringLiteral("-y") << QStringLiteral("-acodec");
    const Mp3Sound Sound = SoundFor(Choices, Facts);
    // Copied frames are not encoded again, so quality, channels and rate are left out.
    if (Choices.Sound == OutputChoices::Quality::Copy)
        // The frames as they are; the converter's verbose end counts them in and out.
        Options << QStringLiteral("copy") << QStringLiteral("-v") << QStringLiteral("verbose");
    else
        Options << QStringLiteral("libmp3lame") << QualityOptions(Choices.Sound)
                << QStringLiteral("-ac") << QString::number(Sound.Channels) << QStringLiteral("-ar")
                << QString::number(Sound.Rate);
    // Silence and sound too short to measure stay as recorded, untagged.
    const bool Loud = Measured && Measured->What == LoudnessMeasure::Found::Sound;
    // The sound is brought to the form it was measured in before loudnorm, as the measured figures
    // belong to that form.
    if (Loud && Choices.Level == OutputChoices::Loudness::Even)
        Options << QStringLiteral("-af")
                << AsInTheMp3(Sound) + QLatin1Char(',') + EvenOutFilter(*Measured);
    if (Loud && Choices.Level == OutputChoices::Loudness::ReplayGain)
        Options << QStringLiteral("-metadata")
                << QStringLiteral("REPLAYGAIN_TRACK_GAIN=") + Measured->Gain
                << QStringLiteral("-metadata")
                << QStringLiteral("REPLAYGAIN_TRACK_PEAK=") + Measured->Peak;
    if (Choices.Picture == OutputChoices::Cover::None)
        Options << QStringLiteral("-vn");
    // Version 2.4 is what the converter writes by itself and needs no option.
    if (Choices.Tags == OutputChoices::Id3::V23)
        Options << QStringLiteral("-id3v2_version") << QStringLiteral("3");
    // Keep needs no option either, as the converter carries chapters over by itself.
    if (Choices.Marks == OutputChoices::Chapters::None)
        Options << QStringLiteral("-map_chapters") << QStringLiteral("-1");
    // A title the source brings along is left alone, as "-metadata" would replace it.
    if (Choices.TitleFromName && !Facts.HasTitle) {
        const qsizetype Dot = SourceName.lastIndexOf(QLatin1Char('.'));
        Options << QStringLiteral("-metadata")
                << QStringLiteral("title=") + (Dot > 0 ? SourceName.left(Dot) : SourceName);
    }
    return Options;
}

QList<OutputChoices::Quality> AllQualities()
{
    QList<OutputChoices::Quality> All;
    for (const QualityEntry &Entry : Qualities)
        All << Entry.Sound;
    return All;
}

QString QualityName(OutputChoices::Quality Sound)
{
    return QLatin1String(EntryOf(Sound).Name);
}

QString QualityWord(OutputChoices::Quality Sound)
{
    return QLatin1String(EntryOf(Sound).Word);
}

std::optional<OutputChoices::Quality> QualityFromWord(const QString &Word)
{
    // Upper and lower case do not matter here, so "V0" and "v0" both read; ChoiceFromWord below
    // asks for the exact word.
    for (const QualityEntry &Entry : Qualities)
        if (Word.compare(QLatin1String(Entry.Word), Qt::CaseInsensitive) == 0)
            return Entry.Sound;
    return std::nullopt;
}

namespace {

using SampleRate = OutputChoices::SampleRate;
using Channels = OutputChoices::Channels;
using Id3 = OutputChoices::Id3;
using Cover = OutputChoices::Cover;
using Existing = OutputChoices::Existing;
using Loudness = OutputChoices::Loudness;
using Chapters = OutputChoices::Chapters;

// Each choice's values with their words, default first.
template<typename Choice> struct ChoiceWords;
// Each table serves WordOf and ChoiceFromWord alike, so a word that is changed here no longer
// reads back from text written earlier.
template<> struct ChoiceWords<SampleRate> {
    static constexpr std::pair<SampleRate, const char *> All[]
        = {{SampleRate::Fixed48k, "48000"}, {SampleRate::Keep, "keep"}};
};
template<> struct ChoiceWords<Channels> {
    static constexpr std::pair<Channels, const char *> All[]
        = {{Channels::Stereo, "stereo"}, {Channels::Keep, "keep"}};
};
template<> struct ChoiceWords<Id3> {
    static constexpr std::pair<Id3, const char *> All[] = {{Id3::V24, "2.4"}, {Id3::V23, "2.3"}};
};
template<> struct ChoiceWords<Cover> {
    static constexpr std::pair<Cover, const char *> All[]
        = {{Cover::Keep, "keep"}, {Cover::None, "none"}, {Cover::Frame, "frame"}};
};
template<> struct ChoiceWords<Existing> {
    static constexpr std::pair<Existing, const char *> All[]
        = {{Existing::Number, "number"}, {Existing::Skip, "skip"}, {Existing::Replace, "replace"}};
};
template<> struct ChoiceWords<Loudness> {
    static constexpr std::pair<Loudness, const char *> All[]
        = {{Loudness::Off, "off"}, {Loudness::ReplayGain, "replaygain"}, {Loudness::Even, "even"}};
};

template<> struct ChoiceWords<Chapters> {
    static constexpr std::pair<Chapters, const char *> All[]
        = {{Chapters::Keep, "keep"}, {Chapters::None, "none"}, {Chapters::Split, "split"}};
};

template<typename Choice> QString WordOf(Choice Value)
{
    for (const auto &[Each, Word] : ChoiceWords<Choice>::All)
        if (Each == Value)
            return QLatin1String(Word);
    // A value missing from its table gets the word of the default, which is why that one has to
    // stand first.
    return QLatin1String(ChoiceWords<Choice>::All[0].second);
}

} // namespace

// These overloads give callers elsewhere access to WordOf, whose tables are local to this source
// file.
QString ChoiceWord(OutputChoices::SampleRate Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Channels Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Id3 Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Cover Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Existing Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Loudness Value)
{
    return WordOf(Value);
}
QString ChoiceWord(OutputChoices::Chapters Value)
{
    return WordOf(Value);
}

// Nothing for a word that is not in the table, so the caller can tell a mistake from the default.
template<typename Choice> std::optional<Choice> ChoiceFromWord(const QString &Word)
{
    for (const auto &[Each, Said] : ChoiceWords<Choice>::All)
        if (Word == QLatin1String(Said))
            return Each;
    return std::nullopt;
}

// The template's body and its tables are visible in this source file alone, so each type used
// elsewhere has to be instantiated here or linking fails. A new choice needs its table, its
// ChoiceWord and a line here.
template std::optional<OutputChoices::SampleRate> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Channels> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Id3> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Cover> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Existing> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Loudness> ChoiceFromWord(const QString &);
template std::optional<OutputChoices::Chapters> ChoiceFromWord(const QString &);

// Returns the first entry that is not two or three letters: "deu, ENG" gives nothing, "deu,german"
// gives "german". An entry of blanks alone gives an empty string that is still a value, so callers
// have to test for presence, not for text.
std::optional<QString> UnreadableLanguage(const QString &Text)
{
    static const QRegularExpression Code(QStringLiteral("^[a-z]{2,3}$"));
    for (const QString &Part : Text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!Code.match(Part.trimmed().toLower()).hasMatch())
            return Part.trimmed();
    return std::nullopt;
}

std::optional<QStringList> LanguagesFromText(const QString &Text)
{
    // One bad entry refuses the whole list. Empty text is not an error: it gives an empty list,
    // meaning no preference.
    if (UnreadableLanguage(Text))
        return std::nullopt;
    QStringList Languages;
    // Trimmed and lower-cased in the same way as in the check above, so what passed there is what
    // is stored.
    for (const QString &Part : Text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        Languages << Part.trimmed().toLower();
    return Languages;
}
