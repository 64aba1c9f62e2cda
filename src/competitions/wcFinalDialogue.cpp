// wcFinalDialogue: the World Cup's final dialog and its prize.
#include "competitions/wcFinalDialogue.h"

#include "competitions/WorldCupFlow.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

using GC = GameConstants;

// Builds the dialog's widgets, picks its text and prize by who won the cup, and pays that prize.
// Build hangs the component on the root and wires the two buttons. Awake fills the label with
// descriptionText, and Start replaces that text once the stored winner has been loaded. One button
// only removes the dialog, while the other also resets the World Cup and loads the main menu.
void wcFinalDialogue::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 380.0f});
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    auto* self = root.AddComponent<wcFinalDialogue>();
    MatchScreens::Label(panel, "Title", "WORLD CUP FINAL", 34.0f, {0.0f, -50.0f}, {540.0f, 44.0f})
        ->fontStyle = FontStyle::BOLD;
    self->label =
        MatchScreens::Label(panel, "Description", "", 24.0f, {0.0f, -120.0f}, {540.0f, 80.0f});
    self->label->wrap = true;
    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-60.0f, -206.0f}, {52.0f, 52.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 38.0f, {20.0f, -206.0f}, {120.0f, 52.0f});
    self->coinLabel->fontStyle = FontStyle::BOLD;
    self->coinLabel->color = {1.0f, 0.84f, 0.25f, 1.0f};
    MatchScreens::Button(panel, "OK", "button_green", "OK", {-140.0f, 30.0f},
                         [self] { self->okButtonClicked(); }, {240.0f, 60.0f});
    MatchScreens::Button(panel, "Close", "button_grey", "NEW WORLD CUP", {140.0f, 30.0f},
                         [self] { self->closeButtonClicked(); }, {240.0f, 60.0f})
        ->cancelButton = true;
}

void wcFinalDialogue::Awake() {
    if (label) label->SetText(descriptionText);
}

void wcFinalDialogue::Start() {
    const std::string user = WorldCupFlow::UserTeam();
    GC::wcLoadWinningTeam();
    // Needs the winner loaded just above. This one comparison settles both text and prize, so the
    // two cannot disagree.
    const bool won = GC::winningTeamName == user;
    if (label) label->SetText(won ? kWonText : kLostText);
    prize = won ? GC::coinsToWinCup : GC::coinsToLooseCup;
    UICountingLabel::AddTo(coinLabel, prize);
    // The key guards against a second payment when the dialog is opened again. `prize` keeps the
    // full amount even when `paid` is false, so the label counts up to it either way.
    paid = GC::earnCoinsOnce(prize, GC::kWcPrizePaidKey);
    // Comes after the payment so that the header can pick up the new balance.
    HeaderMenuListener::RefreshHeader();
}

void wcFinalDialogue::okButtonClicked() {
    GameObject::Destroy(gameObject());
}

void wcFinalDialogue::closeButtonClicked() {
    GC::wcQuitAndResetStaticVariables();
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
    GameObject::Destroy(gameObject());
}

}  // namespace tl
