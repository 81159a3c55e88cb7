#pragma once

// The finished MP3's ID3v2 tag made right: the video's chapters as the
// ID3v2 chapter frames describe them, and no container bookkeeping. The
// converter copies chapters with wrong sizes and counts and copies its
// muxers' own notes as tags; its command line stays as it is, so this pass
// mends what it wrote.

#include "choices.h"

#include <optional>

struct TagTidying {
    OutputChoices::Id3 Version = OutputChoices::Id3::V24;
    bool KeepChapters = true;
    // The sound's length when the caller knows it; else read from the MP3.
    std::optional<double> SoundSeconds;
};

enum class TagTidied { Unchanged, Rewritten, Failed };

// On the MP3 open at Descriptor (read and write; its file position is
// neither used nor kept), writes the ID3v2 tag again in How.Version when it
// carries chapter frames or bookkeeping TXXX frames: bookkeeping gone, the
// chapters (unless dropped) ordered, clipped to the sound and listed whole
// by a table of contents; every other frame as it was. Nothing is written
// when there is nothing to change. Failed leaves the file as it was.
TagTidied TidyMp3Tag(int Descriptor, const TagTidying &How);
