// VirtualJoystick: the on-screen stick. A press (mouse or finger) that starts inside its
// rectangle grabs it; dragging moves the knob up to the maximum radius from the centre;
// releasing lets it spring back to 0. The HUD places it (SetRect) and draws the knob from
// center() + knobOffset(); the input service feeds it the pointers at the start of every
// frame and adds value() to the axes "Horizontal" and "Vertical".
#pragma once

#include <span>

#include "platform/InputTypes.h"

namespace tl {

class VirtualJoystick {
public:
    // Where a press grabs the stick (window pixels or normalised). Empty (the default):
    // the stick is off.
    void SetRect(const ScreenRect& rect) { rect_ = rect; }
    const ScreenRect& rect() const { return rect_; }
    // Knob travel in window pixels; 0 (the default) is half the smaller side of the rect.
    void SetMaxRadius(float pixels) { maxRadius_ = pixels > 0.0f ? pixels : 0.0f; }
    // Floating: the stick centres where the press began instead of at the rect's centre.
    // Off by default.
    void SetFloating(bool floating) { floating_ = floating; }
    // A hidden stick lets go and ignores presses. On by default.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    bool active() const { return pointerId_ >= 0; }  // a pointer holds the knob
    int pointerId() const { return pointerId_; }     // -1 when free
    Vec2 center() const { return center_; }          // window pixels
    Vec2 knobOffset() const { return knob_; }        // pixels from center(), y down
    float maxRadius() const { return radius_; }      // pixels, as last resolved
    // x right, y up, length <= 1, with the dead zone of InputBindings; 0 when released.
    Vec2 value() const { return value_; }

    // The input service's per-frame step: grabs, follows or lets go.
    void Update(std::span<const PointerState> pointers, Vec2 windowSize);
    void Release();
    bool Contains(Vec2 windowPixels, Vec2 windowSize) const;

private:
    void Resolve(Vec2 windowSize);
    void Follow(Vec2 position);

    ScreenRect rect_;
    float maxRadius_ = 0.0f;
    bool floating_ = false;
    bool enabled_ = true;

    int pointerId_ = -1;
    Vec2 rectMin_{0.0f};  // the rect in pixels, as last resolved
    Vec2 rectMax_{0.0f};
    float radius_ = 0.0f;
    Vec2 center_{0.0f};
    Vec2 knob_{0.0f};
    Vec2 value_{0.0f};
};

}  // namespace tl
