// GKHandSMB: a hook of the goalkeeper's animation controller on the throw state as a safety net:
// "throw" goes off near the end and on the way out, so a throw never repeats by itself.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GKHandSMB : public AnimatorStateBehaviour {
public:
    explicit GKHandSMB(GoalKeeper* keeper);

    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
