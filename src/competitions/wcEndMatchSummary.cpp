// wcEndMatchSummary: the World Cup's end-of-match screen and the match day's result writers.
#include "competitions/wcEndMatchSummary.h"

#include <array>
#include <cmath>
#include <string>

#include "ads/Advertising.h"
#include "competitions/WorldCupFlow.h"
#include "competitions/wcGroupStage.h"
#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchEndMenuScript.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;
using GameMode = GameModeManager::GameMode;

// Shows the result of a World Cup match and moves the tournament on by one match. Start fills the
// screen and advances a match counter, Update animates the bars, and leaving through Next or Quit
// writes the group results, saves and loads the next scene. The results wait until then so that a
// paid restart can take the counter back with no table touched. The flag written_ ties these exits
// together: once it is set, no exit writes or charges again. The tables, counters and last winner
// are static state in GameConstants, shared with the other World Cup screens.
constexpr float kFactorGrowth = 0.0005f;  // per frame: the bars fill faster and faster
constexpr glm::vec2 kFlagSize{96.0f, 64.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};

// The fixed results of groups B to D (2 won, 1 drawn, 0 lost) for p0..p3 of each group, by
// match day (1 to 3) and coin (1, then 0).
constexpr std::array<std::array<std::array<int, 4>, 2>, 3> kOtherGroups = {{
    {{{0, 2, 0, 2}, {1, 0, 2, 1}}},
    {{{2, 0, 2, 0}, {2, 0, 0, 2}}},
    {{{2, 0, 2, 0}, {1, 1, 0, 2}}},
}};

void SetText(UiText* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A record without a name matches nothing, not even an empty string.
bool Named(const tournamentTeam& t, const std::string& name) {
    return t.name && *t.name == name;
}

// Points are passed in, not worked out from the result, because played matches use the
// GameConstants amounts and simulated ones use their own value.
void Add(tournamentTeam& t, int win, int draw, int lose, int points) {
    t.win += win;
    t.draw += draw;
    t.lose += lose;
    t.pointss += points;
}

}  // namespace

// ---- the result writers --------------------------------------------------------------------

void wcEndMatchSummary::ApplySimulated(tournamentTeam& team, int value) {
    // The value is both result and points: 2 adds a win and 2 points, 1 a draw and 1 point, 0 a
    // loss. Any other value would add points without a match, so callers must stay within 0 to 2.
    Add(team, value == 2 ? 1 : 0, value == 1 ? 1 : 0, value == 0 ? 1 : 0, value);
}

// Books the played match for both sides. Teams are found by name within the first group only, so
// team1Name and tournamentOppenentTeam must still hold this match's names.
void wcEndMatchSummary::assigntournamentPoints() {
    auto& teams = GC::wcPlayingTeams;
    const std::string& user = ControllerScript::team1Name;
    const std::string& opponent = GC::tournamentOppenentTeam;
    for (size_t i = 0; i < teams.size() && i < wcGroupStage::kGroupSize; ++i) {
        tournamentTeam& t = teams[i];
        const bool mine = Named(t, user);
        // The group's other two teams are left for assigntournamentPointsToMyGroupTeams.
        if (!mine && !Named(t, opponent)) continue;
        switch (GC::winner) {
            case Winner::DRAW:
                Add(t, 0, 1, 0, GC::wcMatchDrawPoints);
                break;
            case Winner::AI:
                // The winner is told from the user's side, so the opponent's row gets the mirrored
                // result.
                if (mine)
                    Add(t, 0, 0, 1, GC::wcMatchLosePoints);
                else
                    Add(t, 1, 0, 0, GC::wcMatchWinPoints);
                break;
            case Winner::PLAYER:
                if (mine)
                    Add(t, 1, 0, 0, GC::wcMatchWinPoints);
                else
                    Add(t, 0, 0, 1, GC::wcMatchLosePoints);
                break;
        }
    }
}

// Simulates the match between the two teams of the user's group that did not meet the user, so
// that the whole group has played the same number of matches.
void wcEndMatchSummary::assigntournamentPointsToMyGroupTeams() {
    const int r = Random::Range(0, 3);
    auto& teams = GC::wcPlayingTeams;
    std::array<tournamentTeam*, 2> pair{};
    size_t found = 0;
    for (size_t i = 0; i < teams.size() && i < wcGroupStage::kGroupSize && found < 2; ++i) {
        tournamentTeam& t = teams[i];
        if (Named(t, ControllerScript::team1Name) || Named(t, GC::tournamentOppenentTeam)) continue;
        pair[found++] = &t;
    }
    // A lone team has no opponent, so nothing is booked unless both are found.
    if (found < 2) return;
    // r = 2 is a draw (1 and 1), r = 1 a win for the first team (2 and 0), and r = 0 a win for the
    // second (0 and 2).
    const int first = r == 2 ? 1 : r == 1 ? 2 : 0;
    ApplySimulated(*pair[0], first);
    // The two values add up to 2, which keeps the pair consistent: one side's win is the other's
    // loss.
    ApplySimulated(*pair[1], 2 - first);
}

void wcEndMatchSummary::assigntournamentPointsToOtherTeams() {
    auto& teams = GC::wcPlayingTeams;
    // Start has already counted this match, so the first match day arrives here as 1, not 0.
    const int day = GC::wcMatchNumber;
    for (int g = 1; g < wcGroupStage::kGroups; ++g) {
        // Drawn once per group: its four results belong to one table row, and a draw per team
        // would mix rows that do not fit together.
        const int coin = Random::Range(0, 2);
        for (int p = 0; p < wcGroupStage::kGroupSize; ++p) {
            const size_t at = static_cast<size_t>(g * wcGroupStage::kGroupSize + p);
            // A list shorter than the full groups ends the work here instead of being read past
            // its end.
            if (at >= teams.size()) return;
            tournamentTeam& t = teams[at];
            // The two teams that really played already have their result from
            // assigntournamentPoints.
            if (Named(t, ControllerScript::team1Name) || Named(t, GC::tournamentOppenentTeam)) {
                continue;
            }
            // Each row adds up to 4, two points for each of two matches. Day 1 with coin 0 reads
            // 1, 0, 2, 1: p0 and p3 draw and p2 beats p1. The range check keeps day - 1 inside the
            // table; other days give 0.
            const int value = day >= 1 && day <= 3
                                  ? kOtherGroups[static_cast<size_t>(day - 1)][coin == 1 ? 0 : 1]
                                                [static_cast<size_t>(p)]
                                  : 0;
            ApplySimulated(t, value);
        }
    }
}

// ---- the screen ----------------------------------------------------------------------------

void wcEndMatchSummary::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 640.0f});
    // Added before the widgets, because the button callbacks capture self.
    auto* self = root.AddComponent<wcEndMatchSummary>();

    self->bonusLabel =
        MatchScreens::Label(panel, "Result", "", 48.0f, {0.0f, -50.0f}, {600.0f, 60.0f});
    self->bonusLabel->fontStyle = FontStyle::BOLD;
    self->team1Sprite = MatchEndFlow::Flag(panel, "Team1Flag", {-260.0f, -120.0f}, kFlagSize);
    self->team2Sprite = MatchEndFlow::Flag(panel, "Team2Flag", {260.0f, -120.0f}, kFlagSize);
    self->team1Label =
        MatchScreens::Label(panel, "Team1", "", 22.0f, {-260.0f, -190.0f}, {220.0f, 30.0f});
    self->team2Label =
        MatchScreens::Label(panel, "Team2", "", 22.0f, {260.0f, -190.0f}, {220.0f, 30.0f});
    self->GoalLabel =
        MatchScreens::Label(panel, "Goals", "", 44.0f, {0.0f, -124.0f}, {200.0f, 56.0f});
    self->GoalLabel->fontStyle = FontStyle::BOLD;

    self->poss = MatchEndMenuScript::Bar(panel, "Possession", "Possession", -250.0f);
    self->pass = MatchEndMenuScript::Bar(panel, "Passing", "Passing", -289.0f);
    self->attack = MatchEndMenuScript::Bar(panel, "Attack", "Attack", -328.0f);

    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-90.0f, -386.0f}, {52.0f, 52.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinsEarn =
        MatchScreens::Label(panel, "Coins", "0", 36.0f, {-10.0f, -386.0f}, {110.0f, 52.0f});
    self->coinsEarn->fontStyle = FontStyle::BOLD;
    self->coinsEarn->color = kGold;
    self->coins2xTextWC =
        MatchScreens::Label(panel, "Coins2x", "", 28.0f, {90.0f, -386.0f}, {90.0f, 52.0f});
    self->coins2xTextWC->fontStyle = FontStyle::BOLD;
    self->coins2xTextWC->color = {1.0f, 0.6f, 0.2f, 1.0f};

    // Kept as a game object, like the other buttons, since the screen shows, hides or destroys it
    // whole. It shares its place with EarnCoins, so the two must not be shown together.
    self->DoubleCoins = MatchScreens::Button(panel, "DoubleCoins", "button_orange", "DOUBLE COINS",
                                             {0.0f, 112.0f}, [self] { self->ShowRewardVideo(); })
                            ->gameObject();
    self->EarnCoins = MatchScreens::Button(panel, "EarnCoins", "button_purple", "EARN COINS",
                                           {0.0f, 112.0f}, [self] { self->CollectCoins(); })
                          ->gameObject();

    UiButton* next = MatchScreens::Button(panel, "Next", "button_green", "NEXT", {240.0f, 30.0f},
                                          [self] { self->nextMatchButtonClicked(); });
    next->defaultFocus = true;
    self->nextMatchButton = next->gameObject();
    self->restartButton =
        MatchScreens::Button(panel, "Restart", "button_blue", "RESTART", {0.0f, 30.0f}, [self] {
            self->restartButtonClicked();
        })->gameObject();
    self->mainmenuButton =
        MatchScreens::Button(panel, "MainMenu", "button_red", "QUIT", {-240.0f, 30.0f}, [self] {
            self->QuitMatchButtonClicked();
        })->gameObject();
}

// Does the accounting that belongs to one match, so it must run once per screen. The goals and
// passes are read first and cleared at the end; moving the reset up would empty the labels and
// bars.
void wcEndMatchSummary::Start() {
    // The bars start empty and Update fills them towards the values worked out below.
    for (UiSlider* bar : {poss, pass, attack}) {
        if (bar) bar->SetValueWithoutNotify(0.0f);
    }
    const std::string user = WorldCupFlow::UserTeam();
    GC::recordTotalGoals(GameStatsScript::ownTempTeamGoals);

    switch (GC::winner) {
        case Winner::PLAYER:
            SetText(bonusLabel, " Winner ");
            MatchEndFlow::Show(EarnCoins, false);
            MatchEndFlow::Show(DoubleCoins, true);
            // WorldCupFlow::Stage compares this name with the user's team to tell whether the user
            // is still in the cup.
            GC::winningTeamName = user;
            GC::recordAMatchWon();
            MatchEndFlow::Report("Match", "Won");
            // The coin screen paid the win; here it is counted out again.
            UICountingLabel::AddTo(coinsEarn, GC::coinsEarnWCMatchWin);
            coins2x = 2 * GC::coinsEarnWCMatchWin;
            SetText(coins2xTextWC, std::to_string(coins2x));
            break;
        case Winner::AI:
            SetText(bonusLabel, " Loss ");
            SetText(coins2xTextWC, " 0 ");
            MatchEndFlow::Show(EarnCoins, false);
            MatchEndFlow::Show(DoubleCoins, false);
            GC::winningTeamName = ControllerScript::getTeamNameInt(ControllerScript::team2);
            MatchEndFlow::Report("Match", "Lost");
            SetText(coinsEarn, std::to_string(GC::coinsEarnWCMatchLose));
            // The loss is paid here; the win and draw branches only show their amounts.
            GC::updateCoins(GC::getCoins() + GC::coinsEarnWCMatchLose);
            break;
        case Winner::DRAW:
            SetText(bonusLabel, " Draw ");
            SetText(coins2xTextWC, " 20 ");
            MatchEndFlow::Show(EarnCoins, false);
            MatchEndFlow::Show(DoubleCoins, true);
            // A draw names the opponent as winner, which in a knockout match puts the user out.
            GC::winningTeamName = ControllerScript::getTeamNameInt(ControllerScript::team2);
            SetText(coinsEarn, std::to_string(GC::coinsEarnWCMatchDraw));
            break;
    }

    MatchEndFlow::SetFlag(team1Sprite, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(team2Sprite, ControllerScript::team2Name);
    SetText(team1Label, ControllerScript::displayName(ControllerScript::team1Name));
    SetText(team2Label, ControllerScript::displayName(ControllerScript::team2Name));
    SetText(GoalLabel, MatchEndFlow::GoalsText(" - "));

    const int g = GameStatsScript::ownTempTeamGoals;
    const int h = GameStatsScript::otherTempTeamGoals;
    // Takes the goal difference: a 3 to 1 win passes 2, a 1 to 3 loss passes -2.
    possValue = MatchEndMenuScript::PossessionFor(g - h);
    passValue = MatchEndMenuScript::PassingFor(GameStatsScript::ownTeamPasses,
                                               GameStatsScript::otherTeamPasses);
    attackValue = MatchEndMenuScript::AttackFor(g, h);

    // Counted here, saved when the screen is left, with the match day's results.
    if (GC::wcMatchNumber != GC::wcTotalMatches) {
        // A group match. With a total of 3 the counter goes 0, 1, 2, 3 and then stays, and later
        // matches move the knockout counter instead.
        ++GC::wcMatchNumber;
    } else if (GameModeManager::mode == GameMode::WORLDCUP) {
        MatchEndFlow::Report("tournament", "win");
    } else {
        ++GC::wcknockoutMatch;
        // The third knockout match is the final; the flag decides later which scene follows.
        finalPlayed_ = GC::wcknockoutMatch == 3;
    }
    if (GC::wcknockoutMatch == 3 && GC::winner == Winner::PLAYER) {
        // The cup is won: nothing to quit or replay.
        GameObject::Destroy(mainmenuButton);
        GameObject::Destroy(restartButton);
        // Cleared so that no pointer to a destroyed button is left behind.
        mainmenuButton = restartButton = nullptr;
    }
    // The sum is the running number of matches: 3 in the group and 2 knockouts give 5.
    MatchEndFlow::Report("Ended", std::to_string(GC::wcMatchNumber + GC::wcknockoutMatch));
    // Read once: a goalless next match must not count these goals again.
    GameStatsScript::resetStatsData();
}

// The step grows by the frame, not by the clock. From a factor of 0, three frames add 0.0005,
// 0.001 and 0.0015, which brings a bar to 0.003.
void wcEndMatchSummary::Update() {
    factor += kFactorGrowth;
    const std::array<std::pair<UiSlider*, float>, 3> bars{
        {{poss, possValue}, {pass, passValue}, {attack, attackValue}}};
    for (const auto& [bar, target] : bars) {
        // A bar stops at the first step that reaches its target, so it can pass the target by less
        // than one step.
        if (bar && bar->value() < target) bar->SetValueWithoutNotify(bar->value() + factor);
    }
}

void wcEndMatchSummary::OnEnable() {
    if (AdController::instance && AdConstants::shouldBannerShowInMatch == 1) {
        AdController::instance->ShowBannerAd();
    }
}

// Tests the same conditions as OnEnable, so a banner shown with the screen is hidden with it.
void wcEndMatchSummary::OnDisable() {
    if (AdController::instance && AdConstants::shouldBannerShowInMatch == 1) {
        AdController::instance->HideBannerAd();
    }
}

// Runs once per screen: a second pass would book the match day twice in the tables.
void wcEndMatchSummary::WriteResultsAndSave() {
    if (written_) return;
    written_ = true;
    // Zero means that the match just counted was a group match. The three writers cover different
    // teams, so each team gets one result a day.
    if (GC::wcknockoutMatch == 0) {
        assigntournamentPoints();
        assigntournamentPointsToOtherTeams();
        assigntournamentPointsToMyGroupTeams();
    }
    // Knockout matches are saved too, although they touch no table, because Start has moved their
    // counter.
    GC::wcSavetournamentStaticVariablesValue();
}

// Stores what the bars show at this moment, not their targets. A missing bar is stored as 0.
void wcEndMatchSummary::StoreBars() const {
    auto value = [](const UiSlider* bar) { return bar ? bar->value() : 0.0f; };
    GC::setPossession(value(poss));
    GC::setPassing(value(pass));
    GC::setAttackSlider(value(attack));
    GC::setPossessionPercentage(value(poss));
    GC::setPassingPercentage(value(pass));
    GC::setAttackingPercentage(value(attack));
}

// The guard makes a second press, or a press after a paid restart, do nothing.
void wcEndMatchSummary::nextMatchButtonClicked() {
    if (written_) return;
    // The time scale outlives the screen, so it is put back to normal before the next scene loads.
    Time::setTimeScale(1.0f);
    WriteResultsAndSave();
    // Set before the load, so that the scene that comes up finds it.
    MenuManager::state = MenuState::WORLDCUP_MENU;
    // After the final the victory scene hands out the final's prize.
    if (finalPlayed_) {
        ControllerScript::LoadVictoryMenuScene();
    } else {
        ControllerScript::LoadMainMenuScene();
    }
    StoreBars();
    GameObject::Destroy(gameObject());
}

// Quitting still books and saves the match. It differs from Next only in the menu state it leaves,
// and after a final not even in that.
void wcEndMatchSummary::QuitMatchButtonClicked() {
    if (written_) return;
    Time::setTimeScale(1.0f);
    WriteResultsAndSave();
    if (finalPlayed_) {
        MenuManager::state = MenuState::WORLDCUP_MENU;
        ControllerScript::LoadVictoryMenuScene();
    } else {
        MenuManager::state = MenuState::WELCOME;
        ControllerScript::LoadMainMenuScene();
    }
    StoreBars();
    GameObject::Destroy(gameObject());
}

void wcEndMatchSummary::restartButtonClicked() {
    // One question at a time; a dialog already marked for destruction counts as gone.
    if (GameObject* up = question_.get(); up && !up->isDestroyPending()) return;
    // Listeners of an earlier question go first, otherwise one confirmation would be answered
    // twice.
    DropHandlers();
    const AlertDialogManager::Question q = AlertDialogManager::Ask(
        kRestartQuestion, true, [this] { AlertDialogConfirmButtonClicked(); },
        GC::coinsToRestartwcMatch);
    // Kept so that DropHandlers can remove the listener; it captures this screen and must not
    // outlive it.
    restartHandler_ = q.handler;
    question_ = q.dialog;
}

// The balance is read at the confirmation, not when the question was asked, as it may have changed
// in between.
void wcEndMatchSummary::AlertDialogConfirmButtonClicked() {
    const int price = GC::coinsToRestartwcMatch;
    const int balance = GC::getCoins();
    if (balance < price) {
        // The shortfall only: a price of 100 against a balance of 60 needs 40.
        GC::neededCoins = price - balance;
        DropHandlers();
        insufficientHandler_ =
            InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.AddListener(
                [this] { insufficientDialogConfirmButtonClicked(); });
        AlertDialogManager::enableCloseButton = true;
        InsufficientAmountDialogListener::Open(kInsufficientText);
        return;
    }
    // written_ is tested before spendCoins, so a screen that is already settled takes no coins.
    if (written_ || !GC::spendCoins(price)) return;
    // The same match again: its count goes back, and nothing of it was written yet.
    if (GC::wcMatchNumber == GC::wcTotalMatches && GC::wcknockoutMatch >= 1) {
        // Undoes the step made in Start. After the third of three group matches the knockout
        // counter is still 0, so the match number goes back from 3 to 2; after a semifinal the
        // knockout counter goes from 2 to 1.
        --GC::wcknockoutMatch;
    } else {
        --GC::wcMatchNumber;
    }
    written_ = true;  // this screen leaves nothing more to write
    // Saved after the counter went back, so the stored World Cup also has this match still to
    // play.
    GC::wcSavetournamentStaticVariablesValue();
    DropHandlers();
    HeaderMenuListener::RefreshHeader();
    ControllerScript::LoadGamePlayScene();
}

// Only takes its own listener off. It neither pays nor restarts, so the restart has to be asked
// for again.
void wcEndMatchSummary::insufficientDialogConfirmButtonClicked() {
    Log::Debug(
        "Event Count: " +
        std::to_string(
            InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.listenerCount()));
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
            insufficientHandler_);
    }
    // Zero stands for no listener, which lets DropHandlers run later without removing it twice.
    insufficientHandler_ = 0;
}

// Swaps the two buttons that share one place; no coins are paid here.
void wcEndMatchSummary::CollectCoins() {
    MatchEndFlow::Show(EarnCoins, false);
    MatchEndFlow::Show(DoubleCoins, true);
}

void wcEndMatchSummary::ShowRewardVideo() {
    // One video a screen, and its coins come with its end (the reward handler), never
    // with the press: the offer goes once it is taken.
    if (rewardTaken_) return;
    // Set before the request goes out, so a further press finds the offer already taken.
    rewardTaken_ = true;
    MatchEndFlow::Show(DoubleCoins, false);
    Advertising::AskReward(static_cast<int>(AdRewardStates::HalfCoins));
}

// Can be called at any time and repeatedly, as each id is zeroed once its listener is removed.
void wcEndMatchSummary::DropHandlers() {
    if (restartHandler_)
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(restartHandler_);
    restartHandler_ = 0;
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(
            insufficientHandler_);
    }
    insufficientHandler_ = 0;
}

// The listeners sit in static events and hold a pointer to this screen, so leaving one behind
// would call into a destroyed object.
void wcEndMatchSummary::OnDestroy() {
    DropHandlers();
}

}  // namespace tl
