// UiSlider: value, fill and handle, and pointer dragging.
#include "platform/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiRect.h"

namespace tl {

// Keeps one number within two bounds and shows it by moving the anchors of an optional fill and
// handle. A pointer press or drag becomes a 0..1 fraction of the track, then a value, and goes
// through the same SetValue that code calls, which clamps, updates the visuals and then notifies.
// LateUpdate repeats the clamp and the visuals without notifying, so edits to the public fields
// show up with no setter call.
void UiSlider::Awake() {
    if (!GetComponent<UiRect>()) gameObject()->AddComponent<UiRect>();
    value_ = Clamp(value_);
}

bool UiSlider::IsInteractable() const {
    if (!interactable) return false;
    return UiCanvasGroup::AllowsInteraction(transform());
}

// Bounds may come reversed: 10 and 0 clamp to 0..10, because std::clamp needs its low bound first.
float UiSlider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!(v == v)) v = lo;  // NaN
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void UiSlider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    RefreshVisuals();
}

void UiSlider::SetValue(float v) {
    // The comparison uses the clamped and rounded result, so pushing past a bound already reached
    // notifies nobody.
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

float UiSlider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void UiSlider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void UiSlider::SetFromPointer(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    // The track is the fill's (or handle's) parent, else the slider itself.
    const UiRect* track = GetComponent<UiRect>();
    // The parent's rect is used because the part's own anchors move with the value. The fill is
    // tried first; a part whose parent has no UiRect is passed over.
    for (const Ref<UiRect>* part : {&fillRect, &handleRect}) {
        if (UiRect* p = part->get(); p && p->transform().parent()) {
            if (auto* parent = p->transform().parent()->gameObject()->GetComponent<UiRect>()) {
                track = parent;
                break;
            }
        }
    }
    glm::vec2 local;
    if (!track || !track->ScreenToLocal(e.position, &local)) return;
    const UiBounds r = track->rect();
    // Keeps a track of zero width or height from dividing by zero. On a 200 wide track, a point 50
    // from the left gives f.x = 0.25.
    const glm::vec2 size = glm::max(r.size(), glm::vec2(1e-6f));
    const glm::vec2 f = (local - r.min) / size;
    float n = 0.0f;
    switch (direction) {
        case UiSliderDirection::LEFT_TO_RIGHT:
            n = f.x;
            break;
        case UiSliderDirection::RIGHT_TO_LEFT:
            n = 1.0f - f.x;
            break;
        case UiSliderDirection::BOTTOM_TO_TOP:
            n = f.y;
            break;
        case UiSliderDirection::TOP_TO_BOTTOM:
            n = 1.0f - f.y;
            break;
    }
    SetNormalizedValue(n);
}

void UiSlider::OnPointerDown(const UiPointerEvent& e) {
    SetFromPointer(e);
}
void UiSlider::OnDrag(const UiPointerEvent& e) {
    SetFromPointer(e);
}

void UiSlider::LateUpdate() {
    // Bounds may have been edited since the value was set.
    value_ = Clamp(value_);
    RefreshVisuals();
}

void UiSlider::RefreshVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == UiSliderDirection::LEFT_TO_RIGHT ||
                            direction == UiSliderDirection::RIGHT_TO_LEFT;
    const bool reversed = direction == UiSliderDirection::RIGHT_TO_LEFT ||
                          direction == UiSliderDirection::TOP_TO_BOTTOM;
    // Only the anchors on this axis are written; the other axis keeps its own setup. At n = 0.25 a
    // reversed fill spans 0.75 to 1 and the handle sits at 0.75.
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace tl
