#include "commandline.h"

#include "batch.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString JobsKey = QStringLiteral("Jobs");

const QString ConversionExample = QStringLiteral(
    "\nWithout a window:\n"
    "  tunelift --convert --output ~/Music --recursive ~/Videos\n"
    "converts every video under ~/Videos, with one converter per processor core, into\n"
    "~/Music, rebuilding the subfolders there. Exit status: 0 when every file was\n"
    "converted, 1 when some failed, 2 when there was nothing to do or the run was\n"
    "refused, 130 when stopped by Ctrl+C or SIGTERM.\n");

} // namespace

std::optional<int> ParseJobs(const QString &Text)
{
    bool Ok = false;
    const int Jobs = Text.trimmed().toInt(&Ok);
    return Ok && Jobs >= 1 && Jobs <= ConversionBatch::MaxJobs ? std::optional<int>(Jobs)
                                                               : std::nullopt;
}

int ToolkitArgumentCount(const QStringList &Arguments)
{
    const qsizetype Marker = Arguments.indexOf(QStringLiteral("--"), 1);
    return int(Marker < 0 ? Arguments.size() : Marker);
}

bool AsksForHelpOrVersion(const QStringList &Arguments)
{
    static const QStringList Asking
        = {"-h", "--help", "-?", "--help-all", "-v", "--version", "-help", "-version"};
    return std::any_of(Arguments.cbegin() + qMin<qsizetype>(1, Arguments.size()), Arguments.cend(),
                       [](const QString &Argument) { return Asking.contains(Argument); });
}

bool AsksForConversion(const QStringList &Arguments)
{
    const QStringList Before = Arguments.mid(0, ToolkitArgumentCount(Arguments));
    return Before.indexOf(QStringLiteral("--convert"), 1) > 0;
}

StartOptions ReadStartOptions(const QStringList &Arguments)
{
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Extracts the sound track of videos and saves it as MP3."));
    const QCommandLineOption Help = Parser.addHelpOption();
    const QCommandLineOption Version = Parser.addVersionOption();
    const QCommandLineOption JobsOption(
        {QStringLiteral("j"), QStringLiteral("jobs")},
        QStringLiteral("Convert N files at once (remembered; default: one per processor core)."),
        QStringLiteral("N"));
    Parser.addOption(JobsOption);
    const QCommandLineOption ConvertOption(
        QStringLiteral("convert"),
        QStringLiteral("Convert in the terminal, without a window: FILE and FOLDER arguments "
                       "are converted into --output. Folders add the videos inside them."));
    const QCommandLineOption OutputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("With --convert: the folder the MP3s "
                                                         "go to; it must exist."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption RecursiveOption(
        {QStringLiteral("r"), QStringLiteral("recursive")},
        QStringLiteral("With --convert: go into subfolders too, and rebuild them under DIR."));
    const QCommandLineOption JsonOption(
        QStringLiteral("json"),
        QStringLiteral("With --convert: print one JSON object a line for each event, for other "
                       "programs."));
    const QCommandLineOption QuietOption({QStringLiteral("q"), QStringLiteral("quiet")},
                                         QStringLiteral("With --convert: print errors only."));
    for (const auto &Option :
         {ConvertOption, OutputOption, RecursiveOption, JsonOption, QuietOption})
        Parser.addOption(Option);
    Parser.addPositionalArgument(
        QStringLiteral("files"),
        QStringLiteral("Videos to add; with --convert, videos and folders to convert."),
        QStringLiteral("[FILE|FOLDER...]"));

    StartOptions Options;
    const auto Answer = [&Options](int Code, const QString &Text) {
        Options.ExitCode = Code;
        Options.Say = Text;
        return Options;
    };
    if (!Parser.parse(Arguments))
        return Answer(2, QStringLiteral("tunelift: ") + Parser.errorText() + QLatin1Char('\n'));
    if (Parser.isSet(Help) || Parser.isSet(QStringLiteral("help-all")))
        return Answer(0,
                      Parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("tunelift"))
                          + ConversionExample);
    if (Parser.isSet(Version))
        return Answer(0, QStringLiteral("Tunelift " TUNELIFT_VERSION "\n"));
    if (Parser.isSet(JobsOption)) {
        Options.Jobs = ParseJobs(Parser.value(JobsOption));
        if (!Options.Jobs)
            return Answer(2,
                          QStringLiteral("tunelift: --jobs wants a whole number of at least 1, "
                                         "not \"%1\"\n")
                              .arg(Parser.value(JobsOption)));
    }
    const bool TerminalOnly = Parser.isSet(OutputOption) || Parser.isSet(RecursiveOption)
        || Parser.isSet(JsonOption) || Parser.isSet(QuietOption);
    if (Parser.isSet(ConvertOption)) {
        if (!Parser.isSet(OutputOption) || Parser.value(OutputOption).isEmpty())
            return Answer(2, QStringLiteral("tunelift: --convert wants --output DIR\n"));
        if (Parser.positionalArguments().isEmpty())
            return Answer(2,
                          QStringLiteral("tunelift: --convert wants videos or folders to "
                                         "convert\n"));
        Options.Convert = ConvertOptions {QFileInfo(Parser.value(OutputOption)).absoluteFilePath(),
                                          Parser.positionalArguments(),
                                          Options.Jobs,
                                          Parser.isSet(RecursiveOption),
                                          Parser.isSet(JsonOption),
                                          Parser.isSet(QuietOption)};
        return Options;
    }
    if (TerminalOnly)
        return Answer(2,
                      QStringLiteral("tunelift: --output, --recursive, --json and --quiet go "
                                     "with --convert\n"));
    for (const QString &Argument : Parser.positionalArguments()) {
        const QFileInfo File(Argument);
        if (File.isFile())
            Options.Files << File.absoluteFilePath();
        else
            Options.Missing << Argument;
    }
    return Options;
}

int JobsToUse(const StartOptions &Options, QSettings &Settings, int DefaultJobs)
{
    if (Options.Jobs) {
        Settings.setValue(JobsKey, *Options.Jobs);
        return *Options.Jobs;
    }
    return ParseJobs(Settings.value(JobsKey).toString()).value_or(DefaultJobs);
}
