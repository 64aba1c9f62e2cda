// GoalKeeperPanelty: one of the shootout's two goalkeepers (tag "GoalKeeper" for the user's,
// "GoalKeeper_Opponent" for the opponents'). It stands on its line, a little deeper or
// further out by its team's defence value, and dives with its animation: the dive clip
// carries it sideways (root motion) and its body capsule lies along the dive meanwhile.
// When and where it dives is its GoalKeeperJumperPanelty's decision.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class BallInPaneltyScene;
class CapsuleCollider;
class GameObject;

class GoalKeeperPanelty : public Component {
public:
    static constexpr float kCapsuleCentreY = 0.91f;  // upright, as the match keeper

    Animator* animator = nullptr;
    CapsuleCollider* capsuleCollider = nullptr;
    float finishTime = 0.0f;               // not used by play
    GameObject* goal = nullptr;            // the goal it defends
    BallInPaneltyScene* Ball = nullptr;    // the ball
    float distanceToJump = 0.0f;           // sideways offset of the last measured kick
    float ballRadii = 0.11f;

    // How far along z the keeper stands from its line: the user's deeper with a low
    // "Defence" upgrade, the opponents' further out with a strong defence value.
    float DepthShift() const;
    // On the spot `line` (shifted by DepthShift), facing `yaw`, standing and ready.
    void PlaceAt(const Vec3& line, float yaw);
    void PlaceAt(const Vec3& line);  // keeping its facing
    // Starts a dive to the keeper's own left or right ("LeftTrigger" / "RightTrigger").
    void Dive(bool left, bool layDown);
    bool diving() const;

    void SetCapsuleUpright();
    void SetCapsuleLying();

    void Awake() override;
    void Update() override;

private:
    int hipsBone_ = -1;
    bool lying_ = false;
    bool diveEntered_ = false;  // the dive state has begun since the capsule lay down
};

}  // namespace tl
