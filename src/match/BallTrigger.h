// BallTrigger: the pick-up volume around the ball. A slow loose ball goes to the first
// user footballer who walks into it; opponents and keepers take the ball their own way.
#pragma once

#include "platform/Component.h"

namespace tl {

class Ball;

class BallTrigger : public Component {
public:
    Ball* ball = nullptr;  // the ball this volume follows (found on the parent)

    static constexpr float kMaxPickUpSpeed = 2.0f;  // m/s

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
