// Camera_State: the presets of the broadcast camera. The numbers are fixed; only the
// first four are used by play.
#pragma once

namespace tl {

enum class Camera_State : int {
    NORMAL = 0,
    BACK_VIEW = 1,
    FAR = 2,
    NEAR = 3,
    VERTICAL = 4,
    TOP = 5,
    GOAL = 6,
};

}  // namespace tl
