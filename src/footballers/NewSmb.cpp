// NewSmb: the goalkeeper's hook on its animation state.
#include "footballers/NewSmb.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

// Runs a keeper's dive from entry to exit: root motion carries him, the collider follows the body,
// and leaving restores the normal setup. Entry also sets jumpState and restarts the keeper's guard
// timer.
NewSmb::NewSmb(GoalKeeper* keeper) : keeper_(keeper) {}

void NewSmb::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    GoalKeeper* k = keeper_.get();
    if (!k) return;
    animator.applyRootMotion = true;
    k->jumpState = true;
    k->timeInJumpState = 0.0f;
    animator.SetFloat("SpeedM", 1.0f);
}

void NewSmb::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    GoalKeeper* k = keeper_.get();
    if (!k) return;
    const float t = state.normalizedTime;
    // Playback speeds up with progress, 1.5 at the halfway point, then drops to about 0.9 for the
    // last tenth.
    animator.SetFloat("SpeedM", t < 0.9f ? 1.0f + t : t);
    if (t > 0.75f) {
        k->SetCapsuleUpright();
    } else {
        k->FollowBodyWithCapsule();
    }
}

void NewSmb::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    // The dive bools stay on until cleared here, whichever of them started the dive.
    animator.SetBool("Straight", false);
    animator.SetBool("JumpRight", false);
    animator.SetBool("JumpLeft", false);
    animator.applyRootMotion = false;
    if (GoalKeeper* k = keeper_.get()) k->SetCapsuleUpright();
    animator.SetFloat("SpeedM", 1.0f);
}

}  // namespace tl
