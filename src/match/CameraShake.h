// CameraShake: jolts its object about for a while, then keeps it at the place it started
// from. The shake's offsets add up frame by frame, so a long shake wanders.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class CameraShake : public Component {
public:
    static inline CameraShake* myCameraShake = nullptr;

    Vec3 startPos{0.0f};  // where the object was when the component was created
    float shakeTimer = 0.0f;
    float shakeAmount = 0.0f;

    void ShakeCamera(float shakePwr, float shakeDur);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace tl
