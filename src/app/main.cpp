#include "MP4Unit.h"
#include "commandline.h"
#include "dialogs.h"
#include "language.h"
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

static void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tunelift"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tunelift"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TUNELIFT_VERSION));
}

int main(int argc, char *argv[])
{
    // Before anything opens a descriptor that could be taken for one of them.
    OpenMissingStandardDescriptors();
    const QStringList Given = ArgumentsOf(argc, argv);
    const QString Language = Translations::DesktopLanguage();
    StartOptions Options;
    {
        // The command line is read, and answered when it asks for no window,
        // before anything needs a display; a batch in the terminal needs no
        // display, sound device or desktop bus either: nothing but the core.
        int CoreArgc = 1;
        QCoreApplication Core(CoreArgc, argv);
        NameApplication();
        Translations Texts(Language);
        Options = ReadStartOptions(OwnArguments(Given), Texts);
        if (Options.ExitCode)
            return AnswerStart(Options);
        if (Options.Convert)
            return RunTerminalMode(*Options.Convert, ShippedTool());
    }

    // The toolkit takes its own options out of what it sees; files after
    // "--" must never be taken for them.
    int ToolkitArgc = ToolkitArgumentCount(Given);
    QApplication App(ToolkitArgc, argv);
    NameApplication();
    const Translations Texts(Language);
    QApplication::setDesktopFileName(QStringLiteral("org.tunelift.Tunelift"));
    for (const QString &Missing : Options.Missing)
        std::fputs((QStringLiteral("tunelift: ")
                    + QCoreApplication::translate("CommandLine", "no such file, not added: %1")
                          .arg(Printable(Missing))
                    + QLatin1Char('\n'))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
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
