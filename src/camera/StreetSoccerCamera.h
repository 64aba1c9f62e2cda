// StreetSoccerCamera: a rig that slides along the pitch with the ball, keeping its side
// position and height.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class StreetSoccerCamera : public Component {
public:
    static constexpr float kMaxAbsZ = 40.0f;  // how far along the pitch it goes

    Transform* ball = nullptr;  // the ball (the match ball by default)
    float distance = 0.0f;      // to the ball after the last step

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tl
