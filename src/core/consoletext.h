#pragma once

// What the converter's console text says: the source's length, how far a
// run got and what it wrote, the problems it reports, and a failed run's
// last lines as a reason. Plain functions of the text.

#include <QString>
#include <QStringList>

#include <optional>

// 1-based position of Sub in S at or after position Start; 0 when absent.
int PosFrom(const QString &Sub, const QString &S, int Start);

// Each of the converter's two numbers is read in one place: the source's
// length from the field between the first "Duration:" and the comma after
// it, and how far a run got from the field between the first "time=" and
// the "bitrate=" after it.

// The length, to the hundredth; nothing when it cannot be read or is 0.
std::optional<double> ParseDurationSeconds(const QString &Text);
// The same in whole seconds, 0 when it cannot be read.
quint32 ParseDuration(const QString &Text);

// How far a status line says the converter got, in seconds.
std::optional<double> ParseReachedSeconds(const QString &Text);
// Percentage (0..100) of Reached against DurationSecs, both rounded as the
// progress bar wants them; nothing before a whole second or without a length.
std::optional<int> ProgressAt(std::optional<double> Reached, quint32 DurationSecs);
// The same for the first "time=" field of Text.
std::optional<int> ParseProgress(const QString &Text, quint32 DurationSecs);

// Reads the converter's clock ("00:03:25.12", "2", "01:00 PM") with its own
// fixed separators, whatever the user's locale says, into seconds; past 24
// hours too, a recording of a day and more.
std::optional<double> ReadClock(const QString &Text);

// How many of a run's last lines explain a failure, and how long each may be.
constexpr int ReasonLineCount = 6;
constexpr qsizetype ReasonLineLength = 300;

// A failed run's last lines as a short reason for people: at most
// ReasonLineCount lines, each cut to ReasonLineLength characters (a cut
// line ends with "…"), one a line.
QString ReasonFromLines(const QStringList &Lines);

// ---- What a convert run's console text says about its output

// How many bytes a status line says were written ("size=  157kB").
std::optional<qint64> ParseWrittenBytes(const QString &Line);

// A line in which the converter reports that its output was not completely
// written (it may still exit 0), or that it refused the source's format.
// Judged by how its own lines begin, never by what it echoes of the source.
enum class OutputProblem {
    None,
    DiskFull, // no space, or the quota is used up
    WriteFailed, // any other error writing or closing the output
    FormatRefused, // the source is not in one of InputFormatWhitelist()
};
OutputProblem ProblemIn(const QString &Line);

// Why a run that wrote nothing failed, as its last lines say (the converter
// ends right after saying it), judged by how its own lines begin.
enum class RunFailure {
    Other, // its last lines say it in its own words
    NotAFormat, // the source is in no format the converter reads, or may read:
                // refused by the whitelist, or guessed from its name's ending
                // alone and then not readable (a text file named ".avi")
    NoSoundStream, // the source holds nothing for the output: no sound track
};
RunFailure FailureIn(const QStringList &LastLines);

// The probe's line saying that the stated length is a guess from the bit
// rate (raw AAC, MP3 without a header): such a length says nothing of a cut.
bool IsEstimatedDuration(const QString &Line);

// The written bytes fall short of what the converter reported, allowing for
// its rounding to whole kilobytes.
bool ShortOfReported(qint64 OnDisk, qint64 Reported);

// The sound stops clearly before the source's stated length: more than a
// second and more than a tenth short. Real files state their length
// roughly (camera AVIs, DVD VOBs, sound a little shorter than the picture),
// and those pass.
bool SoundEndsEarly(double Reached, double Duration);

// "0:04.5", or "1:02:03.4" from an hour on: a length to the tenth of a second.
QString LengthText(double Seconds);
