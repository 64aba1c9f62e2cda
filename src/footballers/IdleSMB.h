// IdleSMB: the hook on the standing state: picks an idle, holds the ball for a throw-in,
// and clears the ball's running flag while its owner stands.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class Player;

class IdleSMB : public AnimatorStateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

private:
    Player* player_ = nullptr;
};

}  // namespace tl
