#pragma once

// The batch in a terminal, without a window: the same batch class the
// window drives, with what it reports printed for a person (a live view, or
// one line a file) or for a program (JSON lines).

#include "batch.h"
#include "console.h"
#include "terminaloptions.h"
#include "termview.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QSet>

class QTimer;

// What is printed, from the options and where standard output goes.
enum class TerminalOutput { Live, Lines, Json, Quiet };
TerminalOutput ChooseOutput(const TerminalOptions &Options, const ConsoleFacts &Console);

// Follows one batch and prints it; says Ended with the exit status once the
// batch has finished.
class TerminalSession : public QObject
{
    Q_OBJECT

public:
    // Sources are the batch's rows, converted into OutputDir (and folders
    // under it); Skipped counts the arguments left out.
    TerminalSession(AbstractBatch &Batch, ConsoleOutput &Out, const QStringList &Sources,
                    const QString &OutputDir, TerminalOutput How, const ConsoleFacts &Console,
                    int Skipped, QObject *Parent = nullptr);

    // Ctrl+C or a termination signal: the batch is cancelled the tidy way.
    void Interrupt();
    // What the live view shows now.
    LiveState Live() const;

signals:
    void Ended(int ExitCode);

private:
    void OnStarted(int Row, const QString &Target);
    void OnProgress(int Row, int Percent);
    void OnPublished(int Row);
    void OnDone(int Row, const QString &Mp3, const RowNotes &Warning, const HowMade &Made);
    void OnFailed(int Row, const RowFailure &Why);
    void OnAlreadyThere(int Row, const QString &Mp3);
    void OnFinished(const BatchSummary &Summary);
    // A line for a person about a finished file, above the live view.
    void Tell(const QString &Line, bool IsError);
    // A progress event or a redraw, dropped while the reader lags behind;
    // whether it went out.
    bool WriteUpdate(const QByteArray &Bytes);
    // Says how many updates were dropped, once the reader keeps up again
    // (at the end, at once); whether it said so.
    bool SayDropped(bool AtEnd);
    void DrawLive();

    AbstractBatch &Batch;
    ConsoleOutput &Out;
    const QString OutputDir;
    const TerminalOutput How;
    ConsoleFacts Console;
    const int Skipped;
    const QStringList Sources; // by row
    QMap<int, int> Running; // row -> percent, for rows under way
    int Finished = 0;
    QSet<int> Published; // rows counted as done before their turn
    int LiveLinesDrawn = 0;
    int DroppedUpdates = 0; // since the reader was last told
    QElapsedTimer Clock;
    ProgressThrottle Throttle;
    QTimer *Redraw = nullptr;
};

// Runs a conversion in the terminal with the converter Tool and returns the
// exit status. Needs a QCoreApplication and runs its event loop.
int RunTerminalMode(const TerminalOptions &Options, const ToolSetup &Tool);
