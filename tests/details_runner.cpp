// A window in a process of its own, for tests that end it while a message is
// open: it converts SOURCE into OUTPUT_DIR with the converter the build
// shipped and the real message boxes, opens the details of the first box that
// has any, prints "details shown" once they are on screen, and then lives
// until it is told to end.
//
// Usage: details_runner SOURCE OUTPUT_DIR

#include "lifetime.h"
#include "playback.h"
#include "support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// The real dialogs, but the output folder is already chosen.
class GivenFolderDialogs : public QtDialogs
{
public:
    explicit GivenFolderDialogs(const QString &Folder)
        : Folder(Folder)
    { }

    std::optional<QString> PickFolder(QWidget *, const QString &, const QString &) override
    {
        return Folder;
    }

private:
    QString Folder;
};

// The "Show Details…" button of the box open now, or null.
QAbstractButton *OpenDetailsButton()
{
    auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!Box)
        return nullptr;
    for (QAbstractButton *Button : Box->buttons())
        if (Box->buttonRole(Button) == QMessageBox::ActionRole)
            return Button;
    return nullptr;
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

    GivenFolderDialogs UserDialogs(Args[2]);
    WindowFixture W(BuiltTool(), {nullptr, &UserDialogs, nullptr});
    TerminationSignals Signals;
    QObject::connect(&Signals, &TerminationSignals::Received, &W.Form, &QWidget::close);
    W.Form.AddFiles({Args[1]});
    W.Form.ConvertToolButton->click();

    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&Watch] {
        QAbstractButton *Details = OpenDetailsButton();
        if (!Details)
            return;
        Watch.stop();
        Details->click();
        // Posted work (layout, painting) comes first, so the line means the
        // details were laid out and drawn.
        QTimer::singleShot(0, [] {
            std::puts("details shown");
            std::fflush(stdout);
        });
    });
    Watch.start(20);
    return App.exec();
}
