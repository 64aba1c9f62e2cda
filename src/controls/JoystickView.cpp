// JoystickView: the stick's screen area follows the HUD layout every frame.
#include "controls/JoystickView.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/VirtualJoystick.h"

namespace tl {

// Hands the picture's screen rectangle to the shared input stick each frame and brings the stick's
// knob offset back to the picture. Enabling or disabling the component switches the stick with it,
// and without a stick every hook does nothing.
void JoystickView::OnEnable() {
    if (VirtualJoystick* stick = Input::joystick()) stick->SetEnabled(true);
}

void JoystickView::OnDisable() {
    if (VirtualJoystick* stick = Input::joystick()) {
        stick->SetEnabled(false);
        stick->SetRect(ScreenRect{});
    }
}

void JoystickView::Update() {
    VirtualJoystick* stick = Input::joystick();
    auto* rect = GetComponent<UiRect>();
    if (!stick || !rect || !rect->hasLayout()) return;
    const UiBounds b = rect->ScreenBounds();
    const glm::vec2 size = b.size();
    stick->SetRect(ScreenRect{b.min.x, b.min.y, size.x, size.y, false});
    if (UiRect* k = knob.get()) {
        const float scale = rect->canvas() ? rect->canvas()->scaleFactor() : 1.0f;
        const glm::vec2 offset = stick->knobOffset();  // pixels, y down
        // Pixels become canvas units and y turns upward: at scale 2, an offset of (30, 10) becomes
        // (15, -5).
        k->anchoredPosition =
            scale > 0.0f ? glm::vec2(offset.x, -offset.y) / scale : glm::vec2(0.0f);
    }
}

}  // namespace tl
