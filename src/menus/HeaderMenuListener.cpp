// HeaderMenuListener: the coins header and its buttons.
#include "menus/HeaderMenuListener.h"

#include <string>

#include "ads/Advertising.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// Builds the header bar and keeps its balance, team name and flag in step with GameConstants.
// Build lays out the objects and stores pointers to the parts that change later. Start and
// RefreshHeader both end in updateCoins, which reads the values afresh, so code that changes them
// has to ask for a refresh. The click handlers open a screen, ask for a reward or load the main
// menu scene, and some check a tag or MenuManager::state first so that a repeated press does
// nothing. Showing or hiding home also moves its neighbours.
constexpr float kBarHeight = 76.0f;
constexpr int kOwnCanvasOrder = 55;  // over the screens when the header stands alone
// The distance between the centres of settings (-114) and home (-46), so a shift by this much puts
// settings exactly where home was.
constexpr float kHomeSlot = 68.0f;   // what the home button takes at the right end


// Alignment comes from the caller: the team name sits left, the balance in the middle. Long text
// shrinks from 28 down to 16 to fit its box.
UiText* LeftLabel(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 box,
                  UiTextAnchor align) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->fontSize = 28.0f;
    label->fontStyle = FontStyle::BOLD;
    label->alignment = align;
    label->shadowOffset = {1.5f, -1.5f};
    label->bestFit = true;
    label->minFontSize = 16.0f;
    return label;
}

}  // namespace

void HeaderMenuListener::Build(GameObject& root) {
    // RefreshHeader finds the header by this tag.
    root.setTag(kTag);
    UiRect* rootRect = root.AddComponent<UiRect>();
    // The parent must be set before Build runs, since it decides here between filling the screen's
    // canvas and bringing a canvas of its own.
    if (root.transform().parent()) {
        rootRect->Stretch();
    } else {
        root.AddComponent<UiCanvas>()->sortingOrder = kOwnCanvasOrder;
    }
    // Added before the buttons, because their callbacks capture this pointer. The buttons are
    // children of the same root, so they do not outlive it when the root is destroyed.
    auto* self = root.AddComponent<HeaderMenuListener>();

    UiRect* bar = UiRect::Create("Bar", rootRect);
    // Anchored to both top corners, so the bar follows the screen's width; the 0 in sizeDelta adds
    // nothing to that width.
    bar->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->pivot = {0.5f, 1.0f};
    bar->sizeDelta = {0.0f, kBarHeight};
    MatchScreens::Image(bar, "white")->color = {0.03f, 0.08f, 0.15f, 0.78f};

    // The user's team: flag in a thin white frame, then the name.
    UiRect* frame = UiRect::Create("FlagFrame", bar);
    frame->Place({0.0f, 0.5f}, {20.0f, 0.0f}, {80.0f, 52.0f});
    MatchScreens::Image(frame, "white")->raycastTarget = false;
    UiRect* flagRect = UiRect::Create("Flag", frame);
    // 74 by 46 centred in 80 by 52 leaves a white border of 3 on each side.
    flagRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {74.0f, 46.0f});
    self->flag = flagRect->gameObject()->AddComponent<UiImage>();
    self->flag->raycastTarget = false;
    self->playerName = LeftLabel(bar, "PlayerName", {0.0f, 0.5f}, {116.0f, 0.0f}, {320.0f, 44.0f},
                                 UiTextAnchor::MIDDLE_LEFT);

    // Home and settings at the right end, the wallet before them.
    UiButton* home =
        MatchScreens::IconButton(bar, "Home", "round_red", "icon_home", {1.0f, 0.5f},
                                 {-46.0f, 0.0f}, 58.0f, [self] { self->homeButtonClicked(); });
    self->homeButton = home->gameObject();
    UiButton* settings =
        MatchScreens::IconButton(bar, "Settings", "round_blue", "icon_settings", {1.0f, 0.5f},
                                 {-114.0f, 0.0f}, 58.0f, [self] { self->settingsButtonClicked(); });
    // Kept, like the wallet's below, so that PlaceRightEnd can move it. The x values given here
    // and for the wallet are repeated there and have to change together.
    self->settingsRect_ = settings->gameObject()->GetComponent<UiRect>();

    UiRect* wallet = UiRect::Create("Wallet", bar);
    wallet->Place({1.0f, 0.5f}, {-290.0f, 0.0f}, {240.0f, 54.0f});
    self->walletRect_ = wallet;
    MatchScreens::Image(wallet, "panel", 24.0f)->color = {1.0f, 1.0f, 1.0f, 0.95f};
    UiRect* coin = UiRect::Create("Coin", wallet);
    coin->Place({0.0f, 0.5f}, {30.0f, 0.0f}, {42.0f, 42.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinsLabel = LeftLabel(wallet, "Coins", {0.5f, 0.5f}, {-2.0f, 0.0f}, {120.0f, 44.0f},
                                 UiTextAnchor::MIDDLE_CENTER);
    self->coinsLabel->color = {1.0f, 0.86f, 0.3f, 1.0f};
    MatchScreens::IconButton(wallet, "FreeCoins", "round_green", "icon_plus", {1.0f, 0.5f},
                             {-26.0f, 0.0f}, 44.0f, [self] { self->freeCoinsButtonClicked(); });
}

void HeaderMenuListener::RefreshHeader() {
    if (GameObject* go = GameObject::FindWithTag(kTag)) {
        if (auto* header = go->GetComponent<HeaderMenuListener>()) header->updateCoins();
    }
}

void HeaderMenuListener::Start() {
    updateCoins();
}

// Reads the settings again instead of keeping copies, so calling it twice does no harm. The parts
// are tested one by one, and a header lacking one still updates the others.
void HeaderMenuListener::updateCoins() {
    if (coinsLabel) coinsLabel->SetText(std::to_string(GameConstants::getCoins()));
    const std::string team = GameConstants::loadMySelectedTeam();
    if (playerName) playerName->SetText(team);
    // The stored team name doubles as the file name of the flag.
    if (flag) flag->SetSprite(Resources::Load<ImageData>("Flags/" + team));
}

void HeaderMenuListener::freeCoinsButtonClicked() {
    ShowRewardVideo();
}

void HeaderMenuListener::ShowRewardVideo() {
    // The state passed along marks the header as the place that asked for the reward.
    Advertising::AskReward(static_cast<int>(AdRewardStates::Header));
}

void HeaderMenuListener::EarnCoinsMenu() {
    GameObject::Instantiate(kEarnCoinsMenu);
    MenuManager::state = MenuState::EARN_COINS_MENU;
    GameObject::Destroy(GameObject::FindWithTag("MainMenu"));
}

void HeaderMenuListener::settingsButtonClicked() {
    if (GameObject::FindWithTag("settingMenu")) return;  // one settings screen at a time
    TL_OPEN_SCREEN(settingMenu);
}

// Setting the state before the load also makes a second press return early, so the scene is asked
// for once.
void HeaderMenuListener::homeButtonClicked() {
    if (MenuManager::state == MenuState::MAIN_MENU ||
        MenuManager::state == MenuState::PLAYER_POSTCUSTOM_MENU) {
        return;
    }
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
}

void HeaderMenuListener::enableHomeButton() {
    if (homeButton) homeButton->SetActive(true);
    PlaceRightEnd(true);
}

void HeaderMenuListener::disableHomeButton() {
    if (homeButton) homeButton->SetActive(false);
    PlaceRightEnd(false);
}

// Positions are set from fixed starting values, not added to the present ones, so repeated calls
// do not drift. Without home, settings goes from -114 to -46 and the wallet from -290 to -222.
void HeaderMenuListener::PlaceRightEnd(bool withHome) {
    // Without home, settings and the wallet close up to the right edge.
    const float shift = withHome ? 0.0f : kHomeSlot;
    if (settingsRect_) settingsRect_->anchoredPosition.x = -114.0f + shift;
    if (walletRect_) walletRect_->anchoredPosition.x = -290.0f + shift;
}

void HeaderMenuListener::EditPlayerButtonClicked() {
    GameObject::Destroy(GameObject::FindWithTag("mainmenu"));
    MenuManager::subState = SubMenuState::MAIN_MENU;
    // The state above changes even when the screen is already open; this check just prevents a
    // second copy.
    if (GameObject::FindWithTag("playerCustomMenu")) return;
    GameObject::Instantiate(kPlayerCustomizationMenu);
}

void HeaderMenuListener::moreGamesButtonClicked() {
    MatchEndFlow::MoreGames();
}

void HeaderMenuListener::updateProfileButtonClicked() {
    GameObject::Instantiate(kPlayerProfileMenu);
}

}  // namespace tl
