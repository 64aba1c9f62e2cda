// ThrowSmb: "throw" off at the end of the action.
#include "footballers/ThrowSmb.h"

#include "platform/Animator.h"

namespace tl {

void ThrowSmb::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("throw", false);
}

}  // namespace tl
