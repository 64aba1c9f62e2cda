// PauseMenuListener: the in-match pause screen. Play is frozen (time scale 0) while it is
// open; resume thaws it, quit gives the match away and hands over to the mode's end screen.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class PauseMenuListener : public Component {
public:
    UiText* team1Name = nullptr;
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* instructionLabel = nullptr;

    // Fills a template root with the screen and this component.
    static void Build(GameObject& root);

    void ResumeButtonClicked();
    void EndMatchButtonClicked();
    void QuitMatchConfirm();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

}  // namespace tl
