// HumanoidClips: every clip of the humanoid, baked once on first use and shared, found by
// name. The controllers (FootballerAnimator, GoalkeeperAnimator) take their clips here.
//
//   idles       IdleThrowHold IdleRelaxed IdleBounce IdleHandsOnHips IdleLookAround
//               IdleHandsBehind
//   moving      Walk Run Sprint WalkOn Backpedal KeeperWalk KeeperRun and the walk-out
//               walks EntranceWave EntranceClap EntranceArmsUp EntranceFistPump
//   actions     Pass Shot PowerShot ThrowIn SlideTackle Header DivingHeader Bump CornerKick
//               PenaltyKick (events _eventPass, _eventShoot, _eventThrow, _eventTackle,
//               _eventCornerKick at foot or hand contact)
//   goals       Celebration0..Celebration6 Happy Sad
//   goalkeeper  KeeperIdle KeeperCatchHold KeeperDiveLeftLow/High KeeperDiveRightLow/High
//               (root motion; _eventHitGround on landing) KeeperSaveHigh KeeperSaveMidHigh
//               KeeperSaveChest KeeperSaveLow KeeperGoalKick1 KeeperGoalKick2
//               (GoalKeeperKickEvent, GoalKeeperKickEvent2) KeeperThrow KeeperRoll
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/HumanoidPose.h"
#include "platform/AnimationClip.h"

namespace tl {

class HumanoidClips {
public:
    // The baked clip, or nullptr (and one log line) for an unknown name.
    static std::shared_ptr<const AnimationClip> Get(std::string_view name);
    // The key poses it was baked from (for tests and tools), or nullptr.
    static const HumanoidKeyedClip* Keys(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace tl
