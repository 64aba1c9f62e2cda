// EarnCoinsMenuListener: the earn-coins screen.
#include "economy/EarnCoinsMenuListener.h"

#include <string>

#include "economy/GameConstants.h"
#include "economy/ShopScreens.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// The component is added before the buttons because both click handlers capture the `self`
// pointer; it has to live as long as the buttons can be pressed. The header is instantiated last,
// under the same root, so it goes away together with the screen.
void EarnCoinsMenuListener::Build(GameObject& root) {
    UiRect* panel = ShopScreens::MenuFrame(root, {640.0f, 440.0f}, -30.0f);
    auto* self = root.AddComponent<EarnCoinsMenuListener>();
    ShopScreens::Title(panel, "EARN COINS", 44.0f, -56.0f)->color = ShopScreens::kGold;

    UiRect* offer = UiRect::Create("Offer", panel);
    offer->Place({0.5f, 1.0f}, {0.0f, -124.0f}, {520.0f, 90.0f});
    ShopScreens::Coin(offer, {-200.0f, 0.0f}, 72.0f);
    UiText* text = MatchScreens::Label(
        offer, "Text", "Watch a short video and earn +" + std::to_string(kVideoCoins) + " coins.",
        26.0f, {0.0f, 0.0f}, {380.0f, 90.0f});
    // Placed a second time to shift the text 50 right of the centre, which makes room for the coin
    // at -200.
    text->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {50.0f, 0.0f}, {380.0f, 90.0f});
    text->wrap = true;

    MatchScreens::Button(panel, "WatchVideo", "button_purple", "WATCH VIDEO", {0.0f, 110.0f},
                         [self] { self->ShowRewardVideo(); }, {300.0f, 68.0f})
        ->defaultFocus = true;
    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {0.0f, 30.0f}, [self] {
        self->backButtonClicked();
    })->cancelButton = true;
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
}

void EarnCoinsMenuListener::ShowRewardVideo() {
    ShopScreens::ShowRewardVideo(AdRewardStates::Insufficient);
}

void EarnCoinsMenuListener::backButtonClicked() {
    // Set before the main menu is opened, so code that reads the state while that screen comes up
    // already finds MAIN_MENU.
    MenuManager::state = MenuState::MAIN_MENU;
    if (!TL_OPEN_SCREEN(mainMenu)) return;  // never leave the player on the bare stadium
    // Reached only once the main menu is open. It destroys the object that owns this component, so
    // nothing may use `self` after it.
    GameObject::Destroy(gameObject());
}

}  // namespace tl
