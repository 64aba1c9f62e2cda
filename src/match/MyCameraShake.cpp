// MyCameraShake: forwards its shake to the camera shake component.
#include "match/MyCameraShake.h"

#include "match/CameraShake.h"

namespace tl {

void MyCameraShake::Shake() {
    if (CameraShake::myCameraShake) CameraShake::myCameraShake->ShakeCamera(ShakePower, ShakeTimer);
}

}  // namespace tl
