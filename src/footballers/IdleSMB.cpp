// IdleSMB: the standing state's choice of idle and its ball flags.
#include "footballers/IdleSMB.h"

#include "footballers/Player.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

namespace tl {

// Picks the idle blend on entry, keeping 0 for a throw-in, then adjusts the shared ball as the
// clip plays. The Player is looked up on first need and kept.
void IdleSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    if (!player_) player_ = animator.GetComponent<Player>();
    const bool throwIn = player_ && player_->state == Player_State::THROW_IN;
    animator.SetFloat("BlendVal", throwIn ? 0.0f : static_cast<float>(Random::Range(1, 5)));
}

void IdleSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    if (!player_) player_ = animator.GetComponent<Player>();
    Ball* ball = Ball::share;
    if (!player_ || !ball) return;
    const float t = state.normalizedTime;
    // Ownership is dropped on each update in this window, so an owner set meanwhile does not last
    // until 0.4.
    if (player_->state == Player_State::THROW_IN && t < 0.4f) ball->owner = nullptr;
    if (t > 0.2f && t < 0.9f && ball->owner == player_->gameObject()) ball->isRunning = false;
}

}  // namespace tl
