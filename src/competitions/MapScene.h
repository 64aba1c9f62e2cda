// MapScene: the world map as a scene of its own ("MapScene"): the menu scene opened on the
// map, so the versus screen and the rest of the way to a level are at hand.
#pragma once

namespace tl {

class MapScene {
public:
    MapScene() = delete;
    static constexpr const char* kName = "MapScene";
};

// Registers "MapScene" with the scene manager.
void RegisterMapScene();

}  // namespace tl
