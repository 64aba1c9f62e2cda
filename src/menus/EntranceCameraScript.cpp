// EntranceCameraScript: the timed move to the plugin scene.
#include "menus/EntranceCameraScript.h"

#include "menus/StartupScenes.h"
#include "platform/SceneManager.h"

namespace tl {

void EntranceCameraScript::Start() {
    Invoke(kWait, [] { SceneManager::LoadScene(StartupScenes::kPluginScene); });
}

}  // namespace tl
