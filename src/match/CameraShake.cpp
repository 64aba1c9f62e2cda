// CameraShake: the random jolts and the return to the start position.
#include "match/CameraShake.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace tl {

void CameraShake::Awake() {
    myCameraShake = this;
    startPos = transform().localPosition();
}

void CameraShake::OnDestroy() {
    if (myCameraShake == this) myCameraShake = nullptr;
}

void CameraShake::ShakeCamera(float shakePwr, float shakeDur) {
    shakeAmount = shakePwr;
    shakeTimer = shakeDur;
}

void CameraShake::Update() {
    Transform& t = transform();
    if (shakeTimer >= 0.0f) {
        // A point inside the unit circle, drawn by rejection so every draw is uniform.
        float dx = 0.0f;
        float dy = 0.0f;
        for (int i = 0; i < 16; ++i) {
            dx = Random::Range(-1.0f, 1.0f);
            dy = Random::Range(-1.0f, 1.0f);
            if (dx * dx + dy * dy <= 1.0f) break;
        }
        const Vec3 p = t.localPosition();
        t.setLocalPosition(Vec3(p.x + dx * shakeAmount * 0.3f, p.y + dy * shakeAmount, p.z));
        shakeTimer -= Time::deltaTime();
    } else {
        t.setLocalPosition(startPos);
    }
}

}  // namespace tl
