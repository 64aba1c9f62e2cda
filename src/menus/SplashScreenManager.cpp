// SplashScreenManager: the timed move to the plugin scene.
#include "menus/SplashScreenManager.h"

#include "menus/StartupScenes.h"
#include "platform/SceneManager.h"

namespace tl {

void SplashScreenManager::Start() {
    Invoke(kWait, [] { SceneManager::LoadScene(StartupScenes::kPluginScene); });
}

}  // namespace tl
