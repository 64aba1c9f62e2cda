// WorldMapArt: the picture of the career's world map, painted in code: an ocean with a
// faint grid of meridians and parallels, shallows along the coasts, and the continents in
// the colours of the career's five regions (America, Africa, Oceania, Asia, Europe) with a
// dark coastline. Registered as "Sprites/world_map" (painted on first use).
#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/MeshData.h"

namespace tl {

class WorldMapArt {
public:
    WorldMapArt() = delete;

    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 470;
    static constexpr const char* kSprite = "Sprites/world_map";

    // Where a region's badge goes on the picture: 0..1 from the left and from the top.
    // (0.5, 0.5) for a name that is no region.
    static glm::vec2 RegionSpot(std::string_view region);
    // The colour a region's land is painted in (grey for a name that is no region).
    static glm::vec4 RegionColor(std::string_view region);

    static std::shared_ptr<ImageData> Paint();
    static void Register();
};

}  // namespace tl
