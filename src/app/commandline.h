#pragma once

// What the program is told when it starts: videos to add ("Open with" and the
// shell give them as arguments) and how many files to convert at once, for
// that run only; or, with --convert, a batch to run in the terminal. Read and
// checked before any window exists, so that --help, --version, --convert and
// a mistake need no display.

#include "language.h"
#include "terminaloptions.h"

#include <QStringList>

#include <optional>

class QSettings;

struct StartOptions {
    QStringList Files; // existing files, absolute, in the order given
    QStringList Missing; // arguments that name no file
    std::optional<int> Jobs; // as given by --jobs
    // Set for --convert: a conversion in the terminal, as its flags say.
    std::optional<TerminalOptions> Convert;
    // Set when the program answers and ends without a window: what to print,
    // and where (standard error for mistakes).
    std::optional<int> ExitCode;
    QString Say;
    QString Mistake; // what is wrong, when the run is refused
    QString MistakeInEnglish; // the same for scripts, with Json (see Translations::InEnglish)
    bool Json = false; // the run asked for JSON lines (--json), refused or not
};

// Reads the program's arguments (argv[0] first), without the toolkit's own
// (see OwnArguments).
StartOptions ReadStartOptions(const QStringList &Arguments);

// The same in the language of Texts; a refused run that asked for JSON lines
// has its mistake in English too, for scripts.
StartOptions ReadStartOptions(const QStringList &Arguments, Translations &Texts);

// The arguments (argv[0] first) without the toolkit's own options before
// "--" (-platform NAME, -style=NAME, -reverse ...): the toolkit takes those
// for itself once a window is made, but the rest must be read before, where
// there may be no display at all.
QStringList OwnArguments(const QStringList &Arguments);

// How many of the arguments (argv[0] first) the toolkit may see: those
// before "--". After it everything is a file, however much it looks like one
// of the toolkit's options (-reverse, -qwindowtitle ...).
int ToolkitArgumentCount(const QStringList &Arguments);

// Prints what reading the command line answered (--help, --version, or what
// is wrong, each line as names are printed), with a refused run's finished
// event when it asked for JSON lines; returns the exit status.
int AnswerStart(const StartOptions &Options);
