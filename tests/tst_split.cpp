// One long video on every core: its sound encoded as pieces at once and
// joined. What the user gets must be what one run over the whole gives: the
// same length to the sample, no click at a join, the same words when the
// source is cut short, nothing left behind on Cancel.

#include "choices.h"
#include "commands.h"
#include "mpegframes.h"
#include "recorder.h"
#include "segments.h"
#include "splitrun.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(OutputChoices::Loudness)

namespace {

const QString Tool = TUNELIFT_BUILD_DIR "/trackmill.dll";

bool Make(const QStringList &Arguments)
{
    QProcess Ffmpeg;
    Ffmpeg.start(TUNELIFT_FFMPEG,
                 QStringList {"-hide_banner", "-loglevel", "error", "-y"} + Arguments);
    return Ffmpeg.waitForFinished(300000) && Ffmpeg.exitCode() == 0;
}

// Interleaved stereo samples of a file, decoded at 48 kHz (an MP3's encoder
// delay and padding are taken off by the decoder, as gapless players do).
QList<qint16> Decoded(const QString &Path)
{
    QProcess Ffmpeg;
    Ffmpeg.start(TUNELIFT_FFMPEG,
                 {"-hide_banner", "-loglevel", "error", "-i", Path, "-ac", "2", "-ar", "48000",
                  "-f", "s16le", "-"});
    if (!Ffmpeg.waitForFinished(300000))
        return {};
    const QByteArray Bytes = Ffmpeg.readAllStandardOutput();
    QList<qint16> Samples(Bytes.size() / 2);
    std::memcpy(Samples.data(), Bytes.constData(), size_t(Samples.size()) * 2);
    return Samples;
}

// Signal to noise in dB of Got against Want over frames [From, To).
double Snr(const QList<qint16> &Want, const QList<qint16> &Got, qsizetype From, qsizetype To)
{
    double Signal = 1e-9, Noise = 1e-9;
    for (qsizetype I = From * 2; I < To * 2 && I < Want.size() && I < Got.size(); ++I) {
        Signal += double(Want[I]) * Want[I];
        Noise += double(Want[I] - Got[I]) * (Want[I] - Got[I]);
    }
    return 10 * std::log10(Signal / Noise);
}

struct Converted {
    QString Mp3;
    QStringList Said;
    QStringList Warnings;
    QList<HowMade> Made;
    int MostRuns = 0; // converter runs seen at once
};

Converted Convert(const QString &Source, const QString &Out, int Jobs)
{
    Recorder R(Jobs);
    R.Run(Tool, {Source}, Out);
    if (!R.Finish(600000))
        return {};
    Converted Got {QString(), R.Said, R.Warnings, R.Made, R.MostRuns};
    const QStringList Files = QDir(Out).entryList(QDir::Files | QDir::Hidden);
    Got.Mp3 = Files.size() == 1 ? QDir(Out).filePath(Files.first()) : QString();
    return Got;
}

} // namespace

class SplitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void planOnTheFrameGrid_data();
    void planOnTheFrameGrid();
    void maySplit_data();
    void maySplit();
    void seekingContainers_data();
    void seekingContainers();
    void seekingCommand();
    void piecesSoundAsOneRun_data();
    void piecesSoundAsOneRun();
    void cutShortIsToldAsEver_data();
    void cutShortIsToldAsEver();
    void endedPieceStopsTheOthers_data();
    void endedPieceStopsTheOthers();
    void cancelLeavesNothing();

private:
    QTemporaryDir Media;
    QString Music; // 200 s of noise and tones, stereo PCM at 44.1 kHz in a MOV
    QString InputLine(const QString &Source);
};

void SplitTest::initTestCase()
{
    // Sound that decodes to the sample, so that the MP3 is compared with it.
    Music = Media.filePath("concert.mov");
    QVERIFY(
        Make({"-f", "lavfi", "-i", "anoisesrc=d=200:c=pink:a=0.15:r=44100:seed=7", "-f", "lavfi",
              "-i", "aevalsrc=0.3*sin(440*2*PI*t)*(1+sin(3*t))|0.3*sin(660*2*PI*t):d=200:s=44100",
              "-filter_complex", "amix=inputs=2:normalize=0", "-c:a", "pcm_s16le", Music}));
}

// The converter's "Input #0" line for Source.
QString SplitTest::InputLine(const QString &Source)
{
    QProcess Probe;
    Probe.start(Tool, {"-hide_banner", "-i", Source});
    if (!Probe.waitForFinished(60000))
        return {};
    for (const QString &Line : QString::fromUtf8(Probe.readAllStandardError()).split('\n'))
        if (Line.startsWith("Input #0"))
            return Line;
    return {};
}

void SplitTest::planOnTheFrameGrid_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("frame"); // samples in an MP3 frame at that rate
    QTest::newRow("short: one piece") << 179.9 << 48000 << 4 << 1 << 1152;
    QTest::newRow("one core: one piece") << 600.0 << 48000 << 1 << 1 << 1152;
    QTest::newRow("two at 48 kHz") << 600.0 << 48000 << 2 << 2 << 1152;
    // The lowest MPEG-1 rate: its frames hold 1152 samples, as at 48 kHz.
    QTest::newRow("four at 32 kHz") << 600.0 << 32000 << 4 << 4 << 1152;
    QTest::newRow("eight at 22.05 kHz") << 3600.0 << 22050 << 8 << 8 << 576;
}

// Every kept frame belongs to one piece, in order, on the grid; each piece
// but the first warms up, each but the last runs on.
void SplitTest::planOnTheFrameGrid()
{
    QFETCH(double, seconds);
    QFETCH(int, rate);
    QFETCH(int, count);
    QFETCH(int, pieces);
    QFETCH(int, frame);
    const QList<SoundPiece> Plan = PlanPieces(seconds, rate, count);
    QCOMPARE(Plan.size(), pieces);
    const int Frame = frame;
    qint64 Next = 0; // the first frame not yet kept
    for (qsizetype I = 0; I < Plan.size(); ++I) {
        const SoundPiece &P = Plan[I];
        QCOMPARE(P.From % Frame, 0);
        QCOMPARE(P.From / Frame + P.WarmUp, Next);
        QCOMPARE(P.WarmUp, I == 0 ? 0 : WarmUpFrames);
        const bool Last = I == Plan.size() - 1;
        QCOMPARE(P.To.has_value(), !Last);
        QCOMPARE(P.Keep < 0, Last);
        if (!Last) {
            Next += P.Keep;
            QCOMPARE(*P.To, (Next + RunOnFrames) * Frame);
        }
    }
}

void SplitTest::maySplit_data()
{
    QTest::addColumn<OutputChoices::Loudness>("level");
    QTest::addColumn<double>("seconds"); // negative: not stated
    QTest::addColumn<bool>("guessed");
    QTest::addColumn<bool>("split");
    using Loudness = OutputChoices::Loudness;
    QTest::newRow("a long video") << Loudness::Off << 200.0 << false << true;
    QTest::newRow("ReplayGain, measured before") << Loudness::ReplayGain << 200.0 << false << true;
    // The filter adapts to what it has heard: each piece would start afresh.
    QTest::newRow("loudness evened out") << Loudness::Even << 200.0 << false << false;
    QTest::newRow("short") << Loudness::Off << 179.0 << false << false;
    QTest::newRow("length guessed from the bit rate") << Loudness::Off << 200.0 << true << false;
    QTest::newRow("length not stated") << Loudness::Off << -1.0 << false << false;
}

void SplitTest::maySplit()
{
    QFETCH(OutputChoices::Loudness, level);
    QFETCH(double, seconds);
    QFETCH(bool, guessed);
    OutputChoices Choices;
    Choices.Level = level;
    SourceFacts Facts;
    if (seconds >= 0)
        Facts.Duration = seconds;
    Facts.DurationGuessed = guessed;
    QTEST(MaySplit(Choices, Facts), "split");
}

// Which containers the pieces seek in, as the real converter names them.
void SplitTest::seekingContainers_data()
{
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<bool>("seeks");
    QTest::newRow("MP4") << QStringList {"-f", "mp4", "short.mp4"} << true;
    QTest::newRow("MOV") << QStringList {"-f", "mov", "short.mov"} << true;
    QTest::newRow("M4A") << QStringList {"-vn", "-f", "ipod", "short.m4a"} << true;
    QTest::newRow("MKV: times to the millisecond")
        << QStringList {"-f", "matroska", "short.mkv"} << false;
    QTest::newRow("AVI: times from byte counts") << QStringList {"-f", "avi", "short.avi"} << false;
    QTest::newRow("VOB (MPEG-PS)")
        << QStringList {"-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob", "short.vob"} << false;
    QTest::newRow("MPEG-TS") << QStringList {"-c:a", "mp2", "-f", "mpegts", "short.ts"} << false;
}

void SplitTest::seekingContainers()
{
    QFETCH(QStringList, made);
    QFETCH(bool, seeks);
    const QString Source = Media.filePath(made.takeLast());
    QVERIFY(Make(QStringList {"-f", "lavfi", "-i", "sine=d=1", "-f", "lavfi", "-i",
                              "testsrc=d=1:s=64x48:r=5"}
                 + made + QStringList {Source}));
    const QString Line = InputLine(Source);
    QCOMPARE(SeeksToTheSample(Line), std::optional<bool>(seeks));
    QCOMPARE(SeeksToTheSample(QStringLiteral("  Duration: 00:00:01.00, start: 0.000000")),
             std::optional<bool>());
}

// The seek goes before the input, on a whole second, and the cut is
// counted from there; a piece that starts early reads from the start.
void SplitTest::seekingCommand()
{
    const ToolCommand FromStart = ConvertCommand(Tool, "/in/film.mp4", "/out/piece.mp3");
    const auto Piece = [&FromStart](const SoundPiece &P, bool Last) {
        ToolCommand Command = FromStart;
        Command.Arguments
            = PieceOptions(Command.Arguments, Command.Arguments, 48000, P, false, Last);
        return SeekingCommand(Command, P, 48000);
    };
    SoundPiece Late;
    Late.From = 7201 * 1152; // 172.824 s
    Late.To = 14000 * 1152;
    const QStringList Seeking = Piece(Late, false).Arguments;
    const qsizetype Ss = Seeking.indexOf("-ss");
    QVERIFY(Ss >= 0);
    QCOMPARE(Seeking.value(Ss + 1), QString("170"));
    QCOMPARE(Seeking.value(Ss + 2), QString("-i"));
    QVERIFY(Seeking.contains(QStringLiteral("aresample=48000,atrim=start_sample=%1:end_sample=%2")
                                 .arg(7201 * 1152 - 170 * 48000)
                                 .arg(14000 * 1152 - 170 * 48000)));
    SoundPiece Early;
    Early.From = 1152 * 50; // 1.2 s
    QVERIFY(!Piece(Early, true).Arguments.contains("-ss"));
}

void SplitTest::piecesSoundAsOneRun_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QStringList>("made"); // how the source is made of the concert; none: as it is
    const QStringList Picture {"-f",   "lavfi", "-i",   "testsrc=d=200:s=64x48:r=5",
                               "-map", "0:a",   "-map", "1:v",
                               "-g",   "100"};
    QTest::newRow("two pieces, MOV") << 2 << QStringList();
    QTest::newRow("four pieces, MOV") << 4 << QStringList();
    QTest::newRow("MP4, AAC") << 2
                              << Picture + QStringList {"-c:a", "aac", "-b:a", "192k", "x.mp4"};
    QTest::newRow("MKV, Vorbis") << 2 << Picture + QStringList {"-c:a", "libvorbis", "x.mkv"};
    QTest::newRow("AVI, MP3") << 2
                              << Picture
            + QStringList {"-c:a", "libmp3lame", "-b:a", "192k", "x.avi"};
    QTest::newRow("VOB, MPEG-PS") << 2 << Picture + QStringList {"-c:v", "mpeg2video", "-c:a",
                                                                 "ac3",  "-b:a",       "384k",
                                                                 "-f",   "vob",        "x.vob"};
}

// Whether its pieces seek or decode from the start, the MP3 has as many
// samples as one run's, and its joins are as clean as the rest of it.
void SplitTest::piecesSoundAsOneRun()
{
    QFETCH(int, jobs);
    QFETCH(QStringList, made);
    QString Source = Music;
    if (!made.isEmpty()) {
        Source = Media.filePath(made.takeLast());
        QVERIFY(Make(QStringList {"-i", Music} + made + QStringList {Source}));
    }
    const QString Name = QFileInfo(Source).completeBaseName() + ".mp3";
    QTemporaryDir WholeOut, SplitOut;
    const Converted Whole = Convert(Source, WholeOut.path(), 1);
    const Converted Split = Convert(Source, SplitOut.path(), jobs);
    QCOMPARE(Whole.Said, QStringList({"done 0 " + Name, "finished 1/0 last kept"}));
    QCOMPARE(Split.Said, Whole.Said);
    QCOMPARE(Split.Warnings, QStringList {QString()});
    QCOMPARE(Whole.MostRuns, 1);
    QCOMPARE(Split.MostRuns, jobs);
    // Joined, not made again in one run after the pieces.
    QCOMPARE(Whole.Made.value(0).Pieces, 1);
    QCOMPARE(Split.Made.value(0).JoinFailure, QString());
    QCOMPARE(Split.Made.value(0).Pieces, jobs);

    // The summary frame counts the file as it is.
    QFile File(Split.Mp3);
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    QCOMPARE(DeclaredLength(Bytes.left(64 * 1024)), std::optional<qint64>(Bytes.size()));

    const QList<qint16> Sound = Decoded(Source);
    const QList<qint16> One = Decoded(Whole.Mp3);
    const QList<qint16> Joined = Decoded(Split.Mp3);
    // What the converter decodes of a lossy source may differ from what
    // Debian's ffmpeg does at its very end: the one run is the measure.
    if (made.isEmpty())
        QCOMPARE(One.size(), Sound.size());
    QCOMPARE(Joined.size(), One.size());

    // No 10 ms near a join is worse than the worst of one run elsewhere.
    const qsizetype Window = 480;
    const qsizetype Frames = Sound.size() / 2;
    QList<qsizetype> Joins;
    for (const SoundPiece &P : PlanPieces(double(Frames) / 48000, 48000, jobs).mid(1))
        Joins << P.From + qsizetype(P.WarmUp) * FrameSamples(48000);
    QCOMPARE(Joins.size(), jobs - 1);
    const auto NearJoin = [&Joins](qsizetype At) {
        return std::any_of(Joins.cbegin(), Joins.cend(),
                           [At](qsizetype J) { return std::abs(At - J) < 2400 + 480; });
    };
    double WorstOne = 1e9, WorstAtJoins = 1e9;
    for (qsizetype At = 4800; At + Window < Frames - 4800; At += Window) {
        if (NearJoin(At))
            WorstAtJoins = qMin(WorstAtJoins, Snr(Sound, Joined, At, At + Window));
        else
            WorstOne = qMin(WorstOne, Snr(Sound, One, At, At + Window));
    }
    QVERIFY2(WorstAtJoins >= WorstOne,
             qPrintable(QStringLiteral("%1 dB at the joins, %2 dB elsewhere in one run")
                            .arg(WorstAtJoins)
                            .arg(WorstOne)));
}

void SplitTest::cutShortIsToldAsEver_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<double>("kept"); // of the file's bytes
    // The second piece finds no sound; the first ends short.
    QTest::newRow("two pieces, half the sound") << 2 << 0.5;
    // 300 s stated, 200 s of sound: the third piece ends short while the
    // first two have more to do.
    QTest::newRow("four pieces, two thirds") << 4 << 0.67;
}

// The sound of a copy stopped part-way ends long before the length its
// index states: the pieces cannot be whole, the first to end short stops
// the others at once, and the row says what one run says.
void SplitTest::cutShortIsToldAsEver()
{
    QFETCH(int, jobs);
    QFETCH(double, kept);
    const QString Cut = Media.filePath("cut.mp4");
    QVERIFY(Make({"-f", "lavfi", "-i", "sine=f=500:d=" + QString::number(jobs == 2 ? 400 : 300),
                  "-c:a", "aac", "-movflags", "+faststart", Cut}));
    QFile File(Cut);
    QVERIFY(File.resize(qint64(File.size() * kept)));
    QTemporaryDir WholeOut, SplitOut;
    const Converted Whole = Convert(Cut, WholeOut.path(), 1);
    const Converted Split = Convert(Cut, SplitOut.path(), jobs);
    QCOMPARE(Whole.Said, QStringList({"done 0 cut.mp3", "finished 0/0 1 cut short last kept"}));
    QCOMPARE(Split.Said, Whole.Said);
    QCOMPARE(Split.Warnings, Whole.Warnings);
    QVERIFY(Split.Warnings.first().startsWith("The sound ends at "));
    // Made in one run after the pieces, which says so.
    QCOMPARE(Split.Made.value(0).Pieces, 1);
    QVERIFY(!Split.Made.value(0).JoinFailure.isEmpty());
    // Told by the first piece to end short, not by a join after them all.
    QVERIFY2(Split.Made.value(0).JoinFailure.contains(" ended at "),
             qPrintable(Split.Made.value(0).JoinFailure));
    QCOMPARE(Decoded(Split.Mp3).size(), Decoded(Whole.Mp3).size());
}

void SplitTest::endedPieceStopsTheOthers_data()
{
    QTest::addColumn<QString>("middle"); // what the middle piece's run does
    QTest::addColumn<QString>("why");
    // 10 s into a piece that keeps 133 s: its sound has ended.
    QTest::newRow("ends short") << "echo 'size= 1kB time=00:00:10.00 bitrate= 1k' >&2"
                                << "piece 2 of 3 ended at 141.00 s, short of 266.64 s";
    QTest::newRow("fails") << "exit 1"
                           << "the run for piece 2 of 3 failed";
}

// The first piece that cannot be joined ends the split at once: the runs
// of the others, which would go on for minutes, are killed by then.
void SplitTest::endedPieceStopsTheOthers()
{
    QFETCH(QString, middle);
    QTemporaryDir Folder;
    QTemporaryFile Into;
    QVERIFY(Into.open());
    QObject Keeper;
    SplitRun Split(PlanPieces(400, 48000, 3), 48000, &Keeper);
    QSignalSpy Ended(&Split, &SplitRun::Ended);
    const auto Command = [&middle](int I, const QString &) {
        // The first names an MP4, so that the others seek.
        const QString Script = I == 1
            ? middle
            : "echo \"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'x':\" >&2; "
              "exec sleep 600";
        return ToolCommand {"/bin/sh", {"-c", Script}, Script};
    };
    QVERIFY(Split.Start(Command, {}, Folder.path(), Into.handle()));
    QTRY_COMPARE_WITH_TIMEOUT(Ended.size(), 1, 60000);
    QCOMPARE(Ended.first().value(0).toBool(), false);
    QTEST(Ended.first().value(1).toString(), "why");
    QCOMPARE(Split.RunsInFlight(), 0);
    QCOMPARE(Split.ProcessIds(), QList<qint64>());
    // And they end: no process of theirs is left under the keeper.
    QTRY_COMPARE(Keeper.findChildren<QObject *>().size(), 0);
}

void SplitTest::cancelLeavesNothing()
{
    QTemporaryDir Out;
    Recorder R(2);
    R.Run(Tool, {Music}, Out.path());
    QTRY_COMPARE_WITH_TIMEOUT(R.Batch->RunningProcessIds().size(), 2, 60000);
    const QList<qint64> Running = R.Batch->RunningProcessIds();
    // Each piece's run holds its own piece's file, and none of the row's others.
    for (const qint64 Pid : Running) {
        QStringList Parts;
        for (const QFileInfo &Fd :
             QDir(QString("/proc/%1/fd").arg(Pid)).entryInfoList(QDir::AllEntries | QDir::System))
            if (Fd.symLinkTarget().contains(".part.mp3"))
                Parts << Fd.symLinkTarget();
        // (The converter opens its handed descriptor again by its /dev/fd name.)
        Parts.removeDuplicates();
        QVERIFY2(Parts.size() == 1, qPrintable(Parts.join(", ")));
    }
    R.Batch->Cancel();
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList {"finished 0/0 1 cancelled"});
    QTRY_COMPARE(EverythingIn(Out.path()), QStringList());
}

QTEST_GUILESS_MAIN(SplitTest)
#include "tst_split.moc"
