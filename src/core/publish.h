#pragma once

// How a finished file reaches its name: moved without ever replacing
// anything (each way a file system may offer, best first), or moved in one
// step over an earlier MP3 of the same name.

#include <QString>

#include <optional>

enum class PublishResult {
    Moved,
    Taken, // something exists under the name
    NameRefused, // the folder cannot hold a name like it
    Failed,
};

// The ways to move From to To unless To exists in any form (a dangling
// symbolic link included), best first; each gives nothing when the file
// system cannot do it that way.
std::optional<PublishResult> RenameNoReplace(const QString &From, const QString &To);
std::optional<PublishResult> LinkThenUnlink(const QString &From, const QString &To);
// For file systems with neither: To is created exclusively as a placeholder
// first, so the rename can only replace that.
std::optional<PublishResult> ReserveThenRename(const QString &From, const QString &To);

// Moves the file From to To unless To exists in any form, each way above
// tried in turn.
PublishResult MoveNoReplace(const QString &From, const QString &To);

// Makes the folder To, never over anything there: Moved when made, Taken,
// or NameRefused when the folder above holds no name like it.
PublishResult MakeFolderNoReplace(const QString &To);

// Moves From to To in one step, replacing a regular file there, and only
// that: a link (even one to a file), a folder, a device stay, and the move
// fails. Nothing is replaced unless the move succeeds.
PublishResult ReplaceInOneStep(const QString &From, const QString &To);

// Swaps what A and B name in one step (both must exist); false where the
// system cannot (no RENAME_EXCHANGE: older kernels, FUSE, other systems).
bool SwapInOneStep(const QString &A, const QString &B);
