#pragma once

// The terminal the program writes to, when it runs without a window: the
// only part of the terminal mode that asks the system.

#include <QByteArray>

struct ConsoleFacts {
    bool IsTerminal = false; // standard output is a terminal a person reads
    int Width = 80; // its columns
    bool Color = false; // NO_COLOR unset and the terminal is not "dumb"
};

ConsoleFacts ReadConsoleFacts();

// Writes everything to standard output or standard error, at once. A reader
// that went away (a closed pipe) costs the lines, never the batch.
void WriteOut(const QByteArray &Bytes);
void WriteErr(const QByteArray &Bytes);

// A closed pipe must not end the program half-way through a batch.
void IgnoreBrokenPipes();
