/*
 * Shows a set of output choices in a form and reads them back as a new OutputChoices. Each list
 * item carries a stored value beside its translated label, so Show finds items by value and
 * Choices reads the value back, neither depending on item order or language. The constructor must
 * fill the lists before Show can select anything in them. The languages field is checked on each
 * change and holds back the OK button while it cannot be read.
 */
#include "optionsdialog.h"

#include "batch.h"
#include "names.h"

#include <QPushButton>

namespace {

using Choice = OutputChoices;

// Each box's items know their value by the word the settings and the
// command line use for it, whatever order they are listed in.
template<typename Value>
void Fill(QComboBox *Box, std::initializer_list<std::pair<Value, const char *>> Items)
{
    // The labels arrive untranslated, only marked for translation by QT_TR_NOOP, and are
    // translated here as the items are made.
    for (const auto &[Each, Label] : Items)
        Box->addItem(OptionsDialog::tr(Label), ChoiceWord(Each));
}

void Select(QComboBox *Box, const QVariant &Value)
{
    const int Index = Box->findData(Value);
    // findData gives -1 for a value the box does not hold; the box then keeps its present item.
    if (Index >= 0)
        Box->setCurrentIndex(Index);
}

template<typename Value> Value Selected(const QComboBox *Box)
{
    // A box without a current item yields an empty word, which falls back to the enumeration's
    // zero value unless that word is known.
    return ChoiceFromWord<Value>(Box->currentData().toString()).value_or(Value {});
}

} // namespace

OptionsDialog::OptionsDialog(int DefaultJobs, QWidget *Parent)
    : QDialog(Parent)
    , DefaultJobs(DefaultJobs)
{
    setupUi(this);
    // The items follow the order of AllQualities. Two qualities get a translated label of their
    // own, and the rest show their QualityName.
    for (const auto Sound : AllQualities())
        QualityBox->addItem(Sound == Choice::Quality::Standard   ? tr("Standard (128k)")
                                : Sound == Choice::Quality::Copy ? tr("As in the video")
                                                                 : QualityName(Sound),
                            QualityWord(Sound));
    Fill<Choice::SampleRate>(RateBox,
                             {{Choice::SampleRate::Fixed48k, QT_TR_NOOP("48 kHz")},
                              {Choice::SampleRate::Keep, QT_TR_NOOP("Keep the video's")}});
    Fill<Choice::Channels>(ChannelsBox,
                           {{Choice::Channels::Stereo, QT_TR_NOOP("Stereo")},
                            {Choice::Channels::Keep, QT_TR_NOOP("Keep mono mono")}});
    Fill<Choice::Id3>(
        Id3Box,
        {{Choice::Id3::V24, QT_TR_NOOP("ID3v2.4")}, {Choice::Id3::V23, QT_TR_NOOP("ID3v2.3")}});
    Fill<Choice::Cover>(CoverBox,
                        {{Choice::Cover::Keep, QT_TR_NOOP("As the converter carries it")},
                         {Choice::Cover::None, QT_TR_NOOP("None")},
                         {Choice::Cover::Frame, QT_TR_NOOP("A still of the video")}});
    Fill<Choice::Existing>(ExistingBox,
                           {{Choice::Existing::Number, QT_TR_NOOP("A new name with (n)")},
                            {Choice::Existing::Skip, QT_TR_NOOP("Skip the video")},
                            {Choice::Existing::Replace, QT_TR_NOOP("Replace it")}});
    Fill<Choice::Loudness>(LoudnessBox,
                           {{Choice::Loudness::Off, QT_TR_NOOP("As recorded")},
                            {Choice::Loudness::ReplayGain, QT_TR_NOOP("ReplayGain tags")},
                            {Choice::Loudness::Even, QT_TR_NOOP("Evened out")}});
    Fill<Choice::Chapters>(ChaptersBox,
                           {{Choice::Chapters::Keep, QT_TR_NOOP("Kept in the MP3")},
                            {Choice::Chapters::None, QT_TR_NOOP("Left out")},
                            {Choice::Chapters::Split, QT_TR_NOOP("One MP3 per chapter")}});
    // These two items carry a bool instead of a word, matching the Beside flag that Show looks up
    // and Choices reads.
    WhereBox->addItem(tr("Into a folder asked for"), false);
    WhereBox->addItem(tr("Next to each video"), true);
    JobsSpin->setRange(1, ConversionBatch::MaxJobs);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restoring only refills the form; nothing is handed out until OK. The member is named through
    // this because the plain name would mean the constructor's parameter, which the lambda does
    // not capture.
    connect(Buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { Show(OutputChoices(), this->DefaultJobs); });
    // The explanation is saved before the check is connected, since CheckLanguages overwrites the
    // label and needs the original text to put back.
    LanguagesHint = LanguagesEditExplained->text();
    connect(LanguagesEdit, &QLineEdit::textChanged, this, &OptionsDialog::CheckLanguages);
}

// Wrong holds the first finding of UnreadableLanguage, or nothing when the text is fine. Label,
// its enabled state and the OK button are all set on each call, so correcting the text undoes the
// complaint.
void OptionsDialog::CheckLanguages()
{
    const auto Wrong = UnreadableLanguage(LanguagesEdit->text());
    LanguagesEditExplained->setText(
        Wrong ? tr("%1 is not a language code: two or three letters each, such as eng,deu.")
                    .arg(Quoted(*Wrong))
              : LanguagesHint);
    // An explanation is quiet; a mistake is not.
    LanguagesEditExplained->setEnabled(bool(Wrong));
    // While OK is off, a text with a wrong code cannot be accepted and silently turn into an empty
    // list in Choices.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!Wrong);
}

void OptionsDialog::Show(const OutputChoices &Choices, int Jobs)
{
    Select(QualityBox, QualityWord(Choices.Sound));
    Select(RateBox, ChoiceWord(Choices.Rate));
    Select(ChannelsBox, ChoiceWord(Choices.Layout));
    // A changed text triggers CheckLanguages, so the hint and the OK button follow values set from
    // here as well as typed ones.
    LanguagesEdit->setText(Choices.Languages.join(QLatin1Char(',')));
    Select(Id3Box, ChoiceWord(Choices.Tags));
    TitleCheck->setChecked(Choices.TitleFromName);
    Select(CoverBox, ChoiceWord(Choices.Picture));
    Select(ExistingBox, ChoiceWord(Choices.WhenTaken));
    Select(LoudnessBox, ChoiceWord(Choices.Level));
    Select(ChaptersBox, ChoiceWord(Choices.Marks));
    Select(WhereBox, Choices.Beside);
    // The spin box clamps to the range set in the constructor, so a job count of 0 shows as 1.
    JobsSpin->setValue(Jobs);
}

OutputChoices OptionsDialog::Choices() const
{
    OutputChoices Choices;
    Choices.Sound = QualityFromWord(QualityBox->currentData().toString()).value_or(Choices.Sound);
    Choices.Rate = Selected<Choice::SampleRate>(RateBox);
    Choices.Layout = Selected<Choice::Channels>(ChannelsBox);
    // The same reader as for the settings is used, and an unreadable text gives an empty list.
    Choices.Languages = LanguagesFromText(LanguagesEdit->text()).value_or(QStringList());
    Choices.Tags = Selected<Choice::Id3>(Id3Box);
    Choices.TitleFromName = TitleCheck->isChecked();
    Choices.Picture = Selected<Choice::Cover>(CoverBox);
    Choices.WhenTaken = Selected<Choice::Existing>(ExistingBox);
    Choices.Level = Selected<Choice::Loudness>(LoudnessBox);
    Choices.Marks = Selected<Choice::Chapters>(ChaptersBox);
    Choices.Beside = WhereBox->currentData().toBool();
    return Choices;
}
