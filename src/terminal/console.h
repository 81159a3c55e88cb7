#pragma once

// The terminal the program writes to, when it runs without a window: the
// only part of the terminal mode that asks the system.

#include "termview.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

struct ConsoleFacts {
    bool IsTerminal = false; // standard output is a terminal a person reads
    int Width = 80; // its columns
    bool Color = false; // NO_COLOR unset and the terminal is not "dumb"
};

ConsoleFacts ReadConsoleFacts();

// Opens /dev/null on each of standard input, output and error that is
// closed, so that no descriptor the program opens later (its signal pipe,
// a converter's output) is taken for one of them. Call it first of all.
void OpenMissingStandardDescriptors();

// A closed pipe must not end the program half-way through a batch.
void IgnoreBrokenPipes();

// Where one standard descriptor leads, written without ever waiting.
class OutputDescriptor
{
public:
    explicit OutputDescriptor(int Fd);
    ~OutputDescriptor();
    OutputDescriptor(const OutputDescriptor &) = delete;
    OutputDescriptor &operator=(const OutputDescriptor &) = delete;

    // What the reader took of Bytes now (0: not ready, ask again once Fd()
    // is writable); nothing when it never will (a full disk, a reader gone).
    std::optional<qsizetype> WriteSome(QByteArrayView Bytes);
    int Fd() const { return Own >= 0 ? Own : Given; }

private:
    enum class Way { Plain, Private, Socket, PollFirst };
    const int Given;
    int Own = -1; // our own open file description of what Given leads to
    Way How = Way::Plain;
};

// One standard descriptor: what the reader has not taken yet waits in a
// queue and goes out whenever the descriptor is writable, so a stalled
// reader never stops the event loop.
class ConsoleStream : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleStream(int Fd, QObject *Parent = nullptr);

    // Whether Bytes was taken: a droppable line is not while the queue is full.
    bool Write(const QByteArray &Bytes, bool Droppable);
    bool HasRoom() const { return Queue.HasRoom(); }
    bool Waiting() const { return !Queue.IsEmpty(); }
    bool Lost() const { return LinesLost; }
    // What waits is lost, and from now on a line goes out only as far as the
    // reader takes it at once.
    void GiveUp();

signals:
    // Nothing waits any more.
    void Drained();

private:
    void WriteWaiting();
    void Break();

    OutputDescriptor Descriptor;
    OutputQueue Queue;
    QSocketNotifier *Writable;
    bool Broken = false; // the reader will never take another line
    bool GivenUp = false;
    bool LinesLost = false;
};

// Standard output and standard error, one stream when both lead to the same
// file (2>&1), so their lines keep their order.
class ConsoleOutput : public QObject
{
    Q_OBJECT

public:
    enum class To { Out, Err };
    explicit ConsoleOutput(QObject *Parent = nullptr);

    // Kept lines wait for the reader however long it takes; a droppable one
    // (progress, a redraw) is dropped while the reader lags: false then.
    bool Write(To Where, const QByteArray &Bytes, bool Droppable = false);
    bool HasRoom(To Where) const;
    bool Waiting() const;
    // Some line was, or will be, never written.
    bool Lost() const;
    void GiveUp();

signals:
    void Drained();

private:
    ConsoleStream *StreamFor(To Where) const { return Where == To::Out ? Out : Err; }
    void OnDrained();

    ConsoleStream *Out;
    ConsoleStream *Err; // Out itself when both are one file
};
