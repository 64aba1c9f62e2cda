/*
 * Runs the sudden death series: eight matches in a row against team numbers 8 down to 1, stopped
 * by the first match that is not won. The series screen loads the stored progress, puts the next
 * opponent in ControllerScript::team2 and opens the versus screen. After the match the summary
 * pays for a win, then stores the result flag and the match number, which the series screen reads
 * when it is next opened. The final dialog pays the series prize and resets the progress. These
 * parts share their state through the GameConstants statics and Prefs, so Load has to run before
 * the statics are relied on.
 */
#include "competitions/SuddenDeath.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "controls/Autopilot.h"
#include "economy/GameConstants.h"
#include "economy/InsufficientAmountDialogListener.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "menus/MenuManager.h"
#include "menus/UICountingLabel.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;
using GC = GameConstants;

// Sizes the row of slots and is also the highest team number met in the normal order, since match
// m is played against team kSlots - m + 1.
constexpr int kSlots = GC::suddenDeathTotalMatches;  // eight
constexpr int kDone = kSlots + 1;                    // the next match after the last: none
constexpr glm::vec2 kSlotSize{112.0f, 150.0f};
constexpr float kSlotGap = 10.0f;
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr const char* kVictoryScene = "Victory Scene";

// Accepts a null label, so the screens can fill in texts without checking that each label was
// built.
void SetText(UiText* label, const std::string& text) {
    if (label) label->SetText(text);
}

// The flag also reads 1 when nothing is stored (see Load), so a series with no match played yet
// counts as won and its first match can start.
bool LastMatchWon() {
    return GC::isSuddenMatchWinner == 1;
}

}  // namespace

// ---- the series -----------------------------------------------------------------------------

std::string SuddenDeath::TeamName(int n) {
    // The number is used directly as the table index. A number outside the table gives an empty
    // name instead of reading past its end.
    const auto& teams = ControllerScript::getArrayOfTopInternationalTeams;
    if (n < 0 || n >= static_cast<int>(teams.size())) return {};
    return std::string(teams[static_cast<size_t>(n)]);
}

void SuddenDeath::Load() {
    // A stored number outside the series (a damaged store) reads as its nearest end.
    GC::LoadSuddenDeathTournament();
    // A stored 0 becomes 1 and a stored 40 becomes 9, which reads as a finished series. The slot
    // arithmetic of the series screen relies on this range of 1 to 9.
    GC::suddenDeathMatchNumber = std::clamp(GC::suddenDeathMatchNumber, 1, kDone);
    // Any stored value but 0 counts as a win, and so does a missing key, so the rest of the code
    // can compare with exactly 0 or 1.
    GC::isSuddenMatchWinner = Prefs::GetInt(GC::kIsSuddenMatchWinnerKey, 1) == 0 ? 0 : 1;
}

// Puts the series back to its first match. The match number is set here as well, after the shared
// reset, so the value in memory is the default whatever that call leaves, and the flush writes the
// store out before a scene change follows.
void SuddenDeath::Reset() {
    GC::SuddenDeathQuitAndResetStaticVariables();
    GC::suddenDeathMatchNumber = GC::kDefaultSuddenDeathMatchNumber;
    Prefs::Flush();
}

bool SuddenDeath::Complete() {
    // The number moves past the last match only through a win, so reaching 9 means eight wins. A
    // defeat leaves it where it was and is told by isSuddenMatchWinner instead.
    return GC::suddenDeathMatchNumber >= kDone;
}

// ---- series screen --------------------------------------------------------------------------

void UiSuddenDeathTournamentScript::Build(GameObject& root) {
    // Builds the widgets with empty texts and every slot locked; Start fills them in from the
    // stored progress. The button callbacks hold a plain pointer to the component, which sits on
    // the same root as the screen.
    UiRect* panel = MatchScreens::Frame(root, {1100.0f, 540.0f});
    panel->anchoredPosition = {0.0f, -30.0f};  // under the coins header
    auto* self = root.AddComponent<UiSuddenDeathTournamentScript>();
    UiText* title =
        MatchScreens::Label(panel, "Title", "SUDDEN DEATH", 44.0f, {0.0f, -50.0f}, {800.0f, 56.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = kGold;
    MatchScreens::Label(panel, "Rules", "Eight opponents. One defeat and you are out.", 22.0f,
                        {0.0f, -96.0f}, {900.0f, 30.0f})
        ->color = {0.8f, 0.85f, 0.95f, 1.0f};

    // Eight slots of 112 and seven gaps of 10 make 966, which fits the 1100 wide frame.
    const float span = kSlots * kSlotSize.x + (kSlots - 1) * kSlotGap;
    for (int i = 0; i < kSlots; ++i) {
        UiRect* slot = UiRect::Create("Slot" + std::to_string(i), panel);
        // Centres the row on the panel: the first slot's centre is at -483 + 56 = -427, each next
        // one is 122 further right, and the last is at 427.
        const float x = -span * 0.5f + kSlotSize.x * 0.5f + static_cast<float>(i) * (kSlotSize.x + kSlotGap);
        slot->Place({0.5f, 1.0f}, {x, -150.0f}, kSlotSize);
        MatchScreens::Image(slot, "panel_light", 16.0f)->color = {1.0f, 1.0f, 1.0f, 0.9f};
        UiRect* flagRect = UiRect::Create("Flag", slot);
        flagRect->Place({0.5f, 1.0f}, {0.0f, -44.0f}, {84.0f, 56.0f});
        auto* flag = flagRect->gameObject()->AddComponent<UiImage>();
        flag->raycastTarget = false;
        // The next opponent's mark: a bar under the flag, lit when it is their turn.
        UiRect* glow = UiRect::Create("Highlight", flagRect);
        glow->Place({0.5f, 0.0f}, {0.0f, -10.0f}, {84.0f, 6.0f});
        // Starts fully transparent. Start lights it by taking child 0 of the flag, so this bar has
        // to stay the flag's first child.
        MatchScreens::Image(glow, "white")->color = {1.0f, 1.0f, 1.0f, 0.0f};
        self->flags.push_back(flag);
        UiText* name = MatchScreens::Label(slot, "Name", "", 24.0f, {0.0f, -100.0f}, {100.0f, 30.0f});
        name->fontStyle = FontStyle::BOLD;
        self->playerNames.push_back(name);
        MatchScreens::Label(slot, "Round", std::to_string(i + 1), 16.0f, {0.0f, -132.0f},
                            {100.0f, 20.0f})
            ->color = {0.7f, 0.75f, 0.85f, 1.0f};
        UiRect* lock = UiRect::Create("Lock", slot);
        lock->Stretch();
        MatchScreens::Image(lock, "panel", 16.0f)->color = {0.0f, 0.0f, 0.0f, 0.6f};
        UiRect* icon = UiRect::Create("LockIcon", lock);
        icon->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f});
        MatchScreens::Image(icon, "icon_lock")->raycastTarget = false;
        // flags, playerNames and locked each get one entry per pass, so the same index means the
        // same slot in all three.
        self->locked.push_back(lock->gameObject());
    }
    self->message =
        MatchScreens::Label(panel, "Message", "", 26.0f, {0.0f, -330.0f}, {1000.0f, 36.0f});
    self->totalKOTeamsLabel =
        MatchScreens::Label(panel, "KnockedOut", "", 22.0f, {0.0f, -372.0f}, {600.0f, 30.0f});
    self->totalKOTeamsLabel->color = kGold;

    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {-230.0f, 30.0f},
                         [self] { self->backButtonClicked(); })
        ->cancelButton = true;
    // The autopilot plan below presses this button by the name "Next" and the other one by "Back",
    // so a renamed button needs the plan changed too.
    MatchScreens::Button(panel, "Next", "button_green", "PLAY", {230.0f, 30.0f},
                         [self] { self->nextButtonClicked(); })
        ->defaultFocus = true;
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
}

void UiSuddenDeathTournamentScript::Start() {
    // The state and mode are set before anything else, so the screen works the same whether it was
    // opened from the menu or after a match.
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    GameModeManager::mode = GameMode::SUDDEN_DEATH;
    SuddenDeath::Load();
    const int number = GC::suddenDeathMatchNumber;
    // Counts the slots to unlock: those already beaten plus the next one. Match 4 opens slots 0 to
    // 3; after the last win the number is 9, which has no slot, so 8 are opened.
    const int open = number < kDone ? number : number - 1;
    for (int i = 0; i < open && i < static_cast<int>(locked.size()); ++i) {
        if (locked[static_cast<size_t>(i)]) locked[static_cast<size_t>(i)]->SetActive(false);
    }
    // Match n belongs to slot n - 1. With the number at 9 nobody is next, and no slot is lit.
    if (number < kDone && number - 1 < static_cast<int>(flags.size())) {
        Transform& flag = flags[static_cast<size_t>(number - 1)]->transform();
        if (flag.childCount() > 0) {
            if (auto* glow = flag.GetChild(0)->gameObject()->GetComponent<UiImage>()) {
                glow->color = {1.0f, 0.85f, 0.1f, 1.0f};
            }
        }
    }
    GC::selectedContinent = "League";

    const std::string own = GC::loadMySelectedTeam();
    // Team 9 is outside the normal eight, so it can take the place of the user's own team and
    // nobody has to play against themselves.
    const std::string stand = SuddenDeath::TeamName(9);
    // The slots run against the team numbers: slot 0 shows team 8 and slot 7 shows team 1, so the
    // series climbs towards team 1.
    for (int n = kSlots; n >= 1; --n) {
        const size_t slot = static_cast<size_t>(kSlots - n);
        std::string name = SuddenDeath::TeamName(n);
        if (name == own) name = stand;
        if (slot < flags.size()) MatchEndFlow::SetFlag(flags[slot], name);
        if (slot < playerNames.size()) SetText(playerNames[slot], MatchEndFlow::Abbreviation(name));
    }
    // Must pick the same team the slot shows. In match 4 the team is 8 - 4 + 1 = 5, the one in
    // slot 3; if team 5 is the user's own, both the slot and team2 use team 9.
    if (number <= kSlots) {
        const std::string slotName = SuddenDeath::TeamName(kSlots - number + 1);
        ControllerScript::team2 = slotName == own ? 9 : kSlots - number + 1;
        ControllerScript::team2Name = SuddenDeath::TeamName(ControllerScript::team2);
    } else {
        // Zero is the mark for a finished series: the message below and nextButtonClicked both
        // test for it.
        ControllerScript::team2 = 0;  // nobody left to play
    }

    // Three outcomes follow: won with no opponent left, won with more to play, and out. The last
    // one covers a series that was stopped at any match.
    const bool won = LastMatchWon();
    if (ControllerScript::team2 == 0 && won) {
        SetText(message, "congratulations!!! you have knockout all the teams.");
    } else if (won) {
        SetText(message, "knockout all the teams.");
    } else {
        SetText(message, "you are knocked out of the tournament. better luck next time");
    }
    // The match number counts from 1 and a defeat does not raise it, so one less is the number of
    // teams beaten: 0 in the first match, 8 after the last win.
    SetText(totalKOTeamsLabel, "Knocked out: " + std::to_string(number - 1) + " / " +
                                   std::to_string(kSlots));
    Analytics::Event("LeagueMatch", {{"level", std::to_string(number)}});
}

void UiSuddenDeathTournamentScript::nextButtonClicked() {
    // A match can be played only while an opponent is left and the last result was a win. Anything
    // else means the series is over, and the button offers a new one instead.
    if (ControllerScript::team2 > 0 && LastMatchWon()) {
        GameModeManager::mode = GameMode::SUDDEN_DEATH;
        // The series screen goes away only if the versus screen did open, so the user is not left
        // without a screen.
        if (TL_OPEN_SCREEN(versusMenu)) GameObject::Destroy(gameObject());
        return;
    }
    // Drops the listener of an earlier press first. Otherwise two presses would leave two
    // listeners, and one confirmation would reset the series twice.
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    // The playable case has returned already, so an opponent still waiting here means the last
    // match was not won. Only a fully won series gets the plain reset question.
    const bool lost = ControllerScript::team2 != 0 || !LastMatchWon();
    handler_ = AlertDialogManager::Ask(lost ? kLostText : kResetText, true,
                                       [this] { AlertDialogConfirmButtonClicked(); })
                   .handler;
}

void UiSuddenDeathTournamentScript::AlertDialogConfirmButtonClicked() {
    Log::Debug("onclick Event recieved in button listener");
    // The confirm event is shared by other dialogs, so the listener is removed before acting; left
    // in place, a later confirmation elsewhere would reset the series.
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
    restartSuddenDeathTournament();
}

void UiSuddenDeathTournamentScript::restartSuddenDeathTournament() {
    // The reset comes before the scene change, so whatever the new scene loads sees the first
    // match again.
    SuddenDeath::Reset();
    MenuManager::state = MenuState::MAIN_MENU;
    MatchScreens::LoadMainMenuScene();
}

void UiSuddenDeathTournamentScript::backButtonClicked() {
    MenuManager::state = MenuState::MAIN_MENU;
    if (TL_OPEN_SCREEN(mainMenu)) GameObject::Destroy(gameObject());
}

void UiSuddenDeathTournamentScript::OnDestroy() {
    // The listener holds a pointer to this screen, so it must not outlive it: a later confirmation
    // would call into a destroyed object.
    if (handler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(handler_);
    handler_ = 0;
}

// ---- end of a match -------------------------------------------------------------------------

void TournamentPostMatchSummary::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {760.0f, 500.0f});
    auto* self = root.AddComponent<TournamentPostMatchSummary>();
    UiText* title =
        MatchScreens::Label(panel, "Title", "SUDDEN DEATH", 40.0f, {0.0f, -50.0f}, {600.0f, 52.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = kGold;
    self->team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-240.0f, -130.0f}, {96.0f, 64.0f});
    self->team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {240.0f, -130.0f}, {96.0f, 64.0f});
    self->team1Name = MatchScreens::Label(panel, "Team1", "", 26.0f, {-240.0f, -196.0f}, {160.0f, 34.0f});
    self->team2Name = MatchScreens::Label(panel, "Team2", "", 26.0f, {240.0f, -196.0f}, {160.0f, 34.0f});
    self->goalLabel = MatchScreens::Label(panel, "Goals", "", 52.0f, {0.0f, -140.0f}, {220.0f, 64.0f});
    self->goalLabel->fontStyle = FontStyle::BOLD;
    self->bonusLabel =
        MatchScreens::Label(panel, "Bonus", "", 26.0f, {0.0f, -250.0f}, {500.0f, 34.0f});
    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-50.0f, -305.0f}, {48.0f, 48.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinLabel = MatchScreens::Label(panel, "Coins", "0", 36.0f, {20.0f, -305.0f}, {100.0f, 48.0f});
    self->coinLabel->fontStyle = FontStyle::BOLD;
    self->coinLabel->color = kGold;

    // The three buttons are kept as objects because Start hides or destroys some of them depending
    // on the result.
    self->mainmenuButton = MatchScreens::Button(panel, "MainMenu", "button_red", "MAIN MENU",
                                                {-240.0f, 30.0f}, [self] { self->QuitMatchButtonClicked(); })
                               ->gameObject();
    self->restartButton =
        MatchScreens::Button(panel, "Restart", "button_blue", "RESTART", {0.0f, 30.0f},
                             [self] { self->restartButtonClicked(); })
            ->gameObject();
    UiButton* next = MatchScreens::Button(panel, "Next", "button_green", "CONTINUE",
                                          {240.0f, 30.0f}, [self] { self->nextMatchButtonClicked(); });
    next->defaultFocus = true;
    self->nextMatchButton = next->gameObject();
}

// Shows the result and pays for a win at once, whichever button is pressed afterwards. The series
// itself does not move here: the flag and the number change only in nextMatchButtonClicked.
void TournamentPostMatchSummary::Start() {
    const std::string own = GC::loadMySelectedTeam();
    MatchEndFlow::SetFlag(team1flag, own);
    std::string opponent = ControllerScript::getTeamNameInt(ControllerScript::team2);
    if (opponent.empty()) opponent = ControllerScript::team2Name;  // no table names it here
    MatchEndFlow::SetFlag(team2flag, opponent);
    SetText(team1Name, MatchEndFlow::Abbreviation(own));
    SetText(team2Name, MatchEndFlow::Abbreviation(opponent));
    SetText(goalLabel, MatchEndFlow::GoalsText(" - "));
    isRestartButtonClicked = false;

    switch (GC::winner) {
        case Winner::PLAYER: {
            isPlayerWonMatch = true;
            MatchEndFlow::Show(nextMatchButton, true);
            GC::recordAMatchWon();
            // The counting label is only the display; the coins are added by updateCoins below,
            // and the header is refreshed after that so it shows the new total.
            if (coinLabel) UICountingLabel::AddTo(coinLabel, GC::coinsToWinSuddenDeathMatch);
            SetText(bonusLabel, "reward");
            GC::updateCoins(GC::getCoins() + GC::coinsToWinSuddenDeathMatch);
            HeaderMenuListener::RefreshHeader();
            break;
        }
        case Winner::AI:
            isPlayerWonMatch = false;
            // Without Continue the way on is the main menu button, which runs the same code and so
            // records the defeat.
            MatchEndFlow::Show(nextMatchButton, false);
            SetText(coinLabel, "0");
            SetText(bonusLabel, "match loss");
            break;
        case Winner::DRAW:
            // A draw counts as not won: nextMatchButtonClicked stores it like a defeat, and it
            // ends the series.
            isPlayerWonMatch = false;
            SetText(coinLabel, "0");
            SetText(bonusLabel, "match draw");
            break;
    }
    // The number is still the one of the match just played, so 8 with a win means the series has
    // been won. Only Continue is left then, which leads on to the prize, and the pointers are
    // cleared because their objects are gone.
    if (GC::suddenDeathMatchNumber == kSlots && isPlayerWonMatch) {
        Log::Debug("//////////////-condition true");
        GameObject::Destroy(mainmenuButton);
        GameObject::Destroy(restartButton);
        mainmenuButton = nullptr;
        restartButton = nullptr;
    }
    // Comes after the goals text has been made, so the score shown is the one of the match that
    // just ended.
    GameStatsScript::resetStatsData();
}

void TournamentPostMatchSummary::restartButtonClicked() {
    isRestartButtonClicked = true;
    // Replaces the listener of an earlier press, so one confirmation cannot charge the restart
    // price twice.
    if (restartHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(restartHandler_);
    restartHandler_ = AlertDialogManager::Ask(kRestartQuestion, true,
                                              [this] { AlertDialogConfirmButtonClicked(); },
                                              GC::coinsToRestartSuddenDeathMatch)
                          .handler;
}

void TournamentPostMatchSummary::AlertDialogConfirmButtonClicked() {
    if (restartHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(restartHandler_);
    restartHandler_ = 0;
    const int price = GC::coinsToRestartSuddenDeathMatch;
    // Too few coins opens the other dialog and charges nothing. neededCoins gets the missing part:
    // with a price of 100 and 30 coins held it would be 70.
    if (GC::getCoins() < price) {
        GC::neededCoins = price - GC::getCoins();
        auto& event = InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked;
        // Again at most one listener of this screen is registered, however often the user tries to
        // restart without enough coins.
        if (insufficientHandler_) event.RemoveListener(insufficientHandler_);
        insufficientHandler_ = event.AddListener([this] { insufficientDialogConfirmButtonClicked(); });
        AlertDialogManager::enableCloseButton = true;
        InsufficientAmountDialogListener::Open("InSufficient Coins");
        return;
    }
    Log::Debug("onclick Event recieved in button listener");
    GC::updateCoins(GC::getCoins() - price);
    if (isRestartButtonClicked) {
        // Marks the screen as left, so Continue or Main Menu can no longer record a result. The
        // number and the flag are not written on this path, so the same match is played again.
        left_ = true;
        GameObject::Destroy(gameObject());
        ControllerScript::LoadGamePlayScene();
    }
}

void TournamentPostMatchSummary::insufficientDialogConfirmButtonClicked() {
    Log::Debug("Event Count: " +
               std::to_string(InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.listenerCount()));
    // Only gives up the listener. Nothing is charged or restarted, so the user has to press
    // Restart again.
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(insufficientHandler_);
    }
    insufficientHandler_ = 0;
}

// Records the result and leaves; both Continue and Main Menu end up here. The guard matters
// because a second run would raise the match number again and skip an opponent.
void TournamentPostMatchSummary::nextMatchButtonClicked() {
    if (left_) return;  // the match or the series is already on its way
    left_ = true;
    Time::setTimeScale(1.0f);
    MenuManager::state = MenuState::SUDDEN_DEATH_MENU;
    if (!isPlayerWonMatch) {
        // The number stays at the match that was lost, so the series screen can still show how
        // many teams were beaten.
        GC::isSuddenMatchWinner = 0;
    } else {
        GC::isSuddenMatchWinner = 1;
        // Winning match 3 makes it 4, and winning match 8 makes it 9, the finished mark. The upper
        // bound keeps it from going past that.
        GC::suddenDeathMatchNumber = std::min(GC::suddenDeathMatchNumber + 1, kDone);
    }
    {
        Prefs::Transaction both;  // the flag and the number together
        Prefs::SetInt(GC::kIsSuddenMatchWinnerKey, GC::isSuddenMatchWinner);
        // The braces end the transaction here, before the flush, so the flush comes after both
        // values belong to the store.
        GC::saveSuddenDeathTournament();
    }
    Prefs::Flush();
    GameObject::Destroy(gameObject());
    // The eighth win ends the series with its prize in the victory scene.
    if (SuddenDeath::Complete() && isPlayerWonMatch && SceneManager::IsRegistered(kVictoryScene)) {
        ControllerScript::LoadVictoryMenuScene();
        return;
    }
    MatchScreens::LoadMainMenuScene();
}

// Quitting does not drop the result: a win left through Main Menu moves the series on just as
// Continue does.
void TournamentPostMatchSummary::QuitMatchButtonClicked() {
    Time::setTimeScale(1.0f);
    nextMatchButtonClicked();
}

void TournamentPostMatchSummary::OnDestroy() {
    // Both listeners hold a pointer to this screen and sit on events that outlive it, so each one
    // still registered is taken off here.
    if (restartHandler_) {
        AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(restartHandler_);
        Log::Debug("Removed From Listener");
    }
    restartHandler_ = 0;
    if (insufficientHandler_) {
        InsufficientAmountDialogListener::AlertDialogConfirmButtonClicked.RemoveListener(insufficientHandler_);
    }
    insufficientHandler_ = 0;
}

// ---- final dialog ---------------------------------------------------------------------------

void koFinalDialogueListener::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {700.0f, 420.0f});
    auto* self = root.AddComponent<koFinalDialogueListener>();
    self->label = MatchScreens::Label(panel, "Description", "", 30.0f, {0.0f, -110.0f}, {620.0f, 120.0f});
    self->label->wrap = true;
    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-60.0f, -230.0f}, {56.0f, 56.0f});
    MatchScreens::Image(coin, "coin")->raycastTarget = false;
    self->coinLabel = MatchScreens::Label(panel, "Coins", "0", 40.0f, {20.0f, -230.0f}, {120.0f, 56.0f});
    self->coinLabel->fontStyle = FontStyle::BOLD;
    self->coinLabel->color = kGold;
    MatchScreens::Button(panel, "Close", "button_grey", "MAIN MENU", {-150.0f, 30.0f},
                         [self] { self->closeButtonClicked(); })
        ->cancelButton = true;
    MatchScreens::Button(panel, "OK", "button_green", "OK", {150.0f, 30.0f},
                         [self] { self->okButtonClicked(); })
        ->defaultFocus = true;
}

void koFinalDialogueListener::Awake() {
    // This is only a first text; Start replaces it with the won or lost text once the stored
    // result has been read.
    if (label) label->SetText(descriptionText);
}

void koFinalDialogueListener::Start() {
    // The series' own stored flag says how it ended, not what memory last held.
    SuddenDeath::Load();
    // paid is set before the coins are added and keeps the prize to one payment per dialog. Only
    // the flag is tested, not the match number, so the dialog belongs after the end of a series.
    if (GC::isSuddenMatchWinner == 1 && !paid) {
        paid = true;
        SetText(label, kWonText);
        if (coinLabel) UICountingLabel::AddTo(coinLabel, GC::coinsToWinSuddenDeathTournament);
        GC::updateCoins(GC::getCoins() + GC::coinsToWinSuddenDeathTournament);
        HeaderMenuListener::RefreshHeader();
    } else if (!paid) {
        SetText(label, UiSuddenDeathTournamentScript::kLostText);
        SetText(coinLabel, "0");
    }
}

// Starts the series over and closes the dialog over whatever is beneath it; closeButtonClicked
// does the same and also loads the main menu scene.
void koFinalDialogueListener::okButtonClicked() {
    SuddenDeath::Reset();
    MenuManager::state = MenuState::MAIN_MENU;
    GameObject::Destroy(gameObject());
}

void koFinalDialogueListener::closeButtonClicked() {
    SuddenDeath::Reset();
    MenuManager::state = MenuState::MAIN_MENU;
    GameObject::Destroy(gameObject());
    MatchScreens::LoadMainMenuScene();
}

// The first two names are the ones the autopilot plan uses for its screens and its matchEnd, so
// they have to change together. The dialog is registered under its own path instead.
void RegisterSuddenDeathScreens() {
    MatchScreens::RegisterField("suddenDeath", UiSuddenDeathTournamentScript::Build);
    MatchScreens::RegisterField("matchendLeague", TournamentPostMatchSummary::Build);
    Resources::Register<ObjectTemplate>(
        koFinalDialogueListener::kPath, ObjectTemplate::Make("koFinalDialog", koFinalDialogueListener::Build));
}

void RegisterSuddenDeathAutopilotPlan() {
    // Drives the series unattended by screen and button name. The summary's Next is hidden after a
    // defeat, which is why MainMenu is listed after it.
    Autopilot::RegisterPlan("suddendeath", [] {
        AutopilotPlan plan;
        plan.mode = "SUDDEN_DEATH";
        // Later entries are the screens that open over earlier ones.
        plan.toMatch = AutopilotPlan::ThenSetUp({
            {"welcomeMenu", "Play"},
            {"mainMenu", "SuddenDeath"},
            {"suddenDeath", "Next"},
            // A series that is over: a new one.
            {"alertMenu", "OK"},
            {"PlayerCelebrationMenu", "Back"},
            {"koFinalDialog", "OK"},
        });
        // A won match goes on; a lost one has only the way back to the series.
        plan.inMatch = {{"CollectCoins", "Collect"},
                        {"matchendLeague", "Next"},
                        {"matchendLeague", "MainMenu"}};
        plan.matchEnd = "matchendLeague";
        plan.leave = {{"PlayerCelebrationMenu", "Back"},
                      {"koFinalDialog", "OK"},
                      {"suddenDeath", "Back"}};
        plan.moreMatches = [] {
            // The series ends with a defeat or with its eighth win.
            return GameConstants::isSuddenMatchWinner == 1 && !SuddenDeath::Complete();
        };
        // Reads the progress at the time of the report. After two wins and a defeat in match 3 it
        // gives match_number 3, knocked_out 2, last_won false and finished true.
        plan.report = [](nlohmann::ordered_json& report) {
            report["suddendeath"] = {
                {"match_number", GameConstants::suddenDeathMatchNumber},
                {"knocked_out", GameConstants::suddenDeathMatchNumber - 1},
                {"last_won", GameConstants::isSuddenMatchWinner == 1},
                {"finished", SuddenDeath::Complete() || GameConstants::isSuddenMatchWinner == 0},
            };
        };
        return plan;
    });
}

}  // namespace tl
