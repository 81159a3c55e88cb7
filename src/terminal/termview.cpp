/*
 * Turns the rows, counts and messages of a batch run into strings and bytes; nothing here writes
 * them out. For people, names and reasons go through Printable so they stay on one line; live rows
 * are then measured in columns, elided and padded before Redraw adds the cursor movement. For
 * programs, events are built as JSON objects and finished by EventLine. At the end of a run,
 * ExitStatus judges the counts, ExitStatusWritten corrects that for lost output, and EndOfRun
 * names the result from both. Only ProgressThrottle and OutputQueue keep state between calls: one
 * thins out progress by row, the other holds bytes until they are taken.
 */
#include "termview.h"

#include "batch.h"
#include "names.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The words of the terminal's lines, in the user's language.
struct Words {
    // Gives the free functions here a tr() with the context "Terminal". Translations are looked up
    // by that context, so renaming it loses them.
    Q_DECLARE_TR_FUNCTIONS(Terminal)
};

// One column per character, so ElideMiddle can use its size() as its width.
const QString Dots = QStringLiteral("...");
// Colour codes take no columns but do count in size(), so Bar adds them after working out its
// lengths.
const QString Green = QStringLiteral("\x1b[32m");
const QString Plain = QStringLiteral("\x1b[0m");

// Where each code point of Text begins, then Text.size(). A lone surrogate
// counts as one, so no text is ever lost or altered.
QList<qsizetype> CodePointStarts(const QString &Text)
{
    // For "a", a surrogate pair and "b" this gives 0, 1, 3, 4. The closing entry means there is
    // one more start than code points, and a cut after the last code point needs no special case.
    QList<qsizetype> Starts;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        Starts << I;
        if (Text.at(I).isHighSurrogate() && I + 1 < Text.size() && Text.at(I + 1).isLowSurrogate())
            ++I;
    }
    Starts << Text.size();
    return Starts;
}

// The columns a code point takes on a terminal: marks none, the wide East
// Asian characters and pictographs two, the rest one.
int ColumnsOf(char32_t Code)
{
    // U+200B, the zero width space, is a format character and not a mark, so it needs its own
    // test.
    if (QChar::isMark(Code) || Code == 0x200B)
        return 0;
    const auto In = [Code](char32_t From, char32_t To) { return Code >= From && Code <= To; };
    const bool Wide = In(0x1100, 0x115F) || In(0x2E80, 0x303E) || In(0x3041, 0x33FF)
        || In(0x3400, 0x4DBF) || In(0x4E00, 0x9FFF) || In(0xA000, 0xA4CF) || In(0xAC00, 0xD7A3)
        || In(0xF900, 0xFAFF) || In(0xFE30, 0xFE4F) || In(0xFF00, 0xFF60) || In(0xFFE0, 0xFFE6)
        || In(0x1F300, 0x1F64F) || In(0x1F900, 0x1F9FF) || In(0x20000, 0x3FFFD);
    return Wide ? 2 : 1;
}

// At must be a start from CodePointStarts; in the middle of a pair it would give the low half
// alone. A lone surrogate comes back as its own value and counts as one column.
char32_t CodeAt(const QString &Text, qsizetype At)
{
    const QChar C = Text.at(At);
    if (C.isHighSurrogate() && At + 1 < Text.size() && Text.at(At + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(C, Text.at(At + 1));
    return C.unicode();
}

QString Bar(int Percent, int Width, bool Color)
{
    // Two columns go to the brackets, so anything narrower than 3 has no room for the bar itself.
    if (Width < 3)
        return {};
    const int Inside = Width - 2;
    // Rounds down, so the bar is full only at 100. With Width 12 and 45 percent, 10 * 45 / 100
    // gives 4 '#' and 6 '-'.
    const int Filled = Inside * std::clamp(Percent, 0, 100) / 100;
    const QString Run(Filled, QLatin1Char('#'));
    return QLatin1Char('[') + (Color && Filled > 0 ? Green + Run + Plain : Run)
        + QString(Inside - Filled, QLatin1Char('-')) + QLatin1Char(']');
}

// The first of Candidates that fits in Width, else the last one elided.
QString Fitting(const QStringList &Candidates, int Width)
{
    // Candidates must run from the fullest to the shortest, since the first that fits wins, and
    // the list must not be empty because the last one is the fallback.
    for (const QString &Candidate : Candidates) {
        if (DisplayWidth(Candidate) <= Width)
            return Candidate;
    }
    return ElideMiddle(Candidates.last(), Width);
}

// The parts of a line, one after the other.
QString Joined(const QStringList &Parts)
{
    return Parts.join(Words::tr(", ", "between the parts of a line"));
}

QString TotalLine(const LiveState &State, int Width)
{
    const QString Done = Words::tr("%1/%2 done")
                             .arg(QString::number(State.Finished), QString::number(State.Total));
    const QString Elapsed = Words::tr("%1 elapsed").arg(ClockText(State.ElapsedMs / 1000));
    const std::optional<qint64> Left = SecondsLeft(State.ElapsedMs, State.Fraction);
    // Without an estimate the line falls back to the elapsed time, then to the count alone.
    if (!Left)
        return Fitting({Joined({Done, Elapsed}), Done}, Width);
    const QString About = Words::tr("about %1 left").arg(ClockText(*Left));
    // On a narrow terminal the time left matters more than the time gone.
    return Fitting({Joined({Done, Elapsed, About}), Joined({Done, About}), Done}, Width);
}

// A converter's message as one line: its non-empty lines joined by "; ".
QString OneLine(const QString &Text)
{
    // "Error\n\n  no audio \n" becomes "Error; no audio". This has to happen before Printable,
    // which would turn the line breaks into a visible "\n".
    QStringList Lines;
    for (const QString &Line : Text.split(QLatin1Char('\n'))) {
        if (!Line.trimmed().isEmpty())
            Lines << Line.trimmed();
    }
    return Lines.join(QStringLiteral("; "));
}

// The invisible marks that reorder the text around them: a name holding one
// could show a line that reads otherwise than it is ("3pm.exe" as "exe.mp3").
bool IsBidiControl(char16_t Code)
{
    return (Code >= 0x202a && Code <= 0x202e) || (Code >= 0x2066 && Code <= 0x2069)
        || Code == 0x200e || Code == 0x200f || Code == 0x061c;
}

// Names go out as people see them: JSON text must be valid Unicode, and the
// bytes of a name that is not UTF-8 are shown as U+FFFD.
QByteArray EventLine(QJsonObject Event)
{
    // Event is a copy, so the caller's object keeps its strings as they were. The compact form has
    // no line breaks of its own, which lets the '\n' below mark the end of an event.
    for (auto Value = Event.begin(); Value != Event.end(); ++Value)
        if (Value->isString())
            *Value = ShownName(Value->toString());
    return QJsonDocument(Event).toJson(QJsonDocument::Compact) + '\n';
}

// The three keys the row events share; callers insert the rest. QJsonObject keeps its keys sorted,
// so the order of insertion does not show in the line and readers must go by key.
QJsonObject RowEvent(const QString &Name, int Row, const QString &Source)
{
    return {{QStringLiteral("event"), Name},
            {QStringLiteral("row"), Row},
            {QStringLiteral("source"), Source}};
}

} // namespace

QString ElideMiddle(const QString &Text, int Width)
{
    if (DisplayWidth(Text) <= Width)
        return Text;
    // No room for any text beside the dots: a Width of 2 gives "..", and zero or less gives an
    // empty string.
    if (Width <= Dots.size())
        return Dots.left(std::max(Width, 0));
    const QList<qsizetype> Starts = CodePointStarts(Text);
    const int Count = int(Starts.size() - 1);
    // With Width 10, 7 columns are kept: up to 4 for the end and the rest for the start, so
    // "holiday-video.mp4" becomes "hol....mp4".
    const int Kept = Width - int(Dots.size());
    // The end first (it holds the extension), then the start in what is left.
    int Tail = 0, TailColumns = 0;
    // Walks backwards by code point. A wide character that would pass the limit ends the walk, and
    // the column it leaves unused goes to the start below.
    while (Tail < Count) {
        const int Next = ColumnsOf(CodeAt(Text, Starts.at(Count - Tail - 1)));
        if (TailColumns + Next > (Kept + 1) / 2)
            break;
        TailColumns += Next;
        ++Tail;
    }
    int Head = 0, HeadColumns = 0;
    // Stopping at Count - Tail keeps the two ends from overlapping. The result may be a column
    // short of Width when a wide character does not fit.
    while (Head < Count - Tail) {
        const int Next = ColumnsOf(CodeAt(Text, Starts.at(Head)));
        if (HeadColumns + Next > Kept - TailColumns)
            break;
        HeadColumns += Next;
        ++Head;
    }
    return Text.left(Starts.at(Head)) + Dots + Text.mid(Starts.at(Count - Tail));
}

int DisplayWidth(const QString &Text)
{
    const QList<qsizetype> Starts = CodePointStarts(Text);
    int Columns = 0;
    for (qsizetype I = 0; I + 1 < Starts.size(); ++I)
        Columns += ColumnsOf(CodeAt(Text, Starts.at(I)));
    return Columns;
}

QString Printable(const QString &Text)
{
    QString Shown;
    Shown.reserve(Text.size());
    for (qsizetype At = 0; At < Text.size(); ++At) {
        const QChar C = Text.at(At);
        const char16_t Code = C.unicode();
        // A byte of a name that is not UTF-8, as the name has it.
        if (const auto Byte = CarriedByteAt(Text, At)) {
            Shown += QStringLiteral("\\x%1").arg(int(*Byte), 2, 16, QLatin1Char('0'));
            continue;
        }
        // These code points lie above 0x20 and outside C1, so the test for ordinary characters
        // further down would let them through; this one must come first.
        if (IsBidiControl(Code)) {
            Shown += QStringLiteral("\\u{%1}").arg(
                QString::number(int(Code), 16).toUpper().rightJustified(4, u'0'));
            continue;
        }
        // Both halves of a surrogate pair pass here one after the other, so characters beyond
        // U+FFFF come out whole.
        if (Code >= 0x20 && Code != 0x7f && !(Code >= 0x80 && Code <= 0x9f)) {
            Shown += C;
            continue;
        }
        switch (Code) {
        case '\n':
            Shown += QStringLiteral("\\n");
            break;
        case '\t':
            Shown += QStringLiteral("\\t");
            break;
        case '\r':
            Shown += QStringLiteral("\\r");
            break;
        default:
            // An escape character, 0x1b, becomes the four characters "\x1b", which a terminal
            // shows instead of obeying.
            Shown += QStringLiteral("\\x%1").arg(int(Code), 2, 16, QLatin1Char('0'));
        }
    }
    return Shown;
}

QString BarText(int Percent, int Width)
{
    return Bar(Percent, Width, false);
}

QString ClockText(qint64 Seconds)
{
    const qint64 S = std::max<qint64>(Seconds, 0);
    const QLatin1Char Zero('0');
    // 3599 gives "59:59" and 3600 gives "1:00:00"; the leading part is never padded.
    if (S < 3600)
        return QStringLiteral("%1:%2").arg(S / 60).arg(S % 60, 2, 10, Zero);
    return QStringLiteral("%1:%2:%3")
        .arg(S / 3600)
        .arg(S / 60 % 60, 2, 10, Zero)
        .arg(S % 60, 2, 10, Zero);
}

std::optional<qint64> SecondsLeft(qint64 ElapsedMs, double Fraction)
{
    // Written so that NaN is too early too.
    if (!(Fraction >= 0.01) || ElapsedMs < 2000)
        return std::nullopt;
    // A fraction above 1 would make the time left negative. The lower bound checked above also
    // keeps the division away from zero.
    const double Done = std::min(Fraction, 1.0);
    // The rest is assumed to go at the average speed so far: 60000 ms at 0.25 gives 60000 * 0.75 /
    // 0.25 / 1000, or 180 seconds.
    return std::llround(double(ElapsedMs) * (1 - Done) / Done / 1000);
}

QStringList LiveLines(const LiveState &State, int Width, bool Color)
{
    const int Columns = std::max(Width, NarrowestLiveView);
    // "  " before the name, a blank either side of the bar, "100%".
    const int Fixed = 2 + 1 + 1 + 4;
    // A third of the free columns goes to the bar. At 80 columns that is 24, leaving 48 for the
    // name; at the minimum of 30 it is 7 and 15, and the parts add up to exactly 30.
    const int BarWidth = std::clamp((Columns - Fixed) / 3, 7, 32);
    const int NameRoom = Columns - Fixed - BarWidth;

    // Names are prepared in a first pass because the padding depends on the widest of them. The
    // bars line up just after that name, not at the full NameRoom.
    QStringList Names;
    int NameColumn = 0;
    for (const LiveRow &Row : State.Running) {
        // Escaping comes before eliding, since it makes text longer: one control character can
        // turn into four columns.
        Names << ElideMiddle(Printable(Row.Name), NameRoom);
        NameColumn = std::max(NameColumn, DisplayWidth(Names.last()));
    }
    QStringList Lines;
    for (qsizetype I = 0; I < State.Running.size(); ++I) {
        const int Percent = std::clamp(State.Running.at(I).Percent, 0, 100);
        // Padding is counted in columns, not characters, or names with wide characters would push
        // their bars out of line. It cannot be negative, as NameColumn is the largest width.
        Lines << QStringLiteral("  ") + Names.at(I)
                + QString(NameColumn - DisplayWidth(Names.at(I)), QLatin1Char(' '))
                + QLatin1Char(' ') + Bar(Percent, BarWidth, Color) + QLatin1Char(' ')
                + (QString::number(Percent) + QLatin1Char('%')).rightJustified(4);
    }
    Lines << TotalLine(State, Columns);
    return Lines;
}

QString Redraw(int PreviousLines, const QStringList &Lines)
{
    QString Text;
    // Each drawing ends with a line break, so the cursor rests one row below the last line and
    // going up PreviousLines rows reaches the first. This holds only if no line wraps. Zero must
    // be skipped because terminals take a count of 0 as 1.
    if (PreviousLines > 0)
        Text += QStringLiteral("\x1b[%1A\r").arg(PreviousLines);
    for (const QString &Line : Lines)
        Text += QStringLiteral("\x1b[2K") + Line + QLatin1Char('\n');
    // Going from four lines to two leaves two old rows below the cursor; this erases them.
    if (PreviousLines > 0)
        Text += QStringLiteral("\x1b[J");
    return Text;
}

QString ClearLines(int PreviousLines)
{
    // Returns nothing for zero, as a count of 0 would still move the cursor up a row and erase a
    // line that is not part of the view.
    if (PreviousLines <= 0)
        return {};
    return QStringLiteral("\x1b[%1A\r\x1b[J").arg(PreviousLines);
}

QString DoneLine(const QString &Source, const QString &Mp3, const QString &Warning, int Chapters)
{
    const QString Said = OneLine(Warning);
    // A folder of chapters ends in a separator, as folders are written.
    const QString Made = Chapters > 0
        ? Mp3 + QDir::separator() + Words::tr(" (%n chapters)", nullptr, Chapters)
        : Mp3;
    // Printable runs over the finished sentence, so names, folder and warning are all escaped in
    // one go.
    return Printable(Words::tr("converted %1 -> %2").arg(Source, Made)
                     + (Said.isEmpty() ? QString() : Words::tr(" (%1)").arg(Said)));
}

QString FailedLine(const QString &Source, const QString &Reason)
{
    // A reason made of blank lines only counts as none, and the line then ends after the name
    // without a colon.
    const QString Said = OneLine(Reason);
    return Printable(Said.isEmpty() ? Words::tr("failed %1").arg(Source)
                                    : Words::tr("failed %1: %2").arg(Source, Said));
}

QString AlreadyThereLine(const QString &Source, const QString &Mp3)
{
    return Printable(Words::tr("already there %1 -> %2").arg(Source, Mp3));
}

QString SkippedLine(const SkippedArgument &Skipped)
{
    return Printable(Words::tr("skipped %1: %2").arg(Skipped.Argument, SkipReason(Skipped.What)));
}

QString SummaryLine(const RunCounts &Counts, qint64 ElapsedMs, const QString &OutputDir,
                    bool Interrupted)
{
    // Videos already there count towards the total. CutShort does not, being part of Converted,
    // and neither does Skipped, which counts arguments and not rows: 18 converted, 2 failed and 1
    // skipped reads "18 of 20 converted".
    const int Files = Counts.Converted + Counts.AlreadyThere + Counts.Failed + Counts.Cancelled;
    // %n is filled by tr() and picks the plural form from the total; %1 is left for arg().
    QString Converted
        = Words::tr("%1 of %n converted", nullptr, Files).arg(QString::number(Counts.Converted));
    if (Counts.CutShort > 0)
        Converted += Words::tr(" (%n cut short)", nullptr, Counts.CutShort);
    QStringList Parts {Converted};
    if (Counts.AlreadyThere > 0)
        Parts << Words::tr("%n already there", nullptr, Counts.AlreadyThere);
    if (Counts.Failed > 0)
        Parts << Words::tr("%n failed", nullptr, Counts.Failed);
    if (Counts.Cancelled > 0)
        Parts << Words::tr("%n cancelled", nullptr, Counts.Cancelled);
    if (Counts.Skipped > 0)
        Parts << Words::tr("%n skipped", nullptr, Counts.Skipped);
    Parts << Words::tr("in %1").arg(ClockText(ElapsedMs / 1000));
    QString Line = Joined(Parts);
    // OutputDir is empty when the MP3s go beside their videos, and then there is no single folder
    // to name.
    if (Counts.Converted > 0 && !OutputDir.isEmpty())
        Line += Words::tr("; MP3s in %1").arg(Printable(OutputDir));
    return Interrupted ? Words::tr("Stopped: %1").arg(Line) : Line;
}

int ExitStatus(const RunCounts &Counts, bool Interrupted)
{
    // The order of these tests decides the status: an interruption outweighs whatever the counts
    // say.
    if (Interrupted)
        return ExitInterrupted;
    // Skipped is left out on purpose: three skipped arguments and no rows give ExitRefused, while
    // five converted and one skipped give ExitSomeFailed. A run whose MP3s were all there already
    // is a success.
    if (Counts.Converted == 0 && Counts.AlreadyThere == 0 && Counts.Failed == 0
        && Counts.Cancelled == 0)
        return ExitRefused;
    if (Counts.Failed > 0 || Counts.Cancelled > 0 || Counts.Skipped > 0)
        return ExitSomeFailed;
    return ExitAllConverted;
}

int ExitStatusWritten(int Code, bool LinesLost)
{
    // Only a success is changed; the other codes already report a problem and say more about it.
    return LinesLost && Code == ExitAllConverted ? ExitSomeFailed : Code;
}

QByteArray SkippedEvent(const SkippedArgument &Skipped)
{
    // Code and reason do not follow the user's language, unlike SkippedLine, so scripts can match
    // on them.
    return EventLine({{QStringLiteral("event"), QStringLiteral("skipped")},
                      {QStringLiteral("argument"), Skipped.Argument},
                      {QStringLiteral("code"), SkipCode(Skipped.What)},
                      {QStringLiteral("reason"), SkipReason(Skipped.What, Wording::English)}});
}

QByteArray StartedEvent(int Row, const QString &Source, const QString &Target)
{
    QJsonObject Event = RowEvent(QStringLiteral("started"), Row, Source);
    Event.insert(QStringLiteral("target"), Target);
    return EventLine(Event);
}

QByteArray ProgressEvent(int Row, const QString &Source, int Percent)
{
    QJsonObject Event = RowEvent(QStringLiteral("progress"), Row, Source);
    Event.insert(QStringLiteral("percent"), Percent);
    return EventLine(Event);
}

QByteArray DoneEvent(int Row, const QString &Source, const QString &Mp3, const RowNotes &Warning,
                     const HowMade &Made)
{
    QJsonObject Event = RowEvent(QStringLiteral("done"), Row, Source);
    // Without chapters Mp3 is the file itself; with them it is the folder, and the names in
    // Made.Chapters are joined to it.
    if (Made.Chapters.isEmpty()) {
        Event.insert(QStringLiteral("mp3"), Mp3);
    } else {
        // The folder and its MP3s, the first also as "mp3" for readers that want one file.
        QStringList Paths;
        for (const QString &Name : Made.Chapters)
            Paths << QDir(Mp3).filePath(Name);
        Event.insert(QStringLiteral("mp3"), Paths.first());
        Event.insert(QStringLiteral("folder"), Mp3);
        Event.insert(QStringLiteral("chapters"), QJsonArray::fromStringList(Paths));
    }
    Event.insert(QStringLiteral("pieces"), Made.Pieces);
    // "joined" appears only as false, together with its reason; readers must take its absence as
    // nothing to report.
    if (!Made.JoinFailure.isEmpty()) {
        Event.insert(QStringLiteral("joined"), false);
        Event.insert(QStringLiteral("join_failure"), Made.JoinFailure);
    }
    // Copied has three states: unset writes no key, true writes "copied" alone, and false adds the
    // code that says why.
    if (Made.Copied) {
        Event.insert(QStringLiteral("copied"), *Made.Copied);
        if (!*Made.Copied)
            Event.insert(QStringLiteral("copy_code"), Made.NotCopied);
    }
    if (!Warning.isEmpty()) {
        Event.insert(QStringLiteral("warning"), NotesText(Warning, Wording::English));
        // The codes keep the order of the notes.
        QStringList Codes;
        for (const RowReason &Note : Warning)
            Codes << ReasonCode(Note);
        Event.insert(QStringLiteral("warning_codes"), QJsonArray::fromStringList(Codes));
    }
    return EventLine(Event);
}

QByteArray FailedEvent(int Row, const QString &Source, const RowReason &Reason)
{
    QJsonObject Event = RowEvent(QStringLiteral("failed"), Row, Source);
    Event.insert(QStringLiteral("code"), ReasonCode(Reason));
    Event.insert(QStringLiteral("reason"), ReasonText(Reason, Wording::English));
    return EventLine(Event);
}

QByteArray ExistsEvent(int Row, const QString &Source, const QString &Mp3)
{
    QJsonObject Event = RowEvent(QStringLiteral("exists"), Row, Source);
    Event.insert(QStringLiteral("mp3"), Mp3);
    return EventLine(Event);
}

QByteArray DroppedEvent(int Count)
{
    return EventLine({{QStringLiteral("event"), QStringLiteral("dropped")},
                      {QStringLiteral("progress"), Count}});
}

QString DroppedLine(int Count)
{
    return Words::tr("%n progress update(s) not shown: the output was not read in time", nullptr,
                     Count);
}

RunEnd EndOfRun(const RunCounts &Counts, bool Interrupted, int ExitCode)
{
    const auto End = [](RunCode What) {
        return RunEnd {RunCodeName(What), RunCodeText(What, Wording::English)};
    };
    // Checked before the exit status, as in ExitStatus, so both agree on an interrupted run.
    if (Interrupted)
        return End(RunCode::Interrupted);
    switch (ExitCode) {
    case ExitAllConverted:
        return End(RunCode::Done);
    case ExitRefused: {
        const StartRefusal Nothing {StartRefusal::NothingToDo, {}};
        return {RefusalCode(Nothing), RefusalSentence(Nothing, Wording::English)};
    }
    default:
        break;
    }
    // ExitSomeFailed has two causes. If the counts alone would give success, as with three
    // converted and nothing else, the status can only have been raised by ExitStatusWritten for
    // lost lines. ExitCode must therefore be the corrected one.
    if (ExitStatus(Counts, false) == ExitAllConverted)
        return End(RunCode::OutputLost);
    return End(RunCode::SomeFailed);
}

QByteArray FinishedEvent(const RunCounts &Counts, bool Interrupted, int ExitCode,
                         const QString &OutputDir, const RunEnd &End)
{
    // End is passed in rather than worked out here, so a run refused before it had a batch can
    // give its own code and reason.
    return EventLine({{QStringLiteral("event"), QStringLiteral("finished")},
                      {QStringLiteral("converted"), Counts.Converted},
                      {QStringLiteral("cut_short"), Counts.CutShort},
                      {QStringLiteral("failed"), Counts.Failed},
                      {QStringLiteral("cancelled"), Counts.Cancelled},
                      {QStringLiteral("skipped"), Counts.Skipped},
                      {QStringLiteral("already_there"), Counts.AlreadyThere},
                      {QStringLiteral("interrupted"), Interrupted},
                      {QStringLiteral("exit"), ExitCode},
                      {QStringLiteral("output"), OutputDir},
                      {QStringLiteral("code"), End.Code},
                      {QStringLiteral("reason"), End.Reason}});
}

ProgressThrottle::ProgressThrottle(qint64 IntervalMs)
    : IntervalMs(IntervalMs)
{ }

bool ProgressThrottle::ShouldSend(int Row, int Percent, qint64 NowMs)
{
    const auto Last = LastSent.constFind(Row);
    if (Last != LastSent.constEnd()) {
        // Comes before the exception for 100, so a repeated 100 is held back too.
        if (Last->Percent == Percent)
            return false;
        // With 250 ms and 10 percent sent at 1000, 11 percent at 1100 is refused and 12 percent at
        // 1250 goes out.
        if (Percent != 100 && NowMs - Last->AtMs < IntervalMs)
            return false;
    }
    // Only what is let through is recorded. Recording refusals as well would keep moving the
    // interval forward, and a row reporting quickly might not be heard until 100.
    LastSent.insert(Row, {Percent, NowMs});
    return true;
}

void ProgressThrottle::Forget(int Row)
{
    // With no record left, ShouldSend treats the row as new, even if it starts again at the
    // percent last sent.
    LastSent.remove(Row);
}

OutputQueue::OutputQueue(qsizetype Room)
    : Room(Room)
{ }

bool OutputQueue::Push(const QByteArray &Bytes, bool Droppable)
{
    // Room is tested before adding, so one droppable entry may carry Waiting past the limit; the
    // ones after it are refused until enough has been taken.
    if (Droppable && !HasRoom())
        return false;
    // Empty input is accepted but not stored, so a line in the queue has at least one byte left
    // and Next() is empty only when the queue is.
    if (!Bytes.isEmpty()) {
        Lines.push_back(Bytes);
        Waiting += Bytes.size();
    }
    return true;
}

QByteArrayView OutputQueue::Next() const
{
    // The view points into the front line's own bytes. It must not be used once Taken has removed
    // that line or Clear has been called.
    return Lines.empty() ? QByteArrayView() : QByteArrayView(Lines.front()).sliced(FirstTaken);
}

void OutputQueue::Taken(qsizetype Bytes)
{
    // A write may end inside a line or span several. With lines of 10 and 5 bytes, taking 12
    // removes the first, sets FirstTaken to 2 and leaves Waiting at 3. A count beyond what is
    // queued stops at the empty queue.
    while (Bytes > 0 && !Lines.empty()) {
        const qsizetype Part = std::min(Bytes, Lines.front().size() - FirstTaken);
        FirstTaken += Part;
        Waiting -= Part;
        Bytes -= Part;
        if (FirstTaken == Lines.front().size()) {
            Lines.pop_front();
            FirstTaken = 0;
        }
    }
}

void OutputQueue::Clear()
{
    // The three are reset together: an old FirstTaken would cut into the next line pushed, and an
    // old Waiting would keep refusing droppable ones.
    Lines.clear();
    FirstTaken = 0;
    Waiting = 0;
}
