// CoreLevels: the level table and the objective check of a career match.
#include "competitions/CoreLevels.h"

#include <string>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "match/FootballMatchScene.h"
#include "match/GameModeManager.h"
#include "match/GameStatsScript.h"
#include "match/ScorerTimeHUD.h"
#include "menus/AlertDialogManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace tl {
namespace {

using GameMode = GameModeManager::GameMode;
using Level = LevelManager::Level;

// Level n (n >= 2) starts with the user n - 1 goals behind and is won by n goals; a few
// start later in the match. Levels 11 and 12 (Asia and Europe have twelve) go on the same.
Level Make(int goal, float clock, const char* statement) {
    // The opponents start one goal short of the target, so reaching it always wins by one: Make(3,
    // 100.0f, ...) starts 0-2 with the clock at 100 and asks for three goals, which makes it 3-2.
    return Level(clock, 0, goal - 1, true, goal, 0, statement, "TimeLapse", false);
}

float ClockNow() {
    return ScorerTimeHUD::share ? ScorerTimeHUD::share->timeMatch : 0.0f;
}

std::array<Level, CoreLevels::kLevelSlots> Table() {
    // The index is the level number itself, so an entry's place matters; the extra first entry
    // keeps level 1 at index 1.
    return {
        Make(1, 0.0f, "Score 1 goal"),     // slot 0 repeats level 1
        Make(1, 0.0f, "Score 1 goal"),     Make(2, 10.0f, "Score 2 goals"),
        Make(3, 100.0f, "Score 3 goals"),  Make(4, 0.0f, "Score 4 goals"),
        Make(5, 0.0f, "Score 5 goals"),    Make(6, 0.0f, "Score 6 goal"),
        Make(7, 0.0f, "Score 7 goals"),    Make(8, 0.0f, "Score 8 goals"),
        Make(9, 200.0f, "Score 9 goals"),  Make(10, 0.0f, "Score 10 goals"),
        Make(11, 0.0f, "Score 11 goals"),  Make(12, 0.0f, "Score 12 goals"),
    };
}

}  // namespace

// The object outlives scene loads, so the counters and the level table's flags are still there for
// the screens after the match.
CoreLevels* CoreLevels::Ensure() {
    if (instance) return instance;
    GameObject* go = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<CoreLevels>();
}

// Switching off touches only an existing manager; it never creates one just to disable it.
void CoreLevels::SetActiveForCareer(bool career) {
    if (career) {
        Ensure()->setEnabled(true);
    } else if (instance) {
        instance->setEnabled(false);
    }
}

// Overwrites every entry, including the levelUnlocked and isHalf marks that play has set.
void CoreLevels::SetLevelValues() {
    levelsArray = Table();
}

// Returns a copy from a freshly built table, so its values are the defined ones whatever play has
// written into levelsArray.
std::optional<Level> CoreLevels::Definition(int n) {
    if (n < 0 || n >= kLevelSlots) return std::nullopt;
    return Table()[static_cast<size_t>(n)];
}

// The pointer leads into the shared table: a write through it, such as LevelWon's, stays until
// ClearAttempt or SetLevelValues undoes it. Numbers outside the table give nullptr.
Level* CoreLevels::LevelAt(int n) {
    if (n < 0 || n >= kLevelSlots) return nullptr;
    // The table is built before its first use wherever that comes from.
    if (levelsArray[1].statement.empty()) SetLevelValues();
    return &levelsArray[static_cast<size_t>(n)];
}

std::string CoreLevels::InstructionFor(int n) {
    const Level* level = LevelAt(n);
    return "Level " + std::to_string(n) + " :- [ " + (level ? level->statement : "") + " ]";
}

void CoreLevels::Awake() {
    if (instance && instance != this) {
        // One level manager for the whole run.
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    SetLevelValues();
}

void CoreLevels::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (alertHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(alertHandler_);
    alertHandler_ = 0;
    // A duplicate destroyed by Awake never became the instance and must leave the first one's
    // pointer alone.
    if (instance == this) instance = nullptr;
}

void CoreLevels::ClearAttempt() {
    goals = 0;
    passPerGoals = 0;
    totalPassInMatch = 0;
    timeMatch = 0.0f;
    shouldStartCheckingUpdate = false;
    checkForChallangeComplete = false;
    // An end call still pending from the previous attempt would otherwise finish the new match
    // early.
    if (endCall_) CancelInvoke(endCall_);
    endCall_ = 0;
    if (Level* level = LevelAt(ControllerScript::team2)) {
        level->levelUnlocked = false;
        // LevelAt has accepted the same number by the same range check, so Definition holds a
        // value here. It restores isHalf, which LevelWon sets to 2.
        level->isHalf = Definition(ControllerScript::team2)->isHalf;
    }
}

void CoreLevels::resetValues() {
    ClearAttempt();
    // Without the WORLDMAP mode, FixedUpdate no longer treats a running match as a career match.
    GameModeManager::mode = GameMode::NONE;
}

void CoreLevels::resetValuesForREstartingMatch() {
    ClearAttempt();
}

void CoreLevels::restartMatch() {
    Time::setTimeScale(1.0f);
    // The same level again, so the mode stays the career's.
    resetValuesForREstartingMatch();
    ControllerScript::LoadGamePlayScene();
    if (alertHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(alertHandler_);
    alertHandler_ = 0;
}

void CoreLevels::gameEndController() {
    if (endCall_) CancelInvoke(endCall_);
    endCall_ = 0;
    CoreGame* core = CoreGame::inGame;
    // A match that reached its own end in the meantime is not ended twice.
    if (!core || !core->shouldDisplaySummary) return;
    // The flag is taken down before finishing, so a second call returns at the check above. The
    // end clock is also stored first, so whatever gamefinished sets off finds it filled in.
    core->shouldDisplaySummary = false;
    lastAttempt.endClock = ClockNow();
    core->gamefinished();
}

void CoreLevels::AlertDialogConfirmButtonClicked() {
    if (alertHandler_) AlertDialogManager::AlertDialogConfirmButtonClicked.RemoveListener(alertHandler_);
    alertHandler_ = 0;
    GameConstants::SuddenDeathQuitAndResetStaticVariables();
    if (GameObject* body = AlertBody.get()) GameObject::Destroy(body);
    AlertBody.reset();
}

// ---- every physics step ---------------------------------------------------------------------

void CoreLevels::FixedUpdate() {
    CoreGame* core = CoreGame::inGame;
    const bool careerMatch = GameModeManager::mode == GameMode::WORLDMAP && core &&
                             SceneManager::GetActiveSceneName() == FootballMatchScene::kName;
    if (!careerMatch) {
        // Only a career match is checked; whatever was counted stays for its end screens.
        shouldStartCheckingUpdate = false;
        checkForChallangeComplete = false;
        match_.reset();
        return;
    }
    // A new attempt is recognised by a different controller object. Leaving the career match
    // resets match_, so the next one counts as new in either case.
    if (match_.get() != core) {
        // A new career match (a restarted level too): its attempt starts from nothing.
        ClearAttempt();
        lastAttempt = CareerAttempt{};
        lastAttempt.region = GameConstants::selectedContinent;
        lastAttempt.level = ControllerScript::team2;
        lastAttempt.startClock = ClockNow();
        lastAttempt.startScore[0] = core->score_local;
        lastAttempt.startScore[1] = core->score_visiting;
        match_ = core;
        shouldStartCheckingUpdate = true;
        checkForChallangeComplete = true;
    }
    // Once switched off, by a lost objective or an unknown level or type, checking stays off until
    // the next attempt.
    if (!checkForChallangeComplete) return;
    Level* level = LevelAt(ControllerScript::team2);
    if (!level) {
        Log::WarningOnce("CoreLevels.level", "CoreLevels: no career level " +
                                                 std::to_string(ControllerScript::team2));
        checkForChallangeComplete = false;
        return;
    }
    // A met objective is not examined again, so LevelWon runs once and its delayed end is not
    // pushed back on every step.
    if (level->levelUnlocked) return;
    CheckObjective(*level);
}

// Marks the win at once but ends the match only after endDelay, so metClock and endClock can
// differ. The level's flag goes up first, which stops further checks during the wait.
void CoreLevels::LevelWon(Level& level, float endDelay) {
    level.levelUnlocked = true;
    level.isHalf = 2;
    GameConstants::matchWin = true;
    lastAttempt.met = true;
    lastAttempt.metClock = ClockNow();
    if (CoreGame* core = CoreGame::inGame) core->gameOver = true;
    if (endCall_) CancelInvoke(endCall_);
    endCall_ = Invoke(endDelay, [this] { gameEndController(); });
}

void CoreLevels::CheckObjective(Level& level) {
    const CoreGame* core = CoreGame::inGame;
    const int own = core ? core->score_local : 0;
    const int other = core ? core->score_visiting : 0;
    const bool fullTime = timeMatch >= 5400.0f;
    const std::string& type = level.challengeType;
    if (type == "TimeLapse") {
        // Both time comparisons are strict, so at exactly kLevelTimeOut nothing is decided. For
        // level 3, a third goal before the limit wins, while two goals once the limit has passed
        // lose.
        if (goals >= level.matchGoal && timeMatch < kLevelTimeOut) {
            LevelWon(level, kWonEndDelay);
        } else if (goals < level.matchGoal && timeMatch > kLevelTimeOut) {
            GameConstants::matchWin = false;
            // Makes the loss final: a goal scored later in this match cannot turn it into a win.
            checkForChallangeComplete = false;
            if (!alertHandler_) {
                alertHandler_ = AlertDialogManager::AlertDialogConfirmButtonClicked.AddListener(
                    [this] { AlertDialogConfirmButtonClicked(); });
            }
        }
    } else if (type == "PASS") {
        // The pass count alone is not enough; the controller must also report a goal by the user's
        // team in the same step.
        if (passPerGoals >= level.matchGoal && core && core->scoredbylocal) {
            LevelWon(level, kPassEndDelay);
        }
    } else if (type == "ATTACK" || type == "PLAYERS" || type == "WOMEN") {
        // Needs a real lead at full time: 1-1 fails here but is enough for DEFEND below. Only the
        // level's flag is set, with no early end scheduled.
        if (own > other && fullTime) level.levelUnlocked = true;
    } else if (type == "DEFEND") {
        if (own >= other && fullTime) level.levelUnlocked = true;
    } else if (type == "BOMB") {
        // The ninth death meets the objective at once, whatever the score or clock; otherwise the
        // DEFEND rule applies.
        if (GameStatsScript::totalOpponentDeaths == 9 || (own >= other && fullTime)) {
            level.levelUnlocked = true;
        }
    } else {
        // An unknown type can never be met, so checking stops for the rest of the match.
        checkForChallangeComplete = false;
    }
}

}  // namespace tl
