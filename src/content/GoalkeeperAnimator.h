// GoalkeeperAnimator: the goalkeepers' animation controllers, built once and shared.
//
// The match goalkeeper (Controller), parameters as the match code sets them:
//   bools   "walk" "JumpLeft" "JumpRight" "Straight" "shoot" "throw" "action"
//   floats  "Blend"  with "walk": 0 walk, 1 run; standing: 0 ready, 1 gathering / holding
//                    the ball; dives: 0 low, 2 high; "Straight": 0 high jump, 1 smaller
//                    jump, 3 chest catch, 2 low (on the knees); "shoot": 1 or 2 the goal
//                    kick; "throw": 1 (and 2) overarm, 0 rolled out
//           "SpeedM" playback speed of the dives and central saves (default 1)
// States, for hooks:
//   "Rest" (default), "Walk", "DiveLeft", "DiveRight", "Straight" (dives and saves: they
//   leave at the clip's end, or when their bool goes false), "GoalKick", "Throw", "Action"
//   (the rolled throw while "action"); these three leave when their clip ends.
// Events: _eventHitGround when a dive lands; GoalKeeperKickEvent (kick 1, at 0.56) and
// GoalKeeperKickEvent2 (kick 2, at 0.5) at foot contact.
// Dives carry root motion: with Animator::applyRootMotion on, the keeper's object travels
// with the dive (about 1.6 m sideways); off, the body dives and springs back.
//
// The shootout goalkeeper (PenaltyKeeper): triggers "LeftTrigger" and "RightTrigger" start
// a mid-height dive (states "DiveLeft" / "DiveRight", "Blend" 0 low .. 2 high, default 1);
// best played with root motion on, since the shootout puts its keepers back on the line.
#pragma once

#include <memory>

#include "platform/AnimatorController.h"

namespace tl {

class Animator;
class GameObject;

class GoalkeeperAnimator {
public:
    static constexpr const char* kRest = "Rest";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kDiveLeft = "DiveLeft";
    static constexpr const char* kDiveRight = "DiveRight";
    static constexpr const char* kStraight = "Straight";
    static constexpr const char* kGoalKick = "GoalKick";
    static constexpr const char* kThrow = "Throw";
    static constexpr const char* kAction = "Action";

    static std::shared_ptr<const AnimatorController> Controller();
    static std::shared_ptr<const AnimatorController> PenaltyKeeper();

    // Adds an Animator with the humanoid skeleton and `controller` (the match goalkeeper's
    // when null) to `go`, and returns it.
    static Animator* AddTo(GameObject& go,
                           std::shared_ptr<const AnimatorController> controller = nullptr);
};

}  // namespace tl
