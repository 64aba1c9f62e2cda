// PaneltyPlayerScript: a shootout kicker.
#include "penalty/PaneltyPlayerScript.h"

#include <algorithm>

#include "content/FootballerAnimator.h"
#include "economy/GameConstants.h"
#include "match/GameStatsScript.h"
#include "penalty/BallInPaneltyScene.h"
#include "penalty/PaneltyGoal.h"
#include "penalty/paneltyShootListener.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace tl {

void PaneltyPlayerScript::ResetShootout() {
    ownGoal = OpponentGoal = 0;
    Count = CountOponent = 0;
    PaneltyGoal::OurGoal = PaneltyGoal::OponentGoal = false;
}

void PaneltyPlayerScript::Awake() {
    share = this;
    if (!animator) animator = GetComponent<Animator>();
    // Every shootout starts at 0-0, however the last one was left: the pause screen's
    // restart reloads the scene without going through the end screen that clears the goals.
    ResetShootout();
}

void PaneltyPlayerScript::OnDestroy() {
    if (share == this) share = nullptr;
}

bool PaneltyPlayerScript::userKicker() const {
    return gameObject()->CompareTag("PlayerTeam1");
}

void PaneltyPlayerScript::BeginKick() {
    if (!Ball) return;
    kicking_ = true;
    playerAnimationComplete = false;
    runFrom_ = transform().position();
    // The run-up ends with the kicking foot on the ball, the body keeping its angle.
    const Vec3 ball = Ball->transform().position();
    const Vec3 foot = transform().right() * kFootSide + transform().forward() * kFootForward;
    runTo_ = Vec3(ball.x - foot.x, runFrom_.y, ball.z - foot.z);
}

void PaneltyPlayerScript::Update() {
    if (!kicking_ || !animator) return;
    // The run-up follows the clip up to foot contact; before the kick state is entered
    // (its cross-fade) the kicker stands.
    AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo();
    if (!s.IsName(FootballerAnimator::kKick) && animator->IsInTransition()) {
        s = animator->GetNextAnimatorStateInfo();
    }
    if (!s.IsName(FootballerAnimator::kKick)) return;
    const float contact = 0.5f;
    const float u = std::clamp(s.normalizedTime / contact, 0.0f, 1.0f);
    const float eased = u * u * (3.0f - 2.0f * u);
    transform().setPosition(runFrom_ + (runTo_ - runFrom_) * eased);
}

void PaneltyPlayerScript::OnAnimationEvent(std::string_view event) {
    if (event == "_eventShoot") _eventShoot();
}

Vec3 PaneltyPlayerScript::KickVelocity() {
    const paneltyShootListener* flow = paneltyShootListener::share;
    const float swipe = flow ? flow->distance.x : 0.0f;
    if (userKicker()) {
        const float c = std::clamp(barPosition * 7.0f / 20.0f, kMinForward, kMaxForward);
        const float lift = static_cast<float>(Random::Range(5, 7));
        barPosition = 0.0f;
        return Vec3(-swipe / (3.0f * c), lift, c * transform().forward().z);
    }
    const float p = static_cast<float>(Random::Range(60, 70));
    const float q = static_cast<float>(Random::Range(20, 30));
    const float h = static_cast<float>(Random::Range(4, 6));
    const int r = Random::Range(1, 11);
    if (r % 2 == 1) {
        transform().Rotate(Vec3(0.0f, Random::Range(-2.0f, 3.0f), 0.0f));
    } else if (goalPosition) {
        Vec3 to = goalPosition->transform().position() - transform().position();
        to.y = 0.0f;
        if (glm::dot(to, to) > 1e-6f) transform().setForward(to);
    }
    const float s = GameConstants::ENEMY_ATTACK_VALUE / 7.0f * p / q;
    return Vec3(-0.5f * swipe / s, h, s * transform().forward().z);
}

void PaneltyPlayerScript::_eventShoot() {
    // Only the kick this kicker was asked for; the clip plays for nothing else.
    if (!kicking_ || !Ball || Ball->owner != gameObject()) return;
    kicking_ = false;
    transform().setPosition(runTo_);
    Ball->lastBallOwner = Ball->owner;
    Ball->Release();
    const Vec3 v = KickVelocity();
    if (Rigidbody* body = Ball->rigidBody) {
        body->setVelocity(v);
        const float x = Random::Range(-1000.0f, 1000.0f);
        const float y = Random::Range(-1000.0f, 1000.0f);
        const float z = Random::Range(-1000.0f, 1000.0f);
        body->AddTorque(Vec3(x, y, z));
    }
    inFlight_ = true;
    if (paneltyShootListener* flow = paneltyShootListener::share) flow->KickReleased();
    Invoke(kScoreAfter, [this] { stopAction(); });
}

void PaneltyPlayerScript::stopAction() {
    if (!inFlight_) return;
    inFlight_ = false;
    playerAnimationComplete = true;
    paneltyShootListener* flow = paneltyShootListener::share;
    const bool user = userKicker();
    int& count = user ? Count : CountOponent;
    // Never past the five kicks a side has (nor their five icons).
    if (count < kKicksPerSide) {
        bool& pending = user ? PaneltyGoal::OurGoal : PaneltyGoal::OponentGoal;
        const bool goal = pending;
        pending = false;
        if (goal) {
            (user ? ownGoal : OpponentGoal) += 1;
        } else if (animator) {
            animator->SetTrigger("Sad");
        }
        if (flow) flow->ShowKickResult(user, count, goal);
        count += 1;
    }
    GameStatsScript::ownTeamGoals = ownGoal;
    GameStatsScript::otherTeamGoals = OpponentGoal;
    if (CountOponent >= kKicksPerSide && flow) flow->ShootoutOver();
    // This kicker's kick is over: its own "action" goes off and the ball is nobody's.
    if (animator) animator->SetBool("action", false);
    if (Ball && Ball->owner == gameObject()) Ball->owner = nullptr;
    if (flow) flow->KickEnded();
}

}  // namespace tl
