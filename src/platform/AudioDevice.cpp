// AudioDevice: the SDL2 output and the null device.
#include "platform/AudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/AudioWav.h"

namespace tl {

namespace {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int rate) : rate_(rate > 0 ? rate : AudioMixer::kDefaultRate) {}
    int sampleRate() const override { return rate_; }
    bool audible() const override { return false; }
    std::string name() const override { return "null"; }
    void Start(AudioMixer* mixer) override { mixer_ = mixer; }
    bool Pump(int frames) override {
        if (mixer_) mixer_->Advance(frames);
        return true;
    }

private:
    int rate_;
    AudioMixer* mixer_ = nullptr;
};

// What a run would have played, mixed exactly as a sound card would pull it, but in step
// with the game's frames: a headless run with a fixed frame time writes the same file
// every time.
class FileAudioDevice final : public AudioDevice {
public:
    FileAudioDevice(std::string path, int rate) : path_(std::move(path)), rate_(rate) {}
    ~FileAudioDevice() override = default;  // an unclosed file is not kept

    bool Open(std::string* error) {
        return wav_.Open(path_, AudioMixer::kChannels, rate_, error);
    }
    int sampleRate() const override { return rate_; }
    bool audible() const override { return false; }
    std::string name() const override { return "file " + path_; }
    void Start(AudioMixer* mixer) override { mixer_ = mixer; }
    bool Pump(int frames) override {
        if (!mixer_ || frames <= 0 || !wav_.isOpen()) return true;
        buffer_.resize(static_cast<size_t>(frames) * AudioMixer::kChannels);
        mixer_->Mix(buffer_.data(), frames);
        wav_.Append(buffer_.data(), frames);
        return true;
    }
    bool Close(std::string* error) override { return wav_.Close(error); }

private:
    std::string path_;
    int rate_;
    AudioMixer* mixer_ = nullptr;
    AudioWav::Stream wav_;
    std::vector<float> buffer_;
};

// ALSA with no sound card at all (containers, servers) fails to open, but prints a page
// of its own errors on the way. The kernel's card list says the same thing quietly.
bool AlsaHasNoCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string line;
    while (std::getline(cards, line)) {
        if (line.find("no soundcards") != std::string::npos) return true;
        if (line.find('[') != std::string::npos) return false;  // " 0 [PCH ]: HDA-Intel - ..."
    }
    return true;
}

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        // Closing waits for a callback in flight, so the mixer is untouched afterwards.
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::unique_ptr<AudioDevice> Open(std::string* error) {
        auto fail = [&](const char* what) -> std::unique_ptr<AudioDevice> {
            if (error) *error = std::string(what) + ": " + SDL_GetError();
            return nullptr;
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio did not start");
        auto dev = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
        const char* driver = SDL_GetCurrentAudioDriver();
        dev->driver_ = driver ? driver : "?";
        if (dev->driver_ == "alsa" && !SDL_getenv("SDL_AUDIODRIVER") && AlsaHasNoCard()) {
            SDL_SetError("ALSA finds no sound card");
            return fail("cannot open a sound output");
        }
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = AudioMixer::kDefaultRate;
        want.format = AUDIO_F32SYS;
        want.channels = AudioMixer::kChannels;
        want.samples = 1024;  // ~21 ms: low enough for a kick, safe for sound servers
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = dev.get();
        SDL_AudioSpec have;
        SDL_zero(have);
        // Format and channels stay ours (SDL converts); rate and buffer follow the card.
        dev->device_ =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (dev->device_ == 0) return fail("cannot open a sound output");
        dev->rate_ = have.freq;
        return dev;
    }

    int sampleRate() const override { return rate_; }
    bool audible() const override { return true; }
    std::string name() const override { return "SDL " + driver_; }

    void Start(AudioMixer* mixer) override {
        mixer_.store(mixer, std::memory_order_release);
        SDL_PauseAudioDevice(device_, 0);
    }

    bool Pump(int /*frames*/) override {
        return SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED;
    }

private:
    SdlAudioDevice() = default;

    static void SDLCALL Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        AudioMixer* mixer = self->mixer_.load(std::memory_order_acquire);
        const int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
        if (mixer && frames > 0) {
            mixer->Mix(reinterpret_cast<float*>(stream), frames);
        } else {
            std::memset(stream, 0, static_cast<size_t>(len));
        }
    }

    SDL_AudioDeviceID device_ = 0;
    int rate_ = AudioMixer::kDefaultRate;
    std::string driver_;
    std::atomic<AudioMixer*> mixer_{nullptr};
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSdl(std::string* error) {
    return SdlAudioDevice::Open(error);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenNull(int sampleRate) {
    return std::make_unique<NullAudioDevice>(sampleRate);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenFile(const std::string& path, int sampleRate,
                                                   std::string* error) {
    auto dev = std::make_unique<FileAudioDevice>(
        path, sampleRate > 0 ? sampleRate : AudioMixer::kDefaultRate);
    if (!dev->Open(error)) return nullptr;
    return dev;
}

}  // namespace tl
