#pragma once

// A thin audio layer in the shape the window expects: one library version,
// one output device, streams made from MP3 files, play from the start, stop.
// It sits over SDL2_mixer; nothing of SDL shows through this header.
//
// The output device is open only while a stream is made or plays: an open
// device streams silence, which keeps the desktop's mixer listing the program
// and the sound card awake.

#include <QByteArray>

#include <map>
#include <memory>

class Playback
{
public:
    // Driver: SDL's audio driver by name ("dummy", "disk", ...); empty means SDL's choice.
    explicit Playback(const QByteArray &Driver = {});
    virtual ~Playback();
    Playback(const Playback &) = delete;
    Playback &operator=(const Playback &) = delete;

    // Its high 16 bits are ExpectedVersion when the audio library in use is
    // the one this program was built against.
    virtual quint32 GetVersion() const;
    static constexpr quint32 ExpectedVersion = 0x0204;

    // Checks that the output device opens, and closes it again until a stream
    // needs it; -1 is the default device. False on failure.
    bool Init(int Device, int Frequency);

    // A stream for the MP3 file, with the device opened for it; 0 when the
    // file cannot be read or the device cannot be opened, otherwise at least
    // FirstStream.
    virtual quint32 StreamCreateFile(const QByteArray &FileName);
    static constexpr quint32 FirstStream = 0x80000000u;

    // Freeing or stopping what plays, and the music's own end (reported
    // through the event loop of the thread that made this), release the device.
    virtual void StreamFree(quint32 Stream);
    // Plays from the start, also after a stop.
    virtual void ChannelPlay(quint32 Stream, bool Restart);
    virtual void ChannelStop(quint32 Stream);

    // Frees every stream and releases the device.
    void Free();

private:
    struct Track;
    class Device;

    void Halt(quint32 Stream);
    void ReleaseWhenSilent();
    void MusicEnded();

    std::unique_ptr<Device> Output;
    bool Ready = false;
    quint32 NextStream = FirstStream;
    quint32 Playing = 0;
    std::map<quint32, std::unique_ptr<Track>> Tracks;
};
