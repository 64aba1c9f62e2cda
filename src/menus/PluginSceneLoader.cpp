// PluginSceneLoader: the next scene in build order.
#include "menus/PluginSceneLoader.h"

#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace tl {

void PluginSceneLoader::Start() {
    const int next = SceneManager::NextBuildIndex();
    if (next < 0) {
        Log::Warning("PluginScene: no scene comes after it in this build");
        return;
    }
    SceneManager::LoadScene(next);
}

}  // namespace tl
