// KeeperMatch: the match scene fixture (MatchScene) held still so the keepers can be tried
// on their own: after the kick-off arrangement the controller is parked in CAMERA_SHOW (no
// handler runs, no restarts, nobody chases the ball) unless a test puts the match in play.
#pragma once

#include "../match/MatchScene.h"
#include "footballers/GoalKeeperJumper.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"

namespace tl::test {

class KeeperMatch : public MatchScene {
public:
    using KS = GoalKeeper::GoalKeeper_State;

protected:
    // Loads the match as a returning player and parks the controller.
    void Load() {
        MatchScene::Load();
        if (HasFatalFailure()) return;
        t.Frames(1);
        own = core->goalKeeperOwn->GetComponent<GoalKeeper>();
        opponent = core->goalKeeperOpponent->GetComponent<GoalKeeper>();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(opponent, nullptr);
        Park();
    }

    // The controller idles; both keepers rest on their spots.
    void Park() {
        core->state = InGameState::CAMERA_SHOW;
        core->hasShooted = false;
        ball->owner = nullptr;
        for (GoalKeeper* k : {own, opponent}) {
            k->transform().setPosition(k->initial_Position);
            k->state = KS::RESTING;
        }
        PutBall(core->center->position() + Vec3(0.0f, 0.11f, 0.0f));
        t.Frames(1);
    }

    // A point in `k`'s own frame (x its right, y up, z ahead) in the world.
    static Vec3 InFrontOf(const GoalKeeper* k, const Vec3& local) {
        return k->transform().TransformPoint(local);
    }

    // A shot from `from` (keeper frame) at `speed` towards `aim` (keeper frame).
    void Shoot(const GoalKeeper* k, const Vec3& from, const Vec3& aim, float speed) {
        const Vec3 a = InFrontOf(k, from);
        const Vec3 b = InFrontOf(k, aim);
        PutBall(a, glm::normalize(b - a) * speed);
        core->hasShooted = true;
    }

    bool Bool(const GoalKeeper* k, const char* name) const { return k->animator->GetBool(name); }

    GoalKeeper* own = nullptr;       // tag "GoalKeeper", defends +z in the first half
    GoalKeeper* opponent = nullptr;  // tag "GoalKeeper_Opponent", defends -z
};

}  // namespace tl::test
