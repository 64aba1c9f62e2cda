// RenderMath: bounds, frustum planes and the shadow-map fit.
#include "platform/RenderMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/MeshData.h"

namespace tl {

BoundingSphere ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    BoundingSphere s;
    s.centre = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (const glm::vec3& p : mesh.positions) {
        const glm::vec3 d = p - s.centre;
        r2 = std::max(r2, glm::dot(d, d));
    }
    s.radius = std::sqrt(r2);
    return s;
}

BoundingSphere TransformBounds(const BoundingSphere& local, const glm::mat4& model) {
    const float sx = glm::dot(glm::vec3(model[0]), glm::vec3(model[0]));
    const float sy = glm::dot(glm::vec3(model[1]), glm::vec3(model[1]));
    const float sz = glm::dot(glm::vec3(model[2]), glm::vec3(model[2]));
    return {glm::vec3(model * glm::vec4(local.centre, 1.0f)),
            local.radius * std::sqrt(std::max({sx, sy, sz}))};
}

Frustum FrustumFromMatrix(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    const auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool SphereInFrustum(const Frustum& frustum, const BoundingSphere& sphere) {
    for (const glm::vec4& p : frustum.planes) {
        if (glm::dot(glm::vec3(p), sphere.centre) + p.w < -sphere.radius) return false;
    }
    return true;
}

ShadowFit FitShadowToBox(const glm::vec3& lightDirection, const glm::vec3& centre,
                         const glm::vec3& halfExtents, int mapSize, float casterReach) {
    glm::vec3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection)
                                                        : glm::vec3(0.0f, -1.0f, 0.0f);
    // A sun straight overhead has no "up" in the usual sense: use the pitch's long axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's frame is anchored at the world origin, not at the box: then the texel
    // grid stays put in the world and snapping the window to it really holds shadows still.
    ShadowFit fit;
    fit.view = glm::lookAt(-dir, glm::vec3(0.0f), up);

    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            centre + halfExtents * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                             i & 4 ? 1.0f : -1.0f);
        const glm::vec3 v = glm::vec3(fit.view * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // A window that starts on the texel grid and keeps a texel of slack on each side for
    // the rounding: a moving box shifts the shadows by whole texels only. Texels need not
    // be square; the map's whole width and height are used.
    const float size = static_cast<float>(std::max(mapSize, 4));
    const glm::vec2 texel =
        glm::max(glm::vec2(hi.x - lo.x, hi.y - lo.y) / (size - 2.0f), glm::vec2(1e-6f));
    const glm::vec2 side = texel * size;
    const glm::vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    const glm::vec2 origin = glm::floor((mid - side * 0.5f) / texel) * texel;
    lo.x = origin.x;
    lo.y = origin.y;
    hi.x = origin.x + side.x;
    hi.y = origin.y + side.y;
    fit.texelSize = std::max(texel.x, texel.y);
    // View space looks down -z: the near plane is the largest z, pushed towards the sun.
    const float nearPlane = -hi.z - std::max(casterReach, 0.0f);
    const float farPlane = -lo.z + 0.5f;
    fit.projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, nearPlane, farPlane);
    fit.viewProjection = fit.projection * fit.view;
    fit.depthRange = farPlane - nearPlane;
    return fit;
}

}  // namespace tl
