// PlayerCelebrationMenuListener: the final dialog over the victory scene.
#include "menus/PlayerCelebrationMenuListener.h"

#include <string>

#include "match/ControllerScript.h"
#include "menus/HomeScreens.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"

namespace tl {

std::string_view PlayerCelebrationMenuListener::FinalDialogPath(MenuState state) {
    switch (state) {
        case MenuState::WORLDCUP_MENU:
            return kWcFinalDialogPath;
        case MenuState::SUDDEN_DEATH_MENU:
            return kKoFinalDialogPath;
        default:
            return kLeaguaeFinalDialogPath;
    }
}

void PlayerCelebrationMenuListener::Build(GameObject& root) {
    // Under the dialog, so the dialog's buttons come first; Back is what is left once the
    // dialog has gone (or when there was none).
    UiRect* rect = HomeScreens::Screen(root, MatchScreens::kScreenSortingOrder - 5);
    auto* self = root.AddComponent<PlayerCelebrationMenuListener>();
    UiButton* back = HomeScreens::WideButton(rect, "Back", "button_blue", "icon_back", "BACK",
                                             {0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 64.0f}, 26.0f);
    back->onClick.AddListener([self] { self->backButtonClicked(); });
    back->cancelButton = true;
}

void PlayerCelebrationMenuListener::Start() {
    const std::string path(FinalDialogPath(MenuManager::state));
    if (!Resources::Exists(path)) {
        Log::Warning("victory scene: no dialog at " + path + "; only Back is shown");
        return;
    }
    dialog = GameObject::Instantiate(path);
}

void PlayerCelebrationMenuListener::backButtonClicked() {
    ControllerScript::LoadMainMenuScene();
}

}  // namespace tl
