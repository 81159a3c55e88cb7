/*
 * Plays MP3 files through SDL_mixer's single music channel. Init opens the device, which stays
 * open until Free; in between, streams are loaded files kept under rising numbers, and Playing
 * holds the number last started, or 0.
 */
#include "playback.h"

#include <SDL.h>
#include <SDL_mixer.h>

struct Playback::Music {
    explicit Music(Mix_Music *M)
        : Handle(M)
    { }
    ~Music() { Mix_FreeMusic(Handle); }
    Mix_Music *Handle;
};

Playback::Playback(const QByteArray &Driver)
    : Driver(Driver)
{ }

Playback::~Playback()
{
    Free();
}

void Playback::Free()
{
    // The music is freed while the mixer is still open, as its decoders belong to the mixer; the
    // device, the mixer and SDL's audio then go in the reverse order of Init.
    Streams.clear();
    Playing = 0;
    if (Opened) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Opened = false;
    }
}

quint32 Playback::GetVersion() const
{
    const SDL_version *Linked = Mix_Linked_Version();
    const bool Same
        = Linked->major == SDL_MIXER_MAJOR_VERSION && Linked->minor == SDL_MIXER_MINOR_VERSION;
    // A library with another major or minor number leaves the high 16 bits zero: 2.6 gives 0x0206,
    // which cannot be taken for a match.
    return Same ? (ExpectedVersion << 16) | Linked->patch
                : (quint32(Linked->major) << 8) | Linked->minor;
}

bool Playback::Init(int Device, int Frequency)
{
    if (Opened || Device != -1)
        return false;
    if (!Driver.isEmpty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, Driver.constData(), SDL_HINT_OVERRIDE);
    // Otherwise SDL catches SIGINT and SIGTERM for an event queue nobody reads,
    // and the program no longer ends when asked to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(Frequency, MIX_DEFAULT_FORMAT, 2, 2048, nullptr, 0) != 0) {
        // Undoes the steps already taken, so that Init can be tried again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Opened = true;
    return true;
}

quint32 Playback::StreamCreateFile(const QByteArray &FileName)
{
    if (!Opened)
        return 0;
    Mix_Music *Loaded = Mix_LoadMUS(FileName.constData());
    if (!Loaded)
        return 0;
    const quint32 Stream = NextStream++;
    Streams.emplace(Stream, std::make_unique<Music>(Loaded));
    return Stream;
}

void Playback::StreamFree(quint32 Stream)
{
    // Halted before the erase, so Playing never names a freed stream.
    Halt(Stream);
    Streams.erase(Stream);
}

void Playback::ChannelPlay(quint32 Stream, bool /*Restart: every stream plays from its start*/)
{
    const auto Found = Streams.find(Stream);
    if (Found == Streams.end())
        return;
    // Zero loops plays the file once; music already playing gives way to it.
    if (Mix_PlayMusic(Found->second->Handle, 0) == 0)
        Playing = Stream;
}

void Playback::ChannelStop(quint32 Stream)
{
    Halt(Stream);
}

void Playback::Halt(quint32 Stream)
{
    // Stopping a stream other than the one last started leaves the sound alone, and 0 matches
    // nothing even while Playing is 0.
    if (Stream != 0 && Stream == Playing) {
        Mix_HaltMusic();
        Playing = 0;
    }
}
