// VictoryScene: the scene "Victory Scene" a competition's last match leads to: the user's
// stadium under the slow menu camera, and the celebration screen that opens the final
// dialog of that competition (PlayerCelebrationMenuListener).
#pragma once

namespace tl {

// Registers "Victory Scene" with the scene manager.
void RegisterVictoryScene();

class VictoryScene {
public:
    VictoryScene() = delete;

    static constexpr const char* kName = "Victory Scene";  // what LoadVictoryMenuScene loads

    // Builds every object of the scene into the current runtime.
    static void Build();
};

}  // namespace tl
