// AudioMixer: command queue, voices, resampling, the limiter.
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tl {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;  // 1.0 in 32.32 fixed point
constexpr float kFracScale = 1.0f / 4294967296.0f;

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Moves `gain` towards `target` by at most `maxStep`.
float Glide(float gain, float target, float maxStep) {
    if (gain < target) return std::min(target, gain + maxStep);
    return std::max(target, gain - maxStep);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate),
      rampPerFrame_(1.0f / (kRampSeconds * static_cast<float>(sampleRate_))) {
    pending_.reserve(256);
    working_.reserve(256);
}

// ---- game thread ---------------------------------------------------------------------------

void AudioMixer::Push(const Command& command) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(command);
}

uint32_t AudioMixer::Play(const AudioClip* clip, float volume, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    uint32_t id = nextId_.fetch_add(1, std::memory_order_relaxed);
    if (id == 0) id = nextId_.fetch_add(1, std::memory_order_relaxed);  // wrapped: skip 0
    Command c;
    c.type = CommandType::PLAY;
    c.voice = id;
    c.clip = clip;
    c.value = Clamp01(volume);
    c.loop = loop;
    Push(c);
    return id;
}

void AudioMixer::Stop(uint32_t voice) {
    if (voice == 0) return;
    Command c;
    c.type = CommandType::STOP;
    c.voice = voice;
    Push(c);
}

void AudioMixer::SetVolume(uint32_t voice, float volume) {
    if (voice == 0) return;
    Command c;
    c.type = CommandType::VOLUME;
    c.voice = voice;
    c.value = Clamp01(volume);
    Push(c);
}

void AudioMixer::SetLoop(uint32_t voice, bool loop) {
    if (voice == 0) return;
    Command c;
    c.type = CommandType::LOOP;
    c.voice = voice;
    c.loop = loop;
    Push(c);
}

void AudioMixer::StopAll() {
    Command c;
    c.type = CommandType::STOP_ALL;
    Push(c);
}

void AudioMixer::SetMasterVolume(float volume) {
    Command c;
    c.type = CommandType::MASTER;
    c.value = Clamp01(volume);
    Push(c);
}

uint64_t AudioMixer::StepOf(const AudioClip& clip) const {
    // Rounded up: equal rates step by exactly one sample, and a clip never lasts a frame
    // longer than its length at the output rate.
    const uint64_t num = static_cast<uint64_t>(clip.sampleRate) << 32;
    const uint64_t den = static_cast<uint64_t>(sampleRate_);
    return std::max<uint64_t>(1, (num + den - 1) / den);
}

int64_t AudioMixer::FramesOf(const AudioClip& clip) const {
    if (clip.samples.empty() || clip.sampleRate <= 0) return 0;
    const uint64_t end = static_cast<uint64_t>(clip.frames()) << 32;
    const uint64_t step = StepOf(clip);
    return static_cast<int64_t>((end + step - 1) / step);
}

// ---- mixing side ---------------------------------------------------------------------------

void AudioMixer::ApplyCommands(bool wait) {
    {
        // The device thread must not wait on the game thread: if the game holds the lock
        // right now, these commands go in the next buffer, a few milliseconds later.
        std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
        if (wait) {
            lock.lock();
        } else if (!lock.try_lock()) {
            return;
        }
        if (pending_.empty()) return;
        working_.swap(pending_);
    }
    for (const Command& c : working_) Apply(c);
    working_.clear();  // keeps its capacity: no allocation on the device thread
}

AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
    for (Voice& v : voices_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

void AudioMixer::Apply(const Command& c) {
    switch (c.type) {
        case CommandType::PLAY: {
            Voice* v = Find(0);
            if (!v) {
                dropped_.fetch_add(1, std::memory_order_relaxed);
                return;
            }
            v->id = c.voice;
            v->clip = c.clip;
            v->pos = 0;
            v->step = StepOf(*c.clip);
            v->end = static_cast<uint64_t>(c.clip->frames()) << 32;
            v->gain = c.value;  // clips carry their own fade-in; a ramp here would blur it
            v->target = c.value;
            v->loop = c.loop;
            v->stopping = false;
            return;
        }
        case CommandType::STOP:
            if (Voice* v = Find(c.voice)) {
                v->target = 0.0f;
                v->stopping = true;
            }
            return;
        case CommandType::VOLUME:
            if (Voice* v = Find(c.voice); v && !v->stopping) v->target = c.value;
            return;
        case CommandType::LOOP:
            if (Voice* v = Find(c.voice)) v->loop = c.loop;
            return;
        case CommandType::STOP_ALL:
            for (Voice& v : voices_) {
                if (v.id == 0) continue;
                v.target = 0.0f;
                v.stopping = true;
            }
            return;
        case CommandType::MASTER:
            masterTarget_ = c.value;
            return;
    }
}

void AudioMixer::RenderVoice(Voice& v, float* out, int frames) {
    const float* s = v.clip->samples.data();
    const uint64_t n = static_cast<uint64_t>(v.clip->frames());
    for (int i = 0; i < frames; ++i) {
        if (v.pos >= v.end) {
            if (!v.loop) {
                v = Voice{};
                return;
            }
            v.pos -= v.end;
        }
        if (v.gain != v.target) v.gain = Glide(v.gain, v.target, rampPerFrame_);
        if (v.stopping && v.gain <= 0.0f) {
            v = Voice{};
            return;
        }
        const uint64_t idx = v.pos >> 32;
        const float frac = static_cast<float>(v.pos & (kOne - 1)) * kFracScale;
        const float a = s[idx];
        const float b = idx + 1 < n ? s[idx + 1] : (v.loop ? s[0] : 0.0f);
        const float x = (a + (b - a) * frac) * v.gain;
        out[2 * i] += x;
        out[2 * i + 1] += x;
        v.pos += v.step;
    }
    // A clip or a fade that ended exactly with this buffer frees the voice now, as Advance
    // would, not at the start of the next buffer.
    if ((v.stopping && v.gain <= 0.0f) || (!v.loop && v.pos >= v.end)) v = Voice{};
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    ApplyCommands(false);
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
    for (Voice& v : voices_) {
        if (v.id != 0) RenderVoice(v, out, frames);
    }
    for (int i = 0; i < frames; ++i) {
        if (masterGain_ != masterTarget_)
            masterGain_ = Glide(masterGain_, masterTarget_, rampPerFrame_);
        out[2 * i] = SoftLimit(out[2 * i] * masterGain_);
        out[2 * i + 1] = SoftLimit(out[2 * i + 1] * masterGain_);
    }
    mixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

void AudioMixer::Advance(int frames) {
    if (frames <= 0) return;
    ApplyCommands(true);
    const auto f = static_cast<uint64_t>(frames);
    const float ramp = rampPerFrame_ * static_cast<float>(frames);
    masterGain_ = Glide(masterGain_, masterTarget_, ramp);
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        v.gain = Glide(v.gain, v.target, ramp);
        if (v.stopping && v.gain <= 0.0f) {
            v = Voice{};
            continue;
        }
        v.pos += f * v.step;
        if (v.pos >= v.end) {
            if (v.loop && v.end > 0) {
                v.pos %= v.end;
            } else {
                v = Voice{};
            }
        }
    }
}

int AudioMixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.id != 0 ? 1 : 0;
    return n;
}

float AudioMixer::SoftLimit(float x) {
    if (!std::isfinite(x)) return 0.0f;
    const float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    // tanh above the knee: same slope at the knee, and a ceiling just under full scale
    // that float rounding of tanh towards 1 cannot push past.
    constexpr float kRoom = kLimiterCeiling - kLimiterKnee;
    const float y = kLimiterKnee + kRoom * std::tanh((a - kLimiterKnee) / kRoom);
    return x < 0.0f ? -y : y;
}

}  // namespace tl
