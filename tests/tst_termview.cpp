// What the terminal mode prints: the live view, the lines of finished files,
// the summary, the exit status and the JSON events.

#include "names.h"
#include "termview.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Outside the first plane: two UTF-16 units, one character.
const QString Note = QString::fromUtf8("\xf0\x9f\x8e\xb5");

// Text is taken by value, so the caller's line stays as it was and the stripped copy is returned.
// The colour tests use it to compare a coloured line with the plain one.
QString WithoutEscapes(QString Text)
{
    // Matches ESC, "[", any digits and semicolons, then one letter, so both "\x1b[32m" and
    // "\x1b[2K" go. Being static, the pattern is compiled once and not on each call.
    static const QRegularExpression Escape(QStringLiteral("\x1b\\[[0-9;]*[A-Za-z]"));
    return Text.remove(Escape);
}

// A terminal that understands just what the view writes, to see what the
// screen holds afterwards.
struct Screen {
    // Starts with one empty row because Play and Apply index Rows[Row] without a check. The rule
    // that Row stays below Rows.size() is kept in three places: a new line appends a row when
    // needed, "A" stops at 0, and "J" keeps the cursor's own row.
    QStringList Rows {QString()};
    int Row = 0;
    int Column = 0;
    // Letters of sequences that Apply has no branch for. redrawInPlace expects this to be empty at
    // the end, so a sequence the screen doesn't model fails the test instead of being ignored.
    QStringList Unknown;

    // The cursor and the rows carry over from one call to the next, so a test can play several
    // writes one after another as a terminal would receive them.
    void Play(const QString &Text)
    {
        // Takes at most one number, captured apart from the letter. A sequence with several, such
        // as "\x1b[1;32m", doesn't match and would land in the row as plain characters, where a
        // comparison of rows shows it.
        static const QRegularExpression Sequence(QStringLiteral("\x1b\\[(\\d*)([A-Za-z])"));
        for (qsizetype I = 0; I < Text.size();) {
            // The match has to begin exactly at I. Without the anchor the search would run ahead
            // to a later sequence and apply it before the text in front of it was written.
            const QRegularExpressionMatch Match
                = Sequence.match(Text, I, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
            if (Match.hasMatch()) {
                // A sequence without a number captures an empty string, which toInt() turns into
                // 0. That is why Apply tests "J" against 0 for "\x1b[J".
                Apply(Match.captured(2), Match.captured(1).toInt());
                I += Match.capturedLength();
                continue;
            }
            // One UTF-16 unit is one cell here, so a pictograph would take two. The names played
            // in redrawInPlace are plain ASCII.
            const QChar C = Text.at(I++);
            if (C == QLatin1Char('\r')) {
                Column = 0;
            } else if (C == QLatin1Char('\n')) {
                // A new line also goes back to the first column, and moves down into an existing
                // row before it adds one. Rows below the cursor therefore keep their old text
                // until something erases or overwrites it.
                Column = 0;
                if (++Row == Rows.size())
                    Rows << QString();
            } else {
                // Pads with spaces when the cursor stands beyond the end of the row, then
                // overwrites one cell, or appends when Column equals the length. Text to the right
                // stays: "x" written at column 0 over "abc" leaves "xbc", so a redraw that forgets
                // to erase shows up in the rows.
                QString &Line = Rows[Row];
                Line = Line.leftJustified(Column);
                Line.replace(Column++, 1, C);
            }
        }
    }

    // Count is 0 when the sequence had no number. None of the branches changes Column, so text
    // that should start at the left edge needs a carriage return or a new line as well.
    void Apply(const QString &Code, int Count)
    {
        if (Code == QLatin1String("A")) {
            // Stops at the top row, as a terminal does, which also keeps the index valid.
            Row = std::max(0, Row - Count);
        } else if (Code == QLatin1String("K") && Count == 2) {
            Rows[Row].clear();
        } else if (Code == QLatin1String("J") && Count == 0) {
            // Erases from the cursor to the end of the screen: the rest of this row, then the rows
            // below. With "abc" and the cursor in column 1, "a" is left.
            Rows[Row].truncate(Column);
            Rows = Rows.mid(0, Row + 1);
        } else if (Code != QLatin1String("m")) {
            // Colours ("m") are passed over because the rows hold characters alone.
            Unknown << Code;
        }
    }
};

// One call of ShouldSend and the answer expected from it. The steps of a list run in order on a
// single throttle, so an answer depends on the steps before it, and NowMs is a made-up clock that
// lets the test run without waiting.
struct ThrottleStep {
    int Row;
    int Percent;
    qint64 NowMs;
    bool Sent;
};

// "event code" for each code the program gives, once each.
QStringList CodesOfTheProgram()
{
    // Two entries with the same event and code are folded into one, because the documents are
    // expected to name each pair once.
    QStringList Codes;
    for (const JsonCode &Each : JsonCodes())
        if (!Codes.contains(Each.Event + ' ' + Each.Code))
            Codes << Each.Event + ' ' + Each.Code;
    // Sorted to compare equal, as a list, to the keys of the manual's QMap, which come in
    // ascending order, and to the sorted list from the docs.
    Codes.sort();
    return Codes;
}

// A file that can't be opened gives an empty list. No codes are then found in it, and
// everyCodeIsDocumented fails on the comparison rather than passing quietly.
QStringList LinesOf(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(File.readAll()).split('\n');
}

// The manual page's JSON CODES: "event code" and the words after it, its
// roff escapes undone.
QMap<QString, QString> CodesOfTheManual(const QStringList &Lines)
{
    // A map, so that its keys come out sorted whatever the order of the sections in the manual
    // page.
    QMap<QString, QString> Codes;
    const auto Plain = [](QString Text) { return Text.replace("\\-", "-").replace("\\(dq", "\""); };
    // Without the heading indexOf gives -1, the loop's ++At makes that 0, and the test At > 0 ends
    // it at once with an empty map. With the heading found, At is at least 1, so Lines[At - 1]
    // below is in range.
    qsizetype At = Lines.indexOf(".SH JSON CODES");
    QString Event, Code;
    for (++At; At > 0 && At < Lines.size() && !Lines[At].startsWith(".SH "); ++At) {
        // A ".SS" line sets the event from its first word, and a ".B" line straight after ".TP"
        // opens a code: ".SS failed" and later ".B no\-sound" give "failed no-sound". A ".B"
        // elsewhere is no code. Lines without a leading dot are joined with single spaces, so
        // where the manual page breaks its lines makes no difference to the search for a reason.
        const QString &Line = Lines[At];
        if (Line.startsWith(".SS "))
            Event = Line.mid(4).section(' ', 0, 0);
        else if (Line.startsWith(".B ") && Lines[At - 1] == ".TP")
            Codes.insert(Code = Event + ' ' + Plain(Line.mid(3)), QString());
        else if (!Line.startsWith('.') && !Code.isEmpty())
            Codes[Code] = (Codes[Code] + ' ' + Plain(Line)).trimmed();
    }
    return Codes;
}

// The docs' table of the codes, in whichever of them holds its heading:
// "event code" for each code in a row, an empty event cell going on with
// the one above.
QStringList CodesOfTheDocs()
{
    const QDir Docs(TUNELIFT_SOURCE_DIR "/docs");
    // README.md is looked at first, then the files of docs in order of name. The first one that
    // holds the heading decides the result, and later ones aren't read.
    QStringList Files = {TUNELIFT_SOURCE_DIR "/README.md"};
    for (const QString &Name : Docs.entryList({"*.md"}, QDir::Files, QDir::Name))
        Files << Docs.filePath(Name);
    static const QRegularExpression Heading("^#+ The codes of `--json`$");
    static const QRegularExpression Quoted("`([^`]+)`");
    for (const QString &File : Files) {
        const QStringList Lines = LinesOf(File);
        // Given a regular expression, indexOf wants the whole line to match, so a mention of the
        // heading inside a sentence doesn't count.
        qsizetype At = Lines.indexOf(Heading);
        if (At < 0)
            continue;
        // Steps over the heading and any text between it and the table. If no table follows, At
        // ends at Lines.size() and the loop below does nothing.
        while (++At < Lines.size() && !Lines[At].startsWith('|'))
            ;
        QStringList Codes;
        // Kept outside the row loop so that a row with an empty first cell still belongs to the
        // event above it.
        QString Event;
        // The header row and the one under it first.
        for (At += 2; At < Lines.size() && Lines[At].startsWith('|'); ++At) {
            // A row begins with "|", so the first piece is empty: "| `failed` | `no-sound` |" has
            // the event in piece 1 and the codes in piece 2. value() gives an empty string for a
            // row with too few cells, where an index would be out of range.
            const QStringList Cells = Lines[At].split('|');
            if (const auto First = Quoted.match(Cells.value(1)); First.hasMatch())
                Event = First.captured(1);
            // One cell may quote several codes, and each becomes an entry of its own under the
            // current event.
            for (auto Code = Quoted.globalMatch(Cells.value(2)); Code.hasNext();)
                Codes << Event + ' ' + Code.next().captured(1);
        }
        // Repeats are kept, unlike in CodesOfTheProgram, so a code listed twice in the table makes
        // the comparison fail.
        Codes.sort();
        return Codes;
    }
    return {};
}

} // namespace

// Lets these types be columns of a test table: addColumn, newRow and QFETCH carry them as Qt meta
// types.
Q_DECLARE_METATYPE(RunCounts)
Q_DECLARE_METATYPE(QList<ThrottleStep>)

class TermViewTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests. It calls a slot ending in _data first to fill the
    // table, then the slot of the same name once for each row, so the two names have to change
    // together.
    void elideMiddle_data();
    void elideMiddle();
    void barText_data();
    void barText();
    void clockText_data();
    void clockText();
    void secondsLeft_data();
    void secondsLeft();
    void liveLinesFitTheWidth_data();
    void liveLinesFitTheWidth();
    void liveLinesLayout();
    void liveLinesColour();
    void totalLine_data();
    void totalLine();
    void redrawSequences_data();
    void redrawSequences();
    void redrawInPlace();
    void finishedFileLines_data();
    void finishedFileLines();
    void summaryLine_data();
    void summaryLine();
    void exitStatus_data();
    void exitStatus();
    void jsonEvents_data();
    void jsonEvents();
    void progressThrottle_data();
    void progressThrottle();
    void progressThrottleForgetsARow();
    void printable_data();
    void printable();
    void exitStatusWithLinesLost_data();
    void exitStatusWithLinesLost();
    void outputQueueDropsUpdatesOnly();
    void everyCodeIsDocumented();
};

// The width counts screen columns. The dots take three, and what is left is split between the
// front and the end of the name, with the odd column going to the end, where the extension is.
void TermViewTest::elideMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("elided");
    QTest::newRow("short") << "clip.mp4" << 20 << "clip.mp4";
    QTest::newRow("exact fit") << "clip.mp4" << 8 << "clip.mp4";
    // 7 - 3 leaves 4 columns, two for each side. In the next row 8 - 3 leaves 5, so the front
    // keeps 2 and the end 3.
    QTest::newRow("long") << "abcdefghij" << 7 << "ab...ij";
    QTest::newRow("the end keeps more") << "abcdefghij" << 8 << "ab...hij";
    // Up to width 3 there is no room for any of the name, so just as many dots as fit are shown.
    // At 4 the one spare column goes to the end, which gives "...j".
    QTest::newRow("width 0") << "abcdefghij" << 0 << "";
    QTest::newRow("width 1") << "abcdefghij" << 1 << ".";
    QTest::newRow("width 2") << "abcdefghij" << 2 << "..";
    QTest::newRow("width 3") << "abcdefghij" << 3 << "...";
    QTest::newRow("width 4") << "abcdefghij" << 4 << "...j";
    QTest::newRow("negative width") << "abc" << -1 << "";
    QTest::newRow("empty") << "" << 0 << "";
    // 16 characters into 14 columns: 11 are left beside the dots, 5 for "Été c" and 6 for
    // "nï.MP4". Counting UTF-8 bytes would cut elsewhere, since the accented letters take two
    // bytes each.
    QTest::newRow("non-ASCII") << QString::fromUtf8("Été clip ünï.MP4") << 14
                               << QString::fromUtf8("Été c...nï.MP4");
    // A pictograph is one surrogate pair and two columns.
    QTest::newRow("pairs fit by their columns") << Note.repeated(5) << 10 << Note.repeated(5);
    // 10 columns into 7 leaves 2 for each side, exactly one pictograph. A cut by single UTF-16
    // units could split a pair.
    QTest::newRow("pairs at both cuts") << Note + "abcdef" + Note << 7 << Note + "..." + Note;
    // 12 - 3 leaves 9: 4 for the front, which is two characters, and 5 for the end. ".mp4" uses 4
    // of those and the next character needs 2, so one column stays unused and the result is 11
    // wide.
    QTest::newRow("wide characters take two columns")
        << QString::fromUtf8("日本語のファイル名.mp4") << 12 << QString::fromUtf8("日本....mp4");
    // 6 - 3 leaves 3: 1 for the front, too little for any of these characters, and 2 for the end,
    // which holds one.
    QTest::newRow("a wide character never half fits")
        << QString::fromUtf8("日本語のファイル") << 6 << QString::fromUtf8("...ル");
    // Half a pair with no partner counts as one column and is neither dropped nor joined to the
    // "a" after it.
    QTest::newRow("a lone surrogate stays as it is")
        << QString(QChar(0xd83c)) + "abcdefgh" << 7 << QString(QChar(0xd83c)) + "a...gh";
}

void TermViewTest::printable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QString::fromUtf8("Été clip.mp4")
                           << QString::fromUtf8("Été clip.mp4");
    QTest::newRow("a new line cannot forge a line") << "a\nconverted fake -> x.mp4"
                                                    << "a\\nconverted fake -> x.mp4";
    QTest::newRow("escape sequences stay text") << "\x1b[31mred"
                                                << "\\x1b[31mred";
    QTest::newRow("tab and carriage return") << "a\tb\rc"
                                             << "a\\tb\\rc";
    // U+009B alone means the same to some terminals as ESC followed by "[", so escaping ESC by
    // itself would not be enough.
    QTest::newRow("DEL and C1") << QString("a") + QChar(0x7f) + QChar(0x9b) + "b"
                                << "a\\x7f\\x9bb";
    QTest::newRow("both ends of C1, and the first character after")
        << QString(QChar(0x80)) + QChar(0x9f) + QChar(0xa0) << QString("\\x80\\x9f") + QChar(0xa0);
    // "clip\u202E4pm.mp3" would read as "clip3pm.mp4" on a terminal.
    QTest::newRow("a right-to-left override") << QString("clip") + QChar(0x202e) + "4pm.mp3"
                                              << "clip\\u{202E}4pm.mp3";
    // Together with U+202E in the row above, these include both ends of the runs U+202A to U+202E
    // and U+2066 to U+2069.
    QTest::newRow("every mark that reorders text")
        << QString::fromUtf16(u"\u061c\u200e\u200f\u202a\u202d\u2066\u2069")
        << "\\u{061C}\\u{200E}\\u{200F}\\u{202A}\\u{202D}\\u{2066}\\u{2069}";
    // 0xFC and 0xFF can't be decoded as UTF-8 here, yet each is still shown with its own value, so
    // two names that differ in such a byte stay apart on screen.
    QTest::newRow("bytes of a name that are not UTF-8") << NameFromSystem("M\xfc"
                                                                          "nchen\xff.mp4")
                                                        << "M\\xfcnchen\\xff.mp4";
    // The characters just outside the escaped ranges: U+200D lies before U+200E, U+2029 before
    // U+202A, U+202F after U+202E, and U+2065 and U+206A on either side of U+2066 to U+2069. A
    // range one too wide fails here.
    QTest::newRow("their neighbours stay") << QString::fromUtf16(u"\u200d\u2029\u202f\u2065\u206a")
                                           << QString::fromUtf16(u"\u200d\u2029\u202f\u2065\u206a");
}

void TermViewTest::printable()
{
    QFETCH(QString, text);
    QTEST(Printable(text), "shown");
    // Every line for people goes through it.
    QVERIFY(!DoneLine(text, "/o/x.mp3", {}).contains(QChar(0x1b)));
    // FailedLine returns its text without a closing new line, so one found here would have come
    // from the name.
    QCOMPARE(FailedLine(text, "why").count('\n'), 0);
}

void TermViewTest::elideMiddle()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QTEST(ElideMiddle(text, width), "elided");
}

// The width includes the two brackets, so 12 leaves 10 cells. The filled part is rounded down: 45%
// of 10 is 4.5 and fills 4, and 99% fills 9, which keeps a full bar for 100%.
void TermViewTest::barText_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("bar");
    QTest::newRow("empty") << 0 << 12 << "[----------]";
    QTest::newRow("part") << 45 << 12 << "[####------]";
    QTest::newRow("not full before 100") << 99 << 12 << "[#########-]";
    QTest::newRow("full") << 100 << 12 << "[##########]";
    // Values outside 0 to 100 are drawn as the nearer end, so the bar keeps its width.
    QTest::newRow("above 100") << 150 << 12 << "[##########]";
    QTest::newRow("below 0") << -5 << 12 << "[----------]";
    // Three columns hold one cell between the brackets. With less there is no bar at all, and the
    // result is an empty string.
    QTest::newRow("narrowest") << 100 << 3 << "[#]";
    QTest::newRow("too narrow") << 50 << 2 << "";
    QTest::newRow("negative width") << 50 << -4 << "";
}

void TermViewTest::barText()
{
    QFETCH(int, percent);
    QFETCH(int, width);
    QTEST(BarText(percent, width), "bar");
}

// Hours appear from 3600 seconds on, and then the minutes get two digits: 3723 is 3600 + 2 * 60 +
// 3, so "1:02:03". The first number is never padded, and hours run on past 99.
void TermViewTest::clockText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    QTest::newRow("seconds") << qint64(7) << "0:07";
    QTest::newRow("a minute") << qint64(60) << "1:00";
    QTest::newRow("minutes") << qint64(754) << "12:34";
    QTest::newRow("just under an hour") << qint64(3599) << "59:59";
    QTest::newRow("an hour") << qint64(3600) << "1:00:00";
    QTest::newRow("hours") << qint64(3723) << "1:02:03";
    QTest::newRow("a hundred hours") << qint64(360000) << "100:00:00";
    QTest::newRow("negative") << qint64(-5) << "0:00";
}

void TermViewTest::clockText()
{
    QFETCH(qint64, seconds);
    QTEST(ClockText(seconds), "text");
}

// The estimate takes the rest to go at the speed so far: elapsed * (1 - fraction) / fraction. 42 s
// at 0.25 gives 42 * 0.75 / 0.25 = 126 s, and 10 s at 0.3 gives 23.3, rounded to 23. Where known
// is false the last column isn't looked at.
void TermViewTest::secondsLeft_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("known");
    QTest::addColumn<qint64>("left");
    QTest::newRow("half way") << qint64(10000) << 0.5 << true << qint64(10);
    QTest::newRow("a quarter") << qint64(42000) << 0.25 << true << qint64(126);
    QTest::newRow("rounded") << qint64(10000) << 0.3 << true << qint64(23);
    // The next four rows pin both thresholds from each side: an estimate needs at least 2000 ms
    // gone and at least 1% done.
    QTest::newRow("under 2 s") << qint64(1999) << 0.5 << false << qint64(0);
    QTest::newRow("2 s") << qint64(2000) << 0.5 << true << qint64(2);
    QTest::newRow("under 1%") << qint64(60000) << 0.009 << false << qint64(0);
    QTest::newRow("1%") << qint64(60000) << 0.01 << true << qint64(5940);
    QTest::newRow("done") << qint64(5000) << 1.0 << true << qint64(0);
    // A fraction above 1 would make the formula negative, so 0 is expected.
    QTest::newRow("past done") << qint64(5000) << 1.5 << true << qint64(0);
    // Every ordered comparison with NaN is false, so a check such as fraction < 0.01 alone would
    // let it through to the division.
    QTest::newRow("not a number") << qint64(5000) << std::numeric_limits<double>::quiet_NaN()
                                  << false << qint64(0);
}

void TermViewTest::secondsLeft()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(double, fraction);
    QFETCH(bool, known);
    const std::optional<qint64> Left = SecondsLeft(elapsedMs, fraction);
    // QCOMPARE leaves the function when it fails, so *Left below is reached with a value present.
    QCOMPARE(Left.has_value(), known);
    if (known)
        QTEST(*Left, "left");
}

void TermViewTest::liveLinesFitTheWidth_data()
{
    QTest::addColumn<int>("width");
    // 29, 30 and 31 stand around the least width the lines are laid out for, and 0 lies far below
    // it.
    for (int Width : {0, 29, 30, 31, 40, 80, 200})
        QTest::addRow("%d", Width) << Width;
}

void TermViewTest::liveLinesFitTheWidth()
{
    QFETCH(int, width);
    LiveState State;
    // A name that fits, a long ASCII one, and a long one of surrogate pairs with an upper-case
    // extension. The percentages have one, two and three digits to test the alignment at the
    // right.
    State.Running
        = {{"short.mp4", 45},
           {QString(300, 'x') + ".mp4", 100},
           {QString::fromUtf8("Été ") + Note.repeated(200) + QString::fromUtf8(" ünï.MP4"), 3}};
    // Chosen to make the last line long: 99 hours at 0.125 leave 693 hours. With both times it
    // would take 56 columns, with the time left alone 38 and with the elapsed time alone 34, so at
    // 30 columns the counts have to stand by themselves.
    State.Finished = 12345;
    State.Total = 99999;
    State.ElapsedMs = 99 * 3600 * 1000;
    State.Fraction = 0.125;

    const QStringList Lines = LiveLines(State, width, false);
    // One line for each running file and the total below them.
    QCOMPARE(Lines.size(), State.Running.size() + 1);
    // Narrower widths are treated as 30, so at 0 or 29 the lines may be wider than asked for, but
    // not wider than 30.
    const int Columns = std::max(width, 30);
    for (const QString &Line : Lines) {
        QVERIFY2(DisplayWidth(Line) <= Columns, qPrintable(Line));
        QVERIFY2(!Line.contains(QChar(0x1b)), qPrintable(Line));
    }
    // The percentage is set right in four columns, so the lines end together whatever the number
    // of digits.
    const QStringList Endings {" 45%", "100%", "  3%"};
    for (int I = 0; I < State.Running.size(); ++I) {
        const QString &Line = Lines.at(I);
        QVERIFY2(Line.startsWith("  ") && Line.endsWith("] " + Endings.at(I)), qPrintable(Line));
        // Bars aligned, on screen: counted in characters.
        QCOMPARE(DisplayWidth(Line.left(Line.indexOf('['))),
                 DisplayWidth(Lines.first().left(Lines.first().indexOf('['))));
    }
    QVERIFY(Lines.at(0).startsWith("  short.mp4 "));
    // The two long names must be shortened in the middle: dots somewhere, and the extension still
    // there before the bar.
    for (int I : {1, 2}) {
        const QString &Line = Lines.at(I);
        QVERIFY2(Line.contains("...")
                     && Line.contains(QRegularExpression(
                         "\\.mp4 +\\[", QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(Line));
        // A cut through a surrogate pair would leave half of it, which isn't valid UTF-16.
        QVERIFY2(QStringView(Line).isValidUtf16(), qPrintable(Line));
    }
    QVERIFY(Lines.at(1).startsWith("  xxx"));
    QVERIFY(Lines.at(2).startsWith(QString::fromUtf8("  Été ") + Note));
    QVERIFY2(Lines.last().startsWith("12345/99999 done"), qPrintable(Lines.last()));
}

// The names are padded to the longest, "holiday.avi" with 11, so the bars line up. 45% of 8 cells
// is 3.6, drawn as 3, and 42 s at a quarter leave 126 s, or 2:06. The last line is exactly 40
// columns, so it fits with nothing dropped.
void TermViewTest::liveLinesLayout()
{
    LiveState State;
    State.Running = {{"clip.mp4", 45}, {"holiday.avi", 100}};
    State.Finished = 3;
    State.Total = 20;
    State.ElapsedMs = 42000;
    State.Fraction = 0.25;
    QCOMPARE(LiveLines(State, 40, false),
             QStringList({"  clip.mp4    [###-----]  45%", "  holiday.avi [########] 100%",
                          "3/20 done, 0:42 elapsed, about 2:06 left"}));
}

void TermViewTest::liveLinesColour()
{
    LiveState State;
    State.Running = {{"clip.mp4", 45}, {"holiday.avi", 0}, {QString(100, 'y') + ".mp4", 100}};
    State.ElapsedMs = 5000;
    State.Fraction = 0.4;
    const QStringList Coloured = LiveLines(State, 40, true);
    // The colour covers the filled cells alone and is reset before the dashes. In the full bar
    // below, the reset still comes before the bracket, so it can't run on into the percentage.
    QVERIFY2(Coloured.first().contains("[\x1b[32m###\x1b[0m-----]"), qPrintable(Coloured.first()));
    QVERIFY2(Coloured.at(2).contains("\x1b[32m########\x1b[0m]"), qPrintable(Coloured.at(2)));
    QStringList Seen;
    for (const QString &Line : Coloured)
        Seen << WithoutEscapes(Line);
    // With the escapes taken out, the coloured lines must equal the plain ones. This would fail if
    // escapes were counted as columns when names are shortened or padded, and it also covers the
    // empty bar at 0%.
    QCOMPARE(Seen, LiveLines(State, 40, false));
}

// Each row has 3 of 20 files finished and none running. The cases differ in what the line can
// still say about time.
void TermViewTest::totalLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("line");
    QTest::newRow("time left") << 80 << qint64(42000) << 0.25
                               << "3/20 done, 0:42 elapsed, about 2:06 left";
    // 1.5 s is below the 2 s an estimate needs, and the clock rounds down to 0:01.
    QTest::newRow("too soon after the start")
        << 80 << qint64(1500) << 0.25 << "3/20 done, 0:01 elapsed";
    QTest::newRow("too little done") << 80 << qint64(42000) << 0.005 << "3/20 done, 0:42 elapsed";
    // The full line takes 40 columns. Dropping the elapsed time brings it to 26, which fits in 30
    // and keeps the more useful figure.
    QTest::newRow("narrow: the time left before the time gone")
        << 30 << qint64(42000) << 0.25 << "3/20 done, about 2:06 left";
    // The 23 columns of this line would not fit in 12, which shows that 30 was used.
    QTest::newRow("narrower than 30 is 30")
        << 12 << qint64(42000) << 0.005 << "3/20 done, 0:42 elapsed";
}

void TermViewTest::totalLine()
{
    QFETCH(int, width);
    QFETCH(qint64, elapsedMs);
    QFETCH(double, fraction);
    QFETCH(QString, line);
    LiveState State;
    State.Finished = 3;
    State.Total = 20;
    State.ElapsedMs = elapsedMs;
    State.Fraction = fraction;
    // With no file running, LiveLines gives the total line and nothing else.
    QCOMPARE(LiveLines(State, width, false), QStringList {line});
}

// Redraw takes the number of lines now on screen and the new ones. Each line ends with a new line,
// so the cursor rests one row below the view, and going up by the number of old lines lands on its
// first row.
void TermViewTest::redrawSequences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // With nothing drawn before, the cursor doesn't move up and nothing below is erased. Each row
    // is still cleared before it is written.
    QTest::newRow("first draw") << Redraw(0, {"a", "b"}) << "\x1b[2Ka\n\x1b[2Kb\n";
    // Three rows up, two rewritten, and the final "\x1b[J" removes the third, which would
    // otherwise stay below the new view.
    QTest::newRow("over three lines")
        << Redraw(3, {"a", "b"}) << "\x1b[3A\r\x1b[2Ka\n\x1b[2Kb\n\x1b[J";
    QTest::newRow("to nothing") << Redraw(2, {}) << "\x1b[2A\r\x1b[J";
    QTest::newRow("clear three lines") << ClearLines(3) << "\x1b[3A\r\x1b[J";
    // Must be empty: terminals commonly take a count of 0 as 1, so "\x1b[0A" would go up into the
    // line above the view.
    QTest::newRow("clear nothing") << ClearLines(0) << "";
}

void TermViewTest::redrawSequences()
{
    QFETCH(QString, text);
    QTEST(text, "expected");
}

// Plays three states of the view on the Screen: two files running, then one after the other has
// finished, then two again. It checks what is left in the rows, where redrawSequences checks the
// exact bytes.
void TermViewTest::redrawInPlace()
{
    LiveState State;
    State.Total = 3;
    State.Running = {{"a.mp4", 10}, {"b.mp4", 0}};
    const QStringList First = LiveLines(State, 40, true);
    State.Running = {{"b.mp4", 50}};
    State.Finished = 1;
    const QStringList Second = LiveLines(State, 40, true);
    State.Running = {{"b.mp4", 60}, {"c.mp4", 0}};
    const QStringList Third = LiveLines(State, 40, true);

    Screen Terminal;
    Terminal.Play("$ tunelift --convert\n");
    Terminal.Play(Redraw(0, First));
    // The count is that of the view on screen, 3 lines, not of the 2 that replace it. A smaller
    // count would leave an old row standing above the new view.
    Terminal.Play(Redraw(First.size(), Second));
    QStringList Expected {"$ tunelift --convert"};
    for (const QString &Line : Second)
        Expected << WithoutEscapes(Line);
    // The empty row at the end is where the cursor rests after the last new line. The command line
    // above the view must be untouched.
    QCOMPARE(Terminal.Rows, Expected + QStringList {""});

    // The order matters: clear the view, write the permanent line where it stood, then draw the
    // view again below it. Redraw gets 0 because after ClearLines there are no old lines to go
    // over.
    Terminal.Play(ClearLines(Second.size()) + DoneLine("a.mp4", "a.mp3", {}) + "\n"
                  + Redraw(0, Third));
    Expected = QStringList {"$ tunelift --convert", "converted a.mp4 -> a.mp3"};
    for (const QString &Line : Third)
        Expected << WithoutEscapes(Line);
    QCOMPARE(Terminal.Rows, Expected + QStringList {""});
    QCOMPARE(Terminal.Unknown, QStringList());
}

void TermViewTest::finishedFileLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("converted") << DoneLine("/v/a.mp4", "/o/a.mp3", {})
                               << "converted /v/a.mp4 -> /o/a.mp3";
    QTest::newRow("converted with a warning")
        << DoneLine("/v/a.mp4", "/o/a.mp3", "sound ends at 0:04.5 of 0:10.0")
        << "converted /v/a.mp4 -> /o/a.mp3 (sound ends at 0:04.5 of 0:10.0)";
    // A chapter count makes the target a folder, shown with a slash at its end and the count
    // behind it.
    QTest::newRow("a folder of chapters")
        << DoneLine("/v/a.mp4", "/o/a", {}, 12) << "converted /v/a.mp4 -> /o/a/ (12 chapters)";
    QTest::newRow("failed") << FailedLine("/v/a.mp4", "Invalid data found")
                            << "failed /v/a.mp4: Invalid data found";
    // The parts are trimmed, blank ones left out and the rest joined with "; ", so a message of
    // several lines still takes one. When nothing remains, as in the next row, the colon goes too.
    QTest::newRow("failed, several lines")
        << FailedLine("/v/a.mp4", "first line\r\n\n  second line \n\n")
        << "failed /v/a.mp4: first line; second line";
    QTest::newRow("failed for no reason given")
        << FailedLine("/v/a.mp4", "\n") << "failed /v/a.mp4";
    QTest::newRow("skipped") << SkippedLine({"x.mp4", SkippedArgument::Missing})
                             << "skipped x.mp4: no such file or folder";
    QTest::newRow("skipped, neither") << SkippedLine({"fifo", SkippedArgument::NotFileOrFolder})
                                      << "skipped fifo: not a file or folder";
}

void TermViewTest::finishedFileLines()
{
    QFETCH(QString, line);
    QTEST(line, "expected");
}

void TermViewTest::summaryLine_data()
{
    QTest::addColumn<RunCounts>("counts");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("interrupted");
    QTest::addColumn<QString>("line");
    // The numbers of RunCounts are converted, cut short, failed, cancelled, skipped and already
    // there. The total is 18 + 2 = 20: the cut-short file is one of the 18, and the skipped
    // argument isn't counted. 62900 ms are shown as 1:02, rounded down.
    QTest::newRow("every part") << RunCounts {18, 1, 2, 0, 1} << qint64(62900) << false
                                << "18 of 20 converted (1 cut short), 2 failed, 1 skipped, in "
                                   "1:02; MP3s in /out";
    QTest::newRow("all converted") << RunCounts {5, 0, 0, 0, 0} << qint64(3723000) << false
                                   << "5 of 5 converted, in 1:02:03; MP3s in /out";
    // Cancelled files count towards the total, 2 + 1 + 1 = 4. "Stopped:" comes from the
    // interrupted flag and not from this number.
    QTest::newRow("cancelled without a stop")
        << RunCounts {2, 0, 1, 1, 0} << qint64(5000) << false
        << "2 of 4 converted, 1 failed, 1 cancelled, in 0:05; MP3s in /out";
    QTest::newRow("stopped") << RunCounts {3, 0, 0, 17, 0} << qint64(12000) << true
                             << "Stopped: 3 of 20 converted, 17 cancelled, in 0:12; MP3s in /out";
    // The output folder is named when at least one file was converted.
    QTest::newRow("all failed: no folder to look in")
        << RunCounts {0, 0, 3, 0, 0} << qint64(5000) << false
        << "0 of 3 converted, 3 failed, in 0:05";
    QTest::newRow("nothing to convert") << RunCounts {0, 0, 0, 0, 2} << qint64(0) << false
                                        << "0 of 0 converted, 2 skipped, in 0:00";
}

void TermViewTest::summaryLine()
{
    QFETCH(RunCounts, counts);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, interrupted);
    QTEST(SummaryLine(counts, elapsedMs, "/out", interrupted), "line");
}

// Interrupted comes before everything else. Otherwise a run that had nothing to do gives 2, one
// with anything failed, cancelled or skipped gives 1, and the rest give 0.
void TermViewTest::exitStatus_data()
{
    QTest::addColumn<RunCounts>("counts");
    QTest::addColumn<bool>("interrupted");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("end"); // the finished event's code
    QTest::newRow("all converted") << RunCounts {3, 0, 0, 0, 0} << false << 0 << "done";
    QTest::newRow("cut short is still converted")
        << RunCounts {3, 1, 0, 0, 0} << false << 0 << "done";
    QTest::newRow("one failed") << RunCounts {3, 0, 1, 0, 0} << false << 1 << "some-failed";
    QTest::newRow("all failed") << RunCounts {0, 0, 3, 0, 0} << false << 1 << "some-failed";
    QTest::newRow("one cancelled") << RunCounts {3, 0, 0, 1, 0} << false << 1 << "some-failed";
    QTest::newRow("an argument skipped")
        << RunCounts {3, 0, 0, 0, 1} << false << 1 << "some-failed";
    // Skipped arguments give 1 beside converted files, but 2 when there was nothing else.
    QTest::newRow("only skipped arguments")
        << RunCounts {0, 0, 0, 0, 2} << false << 2 << "nothing-to-convert";
    QTest::newRow("only empty folders") << RunCounts {} << false << 2 << "nothing-to-convert";
    // Run again over a folder already done: nothing new, and nothing wrong.
    QTest::newRow("every MP3 already there")
        << RunCounts {0, 0, 0, 0, 0, 4} << false << 0 << "done";
    QTest::newRow("interrupted") << RunCounts {3, 0, 0, 17, 0} << true << 130 << "interrupted";
    QTest::newRow("interrupted before anything") << RunCounts {} << true << 130 << "interrupted";
}

void TermViewTest::exitStatus()
{
    QFETCH(RunCounts, counts);
    QFETCH(bool, interrupted);
    QFETCH(int, status);
    QCOMPARE(ExitStatus(counts, interrupted), status);
    // EndOfRun is given the status as well as the counts, so the code in the finished event agrees
    // with the status the program exits with.
    const RunEnd End = EndOfRun(counts, interrupted, status);
    QTEST(End.Code, "end");
    QVERIFY(!End.Reason.isEmpty());
}

void TermViewTest::jsonEvents_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QJsonObject>("expected");
    // Quotes, a backslash, a new line, accented letters and a surrogate pair: what JSON has to
    // escape, and what has to survive the way through UTF-8. Most rows use this name.
    const QString Name = QString::fromUtf8("/v/say \"hi\": a\\b\nÉté ") + Note + ".mp4";
    const QString Mp3 = QString::fromUtf8("/o/say \"hi\": a\\b\nÉté ") + Note + ".mp3";
    QTest::newRow("skipped") << SkippedEvent({Name, SkippedArgument::Missing})
                             << QJsonObject {{"event", "skipped"},
                                             {"argument", Name},
                                             {"code", "missing"},
                                             {"reason", "no such file or folder"}};
    QTest::newRow("started") << StartedEvent(
        0, Name,
        Mp3) << QJsonObject {{"event", "started"}, {"row", 0}, {"source", Name}, {"target", Mp3}};
    QTest::newRow("progress") << ProgressEvent(
        3, Name,
        45) << QJsonObject {{"event", "progress"}, {"row", 3}, {"source", Name}, {"percent", 45}};
    QTest::newRow("done") << DoneEvent(1, Name, Mp3, {}, {})
                          << QJsonObject {{"event", "done"},
                                          {"row", 1},
                                          {"source", Name},
                                          {"mp3", Mp3},
                                          {"pieces", 1}};
    QTest::newRow("done, joined from four pieces")
        << DoneEvent(1, Name, Mp3, {}, {4, {}})
        << QJsonObject {
               {"event", "done"}, {"row", 1}, {"source", Name}, {"mp3", Mp3}, {"pieces", 4}};
    // The chapters are given as bare file names and come out joined to the folder. "mp3" then
    // holds the first chapter's path, so a reader that knows just that key still gets a file.
    QTest::newRow("done as a folder of chapters")
        << DoneEvent(1, Name, "/o/concert", {}, {1, {}, {"01 - Intro.mp3", "02 - Song.mp3"}})
        << QJsonObject {{"event", "done"},
                        {"row", 1},
                        {"source", Name},
                        {"mp3", "/o/concert/01 - Intro.mp3"},
                        {"folder", "/o/concert"},
                        {"chapters", QJsonArray {"/o/concert/01 - Intro.mp3", "/o/concert/02 - Song.mp3"}},
                        {"pieces", 1}};
    // "joined" and "join_failure" appear when there is a failure text, and the rows without one
    // expect neither key.
    QTest::newRow("done in one run after pieces made no MP3")
        << DoneEvent(1, Name, Mp3, {}, {1, "piece 2 holds 40 frames of 9000"})
        << QJsonObject {{"event", "done"},
                        {"row", 1},
                        {"source", Name},
                        {"mp3", Mp3},
                        {"pieces", 1},
                        {"joined", false},
                        {"join_failure", "piece 2 holds 40 frames of 9000"}};
    // "copied" is there when the sound was copied or, in the next row, when a code says why it
    // wasn't. With neither, as in the rows above, the key is absent.
    QTest::newRow("done, the sound copied as it is")
        << DoneEvent(1, Name, Mp3, {}, {1, {}, {}, true, {}})
        << QJsonObject {{"event", "done"}, {"row", 1},    {"source", Name},
                        {"mp3", Mp3},      {"pieces", 1}, {"copied", true}};
    QTest::newRow("done, encoded for a track that is no MP3")
        << DoneEvent(1, Name, Mp3, {}, {1, {}, {}, false, "not-mp3"})
        << QJsonObject {{"event", "done"}, {"row", 1},        {"source", Name},        {"mp3", Mp3},
                        {"pieces", 1},     {"copied", false}, {"copy_code", "not-mp3"}};
    // Two warnings become one text, a line for each, while their codes form an array in the same
    // order.
    QTest::newRow("done with a warning")
        << DoneEvent(1, Name, Mp3,
                     {{RowReason::CutShort, {"0:04.5", "0:10.0"}}, {RowReason::CoverDropped}}, {})
        << QJsonObject {{"event", "done"},
                        {"row", 1},
                        {"source", Name},
                        {"mp3", Mp3},
                        {"pieces", 1},
                        {"warning",
                         "The sound ends at 0:04.5 of 0:10.0.\nThe cover picture could not be "
                         "carried; the MP3 has none."},
                        {"warning_codes", QJsonArray {"cut-short", "cover-dropped"}}};
    QTest::newRow("failed") << FailedEvent(2, Name, {RowReason::DiskFull})
                            << QJsonObject {{"event", "failed"},
                                            {"row", 2},
                                            {"source", Name},
                                            {"code", "disk-full"},
                                            {"reason", "The disk is full."}};
    // The new line stays part of the reason here, escaped by JSON, whereas FailedLine would turn
    // it into "; ".
    QTest::newRow("failed in the converter's words")
        << FailedEvent(2, Name, {RowReason::ConverterSaid, {"first line\nsecond line"}})
        << QJsonObject {{"event", "failed"},
                        {"row", 2},
                        {"source", Name},
                        {"code", "converter-error"},
                        {"reason", "first line\nsecond line"}};
    QTest::newRow("dropped") << DroppedEvent(12)
                             << QJsonObject {{"event", "dropped"}, {"progress", 12}};
    // All six counts differ, so two fields written under each other's keys would be noticed.
    QTest::newRow("finished")
        << FinishedEvent(RunCounts {18, 1, 2, 3, 4, 5}, false, 1, Mp3, {"some-failed", "why"})
        << QJsonObject {{"event", "finished"}, {"converted", 18},       {"cut_short", 1},
                        {"failed", 2},         {"cancelled", 3},        {"skipped", 4},
                        {"already_there", 5},  {"interrupted", false},  {"exit", 1},
                        {"output", Mp3},       {"code", "some-failed"}, {"reason", "why"}};
}

void TermViewTest::jsonEvents()
{
    QFETCH(QByteArray, event);
    QFETCH(QJsonObject, expected);
    // A reader takes one event for each line, so the one new line must be the last byte. A raw one
    // from a file name would split the event in two.
    QVERIFY2(event.endsWith('\n') && event.count('\n') == 1, event.constData());
    QJsonParseError Error;
    const QJsonDocument Parsed = QJsonDocument::fromJson(event, &Error);
    QVERIFY2(Error.error == QJsonParseError::NoError, qPrintable(Error.errorString()));
    // Objects compare by content and not by the order of keys, and a key too many fails as much as
    // a missing one.
    QVERIFY2(Parsed.object() == expected, event.constData());
}

void TermViewTest::progressThrottle_data()
{
    QTest::addColumn<qint64>("intervalMs");
    QTest::addColumn<QList<ThrottleStep>>("steps");
    // The interval counts from the last update sent: 249 ms is too early, 250 is enough, 400 is
    // just 150 after that, and 500 is due again.
    QTest::newRow("the first at once, then an interval between")
        << qint64(250)
        << QList<ThrottleStep> {{0, 0, 0, true},
                                {0, 5, 249, false},
                                {0, 6, 250, true},
                                {0, 7, 400, false},
                                {0, 8, 500, true}};
    // The refused repeat at 1000 must not restart the interval, or the new value one millisecond
    // later would be refused too.
    QTest::newRow("a repeat never")
        << qint64(250)
        << QList<ThrottleStep> {{0, 10, 0, true}, {0, 10, 1000, false}, {0, 11, 1001, true}};
    // 100% goes out after 10 ms without waiting for the interval, so the end of a row isn't lost.
    // The repeats are refused however much time has passed.
    QTest::newRow("100 at once, and once")
        << qint64(250)
        << QList<ThrottleStep> {
               {0, 10, 0, true}, {0, 100, 10, true}, {0, 100, 20, false}, {0, 100, 5000, false}};
    // Each row has its own clock: row 1 sent at 10, so 100 is too early and 260 is exactly 250
    // later, whatever row 0 sent in between.
    QTest::newRow("rows apart") << qint64(250)
                                << QList<ThrottleStep> {{0, 10, 0, true},
                                                        {1, 10, 10, true},
                                                        {1, 20, 100, false},
                                                        {0, 20, 250, true},
                                                        {1, 20, 260, true}};
    QTest::newRow("another interval")
        << qint64(1000)
        << QList<ThrottleStep> {{0, 1, 0, true}, {0, 2, 999, false}, {0, 3, 1000, true}};
}

void TermViewTest::progressThrottle()
{
    QFETCH(qint64, intervalMs);
    QFETCH(QList<ThrottleStep>, steps);
    ProgressThrottle Throttle(intervalMs);
    for (const ThrottleStep &Step : steps) {
        QVERIFY2(Throttle.ShouldSend(Step.Row, Step.Percent, Step.NowMs) == Step.Sent,
                 qPrintable(QStringLiteral("row %1 at %2%, %3 ms")
                                .arg(Step.Row)
                                .arg(Step.Percent)
                                .arg(Step.NowMs)));
    }
}

// After Forget a row counts as new: 0% goes out at once although 100% was sent 10 ms before, the
// interval applies again from there, and 100% may be sent a second time.
void TermViewTest::progressThrottleForgetsARow()
{
    ProgressThrottle Throttle;
    QVERIFY(Throttle.ShouldSend(0, 100, 0));
    QVERIFY(Throttle.ShouldSend(1, 40, 0));
    Throttle.Forget(0);
    // The row is converted again from the start.
    QVERIFY(Throttle.ShouldSend(0, 0, 10));
    QVERIFY(!Throttle.ShouldSend(0, 5, 20));
    QVERIFY(Throttle.ShouldSend(0, 100, 30));
    // Another row keeps what it had sent.
    QVERIFY(!Throttle.ShouldSend(1, 40, 1000));
}

// Lost lines turn a status of 0 into 1. Any other status already reports trouble and is kept, so
// its meaning isn't overwritten.
void TermViewTest::exitStatusWithLinesLost_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<int>("written");
    QTest::newRow("every line out") << 0 << false << 0;
    QTest::newRow("a clean run whose lines were lost") << 0 << true << 1;
    QTest::newRow("some failed anyway") << 1 << true << 1;
    QTest::newRow("refused anyway") << 2 << true << 2;
    QTest::newRow("interrupted anyway") << 130 << true << 130;
}

void TermViewTest::exitStatusWithLinesLost()
{
    QFETCH(int, status);
    QFETCH(bool, lost);
    QTEST(ExitStatusWritten(status, lost), "written");
    // A clean run that lost its lines says so, not that files failed.
    if (status == 0 && lost)
        QCOMPARE(EndOfRun({1, 0, 0, 0, 0}, false, ExitStatusWritten(status, lost)).Code,
                 "output-lost");
}

// A reader that lags costs progress, never a row's line, and a line begun
// is written on from where the reader left it.
void TermViewTest::outputQueueDropsUpdatesOnly()
{
    // The limit is 10 bytes, and the second argument of Push says whether the line may be dropped.
    // The limit is compared with what already waits, before the new line is added.
    OutputQueue Queue(10);
    QVERIFY(Queue.IsEmpty() && Queue.HasRoom());
    QVERIFY(Queue.Push("progress\n", true));
    QVERIFY(Queue.Push("done 1\n", false));
    // 9 + 7 = 16 bytes wait, over the limit. The update is therefore refused, while "done 2" is
    // still accepted and makes 23.
    QVERIFY(!Queue.HasRoom());
    QVERIFY(!Queue.Push("progress\n", true));
    QVERIFY(Queue.Push("done 2\n", false));
    // Next shows the first line without removing it. Bytes leave the queue through Taken, so a
    // write that took just a part can go on from there.
    QCOMPARE(Queue.Next().toByteArray(), QByteArray("progress\n"));
    Queue.Taken(4);
    QCOMPARE(Queue.Next().toByteArray(), QByteArray("ress\n"));
    // Taken may span lines: the 5 bytes left of the first, the 7 of "done 1\n" and 3 of "done
    // 2\n". The 4 that remain are below the limit, so an update is accepted again, even though 4 +
    // 9 is more than 10.
    Queue.Taken(5 + 7 + 3);
    QCOMPARE(Queue.Next().toByteArray(), QByteArray("e 2\n"));
    QVERIFY(Queue.HasRoom());
    QVERIFY(Queue.Push("progress\n", true));
    Queue.Taken(4 + 9);
    QVERIFY(Queue.IsEmpty());
    QVERIFY(Queue.Push("done 3\n", false));
    Queue.Clear();
    QVERIFY(Queue.IsEmpty() && Queue.HasRoom());
}

// The manual page and the docs list every code of --json the program gives,
// and no other; the manual page with its words.
void TermViewTest::everyCodeIsDocumented()
{
    const QStringList Program = CodesOfTheProgram();
    // A known pair must be there, because three empty lists would also compare equal.
    QVERIFY(Program.contains("failed no-sound"));
    const QMap<QString, QString> Manual
        = CodesOfTheManual(LinesOf(TUNELIFT_SOURCE_DIR "/resources/tunelift.1.in"));
    // Equal lists mean that no code is missing from the manual page and none is there that the
    // program doesn't give.
    QCOMPARE(Manual.keys(), Program);
    for (const JsonCode &Each : JsonCodes()) {
        const QString Words = Manual.value(Each.Event + ' ' + Each.Code);
        // A reason with a "%" has a place for a value filled in later, so its text can't be looked
        // for word for word. The others must stand in the manual as they are.
        if (!Each.Reason.contains('%'))
            QVERIFY2(Words.contains(Each.Reason), qPrintable(Each.Code + ": " + Words));
    }
    QCOMPARE(CodesOfTheDocs(), Program);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TermViewTest)
#include "tst_termview.moc"
