#pragma once

// How the program ends like a good citizen: a termination signal is heard
// from the event loop, where the window closes as if the user had and the
// terminal mode cancels its batch (the converter never outliving the
// program is the run's own business, in toolrun.h).

#include <QObject>

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Catches SIGTERM, SIGINT and SIGHUP from now on, each unless it was
    // ignored when the program started (nohup); does nothing where there
    // are no such signals.
    explicit TerminationSignals(QObject *Parent = nullptr);

    // Catches SIGTSTP (Ctrl+Z) too, unless it was ignored at start: whoever
    // hears StopAsked stops what it must and then calls StopNow.
    void CatchStops();
    // Stops the program as SIGTSTP does by default; returns once it is
    // continued (fg, bg, SIGCONT).
    static void StopNow();

signals:
    // From the event loop (a signal handler may do next to nothing itself).
    void Received(int Signal);
    void StopAsked();
};
