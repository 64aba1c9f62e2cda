// CameraControl: the top-down rig.
#include "camera/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraMath.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tl {

// Each physics step eases the rig towards the mean x and z of its active targets, then eases the
// view size towards what the furthest of them needs. OnEnable rebuilds the target list from the
// object tagged Ball, so enabling the rig again adds no duplicate. The smoothing velocities
// persist between steps.
void CameraControl::OnEnable() {
    targets.clear();
    if (GameObject* b = GameObject::FindWithTag("Ball")) targets.push_back(&b->transform());
}

void CameraControl::PlaybackStopped() {
    gameObject()->SetActive(false);
}

Vec3 CameraControl::AveragePosition() const {
    Vec3 sum(0.0f);
    int n = 0;
    for (Transform* t : targets) {
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        sum += t->position();
        ++n;
    }
    // With no active target the goal is the rig's own position; its height is kept either way.
    Vec3 p = transform().position();
    if (n > 0) {
        p.x = sum.x / static_cast<float>(n);
        p.z = sum.z / static_cast<float>(n);
    }
    return p;
}

float CameraControl::RequiredSize(const Vec3& centre) const {
    const Transform& me = transform();
    const Vec3 centreLocal = me.InverseTransformPoint(centre);
    float size = 0.0f;
    for (Transform* t : targets) {
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const Vec3 d = me.InverseTransformPoint(t->position()) - centreLocal;
        size = std::max(size, std::fabs(d.y));
        // Turns a half-width into a half-height: 16 m sideways at 16:9 needs 9, and the default
        // buffer makes it 13.
        size = std::max(size, std::fabs(d.x) / aspect);
    }
    return std::max(minSize, size + screenEdgeBuffer);
}

void CameraControl::FixedUpdate() {
    const float dt = Time::deltaTime();
    const Vec3 goal = AveragePosition();
    Transform& me = transform();
    me.setPosition(CameraMath::SmoothDamp(me.position(), goal, moveVelocity_, dampTime, dt));
    orthographicSize =
        CameraMath::SmoothDamp(orthographicSize, RequiredSize(goal), zoomSpeed_, dampTime, dt);
}

}  // namespace tl
