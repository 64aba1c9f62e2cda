// GKHandler: desktop test keys of a goalkeeper, a second component on its object. Releasing
// A starts the hand distribution ("throw"), releasing S the goal-kick animation ("shoot");
// either bool goes off once the animation playing has nearly finished.
//
// A and S also steer the joystick on a desktop keyboard, so the match scene leaves this
// component off its keepers; a test scene that wants the keys adds it.
#pragma once

#include "platform/Component.h"

namespace tl {

class Animator;

class GKHandler : public Component {
public:
    Animator* animator = nullptr;  // the keeper's (found when first active)

    void Start() override;
    void Update() override;
};

}  // namespace tl
