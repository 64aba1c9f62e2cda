// GameSetup: what the executable plugs into the runtime: the game's scenes and the
// services of this run (window-backed or headless).
#pragma once

#include <string>

namespace tl {

class Renderer;
class Runtime;
class Window;

class GameSetup {
public:
    static constexpr const char* kFirstScene = "Preview";

    static void RegisterScenes();
    static std::string SceneList();  // comma-separated, in build-index order

    // Adds the services in frame order: input first (its BeginFrame turns events into
    // state), then physics, animation, audio, the renderer, the UI, and the window last
    // (it presents). `window` and `renderer` are null headless; they stay owned by main.
    static void StartServices(Runtime& runtime, Window* window, Renderer* renderer);
    static void StopServices(Runtime& runtime);
};

}  // namespace tl
