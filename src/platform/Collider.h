// Collider: the shape of a scene object for the physics world; the base of SphereCollider,
// BoxCollider and CapsuleCollider.
//
// A collider on an object with a Rigidbody is that body's shape (the first solid collider
// is; further colliders on the object, and colliders on objects below it without a body
// of their own, follow it and never meet it). A collider with no body on its object or
// above it is static: the world reads its pose from the transform every step, so it can
// still be moved by the game, but it never pushes anything. A trigger (isTrigger) pushes nothing
// and reports OnTriggerEnter / OnTriggerExit to both objects instead. Switching a
// collider off (setEnabled(false), or its object deactivated) takes it out of the world
// at once; the next step reports the trigger exits it caused.
//
// Sizes are in the object's local units and scaled by its lossyScale when the world
// (re)builds the shape: on enabling and on every change made through the setters.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/PhysicsMaterial.h"
#include "platform/Transform.h"

namespace tl {

class PhysicsWorld;
class Rigidbody;
struct PhysicsEntry;

class Collider : public Component {
public:
    enum class Shape { Sphere, Box, Capsule };

    ~Collider() override;
    virtual Shape shape() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const Vec3& center() const { return center_; }  // local offset of the shape, default 0
    void setCenter(const Vec3& center);
    const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);
    // 0..31; ray casts and overlap queries filter on 1 << layer. Default 0.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // The body this collider belongs to: a Rigidbody on its object or the nearest one above.
    Rigidbody* attachedRigidbody() const;
    // In the world right now (enabled, active, and a physics world running).
    bool isInWorld() const { return entry_ != nullptr; }
    // Touching (or, for triggers, overlapping) `other` after the last physics step.
    bool IsTouching(const Collider& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A setter changed the shape: the world rebuilds this object's bodies.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    int layer_ = 0;
    Vec3 center_{0.0f};
    PhysicsMaterial material_;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with
    PhysicsEntry* entry_ = nullptr;  // its body in that world; null while out of it
    uint32_t serial_ = 0;            // registration order in the world, for sorting
};

}  // namespace tl
