// PaneltyShootSMB: the kick state's exit hook.
#include "penalty/PaneltyShootSMB.h"

#include "platform/Animator.h"

namespace tl {

void PaneltyShootSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("action", false);
}

}  // namespace tl
