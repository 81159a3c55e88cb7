// Photographs the real window in the middle of a batch, for the README:
//   screenshot_runner OUT.png
// Rows done, one failed, one still converting with the panel and its Cancel
// button up. Real clips made by the converter; the failing row is a file that
// is no video.

#include "support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    LoadWindowFont();
    const QStringList Args = App.arguments();
    if (Args.size() != 2)
        return 2;
    QTemporaryDir Media, Out;
    QStringList Sources;
    for (const char *Name : {"Beach walk.mp4", "Birthday song.mov", "Concert encore.avi"}) {
        Sources << Media.filePath(Name);
        if (!MakeMedia(Sources.last(), 3, {"-c:v", "mpeg4", "-c:a", "aac"}))
            return 1;
    }
    Sources << Media.filePath("Notes from the trip.mp4");
    WriteFile(Sources.last(), "not a video\n");
    // Long enough to be caught half-way.
    Sources << Media.filePath("Whole evening.mp4");
    if (!MakeMedia(Sources.last(), 1200, {"-c:v", "mpeg4", "-c:a", "aac"}))
        return 1;
    Sources << Media.filePath("Fireworks.mp4");
    if (!MakeMedia(Sources.last(), 3, {"-c:v", "mpeg4", "-c:a", "aac"}))
        return 1;

    WindowFixture W;
    W.Batch.SetJobs(1);
    W.Form.ListView->setColumnWidth(0, 200);
    W.Convert(Sources, Out.path());
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        const int Percent = W.Form.ProgressBar->value();
        if (W.Form.StatusPanel2->text() != "5/6" || Percent < 30)
            return;
        Watch.stop();
        W.Form.grab().save(Args[1]);
        App.quit();
    });
    Watch.start(50);
    return App.exec();
}
