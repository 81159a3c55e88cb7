#include "chapternames.h"

#include "names.h"

#include <QTextBoundaryFinder>

namespace {

// The longest file name most file systems take: in bytes of UTF-8 (ext4 and
// most of Linux) and in UTF-16 units (FAT, exFAT, NTFS, SMB).
constexpr qsizetype LongestName = 255;

const QLatin1String Extension(".mp3");

// Line and paragraph breaks of every kind become blanks: a title over two
// lines stays two words.
bool IsBreak(char32_t C)
{
    return C == u'\t' || C == u'\n' || C == u'\v' || C == u'\f' || C == u'\r' || C == 0x85
        || C == 0x2028 || C == 0x2029;
}

// Characters no name should carry: controls (C0, DEL, C1), which terminals
// and file systems take badly, and the invisible format characters (bidi
// overrides and isolates, marks, byte order marks) that can make a name
// read as another ("evil\u202Eexe.mp3"). The joiners stay: scripts and
// emoji need them to be written at all.
bool IsDropped(char32_t C)
{
    if (C < 0x20 || (C >= 0x7F && C <= 0x9F))
        return true;
    if (C == 0x200C || C == 0x200D)
        return false;
    return QChar::category(C) == QChar::Other_Format || QChar::isNonCharacter(C);
}

bool IsBlankOrDot(QChar C)
{
    return C.isSpace() || C == u'.';
}

// Blanks and dots at either end: FAT and Windows drop them at the end (the
// file could not be found again under its name), and at the start they only
// hide the title from a reader.
QString TrimmedOfBlanksAndDots(const QString &Text)
{
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && IsBlankOrDot(Text.at(First)))
        ++First;
    while (Last > First && IsBlankOrDot(Text.at(Last - 1)))
        --Last;
    return Text.mid(First, Last - First);
}

// Title as text a name may hold: whole characters only (a lone surrogate
// dropped: written out it would be a byte that is no UTF-8), no controls
// nor format characters, composed as most systems store names (NFC).
QString CleanTitle(const QString &Title)
{
    QString Clean;
    Clean.reserve(Title.size());
    for (qsizetype At = 0; At < Title.size(); ++At) {
        const QChar C = Title.at(At);
        char32_t Code = C.unicode();
        if (C.isHighSurrogate() && At + 1 < Title.size() && Title.at(At + 1).isLowSurrogate())
            Code = QChar::surrogateToUcs4(C, Title.at(++At));
        else if (C.isSurrogate())
            continue;
        if (IsBreak(Code))
            Clean += u' ';
        else if (!IsDropped(Code))
            Clean += QString::fromUcs4(&Code, 1);
    }
    return TrimmedOfBlanksAndDots(Clean.normalized(QString::NormalizationForm_C));
}

// The longest start of Title, ended at a boundary between characters as
// people see them (a letter keeps its accents, an emoji its parts), that
// takes at most Bytes bytes of UTF-8 and Units UTF-16 units.
QString CutToFit(const QString &Title, qsizetype Bytes, qsizetype Units)
{
    // A character takes at least one byte and one unit: what lies past
    // Units never fits, and a long title costs no more than a short one.
    const QString Head = Title.left(Units + 1);
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, Head);
    qsizetype Fits = 0;
    qsizetype Used = 0;
    for (qsizetype From = 0, To; (To = Finder.toNextBoundary()) > 0; From = To) {
        Used += QStringView(Head).mid(From, To - From).toUtf8().size();
        if (Used > Bytes || To > Units)
            break;
        Fits = To;
    }
    return Head.left(Fits);
}

} // namespace

QStringList ChapterFileNames(const QStringList &Titles)
{
    const int Width = qMax(2, int(QString::number(Titles.size()).size()));
    QStringList Names;
    Names.reserve(Titles.size());
    for (qsizetype Index = 0; Index < Titles.size(); ++Index) {
        const QString Number = QString::number(Index + 1).rightJustified(Width, u'0');
        const QString Prefix = Number + QStringLiteral(" - ");
        // The number and the extension are never cut: they keep the names
        // apart, in a folder that folds case as well.
        const qsizetype Room = LongestName - Prefix.size() - Extension.size();
        const QString Title
            = TrimmedOfBlanksAndDots(CutToFit(CleanTitle(Titles.at(Index)), Room, Room));
        // Characters FAT, exFAT and shares refuse ('/', '\\', ':', '?' ...)
        // each become '_', which changes no length.
        Names << WithoutRefusedCharacters((Title.isEmpty() ? Number : Prefix + Title) + Extension);
    }
    return Names;
}
