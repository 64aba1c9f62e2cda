// GoalKeeperJumperPanelty: the shootout keeper's dive decision, on a child object of the
// keeper. Every frame it watches the ball: a kick coming at its goal fast enough (faster
// than 10 m/s within 2 m, faster than 12 m/s within 10 m) is measured as the match keeper
// measures a shot, and the keeper dives once for it: the user's keeper where the user's
// swipe or stick sent it, the opponents' keeper to the side it guessed at the kick.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class BallInPaneltyScene;
class GameObject;
class GoalKeeperPanelty;

class GoalKeeperJumperPanelty : public Component {
public:
    static constexpr float kNearDistance = 2.0f;   // m
    static constexpr float kNearSpeed = 10.0f;     // m/s within kNearDistance
    static constexpr float kFarDistance = 10.0f;   // m
    static constexpr float kFarSpeed = 12.0f;      // m/s within kFarDistance
    static constexpr float kMinDistance = 0.3f;    // m: too close to dive

    GoalKeeperPanelty* goalKeeper = nullptr;  // the keeper of the parent object
    GameObject* ball = nullptr;               // the object tagged "Ball"
    BallInPaneltyScene* sphere = nullptr;     // its BallInPaneltyScene
    bool isBallTriggered = false;             // a kick has been seen and measured this frame
    Vec3 decideToJump{0.0f};                  // predicted ball point in the keeper's frame
    Vec3 vel{0.0f};                           // ball velocity
    float distanceBallAndgoalkeeper = 0.0f;

    // A new kick: the keeper may dive once for it.
    void ResetForKick() { dived_ = false; }
    bool dived() const { return dived_; }

    void Start() override;
    void Update() override;

private:
    bool KickAtThisGoal() const;
    bool dived_ = false;
};

}  // namespace tl
