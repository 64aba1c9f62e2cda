// RefereeTarget: the marker the referee runs to. It trails the ball on the far side of
// play from the main stand, so the referee follows the game without getting in its way.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class RefereeTarget : public Component {
public:
    Transform* ball = nullptr;
    Vec3 offset{-9.0f, 0.0f, -5.0f};  // from the ball

    void FixedUpdate() override;
};

}  // namespace tl
