// UiNavigator: menus without a mouse. On the topmost canvas that allows it
// (UiCanvas::keyboardNavigation) one interactable button has the focus (at first the one
// marked UiButton::defaultFocus, else the first in the tree); the arrow keys,
// WASD, the d-pad or the stick move it to the nearest button that way, and Enter or the
// pass button (Z, gamepad A) presses it; Escape, Backspace or the gamepad's B or Back press
// the canvas's UiButton::cancelButton, when it has one. A screen accepts the press only after it has been
// on top for a moment, so a pass pressed in play as a screen opens does not also press it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Object.h"

namespace tl {

class UiButton;
class UiCanvas;

class UiNavigator {
public:
    static constexpr float kArmTime = 0.35f;     // real seconds on top before a press counts
    static constexpr float kAxisPress = 0.5f;    // an axis past this is a step
    static constexpr float kRepeatDelay = 0.45f; // a held direction steps again after this...
    static constexpr float kRepeatRate = 0.15f;  // ... and then this often

    // Once per frame, after the layout; true when it pressed a button.
    bool Update(float unscaledDt);
    UiButton* focused() const { return focused_.get(); }
    // Gives `button` the focus (a screen's main button that only now takes presses); kept
    // while it stays usable on the topmost canvas.
    void Focus(UiButton* button);

private:
    // Moves the focus to the nearest of `buttons` (the usable ones of the canvas) that way.
    void Step(glm::vec2 direction, const std::vector<UiButton*>& buttons);

    Ref<UiCanvas> canvas_;
    Ref<UiButton> focused_;
    std::vector<UiCanvas*> canvases_;  // scratch, kept so a frame allocates nothing
    std::vector<UiButton*> buttons_;
    float onTop_ = 0.0f;
    glm::vec2 heldDirection_{0.0f};
    float heldFor_ = 0.0f;
    float nextRepeat_ = 0.0f;
};

}  // namespace tl
