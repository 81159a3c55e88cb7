#include "heldtool.h"

#include "names.h"
#include "toolrun.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
qint64 Nanoseconds(const struct timespec &Time)
{
    return qint64(Time.tv_sec) * 1000000000 + Time.tv_nsec;
}
#endif

} // namespace

HeldTool::HeldTool(const ToolSetup &Tool)
    : Tool(Tool)
    , File(Tool.ToolPath())
{ }

std::shared_ptr<const HeldTool> CheckCodecTool(const ToolSetup &Tool)
{
    // Only a file is opened: a FIFO put in its place cannot keep us waiting.
    if (!QFileInfo(Tool.ToolPath()).isFile())
        return nullptr;
    auto Held = std::make_shared<HeldTool>(Tool);
    if (!Held->File.open(QIODevice::ReadOnly))
        return nullptr;
    // Taken before the bytes are read: a write meanwhile is seen at the
    // first run.
    Held->Checked = HeldTool::StampOf(Tool.ToolPath(), Held->File.handle());
    // Read through the descriptor that the runs will start, once a batch.
    if (ReadToolSignature(Held->File) != Tool.Signature)
        return nullptr;
    return Held;
}

QString HeldTool::Program() const
{
    return DescriptorPath(File.handle()).value_or(Tool.ToolPath());
}

QList<int> HeldTool::Handed() const
{
    return DescriptorPath(File.handle()) ? QList<int> {File.handle()} : QList<int>();
}

bool HeldTool::InPlace() const
{
#ifdef Q_OS_UNIX
    const auto Now = StampOf(Tool.ToolPath());
    return Checked && Now && *Now == *Checked;
#else
    // Nothing here tells files apart cheaply: the file at its name is
    // checked again.
    return CheckToolSignature(Tool.ToolPath(), Tool.Signature);
#endif
}

bool HeldTool::Stamp::operator==(const Stamp &Other) const
{
    return Device == Other.Device && Inode == Other.Inode && Size == Other.Size
        && Modified == Other.Modified && Changed == Other.Changed;
}

std::optional<HeldTool::Stamp> HeldTool::StampOf(const QString &Path, int Descriptor)
{
#ifdef Q_OS_UNIX
    struct stat Info;
    const int Failed = Descriptor >= 0 ? ::fstat(Descriptor, &Info)
                                       : ::stat(NameForSystem(Path).constData(), &Info);
    if (Failed != 0)
        return std::nullopt;
    return Stamp {quint64(Info.st_dev), quint64(Info.st_ino), qint64(Info.st_size),
                  Nanoseconds(Info.st_mtim), Nanoseconds(Info.st_ctim)};
#else
    Q_UNUSED(Path)
    Q_UNUSED(Descriptor)
    return std::nullopt;
#endif
}
