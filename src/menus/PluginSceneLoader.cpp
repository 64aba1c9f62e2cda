// PluginSceneLoader: waiting for the advertising layer, then the next scene in build order.
#include "menus/PluginSceneLoader.h"

#include "ads/Advertising.h"
#include "menus/StartupScenes.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace tl {

void PluginSceneLoader::Listen() {
    mayLoadNext = false;
    // A signal that arrives while another scene is active only leaves the flag set, for Start to
    // act on. One that arrives with the plugin scene active moves on from here, without waiting
    // for Start.
    PluginCallBacksManager::onLoadNextScene = [] {
        mayLoadNext = true;
        if (SceneManager::GetActiveSceneName() == StartupScenes::kPluginScene) LoadNext();
    };
}

void PluginSceneLoader::LoadNext() {
    const int next = SceneManager::NextBuildIndex();
    if (next < 0) {
        Log::Warning("PluginScene: no scene comes after it in this build");
        return;
    }
    SceneManager::LoadScene(next);
}

void PluginSceneLoader::Start() {
    if (mayLoadNext || !AdController::instance) LoadNext();
}

}  // namespace tl
