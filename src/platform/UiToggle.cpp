// UiToggle: flipping, notifying and showing the check mark.
#include "platform/UiToggle.h"

#include "platform/UiCanvasGroup.h"
#include "platform/UiRect.h"

namespace tl {

// Keeps an on/off value and mirrors it in the check mark object and the rect's tint. A click goes
// through SetIsOn, which notifies only on a change. LateUpdate refreshes the look every frame, so
// a changed canvas group or a graphic assigned later shows without a call.
void UiToggle::Awake() {
    if (!GetComponent<UiRect>()) gameObject()->AddComponent<UiRect>();
}

void UiToggle::Start() {
    RefreshLook();
}

bool UiToggle::IsInteractable() const {
    if (!interactable) return false;
    return UiCanvasGroup::AllowsInteraction(transform());
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    RefreshLook();
}

void UiToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Listeners run after the value is stored and shown, so one that reads isOn() gets the new
    // state.
    onValueChanged.Invoke(on);
}

void UiToggle::OnPointerClick(const UiPointerEvent& /*e*/) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void UiToggle::LateUpdate() {
    RefreshLook();
}

void UiToggle::RefreshLook() {
    if (GameObject* g = graphic.get(); g && g->activeSelf() != isOn_) g->SetActive(isOn_);
    if (UiRect* r = GetComponent<UiRect>()) {
        r->tint = IsInteractable() ? glm::vec4(1.0f) : glm::vec4(0.7f, 0.7f, 0.7f, 0.5f);
    }
}

}  // namespace tl
