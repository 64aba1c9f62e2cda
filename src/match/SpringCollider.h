// SpringCollider: a rebound surface (the boards behind the goals) that kicks the ball
// back along the surface's backward direction.
#pragma once

#include "platform/Component.h"

namespace tl {

class SpringCollider : public Component {
public:
    static constexpr float kImpulse = 25.0f;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tl
