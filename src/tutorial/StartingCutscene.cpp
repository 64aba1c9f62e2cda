// StartingCutscene: the entrance cut scene's timing.
#include "tutorial/StartingCutscene.h"

#include "match/ControllerScript.h"
#include "platform/GameObject.h"

namespace tl {

void StartingCutscene::Start() {
    if (blur) blur->SetActive(false);
    Invoke(kBlurAfter, [this] {
        if (blur) blur->SetActive(true);
        Invoke(kMenuAfter, [] { ControllerScript::LoadMainMenuScene(); });
    });
}

}  // namespace tl
