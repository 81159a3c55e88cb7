// Photographs the real window in the middle of a batch, for the README:
//   screenshot_runner OUT.png
// Rows done, one failed, one still converting with the panel and its Cancel
// button up. Real clips made by the converter; the failing row is a file that
// is no video. The clips lie where a user keeps them, in a folder of
// "Videos" in the home directory, the MP3s go to "Music" beside it; both
// are made for the picture and removed after it (nothing there before is
// touched).

#include "support.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// A folder made for the picture, removed with what it holds; one that is
// there already is not used.
struct MadeFolder {
    explicit MadeFolder(const QString &Path)
        : Path(Path)
        , Made(!QFileInfo::exists(Path) && QDir().mkpath(Path))
    { }
    ~MadeFolder()
    {
        if (Made)
            QDir(Path).removeRecursively();
    }
    QString filePath(const QString &Name) const { return Path + QLatin1Char('/') + Name; }
    const QString Path;
    const bool Made;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    LoadWindowFont();
    const QStringList Args = App.arguments();
    if (Args.size() != 2)
        return 2;
    // "Holiday 2026" in the user's Videos and Music: a name of their own.
    const MadeFolder Media(QDir::homePath() + "/Videos/Holiday 2026");
    const MadeFolder Out(QDir::homePath() + "/Music/Holiday 2026");
    if (!Media.Made || !Out.Made)
        return 1;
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
    // Wide enough for the names to read.
    W.Form.resize(1000, 460);
    W.Form.ListView->setColumnWidth(0, 420);
    W.Form.ListView->setColumnWidth(1, 360);
    W.Convert(Sources, Out.Path);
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
