// UiButton: press, release and click, and the pressed look.
#include "platform/UiButton.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// Removing an id that is not in the list does nothing, so an exit without a matching enter is
// harmless.
void Drop(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

}  // namespace

bool UiButton::IsInteractable() const {
    if (!interactable) return false;
    return UiCanvasGroup::AllowsInteraction(transform());
}

UiRect* UiButton::Target() const {
    if (UiRect* t = target.get()) return t;
    return GetComponent<UiRect>();
}

void UiButton::Awake() {
    // Gives Target() a rect to fall back on when no separate target is set.
    if (!GetComponent<UiRect>()) gameObject()->AddComponent<UiRect>();
}

// Clicks without a pointer: the click events fire, but onPress and onRelease do not.
void UiButton::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    anyClick.Invoke();
}

void UiButton::OnPointerEnter(const UiPointerEvent& e) {
    if (!Has(over_, e.pointerId)) over_.push_back(e.pointerId);
    RefreshLook();
}

void UiButton::OnPointerExit(const UiPointerEvent& e) {
    Drop(over_, e.pointerId);
    RefreshLook();
}

void UiButton::OnPointerDown(const UiPointerEvent& e) {
    if (!IsInteractable() || Has(holders_, e.pointerId)) return;
    holders_.push_back(e.pointerId);
    // A press counts as being over the button even when no enter came first; otherwise RefreshLook
    // would not show it as pressed.
    if (!Has(over_, e.pointerId)) over_.push_back(e.pointerId);
    RefreshLook();
    // With two pointers down, only the first fires onPress, and only the last one up fires
    // onRelease or onCancel.
    if (holders_.size() == 1) onPress.Invoke();
}

void UiButton::OnPointerUp(const UiPointerEvent& e) {
    // Interactability is not checked here, so a press accepted before the button was disabled
    // still gets its release.
    if (!Has(holders_, e.pointerId)) return;
    Drop(holders_, e.pointerId);
    RefreshLook();
    if (!holders_.empty()) return;
    if (e.cancelled) {
        onCancel.Invoke();
    } else {
        onRelease.Invoke();
    }
}

void UiButton::OnPointerClick(const UiPointerEvent& /*e*/) {
    // The service only sends a click to the element that took the press, and a press
    // refused while not interactable never started one.
    if (!IsInteractable()) return;
    onClick.Invoke();
    anyClick.Invoke();
}

// Interactability can change without a pointer event, so the look is worked out again here.
void UiButton::LateUpdate() {
    RefreshLook();
}

void UiButton::OnDisable() {
    // A button hidden while held lets go, so whatever it drives does not stay held.
    over_.clear();
    // Read before the clear, which would lose the answer.
    const bool wasHeld = !holders_.empty();
    holders_.clear();
    RefreshLook();
    if (wasHeld && !gameObject()->isDestroyPending()) onRelease.Invoke();
}

void UiButton::RefreshLook() {
    UiRect* t = Target();
    if (!t) return;
    bool pressedOver = false;
    // The same pointer must both hold and be over: if pointer 1 holds but has slid off while
    // pointer 2 hovers, the button is not drawn pressed.
    for (int id : holders_) pressedOver = pressedOver || Has(over_, id);
    if (!IsInteractable()) {
        t->tint = disabledTint;
        t->visualScale = glm::vec2(1.0f);
    } else if (pressedOver) {
        t->tint = pressedTint;
        t->visualScale = glm::vec2(pressedScale);
    } else if (focused_) {
        t->tint = glm::vec4(1.0f);
        t->visualScale = glm::vec2(focusedScale);
    } else {
        t->tint = glm::vec4(1.0f);
        t->visualScale = glm::vec2(1.0f);
    }
}

void UiButton::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    RefreshLook();
}

}  // namespace tl
