// GoalKeeper: the keeper's state machine, its ball contact and its animation helpers.
//
// Sections: animation helpers | set-up | the physics step | states | ball | receivers
#include "footballers/GoalKeeper.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundEffectManager.h"
#include "content/PitchGeometry.h"
#include "economy/GameConstants.h"
#include "footballers/GKActionSMB.h"
#include "footballers/GKHandSMB.h"
#include "footballers/GKMoveSMB.h"
#include "footballers/GKRestSMB.h"
#include "footballers/GKThrowState.h"
#include "footballers/GkThrowSmb.h"
#include "footballers/GoalKeeperJumper.h"
#include "footballers/NewSmb.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "match/CoreGame.h"
#include "match/InGameState.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collision.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"

namespace tl {

namespace {

using State = GoalKeeper::GoalKeeper_State;

// Drives a goalkeeper from the physics step: Start() finds the body parts, the ball and both teams
// and hooks the animation states, then FixedUpdate() corrects the pose and runs one state handler.
// A typical round goes from RESTING to STOLE_BALL when the ball is near, to GET_BALL once
// gathered, and through ReleaseThrow() to GO_ORIGIN_GOALKEEPER and back to RESTING. The handlers,
// the animation hooks and the collision callbacks share the ball's owner and its kinematic flag,
// so a change of possession has to keep those two in step.
constexpr const char* kStates[] = {"DiveLeft", "DiveRight", "Straight", "GoalKick",
                                   "Throw",    "Action",    "Rest",     "Walk"};

// False also when the animator has no controller yet, so callers need no check of their own.
bool HasState(const Animator& a, const char* name) {
    return a.controller() && a.controller()->FindState(name) >= 0;
}

}  // namespace

// ---- animation helpers ----------------------------------------------------------------------

void GoalKeeper::playAnimation(std::string_view name) {
    if (animator) animator->SetBool(name, true);
}

void GoalKeeper::stopAnimation(std::string_view name) {
    if (animator) animator->SetBool(name, false);
}

// Blend is written before the bool, so the state that the bool starts already finds its blend
// value.
void GoalKeeper::startNewAnimation(std::string_view playAnimationName, float blendValue) {
    if (!animator) return;
    animator->SetFloat("Blend", blendValue);
    animator->SetBool(playAnimationName, true);
}

void GoalKeeper::SelectWalkOrPlay(float result) {
    // Blend is a switch here, not a ramp: 0.5 gives 0 and 0.51 gives 1.
    startNewAnimation("walk", result > 0.5f ? 1.0f : 0.0f);
}

// Turns part of the way to the target and slows the run in proportion to the angle. With the
// target 90 degrees off, a is 22.5: at a 0.02 s step the keeper turns 11.25 degrees and
// currentAcceleration is multiplied by 0.875.
void GoalKeeper::TurnControlPlayer(const Vec3& target) {
    Transform& t = transform();
    const Vec3 forward = t.forward();
    const Vec3 to = target - t.position();
    const float len = glm::length(to);
    // A target at the keeper's own position gives no direction, and the division below would fail.
    if (len < 1e-5f) return;
    // Rounding can push the dot product slightly past 1, where acos returns NaN.
    const float cosAngle = std::clamp(glm::dot(forward, to / len), -1.0f, 1.0f);
    const float a = 0.25f * glm::degrees(std::acos(cosAngle));
    currentAcceleration *= 1.0f - std::clamp(a / 180.0f, 0.0f, 0.5f);
    // A positive yaw turns the facing towards +x, the keeper's right.
    const float sign = glm::dot(t.right(), to) > 0.0f ? 1.0f : -1.0f;
    t.Rotate(Vec3(0.0f, sign * a * Time::deltaTime() * 25.0f, 0.0f), Space::World);
}

// Shifts the keeper along z by a hundredth of a unit for each defence point away from 50, with
// opposite signs for the two keepers. A value of 70 moves the "GoalKeeper" by -0.2 and the other
// by +0.2. The tag must therefore be set before Awake() runs.
void GoalKeeper::setKeeperPositions() {
    const bool own = gameObject()->CompareTag("GoalKeeper");
    const float shift = own ? (50.0f - GameConstants::PLAYER_DEFENCE_VALUE) / 100.0f
                            : (50.0f - GameConstants::ENEMY_DEFENCE_VALUE) / -100.0f;
    Transform& t = transform();
    t.setPosition(t.position() + Vec3(0.0f, 0.0f, shift));
}

// Only raises a flag: the kick itself happens at the start of the next FixedUpdate(), where forces
// belong.
void GoalKeeper::GoalKeeperKickEvent() {
    kickState = true;
}

void GoalKeeper::GoalKeeperKickEvent2() {
    kickState = true;
}

void GoalKeeper::_eventHitGround() {
    if (audioSource && hitGround) audioSource->PlayOneShot(hitGround);
}

// Animation events arrive by name and must match exactly; an unknown name is ignored.
void GoalKeeper::OnAnimationEvent(std::string_view event) {
    if (event == "GoalKeeperKickEvent") {
        GoalKeeperKickEvent();
    } else if (event == "GoalKeeperKickEvent2") {
        GoalKeeperKickEvent2();
    } else if (event == "_eventHitGround") {
        _eventHitGround();
    }
}

void GoalKeeper::SetCapsuleUpright() {
    if (!capsuleCollider) return;
    if (capsuleCollider->direction() != CapsuleCollider::Y_AXIS) {
        capsuleCollider->setDirection(CapsuleCollider::Y_AXIS);
    }
    // The setters are called on a real difference only, as this runs on each resting step. 0.91 is
    // also the standing height that FollowBodyWithCapsule() starts from.
    if (capsuleCollider->center() != Vec3(0.0f, 0.91f, 0.0f)) {
        capsuleCollider->setCenter(Vec3(0.0f, 0.91f, 0.0f));
    }
}

// Lays the capsule along the keeper's left-right axis for a body stretched sideways. The centre is
// left as it is; FollowBodyWithCapsule() adjusts its height.
void GoalKeeper::SetCapsuleLying() {
    if (capsuleCollider && capsuleCollider->direction() != CapsuleCollider::X_AXIS) {
        capsuleCollider->setDirection(CapsuleCollider::X_AXIS);
    }
}

void GoalKeeper::FollowBodyWithCapsule() {
    if (!capsuleCollider || !animator || hipsBone_ < 0) return;
    const float hips = animator->GetBoneModelPosition(hipsBone_).y;
    // Lying, the centre follows the hips but stays at least one radius up, so the capsule does not
    // sink below the feet. Upright, it moves by the hips' change from rest: hips at 1.25 against
    // 0.95 at rest give 0.91 + 0.30 = 1.21.
    const float y = capsuleCollider->direction() == CapsuleCollider::X_AXIS
                        ? std::max(hips, capsuleCollider->radius())
                        : 0.91f + hips - restHipsHeight_;
    // Differences up to a centimetre are left alone, so small sways of the clip do not move the
    // collider.
    if (std::fabs(capsuleCollider->center().y - y) > 0.01f) {
        capsuleCollider->setCenter(Vec3(0.0f, y, 0.0f));
    }
}

void GoalKeeper::SetUpright() {
    Transform& t = transform();
    Vec3 f = t.forward();
    // Only write when the keeper actually tilted: most steps it is already upright.
    if (std::fabs(f.y) < 1e-6f && std::fabs(t.right().y) < 1e-6f) return;
    f.y = 0.0f;
    // Looking straight up or down leaves no horizontal heading to keep, so the rotation stays.
    if (glm::dot(f, f) < 1e-8f) return;
    t.setForward(f);
}

void GoalKeeper::ClearDiveBools() {
    stopAnimation("Straight");
    stopAnimation("JumpRight");
    stopAnimation("JumpLeft");
}

// ---- set-up ---------------------------------------------------------------------------------

GoalKeeper* GoalKeeper::Equip(GameObject& keeperObject) {
    // The jumper first, so the keeper finds it when it wakes.
    GameObject* child = GameObject::Create("GoalKeeperJumper", &keeperObject.transform());
    auto* jumper = child->AddComponent<GoalKeeperJumper>();
    auto* keeper = keeperObject.AddComponent<GoalKeeper>();
    // The link is made last because the jumper exists before the keeper it points to.
    jumper->goalKeeper = keeper;
    return keeper;
}

void GoalKeeper::Awake() {
    animator = GetComponent<Animator>();
    keeperThrow = false;
    // Has to come before Start(), which records the shifted place as the spot to return to.
    setKeeperPositions();
    // A keeper always decides its dives: give it the child that does, unless it has one.
    if (!gameObject()->GetComponentInChildren<GoalKeeperJumper>(true)) {
        GameObject* child = GameObject::Create("GoalKeeperJumper", &transform());
        child->AddComponent<GoalKeeperJumper>()->goalKeeper = this;
    }
}

void GoalKeeper::Start() {
    Transform& t = transform();
    // This height is restored on each physics step, so the keeper must stand at ground level by
    // now.
    altura = t.position().y;
    initial_Position = t.position();
    rest_Position = t.position();

    if (!animator) animator = GetComponent<Animator>();
    if (animator) {
        // Hooks and events then run in step time, right after this component's step, so a
        // bool set here is acted on before anything in the frame can clear it again.
        animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
        if (animator->skeleton()) {
            if (animator->FindBone("RightHand") >= 0)
                hand_bone = animator->GetBoneObject("RightHand");
            hipsBone_ = animator->FindBone("mixamorig:Hips");
            // The pose at this moment counts as standing; FollowBodyWithCapsule() measures the
            // hips' rise and fall against it.
            if (hipsBone_ >= 0) restHipsHeight_ = animator->GetBoneModelPosition(hipsBone_).y;
            if (animator->FindBone("mixamorig:Head") >= 0) {
                headTransform = animator->GetBoneObject("mixamorig:Head");
            }
        }
        AddStateHooks();
    } else {
        Log::WarningOnce("GoalKeeper.animator", "GoalKeeper: no Animator on " +
                                                    gameObject()->name() + "; no dives or kicks");
    }
    if (!capsuleCollider) capsuleCollider = GetComponent<CapsuleCollider>();
    if (capsuleCollider) radiusCapsule = capsuleCollider->radius();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!coreGame) coreGame = CoreGame::inGame;

    // A ball assigned beforehand wins, then the shared one, then a search by tag.
    if (!ball) ball = Ball::share;
    if (!ball) {
        if (GameObject* b = GameObject::FindWithTag("Ball")) ball = b->GetComponent<Ball>();
    }
    if (ball) {
        ballBody_ = ball->GetComponent<Rigidbody>();
        ballCollider_ = ball->GetComponent<Collider>();
        // PutBallInHand() uses the radius to keep the whole ball in front of the goal line.
        if (auto* s = ball->GetComponent<SphereCollider>()) ballRadii = s->radius();
    } else {
        Log::Warning("GoalKeeper: no ball in the scene; " + gameObject()->name() + " stands still");
    }

    // The lists go by tag and not by side, so both keepers hold the same two. They are filled
    // once: a footballer created later is not among the receivers.
    players = GameObject::FindGameObjectsWithTag("PlayerTeam1");
    oponents = GameObject::FindGameObjectsWithTag("OponentTeam");
    playerScripts_.clear();
    oponentScripts_.clear();
    for (GameObject* p : players) {
        if (Player* s = p->GetComponent<Player>()) playerScripts_.push_back(s);
    }
    for (GameObject* p : oponents) {
        if (Player* s = p->GetComponent<Player>()) oponentScripts_.push_back(s);
    }
    state = State::RESTING;
}

// May be called again: without a controller it leaves the flag unset for a later try, and after
// success it returns at once, so no hook is added twice.
void GoalKeeper::AddStateHooks() {
    if (hooksAdded_ || !animator || !animator->controller()) return;
    hooksAdded_ = true;
    Animator& a = *animator;
    for (const char* s : kStates) {
        // A missing state is reported and its hooks are skipped below; the keeper still works with
        // the rest.
        if (!HasState(a, s)) {
            Log::WarningOnce(std::string("GoalKeeper.state.") + s,
                             std::string("GoalKeeper: the animation controller has no state ") + s);
        }
    }
    // Dives and central saves.
    for (const char* s : {"DiveLeft", "DiveRight", "Straight"}) {
        if (HasState(a, s)) a.AddBehaviour<NewSmb>(s, this);
    }
    if (HasState(a, "GoalKick")) a.AddBehaviour<GKActionSMB>("GoalKick", this);
    if (HasState(a, "Throw")) {
        a.AddBehaviour<GKThrowState>("Throw", this);
        a.AddBehaviour<GKHandSMB>("Throw", this);
    }
    if (HasState(a, "Action")) a.AddBehaviour<GkThrowSmb>("Action", this);
    if (HasState(a, "Rest")) a.AddBehaviour<GKRestSMB>("Rest", this);
    if (HasState(a, "Walk")) {
        a.AddBehaviour<GKMoveSMB>("Walk", this);
        // A keeper walking back to its spot with the ball carries it in its hands too.
        a.AddBehaviour<GKRestSMB>("Walk", this);
    }
}

// ---- the physics step -------------------------------------------------------------------------

int GoalKeeper::MatchState() const {
    // Returns -1 without a match, so the handlers can compare states with no null check.
    return coreGame ? static_cast<int>(coreGame->state) : -1;
}

Vec3 GoalKeeper::BallPosition() const {
    // Without a ball this is the keeper's own position, which makes DistanceToBall() zero;
    // FixedUpdate() returns before the handlers in that case.
    return ball ? ball->transform().position() : transform().position();
}

float GoalKeeper::DistanceToBall() const {
    return glm::distance(transform().position(), BallPosition());
}

void GoalKeeper::FixedUpdate() {
    // A kick flagged by an animation event is carried out before the state handler runs.
    if (kickState) KickBall();

    Transform& t = transform();
    const Vec3 p = t.position();
    if (p.y != altura) t.setPosition(Vec3(p.x, altura, p.z));
    // Must precede the handlers, since MoveForward() follows the facing and a tilted keeper would
    // walk up or down.
    SetUpright();
    // The run-up factor leaks one unit per second and stays within 0 to 1. RunAtBall() adds 2 *
    // accelerationValue per second, so it gains speed only with a value above 0.5; the walk home
    // needs more than 1.
    currentAcceleration = std::clamp(currentAcceleration - Time::deltaTime(), 0.0f, 1.0f);

    if (!ball) return;

    // With the ball in his hands a keeper stays on the pitch side of his line: walking
    // back to his spot or carried by a dive, he must never take it into his own goal.
    if (OwnsBall()) {
        using G = PitchGeometry;
        const Vec3 at = t.position();
        const float line = G::GoalLineZ(G::EndAt(at.z));
        const float out = G::Outward(G::EndAt(at.z));
        // Multiplying by out lets one test serve both ends. With a hold distance of 0.5, a line at
        // z = 50 and out = 1 the limit is 49.5; at z = -50 and out = -1 it is -49.5.
        const float limit = line - out * kHoldFromLine;
        if ((at.z - limit) * out > 0.0f) t.setPosition(Vec3(at.x, at.y, limit));
    }

    // One handler runs per step; a state set inside it takes effect on the next step.
    switch (state) {
        case State::RESTING:
            StateResting();
            break;
        case State::GO_ORIGIN_GOALKEEPER:
            StateGoOrigin();
            break;
        case State::STOLE_BALL:
            StateStoleBall();
            break;
        case State::GET_BALL:
            StateGetBall();
            break;
        case State::JUMP:
        case State::STRAIGHT:
            StateJump();
            break;
        case State::GOAL_KICK:
            StateGoalKick();
            break;
        // These states have no work in the physics step; whatever leaves them must set the state
        // from elsewhere.
        case State::GO_ON_SPOT:
        case State::PICK_BALL:
        case State::PASS_HAND:
            break;
    }
}

void GoalKeeper::FaceHorizontally(const Vec3& target) {
    Transform& t = transform();
    Vec3 d = target - t.position();
    d.y = 0.0f;
    // A target straight above or below has no horizontal direction, so the facing is kept.
    if (glm::dot(d, d) < 1e-8f) return;
    t.setForward(d);
}

void GoalKeeper::MoveForward(float speed) {
    Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (speed * Time::deltaTime()));
}

// ---- states -----------------------------------------------------------------------------------

void GoalKeeper::StateResting() {
    const int match = MatchState();
    // A range test, so it depends on the corner states standing in sequence in InGameState.
    const bool cornerPhase = match >= static_cast<int>(InGameState::CORNER_CHASING) &&
                             match <= static_cast<int>(InGameState::CORNER_DONE);
    if (cornerPhase) {
        stopAnimation("walk");
        ClearDiveBools();
        FaceHorizontally(BallPosition());
        return;
    }
    SetCapsuleUpright();
    stopAnimation("walk");
    ClearDiveBools();
    FaceHorizontally(BallPosition());
    const float d = DistanceToBall();
    const float dt = Time::deltaTime();
    if (d >= kRushDistance) {
        // While the ball is far off, the run speed goes back to its base, so a new rush does not
        // inherit earlier gains.
        stoleSpeed = 5.0f;
        return;
    }
    const bool celebrating = match == static_cast<int>(InGameState::GOAL) ||
                             match == static_cast<int>(InGameState::GOAL_CELEBRATION_DELAY);
    // The speed grows by 1 per second within kRushDistance and by 5 in all within kCloseDistance:
    // one 0.02 s step adds 0.02 or 0.10. The state normally changes in the same step, so the gain
    // builds up only while a celebration holds the keeper back.
    stoleSpeed += dt;
    if (!celebrating) state = State::STOLE_BALL;
    if (d < kCloseDistance) {
        stoleSpeed += 4.0f * dt;
        if (!celebrating) state = State::STOLE_BALL;
    }
}

void GoalKeeper::RunAtBall() {
    // Turning comes first: it sets the direction MoveForward() takes and cuts the acceleration
    // used for speed. The gain added at the end counts from the next step, so a run from zero
    // starts with one step on the spot.
    TurnControlPlayer(BallPosition());
    SelectWalkOrPlay(currentAcceleration);
    MoveForward(stoleSpeed * currentAcceleration);
    currentAcceleration += 2.0f * accelerationValue * Time::deltaTime();
}

void GoalKeeper::StateStoleBall() {
    jumpState = false;
    const float d = DistanceToBall();
    const int match = MatchState();
    if (match == static_cast<int>(InGameState::CORNER) ||
        match == static_cast<int>(InGameState::CORNER_CHASING)) {
        state = State::GO_ORIGIN_GOALKEEPER;
        return;
    }
    if (d > kRushDistance) {
        state = State::GO_ORIGIN_GOALKEEPER;
        return;
    }
    // The step after a gather arrives here, which is how the keeper passes on to GET_BALL.
    if (OwnsBall()) {
        state = State::GET_BALL;
        return;
    }
    if (ball->owner) {
        RunAtBall();
        // A forward who carries the ball into the keeper's reach loses it: he goes down on
        // it at the forward's feet rather than let him walk it round him into the net.
        const char* against = gameObject()->CompareTag("GoalKeeper") ? "OponentTeam" : "PlayerTeam1";
        // The keeper keeps running but takes nothing while the carrier is no opponent of his or
        // the ball is out of reach. The reach is measured in his own frame, height included.
        if (!ball->owner->CompareTag(against) ||
            glm::length(transform().InverseTransformPoint(BallPosition())) >= kSmotherReach) {
            return;
        }
    }
    // A loose ball: run at it and gather it once it is within reach of the hands.
    if (BallIsKinematic() && !ball->owner) SetBallKinematic(false);
    if (!ball->owner) RunAtBall();
    // Reached in two ways: with an owner still set, which means a smother that passed the test
    // above, or with a loose ball close enough to gather. Both make the keeper the owner.
    if (ball->owner ||
        glm::length(transform().InverseTransformPoint(BallPosition())) < kGatherDistance) {
        stopAnimation("walk");
        if (animator) animator->SetFloat("Blend", 1.0f);
        ball->owner = gameObject();
        // A kinematic ball is not moved by physics, so it can be placed in the hand by position.
        SetBallKinematic(true);
        // Restarts the holding clock and allows one new throw for this possession.
        timeToWaitForThrow = 0.0f;
        throwStarted_ = false;
    }
}

void GoalKeeper::StateGoOrigin() {
    if (OwnsBall()) state = State::PICK_BALL;
    // A sideways dive still under way is left to finish before he walks.
    if (animator && (animator->GetBool("JumpRight") || animator->GetBool("JumpLeft"))) return;
    SetBallKinematic(false);
    if (capsuleCollider && !capsuleCollider->enabled()) capsuleCollider->setEnabled(true);
    originTime += Time::deltaTime();
    if (capsuleCollider && capsuleCollider->center() != Vec3(0.0f, 0.91f, 0.0f)) {
        capsuleCollider->setCenter(Vec3(0.0f, 0.91f, 0.0f));
    }
    SelectWalkOrPlay(currentAcceleration);
    TurnControlPlayer(initial_Position);
    MoveForward(4.0f * currentAcceleration);
    currentAcceleration += accelerationValue * Time::deltaTime();
    // The timeout ends a walk that cannot reach the spot, for instance when something blocks it;
    // he then rests where he stands.
    if (glm::length(transform().InverseTransformPoint(initial_Position)) < kSpotReached ||
        originTime > kReturnTimeout) {
        state = State::RESTING;
        originTime = 0.0f;
    }
}

void GoalKeeper::StateGetBall() {
    if (!OwnsBall()) {
        // Taken off him (or knocked loose) before he could throw it: the ball is in play
        // again, and he goes back to his spot.
        if (ball && !ball->owner) SetBallKinematic(false);
        state = State::GO_ORIGIN_GOALKEEPER;
        timeToWaitForThrow = 0.0f;
        throwStarted_ = false;
        return;
    }
    SetBallKinematic(true);
    // Repeated on each step of the hold, so a state given to a footballer elsewhere lasts no
    // longer than the next step here.
    for (Player* p : playerScripts_) p->SetState(Player_State::MOVE_AUTOMATIC);
    for (Player* p : oponentScripts_) p->SetState(Player_State::MOVE_AUTOMATIC);
    timeToWaitForThrow += Time::deltaTime();
    stopAnimation("walk");
    // After a short pause he uses the waiting time to walk home, unless he is already within 0.5
    // of the spot. "walk" was cleared just above, so it stays on only in steps that really move
    // him.
    if (timeToWaitForThrow > kHoldWalkFrom && timeToWaitForThrow <= kHoldWalkUntil &&
        state != State::JUMP && glm::distance(transform().position(), initial_Position) >= 0.5f) {
        FaceHorizontally(initial_Position);
        SelectWalkOrPlay(0.0f);
        MoveForward(4.0f * currentAcceleration);
        currentAcceleration += accelerationValue * Time::deltaTime();
    }
    // Held long enough: throw it out to a team-mate, so open play goes on.
    if (timeToWaitForThrow > kHoldWalkUntil && !throwStarted_) {
        // Set before the throw starts, because this handler goes on running while the clip winds
        // up and would start it again.
        throwStarted_ = true;
        // Turned back to the pitch, where the team-mates are.
        if (centro_campo) {
            FaceHorizontally(centro_campo->transform().position());
        } else if (coreGame && coreGame->center) {
            FaceHorizontally(coreGame->center->position());
        }
        if (animator && HasState(*animator, "Throw")) {
            // Blend 1 matters: GKThrowState keeps the ball in the hand only at exactly that value.
            // The hook then calls ReleaseThrow() at the release point.
            startNewAnimation("throw", 1.0f);
        } else {
            // With no throw clip there is no hook to let go of the ball, so it leaves at once.
            ReleaseThrow();
        }
    }
}

void GoalKeeper::StateJump() {
    const float dt = Time::deltaTime();
    if (state == State::STRAIGHT) SetFeetToTheBall(dt);
    if (!jumpState) {
        timeInJumpState += dt;
        // Guards against a dive whose jumpState never comes on: after kDiveGuardTime the bools are
        // cleared, the test below finds no dive, and the state is left in the same step.
        if (timeInJumpState > kDiveGuardTime) {
            ClearDiveBools();
            SetCapsuleUpright();
        }
    } else {
        timeInJumpState = 0.0f;
    }
    bool diving = false;
    if (animator) {
        // The two states watch different bools: JUMP lasts while either side bool is set, STRAIGHT
        // while its own is. Without an animator neither holds and the state ends at once.
        diving = state == State::JUMP
                     ? animator->GetBool("JumpRight") || animator->GetBool("JumpLeft")
                     : animator->GetBool("Straight");
    }
    if (diving) return;
    state = State::STOLE_BALL;
    SetCapsuleUpright();
    despeje = false;
}

// The kick is driven from the animation: its hook lines him up and its event raises kickState.
// Here he only has to stand.
void GoalKeeper::StateGoalKick() {
    stopAnimation("walk");
}

// ---- ball -------------------------------------------------------------------------------------

bool GoalKeeper::OwnsBall() const {
    return ball && ball->owner == gameObject();
}

bool GoalKeeper::BallIsKinematic() const {
    return ballBody_ && ballBody_->isKinematic();
}

void GoalKeeper::SetBallKinematic(bool kinematic) {
    if (ballBody_ && ballBody_->isKinematic() != kinematic) ballBody_->setIsKinematic(kinematic);
}

// Drops the owner whoever it is, so ReleaseThrow() asks OwnsBall() first.
void GoalKeeper::ClearBallOwner() {
    if (ball) ball->owner = nullptr;
}

void GoalKeeper::PutBallInHand() {
    if (!ball) return;
    Transform& b = ball->transform();
    Vec3 at;
    if (hand_bone) {
        at = hand_bone->transform().position();
        b.setRotation(hand_bone->transform().rotation());
    } else {
        const Transform& t = transform();
        // Without a hand bone the ball is held at chest height, 0.35 in front and 1.1 up.
        at = t.position() + t.forward() * 0.35f + Vec3(0.0f, 1.1f, 0.0f);
    }
    // The keeper stands on its line: a throw's wind-up must not carry the ball over it.
    using G = PitchGeometry;
    const float z = transform().position().z;
    // The end is chosen by the keeper's place, not the hand's, which may already be past the line.
    const float line = G::GoalLineZ(G::EndAt(z));
    const float out = G::Outward(G::EndAt(z));
    // Leaves the ball's radius and 5 cm to the line: for a radius of 0.11 and a line at z = 50 the
    // centre stops at 49.84.
    const float limit = line - out * (ballRadii + 0.05f);
    if ((at.z - limit) * out > 0.0f) at.z = limit;
    b.setPosition(at);
}

void GoalKeeper::KickBall() {
    // Cleared first, so one event gives one kick even when there is no ball.
    kickState = false;
    if (!ball) return;
    // Has to come before the forces, which a kinematic body ignores.
    SetBallKinematic(false);
    if (ballBody_) {
        const Vec3 impulse =
            transform().forward() * (kickspeed * Time::fixedDeltaTime()) + Vec3(0.0f, 50.0f, 0.0f);
        ballBody_->AddForce(impulse, ForceMode::Impulse);
        const float x = Random::Range(-1000.0f, 1000.0f);
        const float y = Random::Range(-1000.0f, 1000.0f);
        const float z = Random::Range(-1000.0f, 1000.0f);
        // A random torque about all three axes makes the spin differ from kick to kick.
        ballBody_->AddTorque(Vec3(x, y, z));
    }
    ClearBallOwner();
}

void GoalKeeper::ReleaseThrow() {
    // Acts only on a ball held in the hand, so a repeated call does nothing.
    if (!ball || !OwnsBall() || !BallIsKinematic()) return;
    const Vec3 receiver = SetPlayerToPassWithHand();
    SetBallKinematic(false);
    ClearBallOwner();
    FaceHorizontally(receiver);
    if (ballBody_) {
        // The impulse grows with the distance: a receiver 20 m away gets twice the push of one at
        // 10 m. The ball must already be non-kinematic here.
        ballBody_->AddForce((receiver - BallPosition()) * kThrowImpulse, ForceMode::Impulse);
    }
    // The hand distribution is over: back to the spot.
    state = State::GO_ORIGIN_GOALKEEPER;
    timeToWaitForThrow = 0.0f;
    throwStarted_ = false;
}

bool GoalKeeper::IsBall(const GameObject* go) const {
    return ball && go == ball->gameObject();
}

void GoalKeeper::OnCollisionEnter(const Collision& collision) {
    if (!IsBall(collision.gameObject)) return;
    // A ball in the hands or on the goal-kick spot is not a save.
    if (BallIsKinematic() || OwnsBall()) return;
    if (coreGame && coreGame->state == InGameState::PLAYING) coreGame->lastTouched = gameObject();
    if (coreGame) {
        coreGame->tally.KeeperTouched(gameObject()->CompareTag("GoalKeeper") ? MatchTally::kLocal
                                                                             : MatchTally::kVisiting);
    }
    if (!ballBody_ || !coreGame) return;
    // Gloves, forearms and body can all meet the ball in one step: one parry decides it.
    const double now = Time::time();
    if (now - lastParryTime_ < kParryOnce) return;
    lastParryTime_ = now;
    // A shot kept out: the crowd's gasp.
    if (glm::length(collision.relativeVelocity) >= kParrySpeed) {
        if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->goodSaveSound();
    }
    if (glm::length(collision.relativeVelocity) >= kParrySpeed && ParryBehind()) return;
    if (coreGame->endPoint) {
        // Pushed out to the wing on the side the ball struck, not always to the same one.
        Vec3 target = coreGame->endPoint->position();
        const float side = transform().InverseTransformPoint(BallPosition()).x;
        const float wing = std::fabs(target.x - centreX());
        target.x = centreX() + (side * transform().right().x >= 0.0f ? wing : -wing);
        ballBody_->AddForce((target - BallPosition()) * kSavePush);
    }
}

void GoalKeeper::SetFeetToTheBall(float dt) {
    // A central save is made where the ball will cross in front of him: the keeper
    // shuffles sideways onto its line while the clip takes him down or up, as far as a
    // couple of quick steps reach.
    if (!ballBody_ || (ball && ball->owner)) return;
    Transform& t = transform();
    const Vec3 local = t.InverseTransformPoint(BallPosition());
    const Vec3 v = t.InverseTransformDirection(ballBody_->velocity());
    if (local.z <= 0.0f || v.z >= -1.0f) return;  // behind him or not coming
    // Sideways place when the ball reaches his plane. A ball 10 ahead coming at 20 takes 0.5 s;
    // from 0.2 to the side and drifting at 1 it crosses at 0.7.
    const float cross = local.x + v.x * (local.z / -v.z);
    // A crossing point too far away is not worth chasing, so he stays put.
    if (std::fabs(cross) > kShuffleReach) return;
    // Limited to the shuffle speed, yet never more than the distance left, so he does not step
    // past the crossing point.
    const float step = std::clamp(cross, -kShuffleSpeed * dt, kShuffleSpeed * dt);
    t.setPosition(t.position() + t.right() * step);
}

// Takes the first centre available and falls back to x = 0.
float GoalKeeper::centreX() const {
    if (centro_campo) return centro_campo->transform().position().x;
    if (coreGame && coreGame->center) return coreGame->center->position().x;
    return 0.0f;
}

bool GoalKeeper::ParryBehind() {
    using G = PitchGeometry;
    const Vec3 b = BallPosition();
    const float z = transform().position().z;
    const float line = G::GoalLineZ(G::EndAt(z));
    const float out = G::Outward(G::EndAt(z));
    const float d = (line - b.z) * out;  // in front of the line
    // On the line there is no way round the post: the ball is pushed back into play.
    if (d < kParryRoomToLine) return false;
    const Vec3 local = transform().InverseTransformPoint(b);
    const bool stretched = std::fabs(local.x) > 0.5f || local.y > 1.6f;
    if (Random::Range(0.0f, 1.0f) >= (stretched ? kParryBehindStretched : kParryBehindAtHim)) {
        return false;
    }
    // Round the post: nearly along the line, so it passes the post in front of it and
    // runs out over the goal line wide of the goal, for a corner. It goes out on the side
    // of him the ball met, as a push to the wing does: a ball that meets the legs of a
    // keeper who dived past it is turned back across the goal, never on through his own
    // body (which sent it back off him into the net).
    const float cx = centreX();
    const float s = local.x * transform().right().x >= 0.0f ? 1.0f : -1.0f;
    const Vec3 crossing(cx + s * kParryCrossingX, b.y, line + out * 0.5f);
    Vec3 dir = crossing - b;
    dir.y = 0.0f;
    dir = glm::normalize(dir);
    ballBody_->setVelocity(dir * kParrySpeedOut + Vec3(0.0f, 3.0f, 0.0f));
    return true;
}

void GoalKeeper::OnCollisionStay(const Collision& collision) {
    if (!IsBall(collision.gameObject)) return;
    // Keeps the keeper as last toucher for as long as the contact lasts in open play.
    if (coreGame && coreGame->state == InGameState::PLAYING) coreGame->lastTouched = gameObject();
}

void GoalKeeper::OnCollisionExit(Collider* other) {
    if (!other || !IsBall(other->gameObject())) return;
    // A ball gathered into the hands leaves the body but stays the keeper's.
    if (OwnsBall() && BallIsKinematic()) return;
    ClearBallOwner();
}

// ---- receivers --------------------------------------------------------------------------------

GameObject* GoalKeeper::SearchPlayerNearBall(const std::vector<GameObject*>& arrayPlayers) const {
    if (!ball) return nullptr;
    const Transform& b = ball->transform();
    const Transform& t = transform();
    GameObject* best = nullptr;
    // Also the outer limit: a footballer 1000 or more away is not chosen.
    float bestDistance = 1000.0f;
    for (GameObject* go : arrayPlayers) {
        if (!go || !go->activeInHierarchy()) continue;
        const Player* p = go->GetComponent<Player>();
        if (p && p->temporallyUnselectable) continue;
        const Vec3 at = go->transform().position();
        // Only footballers more than 2 in front of the keeper qualify, so his facing decides who
        // can receive. StateGetBall() turns him to the centre before the throw for that reason.
        if (t.InverseTransformPoint(at).z <= 2.0f) continue;
        const float d = glm::length(b.InverseTransformPoint(at));
        // On equal distances the earlier one in the list stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

Vec3 GoalKeeper::SetPlayerToPassWithHand() {
    const bool own = gameObject()->CompareTag("GoalKeeper");
    const std::vector<GameObject*>& team = own ? players : oponents;
    GameObject* receiver = SearchPlayerNearBall(team);
    // With nobody suitable, the first of the team gets the ball, even if he stands behind the
    // keeper or is unselectable.
    if (!receiver && !team.empty()) receiver = team.front();
    // With an empty team the keeper's own position is returned, so the throw has a target but goes
    // almost nowhere.
    if (!receiver) return transform().position();
    if (Player* p = receiver->GetComponent<Player>()) {
        // The two sides receive differently: the user's footballer is set to pick the ball up, an
        // opponent to wait for the pass.
        p->SetState(own ? Player_State::PICK_BALL : Player_State::WAITING_FOR_PASS);
    }
    if (own) {
        Vec3 d = BallPosition() - receiver->transform().position();
        d.y = 0.0f;
        // The user's receiver is turned to face the ball, unless it is right above him and gives
        // no direction.
        if (glm::dot(d, d) > 1e-8f) receiver->transform().setForward(d);
    }
    return receiver->transform().position();
}

}  // namespace tl
