// UiButton: a pressable element. Press and release events serve held controls (the HUD's
// kick button charges while held and shoots on release); click serves menus. It looks
// pressed (darker, slightly smaller) while held with the pointer over it, and dimmed while
// not interactable, when it ignores the pointer (but still blocks what is under it).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiRect;

class UiButton : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    UiEvent<> onPress;    // a pointer went down on it
    UiEvent<> onRelease;  // the last pointer holding it came up, wherever it was by then
    UiEvent<> onClick;    // released over it after a press on it
    UiEvent<> onCancel;   // the hold was called off without a release (window lost focus)
    // Every click of every button, after its own handlers: the game's click sound.
    static inline UiEvent<> anyClick;
    Ref<UiRect> target;   // whose look changes; this object's rect when unset
    glm::vec4 pressedTint{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabledTint{0.7f, 0.7f, 0.7f, 0.5f};
    float pressedScale = 0.95f;
    float focusedScale = 1.08f;  // chosen by the keys or the gamepad (UiNavigator)
    bool defaultFocus = false;   // has the keys' focus when its screen opens (else the first)
    // The screen's way back: Escape, Backspace or the gamepad's B or Back press it when its
    // screen is the topmost one that takes keys (UiNavigator).
    bool cancelButton = false;

    bool IsInteractable() const;  // its own flag and every canvas group above it
    bool isPressed() const { return !holders_.empty(); }
    // Runs the click handlers as if the button were clicked (keyboard, autopilot).
    void Click();
    // The button the keys or the gamepad would press (UiNavigator sets it).
    void SetFocused(bool focused);
    bool focused() const { return focused_; }

    unsigned pointerKinds() const override { return PRESS | CLICK | HOVER; }
    void OnPointerEnter(const UiPointerEvent& e) override;
    void OnPointerExit(const UiPointerEvent& e) override;
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnPointerClick(const UiPointerEvent& e) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void RefreshLook();
    UiRect* Target() const;

    std::vector<int> holders_;  // pointers holding it down
    std::vector<int> over_;     // pointers over it
    bool focused_ = false;
};

}  // namespace tl
