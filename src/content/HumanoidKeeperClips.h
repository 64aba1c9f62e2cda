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

// How far a side dive carries the keeper's hips. Lying along the dive with his boots towards
// his spot and his gloves beyond his head, he then covers from about 0.45 m to 2 m beside
// it: a ball just outside the 0.4 m line of the central save meets his legs rather than
// passing under them (it did at 1.6 m), and one 2 m wide still meets his gloves.
inline constexpr float kKeeperDiveReach = 1.45f;

std::vector<HumanoidKeyedClip> KeeperClips();

}  // namespace tl
