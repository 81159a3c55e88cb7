#pragma once

// How the program ends like a good citizen: a termination signal closes the
// window as if the user had, and the converter never outlives the program.

#include <QObject>

class QProcess;
class QWidget;

// Closes Window on SIGTERM, SIGINT or SIGHUP, from the event loop (a signal
// handler may do next to nothing itself). Does nothing where there are no
// such signals.
void CloseOnTerminationSignals(QWidget &Window);

// The child started by Process is killed by the system if this program dies
// without warning. Linux only; elsewhere it changes nothing.
void DieWithParent(QProcess &Process);
