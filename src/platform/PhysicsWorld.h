// PhysicsWorld: the physics service, a Bullet world stepped once per physics step.
//
// PhysicsStep, in order:
//   1. poses in: static and kinematic colliders take their transform's pose (kinematic
//      bodies get the velocity of that move, but not of turning; a jump of more than
//      kTeleportDistance in one step is a teleport and gives no velocity); a dynamic body
//      whose transform the game moved is teleported there and keeps its velocity
//   2. dynamic bodies: pending forces, drag, spin clamp (see Rigidbody.h); a body about
//      to move more than half its size is first moved up to the surface it would hit, so
//      shots bounce off posts instead of passing through
//   3. one Bullet step of exactly the fixed step, no substeps
//   4. poses out: dynamic bodies write their pose to their transform
//   5. notifications to the components of both objects, sorted by object creation order
//      (then collider registration order): trigger exits, trigger enters, then contact
//      enters (OnCollisionEnter). A collider on a child of a body also notifies the
//      body's object.
//
// Which pairs meet: anything with a dynamic body; a trigger with any collider as long as
// one of the two belongs to a Rigidbody (two static colliders never meet); kinematic
// bodies with kinematic or static colliders they overlap by more than 1 mm (no push,
// only OnCollisionEnter; a footballer standing on the pitch does not touch it) unless
// switched off with setKinematicContacts(false). Colliders of one body, or of one object,
// never meet; nor do layers set apart with IgnoreLayerCollision.
//
// Components receive notifications while active and enabled. A collider switched off
// reports its exits after the next step; one destroyed while touching or inside a
// trigger reports them at once, to the other side (and to its own object's components
// that are still active).
//
// Fast bodies cross thin triggers: a 40 m/s ball moves 0.8 m a step, so line and goal
// triggers should be at least a metre deep.
//
// Bullet keeps internal state (pair caches, broadphase stages); the world is rebuilt
// from scratch when a scene is loaded, so the same scene and inputs step the same way.
//
// Colliders and bodies join the world in OnEnable: add the service to the runtime before
// building scenes. A world destroyed first leaves the runtime's service list by itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Physics.h"
#include "platform/RuntimeService.h"
#include "platform/Transform.h"

namespace tl {

class Collider;
class Rigidbody;
struct PhysicsEntry;

class PhysicsWorld : public RuntimeService {
public:
    static constexpr float kTeleportDistance = 2.0f;  // m in one step (100 m/s)

    PhysicsWorld();
    ~PhysicsWorld() override;  // leaves the current runtime's service list
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float fixedDt) override;
    void ComponentDestroyed(Component& c) override;
    void SceneLoaded() override;

    // A fresh Bullet world holding the colliders that exist now, in creation order.
    void Rebuild();

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);
    bool kinematicContacts() const { return kinematicContacts_; }
    void setKinematicContacts(bool on) { kinematicContacts_ = on; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool IsLayerCollisionIgnored(int layerA, int layerB) const;

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggers triggers) const;
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                      uint32_t layerMask, QueryTriggers triggers) const;
    bool IsTouching(const Collider& a, const Collider& b) const;

    int colliderCount() const;  // colliders in the Bullet world now
    // Only Bullet's world step, for comparing against PhysicsStep in the benchmark.
    void StepBulletOnly(float dt);

private:
    struct Impl;
    friend class Collider;
    friend class Rigidbody;

    // Collider and Rigidbody lifecycle.
    void ColliderEnabled(Collider& c);
    void ColliderDisabled(Collider& c);
    void ColliderChanged(Collider& c);
    void ColliderGone(Collider& c);  // destructor: no callbacks
    void RigidbodyChanged(Rigidbody& rb, bool rebuild);
    void RigidbodyGone(Rigidbody& rb);

    // Rigidbody state while simulated.
    Vec3 BodyVelocity(const PhysicsEntry& e) const;
    void SetBodyVelocity(PhysicsEntry& e, const Vec3& v);
    Vec3 BodyAngularVelocity(const PhysicsEntry& e) const;
    void SetBodyAngularVelocity(PhysicsEntry& e, const Vec3& w);
    Vec3 BodyInverseInertiaTimes(const PhysicsEntry& e, const Vec3& torque) const;

    std::unique_ptr<Impl> impl_;
    bool kinematicContacts_ = true;
};

}  // namespace tl
