// GKThrowState: the goalkeeper's hook on its animation state.
#include "footballers/GKThrowState.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

// Ties the ball to the throw clip: it is put back in the hand until kThrowRelease, then handed to
// the keeper's ReleaseThrow(), and past kThrowEnd "throw" is dropped.
GKThrowState::GKThrowState(GoalKeeper* keeper) : keeper_(keeper) {}

void GKThrowState::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("Straight", false);
    animator.SetBool("JumpRight", false);
    animator.SetBool("JumpLeft", false);
}

void GKThrowState::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    GoalKeeper* k = keeper_.get();
    if (!k) return;
    const float t = state.normalizedTime;
    if (animator.GetFloat("Blend") == 1.0f && t < GoalKeeper::kThrowRelease && k->OwnsBall()) {
        k->PutBallInHand();
    }
    // ReleaseThrow() clears the owner and the kinematic flag, so this test fails on later updates
    // and one clip throws once.
    if (t > GoalKeeper::kThrowRelease && k->OwnsBall() && k->BallIsKinematic()) k->ReleaseThrow();
    if (t > GoalKeeper::kThrowEnd) animator.SetBool("throw", false);
}

}  // namespace tl
