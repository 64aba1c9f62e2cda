// Input: the pointer (mouse, fingers, script) and the on-screen joystick.
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/InputEvent.h"
#include "platform/InputService.h"
#include "platform/VirtualJoystick.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

using Span = InputScript::Span;

// Drives the input service with hand-built mouse and finger events and checks what game code then
// reads: pointer state, touches, the on-screen stick and the axes it feeds. Each test builds a rig
// holding a headless runtime and an input service, sends events straight to the service's handler,
// then runs a frame before reading, because queued events show up in the static Input calls only
// once a frame has begun. Positions are pixels in a 1000 x 500 window with y down, while finger
// events carry fractions of that window. The last test plays one drag twice, by mouse and by
// script, and compares the two frame by frame.
class InputRig {
public:
    // input_ is declared before handler_, so it already exists when the handler is taken from it.
    // Keep that member order.
    InputRig() : handler_(input_.eventHandler()) {
        t_.runtime().AddService(&input_);
        // Finger coordinates and normalised rectangles scale by this size: a finger at (0.15, 0.7)
        // lands on pixel (150, 350).
        input_.SetWindowSize(1000, 500);
    }
    // Members die in reverse order, so input_ goes before t_. Removing the service here keeps the
    // runtime from holding a pointer to a dead one.
    ~InputRig() { t_.runtime().RemoveService(&input_); }
    void Send(const InputEvent& e) { handler_(e.sdl()); }
    void Frames(int n) { t_.Frames(n); }
    InputService& input() { return input_; }

private:
    test::TestRuntime t_;
    InputService input_;
    std::function<void(const SDL_Event&)> handler_;
};

// The stick used below: a 200 x 200 pixel square at the bottom left, centre (150, 350),
// knob travel 100 pixels.
void PlaceStick(InputRig& rig) {
    rig.input().joystick().SetRect({50, 250, 200, 200});
}

TEST(InputJoystick, DragGivesAxesAndReleaseGivesZero) {
    InputRig rig;
    PlaceStick(rig);
    VirtualJoystick& stick = rig.input().joystick();

    rig.Send(InputEvent::MouseButton({150, 350}, true));  // on the centre
    rig.Frames(1);
    EXPECT_TRUE(stick.active());
    EXPECT_TRUE(Input::pointer().capturedByJoystick);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    struct Case {
        Vec2 at;
        float h, v;
        Vec2 knob;
    };
    // The cases share the one press above and run in order as a single drag. Past the dead zone
    // the axis is rescaled: (0.55 - 0.1) / 0.9 = 0.5. The knob shows the raw offset, so it moves 5
    // pixels even where the axis still reads 0.
    const std::vector<Case> cases = {
        {{155, 350}, 0.0f, 0.0f, {5, 0}},   // a wobble inside the dead zone
        {{205, 350}, 0.5f, 0.0f, {55, 0}},  // 0.55 of the radius, past a 0.1 dead zone
        {{250, 350}, 1.0f, 0.0f, {100, 0}},
        {{150, 250}, 0.0f, 1.0f, {0, -100}},  // up the screen is Vertical +1
        {{150, 700}, 0.0f, -1.0f, {0, 100}},  // dragged far outside: the knob stops at the rim
        {{50, 450},
         -std::sqrt(0.5f),
         -std::sqrt(0.5f),
         {-100 * std::sqrt(0.5f), 100 * std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pointer at " << c.at.x << ", " << c.at.y);
        rig.Send(InputEvent::MouseMove(c.at));
        rig.Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-5f);
        if (c.h == 0.0f) {
            EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
        }
        EXPECT_NEAR(stick.knobOffset().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(stick.knobOffset().y, c.knob.y, 1e-3f);
        EXPECT_LE(glm::length(stick.knobOffset()), stick.maxRadius() + 1e-3f);
    }

    rig.Send(InputEvent::MouseButton({50, 450}, false));
    rig.Frames(1);
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick.knobOffset(), Vec2(0.0f));
}

// Capture is decided at the press. The last move goes to (250, 350), which would read full right
// if the stick had been grabbed; at the centre the axis would be 0 either way.
TEST(InputJoystick, OnlyAPressThatStartsInsideGrabsIt) {
    InputRig rig;
    PlaceStick(rig);
    rig.Send(InputEvent::MouseButton({600, 350}, true));  // outside
    rig.Frames(1);
    rig.Send(InputEvent::MouseMove({150, 350}));  // dragged in
    rig.Frames(1);
    rig.Send(InputEvent::MouseMove({250, 350}));
    rig.Frames(1);
    EXPECT_FALSE(rig.input().joystick().active());
    EXPECT_FALSE(Input::pointer().capturedByJoystick);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(InputJoystick, NormalisedRectFloatingCentreAndHiding) {
    InputRig rig;
    VirtualJoystick& stick = rig.input().joystick();
    stick.SetRect({0.0f, 0.5f, 0.5f, 0.5f, true});  // the bottom-left quarter of 1000 x 500
    stick.SetMaxRadius(50);
    stick.SetFloating(true);
    rig.Send(InputEvent::MouseButton({100, 400}, true));
    rig.Frames(1);
    // The rectangle's own centre is (250, 375). Measured from there this press would already be
    // full left, so the zero axis below shows that the centre moved.
    EXPECT_EQ(stick.center(), Vec2(100, 400));  // the stick centres under the press
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    rig.Send(InputEvent::MouseMove({150, 400}));
    rig.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // No release is sent, so hiding the stick must itself end the drag and bring the axis back to
    // zero.
    stick.SetEnabled(false);  // the HUD hides it mid-drag
    rig.Frames(1);
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(InputJoystick, FingerSteersWhileAnotherFingerPresses) {
    InputRig rig;
    PlaceStick(rig);
    // Finger 40 on the stick, finger 41 on a button at the right.
    rig.Send(InputEvent::FingerDown(40, {0.15f, 0.7f}));  // (150, 350)
    rig.Send(InputEvent::FingerDown(41, {0.9f, 0.7f}));
    rig.Frames(1);
    rig.Send(InputEvent::FingerMove(40, {0.25f, 0.7f}));  // (250, 350): full right
    rig.Send(InputEvent::FingerUp(41, {0.9f, 0.7f}));
    rig.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The lifted finger is still listed in the frame that reports its release. The assert stops
    // the test before touches()[1] could be read out of range.
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_TRUE(Input::touches()[0].capturedByJoystick);
    EXPECT_TRUE(Input::touches()[1].clicked);
    EXPECT_EQ(Input::pointer().id, Input::touches()[0].id);  // the first finger down
    rig.Frames(1);
    EXPECT_EQ(Input::touches().size(), 1u);  // a lifted finger goes after showing its release
    rig.Send(InputEvent::FingerUp(40, {0.25f, 0.7f}));
    rig.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(InputPointer, PressDragReleaseAndClick) {
    InputRig rig;
    rig.Send(InputEvent::MouseMove({500, 250}));
    rig.Frames(1);
    EXPECT_EQ(Input::pointer().normalized, Vec2(0.5f, 0.5f));
    EXPECT_FALSE(Input::pointer().pressed);

    rig.Send(InputEvent::MouseButton({500, 250}, true));
    rig.Frames(1);
    EXPECT_TRUE(Input::pointer().pressedThisFrame);
    rig.Send(InputEvent::MouseMove({505, 258}));  // within the click slop
    rig.Frames(1);
    EXPECT_FALSE(Input::pointer().pressedThisFrame);
    // delta is the movement since the previous frame and dragDelta the movement since the press.
    // They agree here because this is the first move after it.
    EXPECT_EQ(Input::pointer().delta, Vec2(5, 8));
    EXPECT_EQ(Input::pointer().dragDelta, Vec2(5, 8));
    rig.Send(InputEvent::MouseButton({505, 258}, false));
    rig.Frames(1);
    EXPECT_TRUE(Input::pointer().releasedThisFrame);
    EXPECT_TRUE(Input::pointer().clicked);
    rig.Frames(1);
    EXPECT_FALSE(Input::pointer().releasedThisFrame);
    EXPECT_FALSE(Input::pointer().clicked);
    EXPECT_EQ(Input::pointer().dragDelta, Vec2(0.0f));

    // A real drag is not a click.
    rig.Send(InputEvent::MouseButton({100, 100}, true));
    // Press and move arrive before the same frame, yet pressPosition must keep the point of the
    // press, not the latest position.
    rig.Send(InputEvent::MouseMove({180, 100}));
    rig.Frames(1);
    EXPECT_EQ(Input::pointer().pressPosition, Vec2(100, 100));
    EXPECT_EQ(Input::pointer().dragDelta, Vec2(80, 0));
    rig.Send(InputEvent::MouseButton({180, 100}, false));
    rig.Frames(1);
    EXPECT_TRUE(Input::pointer().releasedThisFrame);
    EXPECT_FALSE(Input::pointer().clicked);

    rig.Send(InputEvent::MouseWheel(2));
    rig.Frames(1);
    EXPECT_EQ(Input::pointer().scroll, 2.0f);
    rig.Frames(1);
    EXPECT_EQ(Input::pointer().scroll, 0.0f);
}

// Packs one frame into a line of text so that two runs compare with a readable diff. Default
// stream precision rounds to six significant digits, which hides tiny float differences.
std::string DescribePointer(const VirtualJoystick& stick) {
    const PointerState& p = Input::pointer();
    std::ostringstream out;
    out << p.position.x << ',' << p.position.y << (p.pressed ? " down" : " up")
        << (p.pressedThisFrame ? " +" : "") << (p.releasedThisFrame ? " -" : "")
        << (p.clicked ? " click" : "") << " drag " << p.dragDelta.x << ',' << p.dragDelta.y
        << " H=" << Input::GetAxis("Horizontal") << " V=" << Input::GetAxis("Vertical") << " knob "
        << stick.knobOffset().x << ',' << stick.knobOffset().y;
    return out.str();
}

TEST(InputPointer, ScriptedDragMatchesMouseEvents) {
    // Press on the stick's centre, drag 80 px right and 40 up over 5 frames, release.
    std::vector<std::string> byMouse, byScript;
    {
        InputRig rig;
        PlaceStick(rig);
        // Two idle frames put the press in frame 2, where the script's span starts.
        rig.Frames(2);
        for (int i = 0; i < 5; ++i) {
            // Five positions make four steps of (20, -10), from (150, 350) to (230, 310), so the
            // last held frame is already at the end point.
            const Vec2 at(150.0f + 20.0f * float(i), 350.0f - 10.0f * float(i));
            rig.Send(i == 0 ? InputEvent::MouseButton(at, true) : InputEvent::MouseMove(at));
            rig.Frames(1);
            byMouse.push_back(DescribePointer(rig.input().joystick()));
        }
        rig.Send(InputEvent::MouseButton({230, 310}, false));
        for (int i = 0; i < 2; ++i) {
            rig.Frames(1);
            byMouse.push_back(DescribePointer(rig.input().joystick()));
        }
    }
    {
        InputRig rig;
        PlaceStick(rig);
        // The span covers both end points, and the release falls in the frame after it, as with
        // the mouse above.
        rig.input().script().DragPointer({150, 350}, {230, 310}, Span::Frames(2, 5));
        rig.Frames(2);
        for (int i = 0; i < 7; ++i) {
            rig.Frames(1);
            byScript.push_back(DescribePointer(rig.input().joystick()));
        }
    }
    EXPECT_EQ(byMouse, byScript);
    // Offset (80, -40) is 0.894 of the radius. Past the dead zone that gives 0.883, and its
    // horizontal share is about 0.79.
    EXPECT_NE(byMouse[4].find("H=0.7"), std::string::npos) << byMouse[4];
    EXPECT_NE(byMouse[5].find(" -"), std::string::npos) << byMouse[5];
}

}  // namespace
}  // namespace tl
