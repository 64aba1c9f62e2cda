// ThrowSmb: the hook that clears the "throw" bool when the action carrying it ends.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class ThrowSmb : public AnimatorStateBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace tl
