// Physics: the scene queries (ray cast, overlap) and world settings that game code
// reaches without holding the PhysicsWorld service. Without a running world every query
// finds nothing and says so once in the log.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Transform.h"

namespace tl {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's body, null for static colliders
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point{0.0f};                  // world
    Vec3 normal{0.0f};                 // surface normal at the hit, unit
    float distance = 0.0f;             // from the ray's origin along its direction
};

enum class QueryTriggers { Ignore, Collide };

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays longer than this are cut to it (the pitch and stands fit many times over).
    static constexpr float kMaxRayLength = 10000.0f;

    // The first collider along the ray within maxDistance whose layer is in layerMask;
    // triggers only with QueryTriggers::Collide. A collider the ray starts inside is
    // not hit. Shapes are where the last physics step left them.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);

    // Every collider touching the sphere, sorted by object creation order. Returns the count.
    static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Ignore);

    static Vec3 gravity();  // default (0, -9.81, 0)
    static void setGravity(const Vec3& gravity);
    // Colliders on these two layers pass through each other without any report.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace tl
