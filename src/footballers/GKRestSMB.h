// GKRestSMB: a hook of the goalkeeper's animation controller on the standing (and walking) states:
// a ball the keeper owns sits in its hands, except on the goal-kick spot.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GKRestSMB : public AnimatorStateBehaviour {
public:
    explicit GKRestSMB(GoalKeeper* keeper);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
