#include "reasons.h"

#include "names.h"

#include <QCoreApplication>

namespace {

struct RefusalWords {
    StartRefusal::Kind What;
    const char *Code;
    const char *Message; // the window's, nothing where it never shows one
    const char *Sentence; // the terminal's
};

// %1 is the folder concerned, quoted.
constexpr RefusalWords Refusals[] = {
    {StartRefusal::ConverterMissing, "converter-missing",
     QT_TRANSLATE_NOOP("Refusal", "Codec DLL files missed, software need re-install."),
     QT_TRANSLATE_NOOP("Refusal",
                       "the converter beside the program is missing or is not the one "
                       "it was built with; install Tunelift again")},
    {StartRefusal::FolderMissing, "output-missing",
     QT_TRANSLATE_NOOP("Refusal", "Directory %1 don't exists."),
     QT_TRANSLATE_NOOP("Refusal", "the output folder %1 does not exist")},
    {StartRefusal::FolderUnwritable, "output-unwritable",
     QT_TRANSLATE_NOOP("Refusal", "Directory %1 can't be written."),
     QT_TRANSLATE_NOOP("Refusal", "the output folder %1 cannot be written")},
    {StartRefusal::NothingToDo, "nothing-to-convert", nullptr,
     QT_TRANSLATE_NOOP("Refusal", "there is nothing to convert")},
    {StartRefusal::AlreadyRunning, "not-started", nullptr,
     QT_TRANSLATE_NOOP("Refusal", "the conversion could not start")},
};

const RefusalWords &WordsFor(const StartRefusal &Refusal)
{
    for (const RefusalWords &Words : Refusals)
        if (Words.What == Refusal.What)
            return Words;
    return Refusals[std::size(Refusals) - 1];
}

QString Said(const char *Source, Wording How)
{
    return How == Wording::English ? QString::fromUtf8(Source)
                                   : QCoreApplication::translate("Refusal", Source);
}

} // namespace

QString RefusalCode(const StartRefusal &Refusal)
{
    return QLatin1String(WordsFor(Refusal).Code);
}

QString RefusalMessage(const StartRefusal &Refusal)
{
    const char *Message = WordsFor(Refusal).Message;
    if (!Message)
        return {};
    const QString Text = Said(Message, Wording::Local);
    return Text.contains(QLatin1String("%1")) ? Text.arg(Quoted(ShownName(Refusal.Folder))) : Text;
}

QString RefusalSentence(const StartRefusal &Refusal, Wording How)
{
    const QString Text = Said(WordsFor(Refusal).Sentence, How);
    return Text.contains(QLatin1String("%1")) ? Text.arg(Quoted(Refusal.Folder)) : Text;
}
