// CameraControl: a top-down rig that keeps its targets (the ball) in view, moving over their
// middle and sizing its view to the widest of them. The view size is kept here for an
// orthographic view; the renderer draws the camera in perspective.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class CameraControl : public Component {
public:
    float dampTime = 0.2f;          // s, for both the move and the size
    float screenEdgeBuffer = 4.0f;  // m kept around the widest target
    float minSize = 6.5f;           // smallest half-height of the view, m
    float aspect = 16.0f / 9.0f;    // width / height of the view
    float orthographicSize = 6.5f;  // half-height of the view, m
    std::vector<Transform*> targets;

    // The replay recorder's playback has stopped: the rig's object goes off.
    void PlaybackStopped();

    void OnEnable() override;
    void FixedUpdate() override;

private:
    Vec3 AveragePosition() const;
    float RequiredSize(const Vec3& centre) const;

    Vec3 moveVelocity_{0.0f};
    float zoomSpeed_ = 0.0f;
};

}  // namespace tl
