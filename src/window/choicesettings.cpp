#include "choicesettings.h"

#include "batch.h"

#include <QSettings>

namespace {

const QString QualityKey = QStringLiteral("Choices/Quality");
const QString RateKey = QStringLiteral("Choices/SampleRate");
const QString ChannelsKey = QStringLiteral("Choices/Channels");
const QString LanguagesKey = QStringLiteral("Choices/Languages");
const QString Id3Key = QStringLiteral("Choices/Id3");
const QString TitleKey = QStringLiteral("Choices/TitleFromName");
const QString CoverKey = QStringLiteral("Choices/Cover");
const QString ExistingKey = QStringLiteral("Choices/Existing");
const QString LoudnessKey = QStringLiteral("Choices/Loudness");
const QString BesideKey = QStringLiteral("Choices/Beside");
const QString JobsKey = QStringLiteral("Jobs");

// The other value of a two-way choice when the settings say Other.
template<typename Choice>
Choice Either(const QSettings &Settings, const QString &Key, const char *Other, Choice Default,
              Choice Alternative)
{
    return Settings.value(Key).toString() == QLatin1String(Other) ? Alternative : Default;
}

} // namespace

OutputChoices ChoicesFrom(const QSettings &Settings)
{
    OutputChoices Choices;
    Choices.Sound = QualityFromWord(Settings.value(QualityKey).toString()).value_or(Choices.Sound);
    Choices.Rate = Either(Settings, RateKey, "keep", OutputChoices::SampleRate::Fixed48k,
                          OutputChoices::SampleRate::Keep);
    Choices.Layout = Either(Settings, ChannelsKey, "keep", OutputChoices::Channels::Stereo,
                            OutputChoices::Channels::Keep);
    Choices.Languages
        = LanguagesFromText(Settings.value(LanguagesKey).toString()).value_or(QStringList());
    Choices.Tags
        = Either(Settings, Id3Key, "2.3", OutputChoices::Id3::V24, OutputChoices::Id3::V23);
    Choices.TitleFromName = Settings.value(TitleKey).toBool();
    const QString Picture = Settings.value(CoverKey).toString();
    Choices.Picture = Picture == QLatin1String("none") ? OutputChoices::Cover::None
        : Picture == QLatin1String("frame")            ? OutputChoices::Cover::Frame
                                                       : OutputChoices::Cover::Keep;
    const QString WhenTaken = Settings.value(ExistingKey).toString();
    Choices.WhenTaken = WhenTaken == QLatin1String("skip") ? OutputChoices::Existing::Skip
        : WhenTaken == QLatin1String("replace")            ? OutputChoices::Existing::Replace
                                                           : OutputChoices::Existing::Number;
    const QString Level = Settings.value(LoudnessKey).toString();
    Choices.Level = Level == QLatin1String("replaygain") ? OutputChoices::Loudness::ReplayGain
        : Level == QLatin1String("even")                 ? OutputChoices::Loudness::Even
                                                         : OutputChoices::Loudness::Off;
    Choices.Beside = Settings.value(BesideKey).toBool();
    return Choices;
}

void RememberChoices(QSettings &Settings, const OutputChoices &Choices)
{
    Settings.setValue(QualityKey, QualityWord(Choices.Sound));
    Settings.setValue(RateKey, Choices.Rate == OutputChoices::SampleRate::Keep ? "keep" : "48000");
    Settings.setValue(ChannelsKey,
                      Choices.Layout == OutputChoices::Channels::Keep ? "keep" : "stereo");
    Settings.setValue(LanguagesKey, Choices.Languages.join(QLatin1Char(',')));
    Settings.setValue(Id3Key, Choices.Tags == OutputChoices::Id3::V23 ? "2.3" : "2.4");
    Settings.setValue(TitleKey, Choices.TitleFromName);
    Settings.setValue(CoverKey,
                      Choices.Picture == OutputChoices::Cover::None        ? "none"
                          : Choices.Picture == OutputChoices::Cover::Frame ? "frame"
                                                                           : "keep");
    Settings.setValue(ExistingKey,
                      Choices.WhenTaken == OutputChoices::Existing::Skip          ? "skip"
                          : Choices.WhenTaken == OutputChoices::Existing::Replace ? "replace"
                                                                                  : "number");
    Settings.setValue(LoudnessKey,
                      Choices.Level == OutputChoices::Loudness::ReplayGain ? "replaygain"
                          : Choices.Level == OutputChoices::Loudness::Even ? "even"
                                                                           : "off");
    Settings.setValue(BesideKey, Choices.Beside);
}

int JobsFrom(const QSettings &Settings, int Default)
{
    bool Ok = false;
    const int Jobs = Settings.value(JobsKey).toInt(&Ok);
    return Ok && Jobs >= 1 && Jobs <= ConversionBatch::MaxJobs ? Jobs : Default;
}

void RememberJobs(QSettings &Settings, int Jobs)
{
    Settings.setValue(JobsKey, qBound(1, Jobs, ConversionBatch::MaxJobs));
}
