// UiScrollView: dragging, wheel, clamping and inertia.
#include "platform/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Scrolls by editing the content's anchoredPosition under a viewport rect. Dragging, the wheel,
// drifting and SetNormalizedPosition all end in MoveContentTo, which clamps the target and raises
// onValueChanged only if the content moved. The clamping rests on Bounds, which corrects the last
// layout for later edits, so several moves within one frame add up. OnDrag measures the velocity
// that Update spends once the drag has ended.
constexpr float kStopSpeed = 1.0f;  // canvas units per second below which drifting ends

}  // namespace

void UiScrollView::Awake() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) rect = gameObject()->AddComponent<UiRect>();
    rect->clipChildren = true;
}

// Returns false and leaves both outputs untouched until viewport and content have been laid out.
bool UiScrollView::Bounds(UiBounds* c, UiBounds* view) const {
    const UiRect* viewport = GetComponent<UiRect>();
    const UiRect* ct = content.get();
    if (!viewport || !ct || !viewport->hasLayout() || !ct->hasLayout()) return false;
    *view = viewport->rect();
    *c = ct->BoundsIn(*viewport);
    // Content laid out at y 0 and since moved to y 30 still reports its old box, so the 30 is
    // added here.
    const glm::vec2 moved = ct->anchoredPosition - ct->laidOutPosition();
    c->min += moved;
    c->max += moved;
    return true;
}

// Works out the smallest shift that closes a gap at an edge. With a viewport from -50 to 50 and
// content that would span -40 to 110, the low edge is 10 too far in, so the fix is -10 and the
// content spans -50 to 100. Without a layout the position comes back unclamped.
glm::vec2 UiScrollView::Clamped(glm::vec2 anchored) const {
    UiBounds c, view;
    const UiRect* ct = content.get();
    if (!ct || !Bounds(&c, &view)) return anchored;
    const glm::vec2 shift = anchored - ct->anchoredPosition;
    c.min += shift;
    c.max += shift;
    glm::vec2 fix(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float cSize = c.max[axis] - c.min[axis];
        const float vSize = view.max[axis] - view.min[axis];
        if (cSize <= vSize) {
            // Smaller than the viewport: pinned to the left or the top.
            fix[axis] = axis == 0 ? view.min.x - c.min.x : view.max.y - c.max.y;
        } else if (c.min[axis] > view.min[axis]) {
            fix[axis] = view.min[axis] - c.min[axis];
        } else if (c.max[axis] < view.max[axis]) {
            fix[axis] = view.max[axis] - c.max[axis];
        }
    }
    return anchored + fix;
}

// Clamped corrects both axes, but only the enabled ones are copied back, so a disabled axis keeps
// its position even when it lies outside the limits.
void UiScrollView::MoveContentTo(glm::vec2 anchored) {
    UiRect* ct = content.get();
    if (!ct) return;
    glm::vec2 target = ct->anchoredPosition;
    if (horizontal) target.x = anchored.x;
    if (vertical) target.y = anchored.y;
    const glm::vec2 clamped = Clamped(target);
    if (horizontal) target.x = clamped.x;
    if (vertical) target.y = clamped.y;
    if (target == ct->anchoredPosition) return;
    ct->anchoredPosition = target;
    onValueChanged.Invoke(normalizedPosition());
}

// Content that fits, or has no layout yet, counts as showing its top left, (0, 1). For content 300
// high in a viewport of 100, a bottom edge 50 below the viewport's gives 50 / 200 = 0.25.
glm::vec2 UiScrollView::normalizedPosition() const {
    UiBounds c, view;
    if (!Bounds(&c, &view)) return glm::vec2(0.0f, 1.0f);
    glm::vec2 n(0.0f, 1.0f);
    const glm::vec2 extra = c.size() - view.size();
    if (extra.x > 0.0f) n.x = std::clamp((view.min.x - c.min.x) / extra.x, 0.0f, 1.0f);
    if (extra.y > 0.0f) n.y = std::clamp((view.min.y - c.min.y) / extra.y, 0.0f, 1.0f);
    return n;
}

void UiScrollView::SetNormalizedPosition(glm::vec2 position) {
    UiBounds c, view;
    UiRect* ct = content.get();
    if (!ct || !Bounds(&c, &view)) return;
    // An axis where the content fits has nothing to scroll, so its extra is held at zero and not
    // allowed to go negative.
    const glm::vec2 extra = glm::max(c.size() - view.size(), glm::vec2(0.0f));
    const glm::vec2 n = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    // Where the content's min corner must be, and the shift that takes it there.
    const glm::vec2 wantMin = view.min - n * extra;
    MoveContentTo(ct->anchoredPosition + (wantMin - c.min));
}

void UiScrollView::OnBeginDrag(const UiPointerEvent& e) {
    const UiRect* viewport = GetComponent<UiRect>();
    UiRect* ct = content.get();
    // From where the press began: the content keeps to the finger, threshold included.
    if (!viewport || !ct || !viewport->ScreenToLocal(e.pressPosition, &dragStartLocal_)) return;
    dragging_ = true;
    dragStartContent_ = ct->anchoredPosition;
    lastDragContent_ = ct->anchoredPosition;
    velocity_ = glm::vec2(0.0f);
}

void UiScrollView::OnDrag(const UiPointerEvent& e) {
    const UiRect* viewport = GetComponent<UiRect>();
    UiRect* ct = content.get();
    glm::vec2 local;
    if (!dragging_ || !viewport || !ct || !viewport->ScreenToLocal(e.position, &local)) return;
    // The target is counted from the start of the drag, not from the last step. A pointer that
    // overshoots an edge must therefore come back by the same distance before the content follows
    // it again.
    MoveContentTo(dragStartContent_ + (local - dragStartLocal_));
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        // Uses the movement left after clamping, so pushing against an edge does not build up
        // speed.
        const glm::vec2 v = (ct->anchoredPosition - lastDragContent_) / dt;
        velocity_ = glm::mix(velocity_, v, 0.5f);  // smooth the flick over a couple of frames
    }
    lastDragContent_ = ct->anchoredPosition;
}

void UiScrollView::OnEndDrag(const UiPointerEvent& /*e*/) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0.0f);
}

// The wheel cancels any drift. If both axes are enabled it moves only the vertical one.
void UiScrollView::OnScroll(const UiPointerEvent& e) {
    UiRect* ct = content.get();
    if (!ct || e.scroll == 0.0f) return;
    velocity_ = glm::vec2(0.0f);
    glm::vec2 to = ct->anchoredPosition;
    // Wheel away from the user shows what is above (or, scrolling sideways, to the left).
    if (vertical) {
        to.y -= e.scroll * scrollSensitivity;
    } else if (horizontal) {
        to.x += e.scroll * scrollSensitivity;
    }
    MoveContentTo(to);
}

void UiScrollView::Update() {
    UiRect* ct = content.get();
    if (dragging_ || !ct || glm::length(velocity_) < kStopSpeed) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    const glm::vec2 before = ct->anchoredPosition;
    MoveContentTo(before + velocity_ * dt);
    // An edge stops the drift along its axis.
    const glm::vec2 moved = ct->anchoredPosition - before;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that covered less than half of its step was held by the clamp: at speed 100 and
        // dt 0.1 the step is 10, so a move of 3 sets that speed to zero.
        if (std::abs(moved[axis]) < std::abs(velocity_[axis] * dt) * 0.5f) velocity_[axis] = 0.0f;
    }
    // Raising the rate to dt makes the slowdown independent of the frame rate: two steps of half a
    // second multiply to the same factor as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace tl
