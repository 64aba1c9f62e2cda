// PaneltyPlayerScript: one shootout kicker (the user's, tagged "PlayerTeam1", or the
// opponents', "OponentTeam"). It runs up to the ball when its kick starts, releases the
// ball at foot contact (the kick animation's _eventShoot) with the kick's velocity, and
// scores the kick 0.85 s later. The counters of the shootout are class-level.
#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class BallInPaneltyScene;
class GameObject;

class PaneltyPlayerScript : public Component {
public:
    static constexpr int kKicksPerSide = 5;
    static constexpr float kScoreAfter = 0.85f;  // s from foot contact to the kick's scoring
    // The user's kick: forward speed c x facing z with c = clamp(barPosition x 7 / 20, 15,
    // 25), sideways 1 m/s for every 3 x c units of swipe distance, lift 5 or 6 m/s.
    static constexpr float kMinForward = 15.0f;
    static constexpr float kMaxForward = 25.0f;
    // Where the kicking foot meets the ball at contact, in the kicker's own frame (the
    // penalty kick clip's right foot at its contact time): the run-up ends there.
    static constexpr float kFootSide = 0.21f;
    static constexpr float kFootForward = 0.53f;

    // ---- the shootout (class-level) -------------------------------------------------------
    static inline int ownGoal = 0;       // the user's goals
    static inline int OpponentGoal = 0;  // the opponents' goals
    static inline int Count = 0;         // the user's kicks scored
    static inline int CountOponent = 0;  // the opponents' kicks scored
    static inline PaneltyPlayerScript* share = nullptr;  // the kicker made last
    // A fresh shootout: no kicks, no goals, nothing pending.
    static void ResetShootout();

    Animator* animator = nullptr;
    BallInPaneltyScene* Ball = nullptr;
    float barPosition = 0.0f;             // no power bar in the shootout: always 0
    GameObject* goalPosition = nullptr;   // the middle of the goal this kicker attacks
    bool playerAnimationComplete = false;  // the last kick has been scored

    bool userKicker() const;
    // The kick has been asked for: the run-up starts from where the kicker stands.
    void BeginKick();
    // Foot contact: the ball leaves with the kick's velocity and the scoring is scheduled.
    void _eventShoot();
    // Scores the kick in flight and ends it.
    void stopAction();

    void Awake() override;
    void Update() override;
    void OnAnimationEvent(std::string_view event) override;
    void OnDestroy() override;

private:
    Vec3 KickVelocity();
    bool kicking_ = false;  // between BeginKick and the kick event
    bool inFlight_ = false;  // between the kick event and its scoring
    Vec3 runFrom_{0.0f};
    Vec3 runTo_{0.0f};
};

}  // namespace tl
