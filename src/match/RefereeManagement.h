// RefereeManagement: the referee runs after play. He jogs towards his target (a marker
// that trails the ball) and stops, facing the ball, while the target is within his reach.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Animator;
class Ball;
class GameObject;
class Rigidbody;

class RefereeManagement : public Component {
public:
    GameObject* ball = nullptr;    // the ball object
    GameObject* target = nullptr;  // what the referee runs to
    Ball* sphere = nullptr;        // the ball component
    Animator* anim = nullptr;      // his animation controller
    Rigidbody* ballBody = nullptr;
    bool shouldRun = true;
    Vec3 actualVelocityPlayer{0.0f};

    static constexpr float kRunSpeed = 6.0f;  // m/s: facing x 3 x dt x 2

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    bool IsTarget(const Collider* other) const;
};

}  // namespace tl
