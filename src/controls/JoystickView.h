// JoystickView: puts the on-screen stick where its picture is and draws the knob where
// the stick holds it. Hiding the picture switches the stick off.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class UiRect;

class JoystickView : public Component {
public:
    Ref<UiRect> knob;  // child of this object's rect, moved with the stick

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace tl
