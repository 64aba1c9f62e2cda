// GoalKeeperJumperPanelty: a shootout keeper's dive decision.
#include "penalty/GoalKeeperJumperPanelty.h"

#include <algorithm>

#include "penalty/BallInPaneltyScene.h"
#include "penalty/GoalKeeperPanelty.h"
#include "penalty/paneltyShootListener.h"
#include "platform/GameObject.h"

namespace tl {

void GoalKeeperJumperPanelty::Start() {
    if (!goalKeeper) {
        if (Transform* parent = transform().parent()) {
            goalKeeper = parent->gameObject()->GetComponent<GoalKeeperPanelty>();
        }
    }
    if (!ball) ball = GameObject::FindWithTag("Ball");
    if (!sphere && ball) sphere = ball->GetComponent<BallInPaneltyScene>();
}

bool GoalKeeperJumperPanelty::KickAtThisGoal() const {
    // The user's kicker shoots at the opponents' keeper and the other way round.
    const GameObject* kicker = sphere->lastBallOwner;
    if (!kicker) return false;
    const bool ownKeeper = goalKeeper->gameObject()->CompareTag("GoalKeeper");
    return ownKeeper ? kicker->CompareTag("OponentTeam") : kicker->CompareTag("PlayerTeam1");
}

void GoalKeeperJumperPanelty::Update() {
    if (!goalKeeper || !ball || !sphere) return;
    paneltyShootListener* flow = paneltyShootListener::share;
    // One dive a kick: the trigger would otherwise fire again every frame of the flight
    // and start the dive over and over.
    if (dived_ || !flow || !flow->kickInFlight() || sphere->held() || !KickAtThisGoal()) {
        isBallTriggered = false;
        return;
    }
    vel = sphere->velocity();
    const float speed = glm::length(vel);
    const Transform& keeper = goalKeeper->transform();
    const Vec3 ballPos = ball->transform().position();
    const float d = glm::distance(keeper.position(), ballPos);
    const bool coming = (d < kNearDistance && speed > kNearSpeed) ||
                        (d >= kNearDistance && d < kFarDistance && speed > kFarSpeed);
    if (coming) {
        distanceBallAndgoalkeeper = d;
        const Vec3 p = ballPos + glm::normalize(vel) * (d - 1.0f);
        decideToJump = keeper.InverseTransformPoint(p);
        goalKeeper->distanceToJump = std::clamp(decideToJump.x, -3.0f, 3.0f);
        // Upright: only the turn about the vertical axis.
        Vec3 f = goalKeeper->transform().forward();
        f.y = 0.0f;
        if (glm::dot(f, f) > 1e-8f) goalKeeper->transform().setForward(f);
        isBallTriggered = true;
    }
    if (!isBallTriggered || distanceBallAndgoalkeeper <= kMinDistance ||
        sphere->lastBallOwner == goalKeeper->gameObject()) {
        return;
    }
    if (goalKeeper->gameObject()->CompareTag("GoalKeeper")) {
        // The user keeps goal: the swipe (or the stick) chose the side; none, no dive.
        const float x = flow->GoalkeeperDive.x;
        if (x < 0.0f) goalKeeper->Dive(/*left=*/false, true);
        if (x > 0.0f) goalKeeper->Dive(/*left=*/true, true);
    } else {
        const float guess = flow->randomGoalkeeperJump;
        if (guess < 0.0f) goalKeeper->Dive(/*left=*/true, true);
        if (guess > 0.0f) goalKeeper->Dive(/*left=*/false, true);
    }
    isBallTriggered = false;
    dived_ = true;
}

}  // namespace tl
