// CelebrationSMB: the hook on a celebration state: the footballer stands, and near the end
// of the clip (then every second) the celebration bool drops and "Happy" follows.
#pragma once

#include "platform/AnimatorStateBehaviour.h"

namespace tl {

class CelebrationSMB : public AnimatorStateBehaviour {
public:
    explicit CelebrationSMB(bool happy = false) : isHappy(happy) {}

    bool isHappy = false;  // set on the "Happy" state

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;

private:
    float timer_ = 0.0f;  // seconds to the next drop once past 0.9
};

}  // namespace tl
