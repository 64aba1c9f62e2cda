// MoveSMB: the hook on the locomotion state: the ball runs with its owner while it moves.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class Player;

class MoveSMB : public AnimatorStateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    void SetRunning(Animator& animator, bool running);
    Player* player_ = nullptr;
};

}  // namespace tl
