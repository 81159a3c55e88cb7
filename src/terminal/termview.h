#pragma once

// What the terminal mode prints: the live view redrawn in place on a
// terminal, one plain line per finished file otherwise, the closing summary,
// the exit status, and JSON events for other programs. Everything here is a
// plain function of its inputs.

#include "gather.h"
#include "segments.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// Text shortened to at most Width columns (see DisplayWidth; a surrogate pair
// is never split) by putting "..." in place of its middle. Both ends stay,
// the end a little more: it holds the extension.
QString ElideMiddle(const QString &Text, int Width);

// The columns Text takes on a terminal: two for wide East Asian characters
// and pictographs, none for combining marks, one for the rest.
int DisplayWidth(const QString &Text);

// Text with its control characters (C0, DEL, C1) written out as "\n", "\t",
// "\r" or "\xHH", and the marks that reorder text (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069) as "\u{202E}": a name may hold anything,
// and a terminal must not take it for a command or a new line, nor show it
// reading otherwise than it is.
QString Printable(const QString &Text);

// The narrowest terminal the live view is drawn on; below it, plain lines.
constexpr int NarrowestLiveView = 30;

// "[####------]", exactly Width characters; Percent is clamped to 0..100.
// Empty when Width is below 3.
QString BarText(int Percent, int Width);

// "0:07", "12:34", "1:02:03": hours only when there are any. Negative as 0.
QString ClockText(qint64 Seconds);

// Seconds left, from the time elapsed and the fraction done (0..1). Nothing
// while under 1% is done or under 2 s have passed: too early to say.
std::optional<qint64> SecondsLeft(qint64 ElapsedMs, double Fraction);

// A file being converted now.
struct LiveRow {
    QString Name;
    int Percent = 0;
};

struct LiveState {
    QList<LiveRow> Running;
    int Finished = 0;
    int Total = 0;
    qint64 ElapsedMs = 0;
    double Fraction = 0; // of the whole run, 0..1
};

// The live view: a line per running file ("  name [###---]  45%", the bars
// aligned), then "3/20 done, 0:42 elapsed, about 2:10 left". No line is
// longer than Width characters (at least 30), colour codes aside. Color puts
// the bar's '#' run in green; without it there is no escape sequence.
QStringList LiveLines(const LiveState &State, int Width, bool Color);

// Draws Lines over the PreviousLines lines drawn last time, from the first
// of them, clearing what is left below. With PreviousLines 0 it only draws.
QString Redraw(int PreviousLines, const QStringList &Lines);

// Removes the PreviousLines lines drawn last time and leaves the cursor where
// the first of them began, so a finished file's line can take their place.
QString ClearLines(int PreviousLines);

// One line per finished file, for output that is not a terminal (and above
// the live view on one).
// "converted SRC -> MP3", with " (WARNING)" when there is a warning.
// Chapters: the MP3s in the folder Mp3 names, when the video was cut at its chapters.
QString DoneLine(const QString &Source, const QString &Mp3, const QString &Warning,
                 int Chapters = 0);
// "failed SRC: REASON", the reason's non-empty lines joined by "; ".
QString FailedLine(const QString &Source, const QString &Reason);
// "skipped ARG: reason".
QString SkippedLine(const SkippedArgument &Skipped);
// "already there SRC -> MP3": the MP3 was there and was left as it was.
QString AlreadyThereLine(const QString &Source, const QString &Mp3);

struct RunCounts {
    int Converted = 0; // every MP3 kept
    int CutShort = 0; // of those, how many have sound that ends early
    int Failed = 0;
    int Cancelled = 0;
    int Skipped = 0; // arguments
    int AlreadyThere = 0; // videos whose MP3 was there and was left as it was
};

// "18 of 20 converted (1 cut short), 2 failed, 1 skipped, in 1:02; MP3s in /out",
// or "Stopped: 3 of 20 converted, 17 cancelled, in 0:12; MP3s in /out" when
// Interrupted. Counts that are zero are left out, except "N of M converted"
// (M = Converted + Failed + Cancelled), and so is the folder when no MP3 was kept.
QString SummaryLine(const RunCounts &Counts, qint64 ElapsedMs, const QString &OutputDir,
                    bool Interrupted);

enum ExitStatusCode {
    ExitAllConverted = 0,
    ExitSomeFailed = 1, // or cancelled, or an argument skipped, or lines not written
    ExitRefused = 2, // nothing to convert: only skipped arguments or empty folders
    ExitInterrupted = 130, // as shells report a Ctrl+C
};
int ExitStatus(const RunCounts &Counts, bool Interrupted);
// Code, made a failure when lines of the run could not be written (a full
// disk, a reader that went away): a script must not take lost output for
// a clean run.
int ExitStatusWritten(int Code, bool LinesLost);

// JSON events for other programs: one compact object a line, ending in "\n",
// as UTF-8.
// {"event":"skipped","argument":ARG,"code":CODE,"reason":REASON}
QByteArray SkippedEvent(const SkippedArgument &Skipped);
// {"event":"started","row":N,"source":..,"target":..}
QByteArray StartedEvent(int Row, const QString &Source, const QString &Target);
// {"event":"progress","row":N,"source":..,"percent":..}
QByteArray ProgressEvent(int Row, const QString &Source, int Percent);
// {"event":"done","row":N,"source":..,"mp3":..,"pieces":N}, with "warning"
// (the notes in English, one a line) and "warning_codes" when something is
// told of the MP3. "pieces" counts those joined into it, 1 for one run;
// after pieces that made no MP3, "joined":false and "join_failure" (why, in
// English).
QByteArray DoneEvent(int Row, const QString &Source, const QString &Mp3, const RowNotes &Warning,
                     const HowMade &Made);
// {"event":"failed","row":N,"source":..,"code":..,"reason":..}, the reason in
// English.
QByteArray FailedEvent(int Row, const QString &Source, const RowReason &Reason);
// {"event":"exists","row":N,"source":..,"mp3":..}: left as it was.
QByteArray ExistsEvent(int Row, const QString &Source, const QString &Mp3);
// {"event":"dropped","progress":N}: N progress events were left out because
// the reader did not keep up; the rows' own events never are.
QByteArray DroppedEvent(int Count);
// The same for people: "N progress updates not shown: ...".
QString DroppedLine(int Count);
// How a run ended, for scripts: a code that never changes and the reason in
// English words.
struct RunEnd {
    QString Code;
    QString Reason;
};
// How a run that got to its batch ended, from its counts and exit status:
// "done", "some-failed", "output-lost", "nothing-to-convert" or "interrupted".
RunEnd EndOfRun(const RunCounts &Counts, bool Interrupted, int ExitCode);
// {"event":"finished","converted","cut_short","failed","cancelled","skipped",
//  "already_there","interrupted","exit","output","code","reason"}: the last
// line of every run, refused runs too.
QByteArray FinishedEvent(const RunCounts &Counts, bool Interrupted, int ExitCode,
                         const QString &OutputDir, const RunEnd &End);

// Keeps progress events to a few a second. Per row, a percent is sent when
// it differs from the last one sent and IntervalMs have passed since then;
// the first one, and 100, are sent at once (but 100 only once).
class ProgressThrottle
{
public:
    explicit ProgressThrottle(qint64 IntervalMs = 250);
    bool ShouldSend(int Row, int Percent, qint64 NowMs);
    // The row starts over: its next percent is sent at once.
    void Forget(int Row);

private:
    struct Sent {
        int Percent;
        qint64 AtMs;
    };
    qint64 IntervalMs;
    QHash<int, Sent> LastSent;
};

// Lines waiting for a reader slower than the program. A kept line always
// joins the queue; a droppable one (a progress update, a redraw of the live
// view) only while less than Room bytes wait, so a reader that stops costs
// memory for the rows' own lines only.
class OutputQueue
{
public:
    explicit OutputQueue(qsizetype Room = 64 * 1024);
    // Whether Bytes joined the queue.
    bool Push(const QByteArray &Bytes, bool Droppable);
    bool HasRoom() const { return Waiting < Room; }
    bool IsEmpty() const { return Lines.empty(); }
    // The bytes the reader should take next: the rest of the first line.
    QByteArrayView Next() const;
    // The reader took Bytes of Next().
    void Taken(qsizetype Bytes);
    // Everything waiting is forgotten.
    void Clear();

private:
    const qsizetype Room;
    std::deque<QByteArray> Lines;
    qsizetype FirstTaken = 0; // bytes of the first line already written
    qsizetype Waiting = 0; // bytes not yet written
};
