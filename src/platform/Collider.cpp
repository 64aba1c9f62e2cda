// Collider: settings and joining / leaving the physics world.
#include "platform/Collider.h"

#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"

namespace tl {

// Links a collider's settings to the physics world it is registered with. The setters store a
// changed value and pass it on through ShapeChanged, which does nothing while world_ is null, so
// settings made earlier simply wait in the fields. OnEnable and OnDisable tell the world to take
// the shape in or out, and destruction reports it gone.
Collider::~Collider() {
    if (world_) world_->ColliderGone(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& m) {
    if (m.bounciness == material_.bounciness && m.friction == material_.friction &&
        m.rollingFriction == material_.rollingFriction &&
        m.spinningFriction == material_.spinningFriction)
        return;
    material_ = m;
    ShapeChanged();
}

void Collider::setLayer(int layer) {
    // The range matches the bits of a 32-bit mask, as queries filter on 1 << layer.
    if (layer < 0 || layer > 31) {
        Log::WarningOnce("Collider.layer", "Collider: layers are 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb;
    }
    return nullptr;
}

bool Collider::IsTouching(const Collider& other) const {
    return world_ && world_->IsTouching(*this, other);
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

void Collider::OnEnable() {
    // A world it already knows is used again; the runtime is asked only when there is none.
    PhysicsWorld* world = world_ ? world_ : Runtime::Current().GetService<PhysicsWorld>();
    if (!world) {
        Log::WarningOnce("Collider.noWorld",
                         "Collider: no physics world is running; colliders stay inert");
        return;
    }
    world->ColliderEnabled(*this);
}

void Collider::OnDisable() {
    if (world_) world_->ColliderDisabled(*this);
}

}  // namespace tl
