#pragma once

// Small scripted converters for the ways a run can go wrong, and what tests
// look at on disk and among processes afterwards.

#include "batch.h"

#include <QString>
#include <QStringList>

// A probe body that reports ten seconds, as the converter words it.
inline const QString TenSecondProbe
    = "printf '  Duration: 00:00:10.00, start: 0.000000, bitrate: 1 kb/s\\n' >&2";

// A convert body that acts on the source's name: *slow* takes a second,
// *short* says its sound ends at 4.5 s, *hang* never ends, *bad* fails
// saying why; anything else writes an MP3.
inline const QString ByNameConverter
    = "case \"$2\" in *slow*) sleep 1;; "
      "*short*) printf 'size= 1kB time=00:00:04.50 bitrate= 1k\\n' >&2;; esac; "
      "case \"$2\" in *hang*) exec sleep 600;; "
      "*bad*) echo 'Invalid data found when processing input' >&2; exit 1;; "
      "esac; cat \"$mp3\" > \"$target\"";

// A real MP3 of a fraction of a second, made once per test program.
QString TinyMp3();

// Writes a stand-in converter into Dir under the converter's file name: a
// shell script whose probe run (two arguments) runs ProbeBody and whose
// convert run runs ProbeBody too (the converter reports its input on every
// run) and then ConvertBody with $target set (the file it is told to write)
// and $mp3 naming a real, tiny MP3 to copy there. $2 is the source in both
// runs, the input format list aside; $all holds every argument; $self is its
// own path. Returns its path.
QString WriteStandIn(const QString &Dir, const QString &ProbeBody, const QString &ConvertBody);

// The setup that runs the converter at ToolPath (named as ours, beside the
// program or not) and accepts it as it is.
ToolSetup SetupFor(const QString &ToolPath);

// Creates an empty file at Path (and its folder); returns Path.
QString Touch(const QString &Path);

// The whole file, or nothing when it cannot be read.
QByteArray ReadAll(const QString &Path);

// Runs Debian's ffmpeg quietly with Arguments; its standard output into Out.
// False when it failed.
bool RunDebianFfmpeg(const QStringList &Arguments, QByteArray *Out = nullptr);

// Writes Bytes to Path (making its folder), replacing what was there.
bool WriteFile(const QString &Path, const QByteArray &Bytes);

// Removes what is in Dir, names that Qt cannot spell included (QTemporaryDir
// leaves those behind).
void EmptyFolder(const QString &Dir);

// The part files that runs are writing or left in Dir.
QStringList PartFilesIn(const QString &Dir);

// Every name in Dir, hidden ones included, sorted.
QStringList EverythingIn(const QString &Dir);

// The process's state as /proc/PID/stat gives it ('R', 'S', 'T' stopped,
// 'Z'...), or 0 when there is no such process.
char ProcessState(qint64 Pid);

// The process runs: it exists and is not a zombie waiting to be reaped.
bool IsRunning(qint64 Pid);

// For a child's process modifier: the termination and stop signals as a
// shell with job control leaves them, whatever the test itself inherited
// (a signal ignored at start stays ignored in the program).
void TakeDefaultSignals();

// The process has its own handler for Signal in place (Linux: from /proc).
bool CatchesSignal(qint64 Pid, int Signal);
