// MapScene: the menu scene, opening on the world map.
#include "competitions/MapScene.h"

#include "menus/MainMenuScene.h"
#include "menus/MenuManager.h"
#include "platform/SceneManager.h"

namespace tl {

void RegisterMapScene() {
    SceneManager::Register(MapScene::kName, [] {
        MenuManager::state = MenuState::WORLD_MAP;
        MainMenuScene::Build();
    });
}

}  // namespace tl
