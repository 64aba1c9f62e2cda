// GKHandSMB: the goalkeeper's hook on its animation state.
#include "footballers/GKHandSMB.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

GKHandSMB::GKHandSMB(GoalKeeper* keeper) : keeper_(keeper) {}

void GKHandSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    if (state.normalizedTime > 0.9f) animator.SetBool("throw", false);
}

void GKHandSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("throw", false);
}

}  // namespace tl
