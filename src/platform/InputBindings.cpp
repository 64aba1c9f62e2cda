// InputBindings: the mapping from raw device state to virtual buttons and axes.
#include "platform/InputBindings.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Turns one frame's raw state into virtual buttons and axes, and spells out the same bindings as
// text for the help screen. Nothing is kept between calls. Map expects sticks that have already
// been through ShapeStick, adds all direction sources as y-up vectors and limits the sum with
// ClampLength, then tests each row of kButtons. Here opposite directions held together give 1 - 1
// = 0.
float Digital(bool positive, bool negative) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

bool Held(const RawInputFrame& raw, Key key) {
    return key != Key::None && raw.keys.test(static_cast<size_t>(key));
}

bool Held(const RawInputFrame& raw, GamepadButton b) {
    return b != GamepadButton::None && raw.pad.test(static_cast<size_t>(b));
}

}  // namespace

MappedInput InputBindings::Map(const RawInputFrame& raw) {
    MappedInput out;

    const Vec2 keys(Digital(Held(raw, Key::Right) || Held(raw, Key::D),
                            Held(raw, Key::Left) || Held(raw, Key::A)),
                    Digital(Held(raw, Key::Up) || Held(raw, Key::W),
                            Held(raw, Key::Down) || Held(raw, Key::S)));
    const Vec2 dpad(
        Digital(Held(raw, GamepadButton::DpadRight), Held(raw, GamepadButton::DpadLeft)),
        Digital(Held(raw, GamepadButton::DpadUp), Held(raw, GamepadButton::DpadDown)));
    // The device reports stick y down; the game's Vertical is up.
    const Vec2 stick(raw.axes[static_cast<size_t>(GamepadAxis::LeftX)],
                     -raw.axes[static_cast<size_t>(GamepadAxis::LeftY)]);
    // Clamping the vector rather than each axis keeps the direction: Right and Up give (1, 1),
    // squared length 2, scaled by 1 / 1.414 to (0.707, 0.707).
    const Vec2 sum = ClampLength(keys + dpad + stick + raw.joystick);
    out.axes[static_cast<size_t>(InputAxis::Horizontal)] = sum.x;
    out.axes[static_cast<size_t>(InputAxis::Vertical)] = sum.y;

    for (const ButtonBinding& b : kButtons) {
        bool held = Held(raw, b.keys[0]) || Held(raw, b.keys[1]) || Held(raw, b.pads[0]) ||
                    Held(raw, b.pads[1]);
        if (b.trigger != GamepadAxis::None) {
            // Strictly greater, so a trigger resting at exactly 0.5 is not a press.
            held = held || raw.axes[static_cast<size_t>(b.trigger)] > kTriggerPress;
        }
        out.buttons.set(static_cast<size_t>(b.button), held);
    }
    return out;
}

Vec2 InputBindings::ShapeStick(Vec2 v, float deadZone, float saturation) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(length > deadZone)) return Vec2(0.0f);  // NaN reads as resting too
    const float span = saturation - deadZone;
    // With dead zone 0.2 and saturation 0.95, a length of 0.575 gives 0.375 / 0.75 = 0.5. A
    // saturation at or below the dead zone would make the span useless as a divisor, so anything
    // past the edge is then full deflection.
    const float shaped = span > 0.0f ? std::min((length - deadZone) / span, 1.0f) : 1.0f;
    return v * (shaped / length);
}

Vec2 InputBindings::ClampLength(Vec2 v, float maxLength) {
    const float length2 = v.x * v.x + v.y * v.y;
    // A zero vector returns here, before the division, as long as maxLength is a number.
    if (length2 <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(length2));
}

// The button is used directly as an index, so kButtons must stay in enum order and Count must not
// be passed.
std::string InputBindings::KeysText(VirtualButton button) {
    std::string text;
    for (Key k : kButtons[static_cast<size_t>(button)].keys) {
        if (k == Key::None) continue;
        if (!text.empty()) text += ", ";
        text += KeyName(k);
    }
    return text;
}

std::string InputBindings::GamepadText(VirtualButton button) {
    const ButtonBinding& b = kButtons[static_cast<size_t>(button)];
    std::string text;
    for (GamepadButton p : b.pads) {
        if (p == GamepadButton::None) continue;
        if (!text.empty()) text += ", ";
        text += GamepadButtonName(p);
    }
    if (b.trigger == GamepadAxis::TriggerRight) text += text.empty() ? "RT" : ", RT";
    if (b.trigger == GamepadAxis::TriggerLeft) text += text.empty() ? "LT" : ", LT";
    return text;
}

}  // namespace tl
