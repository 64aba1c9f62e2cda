// UiEventTrigger: pointer events of any UI element as handler lists, for elements that are
// no widget: a cover that hides itself when tapped, a touch area, a draggable piece. It
// only takes the kinds of events it has handlers for, so a trigger with only a click
// handler inside a scroll view leaves the drags to the scroll view.
#pragma once

#include "platform/Component.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiEventTrigger : public Component, public UiPointerHandler {
public:
    UiEvent<const UiPointerEvent&> onPointerEnter, onPointerExit;
    UiEvent<const UiPointerEvent&> onPointerDown, onPointerUp, onPointerClick;
    UiEvent<const UiPointerEvent&> onBeginDrag, onDrag, onEndDrag;
    UiEvent<const UiPointerEvent&> onScroll;

    unsigned pointerKinds() const override;
    void OnPointerEnter(const UiPointerEvent& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const UiPointerEvent& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(const UiPointerEvent& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const UiPointerEvent& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const UiPointerEvent& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(const UiPointerEvent& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const UiPointerEvent& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const UiPointerEvent& e) override { onEndDrag.Invoke(e); }
    void OnScroll(const UiPointerEvent& e) override { onScroll.Invoke(e); }

    void Awake() override;
};

}  // namespace tl
