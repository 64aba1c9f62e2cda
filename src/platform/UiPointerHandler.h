// UiPointerHandler: what a UI element implements to receive pointer events, and the event
// it receives. The UI service finds the topmost raycast target under the pointer and hands
// each kind of event to the nearest object on its parent chain that takes that kind, so a
// button's label passes its press to the button and a list's rows pass their drags to the
// scroll view.
//
// One press, in order: Down; BeginDrag, Drag..., EndDrag once it moves far enough; Up; and
// Click when the release happens over the element that took the press. Up always goes to
// the element that took Down, wherever the pointer is by then: a held HUD button never
// sticks. When a drag goes to another element than the press (a row of a scroll view),
// the pressed element gets Up at once and no Click.
#pragma once

#include <glm/glm.hpp>

namespace tl {

class GameObject;

struct UiPointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // window pixels, origin top-left, y down
    glm::vec2 delta{0.0f};          // movement since the previous frame, window pixels
    glm::vec2 pressPosition{0.0f};  // where the press began
    float scroll = 0.0f;            // wheel steps (Scroll only)
    bool cancelled = false;         // Up only: the press was called off (focus lost), no click
    GameObject* hit = nullptr;      // topmost UI raycast target under the pointer, or null
    glm::vec3 worldPoint{0.0f};     // scene targets: where the pointer's ray met the collider
};

class UiPointerHandler {
public:
    // The kinds of events a handler takes (a bit mask).
    enum Kind : unsigned {
        PRESS = 1u << 0,   // Down and Up
        CLICK = 1u << 1,   // Click (and Down / Up, which a click needs to be tracked)
        DRAG = 1u << 2,    // BeginDrag, Drag, EndDrag
        SCROLL = 1u << 3,  // the mouse wheel over it
        HOVER = 1u << 4,   // Enter and Exit
    };

    virtual ~UiPointerHandler() = default;
    virtual unsigned pointerKinds() const = 0;

    virtual void OnPointerEnter(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerExit(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerDown(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerUp(const UiPointerEvent& /*e*/) {}
    virtual void OnPointerClick(const UiPointerEvent& /*e*/) {}
    virtual void OnBeginDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnEndDrag(const UiPointerEvent& /*e*/) {}
    virtual void OnScroll(const UiPointerEvent& /*e*/) {}
};

}  // namespace tl
