// VictoryScene: the stadium backdrop and the celebration screen.
#include "menus/VictoryScene.h"

#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/PlayerCelebrationMenuListener.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace tl {

void RegisterVictoryScene() {
    SceneManager::Register(VictoryScene::kName, [] { VictoryScene::Build(); });
}

void VictoryScene::Build() {
    // The final dialogs come from the catalogue's resources and pay into the wallet's
    // header, as every screen does.
    InstantiateMenuManager::Ensure();
    Runtime::Current().BeginBuild();
    MainMenuScene::BuildBackdrop();
    PlayerCelebrationMenuListener::Build(
        *GameObject::Create(PlayerCelebrationMenuListener::kObjectName));
    Runtime::Current().EndBuild();
}

}  // namespace tl
