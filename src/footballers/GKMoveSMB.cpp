// GKMoveSMB: the goalkeeper's hook on its animation state.
#include "footballers/GKMoveSMB.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

GKMoveSMB::GKMoveSMB(GoalKeeper* keeper) : keeper_(keeper) {}

void GKMoveSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("action", false);
}

}  // namespace tl
