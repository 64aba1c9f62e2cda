// BallPhysics: setting up a ball object.
#include "platform/BallPhysics.h"

#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace tl {

// Brings an object to the ball's fixed settings, reusing a collider or body it already has, so a
// repeated call adds no second one. The returned body belongs to the object.
Rigidbody* BallPhysics::Setup(GameObject& ball) {
    auto* collider = ball.GetComponent<SphereCollider>();
    if (!collider) collider = ball.AddComponent<SphereCollider>();
    collider->setRadius(kRadius);
    collider->setMaterial(Material());
    auto* body = ball.GetComponent<Rigidbody>();
    if (!body) body = ball.AddComponent<Rigidbody>();
    body->setMass(kMass);
    body->setDrag(kDrag);
    body->setAngularDrag(kAngularDrag);
    body->setMaxAngularVelocity(kMaxAngularVelocity);
    // One value for all three axes: 2/3 * 0.43 * 0.11^2 is about 0.00347 kg m^2.
    body->setInertiaTensor(Vec3(Inertia()));
    return body;
}

}  // namespace tl
