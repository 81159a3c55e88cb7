#pragma once

// Why a batch would not start, why a row failed, and what is wrong with an
// MP3 that was kept: a code that scripts read and that never changes, what
// fills in its words, and the words each front end says it with, in one
// place. Words come in the user's language, or in English for scripts.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <utility>

// Why a batch did not start.
struct StartRefusal {
    enum Kind {
        ConverterMissing, // not there, or not the converter we shipped
        FolderMissing,
        FolderUnwritable,
        NothingToDo, // no sources
        AlreadyRunning,
    };
    Kind What = NothingToDo;
    QString Folder; // the output folder concerned, for the two folder refusals
};

// Words in the user's language, or in English for what scripts read.
enum class Wording { Local, English };

// A row's reason, as data.
struct RowReason {
    enum Code {
        NotReadable, // "not-readable": not a file that can be read
        AmbiguousName, // "ambiguous-name": a name shown as another file's
        NotMeasured, // "not-measured": its loudness could not be measured
        NotAVideo, // "not-a-video-format": a playlist, say; never opened
        DiskFull, // "disk-full"
        NoSound, // "no-sound": the converter wrote none
        NoSoundTrack, // "no-sound" too: the video has no sound track to write
        ConverterSaid, // "converter-error": the converter's last lines (Args[0])
        Incomplete, // "incomplete": the MP3 is not whole
        CannotCreate, // "cannot-create": the folder (Args[0]) and the system's reason
        NoFreeName, // "no-free-name": every name for its MP3 is taken
        NotNamed, // "not-named": the MP3 could not be given its name
        NotStarted, // "converter-not-started": the source (Args[0]) and why
        ConverterMissing, // "converter-missing": removed or replaced while the batch ran
        // What is told of an MP3 that was kept.
        TooShortToMeasure, // "too-short-to-measure": kept as recorded
        CoverDropped, // "cover-dropped": the picture could not be carried
        CutShort, // "cut-short": where the sound ends (Args[0]) of its length
    };
    // Not explicit: {RowReason::DiskFull} is a reason with nothing to fill in.
    RowReason(Code What = NoSound, QStringList Args = {})
        : What(What)
        , Args(std::move(Args))
    { }

    Code What;
    QStringList Args; // what fills in its words, as people see it

    bool operator==(const RowReason &Other) const
    {
        return What == Other.What && Args == Other.Args;
    }
};

// What is told of a kept MP3, a reason a line; none when all is well.
using RowNotes = QList<RowReason>;

// "disk-full", "cut-short" ...
QString ReasonCode(const RowReason &Reason);
// "The disk is full.", "The sound ends at 0:04.5 of 0:10.0." ...
QString ReasonText(const RowReason &Reason, Wording How = Wording::Local);
// The notes' words, one a line.
QString NotesText(const RowNotes &Notes, Wording How = Wording::Local);

// "converter-missing", "output-missing", "output-unwritable",
// "nothing-to-convert", or "not-started".
QString RefusalCode(const StartRefusal &Refusal);

// The window's message, naming the folder as people see it; empty for the
// refusals the window never lets happen.
QString RefusalMessage(const StartRefusal &Refusal);

// The terminal's sentence, naming the folder as given.
QString RefusalSentence(const StartRefusal &Refusal, Wording How = Wording::Local);

// The terminal's other codes: why an argument was left out, and how a run
// ended when no refusal of its batch says it.
enum class RunCode {
    Missing, // "missing": an argument names nothing
    NotAFileOrFolder, // "not-a-file-or-folder"
    Done, // "done": every file has its MP3
    SomeFailed, // "some-failed"
    OutputLost, // "output-lost": lines of the output could not be written
    Interrupted, // "interrupted"
    BadOption, // "bad-option": the reason is the mistake itself
    LeadsOutside, // "leads-outside": the folder (%1) leads out of the output folder
};
QString RunCodeName(RunCode What);
QString RunCodeText(RunCode What, Wording How = Wording::Local);

// A code of --json: the event that carries it, the code, and its reason in
// English (with %1 where a name or the converter's words go in).
struct JsonCode {
    QString Event; // "failed", "done" (a warning), "skipped" or "finished"
    QString Code;
    QString Reason;
};
// Every code a --json run can give, in the order of their events; a code
// with more than one reason comes once a reason.
QList<JsonCode> JsonCodes();

Q_DECLARE_METATYPE(RowReason)

Q_DECLARE_METATYPE(StartRefusal)
