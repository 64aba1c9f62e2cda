// LockCameraZ: pins a rig-driven camera to one sideways line: after the rig has placed
// the camera it overwrites the camera's x with m_ZPosition.
#pragma once

#include "platform/Component.h"

namespace tl {

class LockCameraZ : public Component {
public:
    float m_ZPosition = 1.0f;

    void LateUpdate() override;
};

}  // namespace tl
