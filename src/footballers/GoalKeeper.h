// GoalKeeper: the automatic goalkeeper of either team (tag "GoalKeeper" for the user's
// side, "GoalKeeper_Opponent" for the opponents). It guards its line, rushes a ball that
// comes close, dives at shots (decided by the GoalKeeperJumper on a child object), holds
// and distributes the ball and takes goal kicks.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class AudioClip;
class Ball;
class CapsuleCollider;
class CoreGame;
class Goal;

class GoalKeeper : public Component {
public:
    enum class GoalKeeper_State : int {
        RESTING = 0,
        GO_ORIGIN_GOALKEEPER = 1,
        GO_ON_SPOT = 2,
        STOLE_BALL = 3,
        PICK_BALL = 4,
        GET_BALL = 5,
        PASS_HAND = 6,
        JUMP = 7,
        STRAIGHT = 8,
        GOAL_KICK = 9,
    };

    static inline bool keeperThrow = false;  // cleared when a keeper is created

    const AudioClip* hitGround = nullptr;     // a dive lands
    const AudioClip* kick = nullptr;          // not used by play
    float originTime = 0.0f;                  // walking back; ends after 1.5 s
    float timeToWaitForThrow = 0.0f;          // holding the ball (GET_BALL)
    float stoleSpeed = 5.0f;                  // rush speed
    bool jumpState = false;                   // a dive state has been entered
    bool kickState = false;                   // kick animation reached foot contact
    float timeInJumpState = 0.0f;             // guard timer of JUMP / STRAIGHT
    float accelerationValue = 3.0f;
    Animator* animator = nullptr;
    float finishTime = 0.0f;                  // not used by play
    std::string Name;                         // not used by play
    GoalKeeper_State state = GoalKeeper_State::RESTING;
    int prev_state = 0;                       // not used by play
    bool despeje = false;
    Goal* goal = nullptr;                     // the goal it defends (set by the goal)
    GameObject* centro_campo = nullptr;       // centre spot
    Ball* ball = nullptr;                     // the match ball (`Ball` field)
    float ballRadii = 0.11f;
    Vec3 initial_Position{0.0f};              // its spot; moved at the breaks
    GameObject* hand_bone = nullptr;          // bone "RightHand"; a held ball sits here
    CapsuleCollider* capsuleCollider = nullptr;
    GameObject* headTransform = nullptr;      // bone "mixamorig:Head"
    float currentAcceleration = 0.0f;
    float radiusCapsule = 0.35f;
    CoreGame* coreGame = nullptr;
    float altura = 0.0f;                      // height restored every step
    float distanceToJump = 0.0f;
    std::vector<GameObject*> players;         // "PlayerTeam1"
    std::vector<GameObject*> oponents;        // "OponentTeam"
    Vec3 rest_Position{0.0f};
    float kickspeed = 6000.0f;                // goal-kick strength

    GoalKeeper_State GetState() const { return state; }
    void SetState(GoalKeeper_State s) { state = s; }
};

}  // namespace tl
