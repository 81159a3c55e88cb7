// One long video on every core: its sound encoded as pieces at once and
// joined. What the user gets must be what one run over the whole gives: the
// same length to the sample, no click at a join, the same words when the
// source is cut short, nothing left behind on Cancel.

#include "choices.h"
#include "mpegframes.h"
#include "recorder.h"
#include "segments.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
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
    Converted Got;
    R.Run(Tool, {Source}, Out);
    QObject::connect(&*R.Batch, &ConversionBatch::RowProgress, [&Got, &R] {
        Got.MostRuns = qMax(Got.MostRuns, int(R.Batch->RunningProcessIds().size()));
    });
    if (!QTest::qWaitFor([&R] { return R.Ended; }, 600000))
        return Got;
    Got.Said = R.Said;
    Got.Warnings = R.Warnings;
    Got.Made = R.Made;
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
    void piecesSoundAsOneRun_data();
    void piecesSoundAsOneRun();
    void cutShortIsToldAsEver();
    void cancelLeavesNothing();

private:
    QTemporaryDir Media;
    QString Music; // 200 s of noise and tones, stereo PCM at 44.1 kHz in a MOV
};

void SplitTest::initTestCase()
{
    // Sound that decodes to the sample, so that the MP3 is compared with it.
    Music = Media.filePath("concert.mov");
    QVERIFY(Make({"-f", "lavfi", "-i", "anoisesrc=d=200:c=pink:a=0.15:r=44100", "-f", "lavfi", "-i",
                  "aevalsrc=0.3*sin(440*2*PI*t)*(1+sin(3*t))|0.3*sin(660*2*PI*t):d=200:s=44100",
                  "-filter_complex", "amix=inputs=2:normalize=0", "-c:a", "pcm_s16le", Music}));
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

void SplitTest::piecesSoundAsOneRun_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("two pieces") << 2;
    QTest::newRow("four pieces") << 4;
}

void SplitTest::piecesSoundAsOneRun()
{
    QFETCH(int, jobs);
    QTemporaryDir WholeOut, SplitOut;
    const Converted Whole = Convert(Music, WholeOut.path(), 1);
    const Converted Split = Convert(Music, SplitOut.path(), jobs);
    QCOMPARE(Whole.Said, QStringList({"done 0 concert.mp3", "finished 1/0 last kept"}));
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

    const QList<qint16> Source = Decoded(Music);
    const QList<qint16> One = Decoded(Whole.Mp3);
    const QList<qint16> Joined = Decoded(Split.Mp3);
    QCOMPARE(One.size(), Source.size());
    QCOMPARE(Joined.size(), Source.size());

    // No 10 ms near a join is worse than the worst of one run elsewhere.
    const qsizetype Window = 480;
    const qsizetype Frames = Source.size() / 2;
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
            WorstAtJoins = qMin(WorstAtJoins, Snr(Source, Joined, At, At + Window));
        else
            WorstOne = qMin(WorstOne, Snr(Source, One, At, At + Window));
    }
    QVERIFY2(WorstAtJoins >= WorstOne,
             qPrintable(QStringLiteral("%1 dB at the joins, %2 dB elsewhere in one run")
                            .arg(WorstAtJoins)
                            .arg(WorstOne)));
}

// The sound of a copy stopped half-way ends long before the length its
// index states: the pieces cannot be whole, and the row says what one run
// says.
void SplitTest::cutShortIsToldAsEver()
{
    const QString Cut = Media.filePath("cut.mp4");
    QVERIFY(Make(
        {"-f", "lavfi", "-i", "sine=f=500:d=400", "-c:a", "aac", "-movflags", "+faststart", Cut}));
    QFile File(Cut);
    QVERIFY(File.resize(File.size() / 2));
    QTemporaryDir WholeOut, SplitOut;
    const Converted Whole = Convert(Cut, WholeOut.path(), 1);
    const Converted Split = Convert(Cut, SplitOut.path(), 2);
    QCOMPARE(Whole.Said, QStringList({"done 0 cut.mp3", "finished 0/0 1 cut short last kept"}));
    QCOMPARE(Split.Said, Whole.Said);
    QCOMPARE(Split.Warnings, Whole.Warnings);
    QVERIFY(Split.Warnings.first().startsWith("The sound ends at "));
    // Made in one run after the pieces, which says so.
    QCOMPARE(Split.Made.value(0).Pieces, 1);
    QVERIFY(!Split.Made.value(0).JoinFailure.isEmpty());
    QCOMPARE(Decoded(Split.Mp3).size(), Decoded(Whole.Mp3).size());
}

void SplitTest::cancelLeavesNothing()
{
    QTemporaryDir Out;
    Recorder R(2);
    R.Run(Tool, {Music}, Out.path());
    QTRY_COMPARE_WITH_TIMEOUT(R.Batch->RunningProcessIds().size(), 2, 60000);
    const QList<qint64> Running = R.Batch->RunningProcessIds();
    R.Batch->Cancel();
    QVERIFY(R.Finish());
    QCOMPARE(R.Said, QStringList {"finished 0/0 1 cancelled"});
    QTRY_COMPARE(EverythingIn(Out.path()), QStringList());
}

QTEST_GUILESS_MAIN(SplitTest)
#include "tst_split.moc"
