#pragma once

// MP3s on disk: whether a file holds sound, and whether it is whole, read
// from its first bytes only.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

// Runs Judge on the bytes of the open File as far as judging an MP3 needs
// them: the ID3v2 tag's header and the first frames after the tag.
bool JudgeHead(QFile &File, const std::function<bool(const QByteArray &)> &Judge);

// The file holds at least one valid MPEG audio frame after any ID3v2 tag
// (reads only as much of it as that takes).
bool FileHoldsAudio(const QString &Path);

// The file at Path (not a link) is an MP3 that passes the judgement a fresh
// one passes: a real audio frame, and no fewer bytes than its own LAME
// header counts.
bool FileIsWholeMp3(const QString &Path);
