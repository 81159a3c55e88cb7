#pragma once

// The window's lasting choices, kept in its settings: how the MP3s come out
// and how many files are converted at once. Values that cannot be read fall
// back to the defaults, so a damaged or older file never stops the program.

#include "choices.h"

class QSettings;

OutputChoices ChoicesFrom(const QSettings &Settings);
void RememberChoices(QSettings &Settings, const OutputChoices &Choices);

// How many files at once: as remembered, else Default.
int JobsFrom(const QSettings &Settings, int Default);
void RememberJobs(QSettings &Settings, int Jobs);

// Remembers both and writes them to the settings file now; false when the
// file would not take them. Settings still answer with them for this run.
bool KeepChoices(QSettings &Settings, const OutputChoices &Choices, int Jobs);
