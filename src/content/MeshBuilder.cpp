// MeshBuilder: primitive generation and mesh checks.
#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace tl {

namespace {

// Builds triangle meshes by appending primitive shapes to one growing mesh, and checks meshes for
// malformed data. The shapes add their points through Vertex, which applies the current transform
// and colour, then join the returned indices through Triangle, which reads the stored normals to
// choose the winding; vertices must therefore exist before their triangles. Append uses Vertex too
// but copies its indices directly. Build hands over the result and empties the mesh, while
// transform and colour keep their values. Validate works only on the mesh it is given.
constexpr float kPi = 3.14159265358979f;

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    // A NaN length fails this comparison as well, so it also yields the fallback. The fallback is
    // returned as it is and should already be unit length.
    return len > 1e-12f ? v / len : fallback;
}

// Any unit vector at right angles to `axis`.
glm::vec3 Perpendicular(const glm::vec3& axis) {
    // The cross product shrinks to zero when both vectors are parallel, so an axis near Y is
    // crossed with X instead. The axis (0, 1, 0) gives (0, 0, -1).
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

std::shared_ptr<MeshData> MeshBuilder::Build() {
    auto out = std::make_shared<MeshData>(std::move(mesh_));
    // A moved-from object has unspecified contents, so a fresh one is assigned; the next shape
    // then starts at index 0.
    mesh_ = MeshData();
    return out;
}

glm::vec3 MeshBuilder::XformPoint(const glm::vec3& p) const {
    // The w of 1 makes the translation of the transform apply.
    return glm::vec3(transform * glm::vec4(p, 1.0f));
}

glm::vec3 MeshBuilder::XformNormal(const glm::vec3& n) const {
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling:
    // scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0). The mat3 drops the
    // translation, which must not affect directions.
    const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(transform)));
    return SafeNormalize(m * n, glm::vec3(0, 1, 0));
}

uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    // Taken before the pushes, so it names the new vertex. The four arrays grow together, and one
    // index serves them all.
    const auto index = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(XformPoint(p));
    mesh_.normals.push_back(XformNormal(n));
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    return index;
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Wind the triangle to agree with its vertex normals, so callers never think about order
    // (and a mirroring transform cannot turn faces inside out).
    const glm::vec3& pa = mesh_.positions[a];
    const glm::vec3& pb = mesh_.positions[b];
    const glm::vec3& pc = mesh_.positions[c];
    // The stored positions are already transformed, so this is the final orientation of the face.
    const glm::vec3 geometric = glm::cross(pb - pa, pc - pa);
    // Only the sign of the dot product matters, so the sum needs no normalising.
    const glm::vec3 wanted = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    // A dot product of exactly zero keeps the given order, and Validate rejects such a triangle as
    // back-wound.
    if (glm::dot(geometric, wanted) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

uint32_t MeshBuilder::Quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                           const glm::vec3& p3, const glm::vec3& facing, const glm::vec2& uv0,
                           const glm::vec2& uv1, const glm::vec2& uv2, const glm::vec2& uv3) {
    // Adds the cross products of both halves, so the larger half weighs more and one collapsed
    // half still leaves a usable normal. The corners must run in order around the edge.
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0) + glm::cross(p2 - p0, p3 - p0);
    // With no area at all, the normal comes from `facing`, or from +Y if that is zero too.
    n = SafeNormalize(n, SafeNormalize(facing, glm::vec3(0, 1, 0)));
    if (glm::dot(n, facing) < 0.0f) n = -n;
    // Each quad gets four vertices of its own, which keeps edges between neighbouring quads hard.
    // They are consecutive, so the returned i0 is enough to find the other three.
    const uint32_t i0 = Vertex(p0, n, uv0);
    const uint32_t i1 = Vertex(p1, n, uv1);
    const uint32_t i2 = Vertex(p2, n, uv2);
    const uint32_t i3 = Vertex(p3, n, uv3);
    Triangle(i0, i1, i2);
    Triangle(i0, i2, i3);
    return i0;
}

void MeshBuilder::FlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                               const glm::vec3& facing) {
    // A zero-area triangle takes `facing` unchanged, so callers should pass a unit vector.
    glm::vec3 n = SafeNormalize(glm::cross(b - a, c - a), facing);
    if (glm::dot(n, facing) < 0.0f) n = -n;
    // C++ does not fix the order in which arguments are evaluated, so the three vertices may be
    // stored in any order. Each call returns its own index, so the triangle is right either way.
    Triangle(Vertex(a, n, {0, 0}), Vertex(b, n, {1, 0}), Vertex(c, n, {0, 1}));
}

void MeshBuilder::Box(const glm::vec3& centre, const glm::vec3& size, unsigned faces,
                      float uvScale) {
    const glm::vec3 h = size * 0.5f;
    struct Face {
        unsigned bit;
        glm::vec3 n, u, v;  // normal and the two in-plane axes (unit)
        float du, dv;       // face size along u and v
    };
    // In each row u cross v equals n, so the corners passed to Quad already run counter-clockwise
    // seen from outside.
    const Face table[] = {
        {kPosX, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, size.z, size.y},
        {kNegX, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, size.z, size.y},
        {kPosY, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, size.x, size.z},
        {kNegY, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, size.x, size.z},
        {kPosZ, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, size.x, size.y},
        {kNegZ, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, size.x, size.y},
    };
    for (const Face& f : table) {
        if (!(faces & f.bit)) continue;
        // The dot product picks the half size along the normal, and glm::abs undoes the minus sign
        // of the negative faces. A size of (2, 4, 6) puts the X faces 1 unit from the centre.
        const glm::vec3 c = centre + f.n * glm::abs(glm::dot(h, f.n));
        const glm::vec3 u = f.u * (f.du * 0.5f), v = f.v * (f.dv * 0.5f);
        // A positive uvScale means texture repeats per unit of length: a side of 4 at 0.5 runs to
        // 2. Otherwise the texture spans the face once.
        const float su = uvScale > 0.0f ? f.du * uvScale : 1.0f;
        const float sv = uvScale > 0.0f ? f.dv * uvScale : 1.0f;
        Quad(c - u - v, c + u - v, c + u + v, c - u + v, f.n, {0, sv}, {su, sv}, {su, 0}, {0, 0});
    }
}

void MeshBuilder::Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB,
                           int segments, bool caps) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    const glm::vec3 axis = SafeNormalize(b - a, glm::vec3(0, 1, 0));
    const glm::vec3 side = Perpendicular(axis);
    const glm::vec3 side2 = glm::cross(axis, side);
    const float len = glm::length(b - a);
    // Slanted sides (a cone) tilt the normals towards the narrow end.
    const float slope = len > 0.0f ? (radiusA - radiusB) / len : 0.0f;
    const uint32_t first = static_cast<uint32_t>(vertexCount());
    // One extra column repeats the first position with u = 1. Without it the last side would run
    // the texture backwards to u = 0.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float ang = t * 2.0f * kPi;
        const glm::vec3 radial = side * std::cos(ang) + side2 * std::sin(ang);
        const glm::vec3 n = glm::normalize(radial + axis * slope);
        Vertex(a + radial * radiusA, n, {t, 1});
        Vertex(b + radial * radiusB, n, {t, 0});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate between the a and b ends, so even offsets lie on a, odd ones on b,
        // and a step of 2 moves one column on.
        const uint32_t i0 = first + i * 2;
        Triangle(i0, i0 + 2, i0 + 3);
        Triangle(i0, i0 + 3, i0 + 1);
    }
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        const glm::vec3 c = end == 0 ? a : b;
        const float r = end == 0 ? radiusA : radiusB;
        // A cap of zero radius would consist of zero-area triangles.
        if (r <= 0.0f) continue;
        const glm::vec3 n = end == 0 ? -axis : axis;
        // Caps do not share the rim vertices of the side, because their normals point along the
        // axis; sharing would round off the rim.
        const uint32_t centre = Vertex(c, n, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float ang = static_cast<float>(i) / segments * 2.0f * kPi;
            const glm::vec3 radial = side * std::cos(ang) + side2 * std::sin(ang);
            Vertex(c + radial * r, n, {0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)});
        }
        // A fan round the centre vertex: the rim starts at centre + 1, and its repeated last point
        // closes the circle.
        for (int i = 0; i < segments; ++i) Triangle(centre, centre + 1 + i, centre + 2 + i);
    }
}

void MeshBuilder::Capsule(const glm::vec3& a, const glm::vec3& b, float radius, int segments) {
    segments = std::max(segments, 4);
    const glm::vec3 axis = SafeNormalize(b - a, glm::vec3(0, 1, 0));
    const glm::vec3 side = Perpendicular(axis);
    const glm::vec3 side2 = glm::cross(axis, side);
    // 16 segments give 4 ring steps per hemisphere, and small counts still get 2.
    const int half = std::max(segments / 4, 2);  // rings per hemisphere
    // Rings from the pole below a, through the two equators, to the pole above b.
    struct Ring {
        glm::vec3 centre;
        float r;
        float h;  // offset along axis of the normal
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= half; ++i) {
        // Runs from -90 to 0 degrees, from the pole below a up to its equator. The ring radius is
        // the cosine and the offset along the axis the sine.
        const float phi = -kPi * 0.5f + kPi * 0.5f * i / half;
        rings.push_back(
            {a + axis * (std::sin(phi) * radius), std::cos(phi) * radius, std::sin(phi)});
    }
    // Starts again at 0 degrees, now round b. The equator ring of a and this one are neighbours in
    // the list, so joining them forms the straight tube.
    for (int i = 0; i <= half; ++i) {
        const float phi = kPi * 0.5f * i / half;
        rings.push_back(
            {b + axis * (std::sin(phi) * radius), std::cos(phi) * radius, std::sin(phi)});
    }
    const uint32_t first = static_cast<uint32_t>(vertexCount());
    const int cols = segments + 1;
    for (size_t r = 0; r < rings.size(); ++r) {
        for (int i = 0; i <= segments; ++i) {
            const float ang = static_cast<float>(i) / segments * 2.0f * kPi;
            const glm::vec3 radial = side * std::cos(ang) + side2 * std::sin(ang);
            // Recovers the cosine of the ring angle from its sine h. The max stops rounding from
            // putting a tiny negative number under the root.
            const float c = std::sqrt(std::max(0.0f, 1.0f - rings[r].h * rings[r].h));
            const glm::vec3 n = SafeNormalize(radial * c + axis * rings[r].h, axis);
            // v advances evenly per ring, not by distance, so a long tube stretches the texture
            // along its length.
            Vertex(rings[r].centre + radial * rings[r].r, n,
                   {static_cast<float>(i) / segments, static_cast<float>(r) / (rings.size() - 1)});
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t i0 = first + static_cast<uint32_t>(r * cols + i);
            const uint32_t i1 = i0 + 1, i2 = i0 + cols, i3 = i0 + cols + 1;
            // At a pole a whole ring sits on one point, so the triangle with two corners on that
            // ring has no area and is left out. The other triangle of the cell closes the tip.
            if (rings[r].r > 1e-6f) Triangle(i0, i1, i3);
            if (rings[r + 1].r > 1e-6f) Triangle(i0, i3, i2);
        }
    }
}

void MeshBuilder::Sphere(const glm::vec3& centre, float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const uint32_t first = static_cast<uint32_t>(vertexCount());
    const int cols = segments + 1;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float theta = v * kPi;  // from the north pole (+y)
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float phi = u * 2.0f * kPi;
            // Walks the points of a ring from +x towards -z as u grows.
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              -std::sin(theta) * std::sin(phi));
            Vertex(centre + n * radius, n, {u, v});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < segments; ++i) {
            const uint32_t i0 = first + r * cols + i;
            const uint32_t i1 = i0 + 1, i2 = i0 + cols, i3 = i0 + cols + 1;
            // In the top row i0 and i1 coincide at the pole, and in the bottom row i2 and i3 do,
            // so those rows get one triangle per column. With 8 segments and 4 rings that makes 48
            // triangles instead of 64.
            if (r != 0) Triangle(i0, i2, i1);
            if (r != rings - 1) Triangle(i1, i2, i3);
        }
    }
}

void MeshBuilder::Plane(float x0, float z0, float x1, float z1, float y, int cellsX, int cellsZ,
                        float uvScale) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    const uint32_t first = static_cast<uint32_t>(vertexCount());
    for (int j = 0; j <= cellsZ; ++j) {
        const float z = z0 + (z1 - z0) * j / cellsZ;
        for (int i = 0; i <= cellsX; ++i) {
            const float x = x0 + (x1 - x0) * i / cellsX;
            // Texture coordinates come from x and z themselves, so planes that meet at an edge and
            // use the same uvScale continue each other's texture. They are taken before the
            // transform.
            Vertex({x, y, z}, {0, 1, 0}, {x * uvScale, z * uvScale});
        }
    }
    const uint32_t cols = cellsX + 1;
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            const uint32_t i0 = first + j * cols + i;
            // The corners may be given in either order, since Triangle turns the faces up to match
            // the +Y normals.
            Triangle(i0, i0 + 1, i0 + cols + 1);
            Triangle(i0, i0 + cols + 1, i0 + cols);
        }
    }
}

void MeshBuilder::FlatArc(const glm::vec3& centre, float innerRadius, float outerRadius,
                          float angle0, float angle1, int segments) {
    segments = std::max(segments, 1);
    const uint32_t first = static_cast<uint32_t>(vertexCount());
    for (int i = 0; i <= segments; ++i) {
        // Angles are in radians, from +x towards +z. A full ring needs angle1 to be angle0 plus
        // two pi, and its end vertices then overlap the first pair.
        const float a = angle0 + (angle1 - angle0) * i / segments;
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        Vertex(centre + dir * innerRadius, {0, 1, 0}, {0, 0});
        Vertex(centre + dir * outerRadius, {0, 1, 0}, {1, 0});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t i0 = first + i * 2;
        // Vertices come in inner and outer pairs, so i0 + 1 is the outer point of the same spoke
        // and i0 + 2 the next inner one.
        Triangle(i0, i0 + 1, i0 + 3);
        Triangle(i0, i0 + 3, i0 + 2);
    }
}

std::vector<glm::vec3> MeshBuilder::PathSides(const std::vector<glm::vec3>& path, bool closedPath) {
    const size_t n = path.size();
    // A path too short to have a direction gets +X for each of its points.
    std::vector<glm::vec3> sides(n, glm::vec3(1, 0, 0));
    if (n < 2) return sides;
    const glm::vec3 up(0, 1, 0);
    auto segSide = [&](size_t i, size_t j) {
        const glm::vec3 t = SafeNormalize(path[j] - path[i], glm::vec3(0, 0, 1));
        // Up cross direction gives a level side vector: a path heading +z has its side at +x. A
        // vertical segment has none and takes +X.
        return SafeNormalize(glm::cross(up, t), glm::vec3(1, 0, 0));
    };
    // Mitred, so a constant profile keeps its width round the corners.
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closedPath || i > 0;
        const bool hasNext = closedPath || i + 1 < n;
        // An open path has one neighbouring segment at each end and uses its side alone; a closed
        // one wraps round with the modulo.
        const glm::vec3 prev = hasPrev ? segSide((i + n - 1) % n, i) : segSide(i, i + 1);
        const glm::vec3 next = hasNext ? segSide(i, (i + 1) % n) : prev;
        // If the path doubles back, the two sides cancel out and the next segment's side is used.
        const glm::vec3 mid = SafeNormalize(prev + next, next);
        // c is the cosine of half the turn, and dividing by it lengthens the side to reach the
        // mitred corner: a 90 degree turn gives 1 / 0.707, about 1.41. The floor of 0.25 limits
        // the stretch to 4, so sharp hairpins do not shoot out into spikes.
        const float c = std::max(glm::dot(mid, next), 0.25f);
        sides[i] = mid / c;
    }
    return sides;
}

void MeshBuilder::Sweep(const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& path,
                        bool closedPath, bool closedProfile,
                        const std::vector<glm::vec4>* edgeColors) {
    const size_t n = path.size();
    if (n < 2 || profile.size() < 2) return;
    const glm::vec3 up(0, 1, 0);
    const std::vector<glm::vec3> sides = PathSides(path, closedPath);
    // A closed path has one more segment, leading from the last point back to the first.
    const size_t segs = closedPath ? n : n - 1;
    const size_t edges = closedProfile ? profile.size() : profile.size() - 1;
    // Vertex reads the colour member, so edge colours are passed by changing it, and the caller's
    // value is put back at the end.
    const glm::vec4 saved = color;
    for (size_t s = 0; s < segs; ++s) {
        const size_t i = s, j = (s + 1) % n;
        const glm::vec3 t = SafeNormalize(path[j] - path[i], glm::vec3(0, 0, 1));
        // Recomputed per segment, because the entries in `sides` are tilted and stretched at
        // corners and would skew the facing.
        const glm::vec3 segmentSide = SafeNormalize(glm::cross(up, t), glm::vec3(1, 0, 0));
        for (size_t e = 0; e < edges; ++e) {
            const glm::vec2 a = profile[e], b = profile[(e + 1) % profile.size()];
            const glm::vec2 d = b - a;
            // A repeated profile point makes an edge without width, which would give quads of no
            // area.
            if (glm::length(d) < 1e-6f) continue;
            // The profile edge turned a quarter counter-clockwise in the side-up plane: an edge
            // running along +side faces up. Listing the profile in reverse turns the whole surface
            // round.
            const glm::vec3 facing = segmentSide * -d.y + up * d.x;
            // Profile x is measured along the side vector and y straight up, from the path point.
            const glm::vec3 p0 = path[i] + sides[i] * a.x + up * a.y;
            const glm::vec3 p1 = path[j] + sides[j] * a.x + up * a.y;
            const glm::vec3 p2 = path[j] + sides[j] * b.x + up * b.y;
            const glm::vec3 p3 = path[i] + sides[i] * b.x + up * b.y;
            if (edgeColors && e < edgeColors->size()) color = (*edgeColors)[e];
            Quad(p0, p1, p2, p3, facing);
        }
    }
    color = saved;
}

void MeshBuilder::Extrude(const std::vector<glm::vec2>& polygon, float depth) {
    const size_t n = polygon.size();
    if (n < 3) return;
    for (int cap = 0; cap < 2; ++cap) {
        const float z = cap == 0 ? 0.0f : depth;
        // The cap at z = 0 faces -z and the one at `depth` faces +z, which assumes a positive
        // depth.
        const glm::vec3 nrm(0, 0, cap == 0 ? -1.0f : 1.0f);
        const uint32_t first = static_cast<uint32_t>(vertexCount());
        for (const glm::vec2& p : polygon) Vertex({p.x, p.y, z}, nrm, p);
        // A fan from the first corner, so the outline must be convex, or at least have all of it
        // visible from that corner.
        for (size_t i = 1; i + 1 < n; ++i) {
            Triangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
        }
    }
    glm::vec2 centroid(0.0f);
    for (const glm::vec2& p : polygon) centroid += p;
    centroid /= static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
        // The direction from the centroid to the middle of the edge serves as outward for the
        // wall. Quad uses it only to choose between the two sides of the face.
        const glm::vec2 mid = (a + b) * 0.5f - centroid;
        Quad({a, 0}, {b, 0}, {b, depth}, {a, depth}, {mid.x, mid.y, 0.0f});
    }
}

void MeshBuilder::Append(const MeshData& other) {
    // Taken before any vertex is added; it is the shift that maps the indices of `other` into this
    // mesh.
    const uint32_t base = static_cast<uint32_t>(vertexCount());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        // Missing normals read as +Y and missing texture coordinates as zero, so the arrays here
        // stay equally long.
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 saved = color;
        // Multiplies the vertex colour by the current one, so the current colour acts as a tint.
        // Vertices without a colour take the current one as it is.
        if (i < other.colors.size()) color = saved * other.colors[i];
        Vertex(other.positions[i], n, uv);
        color = saved;
    }
    // These indices bypass Triangle, so the winding of `other` is kept whatever its normals say.
    for (uint32_t idx : other.indices) mesh_.indices.push_back(base + idx);
}

bool MeshBuilder::Validate(const MeshData& mesh, std::string* why) {
    auto fail = [why](std::string text) {
        // `why` may be null when only the verdict matters. Checking stops at the first failure, so
        // it names a single problem.
        if (why) *why = std::move(text);
        return false;
    };
    const size_t n = mesh.positions.size();
    // Normals, texture coordinates and colours may be absent, but when present there must be one
    // per position.
    if (!mesh.normals.empty() && mesh.normals.size() != n) return fail("normal count");
    if (!mesh.uvs.empty() && mesh.uvs.size() != n) return fail("uv count");
    if (!mesh.colors.empty() && mesh.colors.size() != n) return fail("colour count");
    if (mesh.indices.size() % 3 != 0) return fail("index count not a multiple of 3");
    auto finite3 = [](const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    for (size_t i = 0; i < n; ++i) {
        if (!finite3(mesh.positions[i]))
            return fail("position " + std::to_string(i) + " not finite");
        if (!mesh.normals.empty()) {
            if (!finite3(mesh.normals[i]))
                return fail("normal " + std::to_string(i) + " not finite");
            // Leaves room for float rounding, accepting lengths within 0.001 of 1.
            if (std::abs(glm::length(mesh.normals[i]) - 1.0f) > 1e-3f) {
                return fail("normal " + std::to_string(i) + " not unit length");
            }
        }
        if (!mesh.uvs.empty() && !(std::isfinite(mesh.uvs[i].x) && std::isfinite(mesh.uvs[i].y))) {
            return fail("uv " + std::to_string(i) + " not finite");
        }
    }
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Must come before the positions are read, since a bad index would read past the array.
        if (a >= n || b >= n || c >= n)
            return fail("index out of range in triangle " + std::to_string(t / 3));
        const glm::vec3 g = glm::cross(mesh.positions[b] - mesh.positions[a],
                                       mesh.positions[c] - mesh.positions[a]);
        const float area2 = glm::length(g);
        // Written as a negated comparison so that NaN also counts as no area. The cross product's
        // length is twice the area.
        if (!(area2 > 1e-10f)) return fail("zero-area triangle " + std::to_string(t / 3));
        if (!mesh.normals.empty()) {
            const glm::vec3 want = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
            // Zero fails too, since normals lying in the triangle's plane cannot tell front from
            // back.
            if (glm::dot(g, want) <= 0.0f)
                return fail("back-wound triangle " + std::to_string(t / 3));
        }
    }
    return true;
}

}  // namespace tl
