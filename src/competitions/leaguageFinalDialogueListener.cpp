// leaguageFinalDialogueListener: the league title's dialog.
#include "competitions/leaguageFinalDialogueListener.h"

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Shows the league title's dialog, pays the prize and ends the league. Build creates the labels
// and buttons and connects them to the component; Start swaps the opening text for the
// congratulation and pays. Both buttons run into Leave, which clears the league's static state and
// loads the main menu. The payment belongs to the opening, so it does not depend on which button
// is pressed.
void leaguageFinalDialogueListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {620.0f, 400.0f});
    // Over the screens, under the dialogs: a question (the rating prompt) asked while it is
    // up stays answerable.
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder - 1;
    UiRect* cup = UiRect::Create("Trophy", panel);
    cup->Place({0.5f, 1.0f}, {-215.0f, -150.0f}, {110.0f, 110.0f});
    MatchScreens::Image(cup, "icon_trophy")->color = {1.0f, 0.84f, 0.3f, 1.0f};
    UiText* title = MatchScreens::Label(panel, "Title", "LEAGUE CHAMPIONS", 34.0f, {70.0f, -110.0f},
                                        {380.0f, 48.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = {1.0f, 0.84f, 0.3f, 1.0f};
    // The component after the labels, so that its Awake finds them.
    UiText* description =
        MatchScreens::Label(panel, "Description", "", 22.0f, {70.0f, -170.0f}, {360.0f, 70.0f});
    description->wrap = true;
    UiRect* coin = UiRect::Create("CoinIcon", panel);
    // Placed from the panel's top centre, with negative y going down; -250 puts the coin on the
    // same row as the amount.
    coin->Place({0.5f, 1.0f}, {-40.0f, -250.0f}, {52.0f, 52.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    UiText* coins =
        MatchScreens::Label(panel, "Coins", "0", 38.0f, {40.0f, -250.0f}, {120.0f, 52.0f});
    coins->fontStyle = FontStyle::BOLD;
    coins->color = {1.0f, 0.84f, 0.25f, 1.0f};

    auto* self = root.AddComponent<leaguageFinalDialogueListener>();
    self->descriptionLabel = description;
    self->coinLabel = coins;
    // Written directly as well: the label pointer is set only after AddComponent, and an Awake run
    // inside that call would find it null.
    self->descriptionLabel->SetText(descriptionText);
    MatchScreens::Button(panel, "Ok", "button_green", "OK", {-120.0f, 30.0f},
                         [self] { self->okButtonClicked(); }, {200.0f, 60.0f})
        ->defaultFocus = true;
    MatchScreens::Button(panel, "Close", "button_red", "CLOSE", {120.0f, 30.0f},
                         [self] { self->closeButtonClicked(); }, {200.0f, 60.0f})
        ->cancelButton = true;
}

void leaguageFinalDialogueListener::Awake() {
    if (descriptionLabel) descriptionLabel->SetText(descriptionText);
}

// Must run once per dialog, since each run pays the prize again.
void leaguageFinalDialogueListener::Start() {
    if (descriptionLabel) descriptionLabel->SetText(kCongratulations);
    // Only the display counts up; the balance below gets the whole amount at once.
    UICountingLabel::AddTo(coinLabel, GameConstants::coinsToWinLeaguae);
    // updateCoins takes the new total, not the difference: with a prize of 200, a balance of 500
    // is stored as 700.
    GameConstants::updateCoins(GameConstants::getCoins() + GameConstants::coinsToWinLeaguae);
    HeaderMenuListener::RefreshHeader();
}

void leaguageFinalDialogueListener::okButtonClicked() {
    Leave();
}

// Differs from the OK button by its log line alone.
void leaguageFinalDialogueListener::closeButtonClicked() {
    Log::Debug("cancel button click");
    Leave();
}

// The league is reset and the menu state set before the scene load, so the main menu does not
// start from the finished league. The dialog itself goes last.
void leaguageFinalDialogueListener::Leave() {
    GameConstants::leaguaeQuitAndResetStaticVariables();
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
    GameObject::Destroy(gameObject());
}

}  // namespace tl
