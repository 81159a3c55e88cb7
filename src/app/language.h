#pragma once

// The language Tunelift speaks: the first of the desktop's languages it has
// words for, else English, and Qt's own words (file dialogs, message box
// buttons) in the same language.

#include <QString>
#include <QStringList>
#include <QTranslator>

// The locale variables that choose a language, as the environment has them.
struct LocaleVariables {
    QString Language; // LANGUAGE: "de:fr", in order of preference
    QString All; // LC_ALL
    QString Messages; // LC_MESSAGES
    QString Lang; // LANG

    static LocaleVariables FromEnvironment();
};

// The language to speak, of Shipped ("de", "pt_BR" ...); empty for English.
// As gettext reads them: the list in LANGUAGE, else the locale (LC_ALL,
// else LC_MESSAGES, else LANG); but the locale "C" or "POSIX" gives English
// whatever LANGUAGE says, so LC_ALL=C always does. "de_AT.UTF-8" takes
// "de"; "en" or "C.UTF-8" ends the search in English.
QString ChooseLanguage(const LocaleVariables &Locale, const QStringList &Shipped);

// The languages the program has words for, built into it.
QStringList ShippedLanguages();

// Installs the words of Language (empty: English) into the application,
// Qt's own with them, for as long as it lives. English is installed too:
// it holds the English plural forms ("1 file", "2 files").
class Translations
{
public:
    explicit Translations(const QString &Language);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The desktop's language, as the environment chooses it.
    static QString DesktopLanguage();

    // What Work returns with the English words alone, for what scripts
    // read; the language is back afterwards.
    template<typename Work> auto InEnglish(Work Do)
    {
        Remove(false);
        auto Said = Do();
        Install(false);
        return Said;
    }

private:
    void Install(bool WithEnglish);
    void Remove(bool WithEnglish);

    QTranslator English;
    QTranslator Toolkit;
    QTranslator Own;
    QList<QTranslator *> Loaded; // in the order they are installed
};
