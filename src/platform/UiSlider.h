// UiSlider: a value between two bounds shown as a fill and a handle, set by code (the end
// screen's statistics bars, the power bar) or dragged by the pointer.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiRect;

enum class UiSliderDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

class UiSlider : public Component, public UiPointerHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UiSliderDirection direction = UiSliderDirection::LEFT_TO_RIGHT;
    // Both optional. The fill's anchors span from the start to the value; the handle's
    // anchors sit at the value. Their parent's rect is the track the pointer maps onto.
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    bool IsInteractable() const;

    unsigned pointerKinds() const override { return PRESS | DRAG; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;

    void Awake() override;
    void LateUpdate() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(const UiPointerEvent& e);
    void RefreshVisuals();
    float value_ = 0.0f;
};

}  // namespace tl
