// The whole program in a process of its own, for tests that run two at once:
// the real window, offscreen, with scripted dialogs and the converter the
// build shipped, converts SOURCE into OUTPUT_DIR. Each message is printed as
// it is shown ("message CAPTION: TEXT", then "details: LINE" for each line
// behind it); once the window is idle, each row's MP3 ("result ROW PATH",
// with no path when the row has none), and the program exits.
//
// Usage: convert_runner SOURCE OUTPUT_DIR

#include "playback.h"
#include "support.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

void Say(const QString &Line)
{
    std::printf("%s\n", Line.toUtf8().constData());
    std::fflush(stdout);
}

void SayMessage(const ScriptedDialogs::Shown &Message)
{
    Say("message " + Message.Caption + ": " + Message.Text);
    if (!Message.Details.isEmpty())
        for (const QString &Line : Message.Details.split('\n'))
            Say("details: " + Line);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 3)
        return 2;

    WindowFixture W;
    W.UserDialogs.WhileOpen = SayMessage;
    W.Convert({Args[1]}, Args[2]);

    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        if (!W.Idle())
            return;
        Watch.stop();
        const QStringList Results = ResultsOf(W.Form);
        for (int Row = 0; Row < Results.size(); ++Row)
            Say("result " + QString::number(Row)
                + (Results[Row].isEmpty() ? QString() : " " + Results[Row]));
        App.quit();
    });
    Watch.start(20);
    return App.exec();
}
