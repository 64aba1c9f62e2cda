// Rigidbody: makes its object's collider a body. A dynamic body is moved by the physics
// world, which writes its pose back to the transform after every step; setting the
// transform of a dynamic body teleports it (its velocity is kept). A kinematic body is
// moved by the game setting its transform; the world derives its velocity from how far
// it moved in the step, so a footballer walking into a resting ball pushes it away.
//
// Drag, applied by the world to every dynamic body once per step (dt = 0.02 s) before
// the world step, is a per-second rate:
//     velocity        *= 1 / (1 + drag * dt)
//     angularVelocity *= 1 / (1 + angularDrag * dt)
// Any value >= 0 is stable; a drag of 1 takes about 2 % of the speed per step. Bullet's
// own damping is not used. After drag the spin is clamped to maxAngularVelocity.
//
// Forces and torques (ForceMode::Force, Acceleration) are summed until the next step
// and then change the velocity by force / mass * dt (torque: inverse inertia * torque *
// dt). Impulse and VelocityChange change the velocity at once. Kinematic bodies ignore
// forces and velocity writes; a body that turns dynamic starts at rest.
//
// A Rigidbody whose object has no enabled collider is not simulated: it keeps its
// velocity and follows the transform.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class PhysicsWorld;
struct PhysicsEntry;

enum class ForceMode {
    Force,           // N, over the next step, scaled by 1 / mass
    Acceleration,    // m/s^2, over the next step, mass ignored
    Impulse,         // N s, at once, scaled by 1 / mass
    VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;  // rad/s

    ~Rigidbody() override;

    float mass() const { return mass_; }  // kg, default 1; values <= 0 are refused
    void setMass(float mass);
    float drag() const { return drag_; }  // per second (see above), default 0
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // per second, default 0.05
    void setAngularDrag(float angularDrag);
    float maxAngularVelocity() const { return maxAngularVelocity_; }  // rad/s, default 7
    void setMaxAngularVelocity(float radiansPerSecond);
    bool useGravity() const { return useGravity_; }  // default true
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }  // default false
    void setIsKinematic(bool kinematic);
    // No turning from contacts or torques (the game may still rotate the transform).
    bool freezeRotation() const { return freezeRotation_; }  // default false
    void setFreezeRotation(bool freeze);
    // Principal moments (kg m^2) in the body frame; zero (default) means "from the shape,
    // solid". A football is a hollow shell: 2/3 m r^2.
    const Vec3& inertiaTensor() const { return inertiaTensor_; }
    void setInertiaTensor(const Vec3& inertia);

    // World frame, m/s and rad/s. A kinematic body reports the speed it was moved at in
    // the last step.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);
    Vec3 position() const;  // the body's world position (its transform's)

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    bool isSimulated() const { return entry_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void PropertiesChanged(bool rebuild);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    Vec3 inertiaTensor_{0.0f};
    // While not simulated these hold the state; while simulated the world's body does.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};                // N, applied and cleared by the next step
    Vec3 pendingAcceleration_{0.0f};         // m/s^2, likewise
    Vec3 pendingTorque_{0.0f};               // N m, likewise
    Vec3 pendingAngularAcceleration_{0.0f};  // rad/s^2, likewise
    PhysicsWorld* world_ = nullptr;
    PhysicsEntry* entry_ = nullptr;  // its simulated body; null when not simulated
};

}  // namespace tl
