// Side_Script: the trigger along a touch line. The ball crossing it in play stops the
// match for a throw-in; a footballer without the ball straying over it is sent back.
#pragma once

#include "platform/Component.h"

namespace tl {

class Ball;

class Side_Script : public Component {
public:
    Ball* sphere = nullptr;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
