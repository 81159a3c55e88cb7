#pragma once

// The converter as a batch uses it: found beside the program, checked once
// against the signature the build took of it, and held open, so that every
// run of the batch starts the very file that was checked.

#include "commands.h"

#include <QFile>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Where the converter lives and how to recognise it.
struct ToolSetup {
    QString AppDir; // with its trailing separator
    ToolSignature Signature;
    QString ToolPath() const { return AppDir + ToolFileName; }
};

// The executable's own folder and the signature of the tool the build shipped.
ToolSetup ShippedTool();

class HeldTool
{
public:
    explicit HeldTool(const ToolSetup &Tool);

    QString Path() const { return Tool.ToolPath(); }
    // What a run starts: on Linux our own descriptor of the checked file,
    // which nothing renamed into its place can change; elsewhere its name.
    QString Program() const;
    // The descriptors a run inherits to start Program (a script's
    // interpreter opens it again by that name).
    QList<int> Handed() const;
    // The converter's name still leads to the file checked, unchanged: it
    // was neither removed, nor replaced, nor written over since. Asked
    // before each run.
    bool InPlace() const;

private:
    friend std::shared_ptr<const HeldTool> CheckCodecTool(const ToolSetup &Tool);

    // The file as it was checked: which file it is (device and inode), and
    // what a write in place changes (its size, and when its content and its
    // inode last changed, in nanoseconds).
    struct Stamp {
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 Size = -1;
        qint64 Modified = 0;
        qint64 Changed = 0;
        bool operator==(const Stamp &Other) const;
    };
    // Of the file open at Descriptor, or else of what Path leads to.
    static std::optional<Stamp> StampOf(const QString &Path, int Descriptor = -1);

    const ToolSetup Tool;
    QFile File;
    std::optional<Stamp> Checked;
};

// The converter of Tool, open, when it is a file whose whole content carries
// the signature; nothing when it is missing or a stranger.
std::shared_ptr<const HeldTool> CheckCodecTool(const ToolSetup &Tool);
