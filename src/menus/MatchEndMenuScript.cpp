// MatchEndMenuScript: the quick-match end screen.
#include "menus/MatchEndMenuScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "competitions/CoreLevels.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;

// Added to the step once a frame, not once a second. From a factor of 0, after n frames a bar has
// moved 0.0005 * n(n+1)/2, so a target of 0.6 is reached on frame 49.
constexpr float kFactorGrowth = 0.0005f;  // per frame: the bars fill faster and faster
constexpr glm::vec2 kFlagSize{96.0f, 64.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};

// The career's regions in the order they open; the last level of one opens the next.
struct RegionStep {
    // Compared with the selected continent's key to find the row.
    std::string_view region;
    // The size of the region's team table. Levels count from 1, so this is also the number of the
    // region's last level, and it follows the table when teams are added.
    size_t levels;
    std::string_view next;  // "" after the last region
    // Shown on the end screen when the region's last level is completed; it announces the region
    // in `next`, not the one just finished.
    std::string_view message;
};
// Each row's `next` is the region of the row below it, and the final row has "" there, which
// UnlockAfterLevel reads as nothing more to open. A region put in between needs the `next` and
// message of the row above it changed too.
constexpr std::array kRegions{
    RegionStep{GameConstants::kAmericaKey, ControllerScript::AmericanTeams.size(),
               GameConstants::kAfricaKey, "African teams unlocked"},
    RegionStep{GameConstants::kAfricaKey, ControllerScript::AfricanTeams.size(),
               GameConstants::kOceaniaKey, "Oceanic teams unlocked"},
    RegionStep{GameConstants::kOceaniaKey, ControllerScript::OceanicTeams.size(),
               GameConstants::kAsiaKey, "Asian teams unlocked"},
    RegionStep{GameConstants::kAsiaKey, ControllerScript::AsianTeams.size(),
               GameConstants::kEuropeKey, "Europian teams unlocked"},
    RegionStep{GameConstants::kEuropeKey, ControllerScript::EuropianTeams.size(), "",
               "All levels unlocked"},
};

}  // namespace

// Caption and slider share the same y, so they sit on one row. The slider takes the name with
// "Bar" added ("Possession" gives "PossessionBar"), which keeps the two objects' names apart.
UiSlider* MatchEndMenuScript::Bar(UiRect* panel, const char* name, const char* caption, float y) {
    MatchScreens::Label(panel, name, caption, 20.0f, {-220.0f, y}, {160.0f, 28.0f});
    return MatchScreens::Bar(panel, std::string(name) + "Bar", {0.5f, 1.0f}, {60.0f, y},
                             {360.0f, 24.0f});
}

namespace {

// A bar stops on its target rather than past it, so a value that is never 1 never shows 1.
void Grow(UiSlider* bar, float target, float step) {
    // With a value of 0.89, a step of 0.03 and a target of 0.9, the bar lands on 0.9 exactly; from
    // then on the test fails and the bar is left alone. A target of 0 never moves it.
    if (bar && bar->value() < target) {
        bar->SetValueWithoutNotify(std::min(bar->value() + step, target));
    }
}

// A missing bar reads as 0, so StoreBars can run on a screen that lacks one.
float ValueOf(const UiSlider* bar) {
    return bar ? bar->value() : 0.0f;
}

void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// The button handlers hold a plain pointer to the component on `root`, so they may run only while
// that component lives. Texts that depend on the match stay empty here and are filled by Start.
void MatchEndMenuScript::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 620.0f});
    auto* self = root.AddComponent<MatchEndMenuScript>();

    self->winBonusLabel =
        MatchScreens::Label(panel, "Result", "", 48.0f, {0.0f, -50.0f}, {600.0f, 60.0f});
    self->winBonusLabel->fontStyle = FontStyle::BOLD;
    self->team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-260.0f, -120.0f}, kFlagSize);
    self->team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {260.0f, -120.0f}, kFlagSize);
    self->team1Name =
        MatchScreens::Label(panel, "Team1", "", 22.0f, {-260.0f, -190.0f}, {200.0f, 30.0f});
    self->team2Name =
        MatchScreens::Label(panel, "Team2", "", 22.0f, {260.0f, -190.0f}, {200.0f, 30.0f});
    self->goalLabel =
        MatchScreens::Label(panel, "Goals", "", 44.0f, {0.0f, -124.0f}, {200.0f, 56.0f});
    self->goalLabel->fontStyle = FontStyle::BOLD;
    self->levelUnlockedLabel =
        MatchScreens::Label(panel, "LevelUnlocked", "", 20.0f, {0.0f, -224.0f}, {600.0f, 28.0f});
    self->levelUnlockedLabel->color = kGold;

    self->poss = Bar(panel, "Possession", "Possession", -264.0f);
    self->pass = Bar(panel, "Passing", "Passing", -303.0f);
    self->attack = Bar(panel, "Attack", "Attack", -342.0f);

    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-90.0f, -398.0f}, {52.0f, 52.0f});
    auto* icon = coin->gameObject()->AddComponent<UiImage>();
    icon->SetSprite(Resources::Find<ImageData>("Sprites/coin"));
    icon->raycastTarget = false;
    self->coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 36.0f, {-10.0f, -398.0f}, {110.0f, 52.0f});
    self->coinLabel->fontStyle = FontStyle::BOLD;
    self->coinLabel->color = kGold;
    self->coins2xText =
        MatchScreens::Label(panel, "Coins2x", "", 28.0f, {90.0f, -398.0f}, {90.0f, 52.0f});
    self->coins2xText->fontStyle = FontStyle::BOLD;
    self->coins2xText->color = {1.0f, 0.6f, 0.2f, 1.0f};

    // One place for both offers: a win offers doubling, a draw the earn-coins video.
    self->DoubleCoins = MatchScreens::Button(panel, "DoubleCoins", "button_orange", "DOUBLE COINS",
                                             {0.0f, 105.0f}, [self] { self->ShowRewardVideo(); })
                            ->gameObject();
    // Stands at the same spot as DoubleCoins and runs the same handler; which offer is seen
    // depends on the objects being switched on and off with MatchEndFlow::Show.
    self->EarnCoins = MatchScreens::Button(panel, "EarnCoins", "button_purple", "EARN COINS",
                                           {0.0f, 105.0f}, [self] { self->ShowRewardVideo(); })
                          ->gameObject();

    MatchScreens::Button(panel, "Continue", "button_green", "CONTINUE", {-240.0f, 30.0f},
                         [self] { self->ResumeButtonClicked(); })
        ->defaultFocus = true;
    MatchScreens::Button(panel, "Restart", "button_blue", "RESTART", {0.0f, 30.0f},
                         [self] { self->RestartButtonClicked(); });
    MatchScreens::Button(panel, "Quit", "button_red", "QUIT", {240.0f, 30.0f},
                         [self] { self->EndMatchButtonClicked(); });
}

// Despite the name, `d` is a goal difference, own minus other, as Start passes it. The bands are
// tested from the top down, so their order matters: 10 or more gives 1, 6 to 9 gives 0.9, 3 to 5
// gives 0.6, 1 or 2 gives 0.55, and a level score or a deficit gives 0.3.
float MatchEndMenuScript::PossessionFor(int d) {
    if (d > 9) return 1.0f;
    if (d > 5) return 0.9f;
    if (d > 2) return 0.6f;
    if (d > 0) return 0.55f;
    return 0.3f;
}

// The own share of all passes: 30 against 20 gives 30/51, about 0.59. The casts come before the
// division, which would otherwise be a whole-number one and give 0.
float MatchEndMenuScript::PassingFor(int ownPasses, int otherPasses) {
    // The +1 keeps a match without passes defined (and the bar never quite full).
    return static_cast<float>(ownPasses) / static_cast<float>(ownPasses + otherPasses + 1);
}

// The own share of the goals: 3 against 1 gives 0.75. A goalless match returns 0 early, since the
// division would be 0 by 0.
float MatchEndMenuScript::AttackFor(int ownGoals, int otherGoals) {
    if (ownGoals + otherGoals <= 0) return 0.0f;
    return static_cast<float>(ownGoals) / static_cast<float>(ownGoals + otherGoals);
}

// Names the key that a completed level opens without unlocking anything; UnlockAfterLevel does the
// writing. The last level of a region gives the next region's key, the very last level of the
// career gives "", and other levels give the key of the level after them.
std::string MatchEndMenuScript::OpenedBy(std::string_view region, int country) {
    for (const RegionStep& step : kRegions) {
        if (step.region == region && country == static_cast<int>(step.levels)) {
            return std::string(step.next);
        }
    }
    return GameConstants::regionLevelKey(region, country + 1);
}

// Unlocks what follows a completed level and returns the text for the label. Finishing a region's
// last level opens both the next region and its level 1, as the two have separate keys.
std::string MatchEndMenuScript::UnlockAfterLevel(std::string_view region, int country) {
    for (const RegionStep& step : kRegions) {
        if (step.region != region || country != static_cast<int>(step.levels)) continue;
        // After the last region there is no key to unlock, so only its message is returned.
        if (!step.next.empty()) {
            GameConstants::unlockItem(step.next);
            GameConstants::unlockItem(GameConstants::regionLevelKey(step.next, 1));
        }
        return std::string(step.message);
    }
    // Reached when no row matched, meaning the region goes on: completing level 4 unlocks level 5.
    GameConstants::unlockItem(GameConstants::regionLevelKey(region, country + 1));
    return "level unlocked";
}

// Turns the static results of the match into this screen, and also records totals and unlocks, so
// it must run once per match. The order counts: statistics are read before they are reset at the
// end, and the career result is settled before the switch on the winner.
void MatchEndMenuScript::Start() {
    const GameMode mode = GameModeManager::mode;
    MatchEndFlow::Show(DoubleCoins, true);
    share = this;
    // The bars start empty and Update raises them to the targets worked out below.
    for (UiSlider* bar : {poss, pass, attack}) {
        if (bar) bar->SetValueWithoutNotify(0.0f);
    }
    SetText(levelUnlockedLabel, "");
    MatchEndFlow::SetFlag(team1flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(team2flag, ControllerScript::team2Name);
    SetText(team1Name, ControllerScript::team1Name);
    SetText(team2Name, ControllerScript::team2Name);
    SetText(goalLabel, MatchEndFlow::GoalsText(" - "));

    // The possession bar is derived from the goal lead, not from time on the ball.
    possValue =
        PossessionFor(GameStatsScript::ownTempTeamGoals - GameStatsScript::otherTempTeamGoals);
    passValue = PassingFor(GameStatsScript::ownTeamPasses, GameStatsScript::otherTeamPasses);
    attackValue = AttackFor(GameStatsScript::ownTeamGoals, GameStatsScript::otherTeamGoals);
    GameConstants::recordTotalGoals(GameStatsScript::ownTempTeamGoals);
    GameConstants::recordTotalPasses(GameStatsScript::ownTeamPasses);

    // A career level counts by its objective: met (matchWin) is a win whatever the score.
    const bool levelCompleted = mode == GameMode::WORLDMAP && GameConstants::matchWin;
    if (mode == GameMode::WORLDMAP) {
        if (levelCompleted) {
            SetText(levelUnlockedLabel, UnlockAfterLevel(GameConstants::selectedContinent,
                                                         GameConstants::selectedCountry));
            // Overrides the score before the switch below, so a met objective takes the winning
            // branch there, with its coins and its recorded win.
            GameConstants::winner = Winner::PLAYER;
        } else {
            SetText(levelUnlockedLabel, "challenge failed");
        }
        MatchEndFlow::Report("WorldMap", "LevelEnded");
    }

    switch (GameConstants::winner) {
        case Winner::PLAYER:
            SetText(winBonusLabel, "Winner");
            MatchEndFlow::Show(EarnCoins, false);
            MatchEndFlow::Show(DoubleCoins, true);
            GameConstants::recordAMatchWon();
            MatchEndFlow::Report("Match", "Won");
            // The coin screen paid the win; here it is only counted out again.
            UICountingLabel::AddTo(coinLabel, GameConstants::CoinsEarnQuickMatchWin);
            // Keeps the doubled amount as a number, while the label shows just "2x".
            coins2x = 2 * GameConstants::CoinsEarnQuickMatchWin;
            SetText(coins2xText, "2x");
            if (mode == GameMode::DAILY_CHALLENGE) {
                GameConstants::setTotalWinsChallenges(GameConstants::getTotalWinsChallenges() + 1);
            }
            break;
        case Winner::AI:
            SetText(coinLabel, "0");
            if (mode == GameMode::WORLDMAP && !levelCompleted) {
                SetText(levelUnlockedLabel, "challenge failed");
            }
            SetText(winBonusLabel, " Loss ");
            SetText(coins2xText, " 0 ");
            MatchEndFlow::Show(EarnCoins, false);
            MatchEndFlow::Show(DoubleCoins, false);
            MatchEndFlow::Report("Match", "Lost");
            break;
        case Winner::DRAW:
            SetText(winBonusLabel, "draw ");
            SetText(coins2xText, " 40 ");
            break;
    }

    // Outside the switch, so a daily challenge counts as played on a win, a loss or a draw; the
    // win total is raised only in the winning branch.
    if (mode == GameMode::DAILY_CHALLENGE) {
        GameConstants::setTotalPlayedChallenges(GameConstants::getTotalPlayedChallenges() + 1);
    }
    if (mode == GameMode::QUICK_MATCH) MatchEndFlow::Report("QuickMatches", "Ended");
    if (mode == GameMode::PENALTY) MatchEndFlow::Report("Penalties", "Ended");
    // Cleared once the result has been used, so that this success does not carry over to the next
    // career match.
    if (mode == GameMode::WORLDMAP) GameConstants::matchWin = false;
    // Must stay last: the score text, bar targets and totals above all read these statistics.
    // Update needs only the saved targets.
    GameStatsScript::resetStatsData();
}

// The step itself grows, so the bars accelerate together, and one with a lower target stops
// sooner.
void MatchEndMenuScript::Update() {
    factor += kFactorGrowth;
    Grow(poss, possValue, factor);
    Grow(pass, passValue, factor);
    Grow(attack, attackValue, factor);
}

// Saves what the bars show at this moment, not their targets, so leaving during the animation
// stores the partial fill. Rounding turns a value into 0 or 1: 0.55 is stored as 1 and 0.3 as 0.
void MatchEndMenuScript::StoreBars(bool rounded) const {
    auto stored = [rounded](const UiSlider* bar) {
        return rounded ? std::round(ValueOf(bar)) : ValueOf(bar);
    };
    const float p = stored(poss);
    const float ps = stored(pass);
    const float a = stored(attack);
    GameConstants::setPossession(p);
    GameConstants::setPassing(ps);
    GameConstants::setAttackSlider(a);
    GameConstants::setPossessionPercentage(p);
    GameConstants::setPassingPercentage(ps);
    GameConstants::setAttackingPercentage(a);
}

namespace {

// The career's attempt is over once its end screen is left. (Levels beyond 9 are cleared
// when their next attempt starts.)
void ResetCareerLevel(bool restarting) {
    CoreLevels* levels = CoreLevels::instance;
    if (!levels || ControllerScript::team2 > 9) return;
    if (restarting) {
        levels->resetValuesForREstartingMatch();
    } else {
        levels->resetValues();
    }
}

}  // namespace

// Continue returns to the menu that suits the mode: the main menu after a quick match, the map
// after a career level, the welcome screen otherwise. The menu state is set before the scene load,
// because the menu manager opens its screen from it, and the bars are stored before this object is
// destroyed.
void MatchEndMenuScript::ResumeButtonClicked() {
    // Where to go is read from the mode before the career's reset clears it.
    switch (GameModeManager::mode) {
        case GameMode::NONE:
        case GameMode::QUICK_MATCH:
            MenuManager::state = MenuState::MAIN_MENU;
            break;
        case GameMode::WORLDMAP:
            MenuManager::state = MenuState::WORLD_MAP;
            break;
        default:
            MenuManager::state = MenuState::WELCOME;
            break;
    }
    if (GameModeManager::mode == GameMode::WORLDMAP) ResetCareerLevel(false);
    StoreBars(/*rounded=*/true);
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

// Unlike Continue, this stores the bars unrounded before leaving.
void MatchEndMenuScript::EndMatchButtonClicked() {
    StoreBars(/*rounded=*/false);
    QuitMatch();
}

void MatchEndMenuScript::AlertDialogConfirmButtonClicked() {
    QuitMatch();
}

// Shared by the quit button and the alert's confirm, which skips storing the bars. It leads to the
// welcome screen whatever the mode.
void MatchEndMenuScript::QuitMatch() {
    if (GameModeManager::mode == GameMode::WORLDMAP) ResetCareerLevel(false);
    MenuManager::state = MenuState::WELCOME;
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

// Replays without storing the bars or touching the menu state. Testing the mode after the career
// reset does no harm, since a career match belongs in the ordinary gameplay scene and only PENALTY
// branches off.
void MatchEndMenuScript::RestartButtonClicked() {
    if (GameModeManager::mode == GameMode::WORLDMAP) ResetCareerLevel(true);
    GameObject::Destroy(gameObject());
    if (GameModeManager::mode == GameMode::PENALTY) {
        ControllerScript::LoadPenaltyScene();
    } else {
        ControllerScript::LoadGamePlayScene();
    }
}

void MatchEndMenuScript::CollectCoins() {
    MatchEndFlow::Show(DoubleCoins, true);
    MatchEndFlow::Show(EarnCoins, false);
}

// Both offers end here. The reward's kind is set before the request goes out, so it is already in
// place when the advertising side acts on it.
void MatchEndMenuScript::ShowRewardVideo() {
    GameConstants::DoubleCoinsReward = true;
    GameConstants::rewardCurrentState = AdRewardStates::HalfCoins;
    MatchEndFlow::AskAdvertising("OnRewarded");
}

void MatchEndMenuScript::MoreGamesButtonCLicked() {
    MatchEndFlow::MoreGames();
}

// The check matters when another end screen has already put itself in `share`: destroying this
// older one must not clear the newer pointer.
void MatchEndMenuScript::OnDestroy() {
    if (share == this) share = nullptr;
}

}  // namespace tl
