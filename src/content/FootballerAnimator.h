// FootballerAnimator: the animation controllers of outfield humanoids, built once and
// shared, and a helper that gives an object its Animator.
//
// The match footballer (Controller), parameters as the match code sets them:
//   bools   "moving" "action" "celebration" "Happy" "idle" "back" "throw"
//   floats  "BlendVal"    with "moving": 0 walk, 1 run, 2 sprint, 3 walk on/off the pitch;
//                         with "celebration": 0..6 the celebration; standing: the idle,
//                         0 ball held for a throw-in, 1..4 and 6 idles (default 1)
//           "BlendAction" with "action": 0 pass, 1 shot, 2 throw-in, 3 slide tackle,
//                         4 power shot, 5 corner kick, 6 header, 7 diving header, 8 bump
//   trigger "fiction" (with "action" true) starts the action; "Sad" plays the sad reaction
// States, for hooks:
//   "Idle"        standing (blend by "BlendVal"); the default state
//   "Move"        locomotion while "moving"
//   "Action"      the action chosen by "BlendAction"; leaves when "action" goes false (the
//                 hooks clear it near the end) or when the clip ends
//   "Celebration" while "celebration"; then "Happy" if it is set, else Idle or Move
//   "Happy"       while "Happy" (and at most two play-throughs)
//   "Sad"         once, on the "Sad" trigger
//   "Back"        backpedalling while "back", until "back" goes false or "idle" true
// Events at contact: _eventPass (pass, 0.42), _eventShoot (shot 0.44, power shot 0.47),
// _eventThrow (0.5), _eventTackle (0.35), _eventCornerKick (0.45).
//
// The penalty kicker (PenaltyKicker): bools "action" "Action", float "BlendVal", triggers
// "fiction" (state "Kick", _eventShoot at 0.5), "Celebration", "Sad".
// The walk-out figures (EntranceWalker): bools "walk" "Celebrations" "Rest", floats "Celeb"
// (0..3: wave, clap, arms up, fist pump while walking) and "Blend" (0..3 idles at rest).
// The victory-scene dancers (Dancer): states "dance_1".."dance_3", started with Play.
#pragma once

#include <memory>

#include "platform/AnimatorController.h"

namespace tl {

class Animator;
class GameObject;

class FootballerAnimator {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kMove = "Move";
    static constexpr const char* kAction = "Action";
    static constexpr const char* kCelebration = "Celebration";
    static constexpr const char* kHappy = "Happy";
    static constexpr const char* kSad = "Sad";
    static constexpr const char* kBack = "Back";
    static constexpr const char* kKick = "Kick";  // penalty kicker

    static std::shared_ptr<const AnimatorController> Controller();
    static std::shared_ptr<const AnimatorController> PenaltyKicker();
    static std::shared_ptr<const AnimatorController> EntranceWalker();
    static std::shared_ptr<const AnimatorController> Dancer();

    // Adds an Animator with the humanoid skeleton and `controller` (the match footballer's
    // when null) to `go`, and returns it.
    static Animator* AddTo(GameObject& go,
                           std::shared_ptr<const AnimatorController> controller = nullptr);
};

}  // namespace tl
