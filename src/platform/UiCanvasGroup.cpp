// UiCanvasGroup: registration with its element.
#include "platform/UiCanvasGroup.h"

#include "platform/GameObject.h"
#include "platform/UiRect.h"

namespace tl {

// Links a group to its object's UiRect, through which the walk up the parents finds it.
void UiCanvasGroup::Awake() {
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) rect = gameObject()->AddComponent<UiRect>();
    // The first group on a rect keeps the place.
    if (!rect->group_) rect->group_ = this;
}

bool UiCanvasGroup::AllowsInteraction(const Transform& start) {
    for (const Transform* t = &start; t; t = t->parent()) {
        const UiRect* r = t->gameObject()->GetComponent<UiRect>();
        const UiCanvasGroup* g = r ? r->group() : nullptr;
        if (g && g->isActiveAndEnabled() && !g->interactable) return false;
    }
    return true;
}

void UiCanvasGroup::OnDestroy() {
    // Only the registered group clears the link, so destroying a second one leaves the first in
    // force.
    if (UiRect* rect = GetComponent<UiRect>(); rect && rect->group_ == this) rect->group_ = nullptr;
}

}  // namespace tl
