// AudioDevice: where the mixer's sound goes. The SDL2 device pulls buffers from the mixer
// on SDL's audio thread; the null device plays nothing and moves the mixer on by the game
// time of each frame, so headless runs advance sound exactly as they advance everything
// else. The concrete devices live in AudioDevice.cpp so that SDL stays out of headers.
#pragma once

#include <memory>
#include <string>

namespace tl {

class AudioMixer;

enum class AudioBackend {
    NONE,  // the null device: headless runs and tests
    SDL,   // the system's sound output through SDL2; falls back to NONE if it cannot open
    FILE,  // no sound card: the game thread mixes each frame into a 16-bit WAV file
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // The default output through SDL2 (48 kHz stereo float asked for; SDL converts to what
    // the hardware takes). nullptr, with the reason in `error`, when there is none.
    static std::unique_ptr<AudioDevice> OpenSdl(std::string* error);
    static std::unique_ptr<AudioDevice> OpenNull(int sampleRate);
    // Mixes on the game thread, frame by frame, into a WAV at `path` (written whole by
    // Close). nullptr, with the reason, when the file cannot be made.
    static std::unique_ptr<AudioDevice> OpenFile(const std::string& path, int sampleRate,
                                                 std::string* error);

    virtual int sampleRate() const = 0;
    virtual bool audible() const = 0;      // sound reaches a sound card
    virtual std::string name() const = 0;  // for log lines: "null", "SDL pulseaudio", ...
    // Hands over the mixer (which must outlive the device); a real device starts pulling.
    virtual void Start(AudioMixer* mixer) = 0;
    // Once per game frame, on the game thread, with the output frames that frame covered.
    // false when the device has gone away (unplugged, server died) and will pull no more.
    virtual bool Pump(int frames) = 0;
    // Finishes what the device writes (the WAV file); false, with the reason, when it
    // could not. Devices that write nothing have nothing to finish.
    virtual bool Close(std::string* /*error*/) { return true; }
};

}  // namespace tl
