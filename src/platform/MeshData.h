// MeshData and ImageData: geometry and pictures as plain CPU data. Content code builds
// them procedurally; the renderer uploads them. Headless runs keep them on the CPU only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // one per position (or empty: computed flat)
    std::vector<glm::vec2> uvs;       // one per position or empty
    std::vector<glm::vec4> colors;    // one per position or empty (white)
    std::vector<uint32_t> indices;    // triangles
    // Skinning (empty for rigid meshes): up to four bones per vertex, weights summing to 1.
    // Bone indices address the skin matrices a SkinnedMeshRenderer is given each frame.
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    // Makes a simpler stand-in of this mesh (same skinning) that a window draws instead when
    // the mesh is small on screen, on the levels that allow it. Unset: always this mesh.
    // Called once, the first time the stand-in is wanted, so a headless run never makes it.
    std::function<std::shared_ptr<const MeshData>()> coarse;

    size_t vertexCount() const { return positions.size(); }
};

// RGBA8, rows top to bottom.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace tl
