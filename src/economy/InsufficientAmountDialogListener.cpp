// InsufficientAmountDialogListener: the insufficient-coins dialog.
#include "economy/InsufficientAmountDialogListener.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/GameConstants.h"
#include "economy/ShopScreens.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

constexpr glm::vec2 kDialogSize{700.0f, 380.0f};
constexpr float kButtonsY = 30.0f;
constexpr glm::vec2 kButtonSize{212.0f, 60.0f};
// Buttons 212 wide at steps of 222 leave gaps of 10. The row spans 2 * 222 + 212 = 656 of the
// dialog's 700 units.
constexpr float kButtonStep = 222.0f;  // three buttons along the bottom
// Two buttons at -136 and 136 have centres 272 apart, which leaves a gap of 60.
constexpr float kPairStep = 136.0f;    // two
constexpr float kCoinSize = 44.0f;

}  // namespace

// The text must be stored before the screen opens, because Awake copies it into the label.
// GameConstants::neededCoins is not touched here, so the caller has to set it first.
GameObject* InsufficientAmountDialogListener::Open(std::string text) {
    descriptionText = std::move(text);
    enableCloseButton = true;
    return TL_OPEN_SCREEN(insufficientMenu);
}

std::string InsufficientAmountDialogListener::NeededCoinsText(int coins) {
    return ShopScreens::Coins(coins) + " needed";
}

// Lays out the dialog for three buttons and leaves both labels empty. Awake then fills in the
// texts and removes what this opening does not need.
void InsufficientAmountDialogListener::Build(GameObject& root) {
    UiRect* panel = ShopScreens::DialogFrame(root, kDialogSize);
    auto* self = root.AddComponent<InsufficientAmountDialogListener>();

    ShopScreens::Title(panel, "NOT ENOUGH COINS", 40.0f, -56.0f)->color = ShopScreens::kGold;
    self->descriptionLabel =
        MatchScreens::Label(panel, "Description", "", 24.0f, {0.0f, -124.0f}, {600.0f, 64.0f});
    self->descriptionLabel->wrap = true;
    self->descriptionLabel->bestFit = true;
    self->descriptionLabel->minFontSize = 16.0f;

    // The amount, with the coin before it.
    UiRect* amount = UiRect::Create("Needed", panel);
    amount->Place({0.5f, 1.0f}, {0.0f, -196.0f}, {420.0f, 52.0f});
    ShopScreens::Coin(amount, {-150.0f, 0.0f}, kCoinSize);
    // The coin is found by position: it is the first child made under the amount row. Creating
    // anything in that row before it would make Awake move the wrong object.
    self->neededCoin_ =
        amount->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<UiRect>();
    self->neededCoinsLabel =
        MatchScreens::Label(amount, "NeededCoins", "", 30.0f, {0.0f, 0.0f}, {340.0f, 52.0f});
    // Moves the label half a coin, 22 units, to the right to make room for the coin on its left.
    self->neededCoinsLabel->gameObject()->GetComponent<UiRect>()->Place(
        {0.5f, 0.5f}, {kCoinSize * 0.5f, 0.0f}, {340.0f, 52.0f});
    self->neededCoinsLabel->fontStyle = FontStyle::BOLD;
    self->neededCoinsLabel->bestFit = true;
    self->neededCoinsLabel->minFontSize = 18.0f;

    // Three places along the bottom; Awake closes the gap when there is no unlock.
    self->watchVideoButton_ =
        MatchScreens::Button(
            panel, "WatchVideo", "button_purple", "WATCH VIDEO", {-kButtonStep, kButtonsY},
            [self] { self->WatchVideoAdsClicked(); }, kButtonSize)
            ->gameObject()
            ->GetComponent<UiRect>();
    self->unlockButton = MatchScreens::Button(
                             panel, "Unlock", "button_orange", "UNLOCK", {0.0f, kButtonsY},
                             [self] { self->unlockButtonClicked(); }, kButtonSize)
                             ->gameObject();
    UiButton* ok = MatchScreens::Button(
        panel, "OK", "button_green", "OK", {kButtonStep, kButtonsY},
        [self] { self->okButtonClicked(); }, kButtonSize);
    ok->defaultFocus = true;
    self->okButton_ = ok->gameObject()->GetComponent<UiRect>();
    UiButton* close =
        MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-12.0f, -12.0f}, 56.0f, [self] { self->closeButtonClicked(); });
    close->cancelButton = true;
    self->closeButton = close->gameObject();
}

// Copies the class-level settings into this one dialog. Changing the text or the flags afterwards
// does not alter a dialog that is already open.
void InsufficientAmountDialogListener::Awake() {
    worldMapUnlock = openedFromWorldMap;
    openedFromWorldMap = false;  // taken: the next dialog starts without it
    if (descriptionLabel) descriptionLabel->SetText(descriptionText);
    if (neededCoinsLabel) {
        neededCoinsLabel->SetText(NeededCoinsText(GameConstants::neededCoins));
        // The coin just before the text, the pair centred.
        const float width = std::min(neededCoinsLabel->PreferredWidth(), 340.0f);
        if (neededCoin_ && width > 0.0f) {
            neededCoin_->anchoredPosition.x = -width * 0.5f - 8.0f;
        }
    }
    // The pointer is cleared along with the object, so nothing is left pointing at a destroyed
    // button.
    if (!enableCloseButton && closeButton) {
        GameObject::Destroy(closeButton);
        closeButton = nullptr;
    }
    if (!worldMapUnlock && unlockButton) {
        // Only the world map sells its levels here; the other two share the row.
        GameObject::Destroy(unlockButton);
        unlockButton = nullptr;
        // Closes the gap in the middle: the outer buttons move in from 222 to 136 units off
        // centre.
        if (watchVideoButton_) watchVideoButton_->anchoredPosition.x = -kPairStep;
        if (okButton_) okButton_->anchoredPosition.x = kPairStep;
    }
}

void InsufficientAmountDialogListener::Close() {
    GameObject::Destroy(gameObject());
}

void InsufficientAmountDialogListener::okButtonClicked() {
    Log::Debug("insufficient coins: OK");
    // The handlers run while the dialog still exists; it is destroyed after they return.
    AlertDialogConfirmButtonClicked.Invoke();
    Close();
}

void InsufficientAmountDialogListener::closeButtonClicked() {
    // The event is class-level and outlives this dialog. A handler left in it would run at the OK
    // of a later one.
    AlertDialogConfirmButtonClicked.RemoveAllListeners();
    Close();
}

void InsufficientAmountDialogListener::WatchVideoAdsClicked() {
    // The confirm handlers are neither run nor removed on this path.
    ShopScreens::ShowRewardVideo(AdRewardStates::Insufficient);
    Close();
}

void InsufficientAmountDialogListener::unlockButtonClicked() {
    if (!worldMapUnlock) return;  // nothing of the map's to sell
    // Read at the press and charged in full, so for the world map neededCoins has to be the whole
    // price and not the shortfall.
    const int price = GameConstants::neededCoins;
    // The level sold is the one after the last unlocked in the selected continent: with
    // lastCountryUnlocked at 3, it is the key of level 4.
    const std::string level = GameConstants::regionLevelKey(GameConstants::selectedContinent,
                                                            GameConstants::lastCountryUnlocked + 1);
    if (price <= 0) {  // the map set no price: nothing is sold
        Log::Warning("insufficient coins: no price for the next level");
        Close();
        return;
    }
    // The price and the level's key go into one call, so the payment and the unlock are not
    // separate steps here. A refusal is answered with a message, and this dialog closes as well.
    if (!GameConstants::spendCoins(price, {level})) {
        AlertDialogManager::Ask("Not enough coins.", true, nullptr);
        Close();
        return;
    }
    HeaderMenuListener::RefreshHeader();
    Close();
}

}  // namespace tl
