// SteeringFrame: the ground-plane axes the stick is read in. The arrows and the stick are
// camera-relative, but the match camera keeps swinging after the play; read against the
// camera of each frame, a held direction would bend the run. So the camera's horizontal
// forward and right are taken when the stick leaves centre and kept while it stays off
// centre (turning the stick to another direction keeps them). They are taken afresh once
// the stick is back at centre and whenever the match state changes (a restart, a kick-off).
#pragma once

#include "platform/Transform.h"

namespace tl {

class SteeringFrame {
public:
    // Once a frame, after the stick is sampled: `stickOff` when either axis is not 0,
    // `camera` the match camera (world axes without one), `matchState` the match state.
    void Update(bool stickOff, const Transform* camera, int matchState);
    // Lets go of the frame: the next frame off centre takes the camera again.
    void Release() { latched_ = false; }

    bool latched() const { return latched_; }
    const Vec3& forward() const { return forward_; }  // stick up, on the ground, unit
    const Vec3& right() const { return right_; }      // stick right, on the ground, unit

    // The axes the stick will be read in next frame: the held frame while there is one,
    // otherwise the camera's as it stands (how someone about to push the stick sees it).
    void NextAxes(const Transform& camera, Vec3* forward, Vec3* right) const;
    // The camera's forward and right flattened onto the ground.
    static void CameraAxes(const Transform& camera, Vec3* forward, Vec3* right);

private:
    Vec3 forward_{0.0f, 0.0f, 1.0f};
    Vec3 right_{1.0f, 0.0f, 0.0f};
    bool latched_ = false;
    int state_ = -1;
};

}  // namespace tl
