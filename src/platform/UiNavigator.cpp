// UiNavigator: choosing and pressing menu buttons with the keys or the gamepad.
#include "platform/UiNavigator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Runs keyboard and gamepad focus for one canvas at a time. Each Update finds the top canvas with
// usable buttons, makes sure one of them has the focus, turns the stick or keys into steps, and
// last of all handles a press, so a move and a press in one frame act on the newly focused button.
// The usable list is rebuilt on every call and handed to Step, which scores its members by screen
// position. Canvas, focus and hold timers persist between calls.
bool Usable(UiButton* b) {
    return b && b->enabled() && b->gameObject()->activeInHierarchy() && b->IsInteractable() &&
           b->gameObject()->GetComponent<UiRect>();
}

glm::vec2 CentreOf(UiButton* b) {
    return b->gameObject()->GetComponent<UiRect>()->ScreenCenter();
}

// The topmost canvas that takes keys, and its usable buttons in tree order.
UiCanvas* TopCanvas(std::vector<UiCanvas*>& canvases, std::vector<UiButton*>& buttons) {
    UiCanvas::ActiveCanvases(canvases);
    buttons.clear();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        UiCanvas* c = *it;
        if (!c->keyboardNavigation || !c->enabled() || !c->gameObject()->activeInHierarchy()) {
            continue;
        }
        buttons.clear();
        for (UiButton* b : c->gameObject()->GetComponentsInChildren<UiButton>()) {
            if (Usable(b)) buttons.push_back(b);
        }
        // A canvas that allows keys but has no usable button is passed over, so one beneath it can
        // take them. A canvas returned from here therefore comes with a list that is not empty,
        // which Update relies on for buttons.front().
        if (!buttons.empty()) return c;
    }
    return nullptr;
}

}  // namespace

bool UiNavigator::Update(float unscaledDt) {
    if (!Input::service()) return false;
    std::vector<UiButton*>& buttons = buttons_;
    UiCanvas* top = TopCanvas(canvases_, buttons);
    if (top != canvas_.get()) {
        if (UiButton* old = focused_.get()) old->SetFocused(false);
        focused_.reset();
        canvas_ = top;
        onTop_ = 0.0f;
    }
    if (!top) return false;
    onTop_ += unscaledDt;

    UiButton* focus = focused_.get();
    if (!focus || !Usable(focus)) {
        if (focus) focus->SetFocused(false);
        focus = buttons.front();
        for (UiButton* b : buttons) {
            if (b->defaultFocus) {
                focus = b;
                break;
            }
        }
        focused_ = focus;
    }
    focus->SetFocused(true);

    // Direction: y up on the stick, y down on the screen.
    glm::vec2 axis(Input::GetAxis(InputAxis::Horizontal), -Input::GetAxis(InputAxis::Vertical));
    glm::vec2 dir(0.0f);
    if (std::fabs(axis.x) >= kAxisPress || std::fabs(axis.y) >= kAxisPress) {
        dir = std::fabs(axis.x) >= std::fabs(axis.y) ? glm::vec2(axis.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                     : glm::vec2(0.0f, axis.y > 0 ? 1.0f : -1.0f);
    }
    if (dir != heldDirection_) {
        heldDirection_ = dir;
        heldFor_ = 0.0f;
        nextRepeat_ = kRepeatDelay;
        if (dir != glm::vec2(0.0f)) Step(dir, buttons);
    } else if (dir != glm::vec2(0.0f)) {
        heldFor_ += unscaledDt;
        if (heldFor_ >= nextRepeat_) {
            nextRepeat_ += kRepeatRate;
            Step(dir, buttons);
        }
    }

    if (onTop_ < kArmTime) return false;
    if (Input::GetKeyDown(Key::Enter) || Input::GetButtonDown(VirtualButton::Pass)) {
        if (UiButton* b = focused_.get(); b && Usable(b)) {
            b->Click();
            return true;
        }
    }
    // Back: the gamepad's B is the shoot button and its Back the camera button.
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Backspace) ||
        Input::GetButtonDown(VirtualButton::Shoot) || Input::GetButtonDown(VirtualButton::Camera)) {
        for (UiButton* b : buttons) {
            if (b->cancelButton) {
                b->Click();
                return true;
            }
        }
    }
    return false;
}

void UiNavigator::Focus(UiButton* button) {
    if (!button || focused_.get() == button) return;
    if (UiButton* old = focused_.get()) old->SetFocused(false);
    focused_ = button;
    // Shown as focused from the next update on, when it is usable on the top canvas.
}

void UiNavigator::Step(glm::vec2 direction, const std::vector<UiButton*>& buttons) {
    UiButton* from = focused_.get();
    if (!from) return;
    const glm::vec2 origin = CentreOf(from);
    UiButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UiButton* b : buttons) {
        if (b == from) continue;
        const glm::vec2 d = CentreOf(b) - origin;
        const float along = glm::dot(d, direction);
        if (along <= 1.0f) continue;  // not that way
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats off to the side: a button level with this one wins over a
        // nearer one two rows down.
        const float score = along + 2.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // Nothing lies that way: the focus stays put and does not wrap round.
    if (!best) return;
    from->SetFocused(false);
    best->SetFocused(true);
    focused_ = best;
}

}  // namespace tl
