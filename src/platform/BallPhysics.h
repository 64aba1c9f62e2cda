// BallPhysics: the match ball's physical make-up in one place, so the match, the
// penalty scene and the practice ball all bounce and roll alike.
#pragma once

#include "platform/PhysicsMaterial.h"

namespace tl {

class GameObject;
class Rigidbody;

class BallPhysics {
public:
    static constexpr float kRadius = 0.11f;  // m: a size-5 ball is 22 cm across
    static constexpr float kMass = 0.43f;    // kg
    // Air drag per second (see Rigidbody.h); small, so a 30 m/s shot still carries.
    static constexpr float kDrag = 0.1f;
    // Spin fades by about a sixth a second in the air.
    static constexpr float kAngularDrag = 0.2f;
    // Enough for a 10 m/s roll (91 rad/s); kicks that add wild random spin are capped here.
    static constexpr float kMaxAngularVelocity = 100.0f;

    // The ball's cover; see PhysicsMaterial::Grass for what it meets on the pitch.
    static PhysicsMaterial Material() { return PhysicsMaterial::Ball(); }
    // A hollow shell's moment of inertia, 2/3 m r^2 about every axis.
    static float Inertia() { return 2.0f / 3.0f * kMass * kRadius * kRadius; }

    // Gives `ball` a SphereCollider and a Rigidbody set up as the match ball (or sets up
    // the ones it has) and returns the body.
    static Rigidbody* Setup(GameObject& ball);
};

}  // namespace tl
