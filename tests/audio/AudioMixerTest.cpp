// AudioMixer: sums, ends, loops, overlaps, glides, the limiter, resampling, headless
// advance against rendering, the voice limit, and the game thread feeding a mixing thread.
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

namespace tl {
namespace {

// Plays short synthetic clips through AudioMixer and compares the output, frame by frame, with
// values computed in the test. Clips are passed by address, so each must stay alive while a voice
// is mixing it. Play returns an id that SetVolume, SetLoop and Stop take, and voices move on only
// when Mix or Advance is called. Render wraps Mix for the single-threaded tests, while the last
// test mixes on a second thread as a sound device would.
constexpr int kRate = 48000;

// With equal samples throughout, the output shows gains and sums directly, whatever the position
// in the clip.
AudioClip Constant(float value, int frames, int rate = kRate) {
    return AudioClip("constant", rate, std::vector<float>(static_cast<size_t>(frames), value));
}

// Each sample differs from its neighbours, so a voice at the wrong position gives a wrong value:
// in a ramp of 100, sample 50 is 0.2. Values stay below 0.4, so two overlapping ramps stay below
// 0.8.
AudioClip Ramp(int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = 0.4f * static_cast<float>(i) / frames;
    return AudioClip("ramp", rate, std::move(s));
}

// Renders `frames` frames and returns the left channel, checking right equals left.
std::vector<float> Render(AudioMixer& m, int frames) {
    // Two floats per frame, left and right in turn. The fill value is far outside the audio range,
    // so a frame that Mix left unwritten stands out.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
    m.Mix(out.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono must be centred, frame " << i;
        left[i] = out[2 * i];
    }
    return left;
}

TEST(AudioMixer, TwoSourcesSumAtTheirVolumesAndEachStopsAtItsEnd) {
    AudioMixer m(kRate);
    const AudioClip a = Constant(0.5f, 480);
    const AudioClip b = Constant(0.25f, 960);
    m.Play(&a, 0.6f, false);
    m.Play(&b, 0.4f, false);
    const std::vector<float> out = Render(m, 1200);
    for (int i = 0; i < 1200; ++i) {
        // The voices give 0.5 * 0.6 = 0.3 and 0.25 * 0.4 = 0.1, so the sum is 0.4 up to frame 480,
        // then 0.1 up to 960, then silence.
        const float want = (i < 480 ? 0.3f : 0.0f) + (i < 960 ? 0.1f : 0.0f);
        ASSERT_NEAR(out[i], want, 1e-6f) << "frame " << i;
    }
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, ALoopingVoiceKeepsGoingAndRepeatsItsClip) {
    AudioMixer m(kRate);
    const AudioClip r = Ramp(100);
    m.Play(&r, 1.0f, true);
    std::vector<float> out;
    for (int block = 0; block < 10; ++block) {
        // The first block ends 33 samples into the fourth repeat, and the next must continue from
        // there. The clip therefore wraps within blocks and its position carries over between
        // them.
        const std::vector<float> part = Render(m, 333);  // blocks that do not divide the clip
        out.insert(out.end(), part.begin(), part.end());
    }
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        ASSERT_FLOAT_EQ(out[i], r.samples[i % 100]) << "frame " << i;
    }
    EXPECT_EQ(m.activeVoices(), 1);
}

TEST(AudioMixer, OverlappingPlaysOfOneClipAdd) {
    AudioMixer m(kRate);
    const AudioClip r = Ramp(200);
    m.Play(&r, 1.0f, false);
    // The output is dropped; the call only moves the first voice on to frame 50.
    Render(m, 50);
    m.Play(&r, 1.0f, false);
    const std::vector<float> out = Render(m, 250);
    for (int i = 0; i < 250; ++i) {
        // The first voice has 150 frames left and the second all 200, so the last 50 frames are
        // silent.
        const float first = i + 50 < 200 ? r.samples[i + 50] : 0.0f;
        const float second = i < 200 ? r.samples[i] : 0.0f;
        ASSERT_NEAR(out[i], first + second, 1e-6f) << "frame " << i;
    }
}

TEST(AudioMixer, VolumeZeroIsSilent) {
    AudioMixer m(kRate);
    const AudioClip c = Constant(0.9f, 1000);
    m.Play(&c, 0.0f, true);
    for (float x : Render(m, 2000)) ASSERT_EQ(x, 0.0f);
}

TEST(AudioMixer, StopAndVolumeChangesGlideInsteadOfClicking) {
    AudioMixer m(kRate);
    const AudioClip c = Constant(0.5f, kRate);
    const uint32_t v = m.Play(&c, 1.0f, true);
    // The voice is already sounding when its volume changes, so there is a level to glide from.
    Render(m, 100);
    m.SetVolume(v, 0.5f);
    const int ramp = static_cast<int>(AudioMixer::kRampSeconds * kRate);
    std::vector<float> out = Render(m, 2 * ramp);
    for (int i = 1; i < 2 * ramp; ++i) {
        ASSERT_LE(out[i], out[i - 1] + 1e-7f);                // only ever down
        // An even glide from 0.5 to 0.25 takes steps of 0.25 / ramp; the limit allows twice that,
        // but not a jump.
        ASSERT_LE(out[i - 1] - out[i], 0.5f / ramp + 1e-6f);  // in small steps
    }
    EXPECT_NEAR(out.back(), 0.25f, 1e-6f);

    m.Stop(v);
    out = Render(m, 2 * ramp);
    EXPECT_GT(out[0], 0.2f);  // not cut dead
    // The fade must be over within one ramp length, after which the output is exactly zero and the
    // voice is released.
    for (int i = ramp; i < 2 * ramp; ++i) ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, StopAllSilencesEveryVoice) {
    AudioMixer m(kRate);
    const AudioClip c = Constant(0.2f, 1000);
    for (int i = 0; i < 5; ++i) m.Play(&c, 1.0f, true);
    Render(m, 10);
    m.StopAll();
    // A tenth of a second leaves time for the fades to end before silence is required.
    Render(m, kRate / 10);
    EXPECT_EQ(m.activeVoices(), 0);
    for (float x : Render(m, 100)) ASSERT_EQ(x, 0.0f);
}

TEST(AudioMixer, LimiterPassesQuietSumsAndKeepsLoudOnesBelowOne) {
    // Up to and including the knee, values pass through unchanged, so quiet mixes are not
    // coloured.
    for (float x : {0.0f, 0.1f, -0.5f, AudioMixer::kLimiterKnee}) {
        EXPECT_EQ(AudioMixer::SoftLimit(x), x);
    }
    float last = AudioMixer::kLimiterKnee;
    for (float x = 0.81f; x < 1000.0f; x *= 1.1f) {
        const float y = AudioMixer::SoftLimit(x);
        // The strict rise is asked for only below 2. Further up the curve flattens towards the
        // ceiling, where neighbouring results may be the same float.
        if (x < 2.0f) {
            EXPECT_GT(y, last) << x;  // still rises: louder stays louder
        }
        EXPECT_GE(y, last) << x;
        EXPECT_LE(y, AudioMixer::kLimiterCeiling) << x;
        EXPECT_EQ(AudioMixer::SoftLimit(-x), -y);
        last = y;
    }
    // A NaN sample becomes silence instead of reaching the output.
    EXPECT_EQ(AudioMixer::SoftLimit(std::nanf("")), 0.0f);

    AudioMixer m(kRate);
    const AudioClip c = Constant(0.9f, 1000);
    for (int i = 0; i < 4; ++i) m.Play(&c, 1.0f, false);  // 3.6 before the limiter
    for (float x : Render(m, 1000)) {
        ASSERT_LE(x, AudioMixer::kLimiterCeiling);
        // The limiter must hold the sum near full level, not just push it down somewhere below the
        // ceiling.
        ASSERT_GT(x, 0.95f);
    }
}

TEST(AudioMixer, ClipsAtOtherRatesAreResampledToLastTheSameTime) {
    AudioMixer m(kRate);
    // 240 samples at 24 kHz last 10 ms, which is 480 frames at 48 kHz; the 441 samples at 44.1 kHz
    // below last just as long.
    const AudioClip c = Ramp(24000 / 100, 24000);  // 10 ms at 24 kHz
    EXPECT_EQ(m.FramesOf(c), 480);
    EXPECT_EQ(m.FramesOf(Constant(1.0f, 441, 44100)), 480);
    m.Play(&c, 1.0f, false);
    const std::vector<float> out = Render(m, 600);
    // Each output frame moves half a sample through the clip, so even frames fall on samples.
    // Frame 3 lies at 1.5, the mean of samples 1 and 2.
    for (int i = 0; i < 480; i += 2) ASSERT_FLOAT_EQ(out[i], c.samples[i / 2]);  // on the samples
    EXPECT_NEAR(out[3], 0.5f * (c.samples[1] + c.samples[2]), 1e-6f);            // between them
    // Frame 479 lies at 239.5, past the last sample, and must still sound.
    EXPECT_NE(out[479], 0.0f);
    for (int i = 480; i < 600; ++i) ASSERT_EQ(out[i], 0.0f);
}

TEST(AudioMixer, AdvancingMovesVoicesExactlyAsRenderingDoes) {
    const AudioClip once = Ramp(1000);
    // At 22050 Hz the 300 samples last about 653 output frames, so the first 700 frames already
    // include a wrap at a fractional position.
    const AudioClip loop = Ramp(300, 22050);
    AudioMixer rendered(kRate), advanced(kRate);
    for (AudioMixer* m : {&rendered, &advanced}) {
        m->Play(&once, 0.7f, false);
        const uint32_t v = m->Play(&loop, 1.0f, true);
        // Starts a volume glide as well, so advancing has to move gains along and not only
        // positions.
        m->SetVolume(v, 0.3f);
    }
    std::vector<float> scratch(2 * 700);
    rendered.Mix(scratch.data(), 700);
    advanced.Advance(700);
    EXPECT_EQ(rendered.activeVoices(), advanced.activeVoices());
    // Exact equality means that skipping must leave the same position and gain as mixing.
    // Rendering moves both mixers by 500, so they stay in step for the second round.
    EXPECT_EQ(Render(rendered, 500), Render(advanced, 500));
    rendered.Mix(scratch.data(), 700);
    advanced.Advance(700);
    EXPECT_EQ(rendered.activeVoices(), 1);
    EXPECT_EQ(advanced.activeVoices(), 1);
    EXPECT_EQ(Render(rendered, 500), Render(advanced, 500));
}

TEST(AudioMixer, LoopOffLetsAVoiceRunToTheEndOfItsClip) {
    AudioMixer m(kRate);
    const AudioClip c = Constant(0.5f, 100);
    const uint32_t v = m.Play(&c, 1.0f, true);
    Render(m, 250);
    m.SetLoop(v, false);
    const std::vector<float> out = Render(m, 100);
    // After 250 frames the 100-sample loop is halfway through, so 50 frames remain once looping is
    // off.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(out[i], i < 50 ? 0.5f : 0.0f) << i;
}

TEST(AudioMixer, MoreVoicesThanItHoldsAreDroppedAndCounted) {
    AudioMixer m(kRate);
    const AudioClip c = Constant(0.001f, 1000);
    for (int i = 0; i < AudioMixer::kMaxVoices + 3; ++i) m.Play(&c, 1.0f, false);
    // An id of 0 means that nothing was started. Neither this call nor the empty clip counts as a
    // dropped voice: the total below stays at 3.
    EXPECT_EQ(m.Play(nullptr, 1.0f, false), 0u);
    const AudioClip empty;
    EXPECT_EQ(m.Play(&empty, 1.0f, false), 0u) << "an empty clip starts nothing";
    Render(m, 10);
    EXPECT_EQ(m.activeVoices(), AudioMixer::kMaxVoices);
    EXPECT_EQ(m.droppedVoices(), 3u);
}

TEST(AudioMixer, TheGameThreadFeedsAMixingThreadSafely) {
    AudioMixer m(kRate);
    const AudioClip c = Ramp(500);
    std::atomic<bool> done{false};
    std::atomic<long> buffers{0};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) {
            m.Mix(out.data(), 256);
            for (float x : out) {
                // Written as a negated comparison so that NaN, which compares false with
                // everything, also ends the run.
                if (!(std::fabs(x) < 1.0f)) std::abort();
            }
            buffers.fetch_add(1);
        }
    });
    std::vector<uint32_t> live;
    for (int i = 0; i < 20000; ++i) {
        // Even values of i start loops and odd ones one-shots. A one-shot may have ended while its
        // id is still in the list, so later calls also reach the mixer with ids of finished
        // voices.
        if (i % 3 == 0) live.push_back(m.Play(&c, 0.2f, i % 2 == 0));
        if (i % 5 == 0 && !live.empty())
            m.SetVolume(live[static_cast<size_t>(i) % live.size()], 0.1f);
        if (i % 7 == 0 && !live.empty()) {
            m.Stop(live.back());
            live.pop_back();
        }
    }
    m.StopAll();
    while (buffers.load() < 50) std::this_thread::yield();
    // Set only after at least 50 buffers have been mixed. The join then ensures that the final Mix
    // below does not run beside the other thread.
    done = true;
    device.join();
    std::vector<float> out(2 * kRate / 10);
    m.Mix(out.data(), kRate / 10);  // whatever was queued last has landed by now
    EXPECT_EQ(m.activeVoices(), 0);
}

}  // namespace
}  // namespace tl
