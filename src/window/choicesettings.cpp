/*
 * Stores the conversion choices and the number of simultaneous jobs in QSettings and reads them
 * back. Choices from a fixed set are kept as words, so reading maps each word to its value and
 * takes a default when the word is absent or unknown. KeepChoices joins the two writers, forces
 * the data to disk and reports whether the file could be written.
 */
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
const QString ChaptersKey = QStringLiteral("Choices/Chapters");
const QString BesideKey = QStringLiteral("Choices/Beside");
const QString JobsKey = QStringLiteral("Jobs");

// The value the settings name under Key, else the default.
template<typename Choice> Choice Read(const QSettings &Settings, const QString &Key)
{
    // An absent key reads as an empty string. A word that is not recognised gives the
    // enumeration's zero value, so the enumerator with value 0 acts as the default.
    return ChoiceFromWord<Choice>(Settings.value(Key).toString()).value_or(Choice {});
}

} // namespace

OutputChoices ChoicesFrom(const QSettings &Settings)
{
    OutputChoices Choices;
    // Quality falls back to what a fresh OutputChoices holds, not to the zero value that Read
    // would give.
    Choices.Sound = QualityFromWord(Settings.value(QualityKey).toString()).value_or(Choices.Sound);
    Choices.Rate = Read<OutputChoices::SampleRate>(Settings, RateKey);
    Choices.Layout = Read<OutputChoices::Channels>(Settings, ChannelsKey);
    // A list that cannot be read is dropped as a whole and becomes an empty one.
    Choices.Languages
        = LanguagesFromText(Settings.value(LanguagesKey).toString()).value_or(QStringList());
    Choices.Tags = Read<OutputChoices::Id3>(Settings, Id3Key);
    // An absent key reads as false.
    Choices.TitleFromName = Settings.value(TitleKey).toBool();
    Choices.Picture = Read<OutputChoices::Cover>(Settings, CoverKey);
    Choices.WhenTaken = Read<OutputChoices::Existing>(Settings, ExistingKey);
    Choices.Level = Read<OutputChoices::Loudness>(Settings, LoudnessKey);
    Choices.Marks = Read<OutputChoices::Chapters>(Settings, ChaptersKey);
    Choices.Beside = Settings.value(BesideKey).toBool();
    return Choices;
}

void RememberChoices(QSettings &Settings, const OutputChoices &Choices)
{
    Settings.setValue(QualityKey, QualityWord(Choices.Sound));
    Settings.setValue(RateKey, ChoiceWord(Choices.Rate));
    Settings.setValue(ChannelsKey, ChoiceWord(Choices.Layout));
    // The codes are joined into one text, such as eng,deu, which LanguagesFromText takes apart
    // again.
    Settings.setValue(LanguagesKey, Choices.Languages.join(QLatin1Char(',')));
    Settings.setValue(Id3Key, ChoiceWord(Choices.Tags));
    Settings.setValue(TitleKey, Choices.TitleFromName);
    Settings.setValue(CoverKey, ChoiceWord(Choices.Picture));
    Settings.setValue(ExistingKey, ChoiceWord(Choices.WhenTaken));
    Settings.setValue(LoudnessKey, ChoiceWord(Choices.Level));
    Settings.setValue(ChaptersKey, ChoiceWord(Choices.Marks));
    Settings.setValue(BesideKey, Choices.Beside);
}

int JobsFrom(const QSettings &Settings, int Default)
{
    return ConversionBatch::JobsFromText(Settings.value(JobsKey).toString()).value_or(Default);
}

void RememberJobs(QSettings &Settings, int Jobs)
{
    // Clamped on writing, so 0 is stored as 1 and anything above MaxJobs as MaxJobs.
    Settings.setValue(JobsKey, qBound(1, Jobs, ConversionBatch::MaxJobs));
}

bool KeepChoices(QSettings &Settings, const OutputChoices &Choices, int Jobs)
{
    RememberChoices(Settings, Choices);
    RememberJobs(Settings, Jobs);
    // setValue changes only the values in memory. The sync must come before the status is read, or
    // a failed write would not show in it yet.
    Settings.sync();
    // A damaged file is rewritten whole yet keeps reporting FormatError:
    // only AccessError means the choices are not on disk.
    return Settings.status() != QSettings::AccessError;
}
