// SimpleSMB: back to the idle stance after backpedalling.
#include "footballers/SimpleSMB.h"

#include "platform/Animator.h"

namespace tl {

void SimpleSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("idle", true);
    animator.SetFloat("BlendVal", 6.0f);
    animator.SetBool("back", false);
}

}  // namespace tl
