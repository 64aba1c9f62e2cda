// SteeringFrame: the stick's ground axes, held while the stick is.
#include "controls/SteeringFrame.h"

#include <glm/geometric.hpp>

namespace tl {

void SteeringFrame::CameraAxes(const Transform& camera, Vec3* forward, Vec3* right) {
    Vec3 f = camera.forward();
    f.y = 0.0f;
    if (glm::length(f) < 1e-3f) {
        // Looking straight down: the top of the screen is the way up the stick points.
        f = camera.up();
        f.y = 0.0f;
    }
    f = glm::length(f) < 1e-3f ? Vec3(0.0f, 0.0f, 1.0f) : glm::normalize(f);
    // Right of forward on the ground (y up): forward turned a quarter clockwise from above.
    *forward = f;
    *right = Vec3(f.z, 0.0f, -f.x);
}

void SteeringFrame::Update(bool stickOff, const Transform* camera, int matchState) {
    if (matchState != state_) {
        state_ = matchState;
        latched_ = false;
    }
    if (!stickOff) {
        latched_ = false;
        return;
    }
    if (latched_) return;
    latched_ = true;
    if (camera) {
        CameraAxes(*camera, &forward_, &right_);
    } else {
        forward_ = Vec3(0.0f, 0.0f, 1.0f);
        right_ = Vec3(1.0f, 0.0f, 0.0f);
    }
}

void SteeringFrame::NextAxes(const Transform& camera, Vec3* forward, Vec3* right) const {
    if (latched_) {
        *forward = forward_;
        *right = right_;
    } else {
        CameraAxes(camera, forward, right);
    }
}

}  // namespace tl
