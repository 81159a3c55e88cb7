// A window in a process of its own, for tests that signal or kill it: it
// starts a batch with the stand-in converter in ToolDir, prints
// "<converter pid> <part file being written>" once the convert run has
// written something, and then lives until it is told to end.
//
// Usage: batch_runner TOOL_DIR SOURCE OUTPUT_DIR

#include "commands.h"
#include "lifetime.h"
#include "playback.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 4)
        return 2;

    // The stand-in converter is accepted as it is.
    const auto Signature = ReadToolSignature(Args[1] + "/" + ToolFileName);
    if (!Signature)
        return 2;
    const ToolSetup Setup {Args[1] + "/", *Signature};

    WindowFixture W(Setup);
    TerminationSignals Signals;
    QObject::connect(&Signals, &TerminationSignals::Received, &W.Form, &QWidget::close);
    W.Convert({Args[2]}, Args[3]);

    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        const QStringList Parts = PartFilesIn(Args[3]);
        const QList<qint64> Pids = W.Batch.RunningProcessIds();
        if (Parts.size() == 1 && QFileInfo(Parts.first()).size() > 0 && Pids.size() == 1) {
            std::printf("%lld %s\n", Pids.first(), qPrintable(Parts.first()));
            std::fflush(stdout);
            Watch.stop();
        }
    });
    Watch.start(20);
    return App.exec();
}
