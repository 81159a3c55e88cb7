#pragma once

// Names of files: the parts of a path, the MP3 name a source gets, names
// as the system spells them (bytes), and names an output folder refuses.
// Plain functions of their inputs.

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Removes blanks and control characters from both ends.
QString TrimControl(const QString &Text);

// File-name part of a path.
QString FileNameOf(const QString &Path);

// Folder of a file, without a trailing separator unless it is the root.
QString FolderOf(const QString &FilePath);

// Path with the extension of its file name (from the last ".") replaced.
QString ChangeExtension(const QString &Path, const QString &Extension);

// The highest "(n)" TargetPathFor tries.
constexpr int HighestNumber = 100000;

using PathExists = std::function<bool(const QString &)>;
using NameFitter = std::function<QString(const QString &)>;

// A free MP3 path in OutputDir for the source file name Name: name.mp3, or
// name(1).mp3 ... name(100000).mp3; empty when every candidate is taken.
// Fit, when given, turns each candidate's file name into one the folder
// can hold. Extension in place of ".mp3" (empty for a folder: name,
// name(1) ...).
QString TargetPathFor(const QString &OutputDir, const QString &Name, const PathExists &Exists,
                      const NameFitter &Fit = {},
                      const QString &Extension = QStringLiteral(".mp3"));

// Text enclosed in double-quote characters.
QString Quoted(const QString &Text);

// The videos the program looks for, by the ending of their names: the open
// dialog's filter and the terminal's folders alike, in the order the dialog
// lists them.
struct VideoEnding {
    const char *Ending; // lower case, without the dot: "mp4"
    const char *Label; // the dialog's entry, to be translated in context "FileFilter"
};
QList<VideoEnding> VideoEndings();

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
