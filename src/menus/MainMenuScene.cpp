// MainMenuScene: the stadium backdrop and the menu manager.
#include "menus/MainMenuScene.h"

#include "audio/SoundEffectManager.h"
#include "content/PitchGeometry.h"
#include "content/PreviewScene.h"
#include "economy/GameConstants.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MenuCameraDrift.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"

namespace tl {

void RegisterMainMenuScene() {
    SceneManager::Register(MainMenuScene::kName, [] { MainMenuScene::Build(); });
}

void MainMenuScene::Build() {
    // Started straight into the menus, the scene still brings the catalogue its screens
    // come from (a catalogue made earlier stays the only one).
    InstantiateMenuManager::Ensure();
    SoundEffectManager::Ensure();
    // Every way into the menus has their music: start-up, the end of a match, a quit.
    if (SoundEffectManager* sfx = SoundEffectManager::mInstance) sfx->playMenuBackgroundSound();
    Runtime::Current().BeginBuild();
    BuildBackdrop();
    GameObject::Create(MenuManager::kObjectName)->AddComponent<MenuManager>();
    Runtime::Current().EndBuild();
}

void MainMenuScene::BuildBackdrop() {
    // The user's own kit and pitch in the stadium, both teams out for the warm-up, seen
    // from behind a goal.
    PreviewOptions backdrop;
    backdrop.homeKit = GameConstants::getUniform();
    backdrop.awayKit = GameConstants::getUniformOpponent();
    backdrop.ground = GameConstants::getGround();
    backdrop.ball = GameConstants::selectedBall();
    BuildPreviewSceneWith(backdrop);
    if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
        cam->AddComponent<MenuCameraDrift>()->centre = PitchGeometry::CentreMark();
    }
}

}  // namespace tl
