// KeeperMatch: the match scene fixture (MatchScene) held still so the keepers can be tried
// on their own: after the kick-off arrangement the controller is parked in CAMERA_SHOW (no
// handler runs, no restarts, nobody chases the ball) unless a test puts the match in play.
#pragma once

#include "../match/MatchScene.h"
#include "footballers/GoalKeeperJumper.h"
#include "match/Goal.h"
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
        for (auto* team : {&core->playerComponents, &core->opponentComponents}) {
            for (Player* p : *team) {
                lineUp.push_back({p, p->transform().position(), p->transform().rotation(), p->state});
            }
        }
        Park();
    }

    // The controller idles; both keepers stand on their spots as at a kick-off: square to
    // the ball on the centre mark, the rest clip from its start, no dive, rush or hold left
    // over, and no goal of an earlier trial still pending (its sequence would take the
    // keeper's body out of the next one and let no further goal count).
    void Park() {
        core->state = InGameState::CAMERA_SHOW;
        core->hasShooted = false;
        core->isGoalScored = false;
        core->lastTouched = nullptr;
        // The clock back at the kick-off: trials in play run it, and many of them would end
        // the period in the middle of one.
        if (ScorerTimeHUD::share) ScorerTimeHUD::share->timeMatch = 0.0f;
        ball->owner = nullptr;
        PutBall(core->center->position() + Vec3(0.0f, 0.11f, 0.0f));
        // The footballers back where the kick-off arrangement left them: a trial in play
        // lets them run, and one in the box would stand in the next shot's way.
        for (const Placed& p : lineUp) {
            p.player->transform().setPosition(p.position);
            p.player->transform().setRotation(p.rotation);
            p.player->SetState(p.state);
        }
        for (GoalKeeper* k : {own, opponent}) {
            if (k->goal) {
                k->goal->CancelInvokes();
                k->goal->enableCollider();
            }
            Transform& tr = k->transform();
            tr.setPosition(k->initial_Position);
            Vec3 ahead = core->center->position() - k->initial_Position;
            ahead.y = 0.0f;
            tr.setForward(glm::normalize(ahead));
            k->state = KS::RESTING;
            k->jumpState = k->kickState = k->despeje = false;
            k->timeInJumpState = k->originTime = k->timeToWaitForThrow = 0.0f;
            k->currentAcceleration = 0.0f;
            k->stoleSpeed = 5.0f;
            k->animator->ResetToDefaultState();
            k->animator->applyRootMotion = false;
            k->capsuleCollider->setDirection(CapsuleCollider::Y_AXIS);
            k->capsuleCollider->setCenter(Vec3(0.0f, 0.91f, 0.0f));
            k->capsuleCollider->setEnabled(true);
            if (auto* jumper = k->gameObject()->GetComponentInChildren<GoalKeeperJumper>(true)) {
                jumper->isBallTriggered = false;
            }
        }
        t.Frames(1);
    }

    // A point in `k`'s own frame (x its right, y up, z ahead) in the world.
    static Vec3 InFrontOf(const GoalKeeper* k, const Vec3& local) {
        return k->transform().TransformPoint(local);
    }

    // A shot from `from` (keeper frame) at `speed` towards `aim` (keeper frame), struck by
    // a forward of the side that attacks `k`'s goal.
    void Shoot(const GoalKeeper* k, const Vec3& from, const Vec3& aim, float speed) {
        const Vec3 a = InFrontOf(k, from);
        const Vec3 b = InFrontOf(k, aim);
        PutBall(a, glm::normalize(b - a) * speed);
        ball->lastBallOwner = (k == own ? OpponentPlayer(0) : OwnPlayer(0))->gameObject();
        core->hasShooted = true;
    }

    bool Bool(const GoalKeeper* k, const char* name) const { return k->animator->GetBool(name); }

    struct Placed {
        Player* player;
        Vec3 position;
        Quat rotation;
        Player_State state;
    };
    std::vector<Placed> lineUp;  // every footballer as the kick-off arrangement left him

    GoalKeeper* own = nullptr;       // tag "GoalKeeper", defends +z in the first half
    GoalKeeper* opponent = nullptr;  // tag "GoalKeeper_Opponent", defends -z
};

}  // namespace tl::test
