// The pure parts of conversion: readers of the converter's console text,
// its command lines, output names, and the tool file check.

#include "commands.h"
#include "consoletext.h"
#include "diskpaths.h"
#include "mpegframes.h"
#include "names.h"
#include "toolrun.h"
#include "windowtexts.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Feeds tables of small inputs to the text, name and byte helpers behind a conversion and compares
// what they return, without starting a converter. Qt Test calls a slot ending in _data first and
// then runs the slot of the same name once for each row; QFETCH finds a column by its name and
// type, so both slots must agree on them. Where a helper may return nothing, the tables write -1
// for it. Fixture reads captured console text and ends the whole run if the file can't be opened.
// Tests that need files make their own temporary folder, and the one that changes the default
// locale puts it back.
QString Fixture(const QString &Name)
{
    QFile File(QStringLiteral(TUNELIFT_TEST_DATA "/") + Name);
    if (!File.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(Name));
    return QString::fromLocal8Bit(File.readAll());
}

} // namespace

class EngineTest : public QObject
{
    Q_OBJECT

private slots:
    void posFrom_data();
    void posFrom();
    void parseDuration_data();
    void parseDuration();
    void parsersIgnoreTheUsersLocale();
    void parseProgress_data();
    void parseProgress();
    void commandLines_data();
    void commandLines();
    void targetPath_data();
    void targetPath();
    void targetPathGivesUpAfterEveryNumberIsTaken();
    void folderOf_data();
    void folderOf();
    void toolSignature_data();
    void toolSignature();
    void fileSizeIsSixtyFourBits();
    void openDialogFilters();
    void openDialogFiltersMatchUpperCaseNames_data();
    void openDialogFiltersMatchUpperCaseNames();
    void holdsAudioFrame_data();
    void holdsAudioFrame();
    void lineSplitter_data();
    void lineSplitter();
    void lineSplitterBoundsAnEndlessLine();
    void reasonFromLines_data();
    void reasonFromLines();
    void failedRunsLastLines_data();
    void failedRunsLastLines();
    void convertRunConsole_data();
    void convertRunConsole();
    void soundEndsEarly_data();
    void soundEndsEarly();
    void namesAFolderTakes_data();
    void namesAFolderTakes();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
};

// Positions count from 1, and 0 means not found. In "abcb" the search for "b" gives 2 from
// position 1 and 4 from position 3; a match right at the start position counts, as "c" from 3
// shows. A start of 0 or past the end finds nothing, even though "a" is the very first character.
void EngineTest::posFrom_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << "b"
                           << "abcb" << 1 << 2;
    QTest::newRow("from later start") << "b"
                                      << "abcb" << 3 << 4;
    QTest::newRow("at start") << "c"
                              << "abcb" << 3 << 3;
    QTest::newRow("absent") << "x"
                            << "abcb" << 1 << 0;
    QTest::newRow("start past end") << "b"
                                    << "abcb" << 9 << 0;
    QTest::newRow("start 0 is no search") << "a"
                                          << "abcb" << 0 << 0;
}

void EngineTest::posFrom()
{
    QFETCH(QString, sub);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, expected);
    QCOMPARE(PosFrom(sub, text, start), expected);
}

// The result is in whole seconds with the fraction cut off: 00:03:25.12 is 3 * 60 + 25 = 205, and
// 7.99 seconds give 7. Text that can't be read gives 0, and so does a length below one second, so
// a caller can't tell the two apart by the result.
void EngineTest::parseDuration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("probe line") << "  Duration: 00:03:25.12, start: 0.000000, bitrate: 512 kb/s\r\n"
                                << 205u;
    QTest::newRow("one hour") << "Duration: 01:00:00.00, start" << 3600u;
    QTest::newRow("real probe output") << Fixture("probe-output.txt") << 12u;
    QTest::newRow("N/A") << "  Duration: N/A, start: 0.000000, bitrate: N/A" << 0u;
    // The time runs from the marker to the next comma. Without a comma behind it there is no time
    // to read, and one in front of the marker doesn't help.
    QTest::newRow("no comma after it") << "  Duration: 00:03:25.12 start" << 0u;
    QTest::newRow("comma only before it") << "a, Duration: 00:03:25.12" << 0u;
    QTest::newRow("no marker") << "Input #0, mov,mp4, from 'a.mp4':" << 0u;
    QTest::newRow("empty field") << "Duration: , start" << 0u;
    // A recording of a day and more (a camera left running) has its length.
    QTest::newRow("24 hours") << "Duration: 24:00:00.00, start" << 86400u;
    // Hours have no upper bound at 24: 25 * 3600 = 90000. Minutes do have one, and 00:60:00
    // further down is refused as a whole, not carried over into an hour.
    QTest::newRow("25 hours") << "  Duration: 25:00:00.00, start: 0.000000" << 90000u;
    // The echoed file name holds a complete marker with five hours in it. The answer has to be the
    // 10 seconds of the second line, not 18000.
    QTest::newRow("a name that says Duration")
        << "Input #0, mov, from '/v/  Duration: 05:00:00.00, x.mp4':\n  Duration: 00:00:10.00, "
           "start"
        << 10u;
    QTest::newRow("below one second") << "Duration: 00:00:00.50, start" << 0u;
    QTest::newRow("zero") << "Duration: 00:00:00.00, start" << 0u;
    QTest::newRow("minutes out of range") << "Duration: 00:60:00.00, start" << 0u;
    // Four digits after the point make the whole time unreadable, whereas the two digits of the
    // converter's own lines are fine.
    QTest::newRow("too many millisecond digits") << "Duration: 00:00:05.1234, start" << 0u;
    QTest::newRow("text after the time") << "Duration: 00:00:05.12 s, start" << 0u;
    // A bare number is taken as hours, 2 * 3600 = 7200, and a PM marker adds twelve of them: 13 *
    // 3600 = 46800.
    QTest::newRow("hours only") << "Duration: 2, start" << 7200u;
    QTest::newRow("twelve-hour marker") << "Duration: 01:00:00 PM, start" << 46800u;
    QTest::newRow("tab and spaces trimmed") << "Duration:\t 00:00:07.99 \t, start" << 7u;
}

void EngineTest::parseDuration()
{
    QFETCH(QString, text);
    QFETCH(quint32, expected);
    QCOMPARE(ParseDuration(text), expected);
}

void EngineTest::parsersIgnoreTheUsersLocale()
{
    // A German desktop writes 3,5 for three and a half; the converter does not.
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The default locale belongs to the whole process, and a failing QCOMPARE leaves the function
    // at once. The guard restores it on that way out too, so later tests don't run with German
    // number rules.
    const auto Restore = qScopeGuard([&] { QLocale::setDefault(Before); });
    QCOMPARE(ParseDuration("  Duration: 00:03:25.12, start: 0.000000"), 205u);
    QCOMPARE(ParseProgress("size= 612kB time=12.34 bitrate= 409.6kbits/s", 205), 6);
}

// A percentage comes from a time and the length in seconds. Zero percent is reported as nothing,
// as are a missing or negative time and a length of 0, which would otherwise be a divisor;
// anything past the end is held at 100.
void EngineTest::parseProgress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("duration");
    QTest::addColumn<int>("expected"); // -1: none

    QTest::newRow("seconds") << "size= 612kB time=12.34 bitrate= 409.6kbits/s" << 205u << 6;
    // With 102.5 rounded to 102 first, 102 of 205 is 49.76 percent, which still has to come out as
    // 50; cutting the fraction off would give 49. The next two rows show ties going to the even
    // number, 2.5 to 2 and 3.5 to 4.
    QTest::newRow("ties round to even, then percent") << "time=102.5 bitrate=" << 205u << 50;
    QTest::newRow("2.5 rounds down") << "time=2.5 bitrate=" << 100u << 2;
    QTest::newRow("3.5 rounds up") << "time=3.5 bitrate=" << 100u << 4;
    QTest::newRow("rounds to zero") << "time=0.40 bitrate=" << 205u << -1;
    QTest::newRow("clamped to 100") << "time=300.00 bitrate=" << 205u << 100;
    // The time must be followed by a bitrate. One that stands in front of it doesn't make the text
    // a status line.
    QTest::newRow("no bitrate after time") << "bitrate= 1 time=12.34" << 205u << -1;
    QTest::newRow("no time") << "size= 612kB bitrate= 409.6kbits/s" << 205u << -1;
    QTest::newRow("no duration") << "time=12.34 bitrate=" << 0u << -1;
    // Of two status lines in one text the first wins, 10 percent here and not 50, so a caller who
    // wants the latest state has to pass that line alone.
    QTest::newRow("first status line counts")
        << "time=20.5 bitrate= 1\rtime=102.5 bitrate= 1\r" << 205u << 10;
    QTest::newRow("clock") << "size= 189kB time=00:01:42.50 bitrate= 128.5kbits/s" << 205u << 50;
    QTest::newRow("clock over an hour") << "time=01:30:00.00 bitrate=" << 10800u << 50;
    QTest::newRow("clock at zero") << "time=00:00:00.00 bitrate=N/A" << 205u << -1;
    QTest::newRow("N/A") << "size=N/A time=N/A bitrate=N/A speed=N/A" << 205u << -1;
    QTest::newRow("negative clock") << "time=-00:00:00.02 bitrate=N/A" << 205u << -1;
    QTest::newRow("negative seconds") << "time=-5.00 bitrate=" << 205u << -1;
    // 1.2e1 is 12, half of 24: numbers with an exponent are read like plain ones.
    QTest::newRow("exponent") << "time=1.2e1 bitrate=" << 24u << 50;
    QTest::newRow("garbage") << "time=abc bitrate=" << 205u << -1;
    // Status lines end in a carriage return, so the text after the last one is the final status.
    // If there were none, lastIndexOf would give -1 and mid(0) would take the whole text.
    const QString Real = Fixture("convert-output.txt");
    QTest::newRow("real last status line")
        << Real.mid(Real.lastIndexOf(QLatin1Char('\r')) + 1) << 12u << 100;
}

void EngineTest::parseProgress()
{
    QFETCH(QString, text);
    QFETCH(quint32, duration);
    QFETCH(int, expected);
    // A percentage can't be negative, so -1 is free to stand for an empty result.
    const std::optional<int> Percent = ParseProgress(text, duration);
    QCOMPARE(Percent.value_or(-1), expected);
}

// The format column holds the extra arguments a target needs. A name ending in .mp3, in either
// case, tells the converter what to write; /dev/fd/7 has no ending, so the format must be spelled
// out with -f.
void EngineTest::commandLines_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("format");
    QTest::newRow("a named MP3") << "/out/my \"best\" $HOME clip.mp3" << QStringList();
    QTest::newRow("upper-case name") << "/out/CLIP.MP3" << QStringList();
    QTest::newRow("a descriptor") << "/dev/fd/7" << QStringList({"-f", "mp3"});
}

void EngineTest::commandLines()
{
    QFETCH(QString, target);
    QFETCH(QStringList, format);
    const QString Tool = "/opt/tunelift/trackmill.dll";
    const QString Source = "/videos/my \"best\" $HOME clip.mp4";
    // Asked from the code instead of written out here, so this test checks where the list goes and
    // not what is in it.
    const QString Formats = InputFormatWhitelist();

    const ToolCommand Probe = ProbeCommand(Tool, Source);
    // Text puts quotes around the paths but leaves the quotes inside them as they are, so it can't
    // be split back into arguments. Program and Arguments are what carry the paths exactly.
    QCOMPARE(Probe.Text,
             "\"/opt/tunelift/trackmill.dll\" -format_whitelist " + Formats
                 + " -i \"/videos/my \"best\" $HOME clip.mp4\"");
    QCOMPARE(Probe.Program, Tool);
    QCOMPARE(Probe.Arguments, QStringList({"-format_whitelist", Formats, "-i", Source}));

    const ToolCommand Convert = ConvertCommand(Tool, Source, target);
    const QString FormatText = format.isEmpty() ? QString() : " " + format.join(' ');
    // The conversion repeats the probe's options in front, whitelist included. The order matters:
    // what stands before -i applies to the source, what stands after it to the target.
    QCOMPARE(Convert.Text,
             Probe.Text + " -y -acodec libmp3lame -ac 2 -ar 48000" + FormatText + " \"" + target
                 + "\"");
    QCOMPARE(Convert.Program, Tool);
    // Each path stays one argument, whatever it holds.
    QCOMPARE(Convert.Arguments,
             QStringList({"-format_whitelist", Formats, "-i", Source, "-y", "-acodec", "libmp3lame",
                          "-ac", "2", "-ar", "48000"})
                 + format + QStringList {target});
}

// The existing column lists the paths already taken. The plain name is tried first, then (1), (2)
// and so on, and the first free one wins, which is why a gap at (1) is filled although (2) exists.
void EngineTest::targetPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << "/out"
                          << "clip.mp4" << QStringList() << "/out/clip.mp3";
    QTest::newRow("taken once") << "/out"
                                << "clip.mp4" << QStringList {"/out/clip.mp3"}
                                << "/out/clip(1).mp3";
    QTest::newRow("taken twice") << "/out"
                                 << "clip.mp4" << QStringList {"/out/clip.mp3", "/out/clip(1).mp3"}
                                 << "/out/clip(2).mp3";
    QTest::newRow("gap is reused")
        << "/out"
        << "clip.mp4" << QStringList {"/out/clip.mp3", "/out/clip(2).mp3"} << "/out/clip(1).mp3";
    // Just the part after the last dot is replaced, so a.b.mp4 becomes a.b.mp3. A name without a
    // dot gets the ending added, even when the folder in front of it has a dot.
    QTest::newRow("last dot only") << "/out"
                                   << "a.b.mp4" << QStringList() << "/out/a.b.mp3";
    QTest::newRow("no extension") << "/out"
                                  << "noext" << QStringList() << "/out/noext.mp3";
    // Blanks and control characters go from both ends of the name; those in the middle are part of
    // it and stay, as the next row shows.
    QTest::newRow("blanks and controls trimmed") << "/out"
                                                 << " \t clip.mp4 \r\n"
                                                 << QStringList() << "/out/clip.mp3";
    QTest::newRow("inner blanks kept") << "/out"
                                       << "my clip.mp4" << QStringList() << "/out/my clip.mp3";
    QTest::newRow("root keeps one separator") << "/"
                                              << "clip.mp4" << QStringList() << "/clip.mp3";
    QTest::newRow("dot in folder is not an extension")
        << "/out.d"
        << "noext" << QStringList() << "/out.d/noext.mp3";
}

void EngineTest::targetPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    // The question whether a path is taken is answered from this set, so the rows can use folders
    // such as /out and / without touching the disk.
    const QSet<QString> Taken(existing.begin(), existing.end());
    QCOMPARE(TargetPathFor(folder, name, [&](const QString &P) { return Taken.contains(P); }),
             expected);
}

void EngineTest::targetPathGivesUpAfterEveryNumberIsTaken()
{
    int Asked = 0;
    QString Last;
    const QString Result = TargetPathFor("/out", "clip.mp4", [&](const QString &P) {
        ++Asked;
        Last = P;
        return true;
    });
    QCOMPARE(Result, QString());
    // One question for the plain name and 100000 for the numbered ones, 100001 in all. The empty
    // result is how a caller learns that no name was free.
    QCOMPARE(Asked, 100001);
    QCOMPARE(Last, "/out/clip(100000).mp3");
}

void EngineTest::folderOf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nested") << "/home/ann/videos/clip.mp4"
                            << "/home/ann/videos";
    // For a file directly under the root the folder is "/" itself. Cutting the path at its last
    // separator would leave an empty string.
    QTest::newRow("root keeps its separator") << "/clip.mp4"
                                              << "/";
}

void EngineTest::folderOf()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(FolderOf(file), expected);
}

// Each row names one change made to a copy of the file whose signature was taken; just the
// unchanged copy may pass.
void EngineTest::toolSignature_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("expected");
    QTest::newRow("the very bytes") << "none" << true;
    // Every byte counts, not a few picked ones.
    QTest::newRow("one byte changed near its end") << "byte" << false;
    QTest::newRow("one byte more") << "longer" << false;
    QTest::newRow("one byte less") << "shorter" << false;
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("missing file") << "missing" << false;
}

void EngineTest::toolSignature()
{
    QFETCH(QString, change);
    QFETCH(bool, expected);
    QByteArray Bytes;
    // 7 shares no factor with 256, so the bytes run through all 256 values before they repeat, 16
    // times over in 4096 bytes.
    for (int I = 0; I < 4096; ++I)
        Bytes += char(I * 7);
    // A short write counts as a failure. The file is closed when File goes out of scope, so its
    // bytes are on hand for the read that follows.
    const auto Write = [](const QString &Path, const QByteArray &Bytes) {
        QFile File(Path);
        return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
    };
    QTemporaryDir Dir;
    const QString Shipped = Dir.filePath("shipped");
    QVERIFY(Write(Shipped, Bytes));
    // Taken from the freshly written file and not from a constant, so the test needs no real tool
    // beside it.
    const auto Expected = ReadToolSignature(Shipped);
    QVERIFY(Expected);

    // Flips the lowest bit of one byte and keeps the length, so a check by size alone would miss
    // it.
    if (change == "byte")
        Bytes[4000] = char(Bytes[4000] ^ 1);
    // Appends a real zero byte, giving 4097 bytes; a comparison that stops at or ignores trailing
    // zeros would miss it.
    if (change == "longer")
        Bytes += '\0';
    if (change == "shorter")
        Bytes.chop(1);
    if (change == "empty")
        Bytes.clear();
    const QString Path = Dir.filePath(ToolFileName);
    // For "missing" nothing is written and the path leads nowhere, which has to end in a plain
    // false.
    if (change != "missing")
        QVERIFY(Write(Path, Bytes));
    QCOMPARE(CheckToolSignature(Path, *Expected), expected);
}

void EngineTest::fileSizeIsSixtyFourBits()
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("big.mp3");
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    // Sparse: 4 GiB whose low 32 bits are all zero, costing no disk.
    QVERIFY(File.resize(qint64(1) << 32));
    File.close();
    // 2^32 bytes kept in 32 bits would read as 0, and the file would look empty. A missing file
    // gives no value at all, which keeps it apart from one of size 0.
    QCOMPARE(FileSizeOf(Path), std::optional<qint64>(qint64(1) << 32));
    QCOMPARE(FileSizeOf(Dir.filePath("missing.mp3")), std::nullopt);
}

void EngineTest::openDialogFilters()
{
    const QVector<FileFilter> Filters = SourceFileFilters();
    // Labels are compared letter by letter, double blanks included, and the order counts too: the
    // next test picks entries by index, 0 for all videos and 9 for all files.
    const QList<QPair<QString, QString>> Expected = {
        {"All MPEG4 Files", "*.mp4;*.avi;*.mpg;*.mpeg;*.divx;*.mov;*.vob;*.flv"},
        {"MP4 Files (*.mp4)", "*.mp4"},
        {"AVI Files (*.avi)", "*.avi"},
        {"MPG  Files (*.mpg)", "*.mpg"},
        {"MPEG  Files (*.mpeg)", "*.mpeg"},
        {"DivX Files (*.divx)", "*.divx"},
        {"MOVl Files (*.mov)", "*.mov"},
        {"VOB Files (*.vob)", "*.vob"},
        {"FLV Files (*.flv)", "*.flv"},
        {"All Files (*.*)", "*.*"},
    };
    // Checked before the loop, because a failure returns here and the index then can't run past
    // the shorter list.
    QCOMPARE(Filters.size(), Expected.size());
    for (int I = 0; I < Filters.size(); ++I) {
        QCOMPARE(Filters[I].Label, Expected[I].first);
        QCOMPARE(Filters[I].Patterns, Expected[I].second);
    }
}

void EngineTest::openDialogFiltersMatchUpperCaseNames_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    // Each ending is tried in both cases against the first entry. The patterns are matched with
    // case in mind, so that entry must carry upper-case forms as well for CLIP.MP4 to be listed.
    for (const char *Ext : {"mp4", "avi", "mpeg", "mpg", "mov", "divx", "vob", "flv"}) {
        QTest::addRow("clip.%s", Ext) << 0 << QStringLiteral("clip.") + Ext << true;
        QTest::addRow("CLIP.%s", QByteArray(Ext).toUpper().constData())
            << 0 << QStringLiteral("CLIP.") + QString(Ext).toUpper() << true;
    }
    QTest::newRow("not a video") << 0 << "notes.txt" << false;
    // "All Files (*.*)" hides nothing, not even a name without a dot.
    QTest::newRow("all files: with a dot") << 9 << "notes.txt" << true;
    QTest::newRow("all files: without a dot") << 9 << "VIDEO_TS" << true;
}

void EngineTest::openDialogFiltersMatchUpperCaseNames()
{
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(bool, listed);
    // The patterns a file dialog reads from an entry: the last parenthesised
    // group, matched case-sensitively as some dialogs do.
    const QString Filter = QtNameFilter(SourceFileFilters().at(entry));
    // The last parenthesis is searched for because a label may have a pair of its own, as in "MP4
    // Files (*.mp4)". chopped(1) takes off the closing one.
    const QString Group = Filter.mid(Filter.lastIndexOf('(') + 1).chopped(1);
    bool Matched = false;
    // The expression is anchored, so a pattern has to match the whole name. A literal *.* asks for
    // a dot and would miss VIDEO_TS, so the group of the last entry must hold something wider.
    for (const QString &Pattern : QDir::nameFiltersFromString(Group)) {
        const QRegularExpression Rx(QRegularExpression::wildcardToRegularExpression(Pattern));
        Matched = Matched || Rx.match(name).hasMatch();
    }
    QCOMPARE(Matched, listed);
}

// Sound counts if a complete frame stands at the very start or right behind a tag, and if the data
// ends there or goes on with another frame header. A summary frame is skipped and doesn't count as
// sound itself.
void EngineTest::holdsAudioFrame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("holds");

    // A frame: its header, then Body, then silence up to Length.
    const auto Frame = [](const char *HeaderHex, int Length, const QByteArray &Body = {}) {
        QByteArray Bytes = QByteArray::fromHex(HeaderHex) + Body;
        return Bytes.append(Length - Bytes.size(), '\0');
    };
    // An ID3v2.4 tag around Body, its size "syncsafe" (seven bits a byte).
    const auto Tag = [](const QByteArray &Body, bool Footer = false) {
        QByteArray Header("ID3\x04\x00", 5);
        // Bit 0x10 announces a footer. The size written next covers Body alone, neither the 10
        // bytes of the header nor the 10 of the footer.
        Header += char(Footer ? 0x10 : 0);
        // Seven bits go into each byte, highest first. The 24 bytes of Text give 00 00 00 18 in
        // hex; 200 bytes would give 00 00 01 48, as 200 = 1 * 128 + 72.
        for (int Shift : {21, 14, 7, 0})
            Header += char((Body.size() >> Shift) & 0x7f);
        QByteArray Bytes = Header + Body;
        // The footer repeats the header with its mark reversed. A reader that skips just header
        // and Body would land on "3DI" instead of the first frame.
        if (Footer)
            Bytes += "3DI" + Header.mid(3);
        return Bytes;
    };
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes; padded, 418.
    const QByteArray Mpeg1 = Frame("fffb9000", 417);
    // A frame is 144 * bitrate / sample rate bytes long: 144 * 128000 / 44100 = 417.96, cut to
    // 417. The padding bit, which turns 90 into 92 in the header, adds one byte.
    const QByteArray Padded = Frame("fffb9200", 418);
    // MPEG-2 layer III, 64 kbit/s, 24 kHz; MPEG-2.5, 64 kbit/s, 12 kHz.
    const QByteArray Mpeg2 = Frame("fff38400", 192);
    // These versions hold half as many samples in a layer III frame, so the factor is 72: 72 *
    // 64000 / 24000 = 192 and 72 * 64000 / 12000 = 384.
    const QByteArray Mpeg25 = Frame("ffe38400", 384);
    // LAME's summary frame as the converter writes it (64 kbit/s, 48 kHz)
    // after the side information: 32 bytes in stereo, 17 in mono.
    const QByteArray Info = Frame("fffb5400", 192, QByteArray(32, 0) + "Info");
    const QByteArray Xing = Frame("fffb5400", 192, QByteArray(32, 0) + "Xing");
    // The mark stands at offset 4 + 17 = 21 here and at 4 + 32 = 36 in stereo, so a reader has to
    // take the channel mode from the header before it looks for it.
    const QByteArray MonoInfo = Frame("fffb54c0", 192, QByteArray(17, 0) + "Info");
    const QByteArray Vbri = Frame("fffb5400", 192, QByteArray(32, 0) + "VBRI");
    const QByteArray Text = QByteArray("TSSE\x00\x00\x00\x0e\x00\x00\x03Lavf59.27.100", 24);
    // A cover picture larger than 127 bytes, holding frames of its own.
    const QByteArray Picture
        = QByteArray("APIC\x00\x00\x18\x00\x00\x00\x00image/png\x00\x03\x00", 25) + "\x89PNG"
        + Mpeg1 + Mpeg1 + QByteArray(2200, '\x55');

    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("MPEG-1 layer III") << Mpeg1 + Mpeg1 << true;
    // A single frame is enough if it ends exactly where the data does, since there is no next
    // header to compare.
    QTest::newRow("one frame to the end") << Mpeg1 << true;
    QTest::newRow("padded frame") << Padded + Mpeg1 << true;
    QTest::newRow("MPEG-2 layer III") << Mpeg2 + Mpeg2 << true;
    QTest::newRow("MPEG-2.5 layer III") << Mpeg25 + Mpeg25 << true;
    QTest::newRow("MPEG-1 layer II") << Frame("fffd8000", 417) + Mpeg1 << true;
    QTest::newRow("ID3v2, then sound") << Tag(Text) + Mpeg1 + Mpeg1 << true;
    QTest::newRow("ID3v2 with a picture, then sound") << Tag(Text + Picture) + Mpeg1 << true;
    QTest::newRow("ID3v2 with a footer, then sound") << Tag(Text, true) + Mpeg1 << true;
    QTest::newRow("Info frame, then sound") << Info + Mpeg1 + Mpeg1 << true;
    QTest::newRow("Xing frame, then sound") << Xing + Mpeg1 << true;
    // Once one frame is whole, a cut one behind it does no harm. When the first frame itself is
    // cut, as in the "truncated frame" row, nothing is left to count.
    QTest::newRow("a whole frame, then a cut one") << Mpeg1 + Mpeg1.left(100) << true;

    QTest::newRow("lone ID3v2 header") << Tag({}) << false;
    // The tag claims more bytes than the 1000 left here, so its end lies past the end of the data.
    QTest::newRow("ID3v2 cut short") << Tag(Text + Picture).left(1000) << false;
    // A syncsafe byte has its top bit clear. 0x80 breaks that, and the tag is refused although a
    // good frame follows.
    QTest::newRow("ID3v2 size not syncsafe")
        << QByteArray("ID3\x04\x00\x00\x00\x00\x00\x80", 10) + Mpeg1 << false;
    // What the converter leaves when it got no sound.
    QTest::newRow("ID3v2 and Info frame") << Tag(Text) + Info << false;
    // The picture has whole frames inside, so this row fails if the reader searches the tag for
    // sound instead of stepping over it by its size.
    QTest::newRow("ID3v2 with a picture and Info frame") << Tag(Text + Picture) + Info << false;
    QTest::newRow("Info frame alone") << Info << false;
    QTest::newRow("mono Info frame alone") << MonoInfo << false;
    QTest::newRow("VBRI frame alone") << Vbri << false;
    QTest::newRow("Info frame, then garbage") << Info + QByteArray(500, '\x55') << false;
    // The header is valid, but 417 bytes further on there is filler where the next header should
    // be. Four matching bytes are not enough.
    QTest::newRow("sync word, then garbage") << Mpeg1.left(4) + QByteArray(1000, '\x55') << false;
    // Frames aren't searched for: with text in front, even a complete frame later in the data
    // doesn't count.
    QTest::newRow("sync word in text") << "noise \xff\xfb\x90\x00" + Mpeg1 << false;
    QTest::newRow("truncated frame") << Mpeg1.left(200) << false;
    QTest::newRow("frame and stray bytes") << Mpeg1 + "xy" << false;
    // Each header differs from the good fffb9000 in one field and is followed by a good frame, so
    // the refusal must come from that field. With a free bitrate the header doesn't give the
    // frame's length, so the next one can't be located.
    const std::pair<const char *, const char *> Reserved[] = {
        {"reserved version", "ffeb9000"},    {"reserved layer", "fff99000"},
        {"free bitrate", "fffb0000"},        {"bitrate index 15", "fffbf000"},
        {"sample rate index 3", "fffb9c00"}, {"reserved emphasis", "fffb9002"},
    };
    for (const auto &[Name, Header] : Reserved)
        QTest::newRow(Name) << Frame(Header, 417) + Mpeg1 << false;
}

void EngineTest::holdsAudioFrame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, holds);
    QCOMPARE(HoldsAudioFrame(bytes), holds);
}

void EngineTest::lineSplitter_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("fed"); // what the feeds give
    QTest::addColumn<QStringList>("finished"); // what is left at the end

    const QString Cafe = QString::fromLocal8Bit("caf\xc3\xa9");
    const QString Smile = QString::fromLocal8Bit("\xf0\x9f\x98\x80");
    const qsizetype Max = LineSplitter::MaxLineLength;

    QTest::newRow("newline") << QByteArrayList {"one\ntwo\n"} << QStringList {"one", "two"}
                             << QStringList();
    QTest::newRow("carriage return, as status lines end")
        << QByteArrayList {"size= 1kB\rsize= 2kB\r"} << QStringList {"size= 1kB", "size= 2kB"}
        << QStringList();
    QTest::newRow("CR LF is one line end")
        << QByteArrayList {"one\r\ntwo\r\n"} << QStringList {"one", "two"} << QStringList();
    // The LF that arrives with the next read belongs to the CR before it. Since empty lines are
    // dropped, it must not show up as a line of its own.
    QTest::newRow("CR and LF in separate reads")
        << QByteArrayList {"one\r", "\ntwo\r", "\n"} << QStringList {"one", "two"} << QStringList();
    QTest::newRow("empty lines dropped")
        << QByteArrayList {"\n\n\rone\n\r\n\ntwo\n"} << QStringList {"one", "two"} << QStringList();
    QTest::newRow("line split across reads")
        << QByteArrayList {"Dura", "tion: 00:", "00:10.00\n"}
        << QStringList {"Duration: 00:00:10.00"} << QStringList();
    // The two bytes of one character arrive apart. Decoding each read by itself would turn both
    // into replacement characters, so bytes have to be gathered up to the line end first.
    QTest::newRow("character split across reads")
        << QByteArrayList {"caf\xc3", "\xa9\n"} << QStringList {Cafe} << QStringList();
    QTest::newRow("unterminated last line comes at the end")
        << QByteArrayList {"one\nlast"} << QStringList {"one"} << QStringList {"last"};
    QTest::newRow("nothing") << QByteArrayList {} << QStringList() << QStringList();
    // The first read stays below the limit and the second crosses it. The line keeps 40000 a's and
    // as many b's as still fit; the other b's are dropped up to the carriage return, and "next" is
    // whole again.
    QTest::newRow("overlong line cut, the next one whole")
        << QByteArrayList {QByteArray(40000, 'a'), QByteArray(40000, 'b') + "\rnext\n"}
        << QStringList {QString(40000, 'a') + QString(Max - 40000, 'b'), "next"} << QStringList();
    QTest::newRow("overlong line in one read")
        << QByteArrayList {QByteArray(Max + 10, 'a') + "\nnext\n"}
        << QStringList {QString(Max, 'a'), "next"} << QStringList();
    // The line is exactly full after the first read, so "more" is dropped, and Finish hands out
    // the full line without it.
    QTest::newRow("overlong unterminated line cut")
        << QByteArrayList {QByteArray(Max, 'a'), "more"} << QStringList()
        << QStringList {QString(Max, 'a')};
    // The limit falls behind the first byte of a four-byte character. Its other three bytes are
    // still taken, so the line ends in a whole character, and just "more" is lost.
    QTest::newRow("character across the cut stays whole")
        << QByteArrayList {QByteArray(Max - 1, 'a') + "\xf0\x9f\x98\x80" + "more\n"}
        << QStringList {QString(Max - 1, 'a') + Smile} << QStringList();
}

void EngineTest::lineSplitter()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, fed);
    QFETCH(QStringList, finished);
    LineSplitter Splitter;
    QStringList Lines;
    // Lines from all reads are joined into one list, so a row fixes their order but not which read
    // gave which line.
    for (const QByteArray &Chunk : chunks)
        Lines << Splitter.Feed(Chunk);
    QCOMPARE(Lines, fed);
    QCOMPARE(Splitter.Finish(), finished);
    // Finish must empty the splitter as well as return what was left.
    QCOMPARE(Splitter.Pending(), 0);
}

// A converter printing without end never makes the unfinished line grow
// past the limit.
void EngineTest::lineSplitterBoundsAnEndlessLine()
{
    const QByteArray Chunk(64 * 1024, 'x');
    LineSplitter Splitter;
    for (int Read = 0; Read < 1600; ++Read) { // 100 MiB
        QVERIFY(Splitter.Feed(Chunk).isEmpty());
        QVERIFY2(Splitter.Pending() <= LineSplitter::MaxLineLength,
                 qPrintable(QString::number(Splitter.Pending())));
    }
    // The first newline ends the endless line, which comes out cut to the limit. It also has to
    // end the dropping, or "after" would be lost.
    const QStringList Lines = Splitter.Feed("\nafter\n");
    QCOMPARE(Lines.size(), 2);
    QCOMPARE(Lines.at(0).size(), LineSplitter::MaxLineLength);
    QCOMPARE(Lines.at(1), "after");
}

// A reason keeps the last six lines and at most 300 characters of each, the ellipsis included.
void EngineTest::reasonFromLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reason");

    const QString Ellipsis = QChar(0x2026);
    const QString Smile = QString::fromLocal8Bit("\xf0\x9f\x98\x80");
    const QStringList Eight = {"1", "2", "3", "4", "5", "6", "7", "8"};

    QTest::newRow("nothing said") << QStringList() << QString();
    QTest::newRow("one line") << QStringList {"Invalid data found when processing input"}
                              << "Invalid data found when processing input";
    QTest::newRow("the last six lines") << Eight << "3\n4\n5\n6\n7\n8";
    QTest::newRow("exactly six") << Eight.mid(2) << "3\n4\n5\n6\n7\n8";
    QTest::newRow("a line at the limit stays")
        << QStringList {QString(300, 'a')} << QString(300, 'a');
    // 301 characters are one too many: 299 stay and the ellipsis makes it 300 again.
    QTest::newRow("a line one past the limit is cut")
        << QStringList {QString(301, 'a')} << QString(299, 'a') + Ellipsis;
    // "handler_name : " takes 15 characters, so 284 h's and the ellipsis fill the 300. The cut is
    // made line by line; the short lines around it stay whole.
    QTest::newRow("a huge line among others")
        << QStringList {"Metadata:", "handler_name : " + QString(4 << 20, 'h'), "end"}
        << "Metadata:\nhandler_name : " + QString(284, 'h') + Ellipsis + "\nend";
    // The emoji is two UTF-16 units, at positions 299 and 300. Keeping 299 units would leave half
    // of it, so the cut moves back to 298.
    QTest::newRow("a character is not cut in half")
        << QStringList {QString(298, 'a') + Smile + "more"} << QString(298, 'a') + Ellipsis;
}

void EngineTest::reasonFromLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    QCOMPARE(ReasonFromLines(lines), reason);
}

void EngineTest::failedRunsLastLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("failure");
    const QString Guess = "[avi @ 0x55aad25ef4c0] Format avi detected only with low score of 1, "
                          "misdetection possible!";
    const QString Unread = "/v/list.avi: Invalid data found when processing input";
    const QStringList Banner
        = {"  libswscale      6.  7.100 /  6.  7.100", "  libswresample   4.  7.100 /  4.  7.100"};
    // It takes both lines for this verdict, the low-score guess and the failure to read. Either
    // one without the other gives Other in the rows below.
    QTest::newRow("known by its name's ending only, and not readable")
        << Banner + QStringList {Guess, Unread} << int(RunFailure::NotAFormat);
    QTest::newRow("refused by the whitelist")
        << QStringList {"[hls @ 0x5558b047c4c0] Format not on whitelist 'mov,avi'",
                        "/v/holiday.mp4: Invalid argument"}
        << int(RunFailure::NotAFormat);
    QTest::newRow("no stream for the output")
        << QStringList {"      handler_name    : VideoHandler", "Output #0, mp3, to '/dev/fd/6':",
                        "Output file #0 does not contain any stream"}
        << int(RunFailure::NoSoundStream);
    // A guess that the converter could read is a video like any other.
    QTest::newRow("guessed, then failing otherwise")
        << QStringList {Guess, "Error while decoding stream #0:1: Invalid data"}
        << int(RunFailure::Other);
    QTest::newRow("damaged, not guessed") << QStringList {Unread} << int(RunFailure::Other);
    // Names and tags are echoed and may say anything.
    QTest::newRow("a name that says no stream")
        << QStringList {"Input #0, avi, from '/v/Output file #0 does not contain any stream':",
                        "    title           : " + Guess, Unread}
        << int(RunFailure::Other);
}

void EngineTest::failedRunsLastLines()
{
    QFETCH(QStringList, lines);
    // The table stores plain int, so the result is cast to match; QTEST then compares it with the
    // column it names.
    QTEST(int(FailureIn(lines)), "failure");
}

// Four readers see every line, and a row states what each of them gets. So it also checks that a
// status line isn't taken for a length, or an error for a status.
void EngineTest::convertRunConsole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("problem");
    QTest::addColumn<double>("reached"); // -1: none
    QTest::addColumn<qint64>("written"); // -1: none
    QTest::addColumn<double>("duration"); // -1: none
    const int None = int(OutputProblem::None);
    // Lines as the converter prints them, a full disk's among them.
    QTest::newRow("status") << "size=     157kB time=00:00:10.00 bitrate= 128.6kbits/s speed= 107x"
                            << None << 10.0 << qint64(157 * 1024) << -1.0;
    // 0kB is a real reading of zero bytes and must not be mixed up with -1, which means that the
    // line gave no size.
    QTest::newRow("status with picture")
        << "frame=  250 fps=0.0 q=-0.0 size=       0kB time=00:00:04.82 bitrate=N/A speed=9.6x"
        << None << 4.82 << qint64(0) << -1.0;
    QTest::newRow("status before anything")
        << "size=N/A time=N/A bitrate=N/A speed=N/A" << None << -1.0 << qint64(-1) << -1.0;
    // The fraction is kept here, 10.04, unlike ParseDuration, which would give 10.
    QTest::newRow("duration") << "  Duration: 00:00:10.04, start: 0.000000, bitrate: 253 kb/s"
                              << None << -1.0 << qint64(-1) << 10.04;
    QTest::newRow("duration not known")
        << "  Duration: N/A, bitrate: N/A" << None << -1.0 << qint64(-1) << -1.0;
    QTest::newRow("trailer on a full disk")
        << "Error writing trailer of /dev/fd/6: No space left on device"
        << int(OutputProblem::DiskFull) << -1.0 << qint64(-1) << -1.0;
    QTest::newRow("closing on a full disk")
        << "Error closing file disk/out.mp3: No space left on device"
        << int(OutputProblem::DiskFull) << -1.0 << qint64(-1) << -1.0;
    QTest::newRow("quota") << "av_interleaved_write_frame(): Disk quota exceeded"
                           << int(OutputProblem::DiskFull) << -1.0 << qint64(-1) << -1.0;
    // The same opening words with another cause: what follows the last colon decides between a
    // full disk and any other failed write.
    QTest::newRow("closing failed")
        << "Error closing file /dev/fd/6: Input/output error" << int(OutputProblem::WriteFailed)
        << -1.0 << qint64(-1) << -1.0;
    QTest::newRow("format refused")
        << "[hls @ 0x5558b047c4c0] Format not on whitelist 'mov,avi'"
        << int(OutputProblem::FormatRefused) << -1.0 << qint64(-1) << -1.0;
    // A file name and tags are echoed in other lines and may say anything.
    QTest::newRow("a name that says the disk is full")
        << "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from '/v/No space left on device.mp4':" << None
        << -1.0 << qint64(-1) << -1.0;
    QTest::newRow("a title that says closing failed")
        << "    title           : Error closing file x: Input/output error" << None << -1.0
        << qint64(-1) << -1.0;
    QTest::newRow("a name that says Duration")
        << "Input #0, mov, from '/v/  Duration: 05:00:00.00, x.mp4':" << None << -1.0 << qint64(-1)
        << -1.0;
}

void EngineTest::convertRunConsole()
{
    QFETCH(QString, line);
    QFETCH(double, reached);
    QFETCH(qint64, written);
    QFETCH(double, duration);
    QTEST(int(ProblemIn(line)), "problem");
    // QCOMPARE allows doubles a tiny relative difference, so 4.82 read from text needn't match the
    // table bit for bit.
    QCOMPARE(ParseReachedSeconds(line).value_or(-1), reached);
    QCOMPARE(ParseWrittenBytes(line).value_or(-1), written);
    QCOMPARE(ParseDurationSeconds(line).value_or(-1), duration);
}

// The said column also fixes how lengths are shown: one decimal, rounded, and hours just when
// there are some, so 7262.35 seconds read 2:01:02.4.
void EngineTest::soundEndsEarly_data()
{
    QTest::addColumn<double>("reached");
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("early");
    QTest::addColumn<QString>("said");
    // As measured on copies cut at half their size...
    QTest::newRow("MP4 copied half") << 4.82 << 10.0 << true << "0:04.8 of 0:10.0";
    QTest::newRow("FLV copied half") << 4.89 << 10.03 << true << "0:04.9 of 0:10.0";
    // ...and on whole files that state their length roughly.
    QTest::newRow("camera AVI") << 10.0 << 10.4 << false << "0:10.0 of 0:10.4";
    QTest::newRow("DVD VOB") << 9.5 << 9.93 << false << "0:09.5 of 0:09.9";
    // Little more than half of the clip is there, but just 0.9 seconds are missing, so it passes.
    // The copies cut at half lack more than five seconds.
    QTest::newRow("a short clip a second short") << 1.0 << 1.9 << false << "0:01.0 of 0:01.9";
    QTest::newRow("a film an hour short") << 3600.0 << 7262.35 << true << "1:00:00.0 of 2:01:02.4";
}

void EngineTest::soundEndsEarly()
{
    QFETCH(double, reached);
    QFETCH(double, duration);
    QTEST(SoundEndsEarly(reached, duration), "early");
    QTEST(LengthText(reached) + " of " + LengthText(duration), "said");
}

// Names are first freed of refused characters and then shortened to a number of bytes, not
// characters. The ending survives both steps.
void EngineTest::namesAFolderTakes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("as it is") << "clip(1).mp3" << 255 << "clip(1).mp3";
    QTest::newRow("refused characters") << "a:b?c*d|e\"f<g>h.mp3" << 255 << "a_b_c_d_e_f_g_h.mp3";
    QTest::newRow("trailing dots and blanks") << "live... .mp3" << 255 << "live.mp3";
    QTest::newRow("only refused") << "??.mp3" << 255 << "__.mp3";
    // 251 + 7 = 258 bytes are three too many. They are taken from the stem, so that the number
    // which makes the name unique stays.
    QTest::newRow("shortened before its number")
        << QString(251, 'a') + "(1).mp3" << 255 << QString(248, 'a') + "(1).mp3";
    // Each of these letters takes two bytes in UTF-8. Of 13 bytes the ending uses 4, and the 9
    // left hold four letters; the odd byte stays unused.
    QTest::newRow("whole characters only")
        << QString(10, QChar(0x00e9)) + ".mp3" << 13 << QString(4, QChar(0x00e9)) + ".mp3";
    // Two characters of four bytes and the ending make 12, one more than allowed, so a whole
    // character goes and 8 bytes are left.
    QTest::newRow("a character outside the first plane")
        << QString::fromUtf8("\xf0\x9f\x8e\xb5\xf0\x9f\x8e\xb5.mp3") << 11
        << QString::fromUtf8("\xf0\x9f\x8e\xb5.mp3");
}

void EngineTest::namesAFolderTakes()
{
    QFETCH(QString, name);
    QFETCH(int, maxBytes);
    QTEST(ShortenedToFit(WithoutRefusedCharacters(name), maxBytes), "fitted");
}

// Bytes that aren't valid UTF-8 are carried inside the name, so that it can be turned back
// exactly, and are shown as one U+FFFD each.
void EngineTest::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes"); // as the system has the name
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("carries"); // bytes no argument can spell
    QTest::newRow("ASCII") << QByteArray("clip.mp4") << "clip.mp4" << false;
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.mp4") << "caf\u00e9.mp4" << false;
    QTest::newRow("Latin-1 from an old camera")
        << QByteArray("M\xfcnchen") << "M\uFFFDnchen" << true;
    QTest::newRow("0xFF") << QByteArray("bad\xff.mp4") << "bad\uFFFD.mp4" << true;
    QTest::newRow("overlong") << QByteArray("a\xc0\x80") << "a\uFFFD\uFFFD" << true;
    // These bytes spell U+DC80, which UTF-8 doesn't allow. All three have to be carried one by
    // one, since decoding them would give a unit that looks like a carried byte.
    QTest::newRow("a surrogate spelled in UTF-8")
        << QByteArray("\xed\xb2\x80") << "\uFFFD\uFFFD\uFFFD" << true;
    QTest::newRow("a sequence cut at the end")
        << QByteArray("a\xe2\x82") << "a\uFFFD\uFFFD" << true;
    // U+1F080: its low surrogate lies where carried bytes do.
    QTest::newRow("a pair whose low half looks carried")
        << QByteArray("\xf0\x9f\x82\x80") << QString::fromUtf8("\xf0\x9f\x82\x80") << false;
    // Here U+FFFD is really in the name, as three valid bytes. It looks the same as a replaced
    // byte but carries nothing.
    QTest::newRow("U+FFFD itself") << QByteArray("\xef\xbf\xbd") << "\uFFFD" << false;
}

// Every name goes back to its own bytes, whatever they are; people see what
// Qt would show.
void EngineTest::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, carries);
    const QString Name = NameFromSystem(bytes);
    QCOMPARE(NameForSystem(Name), bytes);
    QCOMPARE(ShownName(Name), shown);
    QCOMPARE(CarriesRawBytes(Name), carries);
    // The shown form differs exactly when bytes are carried. It no longer tells which byte stood
    // there, so it is for display and can't lead back to the file.
    QCOMPARE(Name == shown, !carries);
}

// Creates no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(EngineTest)
#include "tst_engine.moc"
