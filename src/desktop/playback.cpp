#include "playback.h"

#include <QObject>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

// One stream's MP3. Its decoded music exists only while the device is open:
// the mixer closes its decoders with the device.
struct Playback::Track {
    explicit Track(const QByteArray &FileName)
        : FileName(FileName)
    { }
    bool Load()
    {
        if (!Music)
            Music.reset(Mix_LoadMUS(FileName.constData()));
        return bool(Music);
    }

    QByteArray FileName;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> Music {nullptr, &Mix_FreeMusic};
};

// The output device with the mixer on it. The mixer notices the end of the
// music on its audio thread, where the device cannot be closed; the news goes
// to the owner's thread as a queued call.
class Playback::Device
{
public:
    Device(Playback &Owner, const QByteArray &Driver)
        : Owner(Owner)
        , Driver(Driver)
    { }
    ~Device() { Close(); }

    // Opens and closes the device; later opens use the same Frequency.
    bool Check(int Frequency);
    bool Open();
    // Every music must be freed first.
    void Close();
    bool Play(Mix_Music *Music);

private:
    static void Mixed(void *Self, Uint8 *, int);
    void CheckEnded();

    Playback &Owner;
    QByteArray Driver;
    int Frequency = 0;
    bool Opened = false;
    std::atomic<bool> Started {false}; // set here, taken by the audio thread
    bool WasPlaying = false; // the audio thread's own
    QObject Receiver;
};

bool Playback::Device::Check(int Frequency)
{
    this->Frequency = Frequency;
    if (!Open())
        return false;
    Close();
    return true;
}

bool Playback::Device::Open()
{
    if (Opened)
        return true;
    if (!Driver.isEmpty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, Driver.constData(), SDL_HINT_OVERRIDE);
    // Otherwise SDL catches SIGINT and SIGTERM for an event queue nobody reads,
    // and the program no longer ends when asked to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(Frequency, MIX_DEFAULT_FORMAT, 2, 2048, nullptr, 0) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Started = false;
    WasPlaying = false;
    Mix_SetPostMix(&Device::Mixed, this);
    Opened = true;
    return true;
}

void Playback::Device::Close()
{
    if (!Opened)
        return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio(); // returns once the audio thread has ended
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Opened = false;
}

bool Playback::Device::Play(Mix_Music *Music)
{
    if (Mix_PlayMusic(Music, 0) != 0)
        return false;
    Started = true;
    return true;
}

void Playback::Device::Mixed(void *Self, Uint8 *, int)
{
    auto *Out = static_cast<Device *>(Self);
    const bool Plays = Mix_PlayingMusic();
    // A play started since the last buffer counts even when a short file is
    // already over.
    const bool Played = Out->Started.exchange(false) || Out->WasPlaying;
    Out->WasPlaying = Plays;
    if (Played && !Plays)
        QMetaObject::invokeMethod(
            &Out->Receiver, [Out] { Out->CheckEnded(); }, Qt::QueuedConnection);
}

void Playback::Device::CheckEnded()
{
    // The news is late when a stop or a newer play came first.
    if (Opened && !Mix_PlayingMusic())
        Owner.MusicEnded();
}

Playback::Playback(const QByteArray &Driver)
    : Output(std::make_unique<Device>(*this, Driver))
{ }

Playback::~Playback()
{
    Free();
}

void Playback::Free()
{
    Halt(Playing);
    Tracks.clear();
    Output->Close();
    Ready = false;
}

quint32 Playback::GetVersion() const
{
    const SDL_version *Linked = Mix_Linked_Version();
    const bool Same
        = Linked->major == SDL_MIXER_MAJOR_VERSION && Linked->minor == SDL_MIXER_MINOR_VERSION;
    return Same ? (ExpectedVersion << 16) | Linked->patch
                : (quint32(Linked->major) << 8) | Linked->minor;
}

bool Playback::Init(int Device, int Frequency)
{
    if (Ready || Device != -1)
        return false;
    Ready = Output->Check(Frequency);
    return Ready;
}

quint32 Playback::StreamCreateFile(const QByteArray &FileName)
{
    if (!Ready || !Output->Open())
        return 0;
    auto Made = std::make_unique<Track>(FileName);
    if (!Made->Load()) {
        ReleaseWhenSilent();
        return 0;
    }
    const quint32 Stream = NextStream++;
    Tracks.emplace(Stream, std::move(Made));
    return Stream;
}

void Playback::StreamFree(quint32 Stream)
{
    Halt(Stream);
    Tracks.erase(Stream);
    ReleaseWhenSilent();
}

void Playback::ChannelPlay(quint32 Stream, bool /*Restart: every stream plays from its start*/)
{
    const auto Found = Tracks.find(Stream);
    if (Found == Tracks.end())
        return;
    // After a stop both the device and the music have to come back.
    if (Output->Open() && Found->second->Load())
        // A failed start has halted what played before.
        Playing = Output->Play(Found->second->Music.get()) ? Stream : 0;
    ReleaseWhenSilent();
}

void Playback::ChannelStop(quint32 Stream)
{
    Halt(Stream);
    ReleaseWhenSilent();
}

void Playback::Halt(quint32 Stream)
{
    if (Stream != 0 && Stream == Playing) {
        Mix_HaltMusic();
        Playing = 0;
    }
}

void Playback::ReleaseWhenSilent()
{
    if (Playing != 0)
        return;
    for (auto &Entry : Tracks)
        Entry.second->Music.reset();
    Output->Close();
}

void Playback::MusicEnded()
{
    Playing = 0;
    ReleaseWhenSilent();
}
