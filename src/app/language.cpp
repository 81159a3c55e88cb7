#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {

// Where the program's own words are built in.
const QString Words = QStringLiteral(":/i18n");
const QString Prefix = QStringLiteral("tunelift_");

// "de_DE.UTF-8@euro" -> "de_DE".
QString WithoutCodeset(const QString &Name)
{
    return Name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
}

// The locale POSIX fixes the output of: LANGUAGE does not override it.
// "C.UTF-8" is a locale of its own, the default of many containers.
bool IsPlainC(const QString &Name)
{
    return Name == QLatin1String("C") || Name == QLatin1String("POSIX");
}

} // namespace

LocaleVariables LocaleVariables::FromEnvironment()
{
    const auto Read = [](const char *Name) { return qEnvironmentVariable(Name); };
    return {Read("LANGUAGE"), Read("LC_ALL"), Read("LC_MESSAGES"), Read("LANG")};
}

QString ChooseLanguage(const LocaleVariables &Locale, const QStringList &Shipped)
{
    const QString Messages = !Locale.All.isEmpty() ? Locale.All
        : !Locale.Messages.isEmpty()               ? Locale.Messages
                                                   : Locale.Lang;
    if (IsPlainC(Messages))
        return {};
    QStringList Wanted = Locale.Language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (Wanted.isEmpty())
        Wanted << Messages;
    for (const QString &Each : std::as_const(Wanted)) {
        const QString Name = WithoutCodeset(Each);
        const QString Base = Name.section(QLatin1Char('_'), 0, 0);
        if (Base == QLatin1String("en") || Base == QLatin1String("C")
            || Base == QLatin1String("POSIX"))
            return {};
        if (Shipped.contains(Name))
            return Name;
        if (Shipped.contains(Base))
            return Base;
    }
    return {};
}

QStringList ShippedLanguages()
{
    QStringList Languages;
    for (const QString &File : QDir(Words).entryList({Prefix + QStringLiteral("*.qm")})) {
        const QString Language = File.mid(Prefix.size()).chopped(3);
        if (Language != QLatin1String("en"))
            Languages << Language;
    }
    return Languages;
}

Translations::Translations(const QString &Language)
{
    // Words that cannot be loaded are not spoken; English answers instead.
    if (English.load(Prefix + QStringLiteral("en"), Words))
        Loaded << &English;
    if (!Language.isEmpty()
        && Toolkit.load(QStringLiteral("qtbase_") + Language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Loaded << &Toolkit;
    if (!Language.isEmpty() && Own.load(Prefix + Language, Words))
        Loaded << &Own;
    Install(true);
}

Translations::~Translations()
{
    Remove(true);
}

void Translations::Install(bool WithEnglish)
{
    // The last installed is asked first; English answers what the others do not.
    for (QTranslator *Each : std::as_const(Loaded))
        if (Each != &English || WithEnglish)
            QCoreApplication::installTranslator(Each);
}

void Translations::Remove(bool WithEnglish)
{
    for (QTranslator *Each : std::as_const(Loaded))
        if (Each != &English || WithEnglish)
            QCoreApplication::removeTranslator(Each);
}

QString Translations::DesktopLanguage()
{
    return ChooseLanguage(LocaleVariables::FromEnvironment(), ShippedLanguages());
}
