#pragma once

// A thin audio layer in the shape the window expects: one library version,
// one output device, streams made from MP3 files, play from the start, stop.
// It sits over SDL2_mixer; nothing of SDL shows through this header.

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

    // Opens the output device; -1 is the default device. False on failure.
    bool Init(int Device, int Frequency);

    // A stream for the MP3 file; 0 on failure, otherwise at least FirstStream.
    virtual quint32 StreamCreateFile(const QByteArray &FileName);
    static constexpr quint32 FirstStream = 0x80000000u;

    virtual void StreamFree(quint32 Stream);
    virtual void ChannelPlay(quint32 Stream, bool Restart);
    virtual void ChannelStop(quint32 Stream);

    // Frees every stream and releases the device.
    void Free();

private:
    struct Music;
    void Halt(quint32 Stream);

    QByteArray Driver;
    bool Opened = false;
    quint32 NextStream = FirstStream;
    quint32 Playing = 0;
    std::map<quint32, std::unique_ptr<Music>> Streams;
};
