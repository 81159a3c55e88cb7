#include "toolrun.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

ToolRun::ToolRun(QObject *Parent)
    : QObject(Parent)
    , Process(new QProcess(this))
{
    Process->setProcessChannelMode(QProcess::MergedChannels);
    // The converter must never wait for a keystroke.
    Process->setStandardInputFile(QProcess::nullDevice());
    DieWithParent(*Process);

    connect(Process, &QProcess::started, this, [this] { Started = true; });
    connect(Process, &QProcess::readyRead, this, &ToolRun::ReadMore);
    connect(Process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart && !Started)
            emit LaunchFailed(Process->errorString());
    });
    connect(Process, &QProcess::finished, this, [this](int Code, QProcess::ExitStatus Status) {
        ReadMore();
        const QStringList Rest = Splitter.Finish();
        if (!Rest.isEmpty())
            emit Lines(Rest);
        emit Ended(Status == QProcess::NormalExit && Code == 0);
    });
}

ToolRun::~ToolRun()
{
    // Nobody listens any more; the child must not outlive its run. A batch
    // lets stopped runs end in the background, so only shutdown waits here,
    // for a child that was just killed.
    Process->disconnect(this);
    if (Alive()) {
        Process->kill();
        Process->waitForFinished();
    }
}

void ToolRun::Start(const ToolCommand &Command)
{
    Started = false;
    Splitter = LineSplitter();
    Process->start(Command.Program, Command.Arguments);
}

void ToolRun::Kill()
{
    if (Alive())
        Process->kill();
}

void ToolRun::ReadMore()
{
    const QStringList Complete = Splitter.Feed(Process->readAll());
    if (!Complete.isEmpty())
        emit Lines(Complete);
}

void DieWithParent(QProcess &Process)
{
#ifdef Q_OS_LINUX
    const pid_t Parent = ::getpid();
    Process.setChildProcessModifier([Parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the line above took effect.
        if (::getppid() != Parent)
            ::_exit(1);
    });
#else
    Q_UNUSED(Process);
#endif
}
