// InputTypes: the plain vocabulary of input shared by the devices, the script, the
// bindings and the query API: keys, gamepad buttons and axes, the game's virtual buttons
// and axes, the pointer and screen rectangles. No library types: game code includes this.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace tl {

using Vec2 = glm::vec2;

// Keys by their position on a US keyboard (scancodes), so WASD stays under the left hand
// on every layout. Unmapped keys are ignored.
// clang-format off
enum class Key : uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Enter, Tab, Backspace,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// Gamepad buttons and axes, in the order of the SDL game-controller layout (the input
// backend checks it at compile time).
enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count,
    None = 0xff
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Sticks in [-1, 1] (y down, as the device reports it), triggers in [0, 1].
enum class GamepadAxis : uint8_t {
    LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight,
    Count,
    None = 0xff
};
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// The buttons the controls bind to; their names are what Input::GetButton takes.
enum class VirtualButton : uint8_t { Pass, Shoot, Sprint, Power, Pause, Camera, Count };
constexpr int kVirtualButtonCount = static_cast<int>(VirtualButton::Count);

// The kind of device the player used last: prompts name its keys or buttons.
enum class InputDevice : uint8_t { Keyboard, Gamepad, Pointer };

// "Horizontal": +1 right. "Vertical": +1 up the screen (forward on the stick).
enum class InputAxis : uint8_t { Horizontal, Vertical, Count };
constexpr int kInputAxisCount = static_cast<int>(InputAxis::Count);
// clang-format on

std::string_view KeyName(Key key);                    // "Z", "Space", "Left Shift", "F1"
std::string_view GamepadButtonName(GamepadButton b);  // "A", "Start", "D-pad up"
std::string_view VirtualButtonName(VirtualButton b);  // "Pass", "Shoot", ...
std::string_view InputAxisName(InputAxis a);          // "Horizontal", "Vertical"
// Count when the name is not one of ours (names are case-sensitive).
VirtualButton VirtualButtonFromName(std::string_view name);
InputAxis InputAxisFromName(std::string_view name);

// One pointer (the mouse or one finger) as seen in the current frame. Positions are in
// window pixels (SDL window coordinates: origin top-left, y down) and normalised to the
// window size ([0, 1], same orientation).
struct PointerState {
    int id = 0;                      // 0 the mouse; fingers count up from 1
    bool touch = false;              // a finger rather than the mouse
    Vec2 position{0.0f};             // window pixels
    Vec2 normalized{0.0f};           // position / window size
    Vec2 delta{0.0f};                // movement since the previous frame, pixels
    Vec2 pressPosition{0.0f};        // where the current (or last) press began, pixels
    Vec2 dragDelta{0.0f};            // position - pressPosition while pressed or just released
    bool pressed = false;            // held down this frame
    bool pressedThisFrame = false;   // went down this frame
    bool releasedThisFrame = false;  // came up this frame
    bool clicked = false;            // came up this frame within kClickSlop of its press
    bool cancelled = false;          // a press ended by focus loss this frame: no release, no click
    bool capturedByJoystick = false;  // this press drives the on-screen joystick; UI skips it
    float scroll = 0.0f;              // wheel steps this frame (+ away from the user); mouse only

    static constexpr float kClickSlop = 12.0f;  // pixels a press may wander and still click
};

// A rectangle on the screen: window pixels, or fractions of the window when `normalized`.
// Origin top-left, y down, like the pointer.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool normalized = false;

    bool empty() const { return width <= 0.0f || height <= 0.0f; }
};

}  // namespace tl
