#include "console.h"

#include <QString>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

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

static void WriteTo(std::FILE *Stream, const QByteArray &Bytes)
{
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Stream);
    std::fflush(Stream);
}

void WriteOut(const QByteArray &Bytes)
{
    WriteTo(stdout, Bytes);
}

void WriteErr(const QByteArray &Bytes)
{
    WriteTo(stderr, Bytes);
}

void IgnoreBrokenPipes()
{
#ifdef Q_OS_UNIX
    std::signal(SIGPIPE, SIG_IGN);
#endif
}
