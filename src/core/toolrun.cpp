#include "toolrun.h"
#include "commands.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

ToolRun::ToolRun(QObject *Parent)
    : QObject(Parent)
    , Process(new QProcess(this))
{
    Process->setProcessChannelMode(QProcess::MergedChannels);
    // The converter must never wait for a keystroke.
    Process->setStandardInputFile(QProcess::nullDevice());

    connect(Process, &QProcess::started, this, [this] { Started = true; });
    connect(Process, &QProcess::readyRead, this, &ToolRun::ReadMore);
    connect(Process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError Error) {
        // Always from the event loop, never from inside Start(): whoever
        // starts a run finishes its own step before hearing of its failure.
        if (Error == QProcess::FailedToStart && !Started)
            QMetaObject::invokeMethod(
                this, [this, Reason = Process->errorString()] { emit LaunchFailed(Reason); },
                Qt::QueuedConnection);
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

void LetEnd(ToolRun *Run, QObject *Keeper, std::function<void()> Then)
{
    Run->disconnect();
    Run->setParent(Keeper);
    if (!Run->Alive()) {
        if (Then)
            Then();
        Run->deleteLater();
        return;
    }
    QObject::connect(Run, &ToolRun::Ended, Run, [Run, Then = std::move(Then)] {
        if (Then)
            Then();
        Run->deleteLater();
    });
    QObject::connect(Run, &ToolRun::LaunchFailed, Run, &QObject::deleteLater);
    Run->Kill();
}

void ToolRun::Start(const ToolCommand &Command, const QList<int> &Handed)
{
    Started = false;
    Splitter = LineSplitter();
    PrepareChild(*Process, Handed);
    Process->start(Command.Program, Command.Arguments);
}

void ToolRun::Kill()
{
    if (Alive())
        Process->kill();
}

void ToolRun::Suspend()
{
#ifdef Q_OS_UNIX
    SignalGroup(SIGSTOP);
#endif
}

void ToolRun::Resume()
{
#ifdef Q_OS_UNIX
    SignalGroup(SIGCONT);
#endif
}

void ToolRun::SignalGroup(int Signal)
{
#ifdef Q_OS_UNIX
    const qint64 Group = Process->processId();
    if (Alive() && Group > 0)
        ::kill(pid_t(-Group), Signal);
#else
    Q_UNUSED(Signal)
#endif
}

void ToolRun::ReadMore()
{
    const QStringList Complete = Splitter.Feed(Process->readAll());
    if (!Complete.isEmpty())
        emit Lines(Complete);
}

void PrepareChild(QProcess &Process, const QList<int> &Handed)
{
#ifdef Q_OS_UNIX
    const pid_t Parent = ::getpid();
    Process.setChildProcessModifier([Parent, Handed] {
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the line above took effect.
        if (::getppid() != Parent)
            ::_exit(1);
#else
        Q_UNUSED(Parent)
#endif
        // A Ctrl+C typed at the terminal is ours to handle: we end the run
        // and remove what it wrote, rather than have it end half-way alone.
        ::setpgid(0, 0);
        // Ours are all close-on-exec; these alone are let through.
        for (const int Descriptor : Handed)
            ::fcntl(Descriptor, F_SETFD, 0);
    });
#else
    Q_UNUSED(Process)
    Q_UNUSED(Handed)
#endif
}

std::optional<QString> DescriptorPath(int Descriptor)
{
#ifdef Q_OS_LINUX
    return QStringLiteral("/dev/fd/%1").arg(Descriptor);
#else
    Q_UNUSED(Descriptor)
    return std::nullopt;
#endif
}

LineSplitter::LineSplitter()
    : Decoder(QStringDecoder::System)
{ }

QStringList LineSplitter::Feed(const QByteArray &Bytes)
{
    const QString Text = Decoder.decode(Bytes);
    QStringList Complete;
    qsizetype Begin = 0;
    for (qsizetype At = 0; At < Text.size(); ++At) {
        const QChar C = Text.at(At);
        if (C != QLatin1Char('\r') && C != QLatin1Char('\n'))
            continue;
        Keep(QStringView(Text).mid(Begin, At - Begin));
        if (!Partial.isEmpty())
            Complete << std::exchange(Partial, QString());
        Begin = At + 1;
    }
    Keep(QStringView(Text).mid(Begin));
    return Complete;
}

QStringList LineSplitter::Finish()
{
    QStringList Rest;
    if (!Partial.isEmpty())
        Rest << std::exchange(Partial, QString());
    return Rest;
}

// What does not fit is dropped up to the line's end; a character made of
// two halves stays whole, even one past the limit.
void LineSplitter::Keep(QStringView Piece)
{
    qsizetype Room = MaxLineLength - Partial.size();
    if (Room <= 0)
        return;
    if (Room < Piece.size() && Piece.at(Room - 1).isHighSurrogate())
        ++Room;
    Partial += Piece.left(Room);
}
