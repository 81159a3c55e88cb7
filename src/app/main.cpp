#include "MP4Unit.h"
#include "commandline.h"
#include "dialogs.h"
#include "lifetime.h"
#include "playback.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSettings>

#include <cstdio>

// The window is designed around Tahoma's narrow metrics; Debian ships a
// compatible face with Wine's fonts, outside fontconfig's search path.
static void LoadTahoma()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
    for (const char *Face : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/")
                                          + QLatin1String(Face));
}

static QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index)
        Arguments << QString::fromLocal8Bit(argv[Index]);
    return Arguments;
}

static int Answer(const StartOptions &Options)
{
    std::fputs(qPrintable(Options.Say), *Options.ExitCode == 0 ? stdout : stderr);
    return *Options.ExitCode;
}

int main(int argc, char *argv[])
{
    // Answered before any window, so that they work without a display.
    if (AsksForHelpOrVersion(ArgumentsOf(argc, argv))) {
        const StartOptions Options = ReadStartOptions(ArgumentsOf(argc, argv));
        if (Options.ExitCode)
            return Answer(Options);
    }

    // The toolkit takes its own options out of what it sees; files after
    // "--" must never be taken for them.
    const QStringList Given = ArgumentsOf(argc, argv);
    int ToolkitArgc = ToolkitArgumentCount(Given);
    const QStringList Files = Given.mid(ToolkitArgc);
    QApplication App(ToolkitArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Tunelift"));
    QApplication::setOrganizationName(QStringLiteral("Tunelift"));
    QApplication::setApplicationVersion(QStringLiteral(TUNELIFT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tunelift.Tunelift"));
    // The toolkit has taken its own options out of the arguments by now.
    const StartOptions Options = ReadStartOptions(App.arguments() + Files);
    if (Options.ExitCode)
        return Answer(Options);
    for (const QString &Missing : Options.Missing)
        std::fprintf(stderr, "tunelift: no such file, not added: %s\n", qPrintable(Missing));
    QSettings Settings;

    LoadTahoma();

    QtDialogs UserDialogs;
    Playback Audio;
    TMP4Form MP4Form(UserDialogs, Audio);
    MP4Form.SetJobs(JobsToUse(Options, Settings, ConversionBatch::DefaultJobs()));
    MP4Form.AddFiles(Options.Files);
    CloseOnTerminationSignals(MP4Form);
    MP4Form.show();
    return App.exec();
}
