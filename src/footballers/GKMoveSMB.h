// GKMoveSMB: a hook of the goalkeeper's animation controller on the walk state: "action" goes off
// when the keeper stops walking.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GKMoveSMB : public AnimatorStateBehaviour {
public:
    explicit GKMoveSMB(GoalKeeper* keeper);

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
