// Input: gamepad events (hand-built, no device): dead zone, ramp, d-pad, buttons, removal.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/InputEvent.h"
#include "platform/InputService.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using Span = InputScript::Span;

class InputRig {
public:
    InputRig() : handler_(input_.eventHandler()) { t_.runtime().AddService(&input_); }
    ~InputRig() { t_.runtime().RemoveService(&input_); }
    void Send(const InputEvent& e) { handler_(e.sdl()); }
    void Frames(int n) { t_.Frames(n); }
    InputService& input() { return input_; }

private:
    test::TestRuntime t_;
    InputService input_;
    std::function<void(const SDL_Event&)> handler_;
};

int16_t Raw(float fraction) {
    return static_cast<int16_t>(std::lround(fraction * 32767.0f));
}

TEST(InputGamepad, StickDeadZoneAndRamp) {
    struct Case {
        float x, y;  // stick deflection, device orientation (y down)
        float h, v;  // expected axes
    };
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0.0f, 0.0f},    {0.15f, 0.0f, 0.0f, 0.0f},  // resting drift
        {0.19f, 0.0f, 0.0f, 0.0f},   {-0.1f, 0.1f, 0.0f, 0.0f},  // radial: 0.14 from centre
        {0.575f, 0.0f, 0.5f, 0.0f},  // half-way between the dead-zone edge and 0.95
        {0.95f, 0.0f, 1.0f, 0.0f},   // saturated before the rim
        {1.0f, 0.0f, 1.0f, 0.0f},    {-1.0f, 0.0f, -1.0f, 0.0f},
        {0.0f, -1.0f, 0.0f, 1.0f},  // stick pushed away (device y -1) is Vertical +1
        {0.0f, 0.575f, 0.0f, -0.5f}, {1.0f, 1.0f, d, -d},  // the corner of a square gate: length 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.x << ", " << c.y);
        float h = 0.0f, v = 0.0f;
        {
            InputRig rig;
            rig.Send(InputEvent::PadAxis(7, GamepadAxis::LeftX, Raw(c.x)));
            rig.Send(InputEvent::PadAxis(7, GamepadAxis::LeftY, Raw(c.y)));
            rig.Frames(1);
            h = Input::GetAxis("Horizontal");
            v = Input::GetAxis("Vertical");
        }
        EXPECT_NEAR(h, c.h, 2e-4f);
        EXPECT_NEAR(v, c.v, 2e-4f);
        if (c.h == 0.0f) {
            EXPECT_EQ(h, 0.0f);  // inside the dead zone: exactly 0
        }
        if (c.v == 0.0f) {
            EXPECT_EQ(v, 0.0f);
        }
        EXPECT_LE(h * h + v * v, 1.0f + 1e-6f);

        // The script's gamepad goes through the same dead zone.
        InputRig scripted;
        scripted.input()
            .script()
            .SetGamepadAxis(GamepadAxis::LeftX, float(Raw(c.x)) / 32767.0f, Span::Frames(0))
            .SetGamepadAxis(GamepadAxis::LeftY, float(Raw(c.y)) / 32767.0f, Span::Frames(0));
        scripted.Frames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), h);
        EXPECT_EQ(Input::GetAxis("Vertical"), v);
    }
}

TEST(InputGamepad, FullNegativeRangeStaysWithinOne) {
    InputRig rig;
    rig.Send(InputEvent::PadAxis(1, GamepadAxis::LeftX, -32768));
    rig.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST(InputGamepad, ButtonsDpadAndTriggerMapToTheControls) {
    InputRig rig;
    rig.Send(InputEvent::PadButton(2, GamepadButton::A, true));
    rig.Send(InputEvent::PadButton(2, GamepadButton::DpadLeft, true));
    rig.Send(InputEvent::PadButton(2, GamepadButton::DpadUp, true));
    rig.Send(InputEvent::PadAxis(2, GamepadAxis::TriggerRight, Raw(0.4f)));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Pass"));
    EXPECT_FALSE(Input::GetButton("Sprint"));  // trigger not yet past half-way
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), std::sqrt(0.5f), 1e-6f);

    rig.Send(InputEvent::PadAxis(2, GamepadAxis::TriggerRight, Raw(0.6f)));
    rig.Send(InputEvent::PadButton(2, GamepadButton::Start, true));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Sprint"));
    EXPECT_TRUE(Input::GetButtonDown("Pause"));

    // A second pad adds up with the first; the keyboard too, within length 1.
    rig.Send(InputEvent::PadButton(9, GamepadButton::DpadRight, true));
    rig.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);

    // Unplugging pad 2 lets go of what it held.
    rig.Send(InputEvent::PadRemoved(2));
    rig.Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("Pass"));
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace tl
