/*
 * Builds command lines for an external converter that turns video or sound files into MP3, and
 * reads back its text output and the bytes it wrote. LineSplitter cuts raw output into lines, from
 * which the parsers take duration, time reached, bytes written and known problems. Path helpers
 * pick a free target name, and a further group carries file names that are not UTF-8 through
 * QString and back. The MP3 checks share one chain: AudioStart skips an ID3v2 tag, then FrameAt
 * decodes the header there. Only LineSplitter keeps state between calls, so it needs Feed for the
 * output in order, then Finish.
 */
#include "engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Reads the pieces of a time of day from left to right.
class TimeScanner
{
public:
    explicit TimeScanner(const QString &Text)
        : T(Text)
    { }

    void SkipBlanks()
    {
        while (I < T.size() && T.at(I) == QLatin1Char(' '))
            ++I;
    }

    // Moves past C only on a match, so a failed call costs nothing and the caller can try
    // something else at the same place.
    bool Take(QChar C)
    {
        if (I < T.size() && T.at(I) == C) {
            ++I;
            return true;
        }
        return false;
    }

    // A run of decimal digits; nothing when there is none or it is absurdly long.
    std::optional<int> Number()
    {
        const int Start = I;
        int Value = 0;
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense; the test against 128 keeps ASCII ones only.
        while (I < T.size() && T.at(I).isDigit() && T.at(I).unicode() < 128) {
            // Nine digits reach at most 999999999, which fits an int; a tenth is refused before
            // the multiplication could overflow.
            if (I - Start >= 9)
                return std::nullopt;
            Value = Value * 10 + (T.at(I).unicode() - '0');
            ++I;
        }
        return I > Start ? std::optional<int>(Value) : std::nullopt;
    }

    enum Marker { NoMarker, Am, Pm };

    // Leaves the position alone when neither marker is there, so the caller may ask again further
    // on. Upper and lower case are equal here.
    Marker TakeMarker()
    {
        for (const auto &[Text, Value] :
             {std::pair {QStringLiteral("AM"), Am}, std::pair {QStringLiteral("PM"), Pm}}) {
            if (T.mid(I, Text.size()).compare(Text, Qt::CaseInsensitive) == 0) {
                I += Text.size();
                return Value;
            }
        }
        return NoMarker;
    }

    bool AtEnd() const { return I >= T.size(); }

private:
    // A reference, not a copy: the string passed in must outlive the scanner.
    const QString &T;
    int I = 0;
};

// Rounds to nearest, ties to even, keeping the low 32 bits as a signed value.
std::optional<qint32> RoundToInt32(long double Value)
{
    // Under the default rounding mode a tie goes to the even neighbour, so 4.5 becomes 4 and 5.5
    // becomes 6.
    const long double Rounded = std::nearbyint(Value);
    // The bound lies just under 2^63, so the cast to qint64 below stays in range; infinities and
    // NaN are refused as well.
    if (!std::isfinite(Rounded) || std::fabs(Rounded) >= 9.2e18L)
        return std::nullopt;
    // Going through quint32 drops the high bits: 4294967297 gives 1, and 2147483648 gives
    // -2147483648. Callers must therefore check the sign of the result.
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(Rounded)));
}

// The encoded length after "time=": plain seconds ("12.34") or, as the
// converter prints it, a clock ("00:00:12.34"). Nothing for "N/A".
std::optional<long double> ReadEncodedTime(const QString &Text)
{
    static const QRegularExpression Seconds(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    // Minutes and seconds must be two digits below 60, while hours may have any number of digits,
    // so lengths beyond a day still match.
    static const QRegularExpression Clock(
        QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d(\\.\\d+)?)$"));
    if (Seconds.match(Text).hasMatch())
        return QLocale::c().toDouble(Text);
    const auto Match = Clock.match(Text);
    if (!Match.hasMatch())
        return std::nullopt;
    // "00:01:12.34" gives 0 * 3600 + 1 * 60 + 12.34 = 72.34. The C locale keeps the point as
    // decimal sign whatever the user's settings.
    return Match.captured(1).toLongLong() * 3600.0L + Match.captured(2).toInt() * 60.0L
        + QLocale::c().toDouble(Match.captured(3));
}

// Accepts the forward slash on every platform and the native separator too, which on Windows is
// the backslash.
bool IsSeparator(QChar C)
{
    return C == QLatin1Char('/') || C == QDir::separator();
}

} // namespace

// Positions count from 1 and 0 means not found. A Start of 0 also gives 0, so the result of a
// failed search can be passed straight into the next one, as ParseDuration and ParseProgress do.
int PosFrom(const QString &Sub, const QString &S, int Start)
{
    if (Start < 1 || Sub.isEmpty())
        return 0;
    const qsizetype Found = S.indexOf(Sub, Start - 1);
    return Found < 0 ? 0 : int(Found) + 1;
}

// Strips every code unit up to and including the blank from both ends, so tabs and line ends go
// too. Text made only of such characters gives an empty string.
QString TrimControl(const QString &Text)
{
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && Text.at(First).unicode() <= ' ')
        ++First;
    while (Last > First && Text.at(Last - 1).unicode() <= ' ')
        --Last;
    return Text.mid(First, Last - First);
}

// Reads hours with optional minutes, seconds and milliseconds, and an AM or PM either before or
// after them. Each part is read only if the one before it was there, and anything left over makes
// the whole text invalid. "5 PM" gives 17:00 and "12:30 AM" gives 00:30.
std::optional<QTime> ReadTimeOfDay(const QString &Text)
{
    TimeScanner Scan(Text);
    Scan.SkipBlanks();
    auto Marker = Scan.TakeMarker();
    Scan.SkipBlanks();

    auto Hours = Scan.Number();
    if (!Hours)
        return std::nullopt;
    int Minutes = 0, Seconds = 0, Millis = 0;
    if (Scan.Take(QLatin1Char(':'))) {
        const auto M = Scan.Number();
        if (!M)
            return std::nullopt;
        Minutes = *M;
        if (Scan.Take(QLatin1Char(':'))) {
            const auto S = Scan.Number();
            if (!S)
                return std::nullopt;
            Seconds = *S;
            if (Scan.Take(QLatin1Char('.'))) {
                const auto Ms = Scan.Number();
                if (!Ms)
                    return std::nullopt;
                Millis = *Ms;
            }
        }
    }
    Scan.SkipBlanks();
    // A marker already found in front rules out a second one: "AM 5 PM" leaves text unread and
    // fails at the AtEnd test.
    if (Marker == TimeScanner::NoMarker) {
        Marker = Scan.TakeMarker();
        Scan.SkipBlanks();
    }
    if (!Scan.AtEnd())
        return std::nullopt;

    int H = *Hours;
    if (Marker != TimeScanner::NoMarker) {
        if (H > 12)
            return std::nullopt;
        // Twelve counts as zero before the half day is added, so 12 AM becomes 0 and 12 PM becomes
        // 12.
        H = (H == 12 ? 0 : H) + (Marker == TimeScanner::Pm ? 12 : 0);
    }
    // Number() lets through values up to nine digits, so the ranges are checked here, before the
    // QTime is built.
    if (H >= 24 || Minutes >= 60 || Seconds >= 60 || Millis >= 1000)
        return std::nullopt;
    return QTime(H, Minutes, Seconds, Millis);
}

// Milliseconds are dropped, not rounded. An invalid time counts as 0.
int SecondsOfTime(const QTime &Value)
{
    if (!Value.isValid())
        return 0;
    return Value.hour() * 3600 + Value.minute() * 60 + Value.second();
}

// Whole seconds from the text between "Duration:" and the next comma, with 0 for every failure.
// The value passes through a time of day, so 24 hours or more also gives 0; ParseDurationSeconds
// has no such limit and keeps the fraction.
quint32 ParseDuration(const QString &Text)
{
    static const QString Marker = QStringLiteral("Duration:");
    const int B = PosFrom(Marker, Text, 1);
    const int C = PosFrom(QStringLiteral(","), Text, B);
    // A missing comma leaves C at 0, which the second test catches; the length computed below is
    // then never negative.
    if (B == 0 || B >= C)
        return 0;
    // B and C count from 1, mid() from 0. For "Duration: 00:00:12, start" B is 1 and C is 19, so
    // nine characters are taken from index 9: " 00:00:12".
    const QString Value = TrimControl(Text.mid(B - 1 + Marker.size(), C - B - Marker.size()));
    if (Value.isEmpty())
        return 0;
    const auto Time = ReadTimeOfDay(Value);
    if (!Time || *Time == QTime(0, 0))
        return 0;
    return quint32(SecondsOfTime(*Time));
}

// Percent done from one progress line, or nothing when the line has no usable time or the duration
// is unknown (0). The time is rounded to whole seconds first: "time=00:00:04.50" of 12 seconds
// becomes 4, and 4 / 12 gives 33.
std::optional<int> ParseProgress(const QString &Text, quint32 DurationSecs)
{
    static const QString Marker = QStringLiteral("time=");
    const int B = PosFrom(Marker, Text, 1);
    const int C = PosFrom(QStringLiteral("bitrate="), Text, B);
    if (B == 0 || B >= C)
        return std::nullopt;
    const QString Value = TrimControl(Text.mid(B - 1 + Marker.size(), C - B - Marker.size()));
    const auto Encoded = ReadEncodedTime(Value);
    const auto T = Encoded ? RoundToInt32(*Encoded) : std::nullopt;
    if (!T || *T <= 0 || DurationSecs == 0)
        return std::nullopt;
    const auto Percent = RoundToInt32(static_cast<long double>(*T) / DurationSecs * 100.0L);
    if (!Percent)
        return std::nullopt;
    // A time past the stated duration is shown as 100. The lower end is not clamped but refused,
    // since RoundToInt32 can return a negative number for a huge quotient.
    const int P = qMin(*Percent, 100);
    return P >= 0 ? std::optional<int>(P) : std::nullopt;
}

// Share of the whole batch from 0 to 1: finished rows plus the part done of the current one. Two
// of 4 rows finished and 50 percent of the third give 2.5 / 4 = 0.625.
double BatchFraction(int Presented, int Percent, int Rows)
{
    if (Rows <= 0)
        return 0;
    // Once every row is counted as finished Percent is ignored, which keeps the result from
    // passing 1.
    const double Done
        = qBound(0, Presented, Rows) + (Presented < Rows ? qBound(0, Percent, 100) / 100.0 : 0);
    return Done / Rows;
}

QString Quoted(const QString &Text)
{
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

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
    return Formats.join(QLatin1Char(','));
}

// Arguments and Text are built side by side and must list the same things in the same order. In
// Arguments each path is one plain element; the quotes belong to Text alone. The whitelist has to
// come before "-i", because the converter applies an option to the file that follows it.
ToolCommand ProbeCommand(const QString &ToolPath, const QString &SourcePath)
{
    const QString Formats = InputFormatWhitelist();
    return {ToolPath,
            {QStringLiteral("-format_whitelist"), Formats, QStringLiteral("-i"), SourcePath},
            Quoted(ToolPath) + QStringLiteral(" -format_whitelist ") + Formats
                + QStringLiteral(" -i ") + Quoted(SourcePath)};
}

// Default settings: overwrite the target without asking, and encode with libmp3lame in two
// channels at 48000 Hz.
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
    QStringList Output = Options;
    // The converter picks the format from the name; a descriptor's name has none.
    if (!TargetPath.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
        Output << QStringLiteral("-f") << QStringLiteral("mp3");
    // The probe command already names the input, so appending the options and the target after it
    // makes them apply to the output. A change to ProbeCommand therefore changes every conversion
    // as well.
    ToolCommand Command = ProbeCommand(ToolPath, SourcePath);
    Command.Arguments << Output << TargetPath;
    Command.Text
        += QLatin1Char(' ') + Output.join(QLatin1Char(' ')) + QLatin1Char(' ') + Quoted(TargetPath);
    return Command;
}

// Takes four single bytes out of the second kilobyte of the file, at offsets 1126, 1136, 1146 and
// 1156. A file that cannot be opened or is shorter than 2048 bytes gives nothing.
std::optional<ToolSignature> ReadToolSignature(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly) || !File.seek(1024))
        return std::nullopt;
    const QByteArray Block = File.read(1024);
    if (Block.size() < 1024)
        return std::nullopt;
    return ToolSignature {quint8(Block.at(102)), quint8(Block.at(112)), quint8(Block.at(122)),
                          quint8(Block.at(132))};
}

bool CheckToolSignature(const QString &Path, const ToolSignature &Expected)
{
    // An empty optional never equals a value, so a file that cannot be read counts as a mismatch.
    return ReadToolSignature(Path) == Expected;
}

std::optional<qint64> FileSizeOf(const QString &Path)
{
    // Opening the file first sets an unreadable or missing one apart, as nothing, from an empty
    // one, whose size is 0.
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return File.size();
}

QString FileNameOf(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

// Works on the text of the path alone, so the file need not exist. A bare file name gives ".".
QString FolderOf(const QString &FilePath)
{
    return QFileInfo(FilePath).path();
}

// Replaces what follows the last dot of the file name, dot included, or appends when there is
// none. The search stops at a separator, so a dot in a folder name is left alone: "a.b/song"
// becomes "a.b/song.mp3". Extension brings its own dot, and may carry more, such as "(1).mp3".
QString ChangeExtension(const QString &Path, const QString &Extension)
{
    for (qsizetype I = Path.size() - 1; I >= 0 && !IsSeparator(Path.at(I)); --I) {
        if (Path.at(I) == QLatin1Char('.'))
            return Path.left(I) + Extension;
    }
    return Path + Extension;
}

// Tries the plain name first, then numbered ones: "song.avi" into "/out" gives "/out/song.mp3",
// then "/out/song(1).mp3", "/out/song(2).mp3" and so on. Returns an empty string when all 100001
// candidates exist, so callers must check for that.
QString TargetPathFor(const QString &OutputDir, const QString &Name, const PathExists &Exists,
                      const NameFitter &Fit)
{
    const QString FileName = TrimControl(Name);
    // A root such as "/" already ends in a separator; adding another would double it.
    const bool IsRoot = !OutputDir.isEmpty() && IsSeparator(OutputDir.back());
    const QString Folder = IsRoot ? OutputDir : OutputDir + QLatin1Char('/');
    const auto Candidate = [&](const QString &Extension) {
        const QString Changed = ChangeExtension(FileName, Extension);
        // The name is fitted after the number and extension are on it, so they count towards its
        // length. Exists then sees the fitted name, which matters because shortening can make two
        // different names equal.
        return Folder + (Fit ? Fit(Changed) : Changed);
    };

    const QString First = Candidate(QStringLiteral(".mp3"));
    if (!Exists(First))
        return First;
    for (int I = 1; I <= 100000; ++I) {
        const QString Next = Candidate(QStringLiteral("(%1).mp3").arg(I));
        if (!Exists(Next))
            return Next;
    }
    return {};
}

QString ProgressMessage(const QString &SourceName, const QString &TargetPath)
{
    return Quoted(SourceName) + QStringLiteral(" -> ") + Quoted(FileNameOf(TargetPath));
}

QVector<FileFilter> SourceFileFilters()
{
    return {
        {QStringLiteral("All MPEG4 Files"),
         QStringLiteral("*.mp4;*.avi;*.mpeg;*.mpg;*.mov;*.divx;*.vob;*.flv")},
        {QStringLiteral("MP4 Files (*.mp4)"), QStringLiteral("*.mp4")},
        {QStringLiteral("AVI Files (*.avi)"), QStringLiteral("*.avi")},
        {QStringLiteral("MPG  Files (*.mpg)"), QStringLiteral("*.mpg")},
        {QStringLiteral("MPEG  Files (*.mpeg)"), QStringLiteral("*.mpeg")},
        {QStringLiteral("DivX Files (*.divx)"), QStringLiteral("*.divx")},
        {QStringLiteral("MOVl Files (*.mov)"), QStringLiteral("*.mov")},
        {QStringLiteral("VOB Files (*.vob)"), QStringLiteral("*.vob")},
        {QStringLiteral("FLV Files (*.flv)"), QStringLiteral("*.flv")},
        {QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")},
    };
}

QString QtNameFilter(const FileFilter &Filter)
{
    QStringList Patterns;
    for (const QString &Pattern : Filter.Patterns.split(QLatin1Char(';'))) {
        Patterns << Pattern;
        if (Pattern.toUpper() != Pattern)
            Patterns << Pattern.toUpper();
        // Where the label comes from, "*.*" means every file, dot or not.
        if (Pattern == QLatin1String("*.*"))
            Patterns << QStringLiteral("*");
    }
    return Filter.Label + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

LineSplitter::LineSplitter()
    : Decoder(QStringDecoder::System)
{ }

// Returns the lines completed by this block and keeps the unfinished rest in Partial for the next
// call. Both line ends count, since a carriage return alone also closes a line. Empty lines are
// never returned, which is also why "\r\n" yields one line and not two.
QStringList LineSplitter::Feed(const QByteArray &Bytes)
{
    // The decoder remembers an incomplete multi-byte character at the end of a block, so a
    // character split between two calls comes out whole. That needs the same decoder for the
    // entire stream.
    const QString Text = Decoder.decode(Bytes);
    QStringList Complete;
    qsizetype Begin = 0;
    for (qsizetype At = 0; At < Text.size(); ++At) {
        const QChar C = Text.at(At);
        if (C != QLatin1Char('\r') && C != QLatin1Char('\n'))
            continue;
        Keep(QStringView(Text).mid(Begin, At - Begin));
        if (!Partial.isEmpty())
            Complete << std::exchange(Partial, QString());
        Begin = At + 1;
    }
    Keep(QStringView(Text).mid(Begin));
    return Complete;
}

// Hands out the last line when the output stopped without a line end, and leaves Partial empty.
// Call it after the last Feed.
QStringList LineSplitter::Finish()
{
    QStringList Rest;
    if (!Partial.isEmpty())
        Rest << std::exchange(Partial, QString());
    return Rest;
}

// What does not fit is dropped up to the line's end; a character made of
// two halves stays whole, even one past the limit.
void LineSplitter::Keep(QStringView Piece)
{
    // Can be negative, because Partial may hold one character past the limit. Once it is full, the
    // remaining pieces of that line are dropped until Feed takes the line away.
    qsizetype Room = MaxLineLength - Partial.size();
    if (Room <= 0)
        return;
    if (Room < Piece.size() && Piece.at(Room - 1).isHighSurrogate())
        ++Room;
    Partial += Piece.left(Room);
}

namespace {

// Line cut to at most Length characters with the cut marked, never between
// the halves of a character.
QString CutLine(const QString &Line, qsizetype Length)
{
    if (Line.size() <= Length)
        return Line;
    // One place is given to the ellipsis: with a Length of 5, "abcdefg" becomes "abcd" and the
    // mark. Length must be at least 2, as the character before the cut is looked at.
    qsizetype Kept = Length - 1;
    if (Line.at(Kept - 1).isHighSurrogate())
        --Kept;
    return Line.left(Kept) + QChar(0x2026);
}

} // namespace

// Keeps the last ReasonLineCount lines, or all of them when there are fewer, each cut to
// ReasonLineLength, in their original order.
QString ReasonFromLines(const QStringList &Lines)
{
    QStringList Kept;
    for (qsizetype At = qMax<qsizetype>(0, Lines.size() - ReasonLineCount); At < Lines.size(); ++At)
        Kept << CutLine(Lines.at(At), ReasonLineLength);
    return Kept.join(QLatin1Char('\n'));
}

namespace {

// Where the audio starts: past an ID3v2 tag (and its footer) when the bytes
// begin with one; nothing when that tag is malformed or runs past the end.
std::optional<qsizetype> AudioStart(const QByteArray &Bytes)
{
    // With no tag the end is 0, so the audio starts at the first byte. A tag that ends exactly
    // where the bytes do is accepted here, and FrameAt then finds nothing after it.
    const auto End = Id3v2TagEnd(Bytes);
    if (!End || *End > Bytes.size())
        return std::nullopt;
    return qsizetype(*End);
}

// Length covers the whole frame, its four header bytes included, so adding it to the frame's
// position gives the next header. The flags decide how much side information comes before a
// summary tag.
struct MpegFrame {
    qsizetype Length = 0;
    bool Mpeg1 = false;
    bool LayerIII = false;
    bool Mono = false;
};

// The frame whose header starts at At; nothing when the four bytes there are
// not a valid MPEG audio frame header (reserved or free-format values).
std::optional<MpegFrame> FrameAt(const QByteArray &Bytes, qsizetype At)
{
    if (At < 0 || Bytes.size() - At < 4)
        return std::nullopt;
    // char may be signed, so each byte is made unsigned before it is shifted or compared.
    const auto Byte = [&](int I) { return quint8(Bytes.at(At + I)); };
    if (Byte(0) != 0xFF || (Byte(1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int Version = (Byte(1) >> 3) & 3; // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int Layer = 4 - ((Byte(1) >> 1) & 3); // 4 is the reserved value
    const int BitrateIndex = Byte(2) >> 4;
    const int RateIndex = (Byte(2) >> 2) & 3;
    if (Version == 1 || Layer == 4 || BitrateIndex == 0 || BitrateIndex == 15 || RateIndex == 3
        || (Byte(3) & 3) == 2)
        return std::nullopt;

    // kbit/s by [table][index]: MPEG-1 layers I, II, III; then MPEG-2 and
    // 2.5 layer I, and layers II and III.
    static const short Kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    static const int Mpeg1Rates[3] = {44100, 48000, 32000};
    const bool Mpeg1 = Version == 3;
    const int Table = Mpeg1 ? Layer - 1 : (Layer == 1 ? 3 : 4);
    const qint64 BitsPerSecond = Kbps[Table][BitrateIndex] * 1000;
    // MPEG-2 runs at half the MPEG-1 rate and MPEG-2.5 at a quarter: 44100, 22050, 11025.
    const int Rate = Mpeg1Rates[RateIndex] >> (Mpeg1 ? 0 : Version == 2 ? 1 : 2);
    const int Padding = (Byte(2) >> 1) & 1;

    MpegFrame Frame;
    Frame.Mpeg1 = Mpeg1;
    Frame.LayerIII = Layer == 3;
    Frame.Mono = (Byte(3) >> 6) == 3;
    if (Layer == 1)
        Frame.Length = (12 * BitsPerSecond / Rate + Padding) * 4;
    else if (Layer == 3 && !Mpeg1)
        Frame.Length = 72 * BitsPerSecond / Rate + Padding;
    else
        Frame.Length = 144 * BitsPerSecond / Rate + Padding;
    return Frame;
}

// A complete frame starts at At, and what follows it is either the end of
// the bytes or another valid header: a lone sync-like pattern in other data
// rarely passes both.
std::optional<MpegFrame> ConfirmedFrameAt(const QByteArray &Bytes, qsizetype At)
{
    const auto Frame = FrameAt(Bytes, At);
    if (!Frame || At + Frame->Length > Bytes.size())
        return std::nullopt;
    const qsizetype Next = At + Frame->Length;
    // One to three bytes left over are too few for a header, so a frame followed by such a scrap
    // is refused too.
    if (Next != Bytes.size() && !FrameAt(Bytes, Next))
        return std::nullopt;
    return Frame;
}

// LAME's summary frame ("Xing" or "Info" after the side information, or
// Fraunhofer's "VBRI" at a fixed place) describes the stream and holds no sound.
bool IsSummaryFrame(const QByteArray &Bytes, qsizetype At, const MpegFrame &Frame)
{
    if (!Frame.LayerIII)
        return false;
    // The tag sits after the four header bytes and the side information, whose size depends on
    // version and channels. In MPEG-1 stereo that is At + 36, the place where "VBRI" is always
    // looked for.
    const int SideInfo = Frame.Mpeg1 ? (Frame.Mono ? 17 : 32) : (Frame.Mono ? 9 : 17);
    // mid() past the end gives a short or empty array, which matches no tag, so no length check is
    // needed.
    const QByteArray Tag = Bytes.mid(At + 4 + SideInfo, 4);
    return Tag == "Xing" || Tag == "Info" || Bytes.mid(At + 36, 4) == "VBRI";
}

} // namespace

// The converter writes an MP3 even when it got no sound: an ID3v2 tag (with
// any cover picture) and LAME's "Info" frame, which counts zero frames and
// decodes to silence. So the summary frame does not count; a real frame
// must follow it.
std::optional<qint64> Id3v2TagEnd(const QByteArray &Header)
{
    // Returns 0 for no tag, nothing for a broken one, and otherwise the offset just after it. Only
    // the ten header bytes are needed, so the result may lie beyond the bytes given; AudioStart
    // checks for that.
    if (!Header.startsWith("ID3"))
        return 0;
    if (Header.size() < 10)
        return std::nullopt;
    const auto Byte = [&Header](int At) { return quint8(Header.at(At)); };
    if (Byte(3) == 0xFF || Byte(4) == 0xFF)
        return std::nullopt;
    qint64 Size = 0;
    for (int At = 6; At < 10; ++At) {
        if (Byte(At) & 0x80)
            return std::nullopt; // sizes are "syncsafe": seven bits a byte
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257. The size leaves out the ten header bytes,
        // so without a footer the tag ends at 267.
        Size = (Size << 7) | Byte(At);
    }
    const bool HasFooter = Byte(5) & 0x10;
    return 10 + Size + (HasFooter ? 10 : 0);
}

bool HoldsAudioFrame(const QByteArray &Bytes)
{
    const auto Start = AudioStart(Bytes);
    if (!Start)
        return false;
    qsizetype At = *Start;
    auto Frame = ConfirmedFrameAt(Bytes, At);
    // A summary frame is stepped over once. If the next frame is missing, or is another summary,
    // the final test answers false.
    if (Frame && IsSummaryFrame(Bytes, At, *Frame)) {
        At += Frame->Length;
        Frame = ConfirmedFrameAt(Bytes, At);
    }
    return Frame && !IsSummaryFrame(Bytes, At, *Frame);
}

namespace {

// The text between Marker and the next blank-led field ("time=00:00:04.50
// bitrate=..."), or between Marker and End when End is given.
QString FieldAfter(const QString &Line, const QString &Marker, const QString &End = {})
{
    // The first match counts, also inside a longer word, so "size=" is found in "Lsize=" too.
    const qsizetype At = Line.indexOf(Marker);
    if (At < 0)
        return {};
    const qsizetype From = At + Marker.size();
    qsizetype To = End.isEmpty() ? -1 : Line.indexOf(End, From);
    if (End.isEmpty()) {
        To = From;
        // The converter pads some values on the left, as in "size=     256kB"; these blanks must
        // be passed before the blank that ends the field is looked for.
        while (To < Line.size() && Line.at(To) == QLatin1Char(' '))
            ++To;
        while (To < Line.size() && Line.at(To) != QLatin1Char(' '))
            ++To;
    }
    return To < 0 ? QString() : TrimControl(Line.mid(From, To - From));
}

} // namespace

// The line has to begin with the word, apart from leading blanks, so the same word further along
// does not count. "  Duration: 00:03:25.50, start" gives 205.5. A length of zero is treated as
// unknown.
std::optional<double> ParseDurationSeconds(const QString &Line)
{
    if (!TrimControl(Line).startsWith(QLatin1String("Duration:")))
        return std::nullopt;
    const auto Seconds
        = ReadEncodedTime(FieldAfter(Line, QStringLiteral("Duration:"), QStringLiteral(",")));
    return Seconds && *Seconds > 0 ? std::optional<double>(double(*Seconds)) : std::nullopt;
}

// Unlike a duration, a reached time of 0 is a valid answer. "bitrate=" must be present as the sign
// of a progress line, and "time=N/A" gives nothing.
std::optional<double> ParseReachedSeconds(const QString &Line)
{
    if (!Line.contains(QLatin1String("bitrate=")))
        return std::nullopt;
    const auto Seconds = ReadEncodedTime(FieldAfter(Line, QStringLiteral("time=")));
    return Seconds && *Seconds >= 0 ? std::optional<double>(double(*Seconds)) : std::nullopt;
}

std::optional<qint64> ParseWrittenBytes(const QString &Line)
{
    if (!Line.contains(QLatin1String("time=")))
        return std::nullopt;
    static const QRegularExpression Size(QStringLiteral("^(\\d+)(kB|KiB|B|MB|MiB)$"));
    const auto Match = Size.match(FieldAfter(Line, QStringLiteral("size=")));
    if (!Match.hasMatch())
        return std::nullopt;
    const QString Unit = Match.captured(2);
    // Both spellings of a unit mean powers of 1024 here, so "256kB" is 262144 bytes.
    const qint64 Scale = Unit == QLatin1String("B") ? 1
        : Unit.startsWith(QLatin1Char('M'))         ? 1024 * 1024
                                                    : 1024;
    return Match.captured(1).toLongLong() * Scale;
}

OutputProblem ProblemIn(const QString &Line)
{
    // Only the converter's own lines count, by how they begin: it also echoes
    // the source's name and tags, which may say anything.
    static const QRegularExpression Refused(
        QStringLiteral("^\\[[\\w,]+ @ 0x[0-9a-f]+\\] Format not on whitelist"));
    if (Refused.match(Line).hasMatch())
        return OutputProblem::FormatRefused;
    static const QLatin1String WriteErrors[] = {
        QLatin1String("Error writing trailer of "),
        QLatin1String("Error closing file "),
        QLatin1String("Error submitting a packet to the muxer"),
        QLatin1String("av_interleaved_write_frame(): "),
    };
    const auto Starts = [&Line](const QLatin1String &Marker) { return Line.startsWith(Marker); };
    if (std::none_of(std::begin(WriteErrors), std::end(WriteErrors), Starts))
        return OutputProblem::None;
    // The cause is looked at only after the start of the line has shown a write error, so the same
    // words in another line do not report a full disk.
    const bool NoRoom = Line.endsWith(QLatin1String("No space left on device"))
        || Line.endsWith(QLatin1String("Disk quota exceeded"));
    return NoRoom ? OutputProblem::DiskFull : OutputProblem::WriteFailed;
}

bool IsEstimatedDuration(const QString &Line)
{
    return Line.contains(QLatin1String("Estimating duration from bitrate"));
}

// True when at least one whole kilobyte is missing. For a reported 262144 bytes, 261120 on disk is
// short and 261121 is not.
bool ShortOfReported(qint64 OnDisk, qint64 Reported)
{
    // The converter rounds to whole kilobytes.
    return OnDisk + 1024 <= Reported;
}

// Both limits must be passed: more than one second, which spares short files, and more than a
// tenth of the duration, which spares long ones. Of 60 seconds, 55 reached is accepted and 53 is
// early.
bool SoundEndsEarly(double Reached, double Duration)
{
    const double Missing = Duration - Reached;
    return Missing > 1.0 && Missing > Duration / 10;
}

QString LengthText(double Seconds)
{
    // Rounding to tenths comes before the split, so carries work out: 59.96 becomes 600 tenths and
    // shows as "1:00.0", not "0:60.0". Negative input shows as "0:00.0".
    const qint64 Tenths = qMax<qint64>(0, qRound64(Seconds * 10));
    const qint64 Hours = Tenths / 36000;
    const qint64 Minutes = Tenths / 600 % 60;
    const QString Rest
        = QStringLiteral("%1.%2").arg(Tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(Tenths % 10);
    // Minutes get two digits only when hours stand before them: 3725.5 gives "1:02:05.5" and 65
    // gives "1:05.0".
    if (Hours > 0)
        return QStringLiteral("%1:%2:").arg(Hours).arg(Minutes, 2, 10, QLatin1Char('0')) + Rest;
    return QStringLiteral("%1:").arg(Minutes) + Rest;
}

// Takes a bare file name, not a path, since both slashes are replaced as well. "a?b.mp3" becomes
// "a_b.mp3", and "a. .mp3" becomes "a.mp3".
QString WithoutRefusedCharacters(const QString &Name)
{
    static const QString Refused = QStringLiteral("<>:\"/\\|?*");
    QString Safe;
    Safe.reserve(Name.size());
    for (const QChar C : Name)
        Safe += C.unicode() < 32 || Refused.contains(C) ? QLatin1Char('_') : C;
    // Such folders drop trailing dots and blanks, so "a. .mp3" would not be found again.
    const qsizetype Dot = Safe.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension, so ".mp3" is all stem.
    QString Stem = Dot > 0 ? Safe.left(Dot) : Safe;
    const QString Extension = Dot > 0 ? Safe.mid(Dot) : QString();
    while (Stem.endsWith(QLatin1Char('.')) || Stem.endsWith(QLatin1Char(' ')))
        Stem.chop(1);
    return (Stem.isEmpty() ? QStringLiteral("_") : Stem) + Extension;
}

namespace {

// A byte that is not part of valid UTF-8 is kept in a QString as the lone low surrogate 0xDC00
// plus its value, so 0xE9 becomes 0xDCE9. Bytes below 0x80 are always valid, hence the range
// starts here.
constexpr char16_t FirstCarried = 0xDC80; // carries the byte 0x80
constexpr char16_t LastCarried = 0xDCFF; // carries 0xFF

// The length of the valid UTF-8 sequence that starts at At, 0 when none does.
qsizetype ValidSequenceAt(const QByteArray &Bytes, qsizetype At)
{
    const auto Byte = [&](qsizetype I) { return quint8(Bytes.at(I)); };
    const quint8 Lead = Byte(At);
    if (Lead < 0x80)
        return 1;
    const qsizetype Length = Lead >= 0xC2 && Lead <= 0xDF ? 2
        : Lead >= 0xE0 && Lead <= 0xEF                    ? 3
        : Lead >= 0xF0 && Lead <= 0xF4                    ? 4
                                                          : 0;
    if (Length == 0 || At + Length > Bytes.size())
        return 0;
    // The second byte's range rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    const quint8 Second = Byte(At + 1);
    const quint8 Low = Lead == 0xE0 ? 0xA0 : Lead == 0xF0 ? 0x90 : 0x80;
    const quint8 High = Lead == 0xED ? 0x9F : Lead == 0xF4 ? 0x8F : 0xBF;
    if (Second < Low || Second > High)
        return 0;
    for (qsizetype I = At + 2; I < At + Length; ++I)
        if ((Byte(I) & 0xC0) != 0x80)
            return 0;
    return Length;
}

// At must be a valid index; CarriedByteAt is the variant that checks it. The look at the character
// before matters: U+1F480 is stored as 0xD83D 0xDC80, and its second half falls in the carried
// range.
bool IsCarriedByte(QStringView Name, qsizetype At)
{
    const char16_t C = Name.at(At).unicode();
    // The low half of a surrogate pair is a character's, not a byte's.
    return C >= FirstCarried && C <= LastCarried && (At == 0 || !Name.at(At - 1).isHighSurrogate());
}

} // namespace

// Valid stretches are decoded in one go and each byte between them is carried singly. The bytes
// 0x61 0xE9 0x62 become "a", 0xDCE9, "b". NameForSystem turns the carried characters back into
// bytes.
QString NameFromSystem(const QByteArray &Bytes)
{
    QString Name;
    Name.reserve(Bytes.size());
    qsizetype Run = 0; // where the valid bytes not yet decoded begin
    for (qsizetype At = 0; At < Bytes.size();) {
        if (const qsizetype Length = ValidSequenceAt(Bytes, At)) {
            At += Length;
            continue;
        }
        Name += QString::fromUtf8(Bytes.constData() + Run, At - Run);
        Name += QChar(char16_t(0xDC00 + quint8(Bytes.at(At))));
        // Only the one bad byte is passed, so those after it are tested afresh and may begin a
        // valid sequence.
        Run = ++At;
    }
    return Name + QString::fromUtf8(Bytes.constData() + Run, Bytes.size() - Run);
}

QByteArray NameForSystem(const QString &Name)
{
    QByteArray Bytes;
    Bytes.reserve(Name.size());
    qsizetype Run = 0;
    for (qsizetype At = 0; At < Name.size(); ++At) {
        if (!IsCarriedByte(Name, At))
            continue;
        // toUtf8() cannot encode a lone surrogate, so the text up to the carried byte is converted
        // apart from it.
        Bytes += QStringView(Name).mid(Run, At - Run).toUtf8();
        Bytes += char(Name.at(At).unicode() - 0xDC00);
        Run = At + 1;
    }
    return Bytes + QStringView(Name).mid(Run).toUtf8();
}

// For display only: the replacement character hides which byte was there, so the result cannot be
// used to find the file. It has the same length as Name, so positions in one fit the other.
QString ShownName(const QString &Name)
{
    QString Shown = Name;
    for (qsizetype At = 0; At < Shown.size(); ++At)
        if (IsCarriedByte(Name, At))
            Shown[At] = QChar::ReplacementCharacter;
    return Shown;
}

std::optional<quint8> CarriedByteAt(QStringView Name, qsizetype At)
{
    if (At < 0 || At >= Name.size() || !IsCarriedByte(Name, At))
        return std::nullopt;
    return quint8(Name.at(At).unicode() - 0xDC00);
}

bool CarriesRawBytes(const QString &Name)
{
    for (qsizetype At = 0; At < Name.size(); ++At)
        if (IsCarriedByte(Name, At))
            return true;
    return false;
}

QString NameOfLocalUrl(const QUrl &Url)
{
    if (!Url.isLocalFile())
        return {};
    // The URL keeps bytes that are not UTF-8 percent-encoded; toLocalFile()
    // would make them U+FFFD.
    const QByteArray Path
        = QByteArray::fromPercentEncoding(Url.path(QUrl::FullyEncoded).toLatin1());
    const QString Host = Url.host();
    // A host is put back in front as "//server", so a share keeps its full path.
    return Host.isEmpty() ? NameFromSystem(Path)
                          : QStringLiteral("//") + Host + NameFromSystem(Path);
}

// Path should begin with "/", or its first part would be read as the host. Everything but
// unreserved characters and slashes is encoded, so "#" and "?" stay part of the name, and a
// carried 0xE9 becomes "%E9", which NameOfLocalUrl can read back.
QUrl LocalUrlOf(const QString &Path)
{
    return QUrl::fromEncoded("file://" + NameForSystem(Path).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

// Cuts characters off the end of the stem until the name fits, counted in the bytes the system
// will see. A number in brackets and the extension are kept: "song(1).mp3" can shrink to
// "so(1).mp3". That tail is never cut, so one longer than MaxBytes comes back too long.
QString ShortenedToFit(const QString &Name, int MaxBytes)
{
    static const QRegularExpression Tail(QStringLiteral("(\\(\\d+\\))?(\\.[^.]*)?$"));
    // Both parts of the pattern are optional, so it matches at the end of any name; without a tail
    // the whole name is stem.
    const qsizetype TailAt = Tail.match(Name).capturedStart();
    const QString End = Name.mid(TailAt);
    QString Stem = Name.left(TailAt);
    while (!Stem.isEmpty() && NameForSystem(Stem + End).size() > MaxBytes) {
        Stem.chop(1);
        // A surrogate pair is one character.
        if (!Stem.isEmpty() && Stem.back().isHighSurrogate())
            Stem.chop(1);
    }
    return Stem + End;
}

namespace {

// The byte count of the summary frame starting at At, when it has one.
std::optional<qint64> SummaryByteCount(const QByteArray &Bytes, qsizetype At,
                                       const MpegFrame &Frame)
{
    const int SideInfo = Frame.Mpeg1 ? (Frame.Mono ? 17 : 32) : (Frame.Mono ? 9 : 17);
    const qsizetype Tag = At + 4 + SideInfo;
    const QByteArray Name = Bytes.mid(Tag, 4);
    // Sixteen bytes cover the tag, the flags and two counts, so the reads below stay inside the
    // array whichever counts are present.
    if ((Name != "Xing" && Name != "Info") || Bytes.size() < Tag + 16)
        return std::nullopt;
    const auto Word = [&Bytes](qsizetype From) {
        quint32 Value = 0;
        for (int I = 0; I < 4; ++I)
            Value = (Value << 8) | quint8(Bytes.at(From + I));
        return Value;
    };
    const quint32 Flags = Word(Tag + 4);
    if (!(Flags & 2))
        return std::nullopt;
    // The frame count comes before the byte count, but only when its own flag is set. With the tag
    // at 36 the byte count is at 48 with it and at 44 without.
    const qsizetype Count = Tag + 8 + ((Flags & 1) ? 4 : 0);
    const quint32 Value = Word(Count);
    return Value > 0 ? std::optional<qint64>(Value) : std::nullopt;
}

} // namespace

// The length the file should have by its own account: the ID3v2 tag plus the bytes counted in the
// summary frame. A tag ending at 267 and a count of 50000 give 50267. Head must hold the entire
// tag and the start of the summary frame.
std::optional<qint64> DeclaredLength(const QByteArray &Head)
{
    const auto Start = AudioStart(Head);
    if (!Start)
        return std::nullopt;
    // FrameAt and not ConfirmedFrameAt, because Head may stop before the frame does.
    const auto Frame = FrameAt(Head, *Start);
    if (!Frame)
        return std::nullopt;
    const auto Declared = SummaryByteCount(Head, *Start, *Frame);
    return Declared ? std::optional<qint64>(*Start + *Declared) : std::nullopt;
}
