#include "lifetime.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
namespace {

// Written by the handler, read by the event loop: the self-pipe trick. The
// handler can reach nothing else, so this one pair is process-wide.
int SignalPipe[2] = {-1, -1};

void OnSignal(int Signal)
{
    const char Byte = char(Signal);
    [[maybe_unused]] const auto Written = ::write(SignalPipe[0], &Byte, 1);
}

bool OpenSignalPipe()
{
    if (SignalPipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0)
        return false;
    // Converters must not inherit it, and the handler must never block on it.
    for (const int End : SignalPipe) {
        ::fcntl(End, F_SETFD, FD_CLOEXEC);
        ::fcntl(End, F_SETFL, ::fcntl(End, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace
#endif

TerminationSignals::TerminationSignals(QObject *Parent)
    : QObject(Parent)
{
#ifdef Q_OS_UNIX
    if (!OpenSignalPipe())
        return;
    auto *Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, [this] {
        char Byte = 0;
        while (::read(SignalPipe[1], &Byte, 1) == 1)
            emit Received(int(Byte));
    });
    struct sigaction Action {
    };
    Action.sa_handler = OnSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(Signal, &Action, nullptr);
#endif
}
