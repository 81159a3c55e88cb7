#pragma once

// What the program is told when it starts: videos to add ("Open with" and the
// shell give them as arguments) and how many files to convert at once, for
// that run only; or, with --convert, a batch to run
// in the terminal. Read before any window exists, so that --help, --version
// and --convert need no display.

#include "choices.h"

#include <QStringList>

#include <optional>

class QSettings;

// A conversion in the terminal, without a window: --convert and its options.
struct ConvertOptions {
    QString Output; // absolute; empty with Choices.Beside
    QStringList Inputs; // files and folders, as given
    std::optional<int> Jobs;
    bool Recursive = false;
    bool Json = false;
    bool Quiet = false;
    OutputChoices Choices; // as the flags say; the window's settings are never read
};

struct StartOptions {
    QStringList Files; // existing files, absolute, in the order given
    QStringList Missing; // arguments that name no file
    std::optional<int> Jobs; // as given by --jobs
    std::optional<ConvertOptions> Convert; // set for --convert
    // Set when the program answers and ends without a window: what to print,
    // and where (standard error for mistakes).
    std::optional<int> ExitCode;
    QString Say;
};

// Reads the program's arguments (argv[0] first), once the toolkit has taken
// its own (-platform, -style ...) out of them.
StartOptions ReadStartOptions(const QStringList &Arguments);

// How many of the arguments (argv[0] first) the toolkit may see: those
// before "--". After it everything is a file, however much it looks like one
// of the toolkit's options (-reverse, -qwindowtitle ...).
int ToolkitArgumentCount(const QStringList &Arguments);

// The arguments ask for --help or --version, which are answered before any
// window or display is needed.
bool AsksForHelpOrVersion(const QStringList &Arguments);

// The arguments ask for a conversion in the terminal, which needs no
// display: --convert before any "--".
bool AsksForConversion(const QStringList &Arguments);

// The number given to --jobs: a whole number within the batch's limits, or nothing.
std::optional<int> ParseJobs(const QString &Text);
