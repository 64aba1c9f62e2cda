// wcLossMenuListener: the World Cup's loss dialog.
#include "competitions/wcLossMenuListener.h"

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

void wcLossMenuListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {620.0f, 340.0f});
    // Raised to the dialog layer because the bracket may still be open when this appears.
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    auto* self = root.AddComponent<wcLossMenuListener>();
    MatchScreens::Label(panel, "Title", "OUT OF THE WORLD CUP", 32.0f, {0.0f, -50.0f},
                        {540.0f, 44.0f})
        ->fontStyle = FontStyle::BOLD;
    self->label =
        MatchScreens::Label(panel, "Description", "", 24.0f, {0.0f, -130.0f}, {520.0f, 100.0f});
    self->label->wrap = true;
    MatchScreens::Button(panel, "OK", "button_green", "NEW WORLD CUP", {-140.0f, 30.0f},
                         [self] { self->okButtonClicked(); }, {240.0f, 60.0f});
    // This is the cancel button, so backing out of the dialog keeps the World Cup instead of
    // resetting it.
    MatchScreens::Button(panel, "Close", "button_grey", "LATER", {140.0f, 30.0f},
                         [self] { self->closeButtonClicked(); }, {240.0f, 60.0f})
        ->cancelButton = true;
}

void wcLossMenuListener::Awake() {
    if (label) label->SetText(descriptionText);
}

// Start follows Awake, so this text replaces whatever descriptionText put on the label.
void wcLossMenuListener::Start() {
    if (label) label->SetText(kText);
}

// Differs from closeButtonClicked only in its first call, which resets the World Cup where the
// other saves it. The progress is gone before the main menu loads, and there is no further
// question.
void wcLossMenuListener::okButtonClicked() {
    GameConstants::wcQuitAndResetStaticVariables();
    MenuManager::state = MenuState::CAREER_MENU;
    ControllerScript::LoadMainMenuScene();
    GameObject::Destroy(gameObject());
}

// Saves without changing the match count or the winner, so the World Cup is kept just as the lost
// match left it.
void wcLossMenuListener::closeButtonClicked() {
    GameConstants::wcSavetournamentStaticVariablesValue();
    MenuManager::state = MenuState::CAREER_MENU;
    ControllerScript::LoadMainMenuScene();
    GameObject::Destroy(gameObject());
}

}  // namespace tl
