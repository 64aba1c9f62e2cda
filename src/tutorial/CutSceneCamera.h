// CutSceneCamera: the three cameras of the intro cut scene, CutSceneCamera0 to
// CutSceneCamera2. Each follows the ball's shadow (tag "ShadowBall") after all per-frame
// work: its yaw and height ease towards the target's, and 1 and 2 hang back along the yaw
// at `timeSpan`, which settles at `distance`; 0 stays over the ball at the eased height.
// The three differ only in that, so they are one template over the camera's number.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class Transform;

template <int Number>
class CutSceneCamera : public Component {
public:
    // Unused by play, kept with the camera as the scene sets it.
    enum class GameCameraState { FOLLOW = 0, IDLE = 1 };

    // ---- fields -------------------------------------------------------------------------
    Transform* target = nullptr;       // the ball's shadow, found when enabled
    float distance = 10.0f;            // where timeSpan settles, m behind the target
    float height = 5.0f;               // above the target, m
    float heightDamping = 2.0f;        // share of the height gap closed per second
    float rotationDamping = 3.0f;      // share of the yaw gap closed per second
    float wantedRotationExtra = 0.0f;  // degrees added to the target's yaw
    float timeSpan = 0.0f;             // the current distance, m
    bool follow = false;               // set by activenow, no further effect
    float countTimer = 100.0f;         // not used by play
    GameCameraState cameraState = GameCameraState::FOLLOW;  // not used by play

    void activenow() { follow = true; }
    // The goal replay ends with this: the camera object goes away.
    void replayStopped();

    void OnEnable() override;
    void LateUpdate() override;

    // timeSpan after one frame of `dt`: out by 5 m/s while short of `distance`, in by
    // 2 m/s while more than 0.5 m beyond it.
    static float NextTimeSpan(float timeSpan, float distance, float dt);
};

using CutSceneCamera0 = CutSceneCamera<0>;
using CutSceneCamera1 = CutSceneCamera<1>;
using CutSceneCamera2 = CutSceneCamera<2>;

extern template class CutSceneCamera<0>;
extern template class CutSceneCamera<1>;
extern template class CutSceneCamera<2>;

}  // namespace tl
