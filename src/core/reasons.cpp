/*
 * Turns the reason, refusal and run-end values into stable codes and into sentences, from constant
 * tables searched by enum value. Each public function but the one listing the JSON codes finds its
 * row through an overload of WordsFor, directly or by way of another, and the text functions then
 * pass the row's English through Said, which translates it or leaves it as it is. Codes are never
 * translated, so scripts can compare them in any language. The tables never change and nothing is
 * cached, so the calls need no order.
 */
#include "reasons.h"

#include "names.h"

#include <QCoreApplication>

namespace {

// Message and Sentence are separate because the two front ends word a refusal differently. A null
// Message makes RefusalMessage return an empty string, while Sentence must be set in each row,
// since RefusalSentence uses it without a check.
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

// Event decides under which JSON event the row is listed. It comes last with a default, so a row
// for a failure can leave it out and only the notes on a kept MP3 spell out "done".
struct ReasonWords {
    RowReason::Code What;
    const char *Code; // one code may have more than one sentence
    const char *Words; // with Args for %1, %2; nothing: Args[0] is the words
    const char *Event = "failed"; // "done" for what is told of a kept MP3
};

// Row order counts twice: the first row is the fallback of WordsFor, and JsonCodes lists rows in
// this order within an event. NoSound and NoSoundTrack share the code "no-sound", so a code alone
// does not identify a row.
constexpr ReasonWords Reasons[] = {
    {RowReason::NotReadable, "not-readable",
     QT_TRANSLATE_NOOP("Reason", "It is not a file that can be read.")},
    {RowReason::AmbiguousName, "ambiguous-name",
     QT_TRANSLATE_NOOP("Reason", "Its name cannot be told apart from another file's name.")},
    {RowReason::NotMeasured, "not-measured",
     QT_TRANSLATE_NOOP("Reason", "How loud its sound is could not be measured.")},
    {RowReason::NotAVideo, "not-a-video-format",
     QT_TRANSLATE_NOOP("Reason",
                       "It is not in a video or sound format that Tunelift reads "
                       "(a playlist or a list of other files, perhaps), so it was not "
                       "opened.")},
    {RowReason::DiskFull, "disk-full", QT_TRANSLATE_NOOP("Reason", "The disk is full.")},
    {RowReason::NoSound, "no-sound", QT_TRANSLATE_NOOP("Reason", "The converter wrote no sound.")},
    {RowReason::NoSoundTrack, "no-sound",
     QT_TRANSLATE_NOOP("Reason", "The video has no sound track.")},
    {RowReason::ConverterSaid, "converter-error", nullptr},
    {RowReason::Incomplete, "incomplete",
     QT_TRANSLATE_NOOP("Reason", "The MP3 could not be written completely.")},
    {RowReason::CannotCreate, "cannot-create",
     QT_TRANSLATE_NOOP("Reason", "No file can be created in the folder %1 (%2).")},
    {RowReason::NoFreeName, "no-free-name",
     QT_TRANSLATE_NOOP("Reason", "Every name for its MP3 is taken.")},
    {RowReason::NotNamed, "not-named",
     QT_TRANSLATE_NOOP("Reason", "The MP3 could not be given its name.")},
    //: A video, and why the converter did not start for it.
    {RowReason::NotStarted, "converter-not-started", QT_TRANSLATE_NOOP("Reason", "%1: %2")},
    {RowReason::ConverterMissing, "converter-missing",
     QT_TRANSLATE_NOOP("Reason",
                       "The converter beside the program is missing or is not the one it was "
                       "built with; install Tunelift again.")},
    {RowReason::TooShortToMeasure, "too-short-to-measure",
     QT_TRANSLATE_NOOP("Reason",
                       "The sound is too short to measure its loudness; it is as recorded."),
     "done"},
    {RowReason::CoverDropped, "cover-dropped",
     QT_TRANSLATE_NOOP("Reason", "The cover picture could not be carried; the MP3 has none."),
     "done"},
    {RowReason::CutShort, "cut-short", QT_TRANSLATE_NOOP("Reason", "The sound ends at %1 of %2."),
     "done"},
};

// Event and Code are fixed words for scripts. Spoken has to agree with how Words is written in the
// table: only words marked for translation can be found in the user's language.
struct RunCodeWords {
    RunCode What;
    const char *Event;
    const char *Code;
    const char *Words; // nothing: the reason is what fills in %1
    bool Spoken; // said to people too, in their language; else for scripts only
};

// The rows with Spoken true are wrapped in QT_TRANSLATE_NOOP, which lets the translation tools
// collect them under "Terminal". The others are plain literals that RunCodeText gives in English
// whatever wording is asked for.
constexpr RunCodeWords RunCodes[] = {
    {RunCode::Missing, "skipped", "missing",
     QT_TRANSLATE_NOOP("Terminal", "no such file or folder"), true},
    {RunCode::NotAFileOrFolder, "skipped", "not-a-file-or-folder",
     QT_TRANSLATE_NOOP("Terminal", "not a file or folder"), true},
    {RunCode::Done, "finished", "done", "every file has its MP3", false},
    {RunCode::SomeFailed, "finished", "some-failed", "not every file was converted", false},
    {RunCode::OutputLost, "finished", "output-lost", "lines of the output could not be written",
     false},
    {RunCode::Interrupted, "finished", "interrupted", "stopped by Ctrl+C or a termination signal",
     false},
    {RunCode::BadOption, "finished", "bad-option", nullptr, false},
    {RunCode::LeadsOutside, "finished", "leads-outside",
     QT_TRANSLATE_NOOP("Terminal",
                       "%1 leads out of the output folder (through a link); nothing was converted"),
     true},
};

// Searches by value, so the table need not follow the order of the enum. The result refers to a
// constant with static lifetime and may be kept.
const ReasonWords &WordsFor(const RowReason &Reason)
{
    for (const ReasonWords &Words : Reasons)
        if (Words.What == Reason.What)
            return Words;
    // Reached only by a code without a row, which would then read as "not-readable"; a new
    // enumerator therefore needs its row above.
    return Reasons[0];
}

const RefusalWords &WordsFor(const StartRefusal &Refusal)
{
    for (const RefusalWords &Words : Refusals)
        if (Words.What == Refusal.What)
            return Words;
    // The last row, "not-started", is the general refusal, so it has to stay last to serve as the
    // fallback.
    return Refusals[std::size(Refusals) - 1];
}

const RunCodeWords &WordsFor(RunCode What)
{
    for (const RunCodeWords &Words : RunCodes)
        if (Words.What == What)
            return Words;
    return RunCodes[0];
}

// Context must be the one given to QT_TRANSLATE_NOOP in the table, or the lookup finds nothing. Qt
// then returns the source text, so a sentence without a translation appears in English.
QString Said(const char *Context, const char *Source, Wording How)
{
    return How == Wording::English ? QString::fromUtf8(Source)
                                   : QCoreApplication::translate(Context, Source);
}

} // namespace

QString ReasonCode(const RowReason &Reason)
{
    return QLatin1String(WordsFor(Reason).Code);
}

QString ReasonText(const RowReason &Reason, Wording How)
{
    const char *Words = WordsFor(Reason).Words;
    // ConverterSaid has no words of its own: the converter's text is returned untranslated, and
    // value(0) gives an empty string when Args is empty.
    if (!Words)
        return Reason.Args.value(0);
    // With no Args the text stays as it is, any %1 included. CutShort with {"0:04.5", "0:10.0"}
    // takes the two-argument branch and gives "The sound ends at 0:04.5 of 0:10.0."; arguments
    // past the second are ignored.
    QString Text = Said("Reason", Words, How);
    // Filled in at once: what fills in may hold "%1" itself.
    if (Reason.Args.size() == 1)
        Text = Text.arg(Reason.Args[0]);
    else if (Reason.Args.size() >= 2)
        Text = Text.arg(Reason.Args[0], Reason.Args[1]);
    return Text;
}

// Joining puts line breaks only between notes, so one note gives no trailing break and an empty
// list gives an empty string.
QString NotesText(const RowNotes &Notes, Wording How)
{
    QStringList Lines;
    for (const RowReason &Note : Notes)
        Lines << ReasonText(Note, How);
    return Lines.join(QLatin1Char('\n'));
}

QString RefusalCode(const StartRefusal &Refusal)
{
    return QLatin1String(WordsFor(Refusal).Code);
}

QString RefusalMessage(const StartRefusal &Refusal)
{
    const char *Message = WordsFor(Refusal).Message;
    if (!Message)
        return {};
    const QString Text = Said("Refusal", Message, Wording::Local);
    // Not every message names a folder, and arg() on text without a place marker makes Qt print a
    // warning. The test is on the translated text, so a translation without %1 is handled too.
    return Text.contains(QLatin1String("%1")) ? Text.arg(Quoted(ShownName(Refusal.Folder))) : Text;
}

QString RefusalSentence(const StartRefusal &Refusal, Wording How)
{
    const QString Text = Said("Refusal", WordsFor(Refusal).Sentence, How);
    // Unlike the window's message, this quotes the folder without ShownName, so the terminal
    // repeats the path it was given.
    return Text.contains(QLatin1String("%1")) ? Text.arg(Quoted(Refusal.Folder)) : Text;
}

QString RunCodeName(RunCode What)
{
    return QLatin1String(WordsFor(What).Code);
}

// Leaves filling in %1 to the caller. BadOption yields a bare "%1", to be replaced by the mistake
// itself, and LeadsOutside keeps its %1 for the folder.
QString RunCodeText(RunCode What, Wording How)
{
    const RunCodeWords &Words = WordsFor(What);
    if (!Words.Words)
        return QStringLiteral("%1");
    return Said("Terminal", Words.Words, Words.Spoken ? How : Wording::English);
}

// Reads the tables directly, without Said, so the list is in English whatever language is loaded.
// With the present rows it holds 14 "failed", 3 "done", 2 "skipped" and 10 "finished" entries, the
// last being 6 run codes and 4 refusals.
QList<JsonCode> JsonCodes()
{
    const auto Code = [](const char *Event, const char *Name, const char *Words) {
        return JsonCode {QLatin1String(Event), QLatin1String(Name),
                         Words ? QString::fromUtf8(Words) : QStringLiteral("%1")};
    };
    QList<JsonCode> Codes;
    // One pass over the table for each event keeps the entries grouped even if the rows are mixed.
    // A row with an event other than these two would be left out of the list.
    for (const char *Event : {"failed", "done"})
        for (const ReasonWords &Words : Reasons)
            if (qstrcmp(Words.Event, Event) == 0)
                Codes << Code(Event, Words.Code, Words.Words);
    for (const RunCodeWords &Words : RunCodes)
        if (qstrcmp(Words.Event, "skipped") == 0)
            Codes << Code(Words.Event, Words.Code, Words.Words);
    for (const RunCodeWords &Words : RunCodes)
        if (qstrcmp(Words.Event, "finished") == 0)
            Codes << Code(Words.Event, Words.Code, Words.Words);
    // A terminal run starts its batch once: it is never refused as running.
    for (const RefusalWords &Words : Refusals)
        if (Words.What != StartRefusal::AlreadyRunning)
            Codes << Code("finished", Words.Code, Words.Sentence);
    return Codes;
}
