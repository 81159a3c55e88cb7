// Tunelift in the user's language: which language the desktop's locale
// chooses, translations that are whole and keep what the program fills in,
// the window and Qt's own dialogs in German, and English, byte for byte as
// it always was, where a language is not shipped.

#include "desktopshell.h"
#include "language.h"
#include "optionsdialog.h"
#include "reasons.h"
#include "support.h"
#include "termview.h"

#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// What a language has of a message of the source.
struct Translated {
    QString Context;
    QString Source;
    bool Numerus = false;
    QString Type; // "unfinished", "vanished", "obsolete", or empty
    QStringList Forms; // one, or one a plural form
};

QList<Translated> ReadTs(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader Xml(&File);
    QList<Translated> Messages;
    QString Context;
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == u"name") {
            Context = Xml.readElementText();
        } else if (Xml.name() == u"message") {
            Messages.append({Context, {}, Xml.attributes().value("numerus") == u"yes", {}, {}});
        } else if (Xml.name() == u"source") {
            Messages.last().Source = Xml.readElementText();
        } else if (Xml.name() == u"translation") {
            Messages.last().Type = Xml.attributes().value("type").toString();
            if (!Messages.last().Numerus)
                Messages.last().Forms << Xml.readElementText();
        } else if (Xml.name() == u"numerusform") {
            Messages.last().Forms << Xml.readElementText();
        }
    }
    return Xml.hasError() ? QList<Translated>() : Messages;
}

// "%1", "%2" ... and "%n", sorted.
QStringList PlaceholdersIn(const QString &Text)
{
    static const QRegularExpression Placeholder("%(\\d|n)");
    QStringList Found;
    for (auto Match = Placeholder.globalMatch(Text); Match.hasNext();)
        Found << Match.next().captured();
    Found.sort();
    return Found;
}

QStringList TagsIn(const QString &Text)
{
    static const QRegularExpression Tag("<[^>]*>");
    QStringList Found;
    for (auto Match = Tag.globalMatch(Text); Match.hasNext();)
        Found << Match.next().captured();
    return Found;
}

// The letter after a lone '&', lower case; nothing without one.
QStringList AcceleratorsIn(const QString &Text)
{
    QStringList Found;
    for (qsizetype At = 0; At + 1 < Text.size(); ++At) {
        if (Text.at(At) != '&')
            continue;
        if (Text.at(At + 1) != '&')
            Found << Text.at(At + 1).toLower();
        ++At;
    }
    return Found;
}

// Sets the locale variables for the rest of a test, and puts them back.
class Locale
{
public:
    explicit Locale(const QByteArray &Language)
    {
        for (const char *Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            Saved.append({Name, qgetenv(Name)});
        qputenv("LANGUAGE", Language);
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", "C.UTF-8");
    }
    ~Locale()
    {
        for (const auto &[Name, Value] : Saved)
            Value.isNull() ? qunsetenv(Name) : qputenv(Name, Value);
    }

private:
    QList<std::pair<const char *, QByteArray>> Saved;
};

// The texts today's English tests read: plurals, sentences and lines.
QStringList EnglishTexts()
{
    return {BatchNotice(2, 1, 0, 3).Body,
            BatchNotice(1, 0).Body,
            BatchNotice(0, 3).Body,
            BatchNotice(0, 0, 1).Body,
            SummaryLine({18, 1, 2, 0, 1}, 62900, "/out", false),
            SummaryLine({3, 0, 0, 17, 0}, 12000, "/out", true),
            DroppedLine(1),
            DroppedLine(12),
            RefusalMessage({StartRefusal::FolderMissing, "/out"}),
            RefusalSentence({StartRefusal::ConverterMissing, {}})};
}

const QStringList TodaysEnglish
    = {"2 files converted, 3 already there, 1 failed.",
       "1 file converted.",
       "None of the 3 files could be converted.",
       "1 file cut short.",
       "18 of 20 converted (1 cut short), 2 failed, 1 skipped, in 1:02; MP3s in /out",
       "Stopped: 3 of 20 converted, 17 cancelled, in 0:12; MP3s in /out",
       "1 progress update not shown: the output was not read in time",
       "12 progress updates not shown: the output was not read in time",
       "Directory \"/out\" don't exists.",
       "the converter beside the program is missing or is not the one it was built with; install "
       "Tunelift again"};

QList<Translated> ReadTranslations(const QString &Language)
{
    return ReadTs(TUNELIFT_SOURCE_DIR "/translations/tunelift_" + Language + ".ts");
}

const QStringList EveryLanguage
    = {"de", "fr", "es", "it", "pt_BR", "ru", "pl", "nl", "ja", "zh_CN"};

// A text the user reads, and the widget it is shown in.
struct ShownText {
    QWidget *Widget;
    QString Text;
};

// Every text that Root and the widgets inside it show: captions, items,
// placeholders and headers.
QList<ShownText> ShownTexts(QWidget *Root)
{
    QList<ShownText> Texts;
    QList<QWidget *> Widgets = Root->findChildren<QWidget *>();
    Widgets.prepend(Root);
    for (QWidget *Each : std::as_const(Widgets)) {
        if (!Each->isVisible())
            continue;
        if (auto *Label = qobject_cast<QLabel *>(Each))
            Texts << ShownText {Label, Label->text()};
        else if (auto *Button = qobject_cast<QAbstractButton *>(Each))
            Texts << ShownText {Button,
                                QString(Button->text()).remove(QRegularExpression("&(?!&)"))};
        else if (auto *Group = qobject_cast<QGroupBox *>(Each))
            Texts << ShownText {Group, Group->title()};
        else if (auto *Edit = qobject_cast<QLineEdit *>(Each))
            Texts << ShownText {Edit, Edit->placeholderText()};
        else if (auto *Box = qobject_cast<QComboBox *>(Each))
            for (int Item = 0; Item < Box->count(); ++Item)
                Texts << ShownText {Box, Box->itemText(Item)};
        else if (auto *Header = qobject_cast<QHeaderView *>(Each))
            for (int Section = 0; Section < Header->count(); ++Section)
                Texts << ShownText {
                    Header, Header->model()->headerData(Section, Header->orientation()).toString()};
    }
    Texts.removeIf([](const ShownText &Shown) { return Shown.Text.trimmed().isEmpty(); });
    return Texts;
}

// Whether every letter of Text is drawn in Font, or in a face Qt falls back
// on, rather than as the empty box of a face that lacks it (glyph 0).
bool Drawn(const QString &Text, const QFont &Font)
{
    QTextLayout Layout(Text, Font);
    Layout.beginLayout();
    Layout.createLine();
    Layout.endLayout();
    const QList<QGlyphRun> Runs = Layout.glyphRuns();
    return std::none_of(Runs.begin(), Runs.end(),
                        [](const QGlyphRun &Run) { return Run.glyphIndexes().contains(0); });
}

// What is wrong with how Shown fits its widget; empty when it shows whole.
QString Cut(const ShownText &Shown)
{
    QWidget *Widget = Shown.Widget;
    const int Needed = Widget->fontMetrics().horizontalAdvance(Shown.Text);
    const QString Name = Widget->objectName() + " \"" + Shown.Text + "\": ";
    if (auto *Label = qobject_cast<QLabel *>(Widget)) {
        if (Label->wordWrap())
            return Label->height() < Label->heightForWidth(Label->width())
                ? Name + QString::number(Label->height()) + " px high"
                : QString();
        return Label->contentsRect().width() < Needed
            ? Name + QString::number(Label->contentsRect().width()) + " px for "
                + QString::number(Needed)
            : QString();
    }
    if (auto *Header = qobject_cast<QHeaderView *>(Widget)) {
        for (int Section = 0; Section < Header->count(); ++Section)
            if (Header->model()->headerData(Section, Header->orientation()).toString() == Shown.Text
                && Header->sectionSize(Section) < Needed)
                return Name + "its column is too narrow";
        return {};
    }
    // A caption needs 3 px on either side inside its button.
    if (qobject_cast<QToolButton *>(Widget) || qobject_cast<QPushButton *>(Widget))
        return Widget->width() < Needed + 6
            ? Name + QString::number(Widget->width()) + " px for " + QString::number(Needed + 6)
            : QString();
    // Boxes, check boxes and fields: what their style needs to show all of it.
    return Widget->width() < Widget->sizeHint().width() ? Name + QString::number(Widget->width())
            + " px for " + QString::number(Widget->sizeHint().width())
                                                        : QString();
}

// The window with its progress panel, and the Options dialog, shown in the
// language installed; every text they show.
struct EveryWindow {
    QTemporaryDir NoConverter;
    WindowFixture Window {SetupFor(NoConverter.filePath("trackmill.dll"))};
    OptionsDialog Options {2};

    EveryWindow()
    {
        Window.Form.ShowProgress(0);
        Options.show();
    }
    ~EveryWindow() { Window.Form.SetIdle(true); }
    QList<ShownText> Texts() { return ShownTexts(&Window.Form) + ShownTexts(&Options); }
};

// Count matches Number standing alone, not a digit of "%1" or of another number.
QRegularExpression Count(int Number)
{
    return QRegularExpression(QStringLiteral("(?<![%\\d])%1(?!\\d)").arg(Number));
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    // The face the window is laid out for, as the program loads it.
    void initTestCase() { LoadWindowFont(); }
    void chosenByTheLocale_data();
    void chosenByTheLocale();
    void everyLanguageIsShipped();
    void translationsAreWhole_data();
    void translationsAreWhole();
    void englishWhereTheLanguageIsNotShipped_data();
    void englishWhereTheLanguageIsNotShipped();
    void theWindowInGerman();
    void pluralFormsFollowTheCount_data();
    void pluralFormsFollowTheCount();
    void theWindowFitsEveryLanguage_data();
    void theWindowFitsEveryLanguage();
    void japaneseAndChineseAreDrawn_data();
    void japaneseAndChineseAreDrawn();
};

void LanguageTest::chosenByTheLocale_data()
{
    QTest::addColumn<LocaleVariables>("locale");
    QTest::addColumn<QString>("chosen"); // empty: English
    QTest::newRow("nothing set") << LocaleVariables {} << "";
    QTest::newRow("LANG") << LocaleVariables {"", "", "", "de_DE.UTF-8"} << "de";
    QTest::newRow("a country of the language")
        << LocaleVariables {"", "", "", "fr_CA.UTF-8"} << "fr";
    QTest::newRow("the country counts where it is shipped")
        << LocaleVariables {"", "", "", "pt_BR.UTF-8"} << "pt_BR";
    QTest::newRow("another country of a language shipped for one only")
        << LocaleVariables {"", "", "", "zh_TW.UTF-8"} << "";
    QTest::newRow("LC_MESSAGES before LANG")
        << LocaleVariables {"", "", "ja_JP.UTF-8", "de_DE.UTF-8"} << "ja";
    QTest::newRow("LC_ALL before both")
        << LocaleVariables {"", "ru_RU.UTF-8", "ja_JP", "de_DE"} << "ru";
    QTest::newRow("LANGUAGE first, the first shipped")
        << LocaleVariables {"xx:nl:de", "", "", "de_DE.UTF-8"} << "nl";
    QTest::newRow("LANGUAGE with a modifier") << LocaleVariables {"pl_PL@euro", "", "", ""} << "pl";
    QTest::newRow("LANGUAGE over LC_ALL") << LocaleVariables {"fr", "de_DE.UTF-8", "", ""} << "fr";
    QTest::newRow("LANGUAGE over a C.UTF-8 locale")
        << LocaleVariables {"de", "", "", "C.UTF-8"} << "de";
    QTest::newRow("English first in LANGUAGE") << LocaleVariables {"en_GB:de", "", "", ""} << "";
    QTest::newRow("LC_ALL=C whatever LANGUAGE says")
        << LocaleVariables {"de", "C", "", "de_DE.UTF-8"} << "";
    QTest::newRow("POSIX") << LocaleVariables {"fr", "", "POSIX", ""} << "";
    QTest::newRow("nothing shipped in LANGUAGE, not the locale either")
        << LocaleVariables {"xx", "", "", "de_DE.UTF-8"} << "";
}

void LanguageTest::chosenByTheLocale()
{
    QFETCH(LocaleVariables, locale);
    const QStringList Shipped = {"de", "fr", "es", "it", "pt_BR", "ru", "pl", "nl", "ja", "zh_CN"};
    QTEST(ChooseLanguage(locale, Shipped), "chosen");
}

void LanguageTest::everyLanguageIsShipped()
{
    QStringList Shipped = ShippedLanguages();
    Shipped.sort();
    QCOMPARE(Shipped,
             QStringList({"de", "es", "fr", "it", "ja", "nl", "pl", "pt_BR", "ru", "zh_CN"}));
}

void LanguageTest::translationsAreWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("forms"); // plural forms
    for (const auto &[Language, Forms] :
         {std::pair {"de", 2}, std::pair {"fr", 2}, std::pair {"es", 2}, std::pair {"it", 2},
          std::pair {"pt_BR", 2}, std::pair {"ru", 3}, std::pair {"pl", 3}, std::pair {"nl", 2},
          std::pair {"ja", 1}, std::pair {"zh_CN", 1}})
        QTest::newRow(Language) << QString(Language) << Forms;
}

// No entry unfinished or left behind; every translation fills in what its
// source fills in, keeps its markup, and marks no key twice in one place.
void LanguageTest::translationsAreWhole()
{
    QFETCH(QString, language);
    QFETCH(int, forms);
    const QList<Translated> Messages
        = ReadTs(TUNELIFT_SOURCE_DIR "/translations/tunelift_" + language + ".ts");
    QVERIFY(!Messages.isEmpty());
    QHash<QString, QStringList> Keys; // by context
    for (const Translated &Message : Messages) {
        const QString Where = Message.Context + ": " + Message.Source;
        QVERIFY2(Message.Type.isEmpty(), qPrintable(Where + " is " + Message.Type));
        QCOMPARE(Message.Forms.size(), Message.Numerus ? forms : 1);
        for (const QString &Form : Message.Forms) {
            QVERIFY2(!Form.isEmpty(), qPrintable(Where));
            QVERIFY2(PlaceholdersIn(Form) == PlaceholdersIn(Message.Source),
                     qPrintable(Where + " -> " + Form));
            QVERIFY2(TagsIn(Form) == TagsIn(Message.Source), qPrintable(Where + " -> " + Form));
            QVERIFY2(AcceleratorsIn(Form).size() == AcceleratorsIn(Message.Source).size(),
                     qPrintable(Where + " -> " + Form));
        }
        Keys[Message.Context] << AcceleratorsIn(Message.Forms.first());
    }
    for (auto Context = Keys.cbegin(); Context != Keys.cend(); ++Context)
        QVERIFY2(QSet<QString>(Context->begin(), Context->end()).size() == Context->size(),
                 qPrintable(Context.key()));
}

void LanguageTest::englishWhereTheLanguageIsNotShipped_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("a language not shipped") << QByteArray("xx");
    QTest::newRow("English") << QByteArray("en_US");
}

void LanguageTest::englishWhereTheLanguageIsNotShipped()
{
    QFETCH(QByteArray, language);
    const Locale Set(language);
    QCOMPARE(Translations::DesktopLanguage(), QString());
    const Translations Texts(Translations::DesktopLanguage());
    QCOMPARE(EnglishTexts(), TodaysEnglish);
}

// The window started under LANGUAGE=de speaks German, and so do Qt's own
// buttons; what it shows of a name stays as it is.
void LanguageTest::theWindowInGerman()
{
    const Locale Set("de");
    const Translations Texts(Translations::DesktopLanguage());
    QTemporaryDir NoConverter;
    WindowFixture Window(SetupFor(NoConverter.filePath("trackmill.dll")));
    QCOMPARE(Window.Form.AddToolButton->text(), "Hinzufügen");
    Window.Add({NoConverter.filePath("Straße.mp4")});
    Window.Form.ConvertToolButton->click();
    QCOMPARE(Window.UserDialogs.Messages.size(), 1);
    QCOMPARE(Window.UserDialogs.Messages.first().Caption, "FEHLER");
    QCOMPARE(Window.UserDialogs.Messages.first().Text,
             "Die Codec-Dateien fehlen; bitte installieren Sie die Software neu.");
    // A reason worded in German, as the window and the terminal show it.
    QCOMPARE(ReasonText({RowReason::CutShort, {"0:04.5", "0:10.0"}}),
             "Der Ton endet bei 0:04.5 von 0:10.0.");
    QCOMPARE(FailedLine("/v/a.mp4", ReasonText({RowReason::DiskFull})),
             "fehlgeschlagen /v/a.mp4: Der Datenträger ist voll.");
    QCOMPARE(ReasonText({RowReason::DiskFull}, Wording::English), "The disk is full.");
    // The plural forms of German, and the end-of-batch notice's words.
    QCOMPARE(BatchNotice(1, 2).Body, "1 Datei konvertiert, 2 fehlgeschlagen.");
    QCOMPARE(BatchNotice(3, 0).Body, "3 Dateien konvertiert.");
    OptionsDialog Options(2);
    QCOMPARE(Options.windowTitle(), "Optionen");
    QCOMPARE(Options.Buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), "Abbrechen");
}

void LanguageTest::pluralFormsFollowTheCount_data()
{
    QTest::addColumn<QString>("language");
    // Counts that take the same form of a message; the first group holds 1.
    QTest::addColumn<QList<QList<int>>>("alike");
    const QList<QList<int>> LikeEnglish = {{1}, {0, 2, 5, 21}};
    for (const char *Language : {"de", "es", "it", "nl"})
        QTest::newRow(Language) << QString(Language) << LikeEnglish;
    QTest::newRow("fr") << "fr" << QList<QList<int>> {{0, 1}, {2, 5, 21}};
    QTest::newRow("pt_BR") << "pt_BR" << QList<QList<int>> {{0, 1}, {2, 5, 21}};
    QTest::newRow("ru") << "ru" << QList<QList<int>> {{1, 21}, {2}, {0, 5}};
    QTest::newRow("pl") << "pl" << QList<QList<int>> {{1}, {2}, {0, 5, 21}};
    for (const char *Language : {"ja", "zh_CN"})
        QTest::newRow(Language) << QString(Language) << QList<QList<int>> {{0, 1, 2, 5, 21}};
}

// Each message with a count, as the program shows it: the count is in it,
// counts that take one form read alike, and where English has a noun that
// changes with the count ("1 file", "2 files") a language with plural forms
// has another form for 2 than for 1.
void LanguageTest::pluralFormsFollowTheCount()
{
    QFETCH(QString, language);
    QFETCH(QList<QList<int>>, alike);
    QHash<QString, bool> EnglishChanges;
    for (const Translated &Message : ReadTranslations("en"))
        EnglishChanges[Message.Context + '\n' + Message.Source]
            = Message.Forms.size() == 2 && Message.Forms[0] != Message.Forms[1];
    const Translations Texts(language);
    bool AnyCounted = false;
    for (const Translated &Message : ReadTranslations(language)) {
        if (!Message.Numerus)
            continue;
        AnyCounted = true;
        const QByteArray Context = Message.Context.toUtf8(), Source = Message.Source.toUtf8();
        QHash<int, QString> Read; // the count masked
        for (const QList<int> &Group : alike)
            for (const int Number : Group) {
                const QString Said = QCoreApplication::translate(Context, Source, nullptr, Number);
                QVERIFY2(Said.contains(Count(Number)) && !Said.contains("(s)"), qPrintable(Said));
                Read[Number] = QString(Said).replace(Count(Number), "#");
                QVERIFY2(Read[Number] == Read[Group.first()],
                         qPrintable(Said + " | " + Read[Group.first()]));
            }
        QVERIFY2(EnglishChanges.contains(Message.Context + '\n' + Message.Source),
                 qPrintable(Message.Source));
        if (alike.size() > 1 && EnglishChanges[Message.Context + '\n' + Message.Source])
            QVERIFY2(Read[1] != Read[2], qPrintable(Read[1]));
    }
    QVERIFY(AnyCounted);
}

void LanguageTest::theWindowFitsEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "";
    for (const QString &Language : EveryLanguage)
        QTest::newRow(qPrintable(Language)) << Language;
}

// The window, its progress panel and the Options dialog in each language:
// no text cut, and the dialog fits a screen 1024 pixels wide.
void LanguageTest::theWindowFitsEveryLanguage()
{
    QFETCH(QString, language);
    const Translations Texts(language);
    EveryWindow Shown;
    QVERIFY(QTest::qWaitForWindowExposed(&Shown.Window.Form));
    QVERIFY(QTest::qWaitForWindowExposed(&Shown.Options));

    QStringList Cuts;
    for (const ShownText &Each : Shown.Texts())
        if (const QString Why = Cut(Each); !Why.isEmpty())
            Cuts << Why;
    QVERIFY2(Cuts.isEmpty(), qPrintable(Cuts.join('\n')));
    QVERIFY2(Shown.Options.width() <= 1000 && Shown.Options.sizeHint().width() <= 1000,
             qPrintable(QString::number(Shown.Options.sizeHint().width())));
}

void LanguageTest::japaneseAndChineseAreDrawn_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ja") << "ja";
    QTest::newRow("zh_CN") << "zh_CN";
}

// With the fonts the set-up installs, every text of the window and of the
// Options dialog is drawn, in the font each widget really uses.
void LanguageTest::japaneseAndChineseAreDrawn()
{
    QFETCH(QString, language);
    const Translations Texts(language);
    EveryWindow Shown;
    // Translated, or this would prove nothing.
    QVERIFY(Shown.Window.Form.AddToolButton->text() != "Add MP4");

    QStringList Boxes;
    for (const ShownText &Each : Shown.Texts())
        if (!Drawn(Each.Text, Each.Widget->font()))
            Boxes << Each.Widget->objectName() + ": " + Each.Text;
    QVERIFY2(Boxes.isEmpty(),
             qPrintable("Drawn as empty boxes (is a CJK font installed? scripts/install-deps):\n"
                        + Boxes.join('\n')));
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
