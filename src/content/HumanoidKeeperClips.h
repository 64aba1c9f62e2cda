// HumanoidKeeperClips: the goalkeeper's stance, catch and hold, dives to both sides, the central
// saves, the goal kicks and the throws.
#pragma once

#include <vector>

#include "content/HumanoidPose.h"

namespace tl {

// Length of a side dive at playback speed 1. The match keeper dives the moment he reads a
// shot and plays the dive faster as it goes: he is at full stretch about 0.46 s after the
// shot and gets up about 1.1 s after it, so a shot that takes from half a second to a
// second to reach him meets him flying or lying across it (a 1.5 s clip had him back on
// his feet, beside the ball, at 0.84 s: just when a 20 m/s shot from 16 m arrives).
inline constexpr float kKeeperDiveSeconds = 2.0f;

std::vector<HumanoidKeyedClip> KeeperClips();

}  // namespace tl
