// GkThrowSmb: the goalkeeper's hook on its animation state.
#include "footballers/GkThrowSmb.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

// Keeps an owned ball in the keeper's hand through the first half of the rolled throw and gives up
// ownership when the state ends.
GkThrowSmb::GkThrowSmb(GoalKeeper* keeper) : keeper_(keeper) {}

void GkThrowSmb::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {
    GoalKeeper* k = keeper_.get();
    if (k && k->OwnsBall()) k->PutBallInHand();
}

void GkThrowSmb::OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& state) {
    GoalKeeper* k = keeper_.get();
    if (!k || !k->ball) return;
    // Once hasThrown is set or the owner has changed, the ball must not be pulled back to the
    // hand, even before half time.
    if (state.normalizedTime < 0.5f && !k->ball->hasThrown && k->OwnsBall()) k->PutBallInHand();
}

void GkThrowSmb::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("action", false);
    if (GoalKeeper* k = keeper_.get()) k->ClearBallOwner();
}

}  // namespace tl
