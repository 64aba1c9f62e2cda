// SoundSynth: the small toolkit the synthesised clips are made with: a seeded noise
// source, biquad filters, a band-limited saw, and buffer helpers for fades, loudness and
// seamless loops. Its noise is its own, so making sounds never moves the game's random
// source and every run makes the same clips.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace tl {

class SoundSynth {
public:
    using Buffer = std::vector<float>;
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kTwoPi = 6.28318530717959f;

    // White noise in [-1, 1) from a xorshift generator.
    class Noise {
    public:
        explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
        float Next() { return Uniform() * 2.0f - 1.0f; }
        float Uniform();                  // [0, 1)
        float Range(float lo, float hi);  // [lo, hi)

    private:
        uint32_t state_;
    };

    // Second-order filter (RBJ cookbook forms). Band-pass has 0 dB gain at its centre.
    class Biquad {
    public:
        static Biquad LowPass(float hz, float q, int rate);
        static Biquad HighPass(float hz, float q, int rate);
        static Biquad BandPass(float hz, float q, int rate);
        void SetLowPass(float hz, float q, int rate);
        void SetBandPass(float hz, float q, int rate);
        float Process(float x) {
            const float y = b0_ * x + z1_;
            z1_ = b1_ * x - a1_ * y + z2_;
            z2_ = b2_ * x - a2_ * y;
            return y;
        }
        void Reset() { z1_ = z2_ = 0.0f; }

    private:
        void Set(float b0, float b1, float b2, float a0, float a1, float a2);
        float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
        float z1_ = 0, z2_ = 0;
    };

    // Sawtooth in [-1, 1] with polyBLEP corners, so high notes do not alias into hiss.
    class Saw {
    public:
        explicit Saw(float phase = 0.0f) : phase_(phase) {}
        float Next(float hz, int rate) {
            const float dt =
                std::fmin(std::fmax(hz * (1.0f / static_cast<float>(rate)), 1e-6f), 0.5f);
            float y = 2.0f * phase_ - 1.0f;
            // polyBLEP: smooth the wrap over one sample either side.
            if (phase_ < dt) {
                const float t = phase_ / dt;
                y -= t + t - t * t - 1.0f;
            } else if (phase_ > 1.0f - dt) {
                const float t = (phase_ - 1.0f) / dt;
                y -= t * t + t + t + 1.0f;
            }
            phase_ += dt;
            if (phase_ >= 1.0f) phase_ -= 1.0f;
            return y;
        }

    private:
        float phase_;
    };

    // sin(2 pi x) for x in cycles, from a table: a few times faster than std::sin, and
    // within 1e-6 of it. Phases in cycles stay accurate where radians would not.
    static float SinCycles(float cycles) {
        static const float* const table = SineTable();
        const float x = cycles * static_cast<float>(kTableSize);
        // Truncation and a fix-up for negatives: std::floor is a library call on plain x86-64.
        int64_t whole = static_cast<int64_t>(x);
        if (x < static_cast<float>(whole)) --whole;
        const float frac = x - static_cast<float>(whole);
        const auto i = static_cast<uint32_t>(whole) & (kTableSize - 1);
        return table[i] + (table[i + 1] - table[i]) * frac;
    }

    // A sine oscillator at a changing frequency; the phase wraps so long notes stay clean.
    class Osc {
    public:
        explicit Osc(float phaseCycles = 0.0f) : phase_(phaseCycles) {}
        float Next(float hz, int rate) {
            const float y = SinCycles(phase_);
            Step(hz, rate);
            return y;
        }
        float phase() const { return phase_; }  // cycles, [0, 1)
        void Step(float hz, int rate) {
            phase_ += hz * (1.0f / static_cast<float>(rate));
            // Below half the rate a step is under one cycle: one subtraction wraps it.
            if (phase_ >= 1.0f) phase_ -= 1.0f;
            if (phase_ < 0.0f) phase_ += 1.0f;
        }

    private:
        float phase_;
    };

    // exp(-t / tau) sampled one step at a time by multiplication.
    class Decay {
    public:
        Decay(float tau, int rate) : k_(std::exp(-1.0f / (tau * static_cast<float>(rate)))) {}
        float Next() {
            const float y = v_;
            v_ *= k_;
            return y;
        }

    private:
        float v_ = 1.0f;
        float k_;
    };

    static int Frames(float seconds, int rate) {
        return static_cast<int>(seconds * static_cast<float>(rate) + 0.5f);
    }
    static float MidiHz(float note);
    static float Peak(const Buffer& b);
    static float Rms(const Buffer& b);
    // Linear ramps from and to zero at the ends, so a one-shot starts and stops without a click.
    static void FadeEdges(Buffer& b, int rate, float inSeconds, float outSeconds);
    static void ScaleToPeak(Buffer& b, float peak);
    // Scales to an RMS level, then lower still if that would put a peak above `maxPeak`.
    static void ScaleToRms(Buffer& b, float rms, float maxPeak);
    // Adds `src` x gain into `dst` from `at`; what falls past the end is dropped.
    static void Add(Buffer& dst, const Buffer& src, long at, float gain = 1.0f);
    // Same, but what falls past the end comes round to the start: a loop's seam is then
    // as smooth as any other instant of it.
    static void AddWrapped(Buffer& dst, const Buffer& src, long at, float gain = 1.0f);
    // Several filters of one input, summed with their gains. Run side by side in one pass,
    // their feedback chains overlap instead of queueing. With `loop`, the input is taken
    // as repeating forever: the filters warm up on its tail (ours forget their past within
    // milliseconds) before the kept pass.
    struct Band {
        Biquad filter;
        float gain;
    };
    static Buffer FilterBank(const Buffer& in, std::vector<Band> bands, bool loop);
    // Gentle saturation that keeps small signals as they are.
    static float Soft(float x, float drive);

    // The shared sine table, kTableSize + 1 entries: one cycle and its end. Made on first
    // use; clips made on other threads need it made first.
    static const float* SineTable();

private:
    static constexpr int kTableSize = 4096;
};

}  // namespace tl
