#include "optionsdialog.h"

#include "names.h"

#include <QPushButton>

namespace {

constexpr OutputChoices::Quality Qualities[] = {
    OutputChoices::Quality::Standard, OutputChoices::Quality::V0,
    OutputChoices::Quality::V2,       OutputChoices::Quality::V4,
    OutputChoices::Quality::V6,       OutputChoices::Quality::Cbr192,
    OutputChoices::Quality::Cbr256,   OutputChoices::Quality::Cbr320,
};

} // namespace

OptionsDialog::OptionsDialog(int DefaultJobs, QWidget *Parent)
    : QDialog(Parent)
    , DefaultJobs(DefaultJobs)
{
    setupUi(this);
    for (const auto Sound : Qualities)
        QualityBox->addItem(Sound == OutputChoices::Quality::Standard
                                ? QStringLiteral("Standard (128k)")
                                : QualityName(Sound));
    RateBox->addItems({QStringLiteral("48 kHz"), QStringLiteral("Keep the video's")});
    ChannelsBox->addItems({QStringLiteral("Stereo"), QStringLiteral("Keep mono mono")});
    Id3Box->addItems({QStringLiteral("ID3v2.4"), QStringLiteral("ID3v2.3")});
    CoverBox->addItems({QStringLiteral("As the converter carries it"), QStringLiteral("None"),
                        QStringLiteral("A still of the video")});
    ExistingBox->addItems({QStringLiteral("A new name with (n)"), QStringLiteral("Skip the video"),
                           QStringLiteral("Replace it")});
    LoudnessBox->addItems({QStringLiteral("As recorded"), QStringLiteral("ReplayGain tags"),
                           QStringLiteral("Evened out")});
    WhereBox->addItems(
        {QStringLiteral("Into a folder asked for"), QStringLiteral("Next to each video")});
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { Show(OutputChoices(), this->DefaultJobs); });
    LanguagesHint = LanguagesEditExplained->text();
    connect(LanguagesEdit, &QLineEdit::textChanged, this, &OptionsDialog::CheckLanguages);
}

void OptionsDialog::CheckLanguages()
{
    const auto Wrong = UnreadableLanguage(LanguagesEdit->text());
    LanguagesEditExplained->setText(
        Wrong ? tr("%1 is not a language code: two or three letters each, such as eng,deu.")
                    .arg(Quoted(*Wrong))
              : LanguagesHint);
    // An explanation is quiet; a mistake is not.
    LanguagesEditExplained->setEnabled(bool(Wrong));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!Wrong);
}

void OptionsDialog::Show(const OutputChoices &Choices, int Jobs)
{
    for (int Index = 0; Index < int(std::size(Qualities)); ++Index)
        if (Qualities[Index] == Choices.Sound)
            QualityBox->setCurrentIndex(Index);
    RateBox->setCurrentIndex(Choices.Rate == OutputChoices::SampleRate::Keep ? 1 : 0);
    ChannelsBox->setCurrentIndex(Choices.Layout == OutputChoices::Channels::Keep ? 1 : 0);
    LanguagesEdit->setText(Choices.Languages.join(QLatin1Char(',')));
    Id3Box->setCurrentIndex(Choices.Tags == OutputChoices::Id3::V23 ? 1 : 0);
    TitleCheck->setChecked(Choices.TitleFromName);
    CoverBox->setCurrentIndex(int(Choices.Picture));
    ExistingBox->setCurrentIndex(int(Choices.WhenTaken));
    LoudnessBox->setCurrentIndex(int(Choices.Level));
    WhereBox->setCurrentIndex(Choices.Beside ? 1 : 0);
    JobsSpin->setValue(Jobs);
}

OutputChoices OptionsDialog::Choices() const
{
    OutputChoices Choices;
    Choices.Sound = Qualities[qBound(0, QualityBox->currentIndex(), int(std::size(Qualities)) - 1)];
    Choices.Rate = RateBox->currentIndex() == 1 ? OutputChoices::SampleRate::Keep
                                                : OutputChoices::SampleRate::Fixed48k;
    Choices.Layout = ChannelsBox->currentIndex() == 1 ? OutputChoices::Channels::Keep
                                                      : OutputChoices::Channels::Stereo;
    Choices.Languages = LanguagesFromText(LanguagesEdit->text()).value_or(QStringList());
    Choices.Tags = Id3Box->currentIndex() == 1 ? OutputChoices::Id3::V23 : OutputChoices::Id3::V24;
    Choices.TitleFromName = TitleCheck->isChecked();
    Choices.Picture = OutputChoices::Cover(qBound(0, CoverBox->currentIndex(), 2));
    Choices.WhenTaken = OutputChoices::Existing(qBound(0, ExistingBox->currentIndex(), 2));
    Choices.Level = OutputChoices::Loudness(qBound(0, LoudnessBox->currentIndex(), 2));
    Choices.Beside = WhereBox->currentIndex() == 1;
    return Choices;
}
