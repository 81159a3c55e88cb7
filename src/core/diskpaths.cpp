/*
 * Asks the file system what a path names, creates folders and files without taking over existing
 * ones, and opens sources by descriptor. On Unix most calls pass the path through NameForSystem to
 * the system directly, elsewhere Qt's classes answer. ResolveShownPath and CheckSource both read a
 * folder's raw entries and compare them by ShownName, the first to find the entry meant, the
 * second to refuse a doubtful one. Bare descriptors belong to the caller, who closes them; a
 * SourceHandle closes its own.
 */
#include "diskpaths.h"

#include "names.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

bool NameTaken(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    // lstat looks at a link itself, so a dangling one counts as taken; stat would follow it and
    // fail.
    return ::lstat(NameForSystem(Path).constData(), &Info) == 0;
#else
    const QFileInfo Info(Path);
    // exists follows links and is false for a dangling one, hence the second question.
    return Info.exists() || Info.isSymLink();
#endif
}

bool IsRegularFile(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    return !Path.isEmpty() && ::lstat(NameForSystem(Path).constData(), &Info) == 0
        && S_ISREG(Info.st_mode);
#else
    const QFileInfo Info(Path);
    return Info.isFile() && !Info.isSymLink();
#endif
}

bool IsFolder(const QString &Path)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    return !Path.isEmpty() && ::stat(NameForSystem(Path).constData(), &Info) == 0
        && S_ISDIR(Info.st_mode);
#else
    return QFileInfo(Path).isDir();
#endif
}

PathKind KindOf(const QString &Path)
{
    PathKind Kind;
#ifdef Q_OS_UNIX
    struct stat Info;
    const QByteArray Raw = NameForSystem(Path);
    if (Path.isEmpty() || ::lstat(Raw.constData(), &Info) != 0)
        return Kind;
    Kind.Exists = true;
    Kind.Link = S_ISLNK(Info.st_mode);
    // For a link, Info is filled again with its target, since the tests below would otherwise see
    // only the link. If the target is missing, Exists and Link stay set and File and Folder stay
    // false.
    if (Kind.Link && ::stat(Raw.constData(), &Info) != 0)
        return Kind;
    Kind.File = S_ISREG(Info.st_mode);
    Kind.Folder = S_ISDIR(Info.st_mode);
#else
    const QFileInfo Info(Path);
    Kind.Exists = Info.exists() || Info.isSymLink();
    Kind.Link = Info.isSymLink();
    Kind.File = Info.isFile();
    Kind.Folder = Info.isDir();
#endif
    return Kind;
}

QList<QByteArray> RawEntriesOf(const QString &Folder)
{
    QList<QByteArray> Names;
#ifdef Q_OS_UNIX
    // A folder that cannot be opened gives an empty list, the same as one without entries.
    if (DIR *Listing = ::opendir(NameForSystem(Folder).constData())) {
        // Each name is copied at once, because the next readdir may overwrite the entry.
        while (const dirent *Entry = ::readdir(Listing))
            Names.append(QByteArray(Entry->d_name));
        ::closedir(Listing);
    }
#else
    for (const QString &Name :
         QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        Names.append(NameForSystem(Name));
#endif
    return Names;
}

QStringList EntriesOf(const QString &Folder)
{
    QStringList Names;
#ifdef Q_OS_UNIX
    for (const QByteArray &Entry : RawEntriesOf(Folder))
        if (Entry != "." && Entry != "..")
            Names << NameFromSystem(Entry);
#else
    Names = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                   | QDir::NoDotAndDotDot);
#endif
    return Names;
}

bool MakeFolderPath(const QString &Folder)
{
#ifdef Q_OS_UNIX
    if (Folder.isEmpty())
        return false;
    if (IsFolder(Folder))
        return true;
    // Missing parents are made first, from the top down. The recursion ends at a folder that
    // exists, at an empty path, or at one that is its own parent.
    const QString Above = FolderOf(Folder);
    if (Above != Folder && !MakeFolderPath(Above))
        return false;
    // Another process may make the folder between the first test and mkdir, which then fails; the
    // second look counts that as success. The umask narrows the mode 0777.
    return ::mkdir(NameForSystem(Folder).constData(), 0777) == 0 || IsFolder(Folder);
#else
    return QDir().mkpath(Folder);
#endif
}

QString ResolveShownPath(const QString &Path)
{
#ifdef Q_OS_UNIX
    if (!Path.contains(QChar::ReplacementCharacter))
        return Path;
    QStringList Parts = Path.split(QLatin1Char('/'));
    // Goes from left to right, so that Above is built from parts already resolved and names a
    // folder that can be listed.
    for (qsizetype At = 0; At < Parts.size(); ++At) {
        if (!Parts[At].contains(QChar::ReplacementCharacter))
            continue;
        const QString Above = Parts.mid(0, At).join(QLatin1Char('/'));
        // Splitting "/x" gives an empty first part, so an empty Above past index 0 means the root.
        // At index 0 the path is relative and its first part lies in the current folder.
        const QString Folder = At == 0 ? QStringLiteral(".")
            : Above.isEmpty()          ? QStringLiteral("/")
                                       : Above;
        QStringList Matches;
        for (const QByteArray &Entry : RawEntriesOf(Folder))
            if (ShownName(NameFromSystem(Entry)) == Parts[At])
                Matches << NameFromSystem(Entry);
        // Two names shown alike cannot be told apart: the path stays as shown.
        if (Matches.size() == 1)
            Parts[At] = Matches.first();
    }
    return Parts.join(QLatin1Char('/'));
#else
    return Path;
#endif
}

std::optional<qint64> FileSizeOf(const QString &Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return std::nullopt;
    return File.size();
}

bool OpenForReading(QFile &File, const QString &Path, bool FollowLinks)
{
#ifdef Q_OS_UNIX
    // O_NOFOLLOW refuses a link only as the last part of the path; links among the folders above
    // are still followed.
    const int Fd = ::open(NameForSystem(Path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | (FollowLinks ? 0 : O_NOFOLLOW));
    if (Fd < 0)
        return false;
    // Once this succeeds, File owns the descriptor and closes it; until then it is ours to close.
    if (File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(Fd);
    return false;
#else
    Q_UNUSED(FollowLinks)
    File.setFileName(Path);
    return File.open(QIODevice::ReadOnly);
#endif
}

int CreateExclusively(const QString &Path, int Access)
{
#ifdef Q_OS_UNIX
    // O_EXCL makes the test and the creation one step, so no other process can slip a file in
    // between. Access supplies the read or write mode.
    return ::open(NameForSystem(Path).constData(),
                  Access | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
#else
    Q_UNUSED(Path)
    Q_UNUSED(Access)
    return -1;
#endif
}

int DuplicateDescriptor(int Descriptor)
{
#ifdef Q_OS_UNIX
    // The flag is set in the same step as the copy, so a child started by another thread meanwhile
    // cannot inherit it. Both descriptors share one file position: reading or seeking on one moves
    // the other.
    return Descriptor < 0 ? -1 : ::fcntl(Descriptor, F_DUPFD_CLOEXEC, 0);
#else
    Q_UNUSED(Descriptor)
    return -1;
#endif
}

void CloseDescriptor(int Descriptor)
{
#ifdef Q_OS_UNIX
    // Negative values are let through, so the -1 of a failed open or copy can be passed here.
    if (Descriptor >= 0)
        ::close(Descriptor);
#else
    Q_UNUSED(Descriptor)
#endif
}

bool WithProbeFolder(const QString &Folder, const std::function<void(const QString &)> &Ask)
{
    for (int Attempt = 0; Attempt < 8; ++Attempt) {
        const QString Probe = QDir(Folder).filePath(
            QStringLiteral(".tunelift-probe-")
            + QString::number(QRandomGenerator::system()->generate64(), 16));
#ifdef Q_OS_UNIX
        const QByteArray Raw = NameForSystem(Probe);
        // mkdir is itself the test for a free name. Only a name already taken leads to another
        // try, up to eight; any other error ends the search at once.
        if (::mkdir(Raw.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // Without Ask the call only tells whether a folder can be made here. Ask must leave the
        // folder empty, because rmdir removes no other.
        if (Ask)
            Ask(Probe);
        ::rmdir(Raw.constData());
        return true;
#else
        if (NameTaken(Probe))
            continue;
        if (!QDir().mkdir(Probe))
            return false;
        if (Ask)
            Ask(Probe);
        QDir().rmdir(Probe);
        return true;
#endif
    }
    return false;
}

// The descriptor is opened to close on exec, so a child keeps it only through a duplicate or once
// that flag is cleared.
std::optional<SourceHandle> SourceHandle::Open(const QString &Path)
{
#ifdef Q_OS_UNIX
    // Not blocking: a FIFO put in the video's place cannot keep us waiting.
    const int Fd = ::open(NameForSystem(Path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0)
        return std::nullopt;
    return SourceHandle(Fd);
#else
    Q_UNUSED(Path)
    return std::nullopt;
#endif
}

// The source of the move is left with -1, so its destructor closes nothing and each descriptor has
// one owner.
SourceHandle::SourceHandle(SourceHandle &&Other) noexcept
    : Handle(std::exchange(Other.Handle, -1))
{ }

SourceHandle &SourceHandle::operator=(SourceHandle &&Other) noexcept
{
    if (this != &Other) {
        // The inner exchange empties Other, the outer one stores its descriptor here and gives
        // ours to Old, which closes it at the end of the block. With 5 here and 7 in Other, this
        // ends with 7, Other with -1, and 5 is closed.
        SourceHandle Old(std::exchange(Handle, std::exchange(Other.Handle, -1)));
    }
    return *this;
}

SourceHandle::~SourceHandle()
{
#ifdef Q_OS_UNIX
    // 0 is a valid descriptor; only negative values mean none.
    if (Handle >= 0)
        ::close(Handle);
#endif
}

SourceProblem CheckSource(const QString &Path)
{
#ifdef Q_OS_UNIX
    // stat, never open: opening a FIFO would wait for a writer.
    struct stat Info;
    if (Path.isEmpty() || ::stat(NameForSystem(Path).constData(), &Info) != 0
        || !S_ISREG(Info.st_mode))
        return SourceProblem::NotRegularFile;
    // A name shown with U+FFFD (as a file dialog hands it over) may stand for
    // a file whose own bytes are others, or for two files: then the encoded
    // name reaches only one of them, perhaps not the one the user picked.
    const QFileInfo File(Path);
    const QString Name = File.fileName();
    // Only such a name can stand for two; the folder is read for no other.
    if (!Name.contains(QChar::ReplacementCharacter))
        return SourceProblem::None;
    const QByteArray Encoded = NameForSystem(Name);
    int Matches = 0;
    bool OtherBytes = false;
    for (const QByteArray &Entry : RawEntriesOf(File.absolutePath())) {
        // Both sides go through ShownName, so entries with different bytes that look alike all
        // count as matches.
        if (ShownName(NameFromSystem(Entry)) != ShownName(Name))
            continue;
        ++Matches;
        OtherBytes = OtherBytes || Entry != Encoded;
    }
    // A single match is also refused when its bytes differ from Encoded, since that name would not
    // reach the file shown.
    return Matches > 1 || OtherBytes ? SourceProblem::AmbiguousName : SourceProblem::None;
#else
    return QFileInfo(Path).isFile() ? SourceProblem::None : SourceProblem::NotRegularFile;
#endif
}
