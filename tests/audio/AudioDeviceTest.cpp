// The SDL device and its fall-back: no sound output means one log line and a silent,
// working game; a device that opens (SDL's dummy driver) plays sources on its own thread.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::TestRuntime;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::shared_ptr<AudioClip> Tone(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[i] = 0.2f * static_cast<float>((i % 100) - 50) / 50.0f;
    return std::make_shared<AudioClip>("tone", 48000, std::move(s));
}

// Plays a loop and a one-shot for a while, then destroys the object mid-sound.
void PlayAndDestroy(TestRuntime& t, AudioService& audio) {
    t.runtime().AddService(&audio);
    GameObject* go = GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(Tone(4800));
    s->setLoop(true);
    s->Play();
    s->PlayOneShot(Tone(2400));
    t.Frames(20);
    EXPECT_TRUE(s->isPlaying());
    GameObject::Destroy(go);
    t.Frames(2);
    EXPECT_EQ(audio.playingSources(), 0u);
    t.runtime().RemoveService(&audio);
}

TEST(AudioDevice, NoSoundOutputFallsBackToSilenceWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-driver");
    TestRuntime t;
    Log::StartCapture();
    AudioService audio(AudioBackend::SDL);
    EXPECT_EQ(Log::CountOf("runs silent"), 1);
    EXPECT_EQ(Log::CountOf("audio:"), 1);
    Log::StopCapture();
    EXPECT_FALSE(audio.audible());
    EXPECT_EQ(audio.deviceName(), "null");
    PlayAndDestroy(t, audio);
}

TEST(AudioDevice, HeadlessRunsNeverTouchTheSoundCard) {
    TestRuntime t;
    Log::StartCapture();
    AudioService audio(AudioBackend::NONE);
    EXPECT_EQ(Log::CountOf("audio"), 0);
    Log::StopCapture();
    EXPECT_FALSE(audio.audible());
    PlayAndDestroy(t, audio);
}

TEST(AudioDevice, AnOpenDevicePullsTheMixOnItsOwnThread) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TestRuntime t;
    auto audio = std::make_unique<AudioService>(AudioBackend::SDL);
    if (!audio->audible()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_GT(audio->sampleRate(), 0);
    EXPECT_NE(audio->deviceName().find("dummy"), std::string::npos);
    PlayAndDestroy(t, *audio);
    // The game thread never mixes on a real device; SDL's thread does. A generous wait for
    // its first buffers: this checks that it happens, not how fast.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->mixer().framesMixed() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(audio->mixer().framesMixed(), 0u);
    audio.reset();  // closes the device while sources may still be queued
}

TEST(AudioDevice, ServicesCanComeAndGoInOneRun) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    for (int round = 0; round < 3; ++round) {
        TestRuntime t;
        AudioService audio(AudioBackend::SDL);
        PlayAndDestroy(t, audio);
    }
}

}  // namespace
}  // namespace tl
