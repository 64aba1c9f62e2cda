// UiScrollView: a viewport onto a larger content rect (team lists, league tables), moved by
// dragging and by the mouse wheel, kept inside the viewport's edges, and drifting on for a
// moment after a flick. The viewport (this element) clips its children.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiRect;
struct UiBounds;

class UiScrollView : public Component, public UiPointerHandler {
public:
    Ref<UiRect> content;  // a child of this element, usually anchored at the top
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas units per wheel step
    bool inertia = true;
    float decelerationRate = 0.135f;    // velocity kept after one second of drifting
    UiEvent<glm::vec2> onValueChanged;  // the normalized position after each move

    // 0..1 per axis: x 0 shows the left edge, y 1 shows the top (as of the last layout).
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    unsigned pointerKinds() const override { return DRAG | SCROLL; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    void OnScroll(const UiPointerEvent& e) override;

    void Awake() override;
    void Update() override;

private:
    // Content and viewport in viewport units, counting edits made since the last layout.
    bool Bounds(UiBounds* contentBounds, UiBounds* view) const;
    void MoveContentTo(glm::vec2 anchored);  // clamped to the viewport
    glm::vec2 Clamped(glm::vec2 anchored) const;

    bool dragging_ = false;
    glm::vec2 dragStartLocal_{0.0f};
    glm::vec2 dragStartContent_{0.0f};
    glm::vec2 velocity_{0.0f};  // canvas units per second
    glm::vec2 lastDragContent_{0.0f};
};

}  // namespace tl
