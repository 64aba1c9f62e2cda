// GoalIndicator: an arrow in each goal, shown briefly while the user's team kicks off so
// the user knows which goal to attack. Only the one inside the goal tagged
// "Goal_Trigger_Opponent" lights up: it learns that by touching that goal's trigger.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace tl {

class CoreGame;
class GameObject;

class GoalIndicator : public Component {
public:
    GameObject* child = nullptr;  // the arrow, with its mesh renderer
    CoreGame* core = nullptr;
    bool shouldShow = false;

    // 0.5 s after enabling: the arrow shows if this indicator sits in the attacked goal.
    void Starter();
    // 4 s after enabling: the arrow and the whole indicator group go away.
    void DisableMe();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void ShowArrow(bool visible);
    uint64_t starterId_ = 0;
    uint64_t disableId_ = 0;
};

}  // namespace tl
