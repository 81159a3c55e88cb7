// "As in the video": a video's MP3 sound taken over as it is, checked
// before it counts, or encoded at Standard saying why. Videos are made by
// Debian's ffmpeg; what is on disk is decoded and counted by it too.

#include "choices.h"
#include "mp3join.h"
#include "recorder.h"
#include "soundcopy.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

const QString Tool = TUNELIFT_BUILD_DIR "/trackmill.dll";

// Seconds of picture and a tone on each channel, in the codecs Options name.
bool MakeVideo(const QString &Path, const QStringList &Options, double Seconds = 4)
{
    const QString Length = QString::number(Seconds);
    return RunDebianFfmpeg(
        QStringList {"-y", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=10:duration=" + Length,
                     "-f", "lavfi", "-i",
                     "aevalsrc=0.3*sin(440*2*PI*t)|0.2*sin(660*2*PI*t):s=44100:d=" + Length}
        + Options + QStringList {Path});
}

// The samples (16-bit, as stored) a decode of a file's Track-th sound track gives.
QByteArray Decoded(const QString &Path, int Track = 0)
{
    QByteArray Pcm;
    RunDebianFfmpeg({"-i", Path, "-map", QString("0:a:%1").arg(Track), "-f", "s16le", "-"}, &Pcm);
    return Pcm;
}

// The frames of a file's Track-th sound track, taken out by Debian's ffmpeg
// with nothing around them and counted header by header.
qint64 TrackFrames(const QString &Path, int Track = 0)
{
    QByteArray Bytes;
    if (!RunDebianFfmpeg({"-i", Path, "-map", QString("0:a:%1").arg(Track), "-c", "copy", "-f",
                          "mp3", "-write_xing", "0", "-id3v2_version", "0", "-"},
                         &Bytes))
        return -1;
    qint64 Frames = 0;
    for (qsizetype At = 0; At + 4 <= Bytes.size(); ++Frames) {
        const auto Header = ParseMpegHeader(qFromBigEndian<quint32>(Bytes.constData() + At));
        if (!Header || Header->Length == 0)
            return -1;
        At += Header->Length;
    }
    return Frames;
}

// What the summary frame of the MP3 at Path says its frames are; -1 without one.
qint64 SummaryFrames(const QString &Path)
{
    QFile File(Path);
    QString Reason;
    const auto Layout = File.open(QIODevice::ReadOnly) ? ReadMp3Layout(File, Reason) : std::nullopt;
    if (!Layout || !Layout->Summary)
        return -1;
    const auto Fields = ReadXingFields(Layout->Summary->Frame, Layout->Summary->Header);
    if (!Fields || Fields->Frames < 0)
        return -1;
    return qFromBigEndian<quint32>(Layout->Summary->Frame.constData() + Fields->Frames);
}

// Boxes of an MP4 in Bytes from From to To: where each begins, its size and type.
struct Mp4Box {
    qsizetype At = 0;
    quint32 Size = 0;
    QByteArray Type;
};
QList<Mp4Box> BoxesIn(const QByteArray &Bytes, qsizetype From, qsizetype To)
{
    QList<Mp4Box> Boxes;
    for (qsizetype At = From; At + 8 <= To;) {
        const quint32 Size = qFromBigEndian<quint32>(Bytes.constData() + At);
        if (Size < 8)
            break;
        Boxes << Mp4Box {At, Size, Bytes.mid(At + 4, 4)};
        At += Size;
    }
    return Boxes;
}
std::optional<Mp4Box> BoxIn(const QByteArray &Bytes, const Mp4Box &Parent, const QByteArray &Type)
{
    for (const Mp4Box &Box : BoxesIn(Bytes, Parent.At + 8, Parent.At + Parent.Size))
        if (Box.Type == Type)
            return Box;
    return std::nullopt;
}

// An MP4 (its index last, as ffmpeg writes it) whose sound track's edit
// list plays its first second, leaves the next out, and plays the rest, as
// an editor that cuts without re-encoding leaves it.
bool LeaveASecondOut(QByteArray &Mp4)
{
    const auto Top = BoxesIn(Mp4, 0, Mp4.size());
    if (Top.isEmpty() || Top.last().Type != "moov" || Top.last().At + Top.last().Size != Mp4.size())
        return false;
    const Mp4Box Moov = Top.last();
    for (const Mp4Box &Trak : BoxesIn(Mp4, Moov.At + 8, Moov.At + Moov.Size)) {
        const auto Mdia = Trak.Type == "trak" ? BoxIn(Mp4, Trak, "mdia") : std::nullopt;
        const auto Hdlr = Mdia ? BoxIn(Mp4, *Mdia, "hdlr") : std::nullopt;
        if (!Hdlr || Mp4.mid(Hdlr->At + 16, 4) != "soun")
            continue;
        const auto Edts = BoxIn(Mp4, Trak, "edts");
        const auto Elst = Edts ? BoxIn(Mp4, *Edts, "elst") : std::nullopt;
        if (!Elst || Mp4.at(Elst->At + 8) != 0)
            return false;
        // Version 0: duration (the movie's 1/1000 s), media time (the
        // track's rate), media rate.
        const char *Entry = Mp4.constData() + Elst->At + 16;
        const quint32 Duration = qFromBigEndian<quint32>(Entry);
        const qint32 MediaTime = qFromBigEndian<qint32>(Entry + 4);
        const quint32 Rate = qFromBigEndian<quint32>(Entry + 8);
        QByteArray List(16 + 24, '\0');
        qToBigEndian<quint32>(quint32(List.size()), List.data());
        List.replace(4, 4, "elst");
        qToBigEndian<quint32>(2, List.data() + 12);
        const quint32 Entries[2][3] = {{1000, quint32(MediaTime), Rate},
                                       {Duration - 2000, quint32(MediaTime + 2 * 44100), Rate}};
        for (int E = 0; E < 2; ++E)
            for (int F = 0; F < 3; ++F)
                qToBigEndian<quint32>(Entries[E][F], List.data() + 16 + 12 * E + 4 * F);
        const quint32 Grow = quint32(List.size()) - Elst->Size;
        Mp4.replace(Elst->At, Elst->Size, List);
        for (const qsizetype At : {Edts->At, Trak.At, Moov.At})
            qToBigEndian<quint32>(qFromBigEndian<quint32>(Mp4.constData() + At) + Grow,
                                  Mp4.data() + At);
        return true;
    }
    return false;
}

// Whether Copy's samples are the source's from the sample a gapless player
// starts at: the same, or but for the decoder's own delay of 529 samples,
// which a decode of a video's track keeps and one of an MP3 skips; the end
// may lose a frame's padding.
bool SameSamples(const QByteArray &Source, const QByteArray &Copy, int Channels)
{
    const qsizetype Sample = 2 * Channels;
    const qsizetype FrameBytes = 1152 * Sample;
    for (const qsizetype Shift : {qsizetype(0), 529 * Sample}) {
        const qsizetype Length = qMin(Source.size() - Shift, Copy.size());
        if (Length > 0 && Length >= Source.size() - Shift - FrameBytes
            && Source.mid(Shift, Length) == Copy.left(Length))
            return true;
    }
    return false;
}

struct Made {
    QString Said;
    HowMade How;
};

Made Convert(const QString &Source, const QString &Out, const OutputChoices &Choices)
{
    Recorder R(1);
    R.Choices = Choices;
    R.Run(Tool, {Source}, Out);
    if (!R.Finish(300000))
        return {};
    return {R.Said.value(0), R.Made.value(0)};
}

OutputChoices Copying()
{
    OutputChoices Choices;
    Choices.Sound = OutputChoices::Quality::Copy;
    return Choices;
}

// A clean MP3 of Seconds, made by Debian's ffmpeg.
QByteArray CleanMp3(const QString &Dir, const QStringList &Options = {})
{
    const QString Path = Dir + "/clean.mp3";
    if (!RunDebianFfmpeg(QStringList {"-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=2",
                                      "-c:a", "libmp3lame"}
                         + Options + QStringList {Path}))
        return {};
    return ReadAll(Path);
}

std::optional<Mp3Layout> LayoutOf(const QByteArray &Mp3)
{
    QBuffer Buffer;
    Buffer.setData(Mp3);
    Buffer.open(QIODevice::ReadOnly);
    QString Reason;
    return ReadMp3Layout(Buffer, Reason);
}

// The counts a converter would say of Mp3's frames when it took them over whole.
CopyCounts CountsOf(const QByteArray &Mp3)
{
    const auto Layout = LayoutOf(Mp3);
    CopyCounts Counts;
    for (const Mp3Frame &Frame : Layout ? Layout->Frames : std::vector<Mp3Frame>()) {
        ++Counts.ReadPackets;
        Counts.ReadBytes += Frame.Header.Length;
    }
    Counts.MuxedPackets = Counts.ReadPackets;
    Counts.MuxedBytes = Counts.ReadBytes;
    return Counts;
}

// Where Mp3's first audio frame begins: past its tag and summary frame.
qsizetype FirstAudioFrame(const QByteArray &Mp3)
{
    const auto Layout = LayoutOf(Mp3);
    return Layout ? qsizetype(Layout->Frames.front().Offset) : -1;
}

// What is wrong with the summary frame of the MP3 at Path, as a player
// reads it: its frame and byte counts, LAME's music length and CRC of the
// frames, and its tag CRC must be the file's. Empty when nothing is.
QString SummaryFault(const QString &Path)
{
    const QByteArray Mp3 = ReadAll(Path);
    const auto Layout = LayoutOf(Mp3);
    if (!Layout || !Layout->Summary)
        return "no summary frame";
    const QByteArray &Frame = Layout->Summary->Frame;
    const auto Fields = ReadXingFields(Frame, Layout->Summary->Header);
    if (!Fields || Fields->Frames < 0 || Fields->Bytes < 0 || Fields->Lame < 0)
        return "fields missing";
    const auto Word = [&Frame](int At, int Size) {
        quint32 Value = 0;
        for (int I = 0; I < Size; ++I)
            Value = (Value << 8) | quint8(Frame.at(At + I));
        return Value;
    };
    const qint64 AudioBytes = Layout->AudioEnd - Layout->Frames.front().Offset;
    const qint64 Bytes = Frame.size() + AudioBytes;
    const quint16 Music
        = LameCrc16(Mp3.constData() + Layout->Frames.front().Offset, qsizetype(AudioBytes));
    QByteArray Covered = Frame.left(190);
    Covered.append(190 - Covered.size(), '\0');
    Covered[Fields->Lame + 34] = Covered[Fields->Lame + 35] = 0;
    const QStringList Faults
        = {Word(Fields->Frames, 4) != Layout->Frames.size() ? "frame count" : "",
           Word(Fields->Bytes, 4) != Bytes ? "byte count" : "",
           Word(Fields->Lame + 28, 4) != Bytes ? "music length" : "",
           Word(Fields->Lame + 32, 2) != Music ? "music CRC" : "",
           Word(Fields->Lame + 34, 2) != LameCrc16(Covered.constData(), Covered.size()) ? "tag CRC"
                                                                                        : ""};
    return QStringList(Faults).filter(QRegularExpression(".")).join(", ");
}

// An MP3 as another encoder leaves it, saying a delay of its own in its
// summary frame (Debian's encoder, the delay rewritten), at Mp3; and the
// same frames, that summary frame first, in a WAV file at Wav, from which a
// muxer takes them over as they are.
bool MakeOwnSummaryMp3(const QString &Mp3, const QString &Wav, int Delay, const QString &Bitrate)
{
    if (!RunDebianFfmpeg({"-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:a",
                          "libmp3lame", "-b:a", Bitrate, "-id3v2_version", "0", Mp3}))
        return false;
    QByteArray Bytes = ReadAll(Mp3);
    const auto Layout = LayoutOf(Bytes);
    if (!Layout || !Layout->Summary || Layout->AudioStart != 0)
        return false;
    const auto Fields = ReadXingFields(Layout->Summary->Frame, Layout->Summary->Header);
    if (!Fields || Fields->Lame < 0)
        return false;
    const int Lame = Fields->Lame;
    const int Padding = Layout->Summary->Padding.value_or(0);
    const quint32 Both = quint32(Delay) << 12 | quint32(Padding);
    for (int I = 0; I < 3; ++I)
        Bytes[Lame + 21 + I] = char(Both >> (16 - 8 * I));
    Bytes[Lame + 34] = Bytes[Lame + 35] = 0;
    qToBigEndian<quint16>(LameCrc16(Bytes.constData(), 190), Bytes.data() + Lame + 34);
    QByteArray Riff;
    const auto Le16 = [&Riff](quint16 V) { Riff.append(char(V & 0xFF)).append(char(V >> 8)); };
    const auto Le32 = [&Le16](quint32 V) { Le16(quint16(V)), Le16(quint16(V >> 16)); };
    Riff.append("RIFF");
    Le32(quint32(4 + 8 + 16 + 8 + Bytes.size()));
    Riff.append("WAVEfmt ");
    Le32(16);
    Le16(0x55); // MPEG audio Layer III
    Le16(1);
    Le32(44100);
    Le32(16000);
    Le16(1);
    Le16(0);
    Riff.append("data");
    Le32(quint32(Bytes.size()));
    return WriteFile(Mp3, Bytes) && WriteFile(Wav, Riff + Bytes);
}

const QStringList Mp3Track = {
    "Input #0, avi, from 'a.avi':", "  Duration: 00:00:04.00, start: 0.000000, bitrate: 300 kb/s",
    "  Stream #0:0: Video: mpeg4 (Simple Profile) (XVID / 0x44495658), "
    "yuv420p, 96x64, 10 fps",
    "  Stream #0:1: Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, "
    "stereo, fltp, 128 kb/s"};
const QStringList TwoTracks = {"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'film.mp4':",
                               "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p, 96x64",
                               "  Stream #0:1(eng): Audio: aac (LC), 48000 Hz, stereo, fltp "
                               "(default)",
                               "  Stream #0:2(deu): Audio: mp3, 44100 Hz, mono, fltp"};

} // namespace

Q_DECLARE_METATYPE(OutputChoices)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<CopyCounts>)
Q_DECLARE_METATYPE(std::optional<CopyEnds>)

class CopyTest : public QObject
{
    Q_OBJECT

private slots:
    void whyNotCopied_data();
    void whyNotCopied();
    void aCopyKeepsTheTrack();
    void readCopyCounts_data();
    void readCopyCounts();
    void checkCopiedMp3_data();
    void checkCopiedMp3();
    void copyEnds_data();
    void copyEnds();
    void copyOutrunsTimeline_data();
    void copyOutrunsTimeline();
    void throughTheConverter_data();
    void throughTheConverter();
};

void CopyTest::whyNotCopied_data()
{
    QTest::addColumn<OutputChoices>("choices");
    QTest::addColumn<QStringList>("probe");
    QTest::addColumn<std::optional<QString>>("code");
    const auto With = [](auto Change) {
        OutputChoices Choices = Copying();
        Change(Choices);
        return Choices;
    };
    const std::optional<QString> Copied;
    QTest::newRow("MP3") << Copying() << Mp3Track << Copied;
    QTest::newRow("MP3 with ReplayGain tags")
        << With([](OutputChoices &C) { C.Level = OutputChoices::Loudness::ReplayGain; }) << Mp3Track
        << Copied;
    QTest::newRow("MP3 evened out")
        << With([](OutputChoices &C) { C.Level = OutputChoices::Loudness::Even; }) << Mp3Track
        << std::optional(NotCopiedCode::LoudnessEven);
    QTest::newRow("MP3 cut at two chapters")
        << With([](OutputChoices &C) { C.Marks = OutputChoices::Chapters::Split; })
        << Mp3Track
            + QStringList {"    Chapter #0:0: start 0.000000, end 2.000000",
                           "    Chapter #0:1: start 2.000000, end 4.000000"}
        << std::optional(NotCopiedCode::ChaptersSplit);
    QTest::newRow("MP2") << Copying()
                         << QStringList {"Input #0, mpeg, from 'a.vob':",
                                         "  Stream #0:1[0x1c0]: Audio: mp2, 48000 Hz, stereo, "
                                         "s16p, 192 kb/s"}
                         << std::optional(NotCopiedCode::NotMp3);
    QTest::newRow("MP3 in Matroska")
        << Copying()
        << QStringList {"Input #0, matroska,webm, from 'a.mkv':",
                        "  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp"}
        << Copied;
    QTest::newRow("no sound track") << Copying() << QStringList {"Input #0, avi, from 'a.avi':"}
                                    << std::optional(NotCopiedCode::NotMp3);
    QTest::newRow("the converter's pick: AAC, the default")
        << Copying() << TwoTracks << std::optional(NotCopiedCode::NotMp3);
    QTest::newRow("the German track: MP3")
        << With([](OutputChoices &C) { C.Languages = {"deu"}; }) << TwoTracks << Copied;
    QTest::newRow("the English track: AAC") << With([](OutputChoices &C) { C.Languages = {"eng"}; })
                                            << TwoTracks << std::optional(NotCopiedCode::NotMp3);
}

void CopyTest::whyNotCopied()
{
    QFETCH(OutputChoices, choices);
    QFETCH(QStringList, probe);
    QFETCH(std::optional<QString>, code);
    QCOMPARE(WhyNotCopied(choices, ReadSourceFacts(probe)), code);
}

// The track's own rate and channels, whatever the rate and channel choices
// say; the frames as they are, counted; a copy needs the probe first.
void CopyTest::aCopyKeepsTheTrack()
{
    OutputChoices Choices = Copying();
    Choices.Languages = {"deu"};
    const SourceFacts Facts = ReadSourceFacts(TwoTracks);
    QCOMPARE(SoundFor(Choices, Facts).Rate, 44100);
    QCOMPARE(SoundFor(Choices, Facts).Channels, 1);
    const QStringList Options = OutputOptions(Choices, Facts, "/v/film.mkv");
    QCOMPARE(Options.mid(0, 7),
             (QStringList {"-map", "0:2", "-y", "-acodec", "copy", "-v", "verbose"}));
    QVERIFY(!Options.contains("-ar") && !Options.contains("-ac"));
    QVERIFY(NeedsFactsFirst(Copying()));
    QVERIFY(!MeasureRidesOnProbe(Copying()));
}

void CopyTest::readCopyCounts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<std::optional<CopyCounts>>("counts");
    // As the converter says them at the end of a copy from an AVI with an
    // Xvid picture (not mapped: nothing read of it).
    const QStringList Said = {"Stream mapping:",
                              "  Stream #0:1 -> #0:0 (copy)",
                              "size=      64kB time=00:00:04.01 bitrate= 130.6kbits/s speed= 745x",
                              "Input file #0 (/v/a.avi):",
                              "  Input stream #0:0 (video): 0 packets read (0 bytes); ",
                              "  Input stream #0:1 (audio): 154 packets read (64320 bytes); ",
                              "  Total: 154 packets (64320 bytes) demuxed",
                              "Output file #0 (/dev/fd/5):",
                              "  Output stream #0:0 (audio): 154 packets muxed (64320 bytes); ",
                              "  Total: 154 packets (64320 bytes) muxed"};
    QTest::newRow("a whole copy") << Said << std::optional(CopyCounts {154, 64320, 154, 64320});
    QStringList Short = Said;
    Short[8] = "  Output stream #0:0 (audio): 153 packets muxed (63900 bytes); ";
    QTest::newRow("a packet short") << Short << std::optional(CopyCounts {154, 64320, 153, 63900});
    QTest::newRow("no end said") << Said.mid(0, 3) << std::optional<CopyCounts>();
    QTest::newRow("no mapping said") << Said.mid(3) << std::optional<CopyCounts>();
    // With a cover copied too: the sound's input is the one mapped to the audio output.
    const QStringList WithCover = {"  Stream #0:2 -> #0:0 (copy)",
                                   "  Stream #0:3 -> #0:1 (copy)",
                                   "  Input stream #0:1 (audio): 0 packets read (0 bytes); ",
                                   "  Input stream #0:2 (audio): 90 packets read (9000 bytes); ",
                                   "  Input stream #0:3 (video): 1 packets read (500 bytes); ",
                                   "  Output stream #0:0 (audio): 90 packets muxed (9000 bytes); ",
                                   "  Output stream #0:1 (video): 1 packets muxed (500 bytes); "};
    QTest::newRow("the second track, and a cover")
        << WithCover << std::optional(CopyCounts {90, 9000, 90, 9000});
}

void CopyTest::readCopyCounts()
{
    QFETCH(QStringList, lines);
    QFETCH(std::optional<CopyCounts>, counts);
    for (const QString &Line : lines)
        if (Line.contains("packets") || Line.contains("->"))
            QVERIFY2(SaysCopyCounts(Line), qPrintable(Line));
    const auto Got = ReadCopyCounts(lines);
    QCOMPARE(bool(Got), bool(counts));
    if (counts) {
        QCOMPARE(Got->ReadPackets, counts->ReadPackets);
        QCOMPARE(Got->ReadBytes, counts->ReadBytes);
        QCOMPARE(Got->MuxedPackets, counts->MuxedPackets);
        QCOMPARE(Got->MuxedBytes, counts->MuxedBytes);
    }
}

void CopyTest::checkCopiedMp3_data()
{
    QTest::addColumn<QByteArray>("mp3");
    QTest::addColumn<std::optional<CopyCounts>>("counts");
    QTest::addColumn<std::optional<QString>>("code");
    QTemporaryDir Dir;
    const QByteArray Clean = CleanMp3(Dir.path());
    const QByteArray Vbr = CleanMp3(Dir.path(), {"-q:a", "4"});
    QVERIFY(!Clean.isEmpty() && !Vbr.isEmpty());
    const CopyCounts Whole = CountsOf(Clean);
    QVERIFY(Whole.MuxedPackets > 50);
    const std::optional<QString> Stands;
    QTest::newRow("clean, CBR") << Clean << std::optional(Whole) << Stands;
    QTest::newRow("clean, VBR") << Vbr << std::optional(CountsOf(Vbr)) << Stands;
    CopyCounts Dropped = Whole;
    ++Dropped.ReadPackets;
    Dropped.ReadBytes += 418;
    QTest::newRow("a packet read was not muxed")
        << Clean << std::optional(Dropped) << std::optional(NotCopiedCode::DamagedFrames);
    CopyCounts More = Whole;
    ++More.ReadPackets;
    ++More.MuxedPackets;
    QTest::newRow("fewer frames in the file than muxed")
        << Clean << std::optional(More) << std::optional(NotCopiedCode::DamagedFrames);
    QTest::newRow("nothing counted")
        << Clean << std::optional<CopyCounts>() << std::optional(NotCopiedCode::DamagedFrames);
    // Junk where the first frame should be, copied "anyway" by the converter.
    QByteArray Junk = Clean;
    Junk.insert(FirstAudioFrame(Clean), QByteArray(37, '\x5a'));
    CopyCounts WithJunk = Whole;
    WithJunk.ReadBytes += 37;
    WithJunk.MuxedBytes += 37;
    QTest::newRow("junk before the first frame")
        << Junk << std::optional(WithJunk) << std::optional(NotCopiedCode::DamagedFrames);
    // A summary frame that states one frame too many: players would show the wrong length.
    const auto Layout = LayoutOf(Clean);
    QVERIFY(Layout && Layout->Summary);
    const auto Fields = ReadXingFields(Layout->Summary->Frame, Layout->Summary->Header);
    QVERIFY(Fields && Fields->Frames > 0);
    QByteArray Miscounted = Clean;
    const qsizetype CountAt = Layout->AudioStart + Fields->Frames;
    qToBigEndian(qFromBigEndian<quint32>(Clean.constData() + CountAt) + 1,
                 Miscounted.data() + CountAt);
    QTest::newRow("the summary frame miscounts")
        << Miscounted << std::optional(Whole) << std::optional(NotCopiedCode::DamagedFrames);
    // MPEG audio Layer II behind a Layer III summary frame, as the muxer
    // writes one for whatever it is handed as MP3.
    const QString Mp2 = Dir.path() + "/layer2.mp3";
    QVERIFY(RunDebianFfmpeg(
        {"-y", "-f", "lavfi", "-i", "sine=duration=2", "-c:a", "mp2", "-f", "mp2", Mp2}));
    QTest::newRow("Layer II") << Clean.left(FirstAudioFrame(Clean)) + ReadAll(Mp2)
                              << std::optional(Whole) << std::optional(NotCopiedCode::NotMp3);
}

void CopyTest::checkCopiedMp3()
{
    QFETCH(QByteArray, mp3);
    QFETCH(std::optional<CopyCounts>, counts);
    QFETCH(std::optional<QString>, code);
    QBuffer Buffer;
    Buffer.setData(mp3);
    QVERIFY(Buffer.open(QIODevice::ReadOnly));
    QCOMPARE(CheckCopiedMp3(Buffer, counts), code);
}

void CopyTest::copyEnds_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("delay"); // as the converter's muxer wrote it
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("ownDelay"); // of the track's own summary frame; -1: none
    QTest::addColumn<int>("ownPadding"); // -1: that frame has no LAME extension
    QTest::addColumn<bool>("ownCounts"); // the frames after it are as many as it counts
    QTest::addColumn<std::optional<CopyEnds>>("ends");
    const QString Avi = "avi", Mp4 = "mov,mp4,m4a,3gp,3g2,mj2", Mkv = "matroska,webm";
    const std::optional<CopyEnds> Unknown;
    QTest::newRow("AVI: nothing stated")
        << Avi << 0 << 0 << -1 << -1 << true << std::optional(CopyEnds {});
    QTest::newRow("MP4: an edit list skipping the encoder's 1105 samples")
        << Mp4 << 576 << 0 << -1 << -1 << true << std::optional(CopyEnds {576, 0, false});
    QTest::newRow("MP4: a skip of 300, below the decoder's own delay (wrapped)")
        << Mp4 << 4096 - 229 << 0 << -1 << -1 << true << Unknown;
    QTest::newRow("MP4: a skip of 23155, cut at the field's end")
        << Mp4 << 4095 << 0 << -1 << -1 << true << Unknown;
    QTest::newRow("MP4: a skip of 4096") << Mp4 << 3567 << 0 << -1 << -1 << true << Unknown;
    QTest::newRow("MKV: only an end stated (the muxer's 3567 is no start)")
        << Mkv << 3567 << 1584 << -1 << -1 << true << std::optional(CopyEnds {0, 1584, false});
    QTest::newRow("MKV: a start skip of 1105 (a negative DiscardPadding)")
        << Mkv << 576 << 1584 << -1 << -1 << true << std::optional(CopyEnds {576, 1584, false});
    QTest::newRow("MKV: a start skip of 300, wrapped")
        << Mkv << 4096 - 229 << 1584 << -1 << -1 << true << Unknown;
    QTest::newRow("MKV: the encoder's own summary frame, the track cut short")
        << Mkv << 3567 << 1584 << 1000 << 700 << false
        << std::optional(CopyEnds {1000, 1584, true});
    QTest::newRow("MKV: nothing stated")
        << Mkv << 0 << 0 << -1 << -1 << true << std::optional(CopyEnds {});
    QTest::newRow("MKV: the encoder's own summary frame")
        << Mkv << 0 << 0 << 1000 << 700 << true << std::optional(CopyEnds {1000, 700, true});
    QTest::newRow("MKV: the encoder's own summary frame and an end")
        << Mkv << 3567 << 1584 << 1000 << 700 << true << std::optional(CopyEnds {1000, 700, true});
    QTest::newRow("AVI: the encoder's own summary frame, no LAME extension")
        << Avi << 0 << 0 << 0 << -1 << true << std::optional(CopyEnds {0, 0, true});
    QTest::newRow("MP4: an edit list and the encoder's own summary frame")
        << Mp4 << 576 << 0 << 1000 << 700 << true << Unknown;
}

void CopyTest::copyEnds()
{
    QFETCH(QString, container);
    QFETCH(int, delay);
    QFETCH(int, padding);
    QFETCH(int, ownDelay);
    QFETCH(int, ownPadding);
    QFETCH(bool, ownCounts);
    QFETCH(std::optional<CopyEnds>, ends);
    Mp3Summary Muxed;
    Muxed.Delay = delay;
    Muxed.Padding = padding;
    std::optional<Mp3Summary> Own;
    if (ownDelay >= 0) {
        Own.emplace();
        if (ownPadding >= 0) {
            Own->Delay = ownDelay;
            Own->Padding = ownPadding;
        }
    }
    const auto Got = CopyEndsOf(container, Muxed, Own, ownCounts);
    QCOMPARE(bool(Got), bool(ends));
    if (ends)
        QVERIFY2(*Got == *ends,
                 qPrintable(QString("delay %1, padding %2, dropped %3")
                                .arg(Got->Delay)
                                .arg(Got->Padding)
                                .arg(Got->DropsOwnSummary)));
}

void CopyTest::copyOutrunsTimeline_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<qint64>("samples"); // of the copy's frames
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("reached"); // -1: no time said
    QTest::addColumn<bool>("outruns");
    const QString Mp4 = "mov,mp4,m4a,3gp,3g2,mj2";
    // 155 frames of 1152 samples: 4.049 s at 44.1 kHz.
    QTest::newRow("MP4, the timeline as long as the frames")
        << Mp4 << qint64(155 * 1152) << 44100 << 4.02 << false;
    QTest::newRow("MP4, the timeline after a skip of 4624 samples")
        << Mp4 << qint64(155 * 1152) << 44100 << 3.92 << false;
    QTest::newRow("MP4, an edit list leaving a second out")
        << Mp4 << qint64(155 * 1152) << 44100 << 3.01 << true;
    QTest::newRow("MP4, a quarter of a second left out")
        << Mp4 << qint64(155 * 1152) << 44100 << 3.77 << true;
    QTest::newRow("MP4, no time said") << Mp4 << qint64(155 * 1152) << 44100 << -1.0 << false;
    QTest::newRow("AVI, whose times are reckoned from bytes")
        << "avi" << qint64(155 * 1152) << 44100 << 3.01 << false;
}

void CopyTest::copyOutrunsTimeline()
{
    QFETCH(QString, container);
    QFETCH(qint64, samples);
    QFETCH(int, rate);
    QFETCH(double, reached);
    QFETCH(bool, outruns);
    QCOMPARE(CopyOutrunsTimeline(container, samples, rate,
                                 reached < 0 ? std::nullopt : std::optional(reached), 1152),
             outruns);
}

void CopyTest::throughTheConverter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options"); // for Debian's ffmpeg
    QTest::addColumn<QStringList>("languages"); // --track
    QTest::addColumn<int>("track"); // the source's sound track compared with
    QTest::addColumn<QString>("code"); // empty: copied
    // What the copy must decode to, sample for sample: another encoder's
    // MP3 the video's track was made of; empty: the source's track.
    QTest::addColumn<QString>("reference");
    const QStringList Xvid = {"-c:v", "mpeg4", "-vtag", "XVID"};
    const QStringList Lame = {"-c:a", "libmp3lame"};
    QTest::newRow("CBR MP3 in AVI")
        << "cbr.avi" << Xvid + Lame + QStringList {"-b:a", "128k"} << QStringList() << 0 << ""
        << "";
    QTest::newRow("VBR MP3 in AVI")
        << "vbr.avi" << Xvid + Lame + QStringList {"-q:a", "4"} << QStringList() << 0 << ""
        << "";
    QTest::newRow("MP3 in FLV") << "a.flv" << QStringList {"-c:v", "flv1"} + Lame << QStringList()
                                << 0 << ""
                                << "";
    QTest::newRow("MP3 in MKV") << "a.mkv" << QStringList {"-c:v", "mpeg4"} + Lame << QStringList()
                                << 0 << ""
                                << "";
    QTest::newRow("MP3 in MP4") << "a.mp4" << QStringList {"-c:v", "mpeg4"} + Lame << QStringList()
                                << 0 << ""
                                << "";
    QTest::newRow("MP2 in a VOB") << "a.vob" << QStringList {"-c:v", "mpeg2video", "-c:a", "mp2"}
                                  << QStringList() << 0 << NotCopiedCode::NotMp3 << "";
    QTest::newRow("MP2 labelled MP3 in AVI")
        << "mislabelled.avi" << Xvid + QStringList {"-c:a", "mp2"} << QStringList() << 0
        << NotCopiedCode::NotMp3 << "";
    QTest::newRow("junk before the first frame in AVI")
        << "junk.avi" << Xvid + Lame << QStringList() << 0 << NotCopiedCode::DamagedFrames << "";
    QTest::newRow("an MP3 file remuxed into MKV, its summary frame lost")
        << "remuxed.mkv" << QStringList() << QStringList() << 0 << ""
        << "";
    QTest::newRow("MP3 in MKV, its encoder's own summary frame first, another delay")
        << "own.mkv" << QStringList() << QStringList() << 0 << ""
        << "own.mp3";
    QTest::newRow("MP3 in AVI, its encoder's own summary frame first, another delay")
        << "own.avi" << QStringList() << QStringList() << 0 << ""
        << "own.mp3";
    // Its summary frame is larger than the slack the converter's count of
    // bytes written is judged with: the copy is shorter by it.
    QTest::newRow("MP3 at 320 kbit/s in AVI, its encoder's own summary frame first")
        << "own-320k.avi" << QStringList() << QStringList() << 0 << ""
        << "own.mp3";
    QTest::newRow("MP3 in MP4 whose edit list leaves a second out")
        << "cut.mp4" << QStringList {"-c:v", "mpeg4"} + Lame << QStringList() << 0
        << NotCopiedCode::DamagedFrames << "";
    QTest::newRow("MP3 in MP4, starting half a second before the picture")
        << "early.mp4" << QStringList() << QStringList() << 0 << NotCopiedCode::DelayUnknown << "";
    QTest::newRow("AAC") << "aac.mp4" << QStringList {"-c:v", "mpeg4", "-c:a", "aac"}
                         << QStringList() << 0 << NotCopiedCode::NotMp3 << "";
    const QStringList Two = {"-map",
                             "0:v",
                             "-map",
                             "1:a",
                             "-map",
                             "1:a",
                             "-c:v",
                             "mpeg4",
                             "-c:a:0",
                             "aac",
                             "-c:a:1",
                             "libmp3lame",
                             "-metadata:s:a:0",
                             "language=eng",
                             "-metadata:s:a:1",
                             "language=deu"};
    QTest::newRow("two tracks, the MP3 one chosen")
        << "two.mp4" << Two << QStringList {"deu"} << 1 << ""
        << "";
    QTest::newRow("two tracks, the AAC one chosen")
        << "two.mp4" << Two << QStringList {"eng"} << 0 << NotCopiedCode::NotMp3 << "";
}

void CopyTest::throughTheConverter()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(QStringList, languages);
    QFETCH(int, track);
    QFETCH(QString, code);
    QFETCH(QString, reference);
    QTemporaryDir In, Out;
    const QString Source = In.filePath(name);
    const QString Mp3File = In.filePath("file.mp3");
    if (name == "remuxed.mkv" || name == "early.mp4") {
        QVERIFY(RunDebianFfmpeg({"-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-c:a",
                                 "libmp3lame", Mp3File}));
        if (name == "remuxed.mkv")
            QVERIFY(RunDebianFfmpeg({"-y", "-i", Mp3File, "-c", "copy", Source}));
        else // an edit list that skips half a second of the track
            QVERIFY(RunDebianFfmpeg({"-y", "-f", "lavfi", "-i", "testsrc=size=96x64:duration=4",
                                     "-itsoffset", "-0.5", "-i", Mp3File, "-map", "0:v", "-map",
                                     "1:a", "-c:v", "mpeg4", "-c:a", "copy", Source}));
    } else if (name.startsWith("own")) {
        const QString Wav = In.filePath("own.wav");
        QVERIFY(MakeOwnSummaryMp3(In.filePath(reference), Wav, 1000,
                                  name.contains("320k") ? "320k" : "128k"));
        QVERIFY(RunDebianFfmpeg({"-y", "-i", Wav, "-c", "copy", Source}));
    } else if (name == "cut.mp4") {
        QVERIFY(MakeVideo(Source, options));
        QByteArray Mp4 = ReadAll(Source);
        QVERIFY(LeaveASecondOut(Mp4));
        QVERIFY(WriteFile(Source, Mp4));
    } else if (name == "mislabelled.avi" || name == "junk.avi") {
        QVERIFY(MakeVideo(Source, options));
        QByteArray Avi = ReadAll(Source);
        // The sound stream's header ("strh", its size, "auds"), then its
        // format ("strf", its size, the format tag first).
        const qsizetype Auds = Avi.indexOf("auds");
        const qsizetype Strf = Avi.indexOf("strf", Auds);
        QVERIFY(Auds > 0 && Strf > Auds);
        if (name == "mislabelled.avi") {
            QCOMPARE(qFromLittleEndian<quint16>(Avi.constData() + Strf + 8), quint16(0x50));
            qToLittleEndian<quint16>(0x55, Avi.data() + Strf + 8);
        } else {
            // The first sound chunk ("01wb", its size, its bytes) begins with junk.
            const qsizetype Chunk = Avi.indexOf("01wb", Avi.indexOf("movi"));
            QVERIFY(Chunk > 0);
            const quint32 Size = qFromLittleEndian<quint32>(Avi.constData() + Chunk + 4);
            QCOMPARE(quint8(Avi.at(Chunk + 8)), quint8(0xff));
            // Bytes that look like no frame header; the chunk keeps its size.
            for (int I = 0; I < 16 && I < int(Size); ++I)
                Avi[Chunk + 8 + I] = char(0x11 * (I % 7));
        }
        QVERIFY(WriteFile(Source, Avi));
    } else {
        QVERIFY(MakeVideo(Source, options));
    }
    OutputChoices Choices = Copying();
    Choices.Languages = languages;
    const Made Got = Convert(Source, Out.path(), Choices);
    const QString Mp3 = Out.filePath(QFileInfo(name).completeBaseName() + ".mp3");
    QCOMPARE(Got.Said, "done 0 " + QFileInfo(Mp3).fileName());
    QCOMPARE(Got.How.Copied, std::optional(code.isEmpty()));
    QCOMPARE(Got.How.NotCopied, code);
    if (!code.isEmpty()) {
        // Encoded at Standard, as ever: 48 kHz stereo.
        QVERIFY(!Decoded(Mp3).isEmpty());
        return;
    }
    QCOMPARE(SummaryFault(Mp3), QString());
    if (!reference.isEmpty()) {
        // Its encoder's summary frame is no sound: the copy holds the MP3's
        // own frames and starts where its delay says.
        const QString Own = In.filePath(reference);
        QCOMPARE(SummaryFrames(Mp3), TrackFrames(Own));
        QVERIFY(Decoded(Mp3) == Decoded(Own));
        return;
    }
    QCOMPARE(SummaryFrames(Mp3), TrackFrames(Source, track));
    const QByteArray Samples = Decoded(Source, track);
    const QByteArray Copied = Decoded(Mp3);
    QVERIFY2(
        SameSamples(Samples, Copied, name == "remuxed.mkv" ? 1 : 2),
        qPrintable(QString("%1 source bytes, %2 copied").arg(Samples.size()).arg(Copied.size())));
}

QTEST_GUILESS_MAIN(CopyTest)
#include "tst_copy.moc"
