// ActionSMB: the hook on the footballer's action state. The body collider is off while a
// kick, throw or bump plays (so a kicker cannot take back its own kick) and on again near
// the end; the hook also ends the action by normalised time, lets a shot ball go, and
// sends a bumped carrier to RESTING.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class Player;

class ActionSMB : public AnimatorStateBehaviour {
public:
    ActionSMB() = default;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

protected:
    // Action_SMB switches the collider off for every action and knows no bump.
    ActionSMB(bool colliderOffForEveryAction, bool bumpRests)
        : colliderOffForEveryAction_(colliderOffForEveryAction), bumpRests_(bumpRests) {}

private:
    Player* PlayerOf(Animator& animator);

    bool colliderOffForEveryAction_ = false;
    bool bumpRests_ = true;
    Player* player_ = nullptr;
};

}  // namespace tl
