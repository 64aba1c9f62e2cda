// Collision: what a component learns about a contact that began in the last physics step
// (Component::OnCollisionEnter). Each side gets its own copy, seen from its own collider.
#pragma once

#include "platform/Transform.h"

namespace tl {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other body; null when the other side is static
    // This body's velocity minus the other's just before they met (m/s); its length is
    // the impact speed. Static colliders count as still, kinematic ones at the speed the
    // game moved them in that step.
    Vec3 relativeVelocity{0.0f};
    Vec3 point{0.0f};   // world contact point (on the other collider's surface)
    Vec3 normal{0.0f};  // unit, out of the other collider towards this one
};

}  // namespace tl
