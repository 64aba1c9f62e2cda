// UiPointerState: one pointer (the mouse or a finger) as the UI sees it in a frame. The UI
// service reads these from the input service, or takes them from a caller (tests, tools).
#pragma once

#include <glm/glm.hpp>

namespace tl {

struct UiPointerState {
    int id = 0;                     // 0 the mouse; fingers count up from 1
    glm::vec2 pos{0.0f};            // window pixels, origin top-left, y down
    bool down = false;              // held this frame
    bool pressedThisFrame = false;  // went down since the last frame
    bool releasedThisFrame =
        false;               // came up since the last frame (may share a frame with a press)
    bool cancelled = false;  // the press ended without a release (focus lost): no click
    float scroll = 0.0f;     // wheel steps this frame, + away from the user
};

}  // namespace tl
