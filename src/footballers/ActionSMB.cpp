// ActionSMB: body collider, end of the action and the bump reaction, by normalised time.
#include "footballers/ActionSMB.h"

#include "economy/GameConstants.h"
#include "footballers/Player.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"

namespace tl {

namespace {

constexpr float kThrowInHold = 0.3f;  // the thrower is held in THROW_IN until here
constexpr float kShotLetGo = 0.75f;   // a shot ball still held is let go after this
constexpr float kActionOver = 0.8f;   // collider back, action over

void SetBody(Player* p, bool on) {
    CapsuleCollider* c = p->capsuleCollider;
    if (c && c->enabled() != on) c->setEnabled(on);
}

}  // namespace

Player* ActionSMB::PlayerOf(Animator& animator) {
    if (!player_) player_ = animator.GetComponent<Player>();
    return player_;
}

void ActionSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    Player* p = PlayerOf(animator);
    if (!p) return;
    const float action = animator.GetFloat("BlendAction");
    // A slide takes the ball by body contact, and a header needs the body too.
    if (colliderOffForEveryAction_ || (action != 3.0f && action != 6.0f)) SetBody(p, false);
    if (action == 2.0f) p->SetState(Player_State::THROW_IN);
}

void ActionSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    Player* p = PlayerOf(animator);
    if (!p) return;
    const float t = state.normalizedTime;
    if (t < kThrowInHold && animator.GetFloat("BlendAction") == 2.0f &&
        p->state != Player_State::THROW_IN) {
        p->SetState(Player_State::THROW_IN);
    }
    Ball* ball = Ball::share;
    if (t > kShotLetGo && ball && ball->hasShoot) ball->owner = nullptr;
    if (t > kActionOver) {
        SetBody(p, true);
        if (animator.GetBool("action")) animator.SetBool("action", false);
        if (ball) ball->hasShoot = false;
    }
}

void ActionSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    Player* p = PlayerOf(animator);
    if (!p) return;
    animator.SetBool("action", false);
    if (Ball* ball = Ball::share) ball->hasShoot = false;
    SetBody(p, true);
    GameConstants::headerPlayerCheck = false;  // no header follows a finished action
    if (bumpRests_ && animator.GetFloat("BlendAction") == 8.0f) {
        p->SetState(Player_State::RESTING);
    }
}

}  // namespace tl
