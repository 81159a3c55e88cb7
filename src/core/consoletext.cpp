/*
 * Turns the converter's console text into numbers and verdicts by looking for fixed markers and
 * line patterns. For the two times, a marker search cuts out a field, which ReadClock or
 * ReadEncodedTime turns into seconds, and ProgressAt sets the reached time against the length.
 * ProblemIn judges single lines, and FailureIn uses it over a run's last lines. No call leaves
 * state for the next one; text that cannot be read gives an empty optional, or 0 from PosFrom and
 * ParseDuration.
 */
#include "consoletext.h"

#include "names.h"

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
        // The tenth digit in a row gives nothing, so Value stays at 999999999 or less and fits an
        // int.
        const int Start = I;
        int Value = 0;
        // isDigit also accepts the digits of other scripts; the limit of 128 keeps to ASCII, where
        // subtracting '0' gives the digit's value.
        while (I < T.size() && T.at(I).isDigit() && T.at(I).unicode() < 128) {
            if (I - Start >= 9)
                return std::nullopt;
            Value = Value * 10 + (T.at(I).unicode() - '0');
            ++I;
        }
        return I > Start ? std::optional<int>(Value) : std::nullopt;
    }

    // A run of decimal digits as written, leading zeros and all.
    QString Digits()
    {
        const int Start = I;
        while (I < T.size() && T.at(I).isDigit() && T.at(I).unicode() < 128)
            ++I;
        return T.mid(Start, I - Start);
    }

    enum Marker { NoMarker, Am, Pm };

    // Takes "AM" or "PM" in any case and steps past it, or stays where it is. Near the end of the
    // text mid returns fewer characters, which match neither.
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
    // A reference, not a copy: the text must outlive the scanner.
    const QString &T;
    int I = 0;
};

// Rounds to nearest, ties to even, keeping the low 32 bits as a signed value.
std::optional<qint32> RoundToInt32(long double Value)
{
    const long double Rounded = std::nearbyint(Value);
    // 9.2e18 lies just below 2^63, so the cast to qint64 below cannot overflow. Infinities and NaN
    // are refused here too.
    if (!std::isfinite(Rounded) || std::fabs(Rounded) >= 9.2e18L)
        return std::nullopt;
    // A value past 32 bits wraps instead of failing: 3000000000 becomes -1294967296. ProgressAt
    // therefore checks the sign of what it gets.
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(Rounded)));
}

// The encoded length after "time=": plain seconds ("12.34") or, as the
// converter prints it, a clock ("00:00:12.34"). Nothing for "N/A".
std::optional<long double> ReadEncodedTime(const QString &Text)
{
    static const QRegularExpression Seconds(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression Clock(
        QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d(\\.\\d+)?)$"));
    if (Seconds.match(Text).hasMatch())
        return QLocale::c().toDouble(Text);
    const auto Match = Clock.match(Text);
    if (!Match.hasMatch())
        return std::nullopt;
    // "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5. The hours have no upper limit, while the
    // pattern holds minutes and seconds below 60.
    return Match.captured(1).toLongLong() * 3600.0L + Match.captured(2).toInt() * 60.0L
        + QLocale::c().toDouble(Match.captured(3));
}

} // namespace

int PosFrom(const QString &Sub, const QString &S, int Start)
{
    // A Start of 0 gives 0, so a caller can pass on the result of a failed search and test it once
    // afterwards.
    if (Start < 1 || Sub.isEmpty())
        return 0;
    const qsizetype Found = S.indexOf(Sub, Start - 1);
    return Found < 0 ? 0 : int(Found) + 1;
}

std::optional<double> ReadClock(const QString &Text)
{
    // Reads an optional AM or PM, the hours, then minutes, seconds and a fraction, each allowed
    // only after the one before it. A lone number is therefore hours: "2" gives 7200 seconds.
    TimeScanner Scan(Text);
    Scan.SkipBlanks();
    auto Marker = Scan.TakeMarker();
    Scan.SkipBlanks();

    auto Hours = Scan.Number();
    if (!Hours)
        return std::nullopt;
    int Minutes = 0, Seconds = 0;
    double Fraction = 0;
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
                // Kept as text because leading zeros carry weight: "05" is 5 / 10^2 = 0.05,
                // whereas the bare number 5 would read as 0.5.
                const auto Digits = Scan.Digits();
                // Milliseconds at the finest.
                if (Digits.isEmpty() || Digits.size() > 3)
                    return std::nullopt;
                Fraction = Digits.toInt() / std::pow(10.0, Digits.size());
            }
        }
    }
    Scan.SkipBlanks();
    // The marker is looked for here only if none stood in front. With one at both ends the second
    // stays unread, and the test for the end refuses the text.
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
        // On the twelve-hour clock 12 counts as 0: 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        H = (H == 12 ? 0 : H) + (Marker == TimeScanner::Pm ? 12 : 0);
    }
    // The hours are not checked here, since a length may pass 24 hours.
    if (Minutes >= 60 || Seconds >= 60)
        return std::nullopt;
    // "00:03:25.12" gives 180 + 25.12 = 205.12.
    return H * 3600.0 + Minutes * 60.0 + Seconds + Fraction;
}

namespace {

// Where the first "Duration:" that begins a line (after blanks) stands, 1-based;
// 0 when none does. The converter echoes the source's name and tags before
// its own line, and those may say anything.
int DurationMarkerIn(const QString &Text, const QString &Marker)
{
    // Tries each occurrence in turn. "title : Duration: x" is passed over, because the walk back
    // from the marker stops at the colon and not at a line's start.
    for (int B = PosFrom(Marker, Text, 1); B > 0; B = PosFrom(Marker, Text, B + 1)) {
        int Before = B - 1;
        // Line breaks are tested apart from the blanks: if TrimControl strips them as well, the
        // walk would otherwise run on into the line above.
        while (Before > 0 && TrimControl(Text.at(Before - 1)).isEmpty()
               && Text.at(Before - 1) != QLatin1Char('\n')
               && Text.at(Before - 1) != QLatin1Char('\r'))
            --Before;
        if (Before == 0 || Text.at(Before - 1) == QLatin1Char('\n')
            || Text.at(Before - 1) == QLatin1Char('\r'))
            return B;
    }
    return 0;
}

} // namespace

std::optional<double> ParseDurationSeconds(const QString &Text)
{
    static const QString Marker = QStringLiteral("Duration:");
    const int B = DurationMarkerIn(Text, Marker);
    // With B at 0 this search gives 0 as well, and the test below catches both cases. A comma
    // found after B lies behind the marker, which holds none, so the cut length is never negative.
    const int C = PosFrom(QStringLiteral(","), Text, B);
    if (B == 0 || B >= C)
        return std::nullopt;
    // B and C are 1-based, mid counts from 0. In "  Duration: 00:03:25.12," B is 3 and C is 24, so
    // 24 - 3 - 9 = 12 characters are taken from index 11: a blank and the clock.
    const auto Seconds
        = ReadClock(TrimControl(Text.mid(B - 1 + Marker.size(), C - B - Marker.size())));
    return Seconds && *Seconds > 0 ? Seconds : std::nullopt;
}

quint32 ParseDuration(const QString &Text)
{
    // Rounds down, so 205.12 gives 205. A length below one second gives 0, which ProgressAt takes
    // as no length.
    return quint32(std::floor(ParseDurationSeconds(Text).value_or(0)));
}

std::optional<double> ParseReachedSeconds(const QString &Text)
{
    static const QString Marker = QStringLiteral("time=");
    const int B = PosFrom(Marker, Text, 1);
    const int C = PosFrom(QStringLiteral("bitrate="), Text, B);
    if (B == 0 || B >= C)
        return std::nullopt;
    const auto Seconds
        = ReadEncodedTime(TrimControl(Text.mid(B - 1 + Marker.size(), C - B - Marker.size())));
    // Unlike a length, a reached time of 0 is valid: the run has just begun. A negative one is
    // refused.
    return Seconds && *Seconds >= 0 ? std::optional<double>(double(*Seconds)) : std::nullopt;
}

std::optional<int> ProgressAt(std::optional<double> Reached, quint32 DurationSecs)
{
    const auto T = Reached ? RoundToInt32(*Reached) : std::nullopt;
    if (!T || *T <= 0 || DurationSecs == 0)
        return std::nullopt;
    // 6 seconds reached of 205 make 2.93, rounded to 3 percent. Reached was itself rounded first,
    // so 0.5 becomes 0 and has already given nothing above.
    const auto Percent = RoundToInt32(static_cast<long double>(*T) / DurationSecs * 100.0L);
    if (!Percent)
        return std::nullopt;
    // The reached time can pass the whole-second length: 208 of 205 gives 101, shown as 100.
    const int P = qMin(*Percent, 100);
    // A percentage too large for 32 bits may have wrapped to a negative number, which must not
    // reach the caller.
    return P >= 0 ? std::optional<int>(P) : std::nullopt;
}

std::optional<int> ParseProgress(const QString &Text, quint32 DurationSecs)
{
    return ProgressAt(ParseReachedSeconds(Text), DurationSecs);
}

namespace {

// Line cut to at most Length characters with the cut marked, never between
// the halves of a character.
QString CutLine(const QString &Line, qsizetype Length)
{
    if (Line.size() <= Length)
        return Line;
    // One place is left for the mark, so a cut to 300 keeps 299 characters. If the last of these
    // is the first half of a surrogate pair, it goes too. Length must be at least 2, or the look
    // at the last kept character would fall before the line.
    qsizetype Kept = Length - 1;
    if (Line.at(Kept - 1).isHighSurrogate())
        --Kept;
    return Line.left(Kept) + QChar(0x2026);
}

} // namespace

QString ReasonFromLines(const QStringList &Lines)
{
    QStringList Kept;
    // Starts six lines from the end, at index 4 of 10; with fewer lines qMax holds it at 0.
    for (qsizetype At = qMax<qsizetype>(0, Lines.size() - ReasonLineCount); At < Lines.size(); ++At)
        Kept << CutLine(Lines.at(At), ReasonLineLength);
    return Kept.join(QLatin1Char('\n'));
}

namespace {

// The text between Marker and the next blank-led field ("time=00:00:04.50
// bitrate=..."), or between Marker and End when End is given.
QString FieldAfter(const QString &Line, const QString &Marker, const QString &End = {})
{
    const qsizetype At = Line.indexOf(Marker);
    if (At < 0)
        return {};
    const qsizetype From = At + Marker.size();
    qsizetype To = End.isEmpty() ? -1 : Line.indexOf(End, From);
    if (End.isEmpty()) {
        // The converter pads its numbers, so the blanks right after the marker are skipped first:
        // "size=     157kB time=" gives "157kB". The field then ends at the next blank or at the
        // line's end.
        To = From;
        while (To < Line.size() && Line.at(To) == QLatin1Char(' '))
            ++To;
        while (To < Line.size() && Line.at(To) != QLatin1Char(' '))
            ++To;
    }
    // To is negative only when End was given but not found; the result is then empty, as for a
    // missing marker.
    return To < 0 ? QString() : TrimControl(Line.mid(From, To - From));
}

} // namespace

std::optional<qint64> ParseWrittenBytes(const QString &Line)
{
    // Only a status line carries both fields; a "size=" on a line without "time=" is not taken as
    // progress.
    if (!Line.contains(QLatin1String("time=")))
        return std::nullopt;
    static const QRegularExpression Size(QStringLiteral("^(\\d+)(kB|KiB|B|MB|MiB)$"));
    const auto Match = Size.match(FieldAfter(Line, QStringLiteral("size=")));
    if (!Match.hasMatch())
        return std::nullopt;
    const QString Unit = Match.captured(2);
    // Both spellings count in steps of 1024: "157kB" gives 157 * 1024 = 160768 bytes.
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
    // The cause is sought at the line's end because a file name may stand in between, as in "Error
    // closing file out.mp3: No space left on device". It is only asked once the line's start has
    // shown a write error.
    const bool NoRoom = Line.endsWith(QLatin1String("No space left on device"))
        || Line.endsWith(QLatin1String("Disk quota exceeded"));
    return NoRoom ? OutputProblem::DiskFull : OutputProblem::WriteFailed;
}

RunFailure FailureIn(const QStringList &LastLines)
{
    // "[avi @ 0x55d0] Format avi detected only with low score of 1, misdetection
    // possible!": no format knew the bytes; the name's ending was all there was.
    static const QRegularExpression Guessed(QStringLiteral(
        "^\\[[\\w,]+ @ 0x[0-9a-f]+\\] Format [\\w,]+ detected only with low score of \\d+,"));
    static const QRegularExpression NoStream(
        QStringLiteral("^Output file #\\d+ does not contain any stream$"));
    // The source could not be opened; its name comes before the colon.
    const bool NotOpened = !LastLines.isEmpty()
        && LastLines.last().endsWith(QLatin1String(": Invalid data found when processing input"));
    // The first line that fits decides. A guessed format alone proves nothing, since such a file
    // may still be readable; it counts only when the last line says that the input could not be
    // opened. Write errors found by ProblemIn are passed over here.
    for (const QString &Line : LastLines) {
        if (ProblemIn(Line) == OutputProblem::FormatRefused
            || (NotOpened && Guessed.match(Line).hasMatch()))
            return RunFailure::NotAFormat;
        if (NoStream.match(Line).hasMatch())
            return RunFailure::NoSoundStream;
    }
    return RunFailure::Other;
}

bool IsEstimatedDuration(const QString &Line)
{
    return Line.contains(QLatin1String("Estimating duration from bitrate"));
}

// With 160768 bytes reported, 159745 on disk still pass and 159744, a full 1024 less, fall short.
bool ShortOfReported(qint64 OnDisk, qint64 Reported)
{
    // The converter rounds to whole kilobytes.
    return OnDisk + 1024 <= Reported;
}

bool SoundEndsEarly(double Reached, double Duration)
{
    const double Missing = Duration - Reached;
    // Both limits must be passed. Of 205 seconds, 21 missing is early and 20 is not; of 5 seconds,
    // 0.9 missing still passes although it is more than a tenth. The one-second limit decides
    // below a length of ten seconds, the tenth above it.
    return Missing > 1.0 && Missing > Duration / 10;
}

QString LengthText(double Seconds)
{
    // Rounding to tenths comes before the split, so that it carries over: 59.96 becomes 600 tenths
    // and shows as "1:00.0", not "0:60.0". Negative lengths show as zero.
    const qint64 Tenths = qMax<qint64>(0, qRound64(Seconds * 10));
    const qint64 Hours = Tenths / 36000;
    const qint64 Minutes = Tenths / 600 % 60;
    // 3723.4 seconds are 37234 tenths: 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 4
    // tenths, shown as "1:02:03.4".
    const QString Rest
        = QStringLiteral("%1.%2").arg(Tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(Tenths % 10);
    if (Hours > 0)
        return QStringLiteral("%1:%2:").arg(Hours).arg(Minutes, 2, 10, QLatin1Char('0')) + Rest;
    return QStringLiteral("%1:").arg(Minutes) + Rest;
}
