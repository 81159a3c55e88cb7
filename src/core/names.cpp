/*
 * Works out MP3 target names and carries file names between the system's bytes and QString, with
 * no disk writes and no state kept between calls. TargetPathFor trims the source name, swaps its
 * ending, passes each candidate through the caller's Fit and asks the caller's Exists whether it
 * is taken. The byte half rests on one test, IsCarriedByte, which relies on NameFromSystem
 * decoding only sequences that ValidSequenceAt accepts. The URL functions and ShortenedToFit go
 * through the same conversions, so lengths and escapes are those of the real bytes.
 */
#include "names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool IsSeparator(QChar C)
{
    return C == QLatin1Char('/') || C == QDir::separator();
}

} // namespace

// Trims everything up to U+0020, so a no-break space stays. In an all-blank text First reaches
// Last and the result is empty.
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

QString Quoted(const QString &Text)
{
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

// QT_TRANSLATE_NOOP only marks a label for the translators and yields it unchanged. Translations
// are looked up by this exact text, so editing a label loses its translation until that is updated
// too.
QList<VideoEnding> VideoEndings()
{
    return {
        {"mp4", QT_TRANSLATE_NOOP("FileFilter", "MP4 Files (*.mp4)")},
        {"avi", QT_TRANSLATE_NOOP("FileFilter", "AVI Files (*.avi)")},
        {"mpg", QT_TRANSLATE_NOOP("FileFilter", "MPG  Files (*.mpg)")},
        {"mpeg", QT_TRANSLATE_NOOP("FileFilter", "MPEG  Files (*.mpeg)")},
        {"divx", QT_TRANSLATE_NOOP("FileFilter", "DivX Files (*.divx)")},
        {"mov", QT_TRANSLATE_NOOP("FileFilter", "MOVl Files (*.mov)")},
        {"vob", QT_TRANSLATE_NOOP("FileFilter", "VOB Files (*.vob)")},
        {"flv", QT_TRANSLATE_NOOP("FileFilter", "FLV Files (*.flv)")},
    };
}

QString FileNameOf(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

// Works on the text alone; a bare file name gives ".".
QString FolderOf(const QString &FilePath)
{
    return QFileInfo(FilePath).path();
}

QString ChangeExtension(const QString &Path, const QString &Extension)
{
    // Stopping at the separator keeps a dot in a folder's name from counting: "a.b/c" becomes
    // "a.b/c.mp3".
    for (qsizetype I = Path.size() - 1; I >= 0 && !IsSeparator(Path.at(I)); --I) {
        if (Path.at(I) == QLatin1Char('.'))
            return Path.left(I) + Extension;
    }
    return Path + Extension;
}

QString TargetPathFor(const QString &OutputDir, const QString &Name, const PathExists &Exists,
                      const NameFitter &Fit, const QString &Extension)
{
    const QString FileName = TrimControl(Name);
    const bool IsRoot = !OutputDir.isEmpty() && IsSeparator(OutputDir.back());
    const QString Folder = IsRoot ? OutputDir : OutputDir + QLatin1Char('/');
    // Each candidate starts again from FileName, so numbers don't pile up: "clip.mp4" gives
    // "clip.mp3", then "clip(1).mp3", "clip(2).mp3". Fit runs after the number is in place and
    // sees the whole file name, but not the folder.
    const auto Candidate = [&](const QString &Ending) {
        const QString Changed = ChangeExtension(FileName, Ending);
        return Folder + (Fit ? Fit(Changed) : Changed);
    };

    const QString First = Candidate(Extension);
    if (!Exists(First))
        return First;
    for (int I = 1; I <= HighestNumber; ++I) {
        const QString Next = Candidate(QStringLiteral("(%1)").arg(I) + Extension);
        if (!Exists(Next))
            return Next;
    }
    return {};
}

QString WithoutRefusedCharacters(const QString &Name)
{
    static const QString Refused = QStringLiteral("<>:\"/\\|?*");
    QString Safe;
    Safe.reserve(Name.size());
    for (const QChar C : Name)
        Safe += C.unicode() < 32 || Refused.contains(C) ? QLatin1Char('_') : C;
    // Such folders drop trailing dots and blanks, so "a. .mp3" would not be found again.
    const qsizetype Dot = Safe.lastIndexOf(QLatin1Char('.'));
    QString Stem = Dot > 0 ? Safe.left(Dot) : Safe;
    const QString Extension = Dot > 0 ? Safe.mid(Dot) : QString();
    while (Stem.endsWith(QLatin1Char('.')) || Stem.endsWith(QLatin1Char(' ')))
        Stem.chop(1);
    // A stem of nothing but blanks and dots would vanish, so " .mp3" becomes "_.mp3".
    return (Stem.isEmpty() ? QStringLiteral("_") : Stem) + Extension;
}

namespace {

// A carrier is 0xDC00 plus the byte. Bytes below 0x80 are valid UTF-8 by themselves and never need
// one.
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
    // Must come before the second byte is read, as a sequence cut off by the end of the name has
    // none.
    if (Length == 0 || At + Length > Bytes.size())
        return 0;
    // The second byte's range rules out overlong forms, surrogates and
    // code points past U+10FFFF.
    const quint8 Second = Byte(At + 1);
    const quint8 Low = Lead == 0xE0 ? 0xA0 : Lead == 0xF0 ? 0x90 : 0x80;
    // The limit for 0xED matters to the round trip: ED B2 80 would decode to U+DC80, which looks
    // like a carried 0x80. Refused here, its three bytes are carried one by one.
    const quint8 High = Lead == 0xED ? 0x9F : Lead == 0xF4 ? 0x8F : 0xBF;
    if (Second < Low || Second > High)
        return 0;
    for (qsizetype I = At + 2; I < At + Length; ++I)
        if ((Byte(I) & 0xC0) != 0x80)
            return 0;
    return Length;
}

bool IsCarriedByte(QStringView Name, qsizetype At)
{
    const char16_t C = Name.at(At).unicode();
    // The low half of a surrogate pair is a character's, not a byte's.
    return C >= FirstCarried && C <= LastCarried && (At == 0 || !Name.at(At - 1).isHighSurrogate());
}

} // namespace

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
        // For the bytes 61 E9 62, this adds "a", the next line adds U+DCE9 for E9, and the final
        // return adds "b". Only one byte is given up at a time, so a valid sequence right after a
        // bad byte is still decoded.
        Name += QString::fromUtf8(Bytes.constData() + Run, At - Run);
        Name += QChar(char16_t(0xDC00 + quint8(Bytes.at(At))));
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
        // Runs are cut only at carried bytes, so toUtf8 never gets half of a surrogate pair.
        Bytes += QStringView(Name).mid(Run, At - Run).toUtf8();
        Bytes += char(Name.at(At).unicode() - 0xDC00);
        Run = At + 1;
    }
    return Bytes + QStringView(Name).mid(Run).toUtf8();
}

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
    // The range check comes first because IsCarriedByte indexes without one.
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
    return Host.isEmpty() ? NameFromSystem(Path)
                          : QStringLiteral("//") + Host + NameFromSystem(Path);
}

// Path must be absolute, since text before its first "/" would be read as the host. Escaping all
// but "/" and the unreserved characters keeps "#", "?" and "%" in a name from being taken as URL
// syntax.
QUrl LocalUrlOf(const QString &Path)
{
    return QUrl::fromEncoded("file://" + NameForSystem(Path).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

QString ShortenedToFit(const QString &Name, int MaxBytes)
{
    // Both groups are optional, so there is always a match, at worst an empty one at the end.
    static const QRegularExpression Tail(QStringLiteral("(\\(\\d+\\))?(\\.[^.]*)?$"));
    const qsizetype TailAt = Tail.match(Name).capturedStart();
    const QString End = Name.mid(TailAt);
    QString Stem = Name.left(TailAt);
    // Measured in bytes, not characters, and with End included. "clip(12).mp3" at 10 bytes keeps
    // its 8-byte tail and becomes "cl(12).mp3".
    while (!Stem.isEmpty() && NameForSystem(Stem + End).size() > MaxBytes) {
        Stem.chop(1);
        // A surrogate pair is one character.
        if (!Stem.isEmpty() && Stem.back().isHighSurrogate())
            Stem.chop(1);
    }
    return Stem + End;
}
