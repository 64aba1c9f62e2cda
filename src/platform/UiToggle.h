// UiToggle: an on/off switch (sound on, sprint hints). A click flips it; its check mark
// object is shown while it is on.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"
#include "platform/UiPointerHandler.h"

namespace tl {

class UiToggle : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    Ref<GameObject> graphic;  // the check mark: active while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when it changes
    void SetIsOnWithoutNotify(bool on);
    bool IsInteractable() const;

    unsigned pointerKinds() const override { return CLICK; }
    void OnPointerClick(const UiPointerEvent& e) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void RefreshLook();
    bool isOn_ = false;
};

}  // namespace tl
