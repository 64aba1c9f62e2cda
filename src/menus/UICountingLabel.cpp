// UICountingLabel: the coin count of the reward screens.
#include "menus/UICountingLabel.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/UiText.h"

namespace tl {

// Counts a text up from 0 to an amount, one step per Update. AddTo puts the counter on the label's
// own object, where Show finds the text again, and returns null for a null label.
UICountingLabel* UICountingLabel::AddTo(UiText* label, int to) {
    if (!label) return nullptr;
    auto* counter = label->gameObject()->AddComponent<UICountingLabel>();
    counter->endingValue = to;
    return counter;
}

void UICountingLabel::Start() {
    currentValue = 0;
    Show(0);
}

void UICountingLabel::Update() {
    // With an ending value of 3, three updates show 1, 2 and 3, and the fourth parks the counter
    // without touching the text, so finished() turns true one update after the full amount
    // appears.
    if (currentValue < endingValue) {
        ++currentValue;
        Show(currentValue);
    } else if (currentValue == endingValue) {
        currentValue = kStopped;
    }
}

void UICountingLabel::Show(int value) {
    if (auto* text = GetComponent<UiText>()) text->SetText(std::to_string(value));
}

}  // namespace tl
