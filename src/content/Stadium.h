// Stadium: everything around the pitch. Tiered stands with seats, roofs, advertising
// boards, dugouts, floodlight towers with glowing lamps, the ground outside and the sky colour,
// in four variants (the stadium screen's stadiums 0..3). The crowd that fills the seats is
// Crowd's; the stands give it their seat rows.
//
// Clearances kept free for the match cameras: nothing stands inside |x| < kStandFrontX or
// between the goal lines' kStandFrontBeyondGoalLine; the advertising boards are 0.9 m high
// at |x| = kBoardX (for |z - centre| < 42) and kBoardBeyondGoalLine behind each goal line
// (for |x| < 24), so the corners stay open for the corner-kick camera.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/KitColors.h"
#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

// One row of seats: where spectators sit, in order along the row.
struct SeatRow {
    std::vector<glm::vec3> points;   // seat level along the row (world)
    std::vector<glm::vec3> outward;  // per point: horizontal, away from the pitch
    float spacing = 0.55f;           // seat pitch along the row
};

// Lighting that suits a stadium's weather and time of day.
struct StadiumLighting {
    glm::vec3 sunEuler{50.0f, -35.0f, 0.0f};  // the sun object's rotation (degrees)
    glm::vec3 sunColor{1.0f, 0.96f, 0.9f};
    float sunIntensity = 1.0f;
    glm::vec3 ambient{0.38f, 0.41f, 0.48f};
    glm::vec4 sky{0.45f, 0.62f, 0.85f, 1.0f};  // the camera's clear colour (sRGB)
    bool skyGradient = true;                   // false: a flat night sky (Camera::skyGradient)
    float lampGlow = 1.0f;                     // emission of the floodlight lamps
};

class Stadium {
public:
    Stadium() = delete;

    static constexpr int kCount = 4;
    static constexpr float kStandFrontX = 40.0f;               // |x| of the side stands' fronts
    static constexpr float kStandFrontBeyondGoalLine = 12.0f;  // end stands behind each goal line
    static constexpr float kBoardX = 33.5f;
    static constexpr float kBoardBeyondGoalLine = 5.0f;
    static constexpr float kBoardHeight = 0.9f;

    static std::string_view Name(int variant);
    static StadiumLighting Lighting(int variant);

    // Static geometry of a variant, built once and shared.
    struct Parts {
        std::shared_ptr<const MeshData> stands;  // tiers, seats, walls (vertex coloured)
        std::shared_ptr<const MeshData> roofs;   // roofs, columns, tower masts, lamp frames
        std::shared_ptr<const MeshData> lamps;   // the lamp faces (glowing)
        std::shared_ptr<const MeshData> boards;  // advertising board faces (textured)
        std::shared_ptr<const MeshData> boardFrames;
        std::shared_ptr<const MeshData> surround;  // the ground outside
        std::vector<SeatRow> rows;                 // for the crowd
        float crowdDensity = 0.85f;                // share of seats taken
    };
    static const Parts& Geometry(int variant);
    static std::shared_ptr<ImageData> AdTexture();
    // A picture of the stadium seen from above (512 x 320), for the stadium screens; the
    // long axis runs across it. Without `grass` the grass is left clear (alpha 0, the
    // markings painted on) for a pitch picture to show through.
    static std::shared_ptr<ImageData> Preview(int variant, bool grass = true);
    // Where the grass lies in a Preview: x, y, width, height as fractions of the picture,
    // from its top-left corner. Pitch::Swatch covers exactly this area.
    static glm::vec4 PreviewGrassArea();

    // Builds "Stadium" (stands, roofs, lamps, boards, surround, and a crowd in the two
    // teams' colours) under `parent`. Variants outside 0..kCount-1 read as 0.
    static GameObject* Create(int variant, const KitColors& home, const KitColors& away,
                              Transform* parent = nullptr);
};

}  // namespace tl
