#include "console.h"

#include <QSocketNotifier>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

ConsoleFacts ReadConsoleFacts()
{
    ConsoleFacts Facts;
#ifdef Q_OS_UNIX
    Facts.IsTerminal = ::isatty(STDOUT_FILENO) == 1;
    winsize Size {};
    if (Facts.IsTerminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) == 0 && Size.ws_col > 0)
        Facts.Width = Size.ws_col;
    else if (const int Columns = qEnvironmentVariableIntValue("COLUMNS"); Columns > 0)
        Facts.Width = Columns;
#endif
    // https://no-color.org: set to anything but empty, it means no colour.
    Facts.Color = Facts.IsTerminal && qEnvironmentVariable("NO_COLOR").isEmpty()
        && qEnvironmentVariable("TERM") != QLatin1String("dumb");
    return Facts;
}

void OpenMissingStandardDescriptors()
{
    for (const int Fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(Fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor: Fd itself, those below it being open.
        const int Null = ::open("/dev/null", Fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (Null >= 0 && Null != Fd) {
            ::dup2(Null, Fd);
            ::close(Null);
        }
    }
}

void IgnoreBrokenPipes()
{
#ifdef Q_OS_UNIX
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

namespace {

bool SameFile(int A, int B)
{
    struct stat InfoA, InfoB;
    return ::fstat(A, &InfoA) == 0 && ::fstat(B, &InfoB) == 0 && InfoA.st_dev == InfoB.st_dev
        && InfoA.st_ino == InfoB.st_ino;
}

} // namespace

// O_NONBLOCK on the descriptor itself would change the open file description
// it shares with the shell (a terminal) or with the other programs of a
// pipeline, which may not expect a write to fail with EAGAIN, and it would
// outlive the program. So a pipe, FIFO or terminal is opened again, through
// /proc, as a description of our own; a socket (a service's journal) is sent
// to with MSG_DONTWAIT; a regular file or a device such as /dev/null takes
// what it is given at once. Where no description of our own can be had
// (no /proc, another user's pipe), a write waits for the descriptor to be
// writable and is kept to PIPE_BUF, which a writable pipe always takes whole.
OutputDescriptor::OutputDescriptor(int Fd)
    : Given(Fd)
{
    struct stat Info;
    if (::fstat(Fd, &Info) != 0)
        return;
    if (S_ISSOCK(Info.st_mode)) {
        How = Way::Socket;
    } else if (S_ISFIFO(Info.st_mode) || ::isatty(Fd) == 1) {
        const QByteArray Path = "/proc/self/fd/" + QByteArray::number(Fd);
        Own = ::open(Path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        How = Own >= 0 ? Way::Private : Way::PollFirst;
    }
}

OutputDescriptor::~OutputDescriptor()
{
    if (Own >= 0)
        ::close(Own);
}

std::optional<qsizetype> OutputDescriptor::WriteSome(QByteArrayView Bytes)
{
    for (;;) {
        ssize_t Took = 0;
        if (How == Way::Socket) {
            Took = ::send(Given, Bytes.data(), size_t(Bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
        } else if (How == Way::PollFirst) {
            pollfd Ready {Given, POLLOUT, 0};
            if (::poll(&Ready, 1, 0) == 0)
                return 0;
            Took
                = ::write(Given, Bytes.data(), size_t(std::min<qsizetype>(Bytes.size(), PIPE_BUF)));
        } else {
            Took = ::write(Fd(), Bytes.data(), size_t(Bytes.size()));
        }
        if (Took >= 0)
            return qsizetype(Took);
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        if (errno != EINTR)
            return std::nullopt;
    }
}

ConsoleStream::ConsoleStream(int Fd, QObject *Parent)
    : QObject(Parent)
    , Descriptor(Fd)
    , Writable(new QSocketNotifier(Descriptor.Fd(), QSocketNotifier::Write, this))
{
    Writable->setEnabled(false);
    connect(Writable, &QSocketNotifier::activated, this, &ConsoleStream::WriteWaiting);
}

bool ConsoleStream::Write(const QByteArray &Bytes, bool Droppable)
{
    if (Bytes.isEmpty())
        return true;
    if (Broken) {
        LinesLost = true;
        return false;
    }
    if (Waiting())
        return Queue.Push(Bytes, Droppable);
    // Nothing waits: straight to the reader, and what it does not take waits.
    const std::optional<qsizetype> Took = Descriptor.WriteSome(Bytes);
    if (!Took) {
        Break();
        return false;
    }
    if (*Took == Bytes.size())
        return true;
    if (GivenUp) {
        LinesLost = true;
        return false;
    }
    // A line begun is finished, droppable or not.
    Queue.Push(Bytes.mid(*Took), false);
    Writable->setEnabled(true);
    return true;
}

void ConsoleStream::WriteWaiting()
{
    while (!Queue.IsEmpty()) {
        const std::optional<qsizetype> Took = Descriptor.WriteSome(Queue.Next());
        if (!Took) {
            Break();
            return;
        }
        if (*Took == 0)
            return;
        Queue.Taken(*Took);
    }
    Writable->setEnabled(false);
    emit Drained();
}

void ConsoleStream::Break()
{
    Broken = true;
    LinesLost = true;
    GiveUp();
}

void ConsoleStream::GiveUp()
{
    GivenUp = true;
    if (Queue.IsEmpty())
        return;
    LinesLost = true;
    Queue.Clear();
    Writable->setEnabled(false);
    emit Drained();
}

ConsoleOutput::ConsoleOutput(QObject *Parent)
    : QObject(Parent)
    , Out(new ConsoleStream(STDOUT_FILENO, this))
    , Err(SameFile(STDOUT_FILENO, STDERR_FILENO) ? Out : new ConsoleStream(STDERR_FILENO, this))
{
    connect(Out, &ConsoleStream::Drained, this, &ConsoleOutput::OnDrained);
    if (Err != Out)
        connect(Err, &ConsoleStream::Drained, this, &ConsoleOutput::OnDrained);
}

bool ConsoleOutput::Write(To Where, const QByteArray &Bytes, bool Droppable)
{
    return StreamFor(Where)->Write(Bytes, Droppable);
}

bool ConsoleOutput::HasRoom(To Where) const
{
    return StreamFor(Where)->HasRoom();
}

bool ConsoleOutput::Waiting() const
{
    return Out->Waiting() || Err->Waiting();
}

bool ConsoleOutput::Lost() const
{
    return Out->Lost() || Err->Lost();
}

void ConsoleOutput::GiveUp()
{
    Out->GiveUp();
    Err->GiveUp();
}

void ConsoleOutput::OnDrained()
{
    if (!Waiting())
        emit Drained();
}
