// HumanoidKeeperClips: the goalkeeper's stance, catch and hold, dives to both sides, the central
// saves, the goal kicks and the throws.
#pragma once

#include <vector>

#include "content/HumanoidPose.h"

namespace tl {

std::vector<HumanoidKeyedClip> KeeperClips();

}  // namespace tl
