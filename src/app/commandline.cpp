/*
 * Turns the command line into a StartOptions: files for the window, a conversion for the terminal,
 * or a text to print with an exit code. ReadStartOptions registers the flags through RunFlags and
 * ChoiceFlags, parses, and hands over to ReadConversion or ReadWindowStart depending on --convert.
 * These readers return a mistake as text, or nothing when all is well, and Refused turns a mistake
 * into exit code 2. AnswerStart prints the outcome. OwnArguments is a step of its own that drops
 * the toolkit's options, which the parser here doesn't know.
 */
#include "commandline.h"

#include "batch.h"
#include "diskpaths.h"
#include "names.h"
#include "reasons.h"
#include "termview.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// The words of the command line and of --help, in the user's language.
struct Said {
    // Sets the translation context to CommandLine. The QT_TRANSLATE_NOOP texts in ChoiceFlags name
    // the same context and must go on doing so, or tr won't find them.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QString ConversionExample()
{
    return Said::tr(
        "\nWithout a window:\n"
        "  tunelift --convert --output ~/Music --recursive ~/Videos\n"
        "converts every video under ~/Videos, with one converter per processor core, into\n"
        "~/Music, rebuilding the subfolders there. Exit status: 0 when every file was\n"
        "converted, 1 when some failed, 2 when there was nothing to do or the run was\n"
        "refused, 130 when stopped by Ctrl+C or SIGTERM.\n");
}

// What the shipped converter was made from, for --version.
QString ConverterLine()
{
    const QString Version = QStringLiteral(TUNELIFT_CONVERTER_VERSION);
    return TUNELIFT_CONVERTER_BUILT
        ? Said::tr("Converter: ffmpeg, built for Tunelift from Debian's source package ffmpeg %1\n")
              .arg(Version)
        : Said::tr("Converter: a copy of Debian's ffmpeg program, version %1\n").arg(Version);
}

// The flags that choose how the MP3s come out, for this run only.
class ChoiceFlags
{
public:
    // Parser.value returns the default word when a flag is missing, and Read puts it through the
    // same check as a typed one, so a default must be a word its reader knows. Descriptions are
    // translated as the object is built, so the language has to be set before that.
    const QCommandLineOption Quality {
        QStringLiteral("quality"),
        Said::tr("With --convert: standard (128 kbit/s), v0, v2, v4, v6 (variable rate, "
                 "best to smallest), 192k, 256k, 320k, or copy (a video's MP3 sound as it "
                 "is, else standard)."),
        QStringLiteral("Q"), QStringLiteral("standard")};
    const QCommandLineOption Rate {
        QStringLiteral("sample-rate"),
        Said::tr("With --convert: 48000, or keep the video's rate where MP3 holds it."),
        QStringLiteral("R"), QStringLiteral("48000")};
    const QCommandLineOption Channels {
        QStringLiteral("channels"),
        Said::tr("With --convert: stereo, or keep a mono video's sound mono."), QStringLiteral("C"),
        QStringLiteral("stereo")};
    const QCommandLineOption Track {
        QStringLiteral("track"),
        Said::tr("With --convert: the sound track in the first of these languages, as the "
                 "video declares them (eng,deu); else the converter's pick."),
        QStringLiteral("LANGS")};
    const QCommandLineOption Id3 {
        QStringLiteral("id3"),
        Said::tr("With --convert: tags as ID3v2.4, or 2.3 for older players."), QStringLiteral("V"),
        QStringLiteral("2.4")};
    const QCommandLineOption Title {
        QStringLiteral("title-from-name"),
        Said::tr("With --convert: the file's name as the title when the video has none.")};
    const QCommandLineOption Cover {
        QStringLiteral("cover"),
        Said::tr("With --convert: keep (as the converter does), none, or frame (a still of "
                 "the video where it has no cover of its own)."),
        QStringLiteral("C"), QStringLiteral("keep")};
    const QCommandLineOption Existing {
        QStringLiteral("existing"),
        Said::tr("With --convert, when an MP3 of that name is there: number (a new name "
                 "with \"(n)\"), skip the video, or replace the MP3 once the new one is "
                 "whole."),
        QStringLiteral("E"), QStringLiteral("number")};
    const QCommandLineOption Loudness {
        QStringLiteral("loudness"),
        Said::tr("With --convert: off (as recorded), replaygain (tags, the sound "
                 "untouched) or even (evened out to -16 LUFS)."),
        QStringLiteral("L"), QStringLiteral("off")};
    const QCommandLineOption Chapters {
        QStringLiteral("chapters"),
        Said::tr("With --convert: a video's chapters kept in its MP3 (keep), left out "
                 "(none), or one MP3 per chapter in a folder of their own (split)."),
        QStringLiteral("HOW"), QStringLiteral("keep")};
    const QCommandLineOption Beside {
        QStringLiteral("beside"),
        Said::tr("With --convert, instead of --output: each MP3 next to its video.")};

    explicit ChoiceFlags(QCommandLineParser &Parser)
    {
        Parser.addOptions(
            {Quality, Rate, Channels, Track, Id3, Title, Cover, Existing, Loudness, Chapters,
             Beside});
    }

    bool AnySet(const QCommandLineParser &Parser) const
    {
        // isSet is true for typed flags only, not for defaults, so a plain window start passes. A
        // new flag has to join this list as well as the constructor's, or a window start would
        // accept it without a word.
        for (const auto *Option : {&Quality, &Rate, &Channels, &Track, &Id3, &Title, &Cover,
                                   &Existing, &Loudness, &Chapters, &Beside})
            if (Parser.isSet(*Option))
                return true;
        return false;
    }

    // Fills Choices from the flags, or says what is wrong with one.
    std::optional<QString> Read(const QCommandLineParser &Parser, OutputChoices &Choices) const
    {
        const auto Wrong = [&Parser](const QCommandLineOption &Option, const char *Wanted) {
            // For --quality v3 this reads: --quality wants standard, v0 and so on, not "v3". One
            // arg call fills the three places in a single pass, so a "%1" typed as the value stays
            // as it is.
            return Said::tr("--%1 wants %2, not \"%3\"")
                .arg(Option.names().first(), Said::tr(Wanted), Parser.value(Option));
        };
        // A flag's word into its choice's value, or what the flag wants.
        const auto Take = [&](const QCommandLineOption &Option, auto &Into, const char *Wanted) {
            // The type of Into picks the set of words that is accepted. A wrong word leaves Into
            // unchanged.
            const auto Value = ChoiceFromWord<std::decay_t<decltype(Into)>>(Parser.value(Option));
            if (Value)
                Into = *Value;
            return Value ? std::nullopt : std::optional<QString>(Wrong(Option, Wanted));
        };
        const auto Sound = QualityFromWord(Parser.value(Quality));
        if (!Sound)
            return Wrong(Quality,
                         QT_TRANSLATE_NOOP("CommandLine",
                                           "standard, v0, v2, v4, v6, 192k, 256k, 320k or copy"));
        Choices.Sound = *Sound;
        // There is no default list, so Languages is touched only for a typed flag. An empty list
        // after the flag is a mistake, not a wish for the converter's pick.
        if (Parser.isSet(Track)) {
            const auto Languages = LanguagesFromText(Parser.value(Track));
            if (!Languages || Languages->isEmpty())
                return Wrong(Track,
                             QT_TRANSLATE_NOOP("CommandLine", "language codes such as eng,deu"));
            Choices.Languages = *Languages;
        }
        Choices.TitleFromName = Parser.isSet(Title);
        // The whole list is worked out, left to right, before the loop looks at it. With two wrong
        // flags the first in this order is reported, while the fields of the right ones are filled
        // all the same, so Choices must not be used after a mistake.
        for (const auto &Mistake :
             {Take(Rate, Choices.Rate, QT_TRANSLATE_NOOP("CommandLine", "48000 or keep")),
              Take(Channels, Choices.Layout, QT_TRANSLATE_NOOP("CommandLine", "stereo or keep")),
              Take(Id3, Choices.Tags, QT_TRANSLATE_NOOP("CommandLine", "2.4 or 2.3")),
              Take(Cover, Choices.Picture, QT_TRANSLATE_NOOP("CommandLine", "keep, none or frame")),
              Take(Existing, Choices.WhenTaken,
                   QT_TRANSLATE_NOOP("CommandLine", "number, skip or replace")),
              Take(Loudness, Choices.Level,
                   QT_TRANSLATE_NOOP("CommandLine", "off, replaygain or even")),
              Take(Chapters, Choices.Marks,
                   QT_TRANSLATE_NOOP("CommandLine", "keep, none or split"))})
            if (Mistake)
                return Mistake;
        Choices.Beside = Parser.isSet(Beside);
        return std::nullopt;
    }
};

// The options of the run itself, beside the MP3 choices: how many at once,
// and those of the terminal.
class RunFlags
{
public:
    const QCommandLineOption Jobs {
        {QStringLiteral("j"), QStringLiteral("jobs")},
        // The terminal never reads the window's settings.
        Said::tr("Convert N files at once, for this run only (default: in the window, as "
                 "chosen in Options, else one per processor core; with --convert, one per "
                 "processor core)."),
        QStringLiteral("N")};
    const QCommandLineOption Convert {
        QStringLiteral("convert"),
        Said::tr("Convert in the terminal, without a window: FILE and FOLDER arguments "
                 "are converted into --output. Folders add the videos inside them.")};
    const QCommandLineOption Output {
        {QStringLiteral("o"), QStringLiteral("output")},
        Said::tr("With --convert: the folder the MP3s go to; it must exist."),
        QStringLiteral("DIR")};
    const QCommandLineOption Recursive {
        {QStringLiteral("r"), QStringLiteral("recursive")},
        Said::tr("With --convert: go into subfolders too, and rebuild them under DIR.")};
    const QCommandLineOption Json {
        QStringLiteral("json"),
        Said::tr("With --convert: print one JSON object a line for each event, for other "
                 "programs.")};
    const QCommandLineOption Quiet {{QStringLiteral("q"), QStringLiteral("quiet")},
                                    Said::tr("With --convert: print errors only.")};

    explicit RunFlags(QCommandLineParser &Parser)
    {
        Parser.addOptions({Jobs, Convert, Output, Recursive, Json, Quiet});
    }

    // Set, though they only mean something with --convert.
    bool AnyTerminalOnly(const QCommandLineParser &Parser) const
    {
        // --jobs is left out because the window takes it too, and --convert because it is what
        // picks the terminal.
        return Parser.isSet(Output) || Parser.isSet(Recursive) || Parser.isSet(Json)
            || Parser.isSet(Quiet);
    }
};

// The program answers and ends without a window, printing Text.
StartOptions Answered(StartOptions Options, int Code, const QString &Text)
{
    // An ExitCode without a value therefore means that nothing was refused or answered and the
    // start can go on.
    Options.ExitCode = Code;
    Options.Say = Text;
    return Options;
}

// The run is refused for Mistake, said on standard error.
StartOptions Refused(StartOptions Options, const QString &Mistake)
{
    // Kept without the "tunelift: " prefix too, because AnswerStart puts the bare text into its
    // JSON event.
    Options.Mistake = Mistake;
    return Answered(std::move(Options), 2,
                    QStringLiteral("tunelift: ") + Mistake + QLatin1Char('\n'));
}

// --help: the usage line names the program as it is typed, not the path it
// was started by.
QString HelpText(const QCommandLineParser &Parser)
{
    QString Text = Parser.helpText();
    // Qt writes the first argument into the usage line, or this placeholder when there is no
    // application object. Started as /opt/bin/tunelift, "Usage: /opt/bin/tunelift [options]"
    // becomes "Usage: tunelift [options]".
    const QString Started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                         : QStringLiteral("<executable_name>");
    // Searching for an empty text would match at 0 and put the name in front of the help, hence
    // the -1.
    const qsizetype At = Started.isEmpty() ? -1 : Text.indexOf(Started);
    if (At >= 0)
        Text.replace(At, Started.size(), QStringLiteral("tunelift"));
    return Text + ConversionExample();
}

// --jobs into Options, or what is wrong with it.
std::optional<QString> ReadJobs(const QCommandLineParser &Parser, const RunFlags &Run,
                                StartOptions &Options)
{
    if (!Parser.isSet(Run.Jobs))
        return std::nullopt;
    // Jobs without a value after this line means the typed text was turned down; when the flag is
    // missing, it has none either, but that is no mistake.
    Options.Jobs = ConversionBatch::JobsFromText(Parser.value(Run.Jobs));
    if (Options.Jobs)
        return std::nullopt;
    return Said::tr("--jobs wants a whole number of at least 1, not \"%1\"")
        .arg(Parser.value(Run.Jobs));
}

// --convert and its options into Options.Convert, or what is wrong.
std::optional<QString> ReadConversion(const QCommandLineParser &Parser, const RunFlags &Run,
                                      const ChoiceFlags &Choices, StartOptions &Options)
{
    const bool Beside = Parser.isSet(Choices.Beside);
    // Refuses both and neither: without the flags this compares false with false, with both of
    // them true with true. An empty DIR counts as not given, so --output "" alone is refused too.
    if (Beside == (Parser.isSet(Run.Output) && !Parser.value(Run.Output).isEmpty()))
        return Said::tr("--convert wants --output DIR or --beside");
    if (Parser.positionalArguments().isEmpty())
        return Said::tr("--convert wants videos or folders to convert");
    // Filled on the side and copied into Options at the end, so a mistake in the choices leaves
    // Options.Convert untouched.
    TerminalOptions Convert;
    if (auto Mistake = Choices.Read(Parser, Convert.Choices))
        return Mistake;
    // A relative DIR is tied to the current folder here, while the inputs below stay as they were
    // typed.
    Convert.Output = Beside ? QString() : QFileInfo(Parser.value(Run.Output)).absoluteFilePath();
    Convert.Inputs = Parser.positionalArguments();
    Convert.Jobs = Options.Jobs;
    Convert.Recursive = Parser.isSet(Run.Recursive);
    Convert.Json = Parser.isSet(Run.Json);
    Convert.Quiet = Parser.isSet(Run.Quiet);
    Options.Convert = Convert;
    return std::nullopt;
}

// The window's start: the arguments as files to add, those that name none
// kept apart; the terminal's options have no place here.
std::optional<QString> ReadWindowStart(const QCommandLineParser &Parser, const RunFlags &Run,
                                       const ChoiceFlags &Choices, StartOptions &Options)
{
    if (Run.AnyTerminalOnly(Parser) || Choices.AnySet(Parser))
        return Said::tr("--output, --beside, --recursive, --json, --quiet and the MP3 "
                        "choices go with --convert");
    for (const QString &Argument : Parser.positionalArguments()) {
        const QString File = QFileInfo(Argument).absoluteFilePath();
        // What CheckSource finds to be no regular file goes to Missing, in the words that were
        // typed. A file with some other problem is still passed on, with its full path.
        if (CheckSource(File) != SourceProblem::NotRegularFile)
            Options.Files << File;
        else
            Options.Missing << Argument;
    }
    return std::nullopt;
}

} // namespace

// Counts the arguments before a bare "--", program name included; without one, all of them. The
// search starts at 1 to pass over the program name. For tunelift -style x -- -a the result is 3.
int ToolkitArgumentCount(const QStringList &Arguments)
{
    const qsizetype Marker = Arguments.indexOf(QStringLiteral("--"), 1);
    return int(Marker < 0 ? Arguments.size() : Marker);
}

// Keeps the order of what is left: tunelift -style fusion a.mp4 becomes tunelift a.mp4. Without
// this step the parser would refuse the toolkit's options as unknown.
QStringList OwnArguments(const QStringList &Arguments)
{
    // What the toolkit takes for itself, "-name" and "--name" alike: options
    // with a value after them (or after "=" where it takes that form), and
    // options alone.
    static const QStringList WithValue
        = QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry "
                         "qwindowicon qwindowtitle session display geometry title icon name "
                         "style stylesheet")
              .split(QLatin1Char(' '));
    static const QStringList WithValueAfterEquals
        = {"style", "stylesheet", "qmljsdebugger", "dialogs", "fontengine"};
    static const QStringList Alone
        = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};
    const int Marker = ToolkitArgumentCount(Arguments);
    // The program name, or nothing when the list is empty.
    QStringList Own = Arguments.mid(0, qMin<qsizetype>(1, Arguments.size()));
    for (int Index = 1; Index < Marker; ++Index) {
        const QString &Argument = Arguments.at(Index);
        // A plain argument and a lone "-" give an empty name and are kept. Names are compared
        // whole, so --title-from-name isn't taken for the toolkit's title.
        const QString Name = Argument.startsWith(QLatin1String("--")) ? Argument.mid(2)
            : Argument.startsWith(QLatin1Char('-'))                   ? Argument.mid(1)
                                                                      : QString();
        const QString Before = Name.section(QLatin1Char('='), 0, 0);
        // An option with a value takes the next argument with it; if that is the "--", the loop
        // ends and the marker is still added below. --style=fusion is dropped by the part before
        // "=", while --platform=xcb is kept, as platform isn't in the second list.
        if (Name.isEmpty())
            Own << Argument;
        else if (WithValue.contains(Name))
            ++Index;
        else if (!(Name.contains(QLatin1Char('=')) && WithValueAfterEquals.contains(Before))
                 && !Alone.contains(Name))
            Own << Argument;
    }
    // From the "--" on, nothing belongs to the toolkit, not even a file named -style, so the rest
    // is copied as it stands.
    return Own + Arguments.mid(Marker);
}

// The first finding wins, in this order: parse error, help, version, --jobs, then the options of
// the chosen mode. So --help is answered beside a wrong --jobs, but not beside an unknown option.
StartOptions ReadStartOptions(const QStringList &Arguments)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        Said::tr("Extracts the sound track of videos and saves it as MP3."));
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    const RunFlags Run(Parser);
    const ChoiceFlags Choices(Parser);
    Parser.addPositionalArgument(
        QStringLiteral("files"),
        Said::tr("Videos to add; with --convert, videos and folders to convert."),
        QStringLiteral("[FILE|FOLDER...]"));

    StartOptions Options;
    // parse only reports an error, where process would print it and end the program before it
    // could be answered in JSON.
    const bool Parsed = Parser.parse(Arguments);
    // Known even when something else is wrong: a script is answered in JSON.
    Options.Json = Parser.isSet(Run.Json);
    if (!Parsed)
        return Refused(std::move(Options), Parser.errorText());
    // addHelpOption registers --help-all as well; it gets the same text.
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all")))
        return Answered(std::move(Options), 0, HelpText(Parser));
    if (Parser.isSet(Version))
        return Answered(std::move(Options), 0,
                        QStringLiteral("Tunelift " TUNELIFT_VERSION "\n") + ConverterLine());
    // Has to come first, because ReadConversion copies Options.Jobs.
    auto Mistake = ReadJobs(Parser, Run, Options);
    if (!Mistake)
        Mistake = Parser.isSet(Run.Convert) ? ReadConversion(Parser, Run, Choices, Options)
                                            : ReadWindowStart(Parser, Run, Choices, Options);
    return Mistake ? Refused(std::move(Options), *Mistake) : Options;
}

StartOptions ReadStartOptions(const QStringList &Arguments, Translations &Texts)
{
    StartOptions Options = ReadStartOptions(Arguments);
    // A mistake is translated at the moment it is made, so its English wording takes a second
    // reading of the same arguments. That is done only when the start was answered or refused and
    // --json was given.
    if (Options.ExitCode && Options.Json)
        Options.MistakeInEnglish
            = Texts.InEnglish([&Arguments] { return ReadStartOptions(Arguments).Mistake; });
    return Options;
}

int AnswerStart(const StartOptions &Options)
{
    const int Code = Options.ExitCode.value_or(0);
    QString Said = Options.Say;
    // A refusal quotes what was typed, which may hold anything.
    if (Code != 0) {
        // Each line goes through Printable on its own and the message's line breaks are put back
        // afterwards. Help and version texts, with code 0, go out as they are.
        QStringList Lines = Said.split(QLatin1Char('\n'));
        for (QString &Line : Lines)
            Line = Printable(Line);
        Said = Lines.join(QLatin1Char('\n'));
    }
    // The event goes to standard output, where the JSON lines are expected, and the plain message
    // still goes to standard error below. If no English wording was stored, the translated one is
    // used.
    if (Code != 0 && Options.Json) {
        const RunEnd End {RunCodeName(RunCode::BadOption),
                          RunCodeText(RunCode::BadOption)
                              .arg(Options.MistakeInEnglish.isEmpty() ? Options.Mistake
                                                                      : Options.MistakeInEnglish)};
        std::fputs(FinishedEvent({}, false, Code, {}, End).constData(), stdout);
    }
    std::fputs(NameForSystem(Said).constData(), Code == 0 ? stdout : stderr);
    return Code;
}
