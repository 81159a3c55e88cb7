#pragma once

// What a conversion in the terminal is asked to do, however it was asked.

#include "choices.h"

#include <QStringList>

#include <optional>

struct TerminalOptions {
    QString Output; // absolute; empty with Choices.Beside
    QStringList Inputs; // files and folders, as given
    std::optional<int> Jobs;
    bool Recursive = false;
    bool Json = false;
    bool Quiet = false;
    OutputChoices Choices; // the window's settings are never read
};
