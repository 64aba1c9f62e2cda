// MoveSMB: the ball's running flag follows its owner's locomotion.
#include "footballers/MoveSMB.h"

#include "footballers/Player.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"

namespace tl {

// Entering and leaving locomotion both go through SetRunning, which writes the shared ball's flag
// only while this footballer owns it.
void MoveSMB::SetRunning(Animator& animator, bool running) {
    if (!player_) player_ = animator.GetComponent<Player>();
    Ball* ball = Ball::share;
    if (player_ && ball && ball->owner == player_->gameObject()) ball->isRunning = running;
}

void MoveSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    SetRunning(animator, true);
}

// If the ball was lost during the run, the flag stays as it is, since another footballer may own
// it now.
void MoveSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    SetRunning(animator, false);
}

}  // namespace tl
