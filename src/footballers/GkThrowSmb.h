// GkThrowSmb: a hook of the goalkeeper's animation controller on the rolled throw ("action"): the
// ball starts in the hand and stays there for the first half; on the way out "action" goes off and
// the ball is loose.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GkThrowSmb : public AnimatorStateBehaviour {
public:
    explicit GkThrowSmb(GoalKeeper* keeper);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
