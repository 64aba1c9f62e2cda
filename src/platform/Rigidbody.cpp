// Rigidbody: settings, velocities and forces; the physics world does the moving.
#include "platform/Rigidbody.h"

#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace tl {

// Holds a body's settings and sends its motion to one of two places: the world's simulated body
// while entry_ is set, or the fields kept here while it is null. Changed settings that the world
// must hear about go through PropertiesChanged, whose flag says whether the body has to be
// rebuilt. Continuous forces add up in the pending sums, while impulses and velocity changes go
// through the velocity setters. Code that sets entry_ must set world_ too, because the accessors
// use world_ without a check.
Rigidbody::~Rigidbody() {
    if (world_) world_->RigidbodyGone(*this);
}

// Without a world the new value is simply stored; the rebuild requested in OnEnable hands it over
// later.
void Rigidbody::PropertiesChanged(bool rebuild) {
    if (world_) world_->RigidbodyChanged(*this, rebuild);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = world_ ? world_ : Runtime::Current().GetService<PhysicsWorld>();
    if (!world) {
        Log::WarningOnce("Rigidbody.noWorld",
                         "Rigidbody: no physics world is running; bodies stay where they are");
        return;
    }
    world->RigidbodyChanged(*this, true);
}

void Rigidbody::OnDisable() {
    PropertiesChanged(true);
}

void Rigidbody::setMass(float mass) {
    // Written as a negated test so that NaN is refused as well. mass_ thus stays above 0, which
    // AddForce relies on when it divides by it.
    if (!(mass > 0.0f)) {
        Log::WarningOnce("Rigidbody.mass", "Rigidbody: mass must be above 0; kept the old one");
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    PropertiesChanged(true);
}

void Rigidbody::setDrag(float drag) {
    // Negative values and NaN both fail the comparison and become 0.
    drag_ = drag > 0.0f ? drag : 0.0f;
}

void Rigidbody::setAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag > 0.0f ? angularDrag : 0.0f;
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = radiansPerSecond > 0.0f ? radiansPerSecond : 0.0f;
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    PropertiesChanged(false);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Comes before the reset because the rebuild may change entry_, and the zero velocities below
    // must reach the body that exists after the switch.
    PropertiesChanged(true);
    // Whichever way it switched, the body starts from rest.
    velocity_ = angularVelocity_ = Vec3(0.0f);
    pendingForce_ = pendingAcceleration_ = pendingTorque_ = pendingAngularAcceleration_ =
        Vec3(0.0f);
    if (!kinematic && entry_) {
        world_->SetBodyVelocity(*entry_, Vec3(0.0f));
        world_->SetBodyAngularVelocity(*entry_, Vec3(0.0f));
    }
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    // Clears the stored spin; a simulated body learns of the freeze through the call below.
    if (freeze) angularVelocity_ = Vec3(0.0f);
    PropertiesChanged(false);
}

void Rigidbody::setInertiaTensor(const Vec3& inertia) {
    if (inertia == inertiaTensor_) return;
    inertiaTensor_ = inertia;
    PropertiesChanged(true);
}

Vec3 Rigidbody::velocity() const {
    return entry_ ? world_->BodyVelocity(*entry_) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (isKinematic_) return;
    if (entry_) {
        world_->SetBodyVelocity(*entry_, v);
    } else {
        velocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return entry_ ? world_->BodyAngularVelocity(*entry_) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (isKinematic_ || freezeRotation_) return;
    if (entry_) {
        world_->SetBodyAngularVelocity(*entry_, w);
    } else {
        angularVelocity_ = w;
    }
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 4 N s on a 2 kg body adds 2 m/s. It starts from the current velocity,
            // so a second impulse adds to the first.
            setVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_ || freezeRotation_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            // Without a body, a torque impulse of 0.1 N m s is queued as 0.1 / 0.02 = 5 N m, which
            // over one 0.02 s step amounts to the same impulse.
            if (entry_) {
                setAngularVelocity(angularVelocity() +
                                   world_->BodyInverseInertiaTimes(*entry_, torque));
            } else {
                // No shape to weigh it with yet: spread it over the next step.
                pendingTorque_ += torque / Time::kFixedDeltaTime;
            }
            break;
        case ForceMode::VelocityChange:
            setAngularVelocity(angularVelocity() + torque);
            break;
    }
}

}  // namespace tl
