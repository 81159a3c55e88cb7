#include "MP4Unit.h"
#include "commandline.h"
#include "dialogs.h"
#include "lifetime.h"
#include "names.h"
#include "playback.h"
#include "terminalmode.h"
#include "termview.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

// Every argument as its own bytes: Qt's own list shows a name that is not
// UTF-8 with U+FFFD, and such a file could not be found again.
static QStringList ArgumentsOf(int argc, char *argv[])
{
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index)
        Arguments << NameFromSystem(argv[Index]);
    return Arguments;
}

// A refusal quotes what was typed, which may hold anything: each of its
// lines is printed as the terminal mode prints names.
static int Answer(const StartOptions &Options)
{
    QString Said = Options.Say;
    if (*Options.ExitCode != 0) {
        QStringList Lines = Said.split(QLatin1Char('\n'));
        for (QString &Line : Lines)
            Line = Printable(Line);
        Said = Lines.join(QLatin1Char('\n'));
    }
    std::fputs(NameForSystem(Said).constData(), *Options.ExitCode == 0 ? stdout : stderr);
    return *Options.ExitCode;
}

static void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tunelift"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tunelift"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TUNELIFT_VERSION));
}

// A batch in the terminal: no display, no sound device, no desktop bus, so
// nothing but the core application is made.
static int ConvertInTerminal(int argc, char *argv[])
{
    QCoreApplication App(argc, argv);
    NameApplication();
    const StartOptions Options = ReadStartOptions(ArgumentsOf(argc, argv));
    if (Options.ExitCode)
        return Answer(Options);
    return RunTerminalMode(*Options.Convert, ShippedTool());
}

int main(int argc, char *argv[])
{
    // Before anything opens a descriptor that could be taken for one of them.
    OpenMissingStandardDescriptors();
    // Answered before any window, so that they work without a display.
    if (AsksForHelpOrVersion(ArgumentsOf(argc, argv))) {
        const StartOptions Options = ReadStartOptions(ArgumentsOf(argc, argv));
        if (Options.ExitCode)
            return Answer(Options);
    }
    if (AsksForConversion(ArgumentsOf(argc, argv)))
        return ConvertInTerminal(argc, argv);

    // The toolkit takes its own options out of what it sees; files after
    // "--" must never be taken for them.
    const QStringList Given = ArgumentsOf(argc, argv);
    int ToolkitArgc = ToolkitArgumentCount(Given);
    const QStringList Files = Given.mid(ToolkitArgc);
    QApplication App(ToolkitArgc, argv);
    NameApplication();
    QApplication::setDesktopFileName(QStringLiteral("org.tunelift.Tunelift"));
    // The toolkit has taken its own options out of the arguments by now.
    const StartOptions Options = ReadStartOptions(ArgumentsOf(ToolkitArgc, argv) + Files);
    if (Options.ExitCode)
        return Answer(Options);
    for (const QString &Missing : Options.Missing)
        std::fprintf(stderr, "tunelift: no such file, not added: %s\n",
                     Printable(Missing).toLocal8Bit().constData());
    QSettings Settings;

    LoadWindowFont();

    QtDialogs UserDialogs;
    Playback Audio;
    ConversionBatch Batch(ShippedTool());
    TMP4Form MP4Form(UserDialogs, Audio, Batch, Settings);
    // For this run only; the window's own number lives in its Options.
    if (Options.Jobs)
        Batch.SetJobs(*Options.Jobs);
    MP4Form.AddFiles(Options.Files);
    // A termination signal closes the window as the user would.
    TerminationSignals Signals;
    QObject::connect(&Signals, &TerminationSignals::Received, &MP4Form, &QWidget::close);
    MP4Form.show();
    return App.exec();
}
