#pragma once

// The converter's two command lines and how it is recognised: plain
// functions of their inputs.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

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

// A run that reads the source as the probe run does, then does what
// Options say (measure it, write its chapters).
ToolCommand ReadingCommand(const QString &ToolPath, const QString &SourcePath,
                           const QStringList &Options);

// The converter's name beside the executable.
inline const QString ToolFileName = QStringLiteral("trackmill.dll");

// The SHA-1 of the converter's whole file: a stranger shares no part of it
// that we could pick. Telling our own file from any other needs no more than
// SHA-1 gives (a second file to match a given one), and it reads the 14 MB
// converter four times faster than SHA-256, at every batch's start.
using ToolSignature = std::array<quint8, 20>;

// The signature of the file at Path; nothing when it cannot be read.
std::optional<ToolSignature> ReadToolSignature(const QString &Path);
// The signature of what File holds from where it stands to its end.
std::optional<ToolSignature> ReadToolSignature(QIODevice &File);

// True when the file's signature is the expected one.
bool CheckToolSignature(const QString &Path, const ToolSignature &Expected);
