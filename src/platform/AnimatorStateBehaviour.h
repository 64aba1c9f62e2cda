// AnimatorStateBehaviour: a hook attached to one state of an Animator (per Animator, so
// it may keep its own timers), told when the state is entered, on every animation update
// while it plays, and when it has been left. AnimatorStateInfo describes the state.
//
// Timing, within the Animator's update (after Update, or after FixedUpdate for animators
// in AnimatorUpdateMode::AnimatePhysics):
//   OnStateEnter  when a transition into the state starts (or the Animator starts in it)
//   OnStateUpdate every later update while the state is current or the transition's
//                 destination, with its normalised time
//   OnStateExit   when the transition out of it has finished
#pragma once

#include <string_view>

namespace tl {

class Animator;

struct AnimatorStateInfo {
    // "" when there is no such state (no controller, no transition); it points into the
    // controller, so it lives as long as the controller does.
    std::string_view name;
    int index = -1;  // state index in the controller
    // 0 at entry, 1 at the end of one play-through. It keeps growing past 1: a looping state
    // counts its loops in the whole part, a finished one-shot state stays on its last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one play-through at speed 1
    float speed = 1.0f;   // state speed x its speed parameter (not the Animator's)
    bool loop = false;

    bool IsName(std::string_view n) const { return index >= 0 && name == n; }
    // Position within the current loop, 0..1 (a finished one-shot state gives 1).
    float normalizedTimeInLoop() const {
        if (!loop) return normalizedTime < 1.0f ? normalizedTime : 1.0f;
        return normalizedTime - static_cast<float>(static_cast<long>(normalizedTime));
    }
};

class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace tl
