// AudioService: the sound of a run. It owns the mixer and the device and, once per frame,
// moves every playing AudioSource on by the frame's real time, so a source's isPlaying
// ends when its clip ends, to the frame, on the game thread and without asking the audio
// thread. Sound runs in real time: a paused match (time scale 0) still hears its menus.
//
// Window runs ask for AudioBackend::SDL; when SDL has no sound output the service says so
// in one log line and runs on the null device, silent. Headless runs use NONE, or FILE to
// write what they would have played into a WAV (`outputPath`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/RuntimeService.h"

namespace tl {

class AudioSource;

class AudioService : public RuntimeService {
public:
    explicit AudioService(AudioBackend backend = AudioBackend::NONE,
                          const std::string& outputPath = {});
    ~AudioService() override;  // stops every source and leaves the runtime it is part of
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    void BeginFrame(float unscaledDt) override;
    void ComponentDestroyed(Component& component) override;

    // The mixer; tests and headless tools may Mix() it themselves on the game thread.
    AudioMixer& mixer() { return *mixer_; }
    bool audible() const { return device_->audible(); }  // false on the null device
    std::string deviceName() const { return device_->name(); }
    int sampleRate() const { return mixer_->sampleRate(); }
    void setMasterVolume(float volume) { mixer_->SetMasterVolume(volume); }
    size_t playingSources() const { return playing_.size(); }
    // Finishes the device's output (the WAV of a FILE run) and goes on silent; false, with
    // the reason, when it could not be written. Call once, before the service goes.
    bool CloseOutput(std::string* error);

private:
    friend class AudioSource;

    // Starts a voice for `owner`, keeping the clip alive for as long as the mixer may read
    // it (the rest of the run), and has the owner moved on every frame from now.
    uint32_t StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volume,
                        bool loop);
    void Untrack(AudioSource& owner);
    void UseNullDevice();

    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> playing_;  // sources with a voice, in the order they started
    std::unordered_map<const AudioClip*, std::shared_ptr<AudioClip>> retained_;
    double frameCarry_ = 0.0;   // output frames owed from earlier frames' fractions
    uint64_t droppedSeen_ = 0;  // mixer drops already told about
    std::string outputError_;   // why the FILE output asked for could not be made; "" if it was
};

}  // namespace tl
