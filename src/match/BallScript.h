// BallScript: the practice ball. A press and release of the pointer shoots it at random
// towards goalPosition; key R puts it back.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Rigidbody;

class BallScript : public Component {
public:
    Transform* goalPosition = nullptr;
    Vec3 restPosition{0.0f};
    Rigidbody* rigidBody = nullptr;
    float startTime = 0.0f;
    Vec3 startPos{0.0f};

    // Back to the origin, at rest.
    void ReturnBall();

    void Start() override;
    void Update() override;

private:
    void Shoot();
};

}  // namespace tl
