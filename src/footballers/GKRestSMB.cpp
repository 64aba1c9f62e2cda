// GKRestSMB: the goalkeeper's hook on its animation state.
#include "footballers/GKRestSMB.h"

#include "footballers/GoalKeeper.h"
#include "match/Ball.h"
#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

GKRestSMB::GKRestSMB(GoalKeeper* keeper) : keeper_(keeper) {}

void GKRestSMB::OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {
    if (GoalKeeper* k = keeper_.get()) k->despeje = false;
}

void GKRestSMB::OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {
    GoalKeeper* k = keeper_.get();
    if (k && k->OwnsBall() && k->GetState() != GoalKeeper::GoalKeeper_State::GOAL_KICK) {
        k->PutBallInHand();
    }
}

}  // namespace tl
