// UiPlayerGymMenuScript: the gym screen: three upgrades for coins and the national team.
#include "economy/UiPlayerGymMenuScript.h"

#include <cmath>
#include <string>

#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "economy/itemsPriceMenu.h"
#include "match/ControllerScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;

// Builds and runs a screen that sells three trait upgrades for coins and lets the user pick a
// national team. Build creates the objects and hands their pointers to the component; Start then
// loads the saved team and fills in the values. A purchase goes through Upgrade, which writes
// coins and trait together and redraws through updateCoins, or opens the dialog for missing coins.
// A team choice goes through SelectCountry, which may ask first, and ends in ChooseTeam. Trait
// values, coins and the chosen team are class-level state shared with the rest of the game, so
// they are loaded again before use.
constexpr glm::vec2 kPanelSize{1200.0f, 590.0f};
constexpr const char* kTeamQuestion = "it will lost all world cup progress. Continue anyway?";
constexpr glm::vec2 kFlagCell{74.0f, 72.0f};
constexpr glm::vec2 kFlagSize{62.0f, 41.0f};
constexpr int kFlagColumns = 7;
constexpr float kPulseSpeed = 5.0f;  // radians a second of the next button's pulse
constexpr float kPulseDepth = 0.06f;

// One upgrade row. The name is also used for object names: the row itself, and "Add" + name for
// its plus button.
struct TraitView {
    const char* name;
    const char* caption;
    const char* about;
};
// The order is fixed: Build picks the button handler and the member pointers by index, so 0 is
// stamina, 1 strength and 2 kick. Reordering the table alone would put captions on the wrong
// upgrades.
constexpr TraitView kTraits[] = {
    {"Stamina", "STAMINA", "Top speed of your footballers"},
    {"Strength", "STRENGTH", "Pace on the ball and in the duel"},
    {"Kick", "KICK", "Counts in your team's overall skill"},
};

void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The cast drops the fraction instead of rounding, so 59.9 would show as "59%".
std::string Percent(float value) {
    return std::to_string(static_cast<int>(value)) + "%";
}

}  // namespace

// Price of the next step from the current value: the number of whole steps in the value is the
// index into the price table, so a value of three steps reads entry 3.
int UiPlayerGymMenuScript::StepPrice(float value) {
    // The value is a gym step already (GameConstants reads it so); the index is kept inside
    // the table all the same.
    const int index = static_cast<int>(GC::clampGymValue(value) / GC::kUpgradeStep);
    return itemsPriceMenu::playerGymUpgradeLevel[static_cast<size_t>(index)];
}

// The bar is drawn a tenth ahead of the value, so that it is full at 90: 30 gives 0.4 and 90 gives
// 1.0.
float UiPlayerGymMenuScript::BarFill(float value) {
    return value / 100.0f + 0.1f;
}

// ---- layout ---------------------------------------------------------------------------------

void UiPlayerGymMenuScript::Build(GameObject& root) {
    UiRect* screen = HomeScreens::Screen(root);
    auto* self = root.AddComponent<UiPlayerGymMenuScript>();
    UiRect* panel = UiRect::Create("Panel", screen);
    panel->Place({0.5f, 0.5f}, {0.0f, -38.0f}, kPanelSize);
    panel->pivot = {0.5f, 0.5f};
    MatchScreens::Image(panel, "panel", 30.0f);

    // ---- the upgrades, left ----
    UiRect* gym = UiRect::Create("Gym", panel);
    gym->Place({0.0f, 1.0f}, {20.0f, -20.0f}, {560.0f, 470.0f});
    gym->pivot = {0.0f, 1.0f};
    HomeScreens::Text(gym, "Title", "GYM", 38.0f, {0.5f, 1.0f}, {0.0f, -30.0f}, {400.0f, 50.0f})
        ->color = HomeScreens::kGold;
    HomeScreens::Words(gym, "About", "Train your footballers: every step lasts for good", 18.0f,
                       {0.5f, 1.0f}, {0.0f, -64.0f}, {520.0f, 26.0f});
    for (int i = 0; i < 3; ++i) {
        const TraitView& view = kTraits[i];
        // Row centres lie 118 apart: -140, -258 and -376. With rows 104 high that leaves a gap of
        // 14 between them.
        const float y = -140.0f - 118.0f * static_cast<float>(i);
        UiRect* row = UiRect::Create(view.name, gym);
        row->Place({0.5f, 1.0f}, {0.0f, y}, {540.0f, 104.0f});
        row->pivot = {0.5f, 0.5f};
        MatchScreens::Image(row, "panel_light", 18.0f)->color = {0.55f, 0.65f, 0.85f, 0.18f};
        // The name on top, what it does under it, the bar along the bottom.
        HomeScreens::Text(row, "Caption", view.caption, 24.0f, {0.0f, 1.0f}, {134.0f, -20.0f},
                          {236.0f, 30.0f})
            ->alignment = UiTextAnchor::MIDDLE_LEFT;
        HomeScreens::Words(row, "About", view.about, 15.0f, {0.0f, 1.0f}, {216.0f, -47.0f},
                           {400.0f, 20.0f})
            ->alignment = UiTextAnchor::MIDDLE_LEFT;
        UiRect* track = UiRect::Create("Bar", row);
        track->Place({0.0f, 0.0f}, {195.0f, 24.0f}, {340.0f, 22.0f});
        track->pivot = {0.5f, 0.5f};
        MatchScreens::Image(track, "bar_back");
        UiRect* fillRect = UiRect::Create("Fill", track);
        fillRect->Stretch();
        UiImage* fill = MatchScreens::Image(fillRect, "bar_power");
        fill->type = UiImageType::FILLED;
        // The fill is decoration and must not catch presses.
        fill->raycastTarget = false;
        UiText* value = HomeScreens::Text(row, "Value", "30%", 24.0f, {0.0f, 0.0f}, {410.0f, 25.0f},
                                          {80.0f, 30.0f});
        const std::string plusName = std::string("Add") + view.name;
        // The lambda runs long after Build has returned, so self and i are captured by value.
        UiButton* plus = MatchScreens::IconButton(row, plusName.c_str(), "round_green", "icon_plus",
                                                  {1.0f, 0.5f}, {-44.0f, -4.0f}, 58.0f, [self, i] {
                                                      if (i == 0) self->increaseStaminaButton();
                                                      if (i == 1) self->increaseStrengthButton();
                                                      if (i == 2) self->increaseKickButton();
                                                  });
        // Coin and price are children of the button, so destroying the button in Starter removes
        // them with it.
        UiRect* plusRect = plus->gameObject()->GetComponent<UiRect>();
        UiRect* coin = UiRect::Create("Coin", plusRect);
        coin->Place({0.5f, 1.0f}, {-18.0f, 12.0f}, {22.0f, 22.0f});
        coin->pivot = {0.5f, 0.5f};
        MatchScreens::Image(coin, "coin")->raycastTarget = false;
        UiText* price = HomeScreens::Text(plusRect, "Price", "", 18.0f, {0.5f, 1.0f},
                                          {12.0f, 12.0f}, {50.0f, 24.0f});
        price->color = HomeScreens::kGold;
        // The price sits with the plus button, so both go together at 90.
        if (i == 0) {
            self->Speed = fill;
            self->player_current_staminaValue = value;
            self->buyStaminaLabel = price;
            self->addSpeed = plus->gameObject();
        } else if (i == 1) {
            self->Attack = fill;
            self->player_current_strengthValue = value;
            self->buyStrengthLabel = price;
            self->addAttack = plus->gameObject();
        } else {
            self->Power = fill;
            self->player_current_kickValue = value;
            self->buyKickLabel = price;
            self->addPower = plus->gameObject();
        }
    }

    // ---- the national team, right ----
    UiRect* teams = UiRect::Create("Teams", panel);
    teams->Place({1.0f, 1.0f}, {-20.0f, -20.0f}, {580.0f, 470.0f});
    teams->pivot = {1.0f, 1.0f};
    HomeScreens::Text(teams, "Title", "YOUR TEAM", 32.0f, {0.5f, 1.0f}, {0.0f, -30.0f},
                      {400.0f, 44.0f})
        ->color = HomeScreens::kGold;
    // The grid has room for 7 columns and 4 lines, which is 28 flags in 518 x 288 units.
    UiRect* grid = UiRect::Create("Flags", teams);
    grid->Place({0.5f, 1.0f}, {0.0f, -70.0f}, {kFlagCell.x * kFlagColumns, kFlagCell.y * 4.0f});
    grid->pivot = {0.5f, 1.0f};
    const auto& names = ControllerScript::getArrayOfTopInternationalTeams;
    for (size_t k = 0; k < names.size(); ++k) {
        const int col = static_cast<int>(k) % kFlagColumns;
        const int line = static_cast<int>(k) / kFlagColumns;
        const std::string team(names[k]);
        // The object's name is the team's key: Start compares it with team1Name and SelectCountry
        // takes the choice from it. The label shows displayName instead, so the visible text can
        // change without touching the key.
        UiRect* cell = UiRect::Create(team, grid);
        cell->Place({0.0f, 1.0f},
                    {kFlagCell.x * (static_cast<float>(col) + 0.5f),
                     -kFlagCell.y * (static_cast<float>(line) + 0.5f) + 8.0f},
                    kFlagSize);
        cell->pivot = {0.5f, 0.5f};
        UiImage* flag = cell->gameObject()->AddComponent<UiImage>();
        flag->color.w = 0.0f;
        MatchEndFlow::SetFlag(flag, team);
        auto* button = cell->gameObject()->AddComponent<UiButton>();
        GameObject* pressed = cell->gameObject();
        button->onClick.AddListener([self, pressed] { self->SelectCountry(pressed); });
        UiText* label = HomeScreens::Text(cell, "Name", ControllerScript::displayName(team), 12.0f,
                                          {0.5f, 0.0f}, {0.0f, -10.0f}, {kFlagCell.x, 16.0f});
        label->color = {1.0f, 1.0f, 1.0f, 1.0f};
        self->countryFlag.push_back(button);
    }
    // One frame serves all flags. It starts in the grid's centre and MoveHighlight hangs it on the
    // chosen flag; the extra 10 units leave a border of 5 on each side.
    UiRect* current = UiRect::Create("Current", grid);
    current->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kFlagSize + glm::vec2(10.0f));
    current->pivot = {0.5f, 0.5f};
    UiImage* frame = MatchScreens::Image(current, "bar_frame", 14.0f);
    frame->color = HomeScreens::kGold;
    // The frame lies over the chosen flag, so it must let presses through to the button beneath.
    frame->raycastTarget = false;
    self->Current = current->gameObject();
    HomeScreens::Words(teams, "Warning", "Changing team ends a running World Cup", 16.0f,
                       {0.5f, 0.0f}, {0.0f, 30.0f}, {520.0f, 24.0f});

    UiButton* back = MatchScreens::Button(panel, "Back", "button_green", "DONE", {0.0f, 24.0f},
                                          [self] { self->BackButtonClicked(); }, {240.0f, 60.0f});
    back->cancelButton = true;
    back->defaultFocus = true;
    // The DONE button is the one Update pulses once a flag has been pressed.
    self->nextMenuAnimation = back->gameObject();

    HomeScreens::Header(*screen->gameObject(), /*showHome=*/true);
}

// ---- the screen -----------------------------------------------------------------------------

void UiPlayerGymMenuScript::Start() {
    nextMenuAnimationEnabled = false;
    // Loaded before the loop below, which looks for team1Name among the flags.
    GC::loadMySelectedTeam();
    // VERSUS_MENU is left alone because BackButtonClicked reads it to return to the versus menu;
    // overwriting it here would send the user to the welcome menu.
    if (MenuManager::state != MenuState::VERSUS_MENU)
        MenuManager::state = MenuState::PLAYER_GYM_MENU;
    for (UiButton* flag : countryFlag) {
        if (flag && flag->gameObject()->name() == ControllerScript::team1Name) {
            MoveHighlight(flag->gameObject());
        }
    }
    updateCoins();
}

void UiPlayerGymMenuScript::Update() {
    HomeScreens::KeepInView(*gameObject());
    if (!nextMenuAnimation) return;
    float scale = 1.0f;
    if (nextMenuAnimationEnabled) {
        // Unscaled time keeps the pulse running even when game time is slowed or stopped. At 5
        // radians a second one pulse takes about 1.26 seconds, and the scale moves between 0.94
        // and 1.06.
        pulse_ += Time::unscaledDeltaTime() * kPulseSpeed;
        scale = 1.0f + kPulseDepth * std::sin(pulse_);
    }
    // Written in every frame, also without a pulse, so the button rests at exactly 1.
    nextMenuAnimation->transform().setLocalScale(Vec3(scale, scale, 1.0f));
}

// The dialog's event belongs to the class and outlives this screen, while the listener captures
// this. It must be removed here, or a later confirm would call into a destroyed object. An id of 0
// means nothing is registered.
void UiPlayerGymMenuScript::OnDestroy() {
    teamQuestion_.Done();
    if (insufficientHandler_ != 0) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
            insufficientHandler_);
        insufficientHandler_ = 0;
    }
}

// The common redraw after a change to the coins or the traits: the header first, then the three
// rows.
void UiPlayerGymMenuScript::updateCoins() {
    HeaderMenuListener::RefreshHeader();
    Starter();
}

void UiPlayerGymMenuScript::Starter() {
    GC::loadAllPlayerGymValues();
    // One row's value with the widgets that show it. plus points to the member, not to the button,
    // so Starter can clear the member itself.
    struct Shown {
        float value;
        UiText* label;
        UiImage* bar;
        UiText* price;
        GameObject** plus;
    };
    for (const Shown& s :
         {Shown{GC::PLAYER_SPEED_VALUE, player_current_staminaValue, Speed, buyStaminaLabel,
                &addSpeed},
          Shown{GC::PLAYER_ATTACK_VALUE, player_current_strengthValue, Attack, buyStrengthLabel,
                &addAttack},
          Shown{GC::PLAYER_KICK_VALUE, player_current_kickValue, Power, buyKickLabel, &addPower}}) {
        SetText(s.label, Percent(s.value));
        if (s.bar) s.bar->fillAmount = BarFill(s.value);
        if (s.value < GC::kMaxUpgradeValue) {
            SetText(s.price, std::to_string(StepPrice(s.value)));
        } else if (*s.plus) {
            // At the maximum there is nothing left to buy. The member is set to null so that the
            // next redraw does not destroy the button a second time.
            GameObject::Destroy(*s.plus);
            *s.plus = nullptr;
        }
    }
}

void UiPlayerGymMenuScript::increaseStaminaButton() {
    Upgrade(Trait::STAMINA);
}
void UiPlayerGymMenuScript::increaseStrengthButton() {
    Upgrade(Trait::STRENGTH);
}
void UiPlayerGymMenuScript::increaseKickButton() {
    Upgrade(Trait::KICK);
}

// Picks the trait's class-level value and its setter, then runs the same purchase for all three.
// The setters take no argument, so the value has to be raised before store() is called.
void UiPlayerGymMenuScript::Upgrade(Trait trait) {
    GC::loadAllPlayerGymValues();
    float* value = &GC::PLAYER_SPEED_VALUE;
    void (*store)() = &GC::setSpeed;
    if (trait == Trait::STRENGTH) {
        value = &GC::PLAYER_ATTACK_VALUE;
        store = &GC::setAttack;
    } else if (trait == Trait::KICK) {
        value = &GC::PLAYER_KICK_VALUE;
        store = &GC::setKick;
    }
    // Price and balance are read once, so the check, the deduction and the shortfall all use the
    // same numbers.
    const int price = StepPrice(*value);
    const int balance = GC::getCoins();
    if (*value < GC::kMaxUpgradeValue && balance >= price) {
        {
            // The coins and the step in one store transaction: a kill in between never
            // takes the coins without the upgrade.
            Prefs::Transaction purchase;
            Prefs::SetInt(GC::kCoinsKey, balance - price);
            *value += GC::kUpgradeStep;
            store();
        }
        // Comes after the block has closed the transaction, so the flush covers the finished
        // purchase.
        Prefs::Flush();
        updateCoins();
        return;
    }
    // The shortfall for the dialog: a price of 100 with 70 coins gives 30.
    difference = price - balance;
    insufficientAmountPopUp();
}

void UiPlayerGymMenuScript::insufficientAmountPopUp() {
    // Set before the dialog opens, so the amount is in place by then.
    GC::neededCoins = difference;
    // A non-zero id means an earlier listener is still waiting, as when a dialog was closed
    // without confirming. Adding another would run the handler twice on one confirm.
    if (insufficientHandler_ == 0) {
        insufficientHandler_ =
            InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.AddListener(
                [this] { AlertDialogConfirmButtonClicked(); });
    }
    InsufficientAmountDialogListener::Open(HomeScreens::kInsufficientCoins);
}

void UiPlayerGymMenuScript::AlertDialogConfirmButtonClicked() {
    InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
        insufficientHandler_);
    // Back to 0, so the next shortage registers again and OnDestroy does not remove the listener
    // twice.
    insufficientHandler_ = 0;
}

// ---- the national team ----------------------------------------------------------------------

void UiPlayerGymMenuScript::MoveHighlight(GameObject* flag) {
    if (!Current || !flag) return;
    // The frame becomes a child of the flag, so centring it in its new parent is enough to
    // surround that flag. Place is repeated because the anchor now refers to another parent.
    Current->transform().SetParent(&flag->transform(), false);
    if (auto* rect = Current->GetComponent<UiRect>()) {
        rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kFlagSize + glm::vec2(10.0f));
        rect->pivot = {0.5f, 0.5f};
    }
}

void UiPlayerGymMenuScript::SelectCountry(GameObject* country) {
    if (!country) return;
    // Kept in a member because the answer to the question comes later, when country is no longer
    // at hand.
    tempTeam = country->name();
    MoveHighlight(country);
    nextMenuAnimationEnabled = true;
    // The team already played for: nothing to change, and nothing to lose.
    if (tempTeam == ControllerScript::team1Name) return;
    // The question is skipped when no match has been played yet, as there is no progress to lose,
    // and once the user has already confirmed a change (check above 0).
    if (check > 0 || GC::totalNumberOfMatchesPlayed() < 1) {
        ChooseTeam(tempTeam);
        return;
    }
    teamQuestion_.Ask(kTeamQuestion, [this] { AlertDialogConfirmedButtonClicked(); });
}

void UiPlayerGymMenuScript::AlertDialogConfirmedButtonClicked() {
    teamQuestion_.Done();
    ++check;
    Analytics::Event("My Team", {{"MyTeamName_", tempTeam}});
    ChooseTeam(tempTeam);
}

// Makes the team current, saves it and resets the World Cup, which was being played with the
// former team. Callers must have settled the question first, since nothing is asked here.
void UiPlayerGymMenuScript::ChooseTeam(const std::string& team) {
    ControllerScript::team1Name = team;
    GC::saveMySelectedTeam(team);
    GC::wcQuitAndResetStaticVariables();
    HeaderMenuListener::RefreshHeader();
}

// Returns to the menu the user came from, judged by the state that Start left in place. For the
// welcome menu the state is set before that screen is opened.
void UiPlayerGymMenuScript::BackButtonClicked() {
    if (MenuManager::state == MenuState::VERSUS_MENU) {
        HomeScreens::HandOver(TL_OPEN_SCREEN(versusMenu), gameObject());
        return;
    }
    MenuManager::state = MenuState::WELCOME;
    HomeScreens::HandOver(TL_OPEN_SCREEN(welcomeMenu), gameObject());
}

void UiPlayerGymMenuScript::ClearPref() {
    HomeScreens::EraseAllProgress();
    updateCoins();
}

}  // namespace tl
