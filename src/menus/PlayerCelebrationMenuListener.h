// PlayerCelebrationMenuListener: the victory scene's screen. When it first becomes active
// it opens the final dialog of the competition the menu state names (World Cup, sudden
// death, or the league for every other state); its Back button loads the main menu scene.
// A dialog that is not in the build is named in one log line and only Back is left.
#pragma once

#include <string_view>

#include "menus/MenuManager.h"
#include "platform/Component.h"

namespace tl {

class GameObject;

class PlayerCelebrationMenuListener : public Component {
public:
    static constexpr const char* kObjectName = "PlayerCelebrationMenu";
    static constexpr const char* kWcFinalDialogPath = "SubMenus/wcFinalDialog";
    static constexpr const char* kKoFinalDialogPath = "SubMenus/koFinalDialog";
    static constexpr const char* kLeaguaeFinalDialogPath = "SubMenus/leaguaeFinalDialog";

    // The dialog the scene opens in menu state `state`.
    static std::string_view FinalDialogPath(MenuState state);

    // The screen (its canvas, the title and the Back button) under `root`.
    static void Build(GameObject& root);

    GameObject* dialog = nullptr;  // the final dialog it opened (nullptr when none)
    class StarWonController* stars = nullptr;  // the trophy's stars: three for a title, one short of it
    class SpriteChanger* shirts = nullptr;     // the kits cycling beside the dialog

    // Stars for the competition the state names: 3 for a title won, 1 for a final lost.
    static int StarsFor(MenuState state);

    void backButtonClicked();

    void Start() override;
};

}  // namespace tl
