// MainMenuListener: the modes, the World Cup's lock and entry fee.
#include "menus/MainMenuListener.h"

#include <string>
#include <utility>

#include "competitions/CoreLevels.h"
#include "economy/DailyRewardsScript.h"
#include "economy/GameConstants.h"
#include "economy/MatchFeeDialogListener.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/PlaceholderScreen.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Five cards and four gaps take 5 * 216 + 4 * 20 = 1160 units, which leaves 60 on each side of the
// 1280-wide layout. A wider card or a sixth one has to fit into that.
constexpr glm::vec2 kCard{216.0f, 318.0f};
constexpr float kCardGap = 20.0f;
constexpr float kCardsY = -22.0f;  // centre of the row, from the middle of the screen

bool advertisingFirstTime = true;  // the advertising's first main menu of this run

// The centre of card `i` in a row of `count` that is itself centred on the screen. For five cards
// the span is 1160, so card 0 sits at -580 + 108 = -472 and each next one 236 further right: -472,
// -236, 0, 236, 472.
float CardX(int i, int count) {
    const float span = count * kCard.x + (count - 1) * kCardGap;
    return -span * 0.5f + kCard.x * 0.5f + i * (kCard.x + kCardGap);
}

// A mode card: a dark panel, the mode's badge, its name, one line about it and a pill at
// its foot that says what pressing it does. Returns the card; `footer` gets the pill's text.
UiButton* Card(UiRect* parent, const char* name, const std::string& title,
               const std::string& about, const char* badge, std::shared_ptr<ImageData> picture,
               float x, std::function<void()> onClick, UiText** footer = nullptr,
               const char* pill = "button_green") {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 0.5f}, {x, kCardsY}, kCard);
    // This panel is what the pointer hits for the whole card. The images laid on it below give up
    // their raycasts, so a press on the badge or the pill still reaches the card's button.
    MatchScreens::Image(rect, "panel", 30.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    button->onClick.AddListener(std::move(onClick));

    UiRect* badgeRect = UiRect::Create("Badge", rect);
    badgeRect->Place({0.5f, 1.0f}, {0.0f, -74.0f}, {112.0f, 112.0f});
    // With the pivot in the middle, the -74 is the distance from the card's top edge to the
    // badge's centre. The 112-high badge then covers 18 to 130 below the edge, and the title's box
    // starts at 140.
    badgeRect->pivot = {0.5f, 0.5f};
    MatchScreens::Image(badgeRect, badge)->raycastTarget = false;
    UiRect* pictureRect = UiRect::Create("Picture", badgeRect);
    pictureRect->Place({0.5f, 0.5f}, {0.0f, 2.0f}, {68.0f, 68.0f});
    auto* image = pictureRect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(std::move(picture));
    image->preserveAspect = true;
    image->raycastTarget = false;

    HomeScreens::Text(rect, "Title", title, 28.0f, {0.5f, 1.0f}, {0.0f, -158.0f},
                      {kCard.x - 20.0f, 36.0f});
    HomeScreens::Words(rect, "About", about, 18.0f, {0.5f, 1.0f}, {0.0f, -210.0f}, {kCard.x - 32.0f, 52.0f});

    UiRect* foot = UiRect::Create("Footer", rect);
    foot->Place({0.5f, 0.0f}, {0.0f, 38.0f}, {180.0f, 46.0f});
    foot->pivot = {0.5f, 0.5f};
    MatchScreens::Image(foot, pill, 20.0f)->raycastTarget = false;
    UiText* text = HomeScreens::Text(foot, "FooterText", "PLAY", 22.0f, {0.5f, 0.5f},
                                     {0.0f, 1.0f}, {164.0f, 38.0f});
    // Handed out for a caller that rewrites the pill later, as ShowLock does with the World Cup's
    // fee.
    if (footer) *footer = text;
    return button;
}

}  // namespace

// Builds the widgets under `root` and wires each button to a listener on the same root. The screen
// has two branches, the modes and the unlock panel, so that one can be disabled while the other is
// in use. What the handlers change later is kept in the listener's fields as it is built.
void MainMenuListener::Build(GameObject& root) {
    root.setTag(kTag);
    UiRect* screen = HomeScreens::Screen(root);
    // Added before the widgets, because their handlers capture this pointer and its fields are
    // filled in along the way.
    auto* self = root.AddComponent<MainMenuListener>();

    // Everything but the unlock panel, so the panel can hold the keys and the pointer.
    UiRect* modes = UiRect::Create("Modes", screen);
    modes->Stretch();
    // worlcupUnlock switches this group off while the unlock panel is up, and closeAlertBody
    // switches it on again.
    self->modes_ = modes->gameObject()->AddComponent<UiCanvasGroup>();
    HomeScreens::Header(*modes->gameObject(), /*showHome=*/false);  // home is here
    HomeScreens::Text(modes, "Title", "CHOOSE A MODE", 46.0f, {0.5f, 1.0f}, {0.0f, -132.0f},
                      {800.0f, 60.0f})
        ->color = HomeScreens::kGold;

    // Read once while the screen is built, so the card keeps this picture until the menu is opened
    // anew.
    const auto ball =
        Resources::Find<ImageData>("Balls/" + std::to_string(GameConstants::selectedBall()));
    Card(modes, "QuickMatch", "QUICK MATCH", "One match against a team drawn for you",
         "round_green", ball, CardX(0, 5), [self] { self->quickButtonClicked(); })
        ->defaultFocus = true;
    Card(modes, "Penalties", "PENALTIES", "A shootout against a team drawn for you",
         "round_blue", HomeScreens::Sprite("icon_goal"), CardX(1, 5),
         [self] { self->PaneltiesButtonClicked(); });
    Card(modes, "Challenge", "CHALLENGE", "Short matches on the map of the world", "round_red",
         HomeScreens::Sprite("icon_globe"), CardX(2, 5), [self] { self->openChallengeMode(); });
    // The card's button is kept because the lock is laid over it, and its pill text goes to
    // worldCupFee_ so that ShowLock can switch it between the fee and PLAY.
    UiButton* worldCup = Card(modes, "WorldCup", "WORLD CUP",
                              "Sixteen teams, four groups, one trophy", "round_yellow",
                              HomeScreens::Sprite("icon_trophy"), CardX(3, 5),
                              [self] { self->WorldCupCardClicked(); }, &self->worldCupFee_,
                              "button_orange");
    Card(modes, "League", "LEAGUE", "Ten teams and a season for the title", "round_blue",
         HomeScreens::Sprite("icon_table"), CardX(4, 5), [self] { self->LeagueButtonClicked(); });
    UiRect* cupRect = worldCup->gameObject()->GetComponent<UiRect>();
    // The entry fee on the World Cup's pill, with a coin.
    UiRect* feePill = self->worldCupFee_->transform().parent()->gameObject()->GetComponent<UiRect>();
    UiRect* feeCoin = UiRect::Create("Coin", feePill);
    feeCoin->Place({0.0f, 0.5f}, {10.0f, 1.0f}, {32.0f, 32.0f});
    MatchScreens::Image(feeCoin, "coin")->raycastTarget = false;
    self->worldCupFeeCoin_ = feeCoin->gameObject();

    // The lock over the World Cup card: the price of opening it for good.
    UiRect* lock = UiRect::Create("LockWorldCup", cupRect);
    // The lock must stay a direct child of the card: ShowLock takes the lock's parent as the card
    // and hides the other children.
    lock->Stretch();
    UiImage* shade = MatchScreens::Image(lock, "panel", 30.0f);
    shade->color = {0.45f, 0.45f, 0.5f, 1.0f};
    // A press on the locked card passes through to the card's own button, and WorldCupCardClicked
    // then decides between unlocking and playing.
    shade->raycastTarget = false;
    UiRect* lockIcon = UiRect::Create("LockIcon", lock);
    lockIcon->Place({0.5f, 1.0f}, {0.0f, -74.0f}, {84.0f, 84.0f});
    lockIcon->pivot = {0.5f, 0.5f};
    MatchScreens::Image(lockIcon, "icon_lock")->raycastTarget = false;
    HomeScreens::Text(lock, "Locked", "WORLD CUP", 28.0f, {0.5f, 1.0f}, {0.0f, -158.0f},
                      {kCard.x - 20.0f, 36.0f});
    HomeScreens::Words(lock, "About", "Locked: unlock it once, for good", 18.0f, {0.5f, 1.0f},
          {0.0f, -210.0f}, {kCard.x - 32.0f, 52.0f});
    UiRect* price = UiRect::Create("Price", lock);
    price->Place({0.5f, 0.0f}, {0.0f, 38.0f}, {196.0f, 46.0f});
    price->pivot = {0.5f, 0.5f};
    MatchScreens::Image(price, "button_orange", 20.0f)->raycastTarget = false;
    UiRect* priceCoin = UiRect::Create("Coin", price);
    priceCoin->Place({0.0f, 0.5f}, {10.0f, 1.0f}, {32.0f, 32.0f});
    MatchScreens::Image(priceCoin, "coin")->raycastTarget = false;
    HomeScreens::Text(price, "PriceText", "UNLOCK " + std::to_string(kWorldCupLockPrice), 20.0f,
                      {0.5f, 0.5f}, {20.0f, 1.0f}, {142.0f, 38.0f});
    // The lock is built visible, whatever the player owns; ShowLock, called from Start, sets its
    // real state.
    self->LockWorldCup = lock->gameObject();

    UiButton* back = HomeScreens::WideButton(modes, "Back", "button_grey", "icon_back", "BACK",
                                             {0.0f, 0.0f}, {120.0f, 54.0f}, {184.0f, 60.0f}, 26.0f);
    back->cancelButton = true;  // Escape, Backspace, the gamepad's B
    back->onClick.AddListener([self] { self->backuttonClicked(); });
    // Sudden death: a series of eight, one defeat and out.
    UiButton* sudden = HomeScreens::WideButton(modes, "SuddenDeath", "button_red", "icon_trophy",
                                               "SUDDEN DEATH", {0.5f, 0.0f}, {0.0f, 54.0f},
                                               {260.0f, 60.0f}, 24.0f);
    sudden->onClick.AddListener([self] { self->SuddenDeathButtonClicked(); });

    // The daily challenge, once a day, with the time left while it is locked.
    UiButton* daily = HomeScreens::WideButton(modes, "DailyChallenge", "button_orange", "icon_star",
                                              "DAILY CHALLENGE", {1.0f, 0.0f}, {-196.0f, 54.0f},
                                              {330.0f, 60.0f}, 24.0f);
    daily->onClick.AddListener([self] { self->dailyChallengeButtonClicked(); });
    // The component is given its button and its time label right here, and
    // dailyChallengeButtonClicked later asks it whether the challenge may be played.
    self->dailyRewards = root.AddComponent<DailyRewardsScript>();
    self->dailyRewards->dailyChallengeButton = daily->gameObject();
    self->dailyRewards->remainingTime =
        HomeScreens::Text(modes, "RemainingTime", "", 20.0f, {1.0f, 0.0f}, {-196.0f, 104.0f},
                          {330.0f, 30.0f});

    // The unlock panel over everything, shown by the lock.
    UiRect* panelRoot = UiRect::Create("alertPanel", screen);
    // The panel hangs on `screen` and not on `modes`, so it still answers while the modes group is
    // disabled. It is also created after the modes, which it has to cover.
    panelRoot->Stretch();
    UiRect* dim = UiRect::Create("Veil", panelRoot);
    dim->Stretch();
    MatchScreens::Image(dim, "white")->color = {0.0f, 0.0f, 0.0f, 0.55f};
    UiRect* panel = UiRect::Create("Panel", panelRoot);
    panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 330.0f});
    MatchScreens::Image(panel, "panel", 36.0f);
    HomeScreens::Text(panel, "Title", "UNLOCK THE WORLD CUP", 34.0f, {0.5f, 1.0f},
                      {0.0f, -52.0f}, {520.0f, 44.0f})
        ->color = HomeScreens::kGold;
    HomeScreens::Words(panel, "Description",
          "Open the World Cup for good. Each World Cup then asks its own entry fee.", 22.0f,
          {0.5f, 1.0f}, {0.0f, -118.0f}, {520.0f, 64.0f});
    UiButton* unlock =
        HomeScreens::WideButton(panel, "Unlock", "button_green", "icon_lock",
                                std::to_string(kWorldCupLockPrice) + " COINS", {0.5f, 0.0f},
                                {0.0f, 74.0f}, {260.0f, 70.0f}, 28.0f);
    unlock->defaultFocus = true;
    unlock->onClick.AddListener([self] { self->unlockThisMode(); });
    UiButton* close =
        MatchScreens::IconButton(panel, "Close", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-14.0f, -14.0f}, 56.0f, [self] { self->closeAlertBody(); });
    // Back is a cancel button as well. While the panel is up the modes group is not interactable,
    // which leaves the cancel key to Close; closing the panel gives it back to Back.
    close->cancelButton = true;
    self->alertPanel = panelRoot->gameObject();
    panelRoot->gameObject()->SetActive(false);
}

void MainMenuListener::Awake() {
    Share = this;
}

void MainMenuListener::Update() {
    HomeScreens::KeepInView(*gameObject());
}

void MainMenuListener::Start() {
    // Start brings the menu in line with what is stored: the World Cup's lock and fee, then the
    // user's team. It runs after Build has set the fields, which ShowLock relies on.
    GameConstants::TutorialOnHai = false;
    CoreLevels::Ensure();  // the career's level manager, kept for the whole run
    // The World Cup bought for coins stays bought.
    if (GameConstants::isItemUnlocked(GameConstants::kWorldCupKey)) {
        // Clearing this flag opens the gate in worldCupButtonClicked whatever the number of
        // matches won.
        GameConstants::unlockWorldCupCheck = false;
    }
    ShowLock();
    GameConstants::loadMySelectedTeam();
    // Without an object tagged "UI" nothing is asked and the first-time flag stays set, so a later
    // main menu of the same run can still send "OnBecomeActive". After that each one sends
    // "OnMainMenu".
    if (GameObject::FindWithTag("UI")) {
        MatchEndFlow::AskAdvertising(advertisingFirstTime ? "OnBecomeActive" : "OnMainMenu");
        advertisingFirstTime = false;
    }
}

void MainMenuListener::OnDestroy() {
    // Another main menu may have set Share in its Awake before this one is destroyed; the
    // comparison keeps the newer pointer.
    if (Share == this) Share = nullptr;
    // The fee dialog's event is class-level and outlives this screen.
    DropFeeHandler();
}

int MainMenuListener::DrawOpponent() {
    GameConstants::loadMySelectedTeam();  // the draw compares names with the user's team
    // The callers draw before they open the versus screen or load the match, and they read
    // ControllerScript::team2Name straight after the draw.
    randomOpponent = ControllerScript::drawQuickMatchOpponent();
    return randomOpponent;
}

// Redraws the World Cup card from the stored state, so it can be called after each change. Two
// things are kept apart: kWorldCupKey is the lock, opened once for good, and isWC_Unlocked is the
// entry to the present cup. An unlocked card can therefore still show a fee.
void MainMenuListener::ShowLock() {
    const bool locked = !GameConstants::isItemUnlocked(GameConstants::kWorldCupKey);
    if (LockWorldCup) {
        LockWorldCup->SetActive(locked);
        // The lock covers the card: what the card says underneath goes while it is shut.
        Transform* card = LockWorldCup->transform().parent();
        for (int i = 0; card && i < card->childCount(); ++i) {
            GameObject* part = card->GetChild(i)->gameObject();
            // The lock is a child of the card too and has to be skipped, or it would be switched
            // off in the very state that needs it. The coin lies deeper, inside the pill, so its
            // own state is set separately below.
            if (part != LockWorldCup) part->SetActive(!locked);
        }
    }
    // This World Cup's fee, until it is paid.
    const bool feePaid = GameConstants::isWC_Unlocked() == 1;
    if (worldCupFeeCoin_) worldCupFeeCoin_->SetActive(!feePaid);
    if (worldCupFee_) {
        worldCupFee_->SetText(feePaid ? std::string("PLAY")
                                      : "ENTRY " + std::to_string(GameConstants::wcTournamentEntryFees));
        // Beside the coin while it shows, else in the middle of the pill.
        UiRect* rect = worldCupFee_->gameObject()->GetComponent<UiRect>();
        // The pill is 180 wide, so its middle is at 90. With the fee shown, the box is centred at
        // 110 and 126 wide, covering 47 to 173 and leaving the left end to the coin. With PLAY it
        // is centred at 90 and 164 wide, covering 8 to 172.
        rect->anchoredPosition.x = feePaid ? 0.0f : 20.0f;
        rect->sizeDelta.x = feePaid ? 164.0f : 126.0f;
    }
}

void MainMenuListener::Replace(GameObject* next) {
    // A null `next` is allowed: HandOver then leaves this screen up, so the handlers below can
    // pass on the result of opening a screen unchecked.
    HomeScreens::HandOver(next, gameObject());
}

void MainMenuListener::quickButtonClicked() {
    // The mode handlers share one order: career flag, mode and, where one is needed, the opponent
    // are set first, and the next screen is opened last, so it finds them in place.
    CoreLevels::SetActiveForCareer(false);
    GameModeManager::mode = GameMode::QUICK_MATCH;
    DrawOpponent();
    // Only the quick match has this short cut; the penalties and the daily challenge go to the
    // versus screen in either case.
    if (PlaceholderScreen::IsStandIn(InstantiateMenuManager::ScreenPath("versusMenu"))) {
        // Without the opponent screen the drawn opponent is played at once.
        Log::Debug("MainMenuListener: no versus screen yet; kick-off against " +
                   ControllerScript::team2Name);
        ControllerScript::LoadGamePlayScene();
        return;
    }
    Replace(TL_OPEN_SCREEN(versusMenu));
}

void MainMenuListener::PaneltiesButtonClicked() {
    CoreLevels::SetActiveForCareer(false);
    GameModeManager::mode = GameMode::PENALTY;
    DrawOpponent();
    Log::Debug("MainMenuListener: penalties against " + ControllerScript::team2Name);
    Replace(TL_OPEN_SCREEN(versusMenu));
}

void MainMenuListener::dailyChallengeButtonClicked() {
    // Asked before anything is changed, so a locked challenge leaves the mode and the opponent as
    // they were. A missing rewards component counts as locked.
    if (!dailyRewards || !dailyRewards->playDailyChallengeButton()) return;  // still locked
    CoreLevels::SetActiveForCareer(false);
    GameModeManager::mode = GameMode::DAILY_CHALLENGE;
    DrawOpponent();
    Log::Debug("MainMenuListener: daily challenge against " + ControllerScript::team2Name);
    Replace(TL_OPEN_SCREEN(versusMenu));
}

void MainMenuListener::openChallengeMode() {
    // Of the handlers here, this is the one that turns the career levels on; those that set the
    // flag for another mode turn it off.
    CoreLevels::SetActiveForCareer(true);
    GameModeManager::mode = GameMode::WORLDMAP;
    Replace(TL_OPEN_SCREEN(challengeMode));
}

void MainMenuListener::worldCupButtonClicked() {
    // Three wins open the way, or a cleared check flag. With two wins and the flag still set the
    // press does nothing. The entry fee plays no part here; that is handled in
    // ChampionShipButtonClicked.
    if (GameConstants::totalNumberOfMatchesWon() > 2 || !GameConstants::unlockWorldCupCheck) {
        CoreLevels::SetActiveForCareer(false);
        GameModeManager::mode = GameMode::WORLDCUP;
        Replace(TL_OPEN_SCREEN(WorldcupMenu));
    }
}

void MainMenuListener::WorldCupCardClicked() {
    // The visible lock decides, not the store, so ShowLock has to run after each change of the
    // unlock for the press to match what the player sees.
    if (LockWorldCup && LockWorldCup->activeSelf()) {
        worlcupUnlock();
        return;
    }
    ChampionShipButtonClicked();
}

// Puts the question and returns what is needed to withdraw it: the event, the handler's id and the
// dialog. The event belongs to the class and not to one dialog, so the caller has to remove the
// handler itself, also when no dialog came up.
MainMenuListener::FeeQuestion MainMenuListener::AskEntryFee(std::function<void()> onConfirm) {
    FeeQuestion fee;
    fee.event = &MatchFeeDialogListener::AlertDialogConfirmButtonClicked;
    fee.handler = fee.event->AddListener(std::move(onConfirm));
    // The dialog's texts are static fields, written before it is instantiated so that they are in
    // place when it comes up.
    MatchFeeDialogListener::descriptionText = std::to_string(GameConstants::wcTournamentEntryFees);
    MatchFeeDialogListener::winningPrizeValue = std::to_string(GameConstants::coinsToWinCup);
    MatchFeeDialogListener::rewardValue =
        "x    " + std::to_string(GameConstants::totalCoinEarnWCMatchWin);
    MatchFeeDialogListener::enableCloseButton = true;
    fee.dialog = GameObject::Instantiate(kEntryFeeDialogPath);
    return fee;
}

void MainMenuListener::DropFeeHandler() {
    // Called from OnDestroy, before a new question, after a failed one and on confirmation.
    // Resetting fee_ afterwards makes a repeated call do nothing, and a question that was never
    // asked has no event to remove from.
    if (fee_.event && fee_.handler) fee_.event->RemoveListener(fee_.handler);
    fee_ = FeeQuestion{};
}

void MainMenuListener::ChampionShipButtonClicked() {
    CoreLevels::SetActiveForCareer(false);
    // With the fee paid no question is asked and the group stage opens directly, whereas a payment
    // made just now leads to WorldcupMenu in wcUnlockMethodCalled.
    if (GameConstants::isWC_Unlocked() == 1) {
        // This World Cup's fee is paid: on to its table.
        GameModeManager::mode = GameMode::WORLDCUP;
        MenuManager::state = MenuState::WORLDCUP_MENU;
        Replace(GameObject::Instantiate(kWcGroupStagePath));
        return;
    }
    // A second press while the question is still up is ignored, so two handlers cannot wait for
    // one confirmation. A dialog already marked for destruction counts as closed and may be
    // replaced.
    if (GameObject* open = fee_.dialog.get(); open && !open->isDestroyPending()) return;
    DropFeeHandler();  // a question closed unanswered took its handler already
    // The handler captures this listener by raw pointer, which is why OnDestroy has to drop it.
    fee_ = AskEntryFee([this] { wcUnlockMethodCalled(); });
    if (!fee_.dialog) DropFeeHandler();  // nobody asked: nothing is paid unasked
}

void MainMenuListener::wcUnlockMethodCalled() {
    // It runs once, for the question this screen asked.
    DropFeeHandler();
    const int fee = GameConstants::wcTournamentEntryFees;
    const int balance = GameConstants::getCoins();
    if (balance < fee) {
        // Here the shortfall is reported: a fee of 100 with 30 coins in hand gives 70. It has to
        // be set before the dialog opens, which takes its amount from this field. Nothing has been
        // spent at this point.
        GameConstants::neededCoins = fee - balance;
        HomeScreens::OpenInsufficientCoins(kInsufficientDialogPath, HomeScreens::kInsufficientCoins);
        return;
    }
    // The fee and the entry it buys are stored together.
    GameConstants::spendCoins(fee, {GameConstants::kWorldCupUnlockKey});
    // The header and the card are refreshed after the payment is stored. This matters when the
    // next screen does not open: this menu then stays up and has to show the new balance and PLAY.
    HeaderMenuListener::RefreshHeader();
    ShowLock();
    GameModeManager::mode = GameMode::WORLDCUP;
    MenuManager::state = MenuState::WORLDCUP_MENU;
    Replace(TL_OPEN_SCREEN(WorldcupMenu));
}

void MainMenuListener::LeagueButtonClicked() {
    CoreLevels::SetActiveForCareer(false);
    // The league shares the World Cup's fee flag: a league started lets the next World Cup
    // in without its fee.
    GameConstants::leaguaeUnlock(1);
    GameModeManager::mode = GameMode::LEAGUE;
    Replace(TL_OPEN_SCREEN(UILeaguaeLevelsMenu));
}

void MainMenuListener::worlcupUnlock() {
    // Without a panel the modes must stay usable: disabling them here would leave nothing on
    // screen that could enable them again.
    if (!alertPanel) return;
    alertPanel->SetActive(true);
    if (modes_) modes_->interactable = false;
}

void MainMenuListener::closeAlertBody() {
    if (alertPanel) alertPanel->SetActive(false);
    // The counterpart of worlcupUnlock. Every way out of the panel has to come through here, as
    // the modes stay dead until this is set.
    if (modes_) modes_->interactable = true;
}

void MainMenuListener::unlockThisMode() {
    // Closed before the price is checked, so the modes answer again whether the purchase succeeds
    // or not.
    closeAlertBody();
    // A balance equal to the price is enough, since only a smaller one is refused.
    if (GameConstants::getCoins() < kWorldCupLockPrice) {
        GameConstants::neededCoins = kWorldCupLockPrice;  // the full price, as the lock shows it
        // The empty path makes the notice come from the catalogue's `insufficientMenu`, while the
        // entry fee names a dialog path of its own.
        HomeScreens::OpenInsufficientCoins("", HomeScreens::kInsufficientCoins);
        return;
    }
    // Stored under the key ShowLock reads, so the lock disappears with the call below. The player
    // stays on this menu, and the next press on the card goes on to the entry fee.
    GameConstants::spendCoins(kWorldCupLockPrice, {GameConstants::kWorldCupKey});
    ShowLock();
    HeaderMenuListener::RefreshHeader();
}

void MainMenuListener::MoreGamesButtonClicked() {
    MatchEndFlow::MoreGames();
}

void MainMenuListener::backuttonClicked() {
    // The menu state is changed before the welcome screen is opened, in the same order as for the
    // World Cup and sudden death.
    MenuManager::state = MenuState::WELCOME;
    Replace(TL_OPEN_SCREEN(welcomeMenu));
}

void MainMenuListener::SuddenDeathButtonClicked() {
    // No opponent is drawn here, unlike for the quick match, the penalties and the daily
    // challenge.
    GameModeManager::mode = GameMode::SUDDEN_DEATH;
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    Replace(TL_OPEN_SCREEN(suddenDeath));
}

}  // namespace tl
