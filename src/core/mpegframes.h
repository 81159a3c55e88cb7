#pragma once

// What an MP3 file's first bytes say of it: whether it holds sound, where
// its ID3v2 tag ends, and how long its own summary frame says it is.

#include <QByteArray>

#include <optional>

// The bytes (the start of a file) hold at least one valid MPEG audio frame
// after any ID3v2 tag.
bool HoldsAudioFrame(const QByteArray &Bytes);

// Where an ID3v2 tag that Header (a file's first bytes, ten at least) begins
// with ends, its footer included, read from the tag's header alone: 0 when
// there is no tag, nothing when its header is malformed.
std::optional<qint64> Id3v2TagEnd(const QByteArray &Header);

// How long the MP3 whose first bytes are Head says it is: its ID3v2 tag and
// the audio bytes that its LAME/Xing summary frame counts. A file shorter
// than that was cut off (a full disk). Nothing when there is no such count.
std::optional<qint64> DeclaredLength(const QByteArray &Head);
