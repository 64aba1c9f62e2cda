// GoalKeeperJumper: the goalkeeper's dive decision, on a child object of the keeper. Every
// frame it watches for a shot: a fast loose ball heading at the keeper is measured once
// (where it will be when it reaches the keeper) and the keeper dives left, right or saves
// centrally by where that point lies in its own frame.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class CoreGame;
class GameObject;
class GoalKeeper;
class Rigidbody;

class GoalKeeperJumper : public Component {
public:
    static constexpr float kShotSpeed = 15.0f;   // m/s: slower balls are never dived at
    static constexpr float kSideDive = 0.4f;     // m beside the keeper: a side dive
    static constexpr float kMinDistance = 0.3f;  // m: too close to dive

    GoalKeeper* goalKeeper = nullptr;  // the GoalKeeper of the parent object
    CoreGame* coreGame = nullptr;
    GameObject* ball = nullptr;    // the object tagged "Ball"
    Ball* sphere = nullptr;        // its Ball
    bool isBallTriggered = false;  // a shot has been seen and measured this frame
    float distanceBallAndgoalkeeper = 0.0f;
    Vec3 decideToJump{0.0f};  // predicted ball point in the keeper's frame
    Vec3 vel{0.0f};           // ball velocity

    void Start() override;
    void Update() override;

private:
    void Measure();
    void Dive();

    Rigidbody* ballBody_ = nullptr;
};

}  // namespace tl
