#pragma once

// The converter's two command lines and how it is recognised: plain
// functions of their inputs.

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

// The converter's name beside the executable.
inline const QString ToolFileName = QStringLiteral("trackmill.dll");

using ToolSignature = std::array<quint8, 4>;

// The file's bytes at 1126, 1136, 1146 and 1156; nothing when it cannot be
// read or is shorter than 2048 bytes.
std::optional<ToolSignature> ReadToolSignature(const QString &Path);

// True when the file's signature bytes are the expected ones.
bool CheckToolSignature(const QString &Path, const ToolSignature &Expected);
