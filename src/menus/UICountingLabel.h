// UICountingLabel: a label that counts up from 0 to the amount a screen has just paid, one
// step a frame, and then stays on that amount.
#pragma once

#include "platform/Component.h"

namespace tl {

class UiText;

class UICountingLabel : public Component {
public:
    // Where the count stops. Set by the screen that adds the label, right after adding it.
    int endingValue = 0;
    // The value shown; parked far above any amount once the count has arrived, so that a
    // later change of endingValue does not start it again.
    int currentValue = 0;

    static constexpr int kStopped = 99999999;

    // Adds a counting label on `label`'s object, counting to `to`.
    static UICountingLabel* AddTo(UiText* label, int to);

    bool finished() const { return currentValue == kStopped; }

    void Start() override;
    void Update() override;

private:
    void Show(int value);
};

}  // namespace tl
