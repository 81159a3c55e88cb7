#include "MP4Unit.h"
#include "dialogs.h"
#include "lifetime.h"
#include "playback.h"

#include <QApplication>
#include <QFontDatabase>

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

int main(int argc, char *argv[])
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tunelift"));
    QApplication::setDesktopFileName(QStringLiteral("org.tunelift.Tunelift"));

    LoadTahoma();

    QtDialogs UserDialogs;
    Playback Audio;
    TMP4Form MP4Form(UserDialogs, Audio);
    CloseOnTerminationSignals(MP4Form);
    MP4Form.show();
    return App.exec();
}
