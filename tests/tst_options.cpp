// The window's Options: what is chosen is kept, read back, shown, and
// given to the batch; the real dialog shows and returns the choices.

#include "choicesettings.h"
#include "optionsdialog.h"
#include "support.h"

#include <QComboBox>
#include <QProcess>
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
    Choices.Marks = OutputChoices::Chapters::Split;
    Choices.Beside = true;
    return Choices;
}

// Makes a file immutable for as long as it lives, where the file system can:
// no write reaches it then, not even root's.
class Immutable
{
public:
    explicit Immutable(const QString &File)
        : File(File)
        , Set(QProcess::execute("chattr", {"+i", File}) == 0)
    { }
    ~Immutable()
    {
        if (Set)
            QProcess::execute("chattr", {"-i", File});
    }
    const QString File;
    const bool Set;
};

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
    void settingsThatCannotBeWritten_data();
    void settingsThatCannotBeWritten();
    void theDialog();
    void itemsAreKnownByTheirValue();
    void languagesThatDoNotRead_data();
    void languagesThatDoNotRead();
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

void OptionsTest::settingsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("kept");
    QTest::newRow("its folder is a file") << "in a file" << false;
    QTest::newRow("an immutable file") << "immutable" << false;
    // Read as damaged, yet written whole: nothing to tell.
    QTest::newRow("a damaged file") << "damaged" << true;
}

// Choices the settings file will not take still apply for this run, and
// the user is told once that they will be lost.
void OptionsTest::settingsThatCannotBeWritten()
{
    QFETCH(QString, file);
    QFETCH(bool, kept);
    QTemporaryDir Config;
    QString Path = Config.filePath("tunelift.conf");
    if (file == "in a file") {
        QVERIFY(WriteFile(Config.filePath("folder"), ""));
        Path = Config.filePath("folder/tunelift.conf");
    } else {
        QVERIFY(WriteFile(Path, file == "damaged" ? "[General\nJobs=\"\n" : "[General]\n"));
    }
    std::optional<Immutable> Locked;
    if (file == "immutable" && !Locked.emplace(Path).Set)
        QSKIP("This file system has no immutable files.");

    FakeBatch Fake;
    WindowFixture W(BuiltTool(), {nullptr, nullptr, &Fake, Path});
    if (file == "damaged")
        QCOMPARE(W.Settings.status(), QSettings::FormatError);
    W.UserDialogs.OptionAnswers << std::pair {Chosen(), 3} << std::pair {OutputChoices(), 2};
    W.Form.OptionsToolButton->click();
    QCOMPARE(Fake.Choices, Chosen());
    QCOMPARE(Fake.Jobs, 3);
    QCOMPARE(W.Form.StatusPanel2->text(), "V2");
    const QStringList Told = kept ? QStringList() : QStringList {ChoicesNotKept(Path)};
    QCOMPARE(W.UserDialogs.Texts(), Told);
    if (!kept) {
        const auto &Message = W.UserDialogs.Messages.first();
        QCOMPARE(Message.Owner, &W.Form);
        QCOMPARE(Message.Caption, "ERROR");
        QCOMPARE(Message.Icon, MessageIcon::Error);
    }

    // The next OK is not told again; what is chosen applies all the same.
    W.Form.OptionsToolButton->click();
    QCOMPARE(W.UserDialogs.OptionsShown.last().first, Chosen());
    QCOMPARE(W.UserDialogs.OptionsShown.last().second, 3);
    QCOMPARE(Fake.Choices, OutputChoices());
    QCOMPARE(Fake.Jobs, 2);
    QCOMPARE(W.UserDialogs.Texts(), Told);

    // Read as bytes: a QSettings of this process would answer from its cache.
    QCOMPARE(ReadAll(Path).contains("Jobs=2"), kept);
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
}

// The boxes' items in another order (as a reordered .ui or a translation
// sorted otherwise would list them) still show and give the right choice.
void OptionsTest::itemsAreKnownByTheirValue()
{
    OptionsDialog Dialog(4);
    for (QComboBox *Box : Dialog.findChildren<QComboBox *>()) {
        QList<std::pair<QString, QVariant>> Items;
        for (int Index = 0; Index < Box->count(); ++Index)
            Items.prepend({Box->itemText(Index), Box->itemData(Index)});
        Box->clear();
        for (const auto &[Text, Data] : Items)
            Box->addItem(Text, Data);
    }
    Dialog.Show(Chosen(), 2);
    QCOMPARE(Dialog.Choices(), Chosen());
    // What the user sees is what is chosen.
    QCOMPARE(Dialog.QualityBox->currentText(), "V2");
    QCOMPARE(Dialog.RateBox->currentText(), "Keep the video's");
    QCOMPARE(Dialog.CoverBox->currentText(), "None");
    QCOMPARE(Dialog.WhereBox->currentText(), "Next to each video");
    QCOMPARE(Dialog.ChaptersBox->currentText(), "One MP3 per chapter");
    Dialog.ExistingBox->setCurrentText("Skip the video");
    Dialog.LoudnessBox->setCurrentText("ReplayGain tags");
    QCOMPARE(Dialog.Choices().WhenTaken, OutputChoices::Existing::Skip);
    QCOMPARE(Dialog.Choices().Level, OutputChoices::Loudness::ReplayGain);
}

void OptionsTest::languagesThatDoNotRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrong"); // quoted beside the field; empty: it reads
    QTest::newRow("a word") << "english"
                            << "\"english\"";
    QTest::newRow("a path after a code") << "deu, ../x"
                                         << "\"../x\"";
    QTest::newRow("codes") << "eng, DEU"
                           << "";
    QTest::newRow("none: the converter's pick") << ""
                                                << "";
}

// The terminal refuses a --track it cannot read; the dialog holds OK back
// and says why beside the field, rather than keeping an empty list unsaid.
void OptionsTest::languagesThatDoNotRead()
{
    QFETCH(QString, text);
    QFETCH(QString, wrong);
    OptionsDialog Dialog(4);
    Dialog.Show(Chosen(), 2);
    const QString Hint = Dialog.LanguagesEditExplained->text();
    QPushButton *Ok = Dialog.Buttons->button(QDialogButtonBox::Ok);
    QTest::keyClick(Dialog.LanguagesEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Dialog.LanguagesEdit, text);
    if (text.isEmpty())
        QTest::keyClick(Dialog.LanguagesEdit, Qt::Key_Delete);
    QCOMPARE(Dialog.LanguagesEdit->text(), text);
    QCOMPARE(Ok->isEnabled(), wrong.isEmpty());
    if (wrong.isEmpty()) {
        QCOMPARE(Dialog.LanguagesEditExplained->text(), Hint);
        QCOMPARE(Dialog.Choices().Languages, *LanguagesFromText(text));
    } else {
        QVERIFY2(Dialog.LanguagesEditExplained->text().contains(wrong),
                 qPrintable(Dialog.LanguagesEditExplained->text()));
    }
    // Mended, it is taken.
    Dialog.LanguagesEdit->setText("eng");
    QVERIFY(Ok->isEnabled());
    QCOMPARE(Dialog.LanguagesEditExplained->text(), Hint);
}

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
