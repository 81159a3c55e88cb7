// MP3 pieces encoded apart and joined into one: real pieces made by ffmpeg
// with LAME the way the batch cuts a long sound, decoded again and compared
// with the source and with the same sound encoded at once.

#include "mp3join.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Milliseconds, so five minutes for one run of an outside program. A tool still at work after that
// counts as failed.
constexpr int ToolTimeoutMs = 300000;
// Frames a piece is encoded past its cut. The join drops them, so the last frame kept is followed
// by real sound in the encoder and not by the end of its input.
constexpr int RunOnFrames = 4;

// True means the tool started, ended by itself within the time limit and returned 0. Output is
// filled on failure too, with whatever had been printed, so callers must go by the result and not
// by whether bytes came back.
bool RunTool(const QString &Program, const QStringList &Arguments, QByteArray *Output = nullptr)
{
    // A local process object: if the wait runs out, its destructor kills the tool, so no run
    // outlives this call.
    QProcess Tool;
    Tool.start(Program, Arguments);
    const bool Ran = Tool.waitForFinished(ToolTimeoutMs)
        && Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
    if (!Ran)
        qWarning("%s failed: %s", qPrintable(Program), Tool.readAllStandardError().constData());
    if (Output)
        *Output = Tool.readAllStandardOutput();
    return Ran;
}

bool Ffmpeg(const QStringList &Arguments, QByteArray *Output = nullptr)
{
    // Only errors are logged, so standard output stays free for raw samples when the target is
    // "-". The -y lets a test write over a file of the same name, as the data-driven rows do with
    // joined.mp3 and piece0.mp3.
    return RunTool(TUNELIFT_FFMPEG,
                   QStringList {"-hide_banner", "-loglevel", "error", "-y"} + Arguments, Output);
}

// A minute of something like music: tones that swell and wobble, a
// percussive hit twice a second on each side, and pink noise of its own on
// each channel; at 44.1 kHz, so that every encode resamples it.
bool MakeMusic(const QString &Path, int Seconds)
{
    // The bar between the expressions parts left from right, and commas inside a function call are
    // escaped because the filter syntax would end the filter there. The hits fall at 0, 0.5, 1 s
    // on the left and at 0.25, 0.75 s on the right. At most the left tones sum to 0.25 + 0.15 +
    // 0.35 = 0.75 and the right ones to 0.2 + 0.2 + 0.3 = 0.7, which leaves room for the noise.
    const QString Tones
        = QStringLiteral(
              "aevalsrc=exprs="
              "0.25*sin(2*PI*440*t)*(0.6+0.4*sin(2*PI*0.5*t))+0.15*sin(2*PI*660*t+2*sin(2*PI*3*t))"
              "+0.35*exp(-25*mod(t\\,0.5))*sin(2*PI*(150+50*mod(floor(t*2)\\,4))*t)"
              "|0.2*sin(2*PI*523.25*t)+0.2*sin(2*PI*330*t)*(0.5+0.5*sin(2*PI*0.3*t))"
              "+0.3*exp(-30*mod(t+0.25\\,0.5))*sin(2*PI*1200*t):s=44100:d=%1")
              .arg(Seconds);
    // The seed is left open at the end and filled in below with 1 and 2: the two channels get
    // different noise, while a later run of the test gets the same noise again.
    const QString Noise
        = QStringLiteral("anoisesrc=color=pink:amplitude=0.1:r=44100:d=%1:seed=").arg(Seconds);
    // amerge makes one stereo stream of the two mono noises. normalize=0 makes amix add the tones
    // and the noise as they are instead of scaling them down.
    return Ffmpeg({"-f", "lavfi", "-i", Tones, "-f", "lavfi", "-i", Noise + "1", "-f", "lavfi",
                   "-i", Noise + "2", "-filter_complex",
                   "[1][2]amerge=inputs=2[n];[0][n]amix=inputs=2:normalize=0", "-c:a", "pcm_s16le",
                   Path});
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The reason for a refusal is logged only if the caller passes no Why. Tests that expect a refusal
// pass one and check its text, so their output holds no misleading warnings.
std::optional<Mp3Layout> LayoutOf(QIODevice &Device, QString *Why = nullptr)
{
    QString Reason;
    auto Layout = ReadMp3Layout(Device, Reason);
    if (!Layout && !Why)
        qWarning("no layout: %s", qPrintable(Reason));
    if (Why)
        *Why = Reason;
    return Layout;
}

// A file that cannot be opened gives no layout and no warning.
std::optional<Mp3Layout> LayoutOf(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LayoutOf(File);
}

// One piece to join: its file, the frames dropped before and the number kept.
struct Piece {
    QString Path;
    // Counted from the piece's first audio frame. They let the encoder settle before the cut and
    // are left out of the joined file.
    int WarmUp = 0;
    // Frames kept after the dropped ones; -1 keeps all the rest.
    int Keep = -1;
};

// An empty Error means success. The two counts are filled in only then and stay 0 after a failure.
struct Joined {
    QString Error;
    int Repacked = 0;
    int Raised = 0;
};

// Runs the writer the way its callers must: one AddPiece per file in playing order, then a single
// Finish. The first failure ends the join with its reason and leaves what was written so far in
// Out, so a caller must look at Error before using the file.
Joined JoinPieces(const QList<Piece> &Pieces, const QString &Out,
                  Mp3JoinWriter::Joins How = Mp3JoinWriter::Joins::Repacked,
                  const Mp3JoinEnd &End = {})
{
    // Declared before the writer that refers to it, so that it is destroyed after it.
    QFile File(Out);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {QStringLiteral("cannot write ") + Out};
    Mp3JoinWriter Writer(File, How);
    for (const Piece &One : Pieces) {
        // Open for this turn of the loop only; the writer has to be done with the piece's bytes
        // when AddPiece returns.
        QFile In(One.Path);
        if (!In.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read ") + One.Path};
        QString Reason;
        const auto Layout = ReadMp3Layout(In, Reason);
        if (!Layout)
            return {Reason};
        if (!Writer.AddPiece(In, *Layout, One.WarmUp, One.Keep))
            return {Writer.ErrorString()};
    }
    if (!Writer.Finish(End))
        return {Writer.ErrorString()};
    return {{}, Writer.RepackedFrames(), Writer.RaisedFrames()};
}

// Each frame's main data, as its side information finds it in the stream,
// and whether any frame's starts before the one before it ends.
struct MainData {
    QList<QByteArray> Frames;
    bool Overlaps = false;
};

// Joins the main data areas of the frames into one run of bytes, without headers and side
// information, because main_data_begin counts back through those areas alone. With an area
// starting at 1000, a begin of 150 and a length of 300, the data lies at 850 to 1150. If that area
// is 348 bytes long, the next one starts at 1348, and its frame may point back 198 bytes at most
// before the two overlap.
MainData MainDataOf(const QString &Path)
{
    const QByteArray File = ReadAll(Path);
    const auto Layout = LayoutOf(Path);
    MainData Data;
    if (!Layout)
        return Data;
    QByteArray Areas;
    qint64 DataEnd = 0;
    for (const Mp3Frame &Frame : Layout->Frames) {
        // Taken before this frame's own area is added, since main_data_begin counts back from the
        // start of that area.
        const qint64 AreaStart = Areas.size();
        Areas += File.mid(Frame.Offset + Frame.Header.MainDataAreaStart(),
                          Frame.Header.Length - Frame.Header.MainDataAreaStart());
        const qint64 Start = AreaStart - Frame.MainDataBegin;
        Data.Overlaps = Data.Overlaps || Start < DataEnd;
        // The area has to be appended first: a frame's data may begin in earlier areas and end in
        // its own.
        Data.Frames << Areas.mid(Start, Frame.MainDataLength);
        DataEnd = Start + Frame.MainDataLength;
    }
    return Data;
}

// Samples interleaved, as ffmpeg decodes them (honouring the LAME delay and
// padding).
QVector<qint16> Decode(const QString &Path, int Channels, const QString &Filter = {})
{
    // The filter runs before the change of channel count, and "-" sends bare samples to standard
    // output with no file header to skip. A failed run gives an empty list.
    QStringList Arguments {"-i", Path};
    if (!Filter.isEmpty())
        Arguments << "-af" << Filter;
    Arguments << "-ac" << QString::number(Channels) << "-f"
              << "s16le"
              << "-";
    QByteArray Raw;
    if (!Ffmpeg(Arguments, &Raw))
        return {};
    // Two bytes make one sample. The bytes are copied unswapped, which fits a machine that is
    // little-endian like the s16le format.
    QVector<qint16> Samples(Raw.size() / 2);
    std::memcpy(Samples.data(), Raw.constData(), size_t(Samples.size()) * 2);
    return Samples;
}

// The signal-to-noise ratio of each window of Decoded against Source, in dB.
QVector<double> WindowSnr(const QVector<qint16> &Source, const QVector<qint16> &Decoded,
                          int WindowSamples)
{
    // Windows lie end to end from the first sample; a shorter rest at the end is left out, and so
    // is what one sound has beyond the other. WindowSamples counts the samples of all channels
    // together. A signal sum of 1000000 against a noise sum of 1000 gives 30 dB.
    QVector<double> Snr;
    const qsizetype Size = std::min(Source.size(), Decoded.size());
    for (qsizetype From = 0; From + WindowSamples <= Size; From += WindowSamples) {
        double Signal = 0, Noise = 0;
        for (qsizetype I = From; I < From + WindowSamples; ++I) {
            Signal += double(Source[I]) * Source[I];
            Noise += double(Decoded[I] - Source[I]) * (Decoded[I] - Source[I]);
        }
        // The floor under Noise keeps an exactly decoded window from dividing by zero; it gets a
        // very high but finite ratio. A window where the source is silent gives minus infinity.
        Snr << 10 * std::log10(Signal / std::max(Noise, 1e-9));
    }
    return Snr;
}

int PeakError(const QVector<qint16> &Source, const QVector<qint16> &Decoded, qsizetype From,
              qsizetype To)
{
    // From and To count interleaved samples and may lie outside the sounds, as they can for a join
    // near an end. The range is cut to what both hold, and an empty range gives 0.
    int Peak = 0;
    for (qsizetype I = std::max<qsizetype>(From, 0);
         I < std::min({To, Source.size(), Decoded.size()}); ++I)
        Peak = std::max(Peak, std::abs(Decoded[I] - Source[I]));
    return Peak;
}

// How one MP3 is encoded: the quality options, rate and channels.
struct Encoding {
    // ffmpeg options that choose a bit rate or a VBR quality, passed on as they stand.
    QStringList Quality;
    int Rate = 48000;
    int Channels = 2;

    // Names an encoding in the caches and in file names: 128k at 48 kHz stereo gives
    // "-b:a_128k_48000_2". Anything added to this struct that changes the encoded sound belongs in
    // here too, or two encodings would share one cache entry.
    QString Key() const { return Quality.join('_') + QString("_%1_%2").arg(Rate).arg(Channels); }
    // Samples per channel in one frame: 1152 for MPEG-1, whose rates start at 32 kHz, and 576 for
    // the lower rates of MPEG-2 and 2.5. Cuts must be multiples of this.
    int FrameSamples() const { return Rate >= 32000 ? 1152 : 576; }
    QStringList Codec() const
    {
        return QStringList {"-acodec", "libmp3lame"} + Quality
            + QStringList {"-ac", QString::number(Channels), "-ar", QString::number(Rate)};
    }
    // The same filter prepares the one encode, the pieces and the source they are compared with,
    // so that differences come from encoding and joining and not from another resampler.
    QString Resample() const { return QString("aresample=%1").arg(Rate); }
};

} // namespace

// Lets QtTest carry an Encoding in a data column. The macro has to stand in the global namespace,
// hence its place after the unnamed one.
Q_DECLARE_METATYPE(Encoding)

class Mp3JoinTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onePieceIsWrittenBackAsItWas_data();
    void onePieceIsWrittenBackAsItWas();
    void replayGainIsWrittenAsFfmpegWritesIt();
    void replayGainFromText_data();
    void replayGainFromText();
    void joinedPiecesSoundAsOneEncode_data();
    void joinedPiecesSoundAsOneEncode();
    void aFrameThatCannotFitGetsTheNextBitRate();
    void placeMainData_data();
    void placeMainData();
    void protectedFramesKeepValidCrcs();
    void lastPieceWithoutItsPaddingIsRefused();
    void unjoinablePiecesAreRefused_data();
    void unjoinablePiecesAreRefused();
    void piecesThatDifferAreRefused();

private:
    // A file of this name in the temporary directory. Tests share that directory, so a name used
    // twice is written over.
    QString Path(const QString &Name) const { return Dir.filePath(Name); }
    // The music encoded at once, made once per encoding.
    QString OneEncode(const Encoding &How);
    QVector<qint16> SourceAs(const Encoding &How);
    QList<Piece> MakePieces(const Encoding &How, const QList<qsizetype> &Cuts, int WarmUp);

    // Removed with all its files when the test object goes.
    QTemporaryDir Dir;
    QString Music;
    // From Encoding::Key() to the path of the finished MP3.
    QHash<QString, QString> OneEncodes;
    // From Encoding::Key() to the decoded samples, so that rows with the same encoding don't
    // decode the minute of music again.
    QHash<QString, QVector<qint16>> Sources;
};

// QtTest runs this before the other tests and runs none of them if it fails, so they may take
// Music as given.
void Mp3JoinTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    Music = Path("music.wav");
    QVERIFY(MakeMusic(Music, 60));
}

// Gives an empty path if ffmpeg fails, and keeps no entry then, so the next call tries again.
QString Mp3JoinTest::OneEncode(const Encoding &How)
{
    const QString Key = How.Key();
    if (!OneEncodes.contains(Key)) {
        const QString Out = Path("one-" + Key + ".mp3");
        if (!Ffmpeg(QStringList {"-i", Music, "-af", How.Resample()} + How.Codec() << Out))
            return {};
        OneEncodes[Key] = Out;
    }
    return OneEncodes[Key];
}

// The source after resampling and any change of channels but before encoding: what a perfect MP3
// would decode to. It is empty if the decoding failed.
QVector<qint16> Mp3JoinTest::SourceAs(const Encoding &How)
{
    const QString Key = How.Key();
    if (!Sources.contains(Key))
        Sources[Key] = Decode(Music, How.Channels, How.Resample());
    return Sources[Key];
}

void Mp3JoinTest::onePieceIsWrittenBackAsItWas_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("CBR 128k, 48 kHz stereo") << QStringList {"-ar", "48000"};
    QTest::newRow("VBR V2, 48 kHz stereo") << QStringList {"-q:a", "2", "-ar", "48000"};
    QTest::newRow("CBR 64k, 22050 Hz mono (MPEG-2)")
        << QStringList {"-b:a", "64k", "-ar", "22050", "-ac", "1"};
    // The summary frame is shorter than the 190 bytes its tag CRC covers.
    QTest::newRow("VBR V2, 22050 Hz mono (MPEG-2)")
        << QStringList {"-q:a", "2", "-ar", "22050", "-ac", "1"};
    // With no rate given the music stays at 44.1 kHz, where a 320k frame would need 144 * 320000 /
    // 44100 = 1044.9 bytes. The encoder therefore mixes frames of 1044 and 1045 bytes, and the
    // reader has to follow the padding bit.
    QTest::newRow("CBR 320k, 44.1 kHz (padded frames)") << QStringList {"-b:a", "320k"};
    QTest::newRow("VBR V6, 8 kHz (MPEG-2.5)") << QStringList {"-q:a", "6", "-ar", "8000"};
    QTest::newRow("ID3v1 tag at the end")
        << QStringList {"-ar", "48000", "-write_id3v1", "1", "-metadata", "artist=Someone"};
}

// The summary frame, its seek table and CRCs as ffmpeg writes them: one
// piece with nothing dropped comes back byte for byte.
void Mp3JoinTest::onePieceIsWrittenBackAsItWas()
{
    QFETCH(QStringList, options);
    const QString Mp3 = Path("whole.mp3");
    // The output path is appended after the row's options, because ffmpeg applies options to the
    // file named after them.
    QVERIFY(Ffmpeg(
        QStringList {"-i", Music, "-t", "20", "-metadata", "title=Whole", "-acodec", "libmp3lame"}
            + options
        << Mp3));
    const QString Out = Path("whole-again.mp3");
    // One piece with the default WarmUp of 0 and Keep of -1, so nothing is dropped at either end.
    QCOMPARE(JoinPieces({{Mp3}}, Out).Error, QString());
    const QByteArray Before = ReadAll(Mp3);
    const QByteArray After = ReadAll(Out);
    // Sizes come first because their failure prints two numbers, while the comparison of the bytes
    // can only say that they differ.
    QCOMPARE(After.size(), Before.size());
    QVERIFY(After == Before);
}

void Mp3JoinTest::replayGainIsWrittenAsFfmpegWritesIt()
{
    // ffmpeg's muxer writes a ReplayGain its input carries into LAME's extension.
    const QString Plain = Path("plain.flac");
    const QString Tagged = Path("tagged.flac");
    // Both MP3s start from one FLAC. The tagged copy is made without encoding anew, so its samples
    // are the same and only the tags differ.
    QVERIFY(Ffmpeg({"-i", Music, "-t", "5", Plain}));
    QVERIFY(Ffmpeg({"-i", Plain, "-metadata", "REPLAYGAIN_TRACK_GAIN=-6.53 dB", "-metadata",
                    "REPLAYGAIN_TRACK_PEAK=0.912345", "-c", "copy", Tagged}));
    // Dropping the metadata keeps the gain from also appearing as text tags, which the joined file
    // would lack.
    const QStringList Codec {"-map_metadata", "-1", "-acodec", "libmp3lame", "-ar", "48000"};
    const QString Without = Path("without-gain.mp3");
    const QString With = Path("with-gain.mp3");
    QVERIFY(Ffmpeg(QStringList {"-i", Plain} + Codec << Without));
    QVERIFY(Ffmpeg(QStringList {"-i", Tagged} + Codec << With));
    // Proves that ffmpeg did write the gain. Without this, a build that ignores the tags would
    // leave nothing to test.
    QVERIFY(ReadAll(Without) != ReadAll(With));

    const QString Out = Path("given-gain.mp3");
    Mp3JoinEnd End;
    End.ReplayGain = ReplayGainFromText("-6.53 dB", "0.912345");
    QVERIFY(End.ReplayGain);
    QCOMPARE(JoinPieces({{Without}}, Out, Mp3JoinWriter::Joins::Repacked, End).Error, QString());
    QVERIFY(ReadAll(Out) == ReadAll(With));
}

void Mp3JoinTest::replayGainFromText_data()
{
    // Both results are in units of 1/100000. The digits beyond are cut off: 0.912345 is expected
    // as 91234 although it comes to 91234.5, and 0.000001 as 0.
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<int>("readGain"); // 1/100000 dB; INT_MIN: refused
    QTest::addColumn<int>("readPeak");
    QTest::newRow("the filter's texts") << "-6.53 dB"
                                        << "0.912345" << -653000 << 91234;
    QTest::newRow("a plus sign, whole numbers") << "+2 dB"
                                                << "1" << 200000 << 100000;
    // The whole part is 0 and cannot carry the minus sign, yet the result must be -25000.
    QTest::newRow("below one dB") << "-0.25 dB"
                                  << "0.000001" << -25000 << 0;
    QTest::newRow("no number") << "loud"
                               << "0.5" << INT_MIN << 0;
    // A gain without a peak is refused as a whole, not read with a peak of 0.
    QTest::newRow("no peak") << "-1 dB"
                             << "" << INT_MIN << 0;
}

void Mp3JoinTest::replayGainFromText()
{
    QFETCH(QString, gain);
    QFETCH(QString, peak);
    QFETCH(int, readGain);
    QFETCH(int, readPeak);
    const auto Read = ReplayGainFromText(gain, peak);
    // INT_MIN marks the rows to be refused; their expected peak is not looked at, as the test
    // returns before it.
    QCOMPARE(bool(Read), readGain != INT_MIN);
    if (!Read)
        return;
    QCOMPARE(Read->TrackGain, readGain);
    QCOMPARE(Read->TrackPeak, readPeak);
}

void Mp3JoinTest::joinedPiecesSoundAsOneEncode_data()
{
    QTest::addColumn<Encoding>("how");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("warmUp"); // frames; the batch uses 8 at least
    // Whether some join's first frame finds its reservoir taken (by this
    // encoder, at these cuts): the main data is packed anew.
    QTest::addColumn<bool>("repacks");
    // The rows share these three encodings, so the cached encode and source of each one serve
    // several rows.
    const Encoding Standard {{"-b:a", "128k"}, 48000, 2};
    const Encoding V2 {{"-q:a", "2"}, 48000, 2};
    const Encoding Mono {{"-q:a", "2"}, 22050, 1};
    // False does not forbid repacking: the test checks the count only for rows that say true.
    QTest::newRow("CBR 128k, 2 pieces, the encoder's layout fits") << Standard << 2 << 8 << false;
    QTest::newRow("CBR 128k, 4 pieces") << Standard << 4 << 16 << true;
    QTest::newRow("VBR V2, 2 pieces, the encoder's layout fits") << V2 << 2 << 8 << false;
    QTest::newRow("VBR V2, 4 pieces") << V2 << 4 << 16 << true;
    QTest::newRow("VBR V2, 22050 Hz mono, 4 pieces") << Mono << 4 << 8 << true;
}

// The batch's way: the sound resampled, then cut on the frame grid at Cuts;
// each piece after the first starts a few frames early, each but the last
// runs a few frames on; the first keeps its tag and summary frame, the last
// its summary frame.
QList<Piece> Mp3JoinTest::MakePieces(const Encoding &How, const QList<qsizetype> &Cuts, int WarmUp)
{
    // For 2880000 samples in two pieces with 8 frames of warm-up, the cut is at 1440000. The first
    // piece is encoded from 0 to 1440000 + 4 * 1152 = 1444608 and keeps 1250 frames; the second
    // starts at 1440000 - 8 * 1152 = 1430784, drops 8 and keeps the rest. A list shorter than
    // asked for, here empty, tells the caller that an encode failed.
    const int Frame = How.FrameSamples();
    QList<Piece> Parts;
    for (int K = 0; K + 1 < Cuts.size(); ++K) {
        // Cuts holds both ends of the sound, so N pieces need N + 1 entries and the last piece
        // starts at the last entry but one.
        const bool First = K == 0, Last = K + 2 == Cuts.size();
        // The trim comes after the resampling, so its sample numbers count at the encoded rate, as
        // Cuts does. A cut must lie at least WarmUp frames into the sound, or the start would be
        // negative.
        QString Trim = QString("atrim=start_sample=%1").arg(Cuts[K] - (First ? 0 : WarmUp * Frame));
        if (!Last)
            Trim += QString(":end_sample=%1").arg(Cuts[K + 1] + RunOnFrames * Frame);
        QStringList Arguments
            = QStringList {"-i", Music, "-af", How.Resample() + "," + Trim} + How.Codec();
        // An ID3v2 tag belongs at the start of a file, and these pieces end up in the middle of
        // one.
        if (!First)
            Arguments << QStringList {"-id3v2_version", "0", "-map_metadata", "-1"};
        // The last piece is left out of this because its summary frame holds the padding at the
        // end of the whole sound, which the join needs.
        if (!First && !Last)
            Arguments << QStringList {"-write_xing", "0"};
        const QString Out = Path(QString("piece%1.mp3").arg(K));
        if (!Ffmpeg(Arguments << Out))
            return {};
        // The division leaves no remainder because cuts between pieces lie on the frame grid. The
        // last cut is the end of the sound and need not, so that piece keeps everything instead of
        // a count.
        Parts << Piece {Out, First ? 0 : WarmUp, Last ? -1 : int((Cuts[K + 1] - Cuts[K]) / Frame)};
    }
    return Parts;
}

namespace {

// 10 ms windows of a decoded sound against its source: those within 50 ms
// of a join, and the others.
struct JoinWindows {
    QList<qsizetype> Joins; // in samples of all channels
    // Length of one window, in samples of all channels.
    int Window = 0;
    // Reach on each side of a join, in the same unit.
    qsizetype Near = 0;

    // At 48 kHz stereo a window is 480 * 2 = 960 samples and the reach 2400 * 2 = 4800. The rate
    // is divided first, so that both stay whole multiples of the channel count: 22050 Hz mono
    // gives 220 and 1102.
    JoinWindows(const QList<qsizetype> &Cuts, const Encoding &How)
        : Window(How.Rate / 100 * How.Channels)
        , Near(How.Rate / 20 * How.Channels)
    {
        // Leaves out the first and last cut, which are the ends of the sound and no joins.
        for (qsizetype K = 1; K + 1 < Cuts.size(); ++K)
            Joins << Cuts[K] * How.Channels;
    }
    // A window counts as near if any part of it lies within reach. For a join at 2880000 with a
    // reach of 4800, the window from 2874240 ends exactly at 2875200 and is not near, while the
    // one starting there is.
    bool IsNear(qsizetype At) const
    {
        return std::any_of(Joins.begin(), Joins.end(), [&](qsizetype Join) {
            return At < Join + Near && At + Window > Join - Near;
        });
    }
    // The lowest ratio among the windows near joins, or among the others. The starting value of
    // 1e9 comes back if no window qualifies.
    double Worst(const QVector<qint16> &Source, const QVector<qint16> &Decoded,
                 bool NearJoins) const
    {
        const QVector<double> Snr = WindowSnr(Source, Decoded, Window);
        double Worst = 1e9;
        // W * Window gives a window's start only because WindowSnr was called with the same Window
        // and begins at sample 0.
        for (qsizetype W = 0; W < Snr.size(); ++W)
            if (IsNear(W * Window) == NearJoins)
                Worst = std::min(Worst, Snr[W]);
        return Worst;
    }
    int PeakNear(const QVector<qint16> &Source, const QVector<qint16> &Decoded) const
    {
        int Peak = 0;
        for (const qsizetype Join : Joins)
            Peak = std::max(Peak, PeakError(Source, Decoded, Join - Near, Join + Near));
        return Peak;
    }
};

} // namespace

void Mp3JoinTest::joinedPiecesSoundAsOneEncode()
{
    QFETCH(Encoding, how);
    QFETCH(int, pieces);
    QFETCH(int, warmUp);
    QFETCH(bool, repacks);
    const QVector<qint16> Source = SourceAs(how);
    // Per channel, the unit of Cuts and of ffmpeg's atrim; the decoded lists count all channels
    // together.
    const qsizetype Samples = Source.size() / how.Channels;
    QVERIFY(Samples > 0);
    const int Frame = how.FrameSamples();
    // Even parts, each moved to the nearest frame boundary. For 1323000 samples at 22050 Hz in
    // four pieces, the first cut would be at 330750, which is 574.2 frames, and becomes 574 * 576
    // = 330624.
    QList<qsizetype> Cuts {0};
    for (int K = 1; K < pieces; ++K)
        Cuts << std::llround(double(K) * Samples / pieces / Frame) * Frame;
    Cuts << Samples;
    const QList<Piece> Parts = MakePieces(how, Cuts, warmUp);
    // A failed encode shows up here, since MakePieces then returns an empty list.
    QCOMPARE(Parts.size(), pieces);
    const QString Joined = Path("joined.mp3");
    const QString AsIs = Path("as-is.mp3");
    const auto Result = JoinPieces(Parts, Joined);
    QCOMPARE(Result.Error, QString());
    // Guards the test itself: if a different encoder made these cuts fit without repacking, the
    // row would pass without trying what it is for.
    QVERIFY2(!repacks || Result.Repacked > 0, "the row is there to pack main data anew");
    QCOMPARE(JoinPieces(Parts, AsIs, Mp3JoinWriter::Joins::CopiedAsIs).Error, QString());

    // The summary frame counts what the file holds.
    const auto Layout = LayoutOf(Joined);
    QVERIFY(Layout && Layout->Summary);
    const QByteArray &Summary = Layout->Summary->Frame;
    const auto Fields = ReadXingFields(Summary, Layout->Summary->Header);
    // These fields are byte positions inside the summary frame, not the counts, and a negative one
    // means that the frame lacks the entry. The numbers themselves are read through Word,
    // big-endian.
    QVERIFY(Fields && Fields->Frames >= 0 && Fields->Bytes >= 0);
    const auto Word
        = [&Summary](int At) { return qFromBigEndian<quint32>(Summary.constData() + At); };
    QCOMPARE(Word(Fields->Frames), quint32(Layout->Frames.size()));
    QCOMPARE(Word(Fields->Bytes), quint32(Layout->AudioEnd - Layout->AudioStart));

    // Gapless: ffmpeg honours the LAME delay and padding.
    const QVector<qint16> One = Decode(OneEncode(how), how.Channels);
    const QVector<qint16> Together = Decode(Joined, how.Channels);
    // The sounds must match in length to the sample. The comparisons below go index by index, so a
    // shift would count as noise.
    QCOMPARE(One.size(), Source.size());
    QCOMPARE(Together.size(), Source.size());

    const JoinWindows Windows(Cuts, how);
    // The yardstick is the encoder's own loss away from the cuts. A join passes if the sound
    // around it is no worse than the worst window that one encode has elsewhere.
    const double OneWorst = Windows.Worst(Source, One, false);
    const int OnePeak = PeakError(Source, One, 0, Source.size());
    const double JoinedWorst = Windows.Worst(Source, Together, true);
    const int JoinedPeak = Windows.PeakNear(Source, Together);
    const double AsIsWorst = Windows.Worst(Source, Decode(AsIs, how.Channels), true);
    qInfo("worst 10 ms near a join: %.2f dB (as is %.2f dB); one encode's worst elsewhere "
          "%.2f dB; peak error near joins %d, one encode's %d",
          JoinedWorst, AsIsWorst, OneWorst, JoinedPeak, OnePeak);
    QVERIFY(JoinedWorst >= OneWorst);
    QVERIFY(JoinedPeak <= OnePeak);
    // Frames copied as they are take their main data from the piece before.
    QVERIFY(AsIsWorst < OneWorst);
}

// Joined where the frame before leaves little room and the next one needs
// much of its reservoir: its main data fits only at a higher bit rate, and
// every frame still carries its own main data, whole.
void Mp3JoinTest::aFrameThatCannotFitGetsTheNextBitRate()
{
    const QString Mp3 = OneEncode({{"-b:a", "128k"}, 48000, 2});
    const auto Layout = LayoutOf(Mp3);
    QVERIFY(Layout);
    const auto &Frames = Layout->Frames;
    const qsizetype Count = qsizetype(Frames.size());
    QVector<qint64> Slack(Count, 0); // what frame I leaves of its area after its main data
    qint64 AreaStart = 0;
    // AreaStart cancels out, so the slack is the area plus the begin less the length: 348 + 150 -
    // 300 = 198 bytes that the next frame's data may use.
    for (qsizetype I = 0; I < Count; ++I) {
        const int Area
            = Frames[size_t(I)].Header.Length - Frames[size_t(I)].Header.MainDataAreaStart();
        Slack[I] = AreaStart + Area
            - (AreaStart - Frames[size_t(I)].MainDataBegin + Frames[size_t(I)].MainDataLength);
        AreaStart += Area;
    }
    // Searches the first half for the frame with the least slack, the earliest one if several tie.
    qsizetype Before = 0;
    for (qsizetype I = 0; I < Count / 2; ++I)
        if (Slack[I] < Slack[Before])
            Before = I;
    qsizetype After = -1;
    // The second half only, so that the frame after the join comes from further on in the sound.
    // It must reach back further than the slack allows, so its own place is taken, and exceed its
    // area by more than the slack. With a slack of 5, an area of 348 and a length of 400, 52 bytes
    // are over and only 5 can be had. The longest such frame is chosen.
    for (qsizetype J = Count / 2; J < Count; ++J) {
        const Mp3Frame &Frame = Frames[size_t(J)];
        const int Over
            = Frame.MainDataLength - (Frame.Header.Length - Frame.Header.MainDataAreaStart());
        if (Frame.MainDataBegin > Slack[Before] && Over > Slack[Before]
            && (After < 0 || Frame.MainDataLength > Frames[size_t(After)].MainDataLength))
            After = J;
    }
    QVERIFY2(After > 0, "the encode holds no such frames");

    const QString Joined = Path("raised.mp3");
    // Before is an index, so keeping Before + 1 frames makes it the last one kept. Dropping After
    // frames makes frame After the first one of the second piece.
    const auto Result = JoinPieces({{Mp3, 0, int(Before + 1)}, {Mp3, int(After), -1}}, Joined);
    QCOMPARE(Result.Error, QString());
    QVERIFY(Result.Raised >= 1);

    const MainData In = MainDataOf(Mp3);
    const MainData Out = MainDataOf(Joined);
    // Checks the encoder's file as well, so that an overlap in the output can be put down to the
    // join.
    QVERIFY(!In.Overlaps);
    QVERIFY(!Out.Overlaps);
    // Raising a bit rate may change headers, side information and the place of the data, but the
    // data of the kept frames must stay the same byte for byte.
    QCOMPARE(Out.Frames, In.Frames.mid(0, Before + 1) + In.Frames.mid(After));
    const auto JoinedLayout = LayoutOf(Joined);
    QVERIFY(JoinedLayout && JoinedLayout->Summary);
    // LAME marks a file of constant bit rate with "Info" and any other with "Xing".
    QVERIFY(JoinedLayout->Summary->Frame.contains("Xing")); // no longer one bit rate
    // With -xerror a decoding error makes ffmpeg return a failure instead of going on.
    QVERIFY(Ffmpeg({"-xerror", "-i", Joined, "-f", "null", "-"}));
}

void Mp3JoinTest::placeMainData_data()
{
    // Ends of the areas and of the main data so far, as positions in one stream; their difference
    // is the room left for the next frame. "own" says whether the frame before lies where its
    // encoder put it.
    QTest::addColumn<qint64>("areaEnd");
    QTest::addColumn<qint64>("dataEnd");
    QTest::addColumn<bool>("own");
    QTest::addColumn<quint32>("header");
    QTest::addColumn<int>("begin"); // the frame's own main_data_begin
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("placedBegin"); // -1: it cannot be placed
    QTest::addColumn<int>("placedKbps");
    QTest::addColumn<bool>("placedOwn");

    const quint32 Cbr128 = 0xFFFB9444; // MPEG-1 Layer III, 48 kHz, joint stereo: 348-byte area
    const quint32 Cbr320 = 0xFFFBE444; // 924-byte area
    const quint32 Mpeg2 = 0xFFF380C4; // 22050 Hz mono, 64 kbit/s: 195-byte area
    // 200 bytes are free and the frame reaches back 150, so it keeps its place.
    QTest::newRow("the encoder's place is free")
        << 1000LL << 800LL << false << Cbr128 << 150 << 300 << 150 << 128 << true;
    // Only 10 bytes look free, but the frame before still lies where the encoder put it, so the
    // begin of 150 is kept.
    QTest::newRow("the encoder's own layout goes on")
        << 1000LL << 990LL << true << Cbr128 << 150 << 300 << 150 << 128 << true;
    // 100 bytes are free where 150 are wanted, so the begin becomes 100; with the 348 of its own
    // area there is ample room for 300.
    QTest::newRow("right after the data before")
        << 1000LL << 900LL << false << Cbr128 << 150 << 300 << 100 << 128 << false;
    QTest::newRow("filling its own frame")
        << 1000LL << 1000LL << false << Cbr128 << 10 << 348 << 0 << 128 << false;
    // One byte too many for the 348 of its own area with nothing free before it. At 160 kbit/s the
    // frame is 480 bytes, 444 of them for main data.
    QTest::newRow("one step up") << 1000LL << 1000LL << false << Cbr128 << 10 << 349 << 0 << 160
                                 << false;
    // With 10 bytes free, 160 kbit/s offers 444 + 10 = 454, still short of 460; 192 kbit/s offers
    // 540 + 10.
    QTest::newRow("two steps up") << 1000LL << 990LL << false << Cbr128 << 20 << 460 << 10 << 192
                                  << false;
    QTest::newRow("MPEG-1 main data reaches more than 255 bytes back")
        << 1000LL << 500LL << false << Cbr128 << 510 << 300 << 500 << 128 << false;
    // 256 kbit/s would offer 732 bytes, 320 kbit/s offers 924.
    QTest::newRow("only 320k fits")
        << 1000LL << 1000LL << false << Cbr128 << 10 << 900 << 0 << 320 << false;
    // One byte more than the largest area, with no higher rate to go to.
    QTest::newRow("too much even at 320k")
        << 1000LL << 1000LL << false << Cbr320 << 10 << 925 << -1 << 0 << false;
    // The next MPEG-2 rate, 80 kbit/s, makes a frame of 261 bytes with 248 for main data, enough
    // for 200.
    QTest::newRow("MPEG-2 one step up")
        << 1000LL << 1000LL << false << Mpeg2 << 10 << 200 << 0 << 80 << false;
}

void Mp3JoinTest::placeMainData()
{
    QFETCH(qint64, areaEnd);
    QFETCH(qint64, dataEnd);
    QFETCH(bool, own);
    QFETCH(quint32, header);
    QFETCH(int, begin);
    QFETCH(int, length);
    QFETCH(int, placedBegin);
    QFETCH(int, placedKbps);
    QFETCH(bool, placedOwn);
    // Only the header and these two numbers are set; placing must need nothing else of a frame.
    Mp3Frame Frame;
    Frame.Header = *ParseMpegHeader(header);
    Frame.MainDataBegin = begin;
    Frame.MainDataLength = length;
    const auto Placed = PlaceMainData({areaEnd, dataEnd, own}, Frame);
    QCOMPARE(bool(Placed), placedBegin >= 0);
    if (!Placed)
        return;
    QCOMPARE(Placed->MainDataBegin, placedBegin);
    QCOMPARE(Placed->Header.Kbps, placedKbps);
    QCOMPARE(Placed->Own, placedOwn);
}

// Frames protected by a CRC (LAME's -p; ffmpeg cannot ask for them) are
// joined with CRCs that match their new side information.
void Mp3JoinTest::protectedFramesKeepValidCrcs()
{
    // The test is skipped, not failed, where lame is not installed.
    const QString Lame = QStandardPaths::findExecutable("lame");
    if (Lame.isEmpty())
        QSKIP("no lame to make protected frames with (scripts/install-deps installs it)");
    // 200 frames are 4.8 s at 48 kHz, well inside the 10 s taken from the music. The head runs on
    // to frame 204 and the tail starts at frame 190, so it has 10 warm-up frames to drop.
    const int Frame = 1152, Cut = 200 * Frame;
    const QString Head = Path("head.wav"), Tail = Path("tail.wav");
    QVERIFY(Ffmpeg({"-i", Music, "-t", "10", "-af",
                    QString("aresample=48000,atrim=end_sample=%1").arg(Cut + RunOnFrames * Frame),
                    Head}));
    QVERIFY(Ffmpeg({"-i", Music, "-t", "10", "-af",
                    QString("aresample=48000,atrim=start_sample=%1").arg(Cut - 10 * Frame), Tail}));
    const QString HeadMp3 = Path("head.mp3"), TailMp3 = Path("tail.mp3");
    QVERIFY(RunTool(Lame, {"--quiet", "-p", "-V", "2", Head, HeadMp3}));
    QVERIFY(RunTool(Lame, {"--quiet", "-p", "-V", "2", Tail, TailMp3}));
    const QString Joined = Path("protected.mp3");
    const auto Result = JoinPieces({{HeadMp3, 0, 200}, {TailMp3, 10, -1}}, Joined);
    QCOMPARE(Result.Error, QString());
    // Without repacking the side information would keep its old CRCs, and the checks below would
    // say nothing about new ones.
    QVERIFY(Result.Repacked > 0);

    // The encoder's own file goes first: it shows that MpegFrameCrc agrees with LAME before the
    // joined file is judged by it.
    for (const QString &Mp3 : {HeadMp3, Joined}) {
        const QByteArray Bytes = ReadAll(Mp3);
        const auto Layout = LayoutOf(Mp3);
        QVERIFY(Layout);
        for (const Mp3Frame &Each : Layout->Frames) {
            QVERIFY(Each.Header.Crc);
            // The CRC covers part of the header and the side information, so the bytes before the
            // main data are enough. The stored value follows the 4 header bytes.
            const QByteArray FrameHead = Bytes.mid(Each.Offset, Each.Header.MainDataAreaStart());
            QCOMPARE(MpegFrameCrc(FrameHead, Each.Header),
                     qFromBigEndian<quint16>(FrameHead.constData() + 4));
        }
    }
    // A second opinion from ffmpeg's decoder, told to check CRCs and to fail on the first error.
    QVERIFY(
        Ffmpeg({"-err_detect", "crccheck+explode", "-xerror", "-i", Joined, "-f", "null", "-"}));
}

// A last piece written without its summary frame says nothing of its end
// padding: the join asks for it rather than guess.
void Mp3JoinTest::lastPieceWithoutItsPaddingIsRefused()
{
    // 300 frames are 7.2 s at 48 kHz. The head runs 4 frames past the cut and the tail begins 8
    // before it.
    const int Frame = 1152, Cut = 300 * Frame;
    const QString Head = Path("p-head.mp3"), Tail = Path("p-tail.mp3"), Bare = Path("p-bare.mp3");
    const QStringList Codec {"-acodec", "libmp3lame", "-ar", "48000"};
    QVERIFY(Ffmpeg(QStringList {"-i", Music, "-t", "15", "-af",
                                QString("aresample=48000,atrim=end_sample=%1").arg(Cut + 4 * Frame)}
                       + Codec
                   << Head));
    // Shared by both tails, so that Tail and Bare differ only in having the summary frame.
    const QStringList TailFrom {
        "-i",
        Music,
        "-t",
        "15",
        "-af",
        QString("aresample=48000,atrim=start_sample=%1").arg(Cut - 8 * Frame),
        "-id3v2_version",
        "0",
        "-map_metadata",
        "-1"};
    QVERIFY(Ffmpeg(TailFrom + Codec << Tail));
    QVERIFY(Ffmpeg(TailFrom + Codec + QStringList {"-write_xing", "0"} << Bare));

    const QList<Piece> Bares {{Head, 0, 300}, {Bare, 8, -1}};
    const QString Refused = JoinPieces(Bares, Path("refused.mp3")).Error;
    QVERIFY2(Refused.contains("does not say"), qPrintable(Refused));

    const auto TailLayout = LayoutOf(Tail);
    // The padding is optional even when there is a summary frame, so both are checked before the
    // value is used.
    QVERIFY(TailLayout && TailLayout->Summary && TailLayout->Summary->Padding);
    Mp3JoinEnd End;
    End.Padding = TailLayout->Summary->Padding;
    QCOMPARE(JoinPieces(Bares, Path("given.mp3"), Mp3JoinWriter::Joins::Repacked, End).Error,
             QString());
    QCOMPARE(JoinPieces({{Head, 0, 300}, {Tail, 8, -1}}, Path("said.mp3")).Error, QString());
    // Padding handed over through Mp3JoinEnd must lead to the same file, byte for byte, as padding
    // read from the piece.
    QVERIFY(ReadAll(Path("given.mp3")) == ReadAll(Path("said.mp3")));
}

void Mp3JoinTest::unjoinablePiecesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QString Mp3 = Path("refuse.mp3"), Other = Path("refuse-44k.mp3"),
                  Mono = Path("refuse-mono.mp3");
    const QString Layer2 = Path("refuse.mp2");
    const QStringList Tone {"-f", "lavfi", "-i", "sine=f=440:d=2"};
    QVERIFY(Ffmpeg(Tone + QStringList {"-acodec", "libmp3lame", "-ar", "48000", "-ac", "2", Mp3}));
    // No tag and no summary frame, so that the first bytes appended to Whole are an ordinary frame
    // with another rate, and the change of rate is what stops the reader. The mono file below is
    // made the same way.
    QVERIFY(Ffmpeg(Tone
                   + QStringList {"-acodec", "libmp3lame", "-ar", "44100", "-ac", "2",
                                  "-write_xing", "0", "-id3v2_version", "0", Other}));
    QVERIFY(Ffmpeg(Tone
                   + QStringList {"-acodec", "libmp3lame", "-ar", "48000", "-ac", "1",
                                  "-write_xing", "0", "-id3v2_version", "0", Mono}));
    QVERIFY(Ffmpeg(Tone + QStringList {"-acodec", "mp2", "-ar", "48000", "-f", "mp2", Layer2}));
    const QByteArray Whole = ReadAll(Mp3);
    const auto Layout = LayoutOf(Mp3);
    QVERIFY(Layout);
    // Frames[10] has ten frames before it, so the reader is well into the stream when it meets the
    // damage put here.
    const qint64 Tenth = Layout->Frames[10].Offset;

    QTest::newRow("cut inside a frame")
        << Whole.left(Whole.size() - 100) << "ends inside the frame";
    QTest::newRow("MPEG Layer II") << ReadAll(Layer2) << "not Layer III";
    QTest::newRow("the rate changes") << Whole + ReadAll(Other) << "sample rate changes";
    QTest::newRow("the channels change") << Whole + ReadAll(Mono) << "number of channels changes";
    QByteArray Junk = Whole;
    // Inserted exactly where a frame should start, so that the reader must name this very byte.
    Junk.insert(Tenth, "junk");
    QTest::newRow("bytes that are no frame")
        << Junk << QString("no MPEG audio frame at byte %1").arg(Tenth);
    QByteArray Free = Whole;
    // The high four bits of the third header byte are the bit rate index, and 0 there means free
    // format.
    Free[Tenth + 2] = char(quint8(Free.at(Tenth + 2)) & 0x0F);
    QTest::newRow("free format") << Free << "free format";
    QByteArray Reaching = Whole;
    const qint64 First = Layout->Frames.front().Offset;
    // In an MPEG-1 frame without CRC the fifth byte holds the upper eight of the nine bits of
    // main_data_begin. 0xFF makes it 510 or 511 bytes, and the first frame has nothing before it
    // to reach into.
    Reaching[First + 4] = char(0xFF); // main_data_begin reaching before the stream
    QTest::newRow("main data before the first frame")
        << Reaching << "begins before the first frame";
    // Ends just before the first audio frame, so the tag and summary frame are all that is there.
    QTest::newRow("no audio frame")
        << Whole.left(Layout->Frames.front().Offset) << "no audio frame";
}

void Mp3JoinTest::unjoinablePiecesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QBuffer Piece(&bytes);
    QVERIFY(Piece.open(QIODevice::ReadOnly));
    QString Why;
    // Passing Why keeps the expected refusal out of the log and gives the text to check.
    QVERIFY(!LayoutOf(Piece, &Why));
    QVERIFY2(Why.contains(reason), qPrintable(Why));
}

// Pieces each fine but not of one file, or frames a piece does not have:
// the writer stops with a reason, never writing a wrong file to the end.
void Mp3JoinTest::piecesThatDifferAreRefused()
{
    const QString A = Path("differ-48k.mp3"), B = Path("differ-44k.mp3");
    const QStringList Tone {"-f", "lavfi", "-i", "sine=f=440:d=2", "-acodec", "libmp3lame"};
    QVERIFY(Ffmpeg(Tone + QStringList {"-ar", "48000", A}));
    QVERIFY(Ffmpeg(Tone + QStringList {"-ar", "44100", B}));
    const QString Out = Path("differ.mp3");
    // The layouts of A and B are each read without complaint, so it is the writer that has to
    // notice the difference when the second piece is added.
    QVERIFY(JoinPieces({{A, 0, 50}, {B, 8, -1}}, Out).Error.contains("differ in sample rate"));
    // 8 frames dropped and 1000 kept ask for 1008, while two seconds at 48 kHz make fewer than
    // 100.
    QVERIFY(JoinPieces({{A, 0, 50}, {A, 8, 1000}}, Out).Error.contains("frames, not 1008"));
}

// A main without a GUI application: the tests need Qt's core for processes and files but no
// display.
QTEST_GUILESS_MAIN(Mp3JoinTest)
#include "tst_mp3join.moc"
