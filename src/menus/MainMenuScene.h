// MainMenuScene: the menu scene "MainMenuScene": the user's stadium under a slow camera
// as the backdrop, and the MenuManager that opens the screen of the menu state.
#pragma once

namespace tl {

// Registers "MainMenuScene" with the scene manager.
void RegisterMainMenuScene();

class MainMenuScene {
public:
    MainMenuScene() = delete;

    static constexpr const char* kName = "MainMenuScene";

    // Builds every object of the scene into the current runtime.
    static void Build();
    // The stadium under the slow camera, in the user's kit and pitch (also the victory
    // scene's backdrop).
    static void BuildBackdrop();
};

}  // namespace tl
