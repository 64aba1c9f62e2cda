// Goal: the trigger volume inside a goal. The ball entering it scores for the side that
// attacks this goal (told by the tag of the keeper who defends it), shows the goal banner
// and, half a second later, starts the controller's goal sequence.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class Ball;
class CoreGame;
class GameObject;

class Goal : public Component {
public:
    GameObject* goalKeeper = nullptr;   // keeper who defends this goal
    CoreGame* ingame = nullptr;         // the match controller
    Ball* ball = nullptr;               // the match ball (`Ball`)
    GameObject* goalHud = nullptr;      // goal banner
    GameObject* gameplayHud = nullptr;  // in-match interface
    GameObject* goalLabel = nullptr;    // object tagged "GoalLabel"

    // 0.5 s after a goal: the controller's state -> PRE_GOAL; the replay is asked for.
    void changeState();
    // 1.6 s after that: the goal's recording ends and the keeper's body collider comes back.
    void enableCollider();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tl
