// NewSmb: a hook of the goalkeeper's animation controller on the dive and central-save states: the
// clip moves the keeper (root motion), playback speeds up through the dive, and on the way out the
// dive bools go off and the keeper stands up.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class NewSmb : public AnimatorStateBehaviour {
public:
    explicit NewSmb(GoalKeeper* keeper);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
