// AudioSource through the runtime with the null device: when isPlaying ends, loops,
// one-shots, stop on disable and destroy, volume, and sources with nothing to play on.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::TestRuntime;

// 48 kHz and 60 frames a second: every headless frame moves sound on by 800 frames.
constexpr int kPerFrame = 800;

// A flat signal makes mixer output easy to predict: wherever a voice has got to, it adds its value
// times its volume, so overlapping clips can be checked as a plain sum.
std::shared_ptr<AudioClip> Constant(float value, int frames, int rate = AudioMixer::kDefaultRate) {
    return std::make_shared<AudioClip>("constant", rate,
                                       std::vector<float>(static_cast<size_t>(frames), value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The body runs once both members are built, so the service is registered before a test
    // creates its first source.
    AudioSourceTest() { t.runtime().AddService(&audio); }

    // The returned pointer belongs to the new game object and must not be used once that object or
    // the component is destroyed. Leave the clip out for a source that plays one-shots only or has
    // nothing to play.
    AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip = nullptr) {
        GameObject* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    // What the mixer would play next, left channel.
    std::vector<float> Listen(int frames) {
        // Mix writes interleaved stereo, two floats a frame, so the left sample of frame i is at 2
        // * i.
        std::vector<float> out(2 * static_cast<size_t>(frames));
        audio.mixer().Mix(out.data(), frames);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
        return left;
    }

    AudioService audio{AudioBackend::NONE};  // outlives the runtime's objects
    TestRuntime t;
};

TEST_F(AudioSourceTest, IsPlayingEndsOnTheFrameTheClipEnds) {
    struct Case {
        int clipFrames, rate, framesPlaying;
    };
    // The expected count is the clip's length in 48 kHz frames divided by 800, rounded up: 24000
    // gives 30, 24001 gives 31, and 22050 samples at 22050 Hz become 48000, which gives 60.
    const Case cases[] = {
        {30 * kPerFrame, 48000, 30},      // exactly 30 frames of sound
        {30 * kPerFrame + 1, 48000, 31},  // one sample more needs another frame
        {22050, 22050, 60},               // one second at another rate
        {1, 48000, 1},
    };
    for (const Case& c : cases) {
        AudioSource* s = MakeSource("src", Constant(0.1f, c.clipFrames, c.rate));
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // Stopping one frame short and then stepping once more pins the end to an exact frame, so
        // ending early fails as well as ending late.
        t.Frames(c.framesPlaying - 1);
        EXPECT_TRUE(s->isPlaying()) << c.clipFrames << " at " << c.rate;
        t.Frames(1);
        EXPECT_FALSE(s->isPlaying()) << c.clipFrames << " at " << c.rate;
        EXPECT_EQ(audio.mixer().activeVoices(), 0) << "the mixer agrees";
        // Destruction takes effect at the end of a frame, so one is run to clear this source away
        // before the next case.
        GameObject::Destroy(s->gameObject());
        t.Frames(1);
    }
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysOnUntilStopped) {
    AudioSource* s = MakeSource("loop", Constant(0.2f, 1000));
    s->setLoop(true);
    s->Play();
    // 300 frames are 240000 samples, or 240 laps of the 1000-sample clip, so the time checked
    // below must have wrapped rather than kept growing.
    t.Frames(300);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->time(), 0.0f);
    EXPECT_LT(s->time(), 1000.0f / 48000.0f);
    // Loop off: it finishes the lap it is in, then ends.
    s->setLoop(false);
    // At most 1000 samples of the lap remain and two frames cover 1600, so this is enough wherever
    // the lap had got to.
    t.Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourceBusyUntilTheLastEnds) {
    const auto shot = Constant(0.25f, 10 * kPerFrame);
    AudioSource* s = MakeSource("general");
    s->PlayOneShot(shot);
    t.Frames(4);
    s->PlayOneShot(shot, 0.5f);
    t.Frames(1);
    // Both sound now: 0.25 + 0.125.
    EXPECT_NEAR(Listen(1)[0], 0.375f, 1e-6f);
    EXPECT_EQ(audio.mixer().activeVoices(), 2);
    t.Frames(5);  // the first has had its 10 frames, the second 6
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio.mixer().activeVoices(), 1);
    // The second shot began after frame 4 and lasts 10, so it ends at frame 14: still busy at 13,
    // idle one frame later.
    t.Frames(3);
    EXPECT_TRUE(s->isPlaying());
    t.Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesWhatIsPlayingAndZeroIsSilent) {
    AudioSource* s = MakeSource("vol", Constant(0.5f, 100 * kPerFrame));
    s->setVolume(0.0f);
    s->Play();
    s->PlayOneShot(Constant(0.7f, 100 * kPerFrame));
    t.Frames(1);
    for (float x : Listen(kPerFrame)) ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "silent is still playing";
    s->setVolume(0.5f);
    t.Frames(1);
    // The clip and the one-shot add up to 1.2, and the source's volume of 0.5 scales both: 0.6.
    EXPECT_NEAR(Listen(1)[0], 0.6f, 1e-6f);
    s->setVolume(7.0f);
    EXPECT_EQ(s->volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipReplacesTheOld) {
    AudioSource* s = MakeSource("restart", Constant(0.3f, 10 * kPerFrame));
    s->Play();
    t.Frames(8);
    s->Play();  // from the start again: 10 more frames
    // Without the restart only two frames of the clip would be left, so still playing after nine
    // proves it began again.
    t.Frames(9);
    EXPECT_TRUE(s->isPlaying());
    t.Frames(1);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->setClip(Constant(0.1f, 5));
    EXPECT_FALSE(s->isPlaying()) << "changing the clip stops the old one";
    // The source reports the stop at once, but the mixer is given a frame to let go of the voice.
    t.Frames(1);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectSilencesItsSources) {
    AudioSource* disabled = MakeSource("disabled", Constant(0.3f, 1000));
    AudioSource* destroyed = MakeSource("destroyed", Constant(0.3f, 1000));
    AudioSource* component = MakeSource("component", Constant(0.3f, 1000));
    for (AudioSource* s : {disabled, destroyed, component}) {
        s->setLoop(true);
        s->Play();
        // 100000 samples last 125 frames, far longer than this test runs, so a one-shot that falls
        // silent here was stopped and did not simply run out.
        s->PlayOneShot(Constant(0.1f, 100000));
    }
    t.Frames(1);
    // Three sources with a looping clip and a one-shot each.
    EXPECT_EQ(audio.mixer().activeVoices(), 6);

    disabled->gameObject()->SetActive(false);
    EXPECT_FALSE(disabled->isPlaying());
    GameObject::Destroy(destroyed->gameObject());
    // Only the component goes here; its game object stays.
    GameObject::Destroy(component);
    t.Frames(2);  // destroyed at the end of the frame, faded out in the next
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
    EXPECT_EQ(audio.playingSources(), 0u);
    for (float x : Listen(kPerFrame)) ASSERT_EQ(x, 0.0f);

    // An inactive source refuses to play, once said.
    Log::StartCapture();
    disabled->Play();
    disabled->PlayOneShot(Constant(0.1f, 10));
    EXPECT_FALSE(disabled->isPlaying());
    // Play and PlayOneShot were both refused, yet they share a single message.
    EXPECT_EQ(Log::CountOf("inactive source of 'disabled'"), 1);
    Log::StopCapture();
    disabled->gameObject()->SetActive(true);
    disabled->Play();
    EXPECT_TRUE(disabled->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    GameObject* go = GameObject::Create("auto");
    // Inactive before the component is added, so the clip and flags are in place by the time the
    // source is first enabled.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(Constant(0.1f, 1000));
    s->setLoop(true);
    s->setPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayIsSkippedWithOneLogLine) {
    AudioSource* s = MakeSource("empty");
    Log::StartCapture();
    s->Play();
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // Two Play calls log one line, while the null one-shot has a message of its own.
    EXPECT_EQ(Log::CountOf("has no clip"), 1);
    EXPECT_EQ(Log::CountOf("one-shot without a clip"), 1);
    s->setClip(std::make_shared<AudioClip>());
    s->Play();  // an empty clip: nothing starts, nothing breaks
    EXPECT_FALSE(s->isPlaying());
    Log::StopCapture();
    s->Stop();
    t.Frames(2);
}

// Uses plain TEST because the fixture would register an audio service.
TEST(AudioSourceWithoutService, PlaysNothingAndSaysSoOnce) {
    TestRuntime t;
    auto* s = GameObject::Create("lonely")->AddComponent<AudioSource>();
    s->setClip(Constant(0.5f, 100));
    Log::StartCapture();
    s->Play();
    s->PlayOneShot(s->clip());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Log::CountOf("no audio service"), 1);
    Log::StopCapture();
    t.Frames(3);
}

TEST(AudioSourceWithoutService, AServiceGoingFirstLeavesItsSourcesQuiet) {
    TestRuntime t;
    // Held by pointer so the test can destroy the service before the runtime, the reverse of the
    // fixture's order.
    auto audio = std::make_unique<AudioService>(AudioBackend::NONE);
    t.runtime().AddService(audio.get());
    auto* s = GameObject::Create("orphan")->AddComponent<AudioSource>();
    s->setClip(Constant(0.5f, 100000));
    s->Play();
    t.Frames(2);
    audio.reset();  // leaves the runtime and lets go of its sources
    EXPECT_FALSE(s->isPlaying());
    // The source outlives its service, so changing, stopping and destroying it must all work with
    // no mixer behind it.
    s->setVolume(0.5f);
    s->Stop();
    t.Frames(2);
    GameObject::Destroy(s->gameObject());
    t.Frames(1);
}

}  // namespace
}  // namespace tl
