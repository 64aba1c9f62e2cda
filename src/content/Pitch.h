// Pitch: the playing surface. Grass mown in one of several patterns (the "Ground" setting
// picks the grass texture and the pattern), the painted markings built from PitchGeometry,
// and the corner flags. Meshes and textures are built once and shared by every pitch.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

// One painted marking: a straight line, an arc of a circle or a filled spot, all at ground
// level, kLineWidth wide (spots are filled discs).
struct PitchMarking {
    enum class Kind { Line, Arc, Spot };
    Kind kind = Kind::Line;
    glm::vec3 a{0.0f}, b{0.0f};  // line ends (centre of the paint)
    glm::vec3 centre{0.0f};      // arcs and spots
    float radius = 0.0f;         // to the centre of the paint (spots: the disc)
    float angle0 = 0.0f;         // arcs: radians, from +x towards +z
    float angle1 = 0.0f;
};

class Pitch {
public:
    Pitch() = delete;

    static constexpr int kGroundCount = 4;           // "Ground" 1..4
    static constexpr float kGrassTileMetres = 4.0f;  // one grass texture repeat

    // Every marking of the pitch, in PitchGeometry's frame.
    static std::vector<PitchMarking> Markings();

    // Grass texture of a "Ground" number (1..kGroundCount; others fall back to 1), tiling.
    // Registered as "Grass/ground" + n.
    static std::shared_ptr<ImageData> GroundTexture(int ground);
    // The grass of a "Ground" number seen from above as the match shows it: its colour and
    // its mowing pattern over the whole grass (out to the stands), the long axis across the
    // picture, no markings. For the stadium screen's pitch choice and preview (the area of
    // Stadium::PreviewGrassArea). Others fall back to 1, as above.
    static std::shared_ptr<ImageData> Swatch(int ground);
    // What a player calls the mowing of a "Ground" number ("STRIPES", "CHECKS" ...).
    static std::string_view PatternName(int ground);
    // Grass surface of the pitch and its surround (out to `extentX`/ends), mown in the
    // pattern of `ground`; vertex colours carry the stripes, uvs the texture tiling.
    static std::shared_ptr<const MeshData> GrassMesh(int ground);
    static std::shared_ptr<const MeshData> LinesMesh();
    // The paint of `markings` (a pitch laid out differently: the shootout's spots).
    static std::shared_ptr<const MeshData> LinesMesh(const std::vector<PitchMarking>& markings);
    static std::shared_ptr<const MeshData> CornerFlagsMesh();

    // Builds the "Pitch" object (grass, lines, corner flags) under `parent`.
    static GameObject* Create(int ground = 1, Transform* parent = nullptr);

    // The surround that the grass covers: up to the stands' front walls.
    static constexpr float kGrassExtentX = 40.0f;  // |x| of the grass edge
    static constexpr float kGrassBeyondGoalLine = 12.0f;
};

}  // namespace tl
