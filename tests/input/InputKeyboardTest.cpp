// Input: keyboard and script paths, axes, edges, frame stability and focus loss.
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputEvent.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using test::TestRuntime;
using Span = InputScript::Span;

// A headless runtime with the input service plugged in first, as the game does.
class InputRig {
public:
    InputRig() : handler_(input_.eventHandler()) { t_.runtime().AddService(&input_); }
    ~InputRig() { t_.runtime().RemoveService(&input_); }

    void Send(const InputEvent& e) { handler_(e.sdl()); }
    void Frames(int n) { t_.Frames(n); }
    InputService& input() { return input_; }

private:
    TestRuntime t_;
    InputService input_;
    std::function<void(const SDL_Event&)> handler_;
};

// What game code sees in one frame, as one line, so two runs compare with a readable diff.
std::string Describe() {
    std::ostringstream out;
    out << "H=" << Input::GetAxis("Horizontal") << " V=" << Input::GetAxis("Vertical");
    for (int b = 0; b < kVirtualButtonCount; ++b) {
        const auto vb = static_cast<VirtualButton>(b);
        if (Input::GetButton(vb)) out << ' ' << VirtualButtonName(vb);
        if (Input::GetButtonDown(vb)) out << " +" << VirtualButtonName(vb);
        if (Input::GetButtonUp(vb)) out << " -" << VirtualButtonName(vb);
    }
    for (int k = 1; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (Input::GetKey(key)) out << " [" << KeyName(key) << ']';
        if (Input::GetKeyDown(key)) out << " [+" << KeyName(key) << ']';
        if (Input::GetKeyUp(key)) out << " [-" << KeyName(key) << ']';
    }
    return out.str();
}

// Samples the input in Update, as the ball does, and checks it still holds in LateUpdate.
class Sampler : public Component {
public:
    explicit Sampler(std::vector<std::string>* out) : out_(out) {}
    void Update() override { out_->push_back(Describe()); }
    void LateUpdate() override { EXPECT_EQ(out_->back(), Describe()) << "changed within a frame"; }

private:
    std::vector<std::string>* out_;
};

// One key going down or up just before a frame begins.
struct KeyEdge {
    int frame;
    Key key;
    bool down;
};

std::vector<std::string> RunWithEvents(const std::vector<KeyEdge>& edges, int frames) {
    InputRig rig;
    std::vector<std::string> seen;
    GameObject::Create("sampler")->AddComponent<Sampler>(&seen);
    for (int f = 0; f < frames; ++f) {
        for (const KeyEdge& e : edges) {
            if (e.frame == f)
                rig.Send(e.down ? InputEvent::KeyDown(e.key) : InputEvent::KeyUp(e.key));
        }
        rig.Frames(1);
    }
    return seen;
}

// The same timeline as script steps: a key held from its down frame to its up frame, and a
// press and release before the same frame as a one-frame hold.
std::vector<std::string> RunWithScript(const std::vector<KeyEdge>& edges, int frames) {
    InputRig rig;
    std::vector<std::string> seen;
    GameObject::Create("sampler")->AddComponent<Sampler>(&seen);
    InputScript script;
    std::map<Key, int> downAt;
    for (const KeyEdge& e : edges) {
        if (e.down) {
            downAt[e.key] = e.frame;
        } else {
            const int from = downAt.at(e.key);
            script.HoldKey(e.key, Span::Frames(from, std::max(1, e.frame - from)));
            downAt.erase(e.key);
        }
    }
    for (const auto& [key, from] : downAt) script.HoldKey(key, Span::Frames(from, frames));
    rig.input().Play(script);
    rig.Frames(frames);
    return seen;
}

TEST(InputKeyboard, ScriptedKeysMatchKeyEventsFrameByFrame) {
    const std::vector<KeyEdge> timeline = {
        {1, Key::Right, true},    {3, Key::Up, true},          {5, Key::Left, true},
        {6, Key::Right, false},   {7, Key::Z, true},           {7, Key::Z, false},  // a tap
        {8, Key::X, true},        {8, Key::LeftShift, true},   {10, Key::Up, false},
        {11, Key::Left, false},   {11, Key::X, false},         {12, Key::Escape, true},
        {13, Key::Escape, false}, {13, Key::LeftShift, false}, {14, Key::Q, true},
        {15, Key::Q, false},      {16, Key::S, true},          {16, Key::D, true},
    };
    const int frames = 20;
    const std::vector<std::string> byEvents = RunWithEvents(timeline, frames);
    const std::vector<std::string> byScript = RunWithScript(timeline, frames);
    ASSERT_EQ(byEvents.size(), static_cast<size_t>(frames));
    EXPECT_EQ(byEvents, byScript);
    // Spot checks that the run did something worth comparing.
    EXPECT_EQ(byEvents[0], "H=0 V=0");
    EXPECT_EQ(byEvents[1], "H=1 V=0 [Right] [+Right]");
    EXPECT_NE(byEvents[7].find("+Pass"), std::string::npos);
    EXPECT_NE(byEvents[8].find("-Pass"), std::string::npos);
}

TEST(InputKeyboard, AxesFromKeys) {
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<Key> held;
        float h, v;
    };
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.0f},
        {{Key::Right}, 1.0f, 0.0f},
        {{Key::A}, -1.0f, 0.0f},
        {{Key::W}, 0.0f, 1.0f},
        {{Key::Down}, 0.0f, -1.0f},
        {{Key::Left, Key::Right}, 0.0f, 0.0f},  // opposing keys cancel
        {{Key::W, Key::S}, 0.0f, 0.0f},
        {{Key::Up, Key::Right}, d, d},  // diagonal: length 1, not 1.41
        {{Key::Down, Key::A}, -d, -d},
        {{Key::Right, Key::D}, 1.0f, 0.0f},  // two keys one way: still 1
        {{Key::Left, Key::Right, Key::Up}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        InputRig rig;
        for (Key k : c.held) rig.Send(InputEvent::KeyDown(k));
        rig.Frames(1);
        const float h = Input::GetAxis("Horizontal");
        const float v = Input::GetAxis("Vertical");
        SCOPED_TRACE(::testing::Message()
                     << "keys held: " << c.held.size() << " h=" << h << " v=" << v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_LE(h * h + v * v, 1.0f + 1e-6f);
        // Released: exactly zero, not "nearly".
        for (Key k : c.held) rig.Send(InputEvent::KeyUp(k));
        rig.Frames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

TEST(InputKeyboard, DownAndUpEdgesLastOneFrame) {
    InputRig rig;
    rig.Send(InputEvent::KeyDown(Key::Z));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::Z));
    EXPECT_TRUE(Input::GetKeyDown(Key::Z));
    EXPECT_TRUE(Input::GetButtonDown("Pass"));

    rig.Send(InputEvent::KeyDown(Key::Z, /*repeat=*/true));  // the OS's auto-repeat
    rig.Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::Z));
    EXPECT_FALSE(Input::GetKeyDown(Key::Z));
    EXPECT_TRUE(Input::GetButton("Pass"));
    EXPECT_FALSE(Input::GetButtonDown("Pass"));

    rig.Send(InputEvent::KeyUp(Key::Z));
    rig.Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::Z));
    EXPECT_TRUE(Input::GetKeyUp(Key::Z));
    EXPECT_TRUE(Input::GetButtonUp("Pass"));

    rig.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Z));
    EXPECT_FALSE(Input::GetButtonUp("Pass"));

    // A tap shorter than a frame: down in one frame, up in the next, never lost.
    rig.Send(InputEvent::KeyDown(Key::Q));
    rig.Send(InputEvent::KeyUp(Key::Q));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Q));
    EXPECT_FALSE(Input::GetKeyUp(Key::Q));
    rig.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));
    EXPECT_TRUE(Input::GetKeyUp(Key::Q));
}

// Events that arrive in the middle of a frame (a handler called from game code here) wait
// for the next frame: Update and LateUpdate read the same values.
class MidFrameSender : public Component {
public:
    explicit MidFrameSender(InputRig* rig) : rig_(rig) {}
    void Update() override {
        seenInUpdate = Input::GetKey(Key::Right);
        rig_->Send(InputEvent::KeyDown(Key::Right));
    }
    void LateUpdate() override { seenInLateUpdate = Input::GetKey(Key::Right); }
    bool seenInUpdate = true;
    bool seenInLateUpdate = true;

private:
    InputRig* rig_;
};

TEST(InputKeyboard, ValuesHoldStillForTheWholeFrame) {
    InputRig rig;
    auto* sender = GameObject::Create("sender")->AddComponent<MidFrameSender>(&rig);
    rig.Frames(1);
    EXPECT_FALSE(sender->seenInUpdate);
    EXPECT_FALSE(sender->seenInLateUpdate);
    rig.Frames(1);
    EXPECT_TRUE(sender->seenInUpdate);
    EXPECT_TRUE(Input::GetKeyDown(Key::Right));
}

TEST(InputKeyboard, FocusLossReleasesEverythingQuietly) {
    InputRig rig;
    rig.input().SetWindowSize(800, 600);
    rig.Send(InputEvent::KeyDown(Key::Right));
    rig.Send(InputEvent::KeyDown(Key::X));
    rig.Send(InputEvent::PadAxis(3, GamepadAxis::LeftY, -32767));
    rig.Send(InputEvent::PadButton(3, GamepadButton::A, true));
    rig.Send(InputEvent::MouseButton({10, 10}, true));
    rig.input().script().HoldButton("Sprint", Span::Frames(0, 100));
    rig.Frames(2);
    ASSERT_TRUE(Input::GetKey(Key::Right));
    ASSERT_TRUE(Input::GetButton("Shoot"));
    ASSERT_TRUE(Input::GetButton("Pass"));
    ASSERT_TRUE(Input::pointer().pressed);
    ASSERT_GT(Input::GetAxis("Vertical"), 0.0f);

    rig.Send(InputEvent::FocusLost());
    rig.Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::Right));
    EXPECT_FALSE(Input::GetKey(Key::X));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_FALSE(Input::GetButton("Pass"));
    // Quiet: a window that loses focus must not shoot or click.
    EXPECT_FALSE(Input::GetKeyUp(Key::X));
    EXPECT_FALSE(Input::GetButtonUp("Shoot"));
    EXPECT_FALSE(Input::pointer().pressed);
    EXPECT_FALSE(Input::pointer().releasedThisFrame);
    EXPECT_FALSE(Input::pointer().clicked);
    EXPECT_TRUE(Input::pointer().cancelled);
    // The script is not a device: it keeps playing.
    EXPECT_TRUE(Input::GetButton("Sprint"));

    rig.Send(InputEvent::FocusGained());
    rig.Send(InputEvent::KeyDown(Key::Left));
    rig.Frames(1);
    EXPECT_FALSE(Input::pointer().cancelled);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST(InputScript, SecondsSpansStartInTheFirstFrameAtOrAfterTheirTime) {
    InputRig rig;
    InputScript script;
    script
        .HoldKey(Key::Z, Span::Seconds(0.5))       // a tap at 0.5 s
        .HoldKey(Key::X, Span::Seconds(1.0, 0.5))  // held from 1 s for half a second
        .HoldKey(Key::R, Span::Frames(3, 2));
    rig.input().Play(script);
    std::vector<int> zDown, xHeld, rHeld;
    for (int f = 0; f < 120; ++f) {
        rig.Frames(1);
        if (Input::GetKeyDown(Key::Z)) zDown.push_back(f);
        if (Input::GetKey(Key::X)) xHeld.push_back(f);
        if (Input::GetKey(Key::R)) rHeld.push_back(f);
    }
    EXPECT_EQ(zDown, std::vector<int>{30});
    ASSERT_EQ(xHeld.size(), 30u);
    EXPECT_EQ(xHeld.front(), 60);
    EXPECT_EQ(xHeld.back(), 89);
    EXPECT_EQ(rHeld, (std::vector<int>{3, 4}));
    EXPECT_TRUE(rig.input().script().finished());  // finished steps are dropped
}

TEST(InputScript, VirtualLevelSetsButtonsAndAxesOnly) {
    InputRig rig;
    rig.Send(InputEvent::KeyDown(Key::Left));
    rig.input()
        .script()
        .HoldButton("Shoot", Span::Frames(0, 3))
        .SetAxis("Vertical", 1.0f, Span::Frames(0, 3));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButton("Shoot"));
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    EXPECT_FALSE(Input::GetKey(Key::X));  // no key was pressed, only the button
    // The set axis replaces the devices' value of that axis; the pair stays within length 1.
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    EXPECT_NEAR(h, -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(v, std::sqrt(0.5f), 1e-6f);
    rig.Frames(3);
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST(InputScript, StepsAddedWhilePlayingActNextFrame) {
    InputRig rig;
    rig.Frames(5);
    InputScript& script = rig.input().script();
    EXPECT_EQ(script.frame(), 5);
    script.HoldButton(VirtualButton::Pass, script.FromNow(2));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Pass"));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButton("Pass"));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Pass"));
}

TEST(InputNames, UnknownNamesReadIdleAndAreLoggedOnce) {
    InputRig rig;
    rig.Send(InputEvent::KeyDown(Key::Z));
    rig.input().script().HoldButton("Kick", Span::Frames(0, 5));
    rig.Frames(1);
    Log::StartCapture();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("pass"));  // names are case-sensitive
        EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);
    }
    EXPECT_EQ(Log::CountOf("no button named 'pass'"), 1);
    EXPECT_EQ(Log::CountOf("no axis named 'horizontal'"), 1);
    Log::StopCapture();
    EXPECT_TRUE(Input::GetButton("Pass"));
}

TEST(InputNames, NoServiceReadsIdle) {
    TestRuntime t;
    Log::StartCapture();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetKey(Key::Z));
    EXPECT_FALSE(Input::pointer().pressed);
    EXPECT_EQ(Input::joystick(), nullptr);
    EXPECT_EQ(Log::CountOf("no input service"), 1);
    Log::StopCapture();
}

}  // namespace
}  // namespace tl
