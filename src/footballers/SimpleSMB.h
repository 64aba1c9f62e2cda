// SimpleSMB: the hook on the backpedal state: leaving it stands the footballer idle.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class SimpleSMB : public AnimatorStateBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace tl
