#pragma once

// The conversion logic that needs neither a window nor a running process:
// the converter's command lines, the readers of its console text, and the
// naming of output files. Everything here is a plain function of its inputs.

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

// 1-based position of Sub in S at or after position Start; 0 when absent.
int PosFrom(const QString &Sub, const QString &S, int Start);

// Whole seconds of the first "Duration:" field, 0 when it cannot be read.
quint32 ParseDuration(const QString &Text);

// Percentage (0..100) of the first "time=" field against DurationSecs.
std::optional<int> ParseProgress(const QString &Text, quint32 DurationSecs);

// Hours, minutes and seconds of Value in seconds; milliseconds are dropped.
int SecondsOfTime(const QTime &Value);

// Reads the converter's time of day ("00:03:25.12") with its own fixed
// separators, whatever the user's locale says.
std::optional<QTime> ReadTimeOfDay(const QString &Text);

// Removes blanks and control characters from both ends.
QString TrimControl(const QString &Text);

// A converter run: what is launched, and the same as one line of text for people.
struct ToolCommand {
    QString Program;
    QStringList Arguments;
    QString Text;
};

// The container formats the converter may read a source as, for its
// "-format_whitelist" input option.
QString InputFormatWhitelist();

// Both runs read the source only as one of InputFormatWhitelist(). A target
// whose name does not end in ".mp3" (a descriptor) gets "-f mp3".
ToolCommand ProbeCommand(const QString &ToolPath, const QString &SourcePath);
ToolCommand ConvertCommand(const QString &ToolPath, const QString &SourcePath,
                           const QString &TargetPath);
// The same with the output options given (see OutputOptions in choices.h).
ToolCommand ConvertCommand(const QString &ToolPath, const QString &SourcePath,
                           const QString &TargetPath, const QStringList &Options);

// The converter's name beside the executable.
inline const QString ToolFileName = QStringLiteral("trackmill.dll");

using ToolSignature = std::array<quint8, 4>;

// The file's bytes at 1126, 1136, 1146 and 1156; nothing when it cannot be
// read or is shorter than 2048 bytes.
std::optional<ToolSignature> ReadToolSignature(const QString &Path);

// True when the file's signature bytes are the expected ones.
bool CheckToolSignature(const QString &Path, const ToolSignature &Expected);

// Size in bytes, or nothing when the file cannot be opened.
std::optional<qint64> FileSizeOf(const QString &Path);

// File-name part of a path.
QString FileNameOf(const QString &Path);

// Folder of a file, without a trailing separator unless it is the root.
QString FolderOf(const QString &FilePath);

// Path with the extension of its file name (from the last ".") replaced.
QString ChangeExtension(const QString &Path, const QString &Extension);

using PathExists = std::function<bool(const QString &)>;
using NameFitter = std::function<QString(const QString &)>;

// A free MP3 path in OutputDir for the source file name Name: name.mp3, or
// name(1).mp3 ... name(100000).mp3; empty when every candidate is taken.
// Fit, when given, turns each candidate's file name into one the folder
// can hold.
QString TargetPathFor(const QString &OutputDir, const QString &Name, const PathExists &Exists,
                      const NameFitter &Fit = {});

// The progress panel's line: "clip.mp4" -> "clip(1).mp3".
QString ProgressMessage(const QString &SourceName, const QString &TargetPath);

// How far a batch of Rows has come, 0..1, when Presented rows are done and
// the next one is at Percent.
double BatchFraction(int Presented, int Percent, int Rows);

// Text enclosed in double-quote characters.
QString Quoted(const QString &Text);

// One entry of the open dialog's filter.
struct FileFilter {
    QString Label;
    QString Patterns; // separated by ';'
};

// The open dialog's filter entries, in order.
QVector<FileFilter> SourceFileFilters();

// A filter entry as a Qt name filter. Cameras write CLIP.MP4, and some file
// dialogs match case-sensitively, so each pattern is listed in upper case too.
QString QtNameFilter(const FileFilter &Filter);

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

// How many of a run's last lines explain a failure, and how long each may be.
constexpr int ReasonLineCount = 6;
constexpr qsizetype ReasonLineLength = 300;

// A failed run's last lines as a short reason for people: at most
// ReasonLineCount lines, each cut to ReasonLineLength characters (a cut
// line ends with "…"), one a line.
QString ReasonFromLines(const QStringList &Lines);

// The bytes (the start of a file) hold at least one valid MPEG audio frame
// after any ID3v2 tag.
bool HoldsAudioFrame(const QByteArray &Bytes);

// Where an ID3v2 tag that Header (a file's first bytes, ten at least) begins
// with ends, its footer included, read from the tag's header alone: 0 when
// there is no tag, nothing when its header is malformed.
std::optional<qint64> Id3v2TagEnd(const QByteArray &Header);

// ---- What a convert run's console text says about its output

// The source's length from the converter's "Duration:" line, to the
// hundredth; nothing for "N/A" or another line.
std::optional<double> ParseDurationSeconds(const QString &Line);

// How far a status line says the converter got ("time="), in seconds.
std::optional<double> ParseReachedSeconds(const QString &Line);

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

// How long the MP3 whose first bytes are Head says it is: its ID3v2 tag and
// the audio bytes that its LAME/Xing summary frame counts. A file shorter
// than that was cut off (a full disk). Nothing when there is no such count.
std::optional<qint64> DeclaredLength(const QByteArray &Head);

// ---- Names as the system spells them

// A name on disk (or on the command line) is bytes. Qt reads bytes that are
// not valid UTF-8 (a Latin-1 name from an old camera or a Windows archive) as
// U+FFFD, and a file so named could never be reached again. Here each such
// byte is carried as a lone low surrogate, U+DC80 to U+DCFF, so that every
// name goes back to its own bytes; the program carries names this way.
QString NameFromSystem(const QByteArray &Bytes);
QByteArray NameForSystem(const QString &Name);
// The name for people: each carried byte shown as U+FFFD, as Qt shows it.
QString ShownName(const QString &Name);
// The byte that Name carries at At, where it carries one there.
std::optional<quint8> CarriedByteAt(QStringView Name, qsizetype At);
// Name carries bytes that are not valid UTF-8: no argument to another
// program, nor any of Qt's own file functions, can spell it.
bool CarriesRawBytes(const QString &Name);
// A local file's URL (a file manager's drop) and back, byte for byte; an
// empty name for a URL that is no local file.
QString NameOfLocalUrl(const QUrl &Url);
QUrl LocalUrlOf(const QString &Path);

// ---- Names an output folder refuses

// Name (a file name without folder) with the characters that FAT, exFAT and
// network shares refuse replaced by "_", and with trailing blanks and dots
// dropped before its extension.
QString WithoutRefusedCharacters(const QString &Name);

// Name shortened before its "(n)" and extension, at a character boundary,
// until it takes at most MaxBytes bytes in the file system's encoding.
QString ShortenedToFit(const QString &Name, int MaxBytes);
