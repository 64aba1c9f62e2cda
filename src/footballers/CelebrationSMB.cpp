// CelebrationSMB: ends a celebration clip and hands over to the happy pose.
#include "footballers/CelebrationSMB.h"

#include "platform/Animator.h"
#include "platform/Time.h"

namespace tl {

void CelebrationSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("moving", false);
    timer_ = 0.0f;
}

void CelebrationSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
    if (state.normalizedTime <= 0.9f) return;
    timer_ -= Time::deltaTime();
    if (timer_ > 0.0f) return;
    timer_ = 1.0f;
    animator.SetBool("celebration", false);
    animator.SetBool("Happy", !isHappy);
}

void CelebrationSMB::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/) {
    animator.SetBool("celebration", false);
    if (isHappy) animator.SetBool("Happy", false);
}

}  // namespace tl
