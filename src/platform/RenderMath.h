// RenderMath: the renderer's CPU-side geometry: mesh bounds, view-frustum culling and the
// fit of the sun's shadow map to the area that receives shadows. No GL here.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace tl {

struct MeshData;

struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

// Centre of the box around the positions and the radius that reaches every position.
BoundingSphere ComputeBounds(const MeshData& mesh);
// The sphere through a model matrix (radius grows with the largest axis scale).
BoundingSphere TransformBounds(const BoundingSphere& local, const glm::mat4& model);

// Six planes (a, b, c, d with the normal pointing inside) of a view-projection matrix.
struct Frustum {
    std::array<glm::vec4, 6> planes{};
};
Frustum FrustumFromMatrix(const glm::mat4& viewProjection);
bool SphereInFrustum(const Frustum& frustum, const BoundingSphere& sphere);

// The sun's orthographic view of a box: every point of the box lands inside the map,
// casters up to `casterReach` metres beyond the box towards the sun are kept, and the
// window is snapped to whole texels so the edges of shadows do not crawl when the box
// moves with the camera.
struct ShadowFit {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    float texelSize = 0.0f;   // metres per texel (the longer side of a texel)
    float depthRange = 0.0f;  // metres from the near to the far plane
};
ShadowFit FitShadowToBox(const glm::vec3& lightDirection, const glm::vec3& centre,
                         const glm::vec3& halfExtents, int mapSize, float casterReach = 60.0f);

}  // namespace tl
