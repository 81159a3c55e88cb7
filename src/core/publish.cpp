#include "publish.h"

#include "diskpaths.h"
#include "fileid.h"
#include "names.h"

#include <QDir>
#include <QFile>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif
#endif

namespace {

#ifdef Q_OS_UNIX
// The folder's file system will not hold a name like that: too long, or
// with characters it refuses (FAT: ':' '?' ...).
bool NameRefusedError(int Error)
{
    return Error == ENAMETOOLONG || Error == EINVAL || Error == EILSEQ;
}
#endif

#ifdef Q_OS_UNIX
// Why no placeholder could be made at To, Error the system's word for it.
PublishResult NotReserved(int Error, const QString &To)
{
    if (Error == EEXIST)
        return PublishResult::Taken;
    // Some file systems word a refused name as they word a refused file
    // (fusefat: EPERM for both): a folder that takes a harmless name
    // refused only this one.
    return NameRefusedError(Error) || WithProbeFolder(FolderOf(To)) ? PublishResult::NameRefused
                                                                    : PublishResult::Failed;
}
#endif

#ifdef Q_OS_LINUX
int RenameAt2(const char *From, const char *To, unsigned Flags)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(AT_FDCWD, From, AT_FDCWD, To, Flags);
#elif defined(SYS_renameat2)
    return int(::syscall(SYS_renameat2, AT_FDCWD, From, AT_FDCWD, To, Flags));
#else
    errno = ENOSYS;
    return -1;
#endif
}
#endif

} // namespace

std::optional<PublishResult> RenameNoReplace(const QString &From, const QString &To)
{
#if defined(Q_OS_LINUX)
    if (RenameAt2(NameForSystem(From).constData(), NameForSystem(To).constData(), RENAME_NOREPLACE)
        == 0)
        return PublishResult::Moved;
    if (errno == EEXIST)
        return PublishResult::Taken;
    // EINVAL may only mean the flag is unknown here: the next way tells.
    if (errno == EINVAL || errno == ENOSYS)
        return std::nullopt;
    return NameRefusedError(errno) ? PublishResult::NameRefused : PublishResult::Failed;
#elif defined(Q_OS_UNIX)
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#else
    // Elsewhere Qt's rename refuses to replace an existing file.
    if (NameTaken(To))
        return PublishResult::Taken;
    if (QFile::rename(From, To))
        return PublishResult::Moved;
    return NameTaken(To) ? PublishResult::Taken : PublishResult::Failed;
#endif
}

std::optional<PublishResult> LinkThenUnlink(const QString &From, const QString &To)
{
#ifdef Q_OS_UNIX
    const QByteArray RawFrom = NameForSystem(From);
    if (::link(RawFrom.constData(), NameForSystem(To).constData()) != 0) {
        if (errno == EEXIST)
            return PublishResult::Taken;
        if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)
            return std::nullopt; // no hard links here
        return NameRefusedError(errno) ? PublishResult::NameRefused : PublishResult::Failed;
    }
    // Should this fail, the part name is only a second name of the result,
    // and a later sweep removes just that name.
    ::unlink(RawFrom.constData());
    return PublishResult::Moved;
#else
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#endif
}

std::optional<PublishResult> ReserveThenRename(const QString &From, const QString &To)
{
#ifdef Q_OS_UNIX
    const int Fd = CreateExclusively(To, O_WRONLY);
    if (Fd < 0)
        return NotReserved(errno, To);
    const QByteArray RawTo = NameForSystem(To);
    auto Result = PublishResult::Moved;
    if (::rename(NameForSystem(From).constData(), RawTo.constData()) != 0) {
        if (NamesOpenFile(To, Fd))
            ::unlink(RawTo.constData());
        Result = PublishResult::Failed;
    }
    ::close(Fd);
    return Result;
#else
    Q_UNUSED(From)
    Q_UNUSED(To)
    return std::nullopt;
#endif
}

PublishResult MoveNoReplace(const QString &From, const QString &To)
{
    for (const auto Move : {RenameNoReplace, LinkThenUnlink, ReserveThenRename})
        if (const auto Result = Move(From, To))
            return *Result;
    return PublishResult::Failed;
}

PublishResult MakeFolderNoReplace(const QString &To)
{
#ifdef Q_OS_UNIX
    if (::mkdir(NameForSystem(To).constData(), 0777) != 0)
        return NotReserved(errno, To);
    return PublishResult::Moved;
#else
    if (NameTaken(To))
        return PublishResult::Taken;
    return QDir().mkdir(To) ? PublishResult::Moved : PublishResult::Failed;
#endif
}

PublishResult ReplaceInOneStep(const QString &From, const QString &To)
{
    if (NameTaken(To) && !IsRegularFile(To))
        return PublishResult::Failed;
    // rename(2) replaces its target atomically: a reader sees the old MP3 or
    // the new one, never neither.
    if (std::rename(NameForSystem(From).constData(), NameForSystem(To).constData()) != 0)
        return PublishResult::Failed;
    return PublishResult::Moved;
}

bool SwapInOneStep(const QString &A, const QString &B)
{
#ifdef Q_OS_LINUX
    return RenameAt2(NameForSystem(A).constData(), NameForSystem(B).constData(), RENAME_EXCHANGE)
        == 0;
#else
    Q_UNUSED(A)
    Q_UNUSED(B)
    return false;
#endif
}
