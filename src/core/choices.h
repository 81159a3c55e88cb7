#pragma once

// How the MP3s come out: the user's choices, and what they mean for the
// converter's convert run. Plain functions of their inputs; with every
// choice at its default the run is exactly the one made without choices.

#include "commands.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

struct OutputChoices {
    // Copy: the video's own MP3 frames taken over as they are, where its
    // sound track is MP3 and they check out; else encoded at Standard.
    enum class Quality { Standard, V0, V2, V4, V6, Cbr192, Cbr256, Cbr320, Copy };
    enum class SampleRate { Fixed48k, Keep };
    enum class Channels { Stereo, Keep };
    enum class Id3 { V24, V23 };
    // As the converter carries it (it carries none), none, or a still of the
    // video (at a tenth of its length, at most 600 pixels) unless it has a
    // cover picture of its own.
    enum class Cover { Keep, None, Frame };
    // When an MP3 of that name is there already: the next free "(n)", leave
    // it and skip the video, or replace it once the new one is whole.
    enum class Existing { Number, Skip, Replace };
    // The sound as recorded; ReplayGain tags (the sound untouched); or
    // evened out to -16 LUFS, true peak at most -1 dBTP.
    enum class Loudness { Off, ReplayGain, Even };
    // A video's chapters: kept in its MP3 as a table of contents, left out,
    // or one MP3 per chapter in a folder named as the MP3 would be.
    enum class Chapters { Keep, None, Split };

    Quality Sound = Quality::Standard;
    SampleRate Rate = SampleRate::Fixed48k;
    Channels Layout = Channels::Stereo;
    // Sound tracks wanted, in order of preference, as videos declare their
    // languages ("eng", "deu"); empty: the converter's own pick.
    QStringList Languages;
    Id3 Tags = Id3::V24;
    bool TitleFromName = false; // when the video has no title of its own
    Cover Picture = Cover::Keep;
    Existing WhenTaken = Existing::Number;
    Loudness Level = Loudness::Off;
    Chapters Marks = Chapters::Keep;
    // MP3s go next to each video rather than into one folder.
    bool Beside = false;

    bool operator==(const OutputChoices &Other) const;
    bool operator!=(const OutputChoices &Other) const { return !(*this == Other); }
};

// What the probe run said of a source that the choices depend on.
struct SourceFacts {
    struct AudioStream {
        int Index = -1; // the input's stream number, as in "Stream #0:1"
        QString Language; // "deu", or empty when the video declares none
        QString Codec; // as the converter names it: "mp3", "mp2", "aac"
        int SampleRate = 0;
        int Channels = 0; // 1 mono, 2 stereo, 6 for 5.1 ...
        bool Default = false; // marked as the one to play
    };
    QList<AudioStream> Audio;
    bool HasTitle = false; // the video's own title tag
    int VideoStream = -1; // the first moving picture
    int CoverStream = -1; // a cover picture the video carries
    QSize CoverSize; // its size, when the probe said it
    std::optional<double> Duration; // the stated length, to the hundredth
    bool DurationGuessed = false; // from the bit rate: it says nothing of a cut
    int Chapters = 0; // the chapters the video declares
    QString Container; // the names the converter reads it by: "matroska,webm", "avi"
};

// Reads the probe run's console lines: its streams, its title and its length.
SourceFacts ReadSourceFacts(const QStringList &ProbeLines);

// The container an "Input #0, matroska,webm, from 'a.mkv':" line names.
std::optional<QString> ContainerIn(const QString &Line);

// Whether Container (as the converter names it) is QuickTime's family (MOV,
// MP4, M4A, 3GP): an index that keeps every sample's time, and edit lists.
bool IsQuickTimeFamily(const QString &Container);

// The stated length from one more console line: the first one stands.
void ReadStatedLength(SourceFacts &Facts, const QString &Line);

// What a measuring run found of the sound the convert run will read.
struct LoudnessMeasure {
    // Sound to even out or tag; nothing (silence, or sound below the
    // measurement's floor); or sound too short for the measurement's first
    // 400 ms block. Only sound is evened out or tagged: the rest stays as recorded.
    enum class Found { Sound, Silence, TooShort };
    Found What = Found::Sound;
    // ReplayGain: the gain that brings the track to the reference, and its peak (0 to 1).
    QString Gain; // as the converter wrote it: "+6.22 dB"
    QString Peak; // "0.092358"
    // EBU R128, for evening out in the convert run.
    QString InputI, InputTp, InputLra, InputThresh, Offset;
};

// The channels and sample rate of the MP3 the convert run writes; a copy
// keeps the track's own.
struct Mp3Sound {
    int Channels = 2;
    int Rate = 48000;
};
Mp3Sound SoundFor(const OutputChoices &Choices, const SourceFacts &Facts);

// Whether a choice needs the probe's report before the convert run's
// command line can be written (a track by language, the rate or channels
// kept, a still for a cover, a title from the name, loudness). Without one,
// the convert run reports the same facts as it goes: one run less.
bool NeedsFactsFirst(const OutputChoices &Choices);

// The loudness can be measured in the probe run itself: what is measured
// depends on nothing the probe says (no track by language, no "keep", no
// chapters to measure one by one).
bool MeasureRidesOnProbe(const OutputChoices &Choices);

// The run between probe and convert that measures the sound, when Choices
// want its loudness; nothing otherwise. It measures what ends up in the MP3:
// the chosen track, in the MP3's channels and sample rate.
std::optional<ToolCommand> MeasureCommand(const QString &ToolPath, const QString &SourcePath,
                                          const OutputChoices &Choices, const SourceFacts &Facts);

// What the measuring run's last lines say; nothing when they say too little.
std::optional<LoudnessMeasure> ReadLoudness(const QStringList &Lines,
                                            OutputChoices::Loudness Level);

// The convert run carries a cover picture: a still or the video's own under
// "frame", or, left to the converter, the video's attached picture.
bool CarriesPicture(const OutputChoices &Choices, const SourceFacts &Facts);

// The convert run's output options for Choices, before the target's name
// (and its format, for a descriptor); a still for the cover comes in as a
// second input. SourcePath is the video, ReadAs how the converter reaches it
// when not by that name (a descriptor); Measured is what the measuring run
// found, when there was one.
QStringList OutputOptions(const OutputChoices &Choices, const SourceFacts &Facts,
                          const QString &SourcePath,
                          const std::optional<LoudnessMeasure> &Measured = std::nullopt,
                          const QString &ReadAs = {});

// The stream the convert run reads: the chosen one, else the one the
// converter picks by itself; nothing when the video has no sound track.
std::optional<SourceFacts::AudioStream> ReadStream(const OutputChoices &Choices,
                                                   const SourceFacts &Facts);

// The encoder's options for a quality; none for the standard rate.
QStringList QualityOptions(OutputChoices::Quality Sound);

// The head of a sound filter chain that makes the sound what the MP3 holds:
// downmixed and resampled as "-ac" and "-ar" would.
QString AsInTheMp3(const Mp3Sound &Sound);

// The filter that evens the sound out as Measured says.
QString EvenOutFilter(const LoudnessMeasure &Measured);
// The one gain, in dB, that brings sound Measured so to the loudness
// "evened out" aims at, as far as its true peak allows.
double EvenGain(const LoudnessMeasure &Measured);

// The cover picture's inputs and options for one output under the choice:
// the video's own picture, or a still of it, or nothing. Input is the index
// the still's input gets; the picture comes from input 0 or from it.
struct CoverSource {
    QStringList Inputs; // "-ss ... -i ..." for a still; empty otherwise
    QStringList PerOutput; // "-map ... -c:v ..." for each output carrying it
};
CoverSource CoverFor(const OutputChoices &Choices, const SourceFacts &Facts,
                     const QString &SourcePath, int Input);

// Every quality, Standard first, then best to smallest, then the copy.
QList<OutputChoices::Quality> AllQualities();

// The short name of a quality, as the idle window and the terminal show it:
// "128k", "V2", "320k", "copy".
QString QualityName(OutputChoices::Quality Sound);

// The values as written on the command line and in the settings, and back.
QString QualityWord(OutputChoices::Quality Sound);
std::optional<OutputChoices::Quality> QualityFromWord(const QString &Word);

// The words for the other choices' values, the same on the command line and
// in the settings: "48000"/"keep", "stereo"/"keep", "2.4"/"2.3",
// "keep"/"none"/"frame", "number"/"skip"/"replace", "off"/"replaygain"/"even".
QString ChoiceWord(OutputChoices::SampleRate Value);
QString ChoiceWord(OutputChoices::Channels Value);
QString ChoiceWord(OutputChoices::Id3 Value);
QString ChoiceWord(OutputChoices::Cover Value);
QString ChoiceWord(OutputChoices::Existing Value);
QString ChoiceWord(OutputChoices::Loudness Value);
QString ChoiceWord(OutputChoices::Chapters Value); // "keep"/"none"/"split"
// The value a word names; nothing for a word that names none.
template<typename Choice> std::optional<Choice> ChoiceFromWord(const QString &Word);

// The language list as given ("eng, deu" or "eng,deu"): lower-case codes,
// in order; nothing when a code is not two or three letters.
std::optional<QStringList> LanguagesFromText(const QString &Text);
// The first part of such a list that is not a language code, as given;
// nothing when the list reads.
std::optional<QString> UnreadableLanguage(const QString &Text);
