// UILeaguaeMatchEndMenuManager: the league's end-of-match screen and the table's writers.
#include "competitions/UILeaguaeMatchEndMenuManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "competitions/UILeaguaeLevelsMenuManager.h"
#include "economy/AchievementManager.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GC = GameConstants;
using Table = UILeaguaeLevelsMenuManager;

// YouWon asks whether this scene is registered before it heads there, and falls back to a dialog
// if not.
constexpr const char* kVictoryScene = "Victory Scene";
constexpr glm::vec2 kFlagSize{96.0f, 64.0f};

void SetText(UiText* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// One result into a record: the count and the points of a win (2), draw (1) or loss (0).
void Record(leaguaeTeam& t, int points) {
    // `points` serves both as the kind of result and as the amount added, so the win and draw
    // constants must differ. Any value that is neither is counted as a loss.
    if (points == GC::leaguaeMatchWinPoints) {
        ++t.win;
    } else if (points == GC::leaguaeMatchDrawPoints) {
        ++t.draw;
    } else {
        ++t.lose;
    }
    t.pointss += points;
}

}  // namespace

// Creates the widgets with empty texts, which Start fills from the finished match. The three
// buttons lead to the ways out: continue, pay for a replay, or go to the table.
void UILeaguaeMatchEndMenuManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 560.0f});
    auto* self = root.AddComponent<UILeaguaeMatchEndMenuManager>();

    self->matchLabel =
        MatchScreens::Label(panel, "Match", "", 24.0f, {0.0f, -40.0f}, {600.0f, 34.0f});
    self->resultLabel =
        MatchScreens::Label(panel, "Result", "", 46.0f, {0.0f, -92.0f}, {600.0f, 58.0f});
    self->resultLabel->fontStyle = FontStyle::BOLD;
    self->team1Flag = MatchEndFlow::Flag(panel, "Team1Flag", {-240.0f, -150.0f}, kFlagSize);
    self->team2Flag = MatchEndFlow::Flag(panel, "Team2Flag", {240.0f, -150.0f}, kFlagSize);
    self->team1Label =
        MatchScreens::Label(panel, "Team1", "", 22.0f, {-240.0f, -236.0f}, {240.0f, 30.0f});
    self->team2Label =
        MatchScreens::Label(panel, "Team2", "", 22.0f, {240.0f, -236.0f}, {240.0f, 30.0f});
    self->scoreLabel =
        MatchScreens::Label(panel, "Score", "", 52.0f, {0.0f, -180.0f}, {220.0f, 64.0f});
    self->scoreLabel->fontStyle = FontStyle::BOLD;

    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-50.0f, -300.0f}, {52.0f, 52.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinsEarn =
        MatchScreens::Label(panel, "coinsEarn", "0", 38.0f, {30.0f, -300.0f}, {110.0f, 52.0f});
    self->coinsEarn->fontStyle = FontStyle::BOLD;
    self->coinsEarn->color = {1.0f, 0.84f, 0.25f, 1.0f};

    MatchScreens::Button(panel, "Next", "button_green", "CONTINUE", {-240.0f, 30.0f}, [self] {
        self->nextMatchButtonClicked();
    })->defaultFocus = true;
    // The price on the button is the same constant that is charged on confirmation, so the two
    // must keep using one source.
    MatchScreens::Button(panel, "Restart", "button_blue",
                         "REPLAY (" + std::to_string(GC::coinsToRestartKnockoutMatch) + ")",
                         {0.0f, 30.0f}, [self] { self->restartButtonClicked(); });
    MatchScreens::Button(panel, "Quit", "button_red", "TABLE", {240.0f, 30.0f},
                         [self] { self->QuitMatchButtonClicked(); });
}

// ---- the table ------------------------------------------------------------------------------

int UILeaguaeMatchEndMenuManager::OpponentRow() {
    const std::vector<leaguaeTeam>& table = GC::leaguaePlayingTeams;
    const int scheduled = Table::scheduledRow;
    // The index was stored before the match and has lived through scene loads, so it is checked
    // against the table's present size before use.
    if (scheduled >= 0 && scheduled < static_cast<int>(table.size())) {
        const leaguaeTeam& t = table[static_cast<size_t>(scheduled)];
        // The row is accepted only if it still holds the opponent's name and is not the user's.
        // The user may share a name with an opponent, so the name alone would not do.
        if (t.matchNumber != GC::kLeaguaeUserMatchNumber &&
            t.name.value_or("") == GC::leaguaeOppenentTeam) {
            return scheduled;
        }
    }
    // Fallback for when the stored row is -1 or no longer fits. Requiring the played mark passes
    // over a namesake the user has yet to meet.
    for (size_t i = 0; i < table.size(); ++i) {
        const leaguaeTeam& t = table[i];
        if (t.matchNumber != GC::kLeaguaeUserMatchNumber && t.alreadyPlayedWithHost &&
            t.name.value_or("") == GC::leaguaeOppenentTeam) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Must run before assignleaguaePointsToOtherTeams. It changes points but not the order of records,
// so the stored row is still valid when that method looks up the opponent again.
void UILeaguaeMatchEndMenuManager::assignleaguaePoints(Winner winner) {
    const int user = Table::UserRow();
    const int opponent = OpponentRow();
    // Both sides start from a draw, and only a win for either one changes that.
    int own = GC::leaguaeMatchDrawPoints;
    int theirs = GC::leaguaeMatchDrawPoints;
    if (winner == Winner::AI) {
        own = GC::leaguaeMatchLosePoints;
        theirs = GC::leaguaeMatchWinPoints;
    } else if (winner == Winner::PLAYER) {
        own = GC::leaguaeMatchWinPoints;
        theirs = GC::leaguaeMatchLosePoints;
    }
    // Each side is recorded on its own, so a missing row for one does not cost the other its
    // result.
    if (user >= 0) Record(GC::leaguaePlayingTeams[static_cast<size_t>(user)], own);
    if (opponent >= 0) Record(GC::leaguaePlayingTeams[static_cast<size_t>(opponent)], theirs);
    if (user < 0 || opponent < 0) {
        Log::Warning("league: the table has no row for " +
                     std::string(user < 0 ? "your team" : GC::leaguaeOppenentTeam));
    }
}

void UILeaguaeMatchEndMenuManager::assignleaguaePointsToOtherTeams() {
    std::vector<leaguaeTeam>& table = GC::leaguaePlayingTeams;
    // Two is subtracted from the unsigned size below, which would wrap to a huge number for a
    // table of none or one.
    if (table.size() < 2) return;
    const int user = Table::UserRow();
    const int opponent = OpponentRow();
    // One value for each team not in the user's match: ten records give eight values, in four
    // pairs.
    std::vector<int> values(table.size() - 2, 0);
    // The bound keeps i + 1 inside the list. With an odd count the last value has no partner and
    // stays 0.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        if (Random::Range(0, 2) == 1) {
            values[i] = values[i + 1] = GC::leaguaeMatchDrawPoints;
        } else {
            values[i] = GC::leaguaeMatchLosePoints;
            values[i + 1] = GC::leaguaeMatchWinPoints;
        }
    }
    size_t next = 0;
    for (size_t i = 0; i < table.size() && next < values.size(); ++i) {
        // `next` moves on only when a value is used, so pairs close up over the two skipped rows.
        // With the opponent at 0 and the user at 3, the pairs are 1 and 2, 4 and 5, 6 and 7, 8 and
        // 9.
        if (static_cast<int>(i) == user || static_cast<int>(i) == opponent) continue;
        Record(table[i], values[next++]);
    }
    // Sorted only after the last value is handed out, since `user` and `opponent` are indexes into
    // the old order.
    sortPlayerStatsSpeed(table);
    Table::scheduledRow = -1;  // the rows have moved
}

void UILeaguaeMatchEndMenuManager::sortPlayerStatsSpeed(std::vector<leaguaeTeam>& table) {
    // Fewest points first, no further tie-break. Stable, so a seed gives one table.
    std::stable_sort(table.begin(), table.end(), [](const leaguaeTeam& a, const leaguaeTeam& b) {
        // The comparison must stay strict: with <= two level teams would each come before the
        // other, which std::stable_sort does not allow.
        return a.pointss < b.pointss;
    });
}

// The pointers handed out lead into leaguaePlayingTeams itself, so they are good only until the
// table is sorted, refilled or reset. An empty table gives no leaders and false.
bool UILeaguaeMatchEndMenuManager::FindWinner(std::vector<const leaguaeTeam*>* leaguaeWinnersF) {
    const std::vector<leaguaeTeam>& table = GC::leaguaePlayingTeams;
    std::vector<const leaguaeTeam*> leaders;
    // Starting from 0 is enough because Record adds win, draw or loss points and takes none away.
    // If nobody has scored, every record is a leader.
    int most = 0;
    for (const leaguaeTeam& t : table) most = std::max(most, t.pointss);
    bool userLeads = false;
    for (const leaguaeTeam& t : table) {
        if (t.pointss != most) continue;
        leaders.push_back(&t);
        // A shared first place counts for the user: level on top with another team, the user still
        // takes the title.
        userLeads = userLeads || t.matchNumber == GC::kLeaguaeUserMatchNumber;
    }
    if (leaguaeWinnersF) *leaguaeWinnersF = std::move(leaders);
    return userLeads;
}

// ---- the screen -----------------------------------------------------------------------------

void UILeaguaeMatchEndMenuManager::Start() {
    // The loss values are the starting point, which is why the AI case below has nothing to set.
    int earned = GC::coinsEarnLeaguaeMatchLose;
    std::string result = "LOSS";
    switch (GC::winner) {
        case Winner::DRAW:
            earned = GC::coinsEarnLeaguaeMatchDraw;
            result = "DRAW";
            break;
        case Winner::AI:
            break;
        case Winner::PLAYER:
            earned = GC::coinsEarnLeaguaeMatchWin;
            result = "WIN";
            break;
    }
    SetText(coinsEarn, std::to_string(earned));
    // The coins are paid as the screen opens, whichever button the user presses afterwards.
    GC::updateCoins(GC::getCoins() + earned);
    ++NewLeagueMatchNumber;

    SetText(resultLabel, result);
    // The count still holds the matches finished before this one, so the first match, with a count
    // of 0, reads as number 1.
    SetText(matchLabel, "LEAGUE MATCH " + std::to_string(GC::leaguaeMatchNumber + 1) + " OF " +
                            std::to_string(GC::leaguaeTotalMatches));
    const std::string opponent = MatchEndFlow::OpponentName();
    SetText(team1Label, ControllerScript::displayName(ControllerScript::team1Name));
    SetText(team2Label, ControllerScript::displayName(opponent));
    MatchEndFlow::SetFlag(team1Flag, ControllerScript::team1Name);
    MatchEndFlow::SetFlag(team2Flag, opponent);
    SetText(scoreLabel, MatchEndFlow::GoalsText("-"));

    // From here the match waits to be written; WriteResults clears the flag, and so does a paid
    // replay.
    resultPending_ = true;
    // The count has not been raised for this match yet: with nine matches in all, it is 8 when the
    // last one ends.
    if (GC::leaguaeMatchNumber >= GC::leaguaeTotalMatches - 1) {
        // The ninth match: written and saved before the title is decided, so the last
        // result counts and the saved table is the final one.
        MatchEndFlow::Report("leaguae", "win");
        WriteResults();
        GC::leaguaeMatchNumber = GC::leaguaeTotalMatches;
        GC::SaveleaguaeStaticVariablesValue();
        std::vector<const leaguaeTeam*> leaders;
        const bool won = FindWinner(&leaders);
        // The table and the champion's name are copied now, because the reset below clears the
        // league and `leaders` points into its records.
        finishedTable = GC::leaguaePlayingTeams;
        champion = won               ? ControllerScript::team1Name
                   : leaders.empty() ? std::string()
                                     : leaders.front()->name.value_or("");
        GC::leaguaeQuitAndResetStaticVariables();
        // A finished league must not come back from the store as a table with nothing left
        // to play.
        Prefs::Flush();
        if (won) {
            YouWon();
        } else {
            YouLose();
        }
        return;
    }
    // The match is counted now but written only when the user leaves. The report carries the count
    // before it goes up, so the first match is reported as 0.
    MatchEndFlow::Report("leaguae", "matchesplay:" + std::to_string(GC::leaguaeMatchNumber));
    ++GC::leaguaeMatchNumber;
}

void UILeaguaeMatchEndMenuManager::WriteResults() {
    // Makes a second call harmless. After the last match this screen can stay open under the title
    // dialog, and leaving by its buttons must not add the points again.
    if (!resultPending_) return;
    resultPending_ = false;
    // The user's match goes first: the second call sorts the table and clears the scheduled row
    // that the first one needs.
    assignleaguaePoints(GC::winner);
    assignleaguaePointsToOtherTeams();
}

void UILeaguaeMatchEndMenuManager::YouWon() {
    // The achievement is unlocked with the first title only; later titles skip this and go
    // straight to the celebration.
    if (!AchievementManager::IsAchievementUnlock(AchievementNames::WINLEAGUAE)) {
        AchievementManager::UnlockAchievement(AchievementNames::WINLEAGUAE);
    }
    if (SceneManager::IsRegistered(kVictoryScene)) {
        ControllerScript::LoadVictoryMenuScene();
        return;
    }
    // A build without the trophy scene hands out the trophy's dialog right here, over this
    // screen; the dialog's way home takes both.
    Log::Warning("league: no victory scene in this build; the title dialog opens here");
    Time::setTimeScale(1.0f);
    GameObject::Instantiate(kFinalDialogPath);
}

void UILeaguaeMatchEndMenuManager::YouLose() {
    // The league is over: home, whatever screen the menus were last asked for. The screen
    // goes with the match scene.
    MenuManager::state = MenuState::MAIN_MENU;
    ControllerScript::LoadMainMenuScene();
}

void UILeaguaeMatchEndMenuManager::LeaveCounted(MenuState next) {
    Time::setTimeScale(1.0f);
    // Written before saving, so that the stored table and the stored match count agree about this
    // match.
    WriteResults();
    GC::SaveleaguaeStaticVariablesValue();
    MenuManager::state = next;
    GameObject::Destroy(gameObject());
    ControllerScript::LoadMainMenuScene();
}

void UILeaguaeMatchEndMenuManager::nextMatchButtonClicked() {
    LeaveCounted(MenuState::MAIN_MENU);
}

void UILeaguaeMatchEndMenuManager::QuitMatchButtonClicked() {
    // Leaving for the table counts the match all the same.
    LeaveCounted(MenuState::LEAGUAE_MENU);
}

void UILeaguaeMatchEndMenuManager::restartButtonClicked() {
    // Asking costs nothing; coins are taken only in the confirm callback. That callback captures
    // `this`, so the question must be closed before the component goes, which OnDestroy sees to.
    restartQuestion_.Ask(std::to_string(GC::coinsToRestartKnockoutMatch) + kRestartQuestion,
                         [this] { AlertDialogDeductCoinsConfirmButonClicked(); });
}

void UILeaguaeMatchEndMenuManager::AlertDialogDeductCoinsConfirmButonClicked() {
    restartQuestion_.Done();
    const int price = GC::coinsToRestartKnockoutMatch;
    // Read before the purchase to work out the shortfall: a price of 50 against a balance of 20
    // would ask for 30 more.
    const int balance = GC::getCoins();
    // When the coins do not suffice the result stays pending and the screen stays open, so the
    // user can still continue and have the match counted.
    if (!GC::spendCoins(price)) {
        Log::Debug("...... alert coin ");
        GC::neededCoins = price - balance;
        TL_OPEN_SCREEN(insufficientMenu);
        return;
    }
    // The match is played again against the same opponent; its new end screen counts it.
    resultPending_ = false;
    // Takes back the count Start added, so the replay ends under the same match number. The table
    // was not sorted, so the scheduled row still points at this opponent.
    --GC::leaguaeMatchNumber;
    GameObject::Destroy(gameObject());
    ControllerScript::LoadGamePlayScene();
}

void UILeaguaeMatchEndMenuManager::AlertDialogConfirmButtonClicked() {
    Log::Debug("onclick Event recieved in button listener");
    LeaveCounted(MenuState::MAIN_MENU);
}

void UILeaguaeMatchEndMenuManager::AlertDialogCancelButtonClicked() {
    MenuManager::state = MenuState::MAIN_MENU;
    // Gives up the whole league. The pending result is not written, as the table it belongs to is
    // dropped with it.
    GC::leaguaeQuitAndResetStaticVariables();
    GameObject::Destroy(gameObject());
    ControllerScript::LoadMainMenuScene();
}

void UILeaguaeMatchEndMenuManager::OnDestroy() {
    restartQuestion_.Done();
    Log::Debug("Removed From Listener");
}

}  // namespace tl
