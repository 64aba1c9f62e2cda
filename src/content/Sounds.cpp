// Sounds: the recipes of every clip. Sections: helpers shared by the crowd sounds, match
// effects, crowd clips, music and jingles, UI blips, the table of clips and registration.
//
// Short, bright effects are made at 44.1 kHz, the long crowd and music loops at 22.05 kHz
// (nothing in them needs more, and they are most of the samples). Loops are built on a
// ring: every event is added with wrap-around and every filter is warmed up on the loop's
// tail, so the last sample leads into the first as smoothly as any two neighbours.
#include "content/Sounds.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "content/SoundSynth.h"
#include "platform/AudioWav.h"
#include "platform/Resources.h"

namespace tl {

namespace {

using Buffer = SoundSynth::Buffer;
using Noise = SoundSynth::Noise;
using Biquad = SoundSynth::Biquad;
using Saw = SoundSynth::Saw;
using Osc = SoundSynth::Osc;
using Fall = SoundSynth::Decay;  // exp(-t / tau), one sample at a time

constexpr int kHi = 44100;
constexpr int kLo = 22050;
constexpr float kTwoPi = SoundSynth::kTwoPi;

int Frames(float seconds, int rate) {
    return SoundSynth::Frames(seconds, rate);
}
float Decay(float t, float tau) {
    return std::exp(-t / tau);
}
float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float Sin(float cycles) {
    return SoundSynth::SinCycles(cycles);
}

// One-shots start and end at zero: a short fade in and a longer fade out.
void FinishOneShot(Buffer& b, int rate, float peak, float fadeIn, float fadeOut) {
    SoundSynth::ScaleToPeak(b, peak);
    SoundSynth::FadeEdges(b, rate, fadeIn, fadeOut);
}

// ---- crowd helpers -------------------------------------------------------------------------

enum class Vowel { AH, OH, EH };

// Parallel formant bands of a vowel, applied to a voiced or noisy sub-mix.
Buffer Formant(const Buffer& in, Vowel vowel, int rate, bool loop) {
    struct Shape {
        float hz, q, gain;
    };
    static const Shape kAh[] = {{800, 3, 1.0f}, {1200, 4, 0.6f}, {2500, 5, 0.25f}};
    static const Shape kOh[] = {{450, 3, 1.0f}, {800, 4, 0.6f}, {2600, 6, 0.2f}};
    static const Shape kEh[] = {{500, 3, 1.0f}, {1800, 4, 0.5f}, {2500, 5, 0.25f}};
    const Shape* shape = vowel == Vowel::AH ? kAh : vowel == Vowel::OH ? kOh : kEh;
    std::vector<SoundSynth::Band> bands;
    for (int k = 0; k < 3; ++k) {
        bands.push_back({Biquad::BandPass(shape[k].hz, shape[k].q, rate), shape[k].gain});
    }
    return SoundSynth::FilterBank(in, std::move(bands), loop);
}

// The unvoiced bed of a crowd: noise through broad vowel-like bands and a low rumble.
// `bright` in [0, 1] moves the bands up, as a crowd sounds when it raises its voice.
Buffer CrowdBed(int n, int rate, uint32_t seed, bool loop, float bright) {
    Noise noise(seed);
    Buffer white(static_cast<size_t>(n));
    for (float& x : white) x = noise.Next();
    return SoundSynth::FilterBank(
        white,
        {{Biquad::BandPass(420 + 280 * bright, 0.9f, rate), 1.0f},
         {Biquad::BandPass(1100 + 600 * bright, 1.2f, rate), 0.45f + 0.2f * bright},
         {Biquad::BandPass(2500 + 500 * bright, 1.6f, rate), 0.18f + 0.12f * bright},
         {Biquad::LowPass(180, 0.7f, rate), 0.35f}},
        loop);
}

struct Babble {
    int count = 20;                // syllables
    float start0 = 0, start1 = 1;  // seconds: when syllables may begin
    float len0 = 0.15f, len1 = 0.4f;
    float pitch0 = 110, pitch1 = 240;
    float glide = 0.15f;  // fraction a syllable's pitch may slide up or down
    float gain = 1.0f;
    Vowel vowels[2] = {Vowel::AH, Vowel::OH};  // each syllable takes one of these
};

// Voices of a crowd: sung or shouted syllables at random times and pitches. Each syllable
// rises from and falls back to silence, so with `loop` they wrap round without a seam.
// Syllables are summed per vowel and each vowel's sum is shaped once.
Buffer Voices(int n, int rate, uint32_t seed, std::initializer_list<Babble> babbles, bool loop) {
    Noise rng(seed);
    constexpr int kVowels = 3;
    std::vector<Buffer> sub(kVowels);
    for (const Babble& p : babbles) {
        for (int s = 0; s < p.count; ++s) {
            const int len = Frames(rng.Range(p.len0, p.len1), rate);
            const long at = Frames(rng.Range(p.start0, p.start1), rate);
            const float f0 = rng.Range(p.pitch0, p.pitch1);
            const float slide = rng.Range(-p.glide, p.glide);
            const float vibRate = rng.Range(4.5f, 6.5f), vibDepth = rng.Range(0.004f, 0.012f);
            const float amp = rng.Range(0.5f, 1.0f) * p.gain;
            Buffer& dst = sub[static_cast<int>(p.vowels[rng.Uniform() < 0.5f ? 0 : 1])];
            if (dst.empty()) dst.assign(static_cast<size_t>(n), 0.0f);
            Saw saw(rng.Uniform());
            Osc vibrato(rng.Uniform());
            const float invLen = 1.0f / static_cast<float>(len);
            constexpr int kControl = 8;  // pitch moves slowly: update it every few samples
            float hz = f0;
            for (int i = 0; i < len; ++i) {
                const long j = loop ? (at + i) % n : at + i;
                if (j >= n) break;
                const float x = static_cast<float>(i) * invLen;
                if (i % kControl == 0) {
                    hz = f0 * (1.0f + slide * x) *
                         (1.0f + vibDepth * vibrato.Next(vibRate, rate / kControl));
                }
                const float hump = 4.0f * x * (1.0f - x);  // up from silence and back down
                dst[static_cast<size_t>(j)] += saw.Next(hz, rate) * hump * hump * amp;
            }
        }
    }
    Buffer out(static_cast<size_t>(n), 0.0f);
    for (int v = 0; v < kVowels; ++v) {
        if (sub[v].empty()) continue;
        const Buffer f = Formant(sub[v], static_cast<Vowel>(v), rate, loop);
        for (int i = 0; i < n; ++i) out[i] += f[i];
    }
    return out;
}

// Many hands clapping: each clap is a few milliseconds of noise; `density` gives claps
// per second at time t.
Buffer Applause(int n, int rate, uint32_t seed, const std::function<float(float)>& density) {
    Noise rng(seed);
    Buffer out(static_cast<size_t>(n), 0.0f);
    const float decay = std::exp(-1.0f / (0.004f * rate));
    float env = 0.0f;
    Biquad band = Biquad::BandPass(1500, 0.8f, rate);
    Biquad high = Biquad::HighPass(400, 0.7f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        if (rng.Uniform() < density(t) / static_cast<float>(rate)) env += rng.Range(0.4f, 1.0f);
        env *= decay;
        out[i] = high.Process(band.Process(rng.Next() * env));
    }
    return out;
}

// One crowd clap: `hands` claps spread a few milliseconds either side of the beat.
Buffer CrowdClap(int rate, Noise& rng, int hands) {
    const int n = Frames(0.08f, rate);
    Buffer exc(static_cast<size_t>(n), 0.0f);
    const int centre = Frames(0.025f, rate);
    for (int h = 0; h < hands; ++h) {
        const float jitter = (rng.Uniform() + rng.Uniform() - 1.0f) * 0.022f;
        const int at = std::clamp(centre + Frames(jitter, rate), 0, n - 1);
        exc[static_cast<size_t>(at)] += rng.Range(0.5f, 1.0f);
    }
    Buffer out(static_cast<size_t>(n), 0.0f);
    const float decay = std::exp(-1.0f / (0.003f * rate));
    float env = 0.0f;
    Biquad band = Biquad::BandPass(1300, 0.9f, rate);
    for (int i = 0; i < n; ++i) {
        env = env * decay + exc[i];
        out[i] = band.Process(rng.Next() * env);
    }
    SoundSynth::FadeEdges(out, rate, 0.002f, 0.01f);
    return out;
}

// A short pitched fan whistle over a cheering crowd.
void AddFanWhistle(Buffer& dst, int rate, Noise& rng, float at, float gain) {
    const float seconds = rng.Range(0.3f, 0.7f);
    const float hz = rng.Range(1800, 2800);
    const int n = Frames(seconds, rate);
    Buffer w(static_cast<size_t>(n));
    Osc tone, vibrato;
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n);
        w[i] = tone.Next(hz * (1.0f + 0.02f * vibrato.Next(6.0f, rate)), rate) * Sin(0.5f * x);
    }
    SoundSynth::Add(dst, w, Frames(at, rate), gain);
}

// A slow swell with a whole number of cycles per loop, so it joins itself.
float Swell(long i, long n, const float* depth, const int* cycles, const float* phase, int k) {
    float m = 1.0f;
    const float x = static_cast<float>(i) / static_cast<float>(n);
    for (int j = 0; j < k; ++j) m += depth[j] * Sin(cycles[j] * x + phase[j] / kTwoPi);
    return m;
}

// ---- match effects -------------------------------------------------------------------------

// Referee's pea whistle: two close tones (they beat) warbled by the rattling pea.
Buffer Whistle(float seconds, uint32_t seed) {
    const int rate = kHi;
    const int n = Frames(seconds, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Biquad breath = Biquad::BandPass(3300, 1.5f, rate);
    Biquad wander = Biquad::LowPass(6, 0.7f, rate);
    const float f1 = 2900.0f, f2 = 3010.0f;
    Osc tone1, tone2, trill;
    Fall onset(0.03f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float left = seconds - t;
        // Pitch rises as the blow builds and sags as it ends.
        float pitch = 0.96f + 0.04f * (1.0f - onset.Next());
        pitch *= 0.985f + 0.015f * std::clamp(left / 0.06f, 0.0f, 1.0f);
        const float trillHz = 27.0f + 120.0f * wander.Process(noise.Next());
        const float tr = 0.5f + 0.5f * trill.Next(trillHz, rate);
        const float rattle = tr * tr * tr;
        const float fm = 1.0f + 0.018f * (tr - 0.5f);
        const float p1 = tone1.phase();
        const float tone = tone1.Next(f1 * pitch * fm, rate) +
                           0.7f * tone2.Next(f2 * pitch * fm, rate) + 0.1f * Sin(2.0f * p1);
        const float air = breath.Process(noise.Next()) * (0.3f + 0.6f * rattle);
        const float att = Sin(0.25f * std::min(1.0f, t * (1.0f / 0.015f)));
        const float rel = std::min(1.0f, left / 0.05f);
        b[i] = (tone * (1.0f - 0.6f * rattle) * 0.6f + air) * att * att * rel;
    }
    FinishOneShot(b, rate, 0.45f, 0.001f, 0.003f);
    return b;
}

struct ThumpShape {
    float seconds, fEnd, fStart, pitchTau, ampTau;
    float clickGain, clickHz, slapHz, slapTau, slapGain, peak;
};

// A boot on a ball: a pitched-down sine thump, a click of leather and a slap.
Buffer Thump(const ThumpShape& k, uint32_t seed) {
    const int rate = kHi;
    const int n = Frames(k.seconds, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Biquad click = Biquad::HighPass(k.clickHz, 0.7f, rate);
    Biquad slap = Biquad::BandPass(k.slapHz, 1.2f, rate);
    Osc osc;
    Fall pitch(k.pitchTau, rate), amp(k.ampTau, rate), clickEnv(0.0025f, rate);
    Fall slapEnv(k.slapTau, rate);
    for (int i = 0; i < n; ++i) {
        const float f = k.fEnd + (k.fStart - k.fEnd) * pitch.Next();
        const float body = osc.Next(f, rate) * amp.Next();
        const float c = click.Process(noise.Next()) * clickEnv.Next() * k.clickGain;
        const float s = slap.Process(noise.Next()) * slapEnv.Next() * k.slapGain;
        b[i] = SoundSynth::Soft(body + c + s, 1.5f);
    }
    FinishOneShot(b, rate, k.peak, 0.0005f, 0.02f);
    return b;
}

Buffer Kick() {
    return Thump({0.3f, 55, 190, 0.025f, 0.085f, 0.5f, 2500, 900, 0.02f, 0.5f, 0.7f}, 11);
}
Buffer Pass() {
    return Thump({0.2f, 95, 260, 0.015f, 0.045f, 0.35f, 3500, 1500, 0.012f, 0.45f, 0.45f}, 12);
}

// A sliding tackle: a noisy swish over grass that darkens as the slide slows.
Buffer Slide() {
    const int rate = kHi;
    const float seconds = 0.75f;
    const int n = Frames(seconds, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(21);
    Biquad swish;
    Biquad body = Biquad::LowPass(400, 0.7f, rate);
    Biquad flutter = Biquad::LowPass(40, 0.7f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        if (i % 16 == 0) {
            const float x = 1.0f - t / seconds;
            swish.SetBandPass(700 + 1700 * x * std::sqrt(x), 0.9f, rate);
        }
        const float grass = std::clamp(0.75f + 6.0f * flutter.Process(noise.Next()), 0.3f, 1.2f);
        const float att = std::min(1.0f, (t * (1.0f / 0.05f)) * (t * (1.0f / 0.05f)));
        const float env = att * (t > 0.25f ? Decay(t - 0.25f, 0.18f) : 1.0f);
        b[i] =
            (swish.Process(noise.Next()) * 0.8f + body.Process(noise.Next()) * 0.5f) * env * grass;
    }
    FinishOneShot(b, rate, 0.45f, 0.002f, 0.02f);
    return b;
}

// Ball on the woodwork: the inharmonic modes of a metal tube, each as a beating pair.
Buffer BallImpact() {
    const int rate = kHi;
    const int n = Frames(1.6f, rate);
    Buffer b(static_cast<size_t>(n), 0.0f);
    const float ratio[] = {1.0f, 2.756f, 5.404f, 8.933f, 13.344f};
    const float amp[] = {1.0f, 0.65f, 0.4f, 0.25f, 0.15f};
    const float tau[] = {0.9f, 0.55f, 0.32f, 0.2f, 0.11f};
    const float f0 = 620.0f;
    Noise noise(31);
    for (int k = 0; k < 5; ++k) {
        for (int pair = 0; pair < 2; ++pair) {
            const float hz = f0 * ratio[k] * (pair ? 1.004f : 1.0f);
            Osc osc(noise.Uniform());
            Fall fall(tau[k], rate);
            for (int i = 0; i < n; ++i) b[i] += osc.Next(hz, rate) * amp[k] * 0.5f * fall.Next();
        }
    }
    Osc ball;
    Fall ballFall(0.03f, rate), clickFall(0.0015f, rate);
    for (int i = 0; i < n; ++i) {
        b[i] += ball.Next(140.0f, rate) * 0.6f * ballFall.Next();  // the ball itself
        b[i] += noise.Next() * 0.4f * clickFall.Next();
    }
    FinishOneShot(b, rate, 0.6f, 0.0005f, 0.05f);
    return b;
}

// The keeper holds it: a glove thud, then the crowd's "ooh" turning into applause.
Buffer GoodSave() {
    const int rate = kLo;
    const float seconds = 2.0f;
    const int n = Frames(seconds, rate);
    Buffer thud(static_cast<size_t>(n), 0.0f);
    Noise noise(41);
    Biquad slap = Biquad::BandPass(1100, 1.0f, rate);
    Osc osc;
    Fall pitch(0.02f, rate), body(0.07f, rate), slapFall(0.012f, rate);
    for (int i = 0; i < n; ++i) {
        thud[i] = osc.Next(70.0f + 50.0f * pitch.Next(), rate) * body.Next() +
                  slap.Process(noise.Next()) * 0.7f * slapFall.Next();
    }
    Buffer bed = CrowdBed(n, rate, 42, false, 0.3f);
    Babble ooh;
    ooh.count = 30;
    ooh.start0 = 0.05f;
    ooh.start1 = 0.3f;
    ooh.len0 = 0.6f;
    ooh.len1 = 1.1f;
    ooh.pitch0 = 130;
    ooh.pitch1 = 330;
    ooh.glide = -0.1f;
    ooh.vowels[0] = ooh.vowels[1] = Vowel::OH;
    const Buffer voices = Voices(n, rate, 43, {ooh}, false);
    const Buffer claps = Applause(n, rate, 44, [](float t) {
        return 90.0f * Smoothstep(0.4f, 0.8f, t) * (1.0f - Smoothstep(1.2f, 2.0f, t));
    });
    const float bedRms = SoundSynth::Rms(bed), voiceRms = SoundSynth::Rms(voices);
    const float clapRms = SoundSynth::Rms(claps);
    Buffer b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float crowd = Smoothstep(0.05f, 0.45f, t) * (1.0f - Smoothstep(0.5f, 2.0f, t));
        b[i] = thud[i] + crowd * (0.12f * bed[i] / bedRms + 0.12f * voices[i] / voiceRms) +
               0.08f * claps[i] / clapRms;
    }
    FinishOneShot(b, rate, 0.6f, 0.001f, 0.3f);
    return b;
}

// ---- crowd clips ---------------------------------------------------------------------------

// The match's background: a large crowd murmuring with slow swells. Loops every 8 s.
Buffer CrowdAmbience() {
    const int rate = kLo;
    const int n = Frames(8.0f, rate);
    Buffer bed = CrowdBed(n, rate, 51, true, 0.0f);
    Babble talk;
    talk.count = 160;
    talk.start0 = 0.0f;
    talk.start1 = 8.0f;
    talk.pitch0 = 100;
    talk.pitch1 = 260;
    talk.len1 = 0.5f;
    Babble shouts;  // a few voices above the rest
    shouts.count = 7;
    shouts.start1 = 8.0f;
    shouts.len0 = 0.25f;
    shouts.len1 = 0.5f;
    shouts.pitch0 = 220;
    shouts.pitch1 = 380;
    shouts.gain = 2.5f;
    shouts.vowels[0] = shouts.vowels[1] = Vowel::EH;
    const Buffer voices = Voices(n, rate, 52, {talk, shouts}, true);
    const float bedRms = SoundSynth::Rms(bed), voiceRms = SoundSynth::Rms(voices);
    const float depth[] = {0.22f, 0.12f, 0.06f, 0.05f, 0.04f};
    const int cycles[] = {1, 2, 5, 29, 37};
    const float phase[] = {0.3f, 2.1f, 4.0f, 1.0f, 5.2f};
    Buffer b(static_cast<size_t>(n));
    float m = 1.0f;
    for (int i = 0; i < n; ++i) {
        if (i % 16 == 0) m = Swell(i, n, depth, cycles, phase, 5);  // slow: a control rate will do
        b[i] = m * (bed[i] / bedRms + 0.6f * voices[i] / voiceRms);
    }
    SoundSynth::ScaleToRms(b, 0.1f, 0.5f);
    return b;
}

// The crowd roars at a goal: it leaps up, cheers with whistles and applause, then settles.
Buffer GoalCheer() {
    const int rate = kLo;
    const float seconds = 5.0f;
    const int n = Frames(seconds, rate);
    const Buffer dull = CrowdBed(n, rate, 61, false, 0.0f);
    const Buffer bright = CrowdBed(n, rate, 62, false, 1.0f);
    Babble yell;
    yell.count = 50;
    yell.start0 = 0.05f;
    yell.start1 = 3.4f;
    yell.len0 = 0.6f;
    yell.len1 = 1.6f;
    yell.pitch0 = 160;
    yell.pitch1 = 420;
    yell.glide = 0.2f;
    const Buffer voices = Voices(n, rate, 63, {yell}, false);
    const Buffer claps = Applause(n, rate, 64, [](float t) {
        return 140.0f * Smoothstep(0.3f, 1.2f, t) * (1.0f - 0.6f * Smoothstep(3.0f, 5.0f, t));
    });
    Buffer whistles(static_cast<size_t>(n), 0.0f);
    Noise rng(65);
    for (int k = 0; k < 4; ++k) AddFanWhistle(whistles, rate, rng, rng.Range(0.4f, 3.0f), 1.0f);
    const float dRms = SoundSynth::Rms(dull), bRms = SoundSynth::Rms(bright);
    const float vRms = SoundSynth::Rms(voices), cRms = SoundSynth::Rms(claps);
    Buffer b(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float rise = Smoothstep(0.0f, 0.7f, t);
        const float roar = (0.25f + 0.75f * rise) * (1.0f - 0.75f * Smoothstep(3.2f, 5.0f, t));
        const float swell = 1.0f + 0.1f * Sin(0.7f * t);
        const float bed = (1.0f - rise) * dull[i] / dRms + rise * bright[i] / bRms;
        b[i] = roar * swell * (bed + 0.9f * voices[i] / vRms) + 0.35f * claps[i] / cRms +
               0.12f * whistles[i];
    }
    FinishOneShot(b, rate, 0.7f, 0.05f, 0.4f);
    return b;
}

// The last minutes: a tense crowd clapping the rhythm, chanting and drumming. 120 beats
// a minute, four bars, loops every 8 s.
Buffer FinalMinutesCrowd() {
    const int rate = kLo;
    const float beat = 0.5f;
    const int n = Frames(16 * beat, rate);
    Buffer bed = CrowdBed(n, rate, 71, true, 0.5f);
    const float bedRms = SoundSynth::Rms(bed);
    Noise rng(72);

    // Claps in bars 1 and 3: the stadium's "clap, clap, clap-clap-clap".
    Buffer claps(static_cast<size_t>(n), 0.0f);
    for (int bar : {0, 2}) {
        for (int eighth : {0, 2, 4, 5, 6}) {
            const float at = (bar * 4 + eighth * 0.5f) * beat - 0.025f;
            SoundSynth::AddWrapped(claps, CrowdClap(rate, rng, 70), Frames(at, rate));
        }
    }
    // The chant in bars 2 and 4: "oh, oh, ohhh".
    Buffer chant(static_cast<size_t>(n), 0.0f);
    struct Note {
        float beat, seconds, midi;
    };
    const Note notes[] = {{4, 0.4f, 57},  {5, 0.4f, 57},  {6, 0.9f, 55},
                          {12, 0.4f, 57}, {13, 0.4f, 57}, {14, 0.9f, 52}};
    for (const Note& note : notes) {
        for (int v = 0; v < 12; ++v) {
            const float hz = SoundSynth::MidiHz(note.midi + rng.Range(-0.25f, 0.25f));
            const float start = note.beat * beat + rng.Range(0.0f, 0.04f);
            const int len = Frames(note.seconds + 0.12f, rate);
            Buffer voice(static_cast<size_t>(len));
            Saw saw(rng.Uniform());
            Osc vibrato(rng.Uniform());
            float sung = hz;
            for (int i = 0; i < len; ++i) {
                const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
                const float env =
                    std::min(1.0f, t * (1.0f / 0.06f)) *
                    std::clamp((note.seconds + 0.12f - t) * (1.0f / 0.12f), 0.0f, 1.0f);
                if (i % 8 == 0) sung = hz * (1.0f + 0.006f * vibrato.Next(5.0f, rate / 8));
                voice[i] = saw.Next(sung, rate) * env;
            }
            SoundSynth::AddWrapped(chant, voice, Frames(start, rate), rng.Range(0.6f, 1.0f));
        }
    }
    chant = Formant(chant, Vowel::OH, rate, true);
    // A bass drum on beats 1 and 3 of every bar.
    Buffer drums(static_cast<size_t>(n), 0.0f);
    {
        const int len = Frames(0.45f, rate);
        Buffer hit(static_cast<size_t>(len));
        Osc osc;
        Fall pitch(0.03f, rate), body(0.16f, rate);
        for (int i = 0; i < len; ++i) {
            const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
            hit[i] = osc.Next(62.0f + 40.0f * pitch.Next(), rate) *
                     std::min(1.0f, t * (1.0f / 0.002f)) * body.Next();
        }
        SoundSynth::FadeEdges(hit, rate, 0.0f, 0.05f);
        for (int b = 0; b < 16; b += 2) SoundSynth::AddWrapped(drums, hit, Frames(b * beat, rate));
    }
    const float depth[] = {0.15f, 0.08f};
    const int cycles[] = {1, 4};
    const float phase[] = {1.3f, 0.2f};
    // Claps, chant and drum come and go, so they are set against the bed by their peaks.
    const float clapPeak = SoundSynth::Peak(claps), chantPeak = SoundSynth::Peak(chant);
    const float drumPeak = SoundSynth::Peak(drums);
    Buffer b(static_cast<size_t>(n));
    float m = 1.0f;
    for (int i = 0; i < n; ++i) {
        if (i % 16 == 0) m = Swell(i, n, depth, cycles, phase, 2);
        b[i] = 0.6f * m * bed[i] / bedRms + 5.0f * claps[i] / clapPeak +
               4.0f * chant[i] / chantPeak + 2.4f * drums[i] / drumPeak;
    }
    SoundSynth::ScaleToRms(b, 0.11f, 0.75f);
    return b;
}

// ---- music and jingles ---------------------------------------------------------------------

// Electric piano: a 1:1 FM pair whose brightness fades as the note rings.
Buffer EPiano(float hz, float held, int rate) {
    const float tail = 0.25f;  // the release has fallen 40 dB by then
    const int n = Frames(held + tail, rate);
    Buffer b(static_cast<size_t>(n));
    Osc osc;
    Fall ring(1.0f, rate), bright(0.3f, rate), release(0.08f, rate);
    const int heldFrames = Frames(held, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float off = i < heldFrames ? 1.0f : release.Next();
        const float env = std::min(1.0f, t * (1.0f / 0.003f)) * ring.Next() * off;
        const float index = 1.6f * bright.Next() + 0.25f;
        const float p = osc.phase();
        osc.Step(hz, rate);
        b[i] = Sin(p + index * (1.0f / kTwoPi) * Sin(p)) * env;
    }
    SoundSynth::FadeEdges(b, rate, 0.0f, 0.02f);
    return b;
}

// A soft mallet for the tune: a sine with a quick, high fourth partial for the strike.
Buffer Mallet(float hz, float held, int rate) {
    const int n = Frames(held + 0.6f, rate);
    Buffer b(static_cast<size_t>(n));
    Osc osc;
    Fall body(0.45f, rate), strike(0.06f, rate), second(0.2f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float p = osc.phase();
        osc.Step(hz, rate);
        b[i] = std::min(1.0f, t * (1.0f / 0.002f)) *
               (Sin(p) * body.Next() + 0.35f * Sin(4.0f * p) * strike.Next() +
                0.15f * Sin(2.0f * p) * second.Next());
    }
    SoundSynth::FadeEdges(b, rate, 0.0f, 0.05f);
    return b;
}

Buffer Bass(float hz, float held, int rate) {
    const int n = Frames(held + 0.05f, rate);
    Buffer b(static_cast<size_t>(n));
    Osc osc;
    Fall fall(0.8f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float p = osc.phase();
        osc.Step(hz, rate);
        const float x = Sin(p) + 0.3f * Sin(2.0f * p) + 0.1f * Sin(3.0f * p);
        const float env = std::min(1.0f, t * (1.0f / 0.005f)) * fall.Next() *
                          std::clamp((held + 0.05f - t) / 0.04f, 0.0f, 1.0f);
        b[i] = SoundSynth::Soft(x, 1.2f) * env;
    }
    return b;
}

// A warm pad under the chords: detuned triangles, slow in and slow out, darkened.
Buffer Pad(const std::vector<float>& notes, float held, int rate) {
    const float release = 0.4f;
    const int n = Frames(held + release, rate);
    Buffer b(static_cast<size_t>(n), 0.0f);
    constexpr int kMaxOsc = 8;  // four notes, two detuned triangles each
    float phase[kMaxOsc] = {}, step[kMaxOsc] = {};
    int oscs = 0;
    for (float midi : notes) {
        for (float cents : {-6.0f, 6.0f}) {
            if (oscs == kMaxOsc) break;
            step[oscs++] = SoundSynth::MidiHz(midi + cents / 100.0f) / static_cast<float>(rate);
        }
    }
    Biquad lp = Biquad::LowPass(1800, 0.7f, rate);
    const int heldFrames = Frames(held, rate);
    const float inv = 1.0f / static_cast<float>(rate);
    for (int i = 0; i < n; ++i) {
        float x = 0.0f;
        for (int k = 0; k < oscs; ++k) {
            x += 4.0f * std::fabs(phase[k] - 0.5f) - 1.0f;  // triangle
            phase[k] += step[k];
            if (phase[k] >= 1.0f) phase[k] -= 1.0f;
        }
        const float t = static_cast<float>(i) * inv;
        const float env = Smoothstep(0.0f, 0.25f, t) *
                          (i < heldFrames ? 1.0f : 1.0f - Smoothstep(held, held + release, t));
        b[i] = lp.Process(x) * env;
    }
    return b;
}

Buffer DrumKick(int rate) {
    const int n = Frames(0.35f, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(81);
    Osc osc;
    Fall pitch(0.04f, rate), body(0.18f, rate), click(0.002f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        b[i] = std::min(1.0f, t * (1.0f / 0.001f)) *
               (osc.Next(50.0f + 90.0f * pitch.Next(), rate) * body.Next() +
                0.2f * noise.Next() * click.Next());
    }
    SoundSynth::FadeEdges(b, rate, 0.0f, 0.03f);
    return b;
}

Buffer DrumSnare(int rate, uint32_t seed) {
    const int n = Frames(0.3f, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1800, 0.7f, rate);
    Osc tone;
    Fall rattle(0.11f, rate), body(0.05f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        b[i] = std::min(1.0f, t * (1.0f / 0.001f)) *
               (band.Process(noise.Next()) * 1.6f * rattle.Next() +
                0.5f * tone.Next(190.0f, rate) * body.Next());
    }
    SoundSynth::FadeEdges(b, rate, 0.0f, 0.03f);
    return b;
}

Buffer DrumHat(int rate, uint32_t seed, float tau) {
    const int n = Frames(tau * 6.0f, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7000, 0.7f, rate);
    Fall fall(tau, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        b[i] = std::min(1.0f, t * (1.0f / 0.0005f)) * high.Process(noise.Next()) * fall.Next();
    }
    SoundSynth::FadeEdges(b, rate, 0.0f, 0.01f);
    return b;
}

// The menu theme: 8 bars at 104 beats a minute (about 18.5 s), C - Am - F - G twice, with
// electric piano, pad, bass, drums and a mallet tune. Every note wraps round the loop.
Buffer MenuMusic() {
    const int rate = kLo;
    const float beat = 60.0f / 104.0f;
    const float eighth = beat / 2.0f;
    const int bars = 8;
    const int n = Frames(bars * 4 * beat, rate);
    Buffer mix(static_cast<size_t>(n), 0.0f);
    auto at = [&](float eighths) {
        return static_cast<long>(std::lround(eighths * eighth * rate));
    };
    auto hz = [](float midi) { return SoundSynth::MidiHz(midi); };

    const std::vector<std::vector<float>> chords = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67},
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}};
    const float roots[] = {48, 45, 41, 43, 48, 45, 41, 43};

    // Bars repeat their chords and notes; each distinct note is rendered once.
    std::map<std::pair<float, float>, Buffer> pianos, basses;
    auto piano = [&](float midi, float held) -> const Buffer& {
        auto [it, fresh] = pianos.try_emplace({midi, held});
        if (fresh) it->second = EPiano(hz(midi), held, rate);
        return it->second;
    };
    auto bassNote = [&](float midi, float held) -> const Buffer& {
        auto [it, fresh] = basses.try_emplace({midi, held});
        if (fresh) it->second = Bass(hz(midi), held, rate);
        return it->second;
    };
    std::vector<Buffer> pads;
    for (int bar = 0; bar < bars; ++bar) {
        pads.push_back(bar >= 4 && chords[bar] == chords[bar - 4]
                           ? pads[bar - 4]
                           : Pad(chords[bar], 8 * eighth, rate));
    }
    const Buffer kick = DrumKick(rate);
    const Buffer snare = DrumSnare(rate, 82);
    const Buffer hatClosed = DrumHat(rate, 83, 0.03f);
    const Buffer hatOpen = DrumHat(rate, 84, 0.15f);
    Noise rng(85);

    for (int bar = 0; bar < bars; ++bar) {
        const float b0 = static_cast<float>(bar * 8);
        // Chords on the 3-3-2 pattern, each ringing until the next.
        const float hits[] = {0, 3, 6, 8};
        for (int h = 0; h < 3; ++h) {
            for (float note : chords[bar]) {
                SoundSynth::AddWrapped(mix, piano(note, (hits[h + 1] - hits[h]) * eighth),
                                       at(b0 + hits[h]), 0.09f);
            }
        }
        SoundSynth::AddWrapped(mix, pads[bar], at(b0), 0.035f);
        // Bass: root, root, octave, root, root, fifth.
        const float bass[][3] = {{0, 2, 0}, {2, 1, 0}, {3, 1, 12}, {4, 2, 0}, {6, 1, 0}, {7, 1, 7}};
        for (const auto& note : bass) {
            SoundSynth::AddWrapped(mix, bassNote(roots[bar] + note[2], note[1] * eighth * 0.9f),
                                   at(b0 + note[0]), 0.28f);
        }
        for (float k : {0.0f, 3.0f, 4.0f}) {
            SoundSynth::AddWrapped(mix, kick, at(b0 + k), k == 3.0f ? 0.35f : 0.5f);
        }
        SoundSynth::AddWrapped(mix, snare, at(b0 + 2), 0.28f);
        SoundSynth::AddWrapped(mix, snare, at(b0 + 6), 0.28f);
        if (bar == bars - 1) {  // a little fill back into the top
            SoundSynth::AddWrapped(mix, snare, at(b0 + 7), 0.14f);
            SoundSynth::AddWrapped(mix, snare, at(b0 + 7.5f), 0.18f);
        }
        for (int e = 0; e < 8; ++e) {
            const bool open = e == 7 && bar % 2 == 1;
            const float accent = (e % 2 == 1 ? 0.11f : 0.07f) * rng.Range(0.85f, 1.15f);
            SoundSynth::AddWrapped(mix, open ? hatOpen : hatClosed, at(b0 + e), accent);
        }
    }
    // The tune: (start, length in eighths, note).
    const float tune[][3] = {
        {0, 2, 76},  {2, 2, 79},  {4, 1, 81},  {5, 1, 79},  {6, 2, 76},  {8, 3, 72},  {11, 1, 74},
        {12, 2, 76}, {14, 2, 72}, {16, 2, 69}, {18, 2, 72}, {20, 2, 77}, {22, 2, 76}, {24, 3, 74},
        {27, 1, 72}, {28, 4, 71}, {32, 2, 76}, {34, 2, 79}, {36, 1, 81}, {37, 1, 83}, {38, 2, 84},
        {40, 3, 81}, {43, 1, 79}, {44, 2, 76}, {46, 2, 79}, {48, 2, 77}, {50, 2, 76}, {52, 2, 74},
        {54, 2, 72}, {56, 4, 74}, {60, 2, 71}, {62, 2, 67}};
    std::map<std::pair<float, float>, Buffer> mallets;
    for (const auto& note : tune) {
        auto [it, fresh] = mallets.try_emplace({note[2], note[1]});
        if (fresh) it->second = Mallet(hz(note[2]), note[1] * eighth, rate);
        SoundSynth::AddWrapped(mix, it->second, at(note[0]), 0.16f);
    }
    SoundSynth::ScaleToRms(mix, 0.13f, 0.65f);
    return mix;
}

// Brass for the fanfare: FM whose brightness follows its loudness, as a horn's does.
Buffer Brass(float hz, float held, int rate) {
    const float release = 0.15f;
    const int n = Frames(held + release, rate);
    Buffer b(static_cast<size_t>(n));
    Osc osc, vibrato;
    Fall bloom(0.08f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float env = Smoothstep(0.0f, 0.025f, t) * (0.85f + 0.15f * bloom.Next()) *
                          (t < held ? 1.0f : 1.0f - Smoothstep(held, held + release, t));
        const float vib = 1.0f + 0.006f * Smoothstep(0.25f, 0.5f, t) * vibrato.Next(5.0f, rate);
        const float p = osc.phase();
        osc.Step(hz * vib, rate);
        b[i] = Sin(p + (0.5f + 2.5f * env) * (1.0f / kTwoPi) * Sin(p)) * env;
    }
    return b;
}

// The match summary: a rising fanfare into a held major chord with a cymbal.
Buffer SummaryJingle() {
    const int rate = kHi;
    const int n = Frames(2.7f, rate);
    Buffer b(static_cast<size_t>(n), 0.0f);
    const float run[][2] = {{0.00f, 67}, {0.14f, 72}, {0.28f, 76}, {0.42f, 79}};
    for (const auto& note : run) {
        SoundSynth::Add(b, Brass(SoundSynth::MidiHz(note[1]), 0.13f, rate), Frames(note[0], rate),
                        0.3f);
    }
    const float chordAt = 0.62f;
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
        SoundSynth::Add(b, Brass(SoundSynth::MidiHz(midi), 1.55f, rate), Frames(chordAt, rate),
                        0.2f);
    }
    SoundSynth::Add(b, Bass(SoundSynth::MidiHz(48), 1.6f, rate), Frames(chordAt, rate), 0.35f);
    Noise noise(91);
    Biquad high = Biquad::HighPass(5000, 0.7f, rate);
    const long c0 = Frames(chordAt, rate);
    Fall cymbal(0.6f, rate);
    for (long i = c0; i < n; ++i) {
        const float t = static_cast<float>(i - c0) * (1.0f / static_cast<float>(rate));
        b[i] += high.Process(noise.Next()) * 0.15f * std::min(1.0f, t * (1.0f / 0.005f)) *
                cymbal.Next();
    }
    FinishOneShot(b, rate, 0.55f, 0.002f, 0.25f);
    return b;
}

// The splash's sting under the logo: a rising air sweep that lands on a bright chord with
// a soft low hit, the chord ringing out as the logo settles.
Buffer SplashIntro() {
    const int rate = kHi;
    const float land = 0.9f;  // the ball reaches the centre spot in the logo's film
    const int n = Frames(3.2f, rate);
    Buffer b(static_cast<size_t>(n), 0.0f);
    Noise noise(121);
    Biquad sweep = Biquad::BandPass(300, 1.2f, rate);
    const int sweepEnd = Frames(land + 0.05f, rate);
    for (int i = 0; i < sweepEnd; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float u = t / land;
        if (i % 32 == 0) sweep.SetBandPass(300.0f + 3500.0f * u * u, 1.2f, rate);
        b[i] += sweep.Process(noise.Next()) * 0.5f * Smoothstep(0.0f, land, t) *
                (1.0f - Smoothstep(land - 0.02f, land + 0.05f, t));
    }
    const long at = Frames(land, rate);
    SoundSynth::Add(b, Bass(SoundSynth::MidiHz(36), 0.5f, rate), at, 0.7f);
    for (float midi : {60.0f, 64.0f, 67.0f, 72.0f}) {
        SoundSynth::Add(b, EPiano(SoundSynth::MidiHz(midi), 1.6f, rate), at, 0.22f);
    }
    const float sparkle[][2] = {{0.00f, 84}, {0.09f, 88}, {0.18f, 91}, {0.30f, 96}};
    for (const auto& note : sparkle) {
        SoundSynth::Add(b, Mallet(SoundSynth::MidiHz(note[1]), 0.1f, rate),
                        at + Frames(note[0], rate), 0.12f);
    }
    FinishOneShot(b, rate, 0.5f, 0.01f, 0.6f);
    return b;
}

// ---- UI blips ------------------------------------------------------------------------------

Buffer ButtonClick() {
    const int rate = kHi;
    const int n = Frames(0.05f, rate);
    Buffer b(static_cast<size_t>(n));
    Noise noise(101);
    Osc osc;
    Fall pitch(0.004f, rate), body(0.008f, rate), tick(0.0008f, rate);
    for (int i = 0; i < n; ++i) {
        b[i] = osc.Next(900.0f + 900.0f * pitch.Next(), rate) * body.Next() +
               0.3f * noise.Next() * tick.Next();
    }
    FinishOneShot(b, rate, 0.35f, 0.0003f, 0.005f);
    return b;
}

// Two bright tones, the second ringing: B5 then E6.
Buffer Coin() {
    const int rate = kHi;
    const int n = Frames(0.5f, rate);
    Buffer b(static_cast<size_t>(n));
    const float split = 0.075f;
    Osc osc1, osc2;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float ph1 = osc1.phase(), ph2 = osc2.phase();
        osc1.Step(987.77f, rate);
        osc2.Step(1318.51f, rate);
        auto tone = [](float p) { return Sin(p) + 0.3f * Sin(3.0f * p) + 0.12f * Sin(5.0f * p); };
        const float e1 = std::clamp((split + 0.005f - t) / 0.005f, 0.0f, 1.0f);
        const float e2 =
            t < split ? 0.0f : std::min(1.0f, (t - split) / 0.002f) * Decay(t - split, 0.14f);
        b[i] = tone(ph1) * e1 * 0.8f + tone(ph2) * e2;
    }
    FinishOneShot(b, rate, 0.4f, 0.002f, 0.02f);
    return b;
}

// A pop-up: a quick upward sine blip.
Buffer EventPop() {
    const int rate = kHi;
    const int n = Frames(0.18f, rate);
    Buffer b(static_cast<size_t>(n));
    Osc osc;
    Fall sweep(0.03f, rate), fall(0.055f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        const float p = osc.phase();
        osc.Step(480.0f + 620.0f * (1.0f - sweep.Next()), rate);
        b[i] = (Sin(p) + 0.2f * Sin(2.0f * p)) * std::min(1.0f, t * (1.0f / 0.003f)) * fall.Next();
    }
    FinishOneShot(b, rate, 0.4f, 0.001f, 0.02f);
    return b;
}

// One key of a typewriter: the strike ringing a small metal body, then the key's return.
Buffer TypeWriter() {
    const int rate = kHi;
    const int n = Frames(0.07f, rate);
    Buffer b(static_cast<size_t>(n), 0.0f);
    Noise noise(111);
    Biquad body = Biquad::BandPass(2400, 6, rate);
    Biquad metal = Biquad::BandPass(5200, 9, rate);
    const int back = Frames(0.018f, rate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * (1.0f / static_cast<float>(rate));
        float burst = noise.Next() * Decay(t, 0.0012f);
        if (i >= back) burst += 0.4f * noise.Next() * Decay(t - 0.018f, 0.001f);
        b[i] = body.Process(burst) * 2.0f + metal.Process(burst) * 1.2f +
               0.3f * Sin(180.0f * t) * Decay(t, 0.008f);
    }
    FinishOneShot(b, rate, 0.3f, 0.0002f, 0.01f);
    return b;
}

// ---- the table -----------------------------------------------------------------------------

struct Recipe {
    const char* path;
    int rate;
    bool loop;
    Buffer (*make)();
};

Buffer WhistleShort() {
    return Whistle(0.32f, 1);
}
Buffer WhistleLong() {
    return Whistle(1.1f, 2);
}

const Recipe kRecipes[] = {
    {Sounds::kWhistleShort, kHi, false, &WhistleShort},
    {Sounds::kWhistleLong, kHi, false, &WhistleLong},
    {Sounds::kKick, kHi, false, &Kick},
    {Sounds::kPass, kHi, false, &Pass},
    {Sounds::kSlide, kHi, false, &Slide},
    {Sounds::kBallImpact, kHi, false, &BallImpact},
    {Sounds::kGoodSave, kLo, false, &GoodSave},
    {Sounds::kCrowdAmbience, kLo, true, &CrowdAmbience},
    {Sounds::kGoalCheer, kLo, false, &GoalCheer},
    {Sounds::kFinalMinutesCrowd, kLo, true, &FinalMinutesCrowd},
    {Sounds::kMenuMusic, kLo, true, &MenuMusic},
    {Sounds::kSummaryJingle, kHi, false, &SummaryJingle},
    {Sounds::kSplashIntro, kHi, false, &SplashIntro},
    {Sounds::kButtonClick, kHi, false, &ButtonClick},
    {Sounds::kCoin, kHi, false, &Coin},
    {Sounds::kEventPop, kHi, false, &EventPop},
    {Sounds::kTypeWriter, kHi, false, &TypeWriter},
};

// The calling thread runs behind the game thread and the GL's: on a machine with few cores
// the first frames come first. A load that waits for its clip leaves the core to it.
void YieldToTheGame() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

const Recipe* FindRecipe(std::string_view path) {
    for (const Recipe& r : kRecipes) {
        if (path == r.path) return &r;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& Sounds::All() {
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> v;
        for (const Recipe& r : kRecipes) v.emplace_back(r.path);
        return v;
    }();
    return all;
}

bool Sounds::IsLoop(std::string_view path) {
    const Recipe* r = FindRecipe(path);
    return r && r->loop;
}

std::shared_ptr<AudioClip> Sounds::Make(std::string_view path) {
    const Recipe* r = FindRecipe(path);
    if (!r) return nullptr;
    return std::make_shared<AudioClip>(r->path, r->rate, r->make());
}

bool Sounds::WriteAll(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    for (const Recipe& r : kRecipes) {
        const std::shared_ptr<AudioClip> clip = Make(r.path);
        const std::string name = std::string(r.path).substr(std::string_view("Sounds/").size());
        const std::string file = (std::filesystem::path(folder) / (name + ".wav")).string();
        if (!clip || !AudioWav::Write(file, *clip)) {
            if (error) *error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

void Sounds::RegisterAll(bool ahead) {
    // Made once per process: tests that clear the resources register the same clips again.
    // Each clip is made by the first load that asks for it. Ahead (a sound device is
    // there): every recipe starts now on its own thread, as they share nothing, and a load
    // waits only for its own clip. Otherwise (headless) only the clips a scene loads are
    // ever made, on the spot.
    // The recipes' shared tables exist before the jobs do, and the process waits for every
    // job before it takes anything down: a job still running at exit would read freed
    // memory.
    SoundSynth::SineTable();
    static std::vector<std::shared_future<std::shared_ptr<AudioClip>>> made;
    if (made.empty()) {
        for (const Recipe& r : kRecipes) {
            const auto how = ahead ? std::launch::async : std::launch::deferred;
            made.push_back(std::async(how, [&r, ahead] {
                               if (ahead) YieldToTheGame();
                               return Make(r.path);
                           }).share());
        }
        if (ahead) {
            std::atexit([] {
                for (auto& job : made) {
                    if (job.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
                        job.wait();
                    }
                }
            });
        }
    }
    for (size_t i = 0; i < made.size(); ++i) {
        Resources::RegisterLazy<AudioClip>(kRecipes[i].path, [job = made[i]] { return job.get(); });
    }
}

}  // namespace tl
