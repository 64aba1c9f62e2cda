// PaneltyShootSMB: the hook on a shootout kicker's kick state: leaving it ends the kick's
// "action", on that kicker's own animator.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class PaneltyShootSMB : public AnimatorStateBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace tl
