// GoalKeeperJumper: the goalkeeper's dive decision.
#include "footballers/GoalKeeperJumper.h"

#include <algorithm>

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/InGameState.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"

namespace tl {

namespace {
using KeeperState = GoalKeeper::GoalKeeper_State;
}  // namespace

// Turns a shot into a single dive of the parent keeper. Start finds the keeper, the match and the
// ball. Each Update then reads the ball's velocity, lets Measure predict where the shot will pass,
// and lets Dive pick the animation and keeper state from that point. The two steps share
// isBallTriggered and decideToJump, so Measure has to run first. The match's hasShooted flag
// starts the process and is cleared once a dive begins.
void GoalKeeperJumper::Start() {
    if (!goalKeeper) {
        if (Transform* parent = transform().parent()) {
            goalKeeper = parent->gameObject()->GetComponent<GoalKeeper>();
        }
    }
    if (!coreGame) coreGame = CoreGame::inGame;
    if (!ball) ball = GameObject::FindWithTag("Ball");
    if (!sphere && ball) sphere = ball->GetComponent<Ball>();
    // Without a tagged object the shared ball is used, and its game object then fills the other
    // pointer, so either route leads to the body lookup.
    if (!sphere) sphere = Ball::share;
    if (sphere && !ball) ball = sphere->gameObject();
    if (ball) ballBody_ = ball->GetComponent<Rigidbody>();
    if (!goalKeeper || !ball) {
        Log::Warning("GoalKeeperJumper: no goalkeeper parent or no ball; it never dives");
    }
}

void GoalKeeperJumper::Update() {
    if (!goalKeeper || !ball || !sphere) return;
    vel = ballBody_ ? ballBody_->velocity() : Vec3(0.0f);
    Measure();
    Dive();
}

void GoalKeeperJumper::Measure() {
    // A measurement lasts one frame: if Dive declined it, the set flag makes this false on the
    // next Update, which clears it, and the frame after may measure again.
    bool shot = coreGame && coreGame->hasShooted && !sphere->owner && !isBallTriggered &&
                glm::length(vel) > kShotSpeed;
    if (shot) {
        const InGameState s = coreGame->state;
        shot = s != InGameState::GOAL && s != InGameState::CORNER && s != InGameState::GOAL_KICK;
    }
    const Transform& keeper = goalKeeper->transform();
    const Vec3 ballPos = ball->transform().position();
    // Only the keeper the shot is coming at measures it; the one at the other end would
    // otherwise dive first and use the shot up for both.
    shot = shot && glm::dot(vel, keeper.position() - ballPos) > 0.0f;
    if (!shot) {
        isBallTriggered = false;
        return;
    }
    distanceBallAndgoalkeeper = glm::distance(keeper.position(), ballPos);
    // The point lies on the ball's present line, one metre short of the keeper's distance: a ball
    // 10 m away is projected 9 m ahead. Gravity is not considered.
    const Vec3 p = ballPos + glm::normalize(vel) * (distanceBallAndgoalkeeper - 1.0f);
    decideToJump = keeper.InverseTransformPoint(p);
    goalKeeper->SetUpright();
    isBallTriggered = true;
}

void GoalKeeperJumper::Dive() {
    const KeeperState state = goalKeeper->GetState();
    if (state == KeeperState::JUMP || state == KeeperState::STRAIGHT ||
        state == KeeperState::GOAL_KICK) {
        return;
    }
    // A ball this keeper touched last is ignored, so his own kicks and throws trigger no dive.
    if (distanceBallAndgoalkeeper <= kMinDistance || !isBallTriggered || sphere->owner ||
        sphere->lastBallOwner == goalKeeper->gameObject()) {
        return;
    }
    goalKeeper->stopAnimation("walk");
    const float x = decideToJump.x;
    const float y = decideToJump.y;
    goalKeeper->distanceToJump = std::clamp(x, -3.0f, 3.0f);
    // The point's x picks the side and its y the height: (-1.2, 0.6) gives JumpLeft with blend 0,
    // while (0.2, 2.5) gives Straight with blend 1.
    if (x < -kSideDive) {
        goalKeeper->SetCapsuleLying();
        goalKeeper->startNewAnimation("JumpLeft", y < 1.0f ? 0.0f : 2.0f);
        goalKeeper->SetState(KeeperState::JUMP);
    } else if (x > kSideDive) {
        goalKeeper->SetCapsuleLying();
        goalKeeper->startNewAnimation("JumpRight", y < 1.0f ? 0.0f : 2.0f);
        goalKeeper->SetState(KeeperState::JUMP);
    } else {
        float blend = 2.0f;
        if (y > 2.7f) {
            blend = 0.0f;
        } else if (y > 2.3f) {
            blend = 1.0f;
        } else if (y > 1.8f) {
            blend = 3.0f;
        }
        goalKeeper->startNewAnimation("Straight", blend);
        goalKeeper->SetState(KeeperState::STRAIGHT);
    }
    isBallTriggered = false;
    // Uses the shot up, so neither keeper measures it again until the flag is next set.
    if (coreGame) coreGame->hasShooted = false;
}

}  // namespace tl
