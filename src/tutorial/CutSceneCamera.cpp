// CutSceneCamera: the intro cut scene's follow cameras.
#include "tutorial/CutSceneCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "camera/CameraMath.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace tl {

// Moves a camera after the ball's shadow once a frame. OnEnable looks the target up by tag;
// LateUpdate then closes a share of the height and yaw gaps, scaled by the frame time, and steps
// the distance with NextTimeSpan. The camera's own transform and timeSpan carry the motion from
// frame to frame.
template <int Number>
float CutSceneCamera<Number>::NextTimeSpan(float span, float dist, float dt) {
    // With dist 10 and dt 0.02, a span of 9 becomes 9.1 and 12 becomes 11.96. Between 10 and 10.5
    // it rests, so it does not swing back and forth around dist.
    if (span < dist) {
        span += 5.0f * dt;
    } else if (span > dist + 0.5f) {
        span -= 2.0f * dt;
    }
    return span;
}

template <int Number>
void CutSceneCamera<Number>::OnEnable() {
    GameObject* shadow = GameObject::FindWithTag("ShadowBall");
    target = shadow ? &shadow->transform() : nullptr;
}

template <int Number>
void CutSceneCamera<Number>::replayStopped() {
    gameObject()->SetActive(false);
}

template <int Number>
void CutSceneCamera<Number>::LateUpdate() {
    if (!target) return;
    const float dt = Time::deltaTime();
    Transform& self = transform();
    const Vec3 at = target->position();

    const float y = CameraMath::Lerp(self.position().y, at.y + height, heightDamping * dt);
    timeSpan = NextTimeSpan(timeSpan, distance, dt);

    if constexpr (Number == 0) {
        self.setPosition(Vec3(at.x, y, at.z));
    } else {
        const float wantedYaw = target->eulerAngles().y + wantedRotationExtra;
        const float yaw =
            CameraMath::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
        const Quat turn = glm::angleAxis(glm::radians(yaw), Vec3(0.0f, 1.0f, 0.0f));
        // At yaw 0 the turned axis is +z, so the camera lands timeSpan metres to the -z side of
        // the target.
        Vec3 p = at - (turn * Vec3(0.0f, 0.0f, 1.0f)) * timeSpan;
        p.y = y;
        self.setPosition(p);
        self.LookAt(at);
    }
}

template class CutSceneCamera<0>;
template class CutSceneCamera<1>;
template class CutSceneCamera<2>;

}  // namespace tl
