// The synthesised clips: all made and registered, audible, finite, in range, starting and
// ending at silence (one-shots) or joining seamlessly (loops), with sensible levels.
// With TOUCHLINE_WAV_DIR set, one test also writes every clip there as a WAV to listen to.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/Sounds.h"
#include "platform/AudioMixer.h"
#include "platform/AudioWav.h"
#include "platform/Resources.h"

namespace tl {
namespace {

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// RMS of the step from each sample to the next: how much a clip moves in one sample.
float StepRms(const std::vector<float>& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const double d = s[i] - s[i - 1];
        sum += d * d;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - 1)));
}

class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::Clear();
        Sounds::RegisterAll();
    }
    static void TearDownTestSuite() { Resources::Clear(); }
    static std::shared_ptr<AudioClip> Clip(std::string_view path) {
        return Resources::Find<AudioClip>(path);
    }
};

TEST_F(SoundsTest, EveryClipIsRegisteredAudibleFiniteAndInRange) {
    ASSERT_EQ(Sounds::All().size(), 17u);
    for (std::string_view path : Sounds::All()) {
        SCOPED_TRACE(std::string(path));
        EXPECT_EQ(path.substr(0, 7), "Sounds/");
        const auto clip = Clip(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, path);
        EXPECT_TRUE(clip->sampleRate == 22050 || clip->sampleRate == 44100);
        EXPECT_GT(clip->length(), 0.03f);
        float peak = 0;
        for (float x : clip->samples) {
            ASSERT_TRUE(std::isfinite(x));
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_LE(peak, 0.85f) << "leaves headroom for the mix";
        EXPECT_GE(peak, 0.25f) << "loud enough to hear";
        EXPECT_GT(Rms(clip->samples), 0.01f);
    }
}

TEST_F(SoundsTest, OneShotsStartAndEndInSilenceLoopsJoinWithoutAJump) {
    for (std::string_view path : Sounds::All()) {
        SCOPED_TRACE(std::string(path));
        const auto& s = Clip(path)->samples;
        if (!Sounds::IsLoop(path)) {
            EXPECT_LT(std::fabs(s.front()), 1e-3f);
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
            continue;
        }
        // The seam is a step like any other in the clip, not a click.
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, 3.0f * StepRms(s)) << "seam " << seam << ", typical step " << StepRms(s);
        // And the stretch across it is no busier than the busiest stretch inside the clip.
        std::vector<float> around(s.end() - 200, s.end());
        around.insert(around.end(), s.begin(), s.begin() + 200);
        float busiest = 0;
        for (size_t at = 0; at + 400 <= s.size(); at += 200) {
            busiest = std::max(busiest,
                               StepRms(std::vector<float>(s.begin() + at, s.begin() + at + 400)));
        }
        EXPECT_LE(StepRms(around), busiest);
    }
}

TEST_F(SoundsTest, LoopsAndLengthsSuitTheirUse) {
    EXPECT_TRUE(Sounds::IsLoop(Sounds::kCrowdAmbience));
    EXPECT_TRUE(Sounds::IsLoop(Sounds::kFinalMinutesCrowd));
    EXPECT_TRUE(Sounds::IsLoop(Sounds::kMenuMusic));
    EXPECT_FALSE(Sounds::IsLoop(Sounds::kGoalCheer));
    EXPECT_FALSE(Sounds::IsLoop("Sounds/NoSuchSound"));
    const float music = Clip(Sounds::kMenuMusic)->length();
    EXPECT_GE(music, 15.0f);
    EXPECT_LE(music, 30.0f);
    EXPECT_GE(Clip(Sounds::kGoalCheer)->length(), 3.0f);
    EXPECT_LT(Clip(Sounds::kWhistleShort)->length(), Clip(Sounds::kWhistleLong)->length());
    EXPECT_LT(Clip(Sounds::kButtonClick)->length(), 0.1f);
    // The bed under the match stays below the effects played over it.
    EXPECT_LT(Rms(Clip(Sounds::kCrowdAmbience)->samples), Rms(Clip(Sounds::kGoalCheer)->samples));
    EXPECT_LT(Rms(Clip(Sounds::kPass)->samples), Rms(Clip(Sounds::kKick)->samples));
}

TEST_F(SoundsTest, ClipsAreTheSameEveryRunAndUnknownPathsMakeNothing) {
    for (std::string_view path : {Sounds::kWhistleShort, Sounds::kCrowdAmbience}) {
        EXPECT_EQ(Sounds::Make(path)->samples, Clip(path)->samples) << path;
    }
    EXPECT_EQ(Sounds::Make("Sounds/Nope"), nullptr);
    // Registering again (a test that cleared resources) reuses the clips already made.
    const auto before = Clip(Sounds::kKick);
    Resources::Clear();
    Sounds::RegisterAll();
    EXPECT_EQ(Clip(Sounds::kKick), before);
}

TEST_F(SoundsTest, ALoopMixedPastItsEndHasNoClick) {
    // Through the mixer, resampled to 48 kHz, across several laps.
    const auto clip = Clip(Sounds::kMenuMusic);
    AudioMixer m(48000);
    m.Play(clip.get(), 1.0f, true);
    const int lap = static_cast<int>(m.FramesOf(*clip));
    std::vector<float> out(2 * 4096);
    std::vector<float> seamLeft;
    m.Advance(lap - 2048);
    m.Mix(out.data(), 4096);
    for (int i = 0; i < 4096; ++i) seamLeft.push_back(out[2 * i]);
    EXPECT_LE(StepRms(seamLeft), 3.0f * StepRms(clip->samples) * 22050.0f / 48000.0f + 1e-4f);
}

TEST_F(SoundsTest, WritesWavsWhenAsked) {
    const char* dir = std::getenv("TOUCHLINE_WAV_DIR");
    if (!dir) GTEST_SKIP() << "set TOUCHLINE_WAV_DIR to a folder to listen to the clips";
    std::filesystem::create_directories(dir);
    for (std::string_view path : Sounds::All()) {
        const auto clip = Clip(path);
        const std::string file =
            (std::filesystem::path(dir) / (std::string(path.substr(7)) + ".wav")).string();
        EXPECT_TRUE(AudioWav::Write(file, *clip)) << file;
    }
    // A taste of a match: ambience with a whistle, a pass, a kick and a goal, as mixed.
    AudioMixer m(48000);
    m.Play(Clip(Sounds::kCrowdAmbience).get(), 1.0f, true);
    std::vector<float> out(2 * 48000 * 10);
    auto at = [&](float s) { return out.data() + 2 * static_cast<long>(s * 48000); };
    m.Mix(at(0.0f), 24000);
    m.Play(Clip(Sounds::kWhistleShort).get(), 1.0f, false);
    m.Mix(at(0.5f), 48000);
    m.Play(Clip(Sounds::kPass).get(), 1.0f, false);
    m.Mix(at(1.5f), 24000);
    m.Play(Clip(Sounds::kKick).get(), 1.0f, false);
    m.Mix(at(2.0f), 12000);
    m.Play(Clip(Sounds::kBallImpact).get(), 1.0f, false);
    m.Mix(at(2.25f), 36000);
    m.Play(Clip(Sounds::kGoalCheer).get(), 1.0f, false);
    m.Mix(at(3.0f), 48000 * 7);
    EXPECT_TRUE(AudioWav::Write((std::filesystem::path(dir) / "MatchTaste.wav").string(),
                                out.data(), 48000 * 10, 2, 48000));
}

}  // namespace
}  // namespace tl
