// wcFinalDialogue: the World Cup's final dialog ("SubMenus/wcFinalDialog", also the
// catalogue's `wcFinalDialog`), opened over the victory scene after the final: the cup
// won pays 200 coins, the final lost 100. Each World Cup's prize is paid once, however
// often the dialog is seen. OK closes it; close starts a new World Cup.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class wcFinalDialogue : public Component {
public:
    static constexpr const char* kWonText = "congratulations!!! you win the tournament.";
    static constexpr const char* kLostText =
        "you lost the tournament. Do you want to reset current tournament?";

    static inline std::string descriptionText;  // shown when the dialog is created

    UiText* label = nullptr;
    UiText* coinLabel = nullptr;
    int prize = 0;      // what this World Cup's final is worth
    bool paid = false;  // this dialog paid it (not an earlier one)

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;
};

}  // namespace tl
