// Area: the trigger over a penalty area. It keeps its keeper at home: a keeper who leaves
// the area walks back at once, and one drawn out of position walks back 2 s after the
// ball has left the area.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class CoreGame;
class GoalKeeper;

class Area : public Component {
public:
    GoalKeeper* goalkeeper = nullptr;  // keeper of this end
    Ball* ball = nullptr;
    CoreGame* coreGame = nullptr;
    Vec3 RelativeWaypointPosition{0.0f};  // keeper's home in the keeper's own frame

    // The keeper -> GO_ORIGIN_GOALKEEPER.
    void gotoOrigin();

    void Start() override;
    void LateUpdate() override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace tl
