#pragma once

// How the program ends like a good citizen: a termination signal closes the
// window as if the user had (the converter never outliving the program is
// the run's own business, in toolrun.h).

#include <QObject>

class QWidget;

// Closes Window on SIGTERM, SIGINT or SIGHUP, from the event loop (a signal
// handler may do next to nothing itself). Does nothing where there are no
// such signals.
void CloseOnTerminationSignals(QWidget &Window);
