// PhysicsWorld: the Bullet world, the bodies made from colliders, the per-step sync with
// transforms, and the trigger and contact bookkeeping that turns Bullet's manifolds into
// component notifications.
//
// Sections: conversions and shapes · entries (one Bullet object per collider) · pair
// filtering · the step · notifications · queries.
#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Runtime.h"
#include "platform/SphereCollider.h"

namespace tl {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

// One collider's object in the Bullet world.
struct PhysicsEntry {
    Collider* collider = nullptr;
    GameObject* go = nullptr;
    Rigidbody* rigidbody = nullptr;    // the body it belongs to (on its object or an ancestor)
    GameObject* bodyObject = nullptr;  // that body's object
    bool primary = false;              // this collider is the Rigidbody's shape
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    uint64_t objectId = 0;
    uint32_t serial = 0;
    Vec3 offset{0.0f};    // the collider's scaled centre, in the object's frame
    float extent = 0.0f;  // smallest half-size of the shape (m)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;
    // The transform pose the body was last set from (or wrote back); a different pose in
    // the transform means the game moved the object.
    Vec3 syncedPosition{0.0f};
    Quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btVector3 preVelocity{0, 0, 0};  // dynamic: linear velocity going into the step
};

namespace {

// Contact points closer than this (or pushed apart by the solver) count as touching.
constexpr float kContactSlop = 0.005f;
// Kinematic bodies overlapping static or kinematic colliders by more than this touch them.
constexpr float kKinematicOverlap = 0.001f;
constexpr float kMinExtent = 0.001f;
constexpr float kBoxMargin = 0.04f;

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 ToVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat ToQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

PhysicsEntry* EntryOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsEntry*>(o->getUserPointer()) : nullptr;
}

float MaxComponent(const Vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

// The Bullet shape for a collider at the object's scale; `extent` gets its smallest
// half-size (for continuous collision detection).
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& scale, float& extent) {
    switch (c.shape()) {
        case Collider::Shape::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(c);
            const float r = std::max(s.radius() * MaxComponent(scale), kMinExtent);
            extent = r;
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::Shape::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            const Vec3 half = glm::max(b.size() * scale * 0.5f, Vec3(kMinExtent));
            extent = std::min(half.x, std::min(half.y, half.z));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet rounds box corners by the margin, inside the box: keep thin boards
            // and nets from collapsing.
            box->setMargin(std::min(kBoxMargin, extent * 0.5f));
            return box;
        }
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            const int axis = k.direction();
            const float across = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
            const float r = std::max(k.radius() * across, kMinExtent);
            const float h = std::max(k.height() * scale[axis], 2.0f * r);
            const float cylinder = h - 2.0f * r;
            extent = r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    extent = kMinExtent;
    return std::make_unique<btSphereShape>(kMinExtent);
}

btScalar CombineProduct(const btCollisionObject* a, const btCollisionObject* b, btScalar va,
                        btScalar vb) {
    (void)a;
    (void)b;
    return std::clamp(va * vb, btScalar(0), btScalar(10));
}

// Surface rules of PhysicsMaterial.h; Bullet's defaults differ for rolling and spinning.
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineProduct(a, b, a->getRestitution(), b->getRestitution());
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineProduct(a, b, a->getFriction(), b->getFriction());
}
btScalar CombinedRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar CombinedSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

// A touching pair, ordered so that `a` sorts first (object id, then collider serial).
struct Pair {
    uint64_t idA, idB;
    uint32_t serialA, serialB;
    Collider* a;
    Collider* b;
    GameObject* ownerA;  // a's body object when that is an ancestor of a's object
    GameObject* ownerB;
    Rigidbody* bodyA;  // the bodies they belong to, if any
    Rigidbody* bodyB;
    Vec3 pointOnA, pointOnB;
    Vec3 normal;       // unit, from b towards a
    Vec3 relVelocity;  // a's velocity minus b's going into the step
    float distance;    // of the deepest point (negative: overlapping)
};

bool PairLess(const Pair& x, const Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.serialA != y.serialA) return x.serialA < y.serialA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.serialB < y.serialB;
}

// Calls fn(component) for every active component of `go`, tolerating components added
// by the callbacks themselves.
template <typename Fn>
void ForEachActive(GameObject* go, Fn&& fn) {
    if (!go) return;
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

// A collider's notifications go to its own object and, for a collider on a child of a
// body, to the body's object as well.
template <typename Fn>
void ForEachListener(Collider* self, GameObject* owner, Fn&& fn) {
    ForEachActive(self->gameObject(), fn);
    if (owner) ForEachActive(owner, fn);
}

}  // namespace

// ---- Bullet plumbing ------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // Which pairs meet (see PhysicsWorld.h); asked by the broadphase when a pair appears
    // and by the dispatcher every step, so changing the rules takes effect at once.
    bool ShouldMeet(const PhysicsEntry* a, const PhysicsEntry* b) const {
        if (!a || !b || a->go == b->go) return false;
        if (a->bodyObject && a->bodyObject == b->bodyObject) return false;
        if (layerIgnore[a->layer] & (1u << b->layer)) return false;
        if (a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic) return true;
        if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
        if (a->trigger || b->trigger) return true;
        return owner->kinematicContacts_;
    }

    struct Filter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldMeet(EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                                    EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
        }
    };

    // Kinematic bodies touching static or kinematic colliders (no trigger, nothing
    // dynamic) only count when they overlap; footballers stand exactly on the pitch, so
    // their bounds barely meet it and the shape test is skipped.
    static bool IsKinematicContact(const PhysicsEntry& a, const PhysicsEntry& b) {
        return !a.trigger && !b.trigger && a.kind != BodyKind::Dynamic &&
               b.kind != BodyKind::Dynamic;
    }
    static bool BoundsOverlap(const PhysicsEntry& a, const PhysicsEntry& b) {
        btVector3 minA, maxA, minB, maxB;
        a.shape->getAabb(a.object->getWorldTransform(), minA, maxA);
        b.shape->getAabb(b.object->getWorldTransform(), minB, maxB);
        for (int i = 0; i < 3; ++i) {
            if (std::min(maxA[i], maxB[i]) - std::max(minA[i], minB[i]) < kKinematicOverlap)
                return false;
        }
        return true;
    }

    struct Dispatcher : btCollisionDispatcher {
        explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
        const Impl* impl = nullptr;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            const PhysicsEntry* ea = EntryOf(a);
            const PhysicsEntry* eb = EntryOf(b);
            if (!impl->ShouldMeet(ea, eb)) return false;
            if (IsKinematicContact(*ea, *eb) && !BoundsOverlap(*ea, *eb)) return false;
            return btCollisionDispatcher::needsCollision(a, b);
        }
    };

    explicit Impl(PhysicsWorld* o) : owner(o) {
        gCalculateCombinedRestitutionCallback = &CombinedRestitution;
        gCalculateCombinedFrictionCallback = &CombinedFriction;
        gCalculateCombinedRollingFrictionCallback = &CombinedRolling;
        gCalculateCombinedSpinningFrictionCallback = &CombinedSpinning;
        filter.impl = this;
        CreateWorld();
        const size_t reserve = 64;
        triggers.reserve(reserve);
        nextTriggers.reserve(reserve);
        contacts.reserve(reserve);
        nextContacts.reserve(reserve);
        exits.reserve(reserve);
        enters.reserve(reserve);
        hits.reserve(reserve);
    }

    ~Impl() { DestroyWorld(); }

    void RebuildObject(GameObject& go);
    void ForgetPairs(Collider& c, bool notify);
    void ForgetOwner(GameObject& go);
    void RebuildBody(GameObject& go);
    void Unregister(Collider& c);
    void SyncIn(float dt);
    void SweepAhead(PhysicsEntry& e, const btVector3& motion);
    struct SweepCallback;
    void SyncOut();
    void GatherPairs();
    void Notify();

    void CreateWorld() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<Dispatcher>(config.get());
        dispatcher->impl = this;
        broadphase = std::make_unique<btDbvtBroadphase>();
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), config.get());
        world->setGravity(gravity);
        // Static colliders are refreshed by us when their transform moves.
        world->setForceUpdateAllAabbs(false);
    }

    void DestroyWorld() {
        for (auto& e : entries) {
            if (e->object) world->removeRigidBody(e->object.get());
        }
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
    }

    PhysicsWorld* owner;
    Filter filter;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<Dispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btVector3 gravity{0, -9.81f, 0};
    uint32_t layerIgnore[32] = {};  // bit b of layerIgnore[a]: layers a and b never meet

    std::vector<std::unique_ptr<PhysicsEntry>> entries;  // in the Bullet world
    std::vector<Collider*> colliders;                    // registered with this world
    std::vector<Rigidbody*> bodies;                      // registered with this world
    uint32_t nextSerial = 1;

    // Touching pairs after the last step, sorted; the next step's are built beside them.
    std::vector<Pair> triggers, nextTriggers;
    std::vector<Pair> contacts, nextContacts;
    std::vector<const Pair*> exits, enters, hits;  // this step's notifications
    std::vector<const Pair*> stays, parts;         // contacts that go on / end
};

// ---- construction ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveService(this);
    for (Collider* c : impl_->colliders) {
        c->world_ = nullptr;
        c->entry_ = nullptr;
    }
    for (Rigidbody* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->entry_ = nullptr;
    }
}

void PhysicsWorld::SceneLoaded() {
    Rebuild();
}

void PhysicsWorld::Rebuild() {
    Impl& m = *impl_;
    m.DestroyWorld();
    m.CreateWorld();
    std::sort(m.entries.begin(), m.entries.end(), [](const auto& x, const auto& y) {
        return x->objectId != y->objectId ? x->objectId < y->objectId : x->serial < y->serial;
    });
    for (auto& e : m.entries) {
        m.world->addRigidBody(e->object.get());
        if (e->kind != BodyKind::Static) e->object->setActivationState(DISABLE_DEACTIVATION);
    }
}

Vec3 PhysicsWorld::gravity() const {
    return ToVec(impl_->gravity);
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = ToBt(g);
    impl_->world->setGravity(impl_->gravity);
    for (auto& e : impl_->entries) {
        if (e->kind == BodyKind::Dynamic && e->rigidbody && e->rigidbody->useGravity())
            e->object->setGravity(impl_->gravity);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::WarningOnce("Physics.layer", "Physics: layers are 0..31");
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) {
            impl_->layerIgnore[x] |= 1u << y;
        } else {
            impl_->layerIgnore[x] &= ~(1u << y);
        }
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::IsLayerCollisionIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerIgnore[a] & (1u << b)) != 0;
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->entries.size());
}

// ---- entries --------------------------------------------------------------------------------

namespace {

// The object's world pose with the collider's offset, as a Bullet transform.
btTransform BodyPose(const Vec3& position, const Quat& rotation, const Vec3& offset) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * offset));
}

}  // namespace

// Takes every body of `go` out of the world and makes them again from its components:
// the first solid collider (else the first trigger) is the Rigidbody's shape; other
// colliders of a Rigidbody object, and colliders on objects below it, follow it
// kinematically and never meet it; colliders with no body above them are static.
void PhysicsWorld::Impl::RebuildObject(GameObject& go) {
    Impl& m = *this;
    // Out with the old, keeping a dynamic body's motion in its Rigidbody.
    for (size_t i = 0; i < m.entries.size();) {
        PhysicsEntry& e = *m.entries[i];
        if (e.go != &go) {
            ++i;
            continue;
        }
        if (e.primary && e.rigidbody) {
            if (e.kind == BodyKind::Dynamic) {
                e.rigidbody->velocity_ = ToVec(e.object->getLinearVelocity());
                e.rigidbody->angularVelocity_ = ToVec(e.object->getAngularVelocity());
            }
            e.rigidbody->entry_ = nullptr;
        }
        e.collider->entry_ = nullptr;
        m.world->removeRigidBody(e.object.get());
        m.entries.erase(m.entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (go.isDestroyPending() || !go.activeInHierarchy()) return;

    // The body these colliders belong to: on this object, else on the nearest ancestor.
    auto bodyOn = [&](GameObject& o) -> Rigidbody* {
        Rigidbody* r = o.GetComponent<Rigidbody>();
        return r && r->world_ == m.owner && r->isActiveAndEnabled() ? r : nullptr;
    };
    Rigidbody* rb = bodyOn(go);
    const bool ownBody = rb != nullptr;
    for (Transform* t = go.transform().parent(); !rb && t; t = t->parent()) {
        rb = bodyOn(*t->gameObject());
    }
    std::vector<Collider*> cols;
    for (Collider* c : go.GetComponents<Collider>()) {
        if (c->world_ == m.owner && c->isActiveAndEnabled()) cols.push_back(c);
    }
    if (cols.empty()) return;
    Collider* primary = nullptr;
    if (ownBody) {
        for (Collider* c : cols) {
            if (!c->isTrigger()) {
                primary = c;
                break;
            }
        }
        if (!primary) primary = cols.front();
    }

    const Vec3 scale = glm::abs(go.transform().lossyScale());
    const Vec3 position = go.transform().position();
    const Quat rotation = go.transform().rotation();
    for (Collider* c : cols) {
        auto e = std::make_unique<PhysicsEntry>();
        e->collider = c;
        e->go = &go;
        e->rigidbody = rb;
        e->bodyObject = rb ? rb->gameObject() : nullptr;
        e->primary = c == primary;
        e->kind = !rb                                  ? BodyKind::Static
                  : (e->primary && !rb->isKinematic()) ? BodyKind::Dynamic
                                                       : BodyKind::Kinematic;
        e->trigger = c->isTrigger();
        e->layer = c->layer();
        e->objectId = go.id();
        e->serial = c->serial_;
        e->offset = c->center() * scale;
        e->shape = MakeShape(*c, scale, e->extent);

        const bool dynamic = e->kind == BodyKind::Dynamic;
        const float mass = dynamic ? rb->mass() : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) {
            const Vec3& given = rb->inertiaTensor();
            if (given.x > 0.0f && given.y > 0.0f && given.z > 0.0f) {
                inertia = ToBt(given);
            } else {
                e->shape->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e->shape.get(), inertia);
        info.m_startWorldTransform = BodyPose(position, rotation, e->offset);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        const PhysicsMaterial& mat = c->material();
        info.m_restitution = mat.bounciness;
        info.m_friction = mat.friction;
        info.m_rollingFriction = mat.rollingFriction;
        info.m_spinningFriction = mat.spinningFriction;
        e->object = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *e->object;
        body.setUserPointer(e.get());
        int flags = body.getCollisionFlags();
        if (e->kind == BodyKind::Kinematic) {
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        if (dynamic) {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(rb->useGravity() ? m.gravity : btVector3(0, 0, 0));
            if (rb->freezeRotation()) body.setAngularFactor(0);
            body.setLinearVelocity(ToBt(rb->velocity_));
            body.setAngularVelocity(rb->freezeRotation() ? btVector3(0, 0, 0)
                                                         : ToBt(rb->angularVelocity_));
        }
        e->syncedPosition = position;
        e->syncedRotation = rotation;
        m.world->addRigidBody(&body);
        if (e->kind != BodyKind::Static) body.setActivationState(DISABLE_DEACTIVATION);
        c->entry_ = e.get();
        if (e->primary) rb->entry_ = e.get();
        m.entries.push_back(std::move(e));
    }
}

void PhysicsWorld::ColliderEnabled(Collider& c) {
    Impl& m = *impl_;
    if (c.world_ != this) {
        c.world_ = this;
        if (c.serial_ == 0) c.serial_ = m.nextSerial++;
        m.colliders.push_back(&c);
    }
    m.RebuildObject(*c.gameObject());
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
    impl_->RebuildObject(*c.gameObject());
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.isActiveAndEnabled()) impl_->RebuildObject(*c.gameObject());
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb, bool rebuild) {
    Impl& m = *impl_;
    if (rb.world_ != this) {
        rb.world_ = this;
        m.bodies.push_back(&rb);
    }
    if (rebuild) {
        m.RebuildBody(*rb.gameObject());
        return;
    }
    if (PhysicsEntry* e = rb.entry_; e && e->kind == BodyKind::Dynamic) {
        e->object->setGravity(rb.useGravity() ? m.gravity : btVector3(0, 0, 0));
        e->object->setAngularFactor(rb.freezeRotation() ? 0 : 1);
        if (rb.freezeRotation()) e->object->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Drops every pair that involves `c`; with `notify`, delivers the trigger exits first.
void PhysicsWorld::Impl::ForgetPairs(Collider& c, bool notify) {
    Impl& m = *this;
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    m.contacts.erase(std::remove_if(m.contacts.begin(), m.contacts.end(), involves),
                     m.contacts.end());
    std::vector<Pair> gone;
    for (const Pair& p : m.triggers) {
        if (involves(p)) gone.push_back(p);
    }
    if (gone.empty()) return;
    m.triggers.erase(std::remove_if(m.triggers.begin(), m.triggers.end(), involves),
                     m.triggers.end());
    if (!notify) return;
    for (const Pair& p : gone) {
        Collider* a = p.a;
        Collider* b = p.b;
        ForEachListener(a, p.ownerA, [&](Component& comp) { comp.OnTriggerExit(b); });
        ForEachListener(b, p.ownerB, [&](Component& comp) { comp.OnTriggerExit(a); });
    }
}

// `go`'s body is going: pairs must not deliver to it through its child colliders.
void PhysicsWorld::Impl::ForgetOwner(GameObject& go) {
    for (auto* list : {&triggers, &contacts}) {
        for (Pair& p : *list) {
            if (p.ownerA == &go) p.ownerA = nullptr;
            if (p.ownerB == &go) p.ownerB = nullptr;
        }
    }
}

// Rebuilds the body's object and every object below it that has colliders in the world.
void PhysicsWorld::Impl::RebuildBody(GameObject& go) {
    std::vector<GameObject*> objects{&go};
    for (const auto& e : entries) {
        if (e->go != &go && e->go->transform().IsChildOf(&go.transform()) &&
            std::find(objects.begin(), objects.end(), e->go) == objects.end())
            objects.push_back(e->go);
    }
    for (GameObject* o : objects) RebuildObject(*o);
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
    Impl& m = *this;
    if (c.entry_) {
        PhysicsEntry* e = c.entry_;
        if (e->primary && e->rigidbody) e->rigidbody->entry_ = nullptr;
        m.world->removeRigidBody(e->object.get());
        m.entries.erase(std::find_if(m.entries.begin(), m.entries.end(),
                                     [&](const auto& p) { return p.get() == e; }));
        c.entry_ = nullptr;
    }
    m.colliders.erase(std::remove(m.colliders.begin(), m.colliders.end(), &c), m.colliders.end());
    c.world_ = nullptr;
}

void PhysicsWorld::ComponentDestroyed(Component& comp) {
    Impl& m = *impl_;
    if (auto* c = dynamic_cast<Collider*>(&comp)) {
        if (c->world_ != this) return;
        const bool wasPrimary = c->entry_ && c->entry_->primary;
        m.Unregister(*c);
        if (wasPrimary) m.RebuildObject(*c->gameObject());
        m.ForgetPairs(*c, true);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&comp)) {
        if (rb->world_ != this) return;
        m.bodies.erase(std::remove(m.bodies.begin(), m.bodies.end(), rb), m.bodies.end());
        rb->world_ = nullptr;
        m.ForgetOwner(*rb->gameObject());
        m.RebuildBody(*rb->gameObject());
    }
}

void PhysicsWorld::ColliderGone(Collider& c) {
    impl_->Unregister(c);
    impl_->ForgetPairs(c, false);
}

void PhysicsWorld::RigidbodyGone(Rigidbody& rb) {
    Impl& m = *impl_;
    if (PhysicsEntry* e = rb.entry_) {
        // Not expected (OnDisable rebuilt the object), but never leave a body behind.
        e->rigidbody = nullptr;
        e->primary = false;
        if (e->collider) m.Unregister(*e->collider);
    }
    for (auto& e : m.entries) {
        if (e->rigidbody == &rb) e->rigidbody = nullptr;
    }
    m.bodies.erase(std::remove(m.bodies.begin(), m.bodies.end(), &rb), m.bodies.end());
    if (rb.gameObject()) m.ForgetOwner(*rb.gameObject());
    rb.world_ = nullptr;
    rb.entry_ = nullptr;
}

Vec3 PhysicsWorld::BodyVelocity(const PhysicsEntry& e) const {
    return ToVec(e.object->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(PhysicsEntry& e, const Vec3& v) {
    if (e.kind == BodyKind::Dynamic) e.object->setLinearVelocity(ToBt(v));
}

Vec3 PhysicsWorld::BodyAngularVelocity(const PhysicsEntry& e) const {
    return ToVec(e.object->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(PhysicsEntry& e, const Vec3& w) {
    if (e.kind == BodyKind::Dynamic) e.object->setAngularVelocity(ToBt(w));
}

Vec3 PhysicsWorld::BodyInverseInertiaTimes(const PhysicsEntry& e, const Vec3& torque) const {
    e.object->updateInertiaTensor();
    return ToVec(e.object->getInvInertiaTensorWorld() * ToBt(torque));
}

// ---- the step -------------------------------------------------------------------------------

// Game-side motion into Bullet: poses from transforms, forces, drag, spin clamp.
void PhysicsWorld::Impl::SyncIn(float dt) {
    Impl& m = *this;
    // Poses first, so the sweeps below see where everything is this step.
    for (auto& ep : m.entries) {
        PhysicsEntry& e = *ep;
        btRigidBody& body = *e.object;
        const Transform& t = e.go->transform();
        const Vec3 position = t.position();
        const Quat rotation = t.rotation();
        if (position == e.syncedPosition && rotation == e.syncedRotation) continue;
        const btTransform pose = BodyPose(position, rotation, e.offset);
        if (e.kind == BodyKind::Kinematic) {
            // Bullet derives the velocity from the interpolation pose to this one. The
            // turn is left out on purpose: a footballer snapping round to face the ball
            // would otherwise swat it with the capsule's surface speed.
            const float jump = glm::length(position - e.syncedPosition);
            btTransform from = body.getInterpolationWorldTransform();
            from.setBasis(pose.getBasis());
            if (jump > PhysicsWorld::kTeleportDistance) from.setOrigin(pose.getOrigin());
            body.setInterpolationWorldTransform(from);
        } else {
            // Static: moved by hand. Dynamic: the game put the body somewhere; it keeps
            // its motion.
            body.setInterpolationWorldTransform(pose);
        }
        body.setWorldTransform(pose);
        m.world->updateSingleAabb(&body);
        e.syncedPosition = position;
        e.syncedRotation = rotation;
    }

    for (auto& ep : m.entries) {
        PhysicsEntry& e = *ep;
        if (e.kind != BodyKind::Dynamic) continue;
        btRigidBody& body = *e.object;
        Rigidbody& rb = *e.rigidbody;
        btVector3 v = body.getLinearVelocity();
        btVector3 w = body.getAngularVelocity();
        const Vec3 accel = rb.pendingForce_ / rb.mass() + rb.pendingAcceleration_;
        if (accel != Vec3(0.0f)) v += ToBt(accel * dt);
        if (!rb.freezeRotation()) {
            if (rb.pendingTorque_ != Vec3(0.0f)) {
                body.updateInertiaTensor();
                w += body.getInvInertiaTensorWorld() * ToBt(rb.pendingTorque_) * dt;
            }
            if (rb.pendingAngularAcceleration_ != Vec3(0.0f))
                w += ToBt(rb.pendingAngularAcceleration_ * dt);
        }
        rb.pendingForce_ = rb.pendingAcceleration_ = Vec3(0.0f);
        rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3(0.0f);
        v *= 1.0f / (1.0f + rb.drag() * dt);
        w *= 1.0f / (1.0f + rb.angularDrag() * dt);
        const float maxW = rb.maxAngularVelocity();
        const float w2 = w.length2();
        if (w2 > maxW * maxW) w *= maxW / std::sqrt(w2);
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        e.preVelocity = v;
        if (!e.trigger) SweepAhead(e, (v + body.getGravity() * dt) * dt);
    }
}

// The nearest solid surface a body sweeping along `motion` runs into head-on.
struct PhysicsWorld::Impl::SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const Impl& m, const PhysicsEntry& self, const btVector3& from,
                  const btVector3& to, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), m(m), self(self), dir(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* other = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return other && other != &self && !other->trigger && m.ShouldMeet(&self, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Surfaces it slides along or moves away from (the grass under a rolling ball)
        // are left to the ordinary contacts.
        if (n.dot(dir) > -0.05f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
    const Impl& m;
    const PhysicsEntry& self;
    btVector3 dir;
};

// Keeps fast bodies from passing through thin things (a 40 m/s shot moves 0.8 m a step,
// a post is 0.12 m wide): a body about to move more than half its size in one step is
// swept with a slightly smaller sphere, and if that meets a surface head-on the body is
// moved there before the step, already touching it, so the step's ordinary contact
// bounces it with the full restitution. Bullet's own continuous detection is not used:
// its predictive contacts stop balls short of the surface and lose their bounce.
void PhysicsWorld::Impl::SweepAhead(PhysicsEntry& e, const btVector3& motion) {
    const btScalar distance = motion.length();
    if (distance <= e.extent * 0.5f) return;
    btRigidBody& body = *e.object;
    const btVector3 from = body.getWorldTransform().getOrigin();
    const btVector3 to = from + motion;
    SweepCallback cb(*this, e, from, to, motion / distance);
    btSphereShape probe(e.extent * 0.9f);
    const btQuaternion none = btQuaternion::getIdentity();
    world->convexSweepTest(&probe, btTransform(none, from), btTransform(none, to), cb);
    if (!cb.hasHit() || !(cb.m_closestHitFraction > 0.0f)) return;
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(from + motion * cb.m_closestHitFraction);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    world->updateSingleAabb(&body);
}

// Bullet's motion out to the transforms of dynamic bodies.
void PhysicsWorld::Impl::SyncOut() {
    Impl& m = *this;
    for (auto& ep : m.entries) {
        PhysicsEntry& e = *ep;
        if (e.kind != BodyKind::Dynamic) continue;
        btRigidBody& body = *e.object;
        const Rigidbody& rb = *e.rigidbody;
        btVector3 w = body.getAngularVelocity();
        const float maxW = rb.maxAngularVelocity();
        const float w2 = w.length2();
        if (w2 > maxW * maxW) body.setAngularVelocity(w * (maxW / std::sqrt(w2)));

        const btTransform& pose = body.getWorldTransform();
        const Quat rotation = glm::normalize(ToQuat(pose.getRotation()));
        Transform& t = e.go->transform();
        t.setRotation(rotation);
        t.setPosition(ToVec(pose.getOrigin()) - rotation * e.offset);
        e.syncedPosition = t.position();
        e.syncedRotation = t.rotation();
    }
}

namespace {

// Sorts pairs and keeps one per collider pair (compound shapes or a second manifold could
// report a pair twice); the deepest contact wins.
void SortUnique(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        if (PairLess(x, y)) return true;
        if (PairLess(y, x)) return false;
        return x.distance < y.distance;
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Pair& x, const Pair& y) {
                                return x.serialA == y.serialA && x.serialB == y.serialB;
                            }),
                pairs.end());
}

btVector3 StepVelocity(const PhysicsEntry& e) {
    switch (e.kind) {
        case BodyKind::Dynamic:
            return e.preVelocity;
        case BodyKind::Kinematic:
            return e.object->getLinearVelocity();
        case BodyKind::Static:
            break;
    }
    return btVector3(0, 0, 0);
}

// Reads Bullet's manifolds into this step's sorted touching pairs.
}  // namespace

void PhysicsWorld::Impl::GatherPairs() {
    Impl& m = *this;
    m.nextTriggers.clear();
    m.nextContacts.clear();
    btDispatcher& d = *m.dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& man = *d.getManifoldByIndexInternal(i);
        const int points = man.getNumContacts();
        if (points == 0) continue;
        PhysicsEntry* e0 = EntryOf(man.getBody0());
        PhysicsEntry* e1 = EntryOf(man.getBody1());
        if (!e0 || !e1 || !m.ShouldMeet(e0, e1)) continue;
        // Skipped by the dispatcher this step: its points are stale.
        if (IsKinematicContact(*e0, *e1) && !BoundsOverlap(*e0, *e1)) continue;

        const bool trigger = e0->trigger || e1->trigger;
        const bool pushes =
            !trigger && (e0->kind == BodyKind::Dynamic || e1->kind == BodyKind::Dynamic);
        int deepest = -1;
        float minDistance = 0.0f;
        bool touching = false;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = man.getContactPoint(p);
            const float dist = pt.getDistance();
            if (deepest < 0 || dist < minDistance) {
                deepest = p;
                minDistance = dist;
            }
            if (pushes && (dist < kContactSlop || pt.getAppliedImpulse() > 0)) touching = true;
        }
        if (trigger) {
            touching = minDistance < 0.0f;
        } else if (!pushes) {
            touching = minDistance < -kKinematicOverlap;
        }
        if (!touching) continue;

        const btManifoldPoint& pt = man.getContactPoint(deepest);
        const bool swap = e1->objectId < e0->objectId ||
                          (e1->objectId == e0->objectId && e1->serial < e0->serial);
        const PhysicsEntry& a = swap ? *e1 : *e0;
        const PhysicsEntry& b = swap ? *e0 : *e1;
        // Bullet's normal points from body1 towards body0.
        const Vec3 normal = ToVec(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
        Pair pair{a.objectId,
                  b.objectId,
                  a.serial,
                  b.serial,
                  a.collider,
                  b.collider,
                  a.bodyObject != a.go ? a.bodyObject : nullptr,
                  b.bodyObject != b.go ? b.bodyObject : nullptr,
                  a.rigidbody,
                  b.rigidbody,
                  ToVec(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()),
                  ToVec(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB()),
                  normal,
                  ToVec(StepVelocity(a) - StepVelocity(b)),
                  minDistance};
        (trigger ? m.nextTriggers : m.nextContacts).push_back(pair);
    }
    SortUnique(m.nextTriggers);
    SortUnique(m.nextContacts);
}

namespace {

// Pairs of `now` missing from `before` go to `added`, pairs of `before` missing from `now`
// to `removed`, pairs in both (as they are now) to `kept` (both inputs sorted).
void Diff(const std::vector<Pair>& before, const std::vector<Pair>& now,
          std::vector<const Pair*>* removed, std::vector<const Pair*>& added,
          std::vector<const Pair*>* kept = nullptr) {
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && PairLess(before[i], now[j]))) {
            if (removed) removed->push_back(&before[i]);
            ++i;
        } else if (i == before.size() || PairLess(now[j], before[i])) {
            added.push_back(&now[j]);
            ++j;
        } else {
            if (kept) kept->push_back(&now[j]);
            ++i;
            ++j;
        }
    }
}

Collision CollisionFor(const Pair& p, bool forA) {
    Collider* other = forA ? p.b : p.a;
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = forA ? p.bodyB : p.bodyA;
    c.relativeVelocity = forA ? p.relVelocity : -p.relVelocity;
    c.point = forA ? p.pointOnB : p.pointOnA;
    c.normal = forA ? p.normal : -p.normal;
    return c;
}

}  // namespace

void PhysicsWorld::Impl::Notify() {
    Impl& m = *this;
    m.exits.clear();
    m.enters.clear();
    m.hits.clear();
    m.stays.clear();
    m.parts.clear();
    Diff(m.triggers, m.nextTriggers, &m.exits, m.enters);
    Diff(m.contacts, m.nextContacts, &m.parts, m.hits, &m.stays);
    // Swap first: callbacks may ask IsTouching and see this step's state. The old lists
    // stay alive (in the next* vectors) until the exits are delivered.
    m.triggers.swap(m.nextTriggers);
    m.contacts.swap(m.nextContacts);
    for (const Pair* p : m.exits) {
        Collider* a = p->a;
        Collider* b = p->b;
        ForEachListener(a, p->ownerA, [&](Component& c) { c.OnTriggerExit(b); });
        ForEachListener(b, p->ownerB, [&](Component& c) { c.OnTriggerExit(a); });
    }
    for (const Pair* p : m.enters) {
        Collider* a = p->a;
        Collider* b = p->b;
        ForEachListener(a, p->ownerA, [&](Component& c) { c.OnTriggerEnter(b); });
        ForEachListener(b, p->ownerB, [&](Component& c) { c.OnTriggerEnter(a); });
    }
    for (const Pair* p : m.hits) {
        const Collision forA = CollisionFor(*p, true);
        const Collision forB = CollisionFor(*p, false);
        ForEachListener(p->a, p->ownerA, [&](Component& c) { c.OnCollisionEnter(forA); });
        ForEachListener(p->b, p->ownerB, [&](Component& c) { c.OnCollisionEnter(forB); });
    }
    // A contact that goes on is reported every step after its enter; one that ended once.
    for (const Pair* p : m.stays) {
        const Collision forA = CollisionFor(*p, true);
        const Collision forB = CollisionFor(*p, false);
        ForEachListener(p->a, p->ownerA, [&](Component& c) { c.OnCollisionStay(forA); });
        ForEachListener(p->b, p->ownerB, [&](Component& c) { c.OnCollisionStay(forB); });
    }
    for (const Pair* p : m.parts) {
        Collider* a = p->a;
        Collider* b = p->b;
        ForEachListener(a, p->ownerA, [&](Component& c) { c.OnCollisionExit(b); });
        ForEachListener(b, p->ownerB, [&](Component& c) { c.OnCollisionExit(a); });
    }
}

void PhysicsWorld::PhysicsStep(float fixedDt) {
    Impl& m = *impl_;
    if (!(fixedDt > 0.0f)) return;
    m.SyncIn(fixedDt);
    m.world->stepSimulation(fixedDt, 0);
    m.SyncOut();
    m.GatherPairs();
    m.Notify();
}

void PhysicsWorld::StepBulletOnly(float dt) {
    impl_->world->stepSimulation(dt, 0);
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    auto has = [&](const std::vector<Pair>& list) {
        return std::any_of(list.begin(), list.end(), [&](const Pair& p) {
            return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a);
        });
    };
    return has(impl_->triggers) || has(impl_->contacts);
}

// ---- queries --------------------------------------------------------------------------------

namespace {

bool QueryAccepts(const btCollisionObject* o, uint32_t layerMask, QueryTriggers triggers) {
    const PhysicsEntry* e = EntryOf(o);
    if (!e) return false;
    if ((layerMask & (1u << e->layer)) == 0) return false;
    return !e->trigger || triggers == QueryTriggers::Collide;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggers t)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(t) {
        // The sub-simplex cast Bullet uses by default is off by millimetres on capsules.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                            triggers);
    }
    uint32_t layerMask;
    QueryTriggers triggers;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, uint32_t mask, QueryTriggers t,
                    std::vector<PhysicsEntry*>& found)
        : probe(probe), layerMask(mask), triggers(t), found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                            triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (PhysicsEntry* e = EntryOf(other)) found.push_back(e);
        return 0;
    }
    const btCollisionObject* probe;
    uint32_t layerMask;
    QueryTriggers triggers;
    std::vector<PhysicsEntry*>& found;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    const float reach = std::min(maxDistance, Physics::kMaxRayLength);
    const Vec3 dir = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask, triggers);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const PhysicsEntry* e = EntryOf(cb.m_collisionObject);
    if (!e) return false;
    hit.collider = e->collider;
    hit.gameObject = e->go;
    hit.rigidbody = e->rigidbody;
    hit.point = ToVec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToVec(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask, QueryTriggers triggers) const {
    out.clear();
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    std::vector<PhysicsEntry*> found;
    OverlapCallback cb(&probe, layerMask, triggers, found);
    impl_->world->contactTest(&probe, cb);
    std::sort(found.begin(), found.end(), [](const PhysicsEntry* x, const PhysicsEntry* y) {
        return x->objectId != y->objectId ? x->objectId < y->objectId : x->serial < y->serial;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (PhysicsEntry* e : found) out.push_back(e->collider);
    return static_cast<int>(out.size());
}

}  // namespace tl
