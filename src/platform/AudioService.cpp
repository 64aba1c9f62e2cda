// AudioService: device choice, the per-frame advance of sources, clip lifetimes.
#include "platform/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace tl {

// Turns each frame's real time into a whole number of output frames and moves the playing sources
// and the device on by that same number. StartVoice puts a source into playing_ and sets its
// service_; BeginFrame and Untrack take it out and clear that pointer, so the two go together.
// When the device asked for cannot be had, the null device stands in, which lets the other methods
// use device_ without a check.
AudioService::AudioService(AudioBackend backend, const std::string& outputPath) {
    if (backend == AudioBackend::FILE) {
        std::string why;
        device_ = AudioDevice::OpenFile(outputPath, AudioMixer::kDefaultRate, &why);
        if (!device_) {
            outputError_ = why;
            Log::Warning("audio: " + why + "; nothing is written");
        }
    }
    if (backend == AudioBackend::SDL) {
        std::string why;
        device_ = AudioDevice::OpenSdl(&why);
        if (!device_) Log::Warning("audio: " + why + "; the game runs silent");
    }
    if (!device_) device_ = AudioDevice::OpenNull(AudioMixer::kDefaultRate);
    mixer_ = std::make_unique<AudioMixer>(device_->sampleRate());
    device_->Start(mixer_.get());
    if (device_->audible()) {
        Log::Info("audio: " + device_->name() + ", " + std::to_string(mixer_->sampleRate()) +
                  " Hz stereo");
    }
}

AudioService::~AudioService() {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveService(this);
    for (AudioSource* s : playing_) s->Detach();
    playing_.clear();
    device_.reset();  // the device thread is gone before the mixer and the clips go
    mixer_.reset();
    retained_.clear();
}

// When the file could not be opened, hands back the reason kept by the constructor. Otherwise the
// null device takes over even if Close fails, so later frames still have a device to pump.
bool AudioService::CloseOutput(std::string* error) {
    if (!outputError_.empty()) {
        if (error) *error = outputError_;
        return false;
    }
    const bool ok = device_->Close(error);
    UseNullDevice();
    return ok;
}

// Keeps the mixer and opens at its rate, because the frame counts and the mixer's output are
// already in that rate.
void AudioService::UseNullDevice() {
    device_.reset();
    device_ = AudioDevice::OpenNull(mixer_->sampleRate());
    device_->Start(mixer_.get());
}

void AudioService::BeginFrame(float unscaledDt) {
    if (!(unscaledDt > 0.0f)) return;
    // The fraction is carried over so that rounding does not add up: at 48000 Hz, frames of
    // 0.01667 s are 800.16 output frames each, giving 800 six times and then 801.
    const double exact = frameCarry_ + static_cast<double>(unscaledDt) * mixer_->sampleRate();
    const double whole = std::floor(exact);
    frameCarry_ = exact - whole;
    const auto frames = static_cast<int64_t>(whole);
    if (frames <= 0) return;

    // Index loop and a compaction after: a source that ends leaves the list.
    bool anyEnded = false;
    for (AudioSource* s : playing_) {
        if (!s->Advance(frames)) {
            // Marks the source for the erase below; erasing here would invalidate the loop's
            // iterators.
            s->service_ = nullptr;
            anyEnded = true;
        }
    }
    if (anyEnded) {
        playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                      [](const AudioSource* s) { return !s->service_; }),
                       playing_.end());
    }

    if (!device_->Pump(static_cast<int>(std::min<int64_t>(frames, 1 << 30)))) {
        Log::Warning("audio: the sound output went away (" + device_->name() +
                     "); the game goes on silent");
        UseNullDevice();
    }
    if (const uint64_t dropped = mixer_->droppedVoices(); dropped != droppedSeen_) {
        droppedSeen_ = dropped;
        Log::WarningOnce("audio.voices", "audio: more than " +
                                             std::to_string(AudioMixer::kMaxVoices) +
                                             " sounds at once; the newest are not heard");
    }
}

void AudioService::ComponentDestroyed(Component& component) {
    // Sources stop themselves when disabled; this only guards a source freed some other way.
    for (AudioSource* s : playing_) {
        if (static_cast<Component*>(s) == &component) {
            // Return straight after: an erase from playing_, as Untrack does, would invalidate
            // this loop's iterators.
            s->Stop();
            return;
        }
    }
}

uint32_t AudioService::StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip,
                                  float volume, bool loop) {
    const uint32_t id = mixer_->Play(clip.get(), volume, loop);
    if (id == 0) return 0;
    retained_.try_emplace(clip.get(), clip);
    // service_ doubles as the mark of being in playing_; a second entry would advance the source
    // twice a frame.
    if (!owner.service_) {
        owner.service_ = this;
        playing_.push_back(&owner);
    }
    return id;
}

void AudioService::Untrack(AudioSource& owner) {
    playing_.erase(std::remove(playing_.begin(), playing_.end(), &owner), playing_.end());
    owner.service_ = nullptr;
}

}  // namespace tl
