// GoalNet_Animate: the net bulges ("goal" trigger of its animation) when the ball hits it.
#pragma once

#include "platform/Component.h"

namespace tl {

class Animator;

class GoalNet_Animate : public Component {
public:
    Animator* GoalNet = nullptr;  // the net's animation controller

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
