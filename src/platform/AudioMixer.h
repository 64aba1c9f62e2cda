// AudioMixer: sums the playing voices into interleaved stereo float frames.
//
// Two threads meet here. The game thread starts, stops and changes voices; those calls
// only queue a command under a mutex that the mixing side holds for a vector swap, so the
// game never waits on the sound card. The mixing side (the device's callback thread, or
// the game thread itself when headless and in tests) applies the queue at the start of
// each Mix/Advance and is the only side that touches the voices.
//
// Mono clips are resampled (linear) to the mixer's rate and panned centre, equal in both
// channels. Volume changes and stops glide over a few milliseconds so they never click.
// The sum is left untouched up to kLimiterKnee and bent smoothly towards 1 above it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/AudioClip.h"

namespace tl {

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;            // more at once are dropped (and counted)
    static constexpr float kRampSeconds = 0.005f;    // glide of volume changes and stops
    static constexpr float kLimiterKnee = 0.8f;      // sums below this pass unchanged
    static constexpr float kLimiterCeiling = 0.98f;  // nothing comes out louder
    static constexpr int kDefaultRate = 48000;

    explicit AudioMixer(int sampleRate = kDefaultRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // ---- game thread: queued, applied at the start of the next Mix or Advance ------------
    // Starts `clip` (which must outlive the voice) and returns the voice's id, or 0 when
    // the clip is null or empty. Volume is clamped to [0, 1].
    uint32_t Play(const AudioClip* clip, float volume, bool loop);
    void Stop(uint32_t voice);  // fades out over kRampSeconds; unknown ids are ignored
    void SetVolume(uint32_t voice, float volume);
    void SetLoop(uint32_t voice, bool loop);  // off: the voice ends at the end of its clip
    void StopAll();
    void SetMasterVolume(float volume);  // [0, 1], default 1

    // Output frames a clip lasts at this mixer's rate when it does not loop; the game side
    // counts with the same figure so that it agrees with the mixer to the frame.
    int64_t FramesOf(const AudioClip& clip) const;

    // ---- mixing side ---------------------------------------------------------------------
    // Writes `frames` interleaved stereo frames (2 x frames floats) to `out`.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` as Mix would, producing nothing: headless runs.
    void Advance(int frames);
    int activeVoices() const;  // voices sounding or fading out

    // Any thread: Play calls refused because every voice was busy.
    uint64_t droppedVoices() const { return dropped_.load(std::memory_order_relaxed); }
    // Any thread: frames produced by Mix so far (a device that pulls makes this grow).
    uint64_t framesMixed() const { return mixed_.load(std::memory_order_relaxed); }

    // The limiter curve applied to every output sample.
    static float SoftLimit(float x);

private:
    enum class CommandType : uint8_t { PLAY, STOP, VOLUME, LOOP, STOP_ALL, MASTER };
    struct Command {
        CommandType type = CommandType::STOP;
        bool loop = false;
        uint32_t voice = 0;
        float value = 0.0f;
        const AudioClip* clip = nullptr;
    };
    struct Voice {
        uint32_t id = 0;  // 0: free
        const AudioClip* clip = nullptr;
        uint64_t pos = 0;   // 32.32 fixed-point position in clip samples
        uint64_t step = 0;  // 32.32 clip samples per output frame
        uint64_t end = 0;   // clip length in 32.32
        float gain = 0.0f;
        float target = 0.0f;
        bool loop = false;
        bool stopping = false;
    };

    void Push(const Command& command);
    void ApplyCommands(bool wait);
    void Apply(const Command& command);
    Voice* Find(uint32_t id);
    uint64_t StepOf(const AudioClip& clip) const;
    void RenderVoice(Voice& v, float* out, int frames);

    int sampleRate_;
    float rampPerFrame_;
    std::atomic<uint32_t> nextId_{1};

    std::mutex mutex_;
    std::vector<Command> pending_;  // game thread appends, under mutex_
    std::vector<Command> working_;  // mixing side only; swapped with pending_

    std::array<Voice, kMaxVoices> voices_{};
    float masterGain_ = 1.0f;
    float masterTarget_ = 1.0f;
    std::atomic<uint64_t> dropped_{0};
    std::atomic<uint64_t> mixed_{0};
};

}  // namespace tl
