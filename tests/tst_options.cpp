// The window's Options: what is chosen is kept, read back, shown, and
// given to the batch; the real dialog shows and returns the choices.

#include "choicesettings.h"
#include "optionsdialog.h"
#include "support.h"

#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(OutputChoices)

namespace {

OutputChoices Chosen()
{
    OutputChoices Choices;
    Choices.Sound = OutputChoices::Quality::V2;
    Choices.Rate = OutputChoices::SampleRate::Keep;
    Choices.Layout = OutputChoices::Channels::Keep;
    Choices.Languages = {"deu", "eng"};
    Choices.Tags = OutputChoices::Id3::V23;
    Choices.TitleFromName = true;
    Choices.Picture = OutputChoices::Cover::None;
    Choices.WhenTaken = OutputChoices::Existing::Replace;
    Choices.Level = OutputChoices::Loudness::Even;
    Choices.Beside = true;
    return Choices;
}

} // namespace

class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void keptInTheSettings_data();
    void keptInTheSettings();
    void damagedSettingsGiveDefaults();
    void chosenInTheWindow();
    void cancelChangesNothing();
    void theDialog();
};

void OptionsTest::keptInTheSettings_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::newRow("defaults") << OutputChoices();
    QTest::newRow("everything chosen") << Chosen();
    for (const auto Sound : {OutputChoices::Quality::V0, OutputChoices::Quality::V6,
                             OutputChoices::Quality::Cbr192, OutputChoices::Quality::Cbr320}) {
        OutputChoices Choices;
        Choices.Sound = Sound;
        QTest::addRow("quality %s", qPrintable(QualityWord(Sound))) << Choices;
    }
}

void OptionsTest::keptInTheSettings()
{
    QFETCH(OutputChoices, choices);
    QTemporaryDir Config;
    {
        QSettings Settings(Config.filePath("t.conf"), QSettings::IniFormat);
        RememberChoices(Settings, choices);
        RememberJobs(Settings, 5);
    }
    const QSettings Again(Config.filePath("t.conf"), QSettings::IniFormat);
    QCOMPARE(ChoicesFrom(Again), choices);
    QCOMPARE(JobsFrom(Again, 2), 5);
}

void OptionsTest::damagedSettingsGiveDefaults()
{
    QTemporaryDir Config;
    QVERIFY(WriteFile(Config.filePath("t.conf"),
                      "[General]\nJobs=900\n[Choices]\nQuality=v9\nSampleRate=96000\n"
                      "Languages=\"../etc\"\nCover=maybe\n"));
    const QSettings Settings(Config.filePath("t.conf"), QSettings::IniFormat);
    QCOMPARE(ChoicesFrom(Settings), OutputChoices());
    QCOMPARE(JobsFrom(Settings, 2), 2);
}

// Chosen once, kept, shown in the idle window and given to the batch; with
// MP3s beside their videos no folder is asked for.
void OptionsTest::chosenInTheWindow()
{
    FakeBatch Fake;
    WindowFixture W(BuiltTool(), {nullptr, nullptr, &Fake});
    QCOMPARE(Fake.Choices, OutputChoices());
    W.UserDialogs.OptionAnswers << std::pair {Chosen(), 3};
    W.Form.OptionsToolButton->click();

    QCOMPARE(W.UserDialogs.OptionsShown.size(), 1);
    QCOMPARE(W.UserDialogs.OptionsShown.first().first, OutputChoices());
    QCOMPARE(W.UserDialogs.OptionsShown.first().second, ConversionBatch::DefaultJobs());
    QCOMPARE(ChoicesFrom(W.Settings), Chosen());
    QCOMPARE(JobsFrom(W.Settings, 1), 3);
    QCOMPARE(Fake.Choices, Chosen());
    QCOMPARE(Fake.Jobs, 3);
    QCOMPARE(W.Form.StatusPanel2->text(), "V2");

    W.Add({"/videos/a.mp4", "/other/b.avi"});
    W.Form.ConvertToolButton->click();
    QVERIFY(W.UserDialogs.FolderStarts.isEmpty());
    QCOMPARE(Fake.Items.size(), 2);
    QCOMPARE(Fake.Items[0].OutputDir, "/videos");
    QCOMPARE(Fake.Items[1].OutputDir, "/other");

    // The next window starts with them.
    FakeBatch Later;
    TMP4Form Next(W.UserDialogs, *W.Audio, Later, W.Settings);
    QCOMPARE(Later.Choices, Chosen());
    QCOMPARE(Later.Jobs, 3);
    QCOMPARE(Next.StatusPanel2->text(), "V2");
}

void OptionsTest::cancelChangesNothing()
{
    FakeBatch Fake;
    WindowFixture W(BuiltTool(), {nullptr, nullptr, &Fake});
    W.UserDialogs.OptionAnswers << std::nullopt;
    W.Form.OptionsToolButton->click();
    QCOMPARE(W.UserDialogs.OptionsShown.size(), 1);
    QVERIFY(W.Settings.allKeys().isEmpty());
    QCOMPARE(Fake.Choices, OutputChoices());
}

void OptionsTest::theDialog()
{
    OptionsDialog Dialog(4);
    Dialog.Show(Chosen(), 2);
    QCOMPARE(Dialog.Choices(), Chosen());
    QCOMPARE(Dialog.Jobs(), 2);
    // Every choice explains itself in a line.
    for (QWidget *Control :
         {static_cast<QWidget *>(Dialog.QualityBox), static_cast<QWidget *>(Dialog.RateBox),
          static_cast<QWidget *>(Dialog.LanguagesEdit), static_cast<QWidget *>(Dialog.JobsSpin)})
        QVERIFY(!Control->toolTip().isEmpty());
    Dialog.Buttons->button(QDialogButtonBox::RestoreDefaults)->click();
    QCOMPARE(Dialog.Choices(), OutputChoices());
    QCOMPARE(Dialog.Jobs(), 4);
    // A language list that cannot be read is left out, not taken half.
    Dialog.LanguagesEdit->setText("deu, ../x");
    QCOMPARE(Dialog.Choices().Languages, QStringList());
}

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
