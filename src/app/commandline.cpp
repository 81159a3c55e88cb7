#include "commandline.h"

#include "batch.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {
const QString JobsKey = QStringLiteral("Jobs");
}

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
    Parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Videos to add."),
                                 QStringLiteral("[FILE...]"));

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
                                                QStringLiteral("tunelift")));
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
