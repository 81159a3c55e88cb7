/*
 * Reads the converter's metadata text into tags and chapters, then fits chapters to a length of
 * sound. SplitLines undoes the escapes and marks where key and value part; ReadFfMetadata sorts
 * those lines by section into tags and raw chapters. Times stay integers until the whole text is
 * read, and TidyChapters works on the seconds.
 */
#include "chapters.h"

#include <algorithm>

namespace {

// One line of the text, its escapes undone: a backslash keeps the next byte
// as it is, a line end included. Equals is where the first unescaped "="
// stands, -1 when none.
struct TextLine {
    QByteArray Bytes;
    qsizetype Equals = -1;
    bool Plain = true; // its first byte is not escaped
};

// The text "a\=b=c" gives the bytes "a=b=c" with Equals at 3: the escaped "=" is kept but does not
// part key from value.
QList<TextLine> SplitLines(const QByteArray &Text)
{
    QList<TextLine> Lines;
    TextLine Line;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\\' && I + 1 < Text.size()) {
            // A backslash before CRLF stands for one newline, as before LF.
            if (Text[I + 1] == '\r' && I + 2 < Text.size() && Text[I + 2] == '\n')
                ++I;
            if (Line.Bytes.isEmpty())
                Line.Plain = false;
            // Taken without the tests below, so an escaped newline does not end the line. A
            // backslash that ends the text stands for itself.
            Line.Bytes += Text[++I];
        } else if (C == '\n') {
            Lines << Line;
            Line = {};
        } else if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') {
            continue;
        } else {
            if (C == '=' && Line.Equals < 0)
                Line.Equals = Line.Bytes.size();
            Line.Bytes += C;
        }
    }
    // The last line may lack its newline.
    if (!Line.Bytes.isEmpty())
        Lines << Line;
    return Lines;
}

struct TimeBase {
    qint64 Num = 1;
    qint64 Den = 1000000000; // the converter's own when a chapter names none
};

// "1/1000" gives Num 1 and Den 1000. Zero and negative parts are refused, as Seconds divides by
// Den and times must not run backwards.
std::optional<TimeBase> ReadTimeBase(const QByteArray &Value)
{
    const QList<QByteArray> Parts = Value.split('/');
    bool NumOk = false, DenOk = false;
    if (Parts.size() != 2)
        return std::nullopt;
    const TimeBase Base {Parts[0].trimmed().toLongLong(&NumOk),
                         Parts[1].trimmed().toLongLong(&DenOk)};
    if (!NumOk || !DenOk || Base.Num <= 0 || Base.Den <= 0)
        return std::nullopt;
    return Base;
}

// A chapter as read, its times still in its own time base.
struct RawChapter {
    TimeBase Base;
    qint64 Start = 0;
    std::optional<qint64> End;
    QString Title;

    VideoChapter Seconds() const
    {
        // The ticks become a double before multiplying, so the product cannot overflow an integer:
        // 90000 ticks at 1/1000 are 90 s.
        const auto At = [this](qint64 Ticks) { return double(Ticks) * Base.Num / Base.Den; };
        // Without an END the chapter has no length, and TidyChapters drops it.
        return {At(Start), At(End.value_or(Start)), Title};
    }
};

} // namespace

std::optional<VideoText> ReadFfMetadata(const QByteArray &Text)
{
    if (!Text.startsWith(";FFMETADATA"))
        return std::nullopt;
    enum class Section { Global, Chapter, Other };
    Section In = Section::Global;
    VideoText Read;
    QList<RawChapter> Chapters;
    const QList<TextLine> Lines = SplitLines(Text);
    for (const TextLine &Line : Lines.mid(1)) {
        const char First = Line.Bytes.isEmpty() ? 0 : Line.Bytes[0];
        // An escaped first character begins a key, not a comment.
        if (Line.Plain && (First == ';' || First == '#' || First == 0))
            continue;
        if (Line.Plain && First == '[') {
            const QByteArray Name = Line.Bytes.trimmed();
            In = Name == "[CHAPTER]" ? Section::Chapter : Section::Other;
            if (In == Section::Chapter)
                Chapters << RawChapter {};
            continue;
        }
        if (Line.Equals < 0 || In == Section::Other)
            continue;
        const QByteArray Key = Line.Bytes.left(Line.Equals);
        const QByteArray Value = Line.Bytes.mid(Line.Equals + 1);
        if (In == Section::Global) {
            // A key that comes twice keeps its last value.
            Read.Tags.insert(QString::fromUtf8(Key).toLower(), QString::fromUtf8(Value));
            continue;
        }
        // There is a last chapter here: the section becomes Chapter just as one is appended.
        RawChapter &Chapter = Chapters.last();
        bool Ok = true;
        // May follow START or END, since ticks are turned into seconds after the loop.
        if (Key == "TIMEBASE") {
            const auto Base = ReadTimeBase(Value);
            Ok = Base.has_value();
            Chapter.Base = Base.value_or(Chapter.Base);
        } else if (Key == "START") {
            Chapter.Start = Value.trimmed().toLongLong(&Ok);
        } else if (Key == "END") {
            Chapter.End = Value.trimmed().toLongLong(&Ok);
        } else if (Key.toLower() == "title") {
            Chapter.Title = QString::fromUtf8(Value);
        }
        // One unreadable number voids the whole text, rather than giving a chapter at a wrong
        // time.
        if (!Ok)
            return std::nullopt;
    }
    for (const RawChapter &Chapter : Chapters)
        Read.Chapters << Chapter.Seconds();
    return Read;
}

QList<VideoChapter> TidyChapters(QList<VideoChapter> Chapters, double SoundSeconds)
{
    QList<VideoChapter> Kept;
    // std::clamp needs its upper bound not below the lower one.
    SoundSeconds = std::max(SoundSeconds, 0.0);
    for (VideoChapter Chapter : Chapters) {
        Chapter.Start = std::clamp(Chapter.Start, 0.0, SoundSeconds);
        Chapter.End = std::clamp(Chapter.End, 0.0, SoundSeconds);
        // With 60 s of sound, a chapter from 50 to 70 becomes 50 to 60, while one from 65 to 70
        // shrinks to nothing and goes.
        if (Chapter.End > Chapter.Start)
            Kept << Chapter;
    }
    std::stable_sort(Kept.begin(), Kept.end(), [](const VideoChapter &A, const VideoChapter &B) {
        return A.Start < B.Start || (A.Start == B.Start && A.End < B.End);
    });
    return Kept;
}
