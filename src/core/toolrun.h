#pragma once

// One run of the converter: a hidden child process with its console output
// read as a stream of lines, and its end or failure to start as signals.

#include "commands.h"

#include <QObject>
#include <QProcess>
#include <QStringDecoder>

#include <functional>
#include <optional>

// Splits a run's console bytes into lines as they arrive: both "\r" and "\n"
// end a line (the converter rewrites its status line with "\r"), a partial
// line waits for the next read, and bytes are decoded with the locale's
// 8-bit codec as one stream, so a character split between reads survives.
// Each character is looked at once, and a line longer than MaxLineLength
// keeps only its start: a converter that never ends its line can make a run
// neither slow nor big.
class LineSplitter
{
public:
    static constexpr qsizetype MaxLineLength = 64 * 1024;

    LineSplitter();
    // The lines that Bytes completes; empty lines are dropped.
    QStringList Feed(const QByteArray &Bytes);
    // What is left once the run has ended.
    QStringList Finish();
    // Characters of the unfinished line kept for the next read.
    qsizetype Pending() const { return Partial.size(); }

private:
    void Keep(QStringView Piece);

    QStringDecoder Decoder;
    QString Partial;
};

class ToolRun : public QObject
{
    Q_OBJECT

public:
    explicit ToolRun(QObject *Parent = nullptr);
    // A run still going is killed and waited for. A batch deletes its runs
    // only once they have ended, so this waits only when the batch itself
    // goes, at shutdown.
    ~ToolRun() override;

    // Handed are descriptors of ours that the converter inherits (the file
    // it writes, a source it cannot be told by name); it inherits no other.
    void Start(const ToolCommand &Command, const QList<int> &Handed = {});

    // Kills the process without waiting for it.
    void Kill();
    bool Alive() const { return Process->state() != QProcess::NotRunning; }
    qint64 ProcessId() const { return Process->processId(); }
    // Stops the converter, and what it started, until Resume: in a process
    // group of its own, it is out of reach of a Ctrl+Z typed at the terminal.
    void Suspend();
    void Resume();

signals:
    // Complete lines of console text, in order, as they arrive; the last,
    // unterminated line comes just before Ended.
    void Lines(const QStringList &Lines);
    // The process ended: ExitedCleanly is a normal exit with code 0.
    void Ended(bool ExitedCleanly);
    // The process could not be started; said from the event loop.
    void LaunchFailed(const QString &Reason);

private:
    void ReadMore();
    // Sends Signal to the run's process group, while it lives (Unix only).
    void SignalGroup(int Signal);

    QProcess *Process;
    LineSplitter Splitter;
    bool Started = false;
};

// Kills Run, a run nobody listens to any more, and lets it end in the
// background: Keeper holds it meanwhile, so that shutdown still reaps it,
// and Then runs once it has ended.
void LetEnd(ToolRun *Run, QObject *Keeper, std::function<void()> Then = {});

// The child started by Process is killed by the system if this program dies
// without warning (Linux only), and inherits the Handed descriptors (Unix
// only).
void PrepareChild(QProcess &Process, const QList<int> &Handed = {});

// The name under which a child reaches a descriptor that it inherited, and
// opens the same file again: Linux only (elsewhere such names may not exist,
// or share the converter's file position with ours).
std::optional<QString> DescriptorPath(int Descriptor);
