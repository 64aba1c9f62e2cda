// Physics: the static queries, forwarded to the running PhysicsWorld service.
#include "platform/Physics.h"

#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Runtime.h"

namespace tl {
namespace {

// Looked up on every call, so no pointer is kept to a world that may be gone. Null means no
// runtime or no such service; all callers share one warning key.
PhysicsWorld* World() {
    Runtime* rt = Runtime::CurrentOrNull();
    PhysicsWorld* w = rt ? rt->GetService<PhysicsWorld>() : nullptr;
    if (!w) Log::WarningOnce("Physics.noWorld", "Physics: no physics world is running");
    return w;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    // Reset before the lookup, so a call without a world leaves no earlier hit behind.
    hit = RaycastHit{};
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    // The extra hit argument selects the other overload; the details are discarded.
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask, QueryTriggers triggers) {
    // Cleared here too, so the list is empty even when no world runs.
    out.clear();
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(center, radius, out, layerMask, triggers) : 0;
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = World();
    // The fallback equals a new world's gravity.
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& gravity) {
    // Without a world the value is dropped, not saved for one started later.
    if (PhysicsWorld* w = World()) w->setGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

}  // namespace tl
