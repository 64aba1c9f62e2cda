// VirtualJoystick: grabbing, following and releasing the on-screen stick.
#include "platform/VirtualJoystick.h"

#include <algorithm>

#include "platform/InputBindings.h"

namespace tl {

// Turns one held pointer into a stick value. Update drives it: Resolve converts the rectangle to
// pixels, then the held pointer is followed or released, and a free stick looks for a new press.
// The centre must be set before Follow, which measures both knob and value from it.
void VirtualJoystick::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) Release();
}

void VirtualJoystick::Release() {
    pointerId_ = -1;
    knob_ = Vec2(0.0f);
    value_ = Vec2(0.0f);
    if (!floating_) center_ = (rectMin_ + rectMax_) * 0.5f;
}

void VirtualJoystick::Resolve(Vec2 windowSize) {
    const Vec2 scale = rect_.normalized ? windowSize : Vec2(1.0f);
    rectMin_ = Vec2(rect_.x, rect_.y) * scale;
    rectMax_ = rectMin_ + Vec2(rect_.width, rect_.height) * scale;
    const Vec2 size = rectMax_ - rectMin_;
    radius_ = maxRadius_ > 0.0f ? maxRadius_ : 0.5f * std::min(size.x, size.y);
    // A floating stick keeps the centre of its press while held; otherwise the centre follows the
    // rectangle when the window is resized.
    if (!floating_ || !active()) center_ = (rectMin_ + rectMax_) * 0.5f;
}

bool VirtualJoystick::Contains(Vec2 p, Vec2 windowSize) const {
    if (rect_.empty()) return false;
    const Vec2 scale = rect_.normalized ? windowSize : Vec2(1.0f);
    const Vec2 lo = Vec2(rect_.x, rect_.y) * scale;
    const Vec2 hi = lo + Vec2(rect_.width, rect_.height) * scale;
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

void VirtualJoystick::Follow(Vec2 position) {
    // With a radius of 50, a pointer 80 pixels right of the centre puts the knob at 50 and v at
    // (1, 0). A zero radius gives no deflection instead of a division by zero.
    knob_ = radius_ > 0.0f ? InputBindings::ClampLength(position - center_, radius_) : Vec2(0.0f);
    // Screen y runs down; the stick's "up" is +1.
    const Vec2 v = radius_ > 0.0f ? Vec2(knob_.x, -knob_.y) / radius_ : Vec2(0.0f);
    value_ = InputBindings::ShapeStick(v, InputBindings::kJoystickDeadZone, 1.0f);
}

void VirtualJoystick::Update(std::span<const PointerState> pointers, Vec2 windowSize) {
    Resolve(windowSize);
    if (!enabled_ || rect_.empty()) {
        Release();
        return;
    }
    if (active()) {
        const auto it = std::find_if(pointers.begin(), pointers.end(),
                                     [&](const PointerState& p) { return p.id == pointerId_; });
        // A pointer missing from the list counts as let go. The search below still runs then, so a
        // new press in this frame can grab the stick.
        if (it == pointers.end() || !it->pressed) {
            Release();
        } else {
            Follow(it->position);
            return;
        }
    }
    for (const PointerState& p : pointers) {
        // Requiring a press from this frame keeps a finger that is already down from taking the
        // stick later.
        if (!p.pressedThisFrame || !p.pressed || !Contains(p.pressPosition, windowSize)) continue;
        pointerId_ = p.id;
        center_ = floating_ ? p.pressPosition : (rectMin_ + rectMax_) * 0.5f;
        Follow(p.position);
        return;
    }
}

}  // namespace tl
