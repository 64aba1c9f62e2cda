// CameraSmoothFollow: a simple rig a scene may enable instead of the view presets. During
// play it looks down at 40 degrees from beside the ball and glides after it; after a goal it
// frames the scorer at eye level.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class CoreGame;

class CameraSmoothFollow : public Component {
public:
    Transform* target = nullptr;  // followed (the ball by default)
    float valX = -20.0f;          // offset across the pitch
    float valY = 0.0f;            // extra height over the 8 m
    float valZ = 0.0f;            // offset along the pitch
    CoreGame* coreGame = nullptr;
    Ball* ball = nullptr;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tl
