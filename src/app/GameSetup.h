// GameSetup: what the executable plugs into the runtime: the game's scenes and the
// services of this run (window-backed or headless).
#pragma once

#include <string>

namespace tl {

class Runtime;

class GameSetup {
public:
    static constexpr const char* kFirstScene = "Boot";

    static void RegisterScenes();
    static std::string SceneList();  // comma-separated, in build-index order
    static void StartServices(Runtime& runtime, bool headless);
    static void StopServices(Runtime& runtime);
};

}  // namespace tl
