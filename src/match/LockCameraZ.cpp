// LockCameraZ: the camera's x pinned after the rig has moved it.
#include "match/LockCameraZ.h"

#include "platform/GameObject.h"

namespace tl {

void LockCameraZ::LateUpdate() {
    Vec3 p = transform().position();
    p.x = m_ZPosition;
    transform().setPosition(p);
}

}  // namespace tl
