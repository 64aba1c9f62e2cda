// GKActionSMB: a hook of the goalkeeper's animation controller on the goal-kick state: the keeper
// lines up on the ball, "shoot" goes off near the end, and when the kick is over the ball is loose
// and the keeper rests.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GKActionSMB : public AnimatorStateBehaviour {
public:
    explicit GKActionSMB(GoalKeeper* keeper);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
