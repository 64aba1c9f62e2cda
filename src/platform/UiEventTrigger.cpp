// UiEventTrigger: which kinds of pointer events it takes.
#include "platform/UiEventTrigger.h"

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace tl {

// Builds the mask of pointer kinds from the handler lists that hold a listener at the time of the
// call, so adding or removing one changes the answer at once; Awake adds a UiRect when the object
// has none.
void UiEventTrigger::Awake() {
    if (!GetComponent<UiRect>()) gameObject()->AddComponent<UiRect>();
}

unsigned UiEventTrigger::pointerKinds() const {
    unsigned kinds = 0;
    if (onPointerEnter.listenerCount() || onPointerExit.listenerCount()) kinds |= HOVER;
    if (onPointerDown.listenerCount() || onPointerUp.listenerCount()) kinds |= PRESS;
    if (onPointerClick.listenerCount()) kinds |= CLICK;
    if (onBeginDrag.listenerCount() || onDrag.listenerCount() || onEndDrag.listenerCount())
        kinds |= DRAG;
    if (onScroll.listenerCount()) kinds |= SCROLL;
    return kinds;
}

}  // namespace tl
