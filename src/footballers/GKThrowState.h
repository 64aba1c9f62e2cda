// GKThrowState: a hook of the goalkeeper's animation controller on the hand distribution: the ball
// stays in the hand until the release, then it is thrown to the receiver; "throw" goes off before
// the clip ends.
#pragma once

#include "platform/AnimatorStateBehaviour.h"
#include "platform/Object.h"

namespace tl {

class GoalKeeper;

class GKThrowState : public AnimatorStateBehaviour {
public:
    explicit GKThrowState(GoalKeeper* keeper);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Ref<GoalKeeper> keeper_;
};

}  // namespace tl
