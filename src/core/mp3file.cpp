#include "mp3file.h"

#include "diskpaths.h"
#include "mpegframes.h"

#include <algorithm>

// The bytes are read, never mapped: a file that shrinks under a mapping, or
// a file system that cannot page it in (seen on FUSE), would end the program
// with SIGBUS. The tag's content, a cover picture of any size perhaps, is
// neither read nor given memory: the buffer's middle stays untouched,
// unallocated pages.
bool JudgeHead(QFile &File, const std::function<bool(const QByteArray &)> &Judge)
{
    constexpr qint64 Window = 64 << 10; // a tag's header, then a few frames
    const qint64 Size = File.size();
    if (Size <= 0 || !File.seek(0))
        return false;
    const QByteArray Head = File.read(qMin(Size, Window));
    const auto TagEnd = Id3v2TagEnd(Head);
    if (!TagEnd || *TagEnd + Window <= Head.size() || *TagEnd >= Size)
        return Judge(Head);
    QByteArray Bytes(qMin(Size, *TagEnd + Window), Qt::Uninitialized);
    std::copy(Head.cbegin(), Head.cend(), Bytes.begin());
    if (!File.seek(*TagEnd))
        return false;
    const qint64 Wanted = Bytes.size() - *TagEnd;
    const qint64 Got = File.read(Bytes.data() + *TagEnd, Wanted);
    if (Got < 0)
        return false;
    Bytes.truncate(*TagEnd + Got);
    return Judge(Bytes);
}

bool FileHoldsAudio(const QString &Path)
{
    QFile File;
    return OpenForReading(File, Path, true) && JudgeHead(File, HoldsAudioFrame);
}

bool FileIsWholeMp3(const QString &Path)
{
    QFile File;
    if (!OpenForReading(File, Path, false))
        return false;
    const qint64 Size = File.size();
    return JudgeHead(File, [Size](const QByteArray &Head) {
        const auto Declared = DeclaredLength(Head);
        return HoldsAudioFrame(Head) && (!Declared || Size >= *Declared);
    });
}
