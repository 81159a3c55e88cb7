/*
 * Builds the converter's command lines, each as an argument list and as one line of text, and
 * hashes files to recognise the converter. ProbeCommand lays down the part that limits and names
 * the source, and the other builders append to its result, so both forms must grow together there.
 * The signature functions go from a path to an open device to a digest, and a failure on the way
 * comes back as an empty optional.
 */
#include "commands.h"

#include "names.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

QString InputFormatWhitelist()
{
    // Containers of video and sound that a user may add, "All Files" ones
    // included; their demuxers read the named file only. Playlists (hls,
    // dash), concatenation, image sequences, devices and the like are left
    // out: each would make the converter read other files than the one named.
    static const QStringList Formats = {
        QStringLiteral("mov"),    QStringLiteral("avi"),       QStringLiteral("mpeg"),
        QStringLiteral("mpegts"), QStringLiteral("mpegvideo"), QStringLiteral("m4v"),
        QStringLiteral("flv"),    QStringLiteral("live_flv"),  QStringLiteral("matroska"),
        QStringLiteral("asf"),    QStringLiteral("ogg"),       QStringLiteral("rm"),
        QStringLiteral("dv"),     QStringLiteral("mxf"),       QStringLiteral("nut"),
        QStringLiteral("wtv"),    QStringLiteral("mp3"),       QStringLiteral("aac"),
        QStringLiteral("wav"),    QStringLiteral("w64"),       QStringLiteral("flac"),
        QStringLiteral("ac3"),    QStringLiteral("eac3"),      QStringLiteral("dts"),
        QStringLiteral("truehd"), QStringLiteral("aiff"),      QStringLiteral("caf"),
        QStringLiteral("amr"),    QStringLiteral("ape"),       QStringLiteral("wv"),
        QStringLiteral("au"),     QStringLiteral("mpc"),       QStringLiteral("mpc8"),
        QStringLiteral("tta"),    QStringLiteral("swf"),
    };
    // The list goes out as one argument, "mov,avi,mpeg,...", with no blanks, so the text form can
    // show it unquoted.
    return Formats.join(QLatin1Char(','));
}

ToolCommand ProbeCommand(const QString &ToolPath, const QString &SourcePath)
{
    const QString Formats = InputFormatWhitelist();
    // The whitelist must stand before "-i": the converter applies an option to the file named
    // after it. Only Text is quoted; Arguments holds the bare paths, one per element.
    return {ToolPath,
            {QStringLiteral("-format_whitelist"), Formats, QStringLiteral("-i"), SourcePath},
            Quoted(ToolPath) + QStringLiteral(" -format_whitelist ") + Formats
                + QStringLiteral(" -i ") + Quoted(SourcePath)};
}

ToolCommand ReadingCommand(const QString &ToolPath, const QString &SourcePath,
                           const QStringList &Options)
{
    ToolCommand Command = ProbeCommand(ToolPath, SourcePath);
    Command.Arguments << Options;
    Command.Text += QLatin1Char(' ') + Options.join(QLatin1Char(' '));
    return Command;
}

ToolCommand ConvertCommand(const QString &ToolPath, const QString &SourcePath,
                           const QString &TargetPath)
{
    static const QStringList Options
        = {QStringLiteral("-y"),   QStringLiteral("-acodec"), QStringLiteral("libmp3lame"),
           QStringLiteral("-ac"),  QStringLiteral("2"),       QStringLiteral("-ar"),
           QStringLiteral("48000")};
    return ConvertCommand(ToolPath, SourcePath, TargetPath, Options);
}

ToolCommand ConvertCommand(const QString &ToolPath, const QString &SourcePath,
                           const QString &TargetPath, const QStringList &Options)
{
    // A copy, because the caller's list, perhaps the shared default one above, must not gain the
    // format option.
    QStringList Output = Options;
    // The converter picks the format from the name; a descriptor's name has none.
    if (!TargetPath.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
        Output << QStringLiteral("-f") << QStringLiteral("mp3");
    ToolCommand Command = ProbeCommand(ToolPath, SourcePath);
    // The target comes last, since output options count only for the output named after them.
    Command.Arguments << Output << TargetPath;
    Command.Text
        += QLatin1Char(' ') + Output.join(QLatin1Char(' ')) + QLatin1Char(' ') + Quoted(TargetPath);
    return Command;
}

std::optional<ToolSignature> ReadToolSignature(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadToolSignature(File);
}

std::optional<ToolSignature> ReadToolSignature(QIODevice &File)
{
    QCryptographicHash Hash(QCryptographicHash::Sha1);
    if (!Hash.addData(&File))
        return std::nullopt;
    const QByteArray Sum = Hash.result();
    ToolSignature Signature;
    // SHA-1 yields 20 bytes, exactly the array's size; a longer digest would be copied past its
    // end.
    std::copy(Sum.cbegin(), Sum.cend(), Signature.begin());
    return Signature;
}

bool CheckToolSignature(const QString &Path, const ToolSignature &Expected)
{
    // An empty optional equals no signature, so a file that cannot be read gives false.
    return ReadToolSignature(Path) == Expected;
}
