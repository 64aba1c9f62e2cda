// EntrancePlayerManager: one footballer of the walk-out. It walks out of the tunnel (from
// x < -7 along +x), turns down its half of the line (the user's team towards -z facing
// `gate2`, the opponents towards +z facing `gate3`), waving or clapping as it goes, and
// stops for good once |z| reaches `valZ`, turned to the camera, in a resting pose.
// Positions are local to the scene's root at the centre mark.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class GameObject;

class EntrancePlayerManager : public Component {
public:
    static constexpr float kSpeed = 1.0f;    // m/s of the walk
    static constexpr float kTurnX = -7.0f;   // x where the tunnel walk turns down the line

    bool shouldUpdatePositions = true;  // false once the figure has taken its place
    float valZ = 0.0f;                  // |z| at which it stops (set in the scene)
    Ref<GameObject> gate2;              // the user's team faces it down the line
    Ref<GameObject> gate3;              // the opponents face it down the line

    void Start() override;
    void Update() override;

private:
    void Face(const Vec3& localPoint);
    Animator* animator_ = nullptr;
};

}  // namespace tl
