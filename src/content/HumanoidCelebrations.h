// HumanoidCelebrations: the seven goal celebrations, the happy cheer after them and the sad
// reaction.
#pragma once

#include <vector>

#include "content/HumanoidPose.h"

namespace tl {

std::vector<HumanoidKeyedClip> CelebrationClips();

}  // namespace tl
