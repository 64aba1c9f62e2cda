// PaneltyGoal: the trigger volume inside one of the shootout's goals. The ball entering it
// while a kick is in flight marks a goal pending for the side that kicked it (it is counted
// when the kick is scored), sets the kicker celebrating, shows the goal effect and cheers.
#pragma once

#include "platform/Component.h"

namespace tl {

class Collider;
class GameObject;

class PaneltyGoal : public Component {
public:
    // A goal of the user / of the opponent waits to be counted by the kick's scoring.
    static inline bool OurGoal = false;
    static inline bool OponentGoal = false;

    GameObject* goalKeeper = nullptr;  // the keeper of this goal

    // 1.6 s later the keeper's body collider is switched on again.
    void changeState();
    void enableCollider();

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
