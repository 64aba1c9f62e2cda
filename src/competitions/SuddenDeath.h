// Sudden death: a series of up to eight matches that one defeat ends. Its progress is
// GameConstants::suddenDeathMatchNumber (1..9, the next match) and isSuddenMatchWinner.
// This file holds the final dialog ("SubMenus/koFinalDialog"), which the victory scene's
// celebration screen opens when the menu state is the sudden-death screen's.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class koFinalDialogueListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/koFinalDialog";
    static constexpr const char* kWon = "congratulations!!! you win the tournament.";
    static constexpr const char* kLost =
        "you lost the tournament. Do you want to reset current tournament?";

    static inline std::string descriptionText;  // shown when the dialog is created

    UiText* descriptionLabel = nullptr;
    UiText* coinLabel = nullptr;
    bool paid = false;  // the series prize went into the wallet when it opened

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;
};

void RegisterSuddenDeathScreens();

}  // namespace tl
