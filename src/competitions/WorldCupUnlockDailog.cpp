// WorldCupUnlockDailog: the World Cup bought for coins.
#include "competitions/WorldCupUnlockDailog.h"

#include <algorithm>
#include <string>

#include "economy/GameConstants.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MainMenuListener.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Puts up a dialog that sells the World Cup for coins, and carries the sale through. Build lays
// out the labels and buttons and hands the label pointers to the component, which Start and
// CoinSpent then write to. A paid purchase hides the main menu's lock, refreshes the header and
// ends in Close, the same exit the CLOSE button uses.
void WorldCupUnlockDailog::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 360.0f});
    // Frame has to come first: the canvas is used here without a null check.
    root.GetComponent<UiCanvas>()->sortingOrder = MatchScreens::kDialogSortingOrder;
    auto* self = root.AddComponent<WorldCupUnlockDailog>();
    MatchScreens::Label(panel, "Title", "WORLD CUP", 36.0f, {0.0f, -48.0f}, {560.0f, 46.0f})
        ->fontStyle = FontStyle::BOLD;
    self->Discription =
        MatchScreens::Label(panel, "Discription", "", 24.0f, {0.0f, -124.0f}, {560.0f, 96.0f});
    self->Discription->wrap = true;
    UiRect* coin = UiRect::Create("Coin", panel);
    coin->Place({0.5f, 1.0f}, {-40.0f, -196.0f}, {40.0f, 40.0f});
    auto* icon = coin->gameObject()->AddComponent<UiImage>();
    icon->SetSprite(Resources::Find<ImageData>("Sprites/coin"));
    icon->raycastTarget = false;
    self->CoinsText = MatchScreens::Label(panel, "CoinsText", std::to_string(kPrice), 30.0f,
                                          {30.0f, -196.0f}, {100.0f, 40.0f});
    self->CoinsText->color = {1.0f, 0.84f, 0.25f, 1.0f};
    MatchScreens::Button(panel, "Unlock", "button_green", "UNLOCK", {-130.0f, 30.0f},
                         [self] { self->CoinSpent(); })
        ->defaultFocus = true;
    MatchScreens::Button(panel, "Close", "button_grey", "CLOSE", {130.0f, 30.0f},
                         [self] { self->Close(); })
        ->cancelButton = true;
}

void WorldCupUnlockDailog::Start() {
    // Lowers abc in place, so this must run once per dialog. From 3, one win leaves 2; five wins
    // would give -2, which max holds at 0.
    abc = std::max(0, abc - GameConstants::totalNumberOfMatchesWon());
    if (Discription) {
        Discription->SetText("Won " + std::to_string(abc) +
                             " Matches from Quick Match to Unlock me OR Spent 300 coins ");
    }
}

// A refused payment changes only the text and leaves the dialog open; everything after the early
// return relies on the coins having been taken.
void WorldCupUnlockDailog::CoinSpent() {
    // Taken and stored in one step: the coins never go without the World Cup opening.
    if (!GameConstants::spendCoins(kPrice, {GameConstants::kWorldCupKey})) {
        if (Discription) Discription->SetText("You Don't have enough Coins ");
        return;
    }
    if (Discription) Discription->SetText("Congratulations!!! You Unlock WorldCup Mode.");
    // Both pointers are checked because the purchase must also complete when no main menu or lock
    // object is there.
    if (MainMenuListener* menu = MainMenuListener::Share) {
        if (menu->LockWorldCup) menu->LockWorldCup->SetActive(false);
    }
    GameConstants::unlockWorldCupCheck = false;
    // After the payment, so that the header is refreshed against the new balance.
    HeaderMenuListener::RefreshHeader();
    Close();
}

// Destroys the whole dialog object, component included, so nothing may use this dialog afterwards.
void WorldCupUnlockDailog::Close() {
    GameObject::Destroy(gameObject());
}

}  // namespace tl
