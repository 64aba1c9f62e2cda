// leaguageFinalDialogueListener: the league title's dialog ("SubMenus/leaguaeFinalDialog"),
// opened over the trophy celebration. It pays the 200-coin prize as it opens (counting the
// amount up), and either of its buttons ends the league and goes back to the main menu.
#pragma once

#include <string>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class leaguageFinalDialogueListener : public Component {
public:
    static constexpr const char* kPath = "SubMenus/leaguaeFinalDialog";
    static constexpr const char* kCongratulations = "congratulations!!! you win the tournament.";

    static inline std::string descriptionText;  // shown when the dialog is created

    UiText* descriptionLabel = nullptr;
    UiText* coinLabel = nullptr;

    static void Build(GameObject& root);

    void okButtonClicked();
    void closeButtonClicked();

    void Awake() override;
    void Start() override;

private:
    void Leave();
};

}  // namespace tl
