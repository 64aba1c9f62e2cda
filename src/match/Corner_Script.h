// Corner_Script: the trigger along a goal line. The ball crossing it in play stops the
// match for a corner or a goal kick; a footballer straying over it is sent back.
#pragma once

#include "platform/Component.h"

namespace tl {

class Ball;
class CoreGame;
class GameObject;
class Transform;

class Corner_Script : public Component {
public:
    Transform* downPosition = nullptr;  // the two corner spots of this goal line
    Transform* upPosition = nullptr;
    Transform* point_goalkick = nullptr;  // goal-kick spot of this end
    GameObject* goalKeeper = nullptr;     // keeper of this end
    GameObject* area = nullptr;           // this end's penalty area
    CoreGame* coreGame = nullptr;
    Ball* sphere = nullptr;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
