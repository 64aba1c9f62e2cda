// InputScript: input written in advance, frame by frame, for tests and the autopilot. The
// input service plays it at the start of every frame into the same state the devices
// feed, so the game cannot tell a script from a player.
//
// Two levels:
//   raw      keys, gamepad buttons and axes, the pointer: merged with the devices before
//            the bindings, so they go through the same dead zones, mapping and edges
//            (a scripted Right arrow is a Right arrow: GetKey(Key::Right) and the axis);
//   virtual  buttons and axes by name: merged after the bindings (a held "Shoot" is
//            GetButton("Shoot") only; a set axis replaces the devices' value of that axis).
//
// Frames count from the first frame the script plays (frame 0). Seconds are real time
// from the start of that frame: frame k starts at the sum of the frame times before it.
// Every step lasts at least one frame. Steps can be added while the script plays (the
// autopilot adds the next frame's input as it goes); finished steps are dropped.
#pragma once

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "platform/InputTypes.h"

namespace tl {

class InputScript {
public:
    // When a step acts.
    struct Span {
        static Span Frames(long first, long count = 1) {
            return {false, double(first), double(count)};
        }
        // From the first frame that starts at or after `from`, for `length` seconds.
        static Span Seconds(double from, double length = 0.0) { return {true, from, length}; }
        bool seconds = false;
        double start = 0.0;
        double length = 1.0;
    };

    // ---- raw level ----------------------------------------------------------------------
    InputScript& HoldKey(Key key, Span when);
    InputScript& HoldGamepadButton(GamepadButton button, Span when);
    // Sticks in [-1, 1] with y down as a device reports it; triggers in [0, 1]. The
    // script's gamepad is one more pad next to the real ones.
    InputScript& SetGamepadAxis(GamepadAxis axis, float value, Span when);
    // The mouse, in window pixels: pressed at `from` on the first frame, moved evenly to
    // `to` by the last, released at `to` in the frame after. While it plays it stands in
    // for the real mouse.
    InputScript& DragPointer(Vec2 from, Vec2 to, Span when);
    InputScript& PressPointer(Vec2 at, Span when) { return DragPointer(at, at, when); }

    // ---- virtual level ------------------------------------------------------------------
    InputScript& HoldButton(VirtualButton button, Span when);
    InputScript& HoldButton(std::string_view name, Span when);  // unknown name: logged, skipped
    InputScript& SetAxis(InputAxis axis, float value, Span when);
    InputScript& SetAxis(std::string_view name, float value, Span when);

    // ---- clock --------------------------------------------------------------------------
    long frame() const { return frame_; }  // the frame the script plays next
    double time() const { return time_; }  // its start, seconds
    // `count` frames starting with the next one: for input added as the game runs.
    Span FromNow(long count = 1) const { return Span::Frames(frame_, count); }
    bool finished() const { return steps_.empty(); }
    size_t stepCount() const { return steps_.size(); }
    void Clear() { steps_.clear(); }
    void Restart() {  // the clock only; steps stay
        frame_ = 0;
        time_ = 0.0;
    }

    // What the script holds in the frame it plays now.
    struct Sample {
        std::bitset<kKeyCount> keys;
        std::bitset<kGamepadButtonCount> padButtons;
        std::array<float, kGamepadAxisCount> padAxes{};
        bool pointerActive = false;  // the script drives the mouse this frame
        bool pointerPressed = false;
        Vec2 pointerPosition{0.0f};
        std::bitset<kVirtualButtonCount> buttons;
        std::array<float, kInputAxisCount> axes{};
        std::bitset<kInputAxisCount> axisSet;
    };
    // The input service: the current frame's sample, then Advance by the frame's time.
    Sample Play();
    void Advance(float unscaledDt);

private:
    enum class Kind : uint8_t { Key, PadButton, PadAxis, Pointer, Button, Axis };
    enum class Phase : uint8_t { Before, Active, After, Done };
    struct Step {
        Kind kind;
        uint8_t index;
        float value;
        Vec2 from;
        Vec2 to;
        Span when;
        long firstFrame = -1;  // resolved when it starts
        long endFrame = -1;    // first frame after it, resolved when it ends
    };
    InputScript& Add(Kind kind, uint8_t index, float value, Vec2 from, Vec2 to, Span when);
    Phase PhaseOf(Step& step) const;
    float Progress(const Step& step) const;

    std::vector<Step> steps_;
    long frame_ = 0;
    double time_ = 0.0;
};

}  // namespace tl
