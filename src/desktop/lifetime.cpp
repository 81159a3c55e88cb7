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

// A signal ignored when the program started stays ignored: that is how
// nohup, and a shell starting a job in the background, ask for it.
void Catch(int Signal)
{
    struct sigaction Was {
    };
    if (sigaction(Signal, nullptr, &Was) != 0 || Was.sa_handler == SIG_IGN)
        return;
    struct sigaction Action {
    };
    Action.sa_handler = OnSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    sigaction(Signal, &Action, nullptr);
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
        while (::read(SignalPipe[1], &Byte, 1) == 1) {
            if (Byte == SIGTSTP)
                emit StopAsked();
            else
                emit Received(int(Byte));
        }
    });
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP})
        Catch(Signal);
#endif
}

void TerminationSignals::CatchStops()
{
#ifdef Q_OS_UNIX
    if (SignalPipe[0] >= 0)
        Catch(SIGTSTP);
#endif
}

void TerminationSignals::StopNow()
{
#ifdef Q_OS_UNIX
    struct sigaction Ours {
    };
    struct sigaction Default {
    };
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    sigaction(SIGTSTP, &Default, &Ours);
    // Stops here, as SIGTSTP does by default, until SIGCONT (fg, bg).
    ::raise(SIGTSTP);
    sigaction(SIGTSTP, &Ours, nullptr);
#endif
}
