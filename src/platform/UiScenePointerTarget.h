// UiScenePointerTarget: pointer press, drag and click on a scene object through its
// collider. When a press lands on no UI element, the UI service casts a ray from the main
// camera through the pointer; the collider it meets, or the nearest object above it with a
// target, receives the events. A click is a release whose ray meets the same target.
#pragma once

#include "platform/Component.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiScenePointerTarget : public Component {
public:
    UiEvent<const UiPointerEvent&> onPointerDown, onPointerUp, onPointerClick;
    UiEvent<const UiPointerEvent&> onBeginDrag, onDrag, onEndDrag;

    // Targets active and enabled right now: with none, presses cast no rays.
    static int activeCount();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tl
