// GameSetup: scene registration and per-run services.
#include "app/GameSetup.h"

#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace tl {

void GameSetup::RegisterScenes() {
    // The start-up scene. The game's own scenes register themselves here as they arrive.
    SceneManager::Register(kFirstScene, [] { GameObject::Create("Boot"); }, 0);
}

std::string GameSetup::SceneList() {
    std::string list;
    for (const std::string& name : SceneManager::RegisteredNames()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

void GameSetup::StartServices(Runtime& /*runtime*/, bool /*headless*/) {}
void GameSetup::StopServices(Runtime& /*runtime*/) {}

}  // namespace tl
