// MeshBuilder: appends primitives (quads, boxes, cylinders, capsules, spheres, planes,
// profile sweeps, other meshes) to one MeshData, each through the current transform and in
// the current vertex colour. Whole stands or crowds are built into one builder so that they
// draw as a few meshes. Triangles wind counter-clockwise seen from the side their normal
// points to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

class MeshBuilder {
public:
    glm::vec4 color{1.0f};      // vertex colour of what is appended next
    glm::mat4 transform{1.0f};  // applied to positions (and normals) of what is appended

    MeshBuilder() = default;

    MeshData& data() { return mesh_; }
    const MeshData& data() const { return mesh_; }
    size_t vertexCount() const { return mesh_.positions.size(); }
    // Hands the mesh over (the builder is empty afterwards).
    std::shared_ptr<MeshData> Build();

    // ---- raw ------------------------------------------------------------------------------
    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);

    // ---- faces ----------------------------------------------------------------------------
    // A flat quad p0 p1 p2 p3 (in order around its edge), turned to face `facing`; uvs follow
    // the corners (default the unit square). Returns the first vertex index.
    uint32_t Quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                  const glm::vec3& p3, const glm::vec3& facing, const glm::vec2& uv0 = {0, 0},
                  const glm::vec2& uv1 = {1, 0}, const glm::vec2& uv2 = {1, 1},
                  const glm::vec2& uv3 = {0, 1});
    void FlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                      const glm::vec3& facing);

    // ---- solids ---------------------------------------------------------------------------
    enum BoxFace : unsigned {
        kPosX = 1,
        kNegX = 2,
        kPosY = 4,
        kNegY = 8,
        kPosZ = 16,
        kNegZ = 32,
        kAllFaces = 63
    };
    // Axis-aligned box (in the builder's transform). uvs span each face in metres x uvScale.
    void Box(const glm::vec3& centre, const glm::vec3& size, unsigned faces = kAllFaces,
             float uvScale = 0.0f);
    // A round tube from a to b; caps close the ends. Smooth normals around.
    void Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB,
                  int segments, bool caps = true);
    void Capsule(const glm::vec3& a, const glm::vec3& b, float radius, int segments);
    // UV sphere: u around (longitude), v from the north pole (0) to the south pole (1).
    void Sphere(const glm::vec3& centre, float radius, int segments, int rings);
    // Horizontal plane at y, facing up, split into cells; uvs in metres x uvScale.
    void Plane(float x0, float z0, float x1, float z1, float y, int cellsX, int cellsZ,
               float uvScale = 1.0f);
    // A flat ring (or arc) on a horizontal plane at height y, facing up.
    void FlatArc(const glm::vec3& centre, float innerRadius, float outerRadius, float angle0,
                 float angle1, int segments);
    // Sweeps a cross-section along a path. The profile's x runs to the path's left
    // (up x direction), its y runs up. Open profile: a strip (faces on its left side seen
    // from the start of the profile); closed: a tube. Flat shaded per segment. Edge i of the
    // profile takes edgeColors[i] when given (else `color`).
    void Sweep(const std::vector<glm::vec2>& profile, const std::vector<glm::vec3>& path,
               bool closedPath, bool closedProfile,
               const std::vector<glm::vec4>* edgeColors = nullptr);
    // The mitred "profile x" direction at each point of a path, as Sweep uses it.
    static std::vector<glm::vec3> PathSides(const std::vector<glm::vec3>& path, bool closedPath);
    // Extrudes a convex or simple polygon in the xy plane along +z by depth (caps + sides).
    void Extrude(const std::vector<glm::vec2>& polygon, float depth);

    // Appends another mesh (its vertex colours multiplied by `color`).
    void Append(const MeshData& other);

    // Checks a mesh for faults a renderer would not survive or would draw wrong: index out of
    // range, counts that disagree, non-unit normals, NaN or infinite values, zero-area or
    // back-wound triangles (when normals exist). `why` gets the first fault.
    static bool Validate(const MeshData& mesh, std::string* why = nullptr);

private:
    glm::vec3 XformPoint(const glm::vec3& p) const;
    glm::vec3 XformNormal(const glm::vec3& n) const;

    MeshData mesh_;
};

}  // namespace tl
