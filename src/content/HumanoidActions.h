// HumanoidActions: the ball actions of the footballer: passes, shots, the power shot, the throw-in,
// the slide tackle, headers, the bump reaction, the corner and the penalty kick.
#pragma once

#include <vector>

#include "content/HumanoidPose.h"

namespace tl {

std::vector<HumanoidKeyedClip> ActionClips();

}  // namespace tl
