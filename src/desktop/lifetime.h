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
    // Catches SIGTERM, SIGINT and SIGHUP from now on; does nothing where
    // there are no such signals.
    explicit TerminationSignals(QObject *Parent = nullptr);

signals:
    // From the event loop (a signal handler may do next to nothing itself).
    void Received(int Signal);
};
