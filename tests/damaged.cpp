#include "damaged.h"

#include <QFile>
#include <QProcess>

#include <optional>

namespace {

constexpr int ConverterTimeoutMs = 120000;

// Arguments written as one line; none of them holds a space.
QStringList Words(const char *Line)
{
    return QString::fromLatin1(Line).split(QLatin1Char(' '));
}

bool RunConverter(const QStringList &Arguments)
{
    QProcess Converter;
    Converter.start(TUNELIFT_FFMPEG, Words("-hide_banner -loglevel error -y") + Arguments);
    return Converter.waitForFinished(ConverterTimeoutMs)
        && Converter.exitStatus() == QProcess::NormalExit && Converter.exitCode() == 0;
}

// Half a second of test picture and tone (inputs 0 and 1), then Options
// (more inputs, maps, codecs, container) and the output.
bool Encode(const QString &Path, const QStringList &Options)
{
    return RunConverter(Words("-f lavfi -i testsrc=size=160x120:rate=10:duration=0.5 "
                              "-f lavfi -i sine=frequency=440:duration=0.5")
                        + Options + QStringList {Path});
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

quint32 BigEndian32(const QByteArray &Bytes, qsizetype At)
{
    quint32 Value = 0;
    for (int I = 0; I < 4; ++I)
        Value = (Value << 8) | quint8(Bytes.at(At + I));
    return Value;
}

struct Box {
    qsizetype Start;
    qsizetype End;
};

// The first top-level MP4/QuickTime box of the given type.
std::optional<Box> FindBox(const QByteArray &Bytes, const char *Type)
{
    for (qsizetype At = 0; At + 8 <= Bytes.size();) {
        const quint32 Size = BigEndian32(Bytes, At);
        if (Size < 8)
            return std::nullopt; // 64-bit or open-ended sizes are not made here
        if (Bytes.mid(At + 4, 4) == Type)
            return Box {At, At + qsizetype(Size)};
        At += Size;
    }
    return std::nullopt;
}

// The end of the AVI "LIST....movi" header, where the packets would begin.
std::optional<qsizetype> AviPacketsStart(const QByteArray &Bytes)
{
    for (qsizetype At = Bytes.indexOf("LIST"); At >= 0; At = Bytes.indexOf("LIST", At + 1))
        if (Bytes.mid(At + 8, 4) == "movi")
            return At + 12;
    return std::nullopt;
}

bool CutAt(const QString &Path, std::optional<qsizetype> Size)
{
    return Size && QFile::resize(Path, *Size);
}

bool MakeCutAvi(const QString &Path)
{
    return Encode(Path, Words("-c:v mpeg4 -vtag DIVX -c:a libmp3lame -f avi"))
        && CutAt(Path, AviPacketsStart(ReadAll(Path)));
}

// The mov container mode drops cover pictures, so the file is written in MP4
// mode with QuickTime's brand, as phones and cameras label theirs.
bool MakeCameraMov(const QString &Path)
{
    const QString Cover = Path + QStringLiteral(".cover.png");
    const bool Made = RunConverter(Words("-f lavfi -i testsrc=size=64x64 -frames:v 1") << Cover)
        && Encode(Path,
                  QStringList {"-i", Cover}
                      + Words("-map 0 -map 1 -map 2 -c:v:0 mpeg4 -c:v:1 png "
                              "-disposition:v:1 attached_pic -c:a aac -movflags +faststart "
                              "-f mp4 -brand")
                      + QStringList {"qt  "});
    QFile::remove(Cover);
    if (!Made)
        return false;
    const auto Samples = FindBox(ReadAll(Path), "mdat");
    return Samples && CutAt(Path, Samples->Start + 8);
}

bool MakeInitSegment(const QString &Path)
{
    if (!Encode(Path,
                Words("-map 1 -c:a aac -movflags frag_keyframe+empty_moov+default_base_moof "
                      "-f mp4")))
        return false;
    const auto Header = FindBox(ReadAll(Path), "moov");
    return Header && CutAt(Path, Header->End);
}

} // namespace

QList<Fixture> DamagedFixtures()
{
    return {Fixture::AviCutAfterHeaders, Fixture::CameraMovPastEnd, Fixture::StreamInitSegment};
}

QString FixtureFileName(Fixture Kind)
{
    switch (Kind) {
    case Fixture::GoodClip:
        return QStringLiteral("clip.mp4");
    case Fixture::AviCutAfterHeaders:
        return QStringLiteral("cut.avi");
    case Fixture::CameraMovPastEnd:
        return QStringLiteral("camera.mov");
    case Fixture::StreamInitSegment:
        return QStringLiteral("init.mp4");
    }
    return QString();
}

bool MakeFixture(Fixture Kind, const QString &Path)
{
    switch (Kind) {
    case Fixture::GoodClip:
        return Encode(Path, Words("-c:v mpeg4 -c:a aac -f mp4"));
    case Fixture::AviCutAfterHeaders:
        return MakeCutAvi(Path);
    case Fixture::CameraMovPastEnd:
        return MakeCameraMov(Path);
    case Fixture::StreamInitSegment:
        return MakeInitSegment(Path);
    }
    return false;
}
