// InputBindings: how the raw state of the devices becomes the game's virtual buttons and
// axes. The tables below are the whole mapping; the pause and help screens show them.
//
// Buttons (Input::GetButton and friends take the names in the first column):
//
//   | Button | Keyboard                | Gamepad                          |
//   |--------|-------------------------|----------------------------------|
//   | Pass   | Z                       | A                                |
//   | Shoot  | X                       | B                                |
//   | Sprint | Left Shift, Right Shift | RB, right trigger past half-way  |
//   | Power  | Space                   | Y                                |
//   | Pause  | Escape, P               | Start                            |
//   | Camera | C                       | Back                             |
//
// Axes (Input::GetAxis), in [-1, 1]:
//
//   | Axis       | Keyboard             | Gamepad                       | Screen          |
//   |------------|----------------------|-------------------------------|-----------------|
//   | Horizontal | Right, D +1; Left, A | left stick x; d-pad           | on-screen stick |
//   | Vertical   | Up, W +1; Down, S    | left stick y (up +1); d-pad   | on-screen stick |
//
// The sources add up and the (Horizontal, Vertical) vector is then clamped to length 1, so
// opposing keys cancel, a diagonal is (0.707, 0.707) and two sources pushing the same way
// do not run faster than one. Keys and the d-pad are digital: exactly 0, or full.
//
// Gamepad stick: a radial dead zone of 0.2 of full deflection (a resting stick drifts up to
// about 0.15), then a linear ramp from the dead-zone edge (0) to 0.95 (1), so a worn stick
// that never reaches the rim still gives full speed. The on-screen joystick has a radial
// dead zone of 0.1 of its radius (a finger resting on the knob wobbles a few pixels),
// ramped the same way to the rim. Linear after the dead zone: footballers turn and run
// from the direction and the game needs no fine speed control at low deflection.
//
// Other keys the game reads directly (Input::GetKey): Q (release: pass), R (reset the
// practice ball), A and S (keeper throw / kick), T (next tutorial card), Enter (menus),
// F1 (help), F11 (full screen; the window's own).
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "platform/InputTypes.h"

namespace tl {

struct ButtonBinding {
    VirtualButton button;
    std::array<Key, 2> keys;            // Key::None where unused
    std::array<GamepadButton, 2> pads;  // GamepadButton::None where unused
    GamepadAxis trigger;                // pressed past kTriggerPress, or None
};

// The raw state of one frame, every device and the script's raw level merged.
struct RawInputFrame {
    std::bitset<kKeyCount> keys;                  // held this frame
    std::bitset<kGamepadButtonCount> pad;         // held on any gamepad
    std::array<float, kGamepadAxisCount> axes{};  // sticks: shaped, summed; triggers: max
    Vec2 joystick{0.0f};                          // the on-screen joystick, y up
};

struct MappedInput {
    std::array<float, kInputAxisCount> axes{};
    std::bitset<kVirtualButtonCount> buttons;
};

class InputBindings {
public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickSaturation = 0.95f;
    static constexpr float kJoystickDeadZone = 0.1f;
    static constexpr float kTriggerPress = 0.5f;

    // In VirtualButton order.
    // clang-format off
    static constexpr std::array<ButtonBinding, kVirtualButtonCount> kButtons = {{
        {VirtualButton::Pass, {Key::Z, Key::None}, {GamepadButton::A, GamepadButton::None},
         GamepadAxis::None},
        {VirtualButton::Shoot, {Key::X, Key::None}, {GamepadButton::B, GamepadButton::None},
         GamepadAxis::None},
        {VirtualButton::Sprint, {Key::LeftShift, Key::RightShift},
         {GamepadButton::RightShoulder, GamepadButton::None}, GamepadAxis::TriggerRight},
        {VirtualButton::Power, {Key::Space, Key::None}, {GamepadButton::Y, GamepadButton::None},
         GamepadAxis::None},
        {VirtualButton::Pause, {Key::Escape, Key::P}, {GamepadButton::Start, GamepadButton::None},
         GamepadAxis::None},
        {VirtualButton::Camera, {Key::C, Key::None}, {GamepadButton::Back, GamepadButton::None},
         GamepadAxis::None},
    }};
    // clang-format on

    // Raw frame -> virtual buttons and axes (the tables above).
    static MappedInput Map(const RawInputFrame& raw);

    // The radial dead zone and linear ramp described above; the result has length <= 1
    // and is exactly 0 inside the dead zone.
    static Vec2 ShapeStick(Vec2 v, float deadZone, float saturation);
    static Vec2 ClampLength(Vec2 v, float maxLength = 1.0f);

    // "Escape, P" / "Start", for the help screen.
    static std::string KeysText(VirtualButton button);
    static std::string GamepadText(VirtualButton button);
};

}  // namespace tl
