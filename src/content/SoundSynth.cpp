// SoundSynth: noise, filters, oscillators and buffer helpers.
#include "content/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace tl {

// Each call advances the state once. A zero state would stay zero through these shifts, which is
// why the constructor replaces a zero seed.
float SoundSynth::Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
    // never reached.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

// Uses one draw whatever the bounds, so changing them doesn't shift the later numbers of a seed.
float SoundSynth::Noise::Range(float lo, float hi) {
    return lo + (hi - lo) * Uniform();
}

// ---- filters ------------------------------------------------------------------------------

void SoundSynth::Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Process assumes a leading feedback coefficient of 1, hence the division by a0. The delay
    // values are left alone, so a filter can be retuned while it runs, as Slide does.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void SoundSynth::Biquad::SetLowPass(float hz, float q, int rate) {
    // The cutoff is held below half the rate, where sin(w) and with it the damping would reach
    // zero. At 22050 Hz the limit is 9922.5 Hz. q must be above zero, as it divides.
    const float w = kTwoPi * std::min(hz, 0.45f * static_cast<float>(rate)) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void SoundSynth::Biquad::SetBandPass(float hz, float q, int rate) {
    const float w = kTwoPi * std::min(hz, 0.45f * static_cast<float>(rate)) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    // The feed-forward terms sum to zero, so a constant offset in the input dies away.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

SoundSynth::Biquad SoundSynth::Biquad::LowPass(float hz, float q, int rate) {
    Biquad f;
    f.SetLowPass(hz, q, rate);
    return f;
}

SoundSynth::Biquad SoundSynth::Biquad::HighPass(float hz, float q, int rate) {
    Biquad f;
    const float w = kTwoPi * std::min(hz, 0.45f * static_cast<float>(rate)) / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    // The gain is 0 at 0 Hz and 1 at half the rate, the reverse of the low-pass.
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

SoundSynth::Biquad SoundSynth::Biquad::BandPass(float hz, float q, int rate) {
    Biquad f;
    f.SetBandPass(hz, q, rate);
    return f;
}

// ---- oscillators --------------------------------------------------------------------------

const float* SoundSynth::SineTable() {
    static const std::vector<float> table = [] {
        std::vector<float> t(kTableSize + 1);
        for (int i = 0; i <= kTableSize; ++i) {
            // Computed in double and rounded once, so the error doesn't grow along the table.
            t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kTableSize));
        }
        return t;
    }();
    return table.data();
}

float SoundSynth::MidiHz(float note) {
    // Note 69 is 440 Hz and 12 steps double it, so 57 gives 220 Hz. Fractions work too, which
    // detuned voices rely on.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// ---- buffers ------------------------------------------------------------------------------

float SoundSynth::Peak(const Buffer& b) {
    float p = 0.0f;
    for (float x : b) p = std::max(p, std::fabs(x));
    return p;
}

float SoundSynth::Rms(const Buffer& b) {
    if (b.empty()) return 0.0f;
    // A long clip adds up hundreds of thousands of small squares, which a float sum would round
    // away.
    double sum = 0.0;
    for (float x : b) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

void SoundSynth::FadeEdges(Buffer& b, int rate, float inSeconds, float outSeconds) {
    const long n = static_cast<long>(b.size());
    // Each ramp is cut to the buffer's length. In a short clip the two may overlap and multiply. A
    // zero length skips its loop, so nothing divides by zero.
    const long in = std::min<long>(n, Frames(inSeconds, rate));
    const long out = std::min<long>(n, Frames(outSeconds, rate));
    for (long i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (long i = 0; i < out; ++i) {
        b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void SoundSynth::ScaleToPeak(Buffer& b, float peak) {
    const float p = Peak(b);
    // A silent or empty buffer has no peak to scale from and stays as it is.
    if (p <= 0.0f) return;
    const float g = peak / p;
    for (float& x : b) x *= g;
}

void SoundSynth::ScaleToRms(Buffer& b, float rms, float maxPeak) {
    const float r = Rms(b);
    if (r <= 0.0f) return;
    float g = rms / r;
    const float p = Peak(b) * g;
    // Example: RMS 0.05 and peak 0.4 with a target of 0.1 give g = 2 and a peak of 0.8. A maxPeak
    // of 0.5 cuts g to 1.25, leaving RMS at 0.0625.
    if (p > maxPeak) g *= maxPeak / p;
    for (float& x : b) x *= g;
}

void SoundSynth::Add(Buffer& dst, const Buffer& src, long at, float gain) {
    const long n = static_cast<long>(dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
        const long j = at + static_cast<long>(i);
        if (j >= n) break;
        // A negative `at` drops the start of `src` and keeps the rest.
        if (j >= 0) dst[j] += src[i] * gain;
    }
}

void SoundSynth::AddWrapped(Buffer& dst, const Buffer& src, long at, float gain) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // With n = 176400, at = -550 starts at 175850.
    long j = ((at % n) + n) % n;
    long i = 0;
    const long count = static_cast<long>(src.size());
    // A source longer than the ring goes round as often as it needs, adding onto itself.
    while (i < count) {
        // Plain runs up to the end of the ring, so the inner loop has no wrap test.
        const long run = std::min(count - i, n - j);
        float* d = dst.data() + j;
        const float* s = src.data() + i;
        for (long k = 0; k < run; ++k) d[k] += s[k] * gain;
        i += run;
        j = 0;
    }
}

SoundSynth::Buffer SoundSynth::FilterBank(const Buffer& in, std::vector<Band> bands, bool loop) {
    constexpr size_t kWarmUp = 8192;
    const size_t n = in.size();
    if (loop) {
        // The warm-up output is thrown away; only the filters' state matters. An input shorter
        // than 8192 samples is run through once in full.
        for (size_t i = n > kWarmUp ? n - kWarmUp : 0; i < n; ++i) {
            for (Band& b : bands) b.filter.Process(in[i]);
        }
    }
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        float y = 0.0f;
        for (Band& b : bands) y += b.filter.Process(in[i]) * b.gain;
        out[i] = y;
    }
    return out;
}

float SoundSynth::Soft(float x, float drive) {
    // Dividing by drive restores a slope of 1 near zero and limits the output to 1 / drive, about
    // 0.67 for a drive of 1.5. drive must not be zero.
    return std::tanh(x * drive) / drive;
}

}  // namespace tl
