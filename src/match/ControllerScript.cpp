#include "match/ControllerScript.h"

#include <utility>

#include "ads/Advertising.h"
#include "audio/SoundEffectManager.h"
#include "economy/GameConstants.h"
#include "match/GameModeManager.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MainMenuListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl {

namespace {

using GameMode = GameModeManager::GameMode;

struct OpponentStrength {
    float speed;
    float defence;
    float attack;
};

// Opponent strength by the user's lifetime wins, 0..18. It is deliberately not monotonic
// (speed drops back at 15 and 18 wins) to give the user a breather now and then.
constexpr std::array<OpponentStrength, 19> kStrengthByWins = {{
    {10, 60, 55},  // 0
    {15, 62, 57},  // 1
    {20, 55, 58},  // 2
    {25, 58, 59},  // 3
    {30, 60, 60},  // 4
    {35, 63, 52},  // 5
    {40, 65, 62},  // 6
    {45, 64, 70},  // 7
    {50, 65, 63},  // 8
    {55, 68, 65},  // 9
    {50, 70, 67},  // 10
    {55, 72, 68},  // 11
    {55, 74, 70},  // 12
    {58, 74, 72},  // 13
    {60, 74, 73},  // 14
    {40, 74, 70},  // 15
    {40, 74, 75},  // 16
    {50, 74, 77},  // 17
    {25, 74, 78},  // 18
}};
constexpr OpponentStrength kVeteranStrength = {50, 80, 80};  // any other win count

// World Cup and knockout-stage games never put the user up against themselves.
constexpr int kWorldCupStandIn = 18;  // "France"
constexpr int kMapStandIn = 31;       // the map mode has no table anyway

void setPrefAndFlush(std::string_view key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Flush();
}

bool isValidGamePlayTime(int factor) {
    return factor >= ControllerScript::kMinGamePlayTime &&
           factor <= ControllerScript::kMaxGamePlayTime;
}

}  // namespace

// ---- Team catalogue ----------------------------------------------------------------------

std::string ControllerScript::displayName(std::string_view team) {
    static constexpr std::pair<std::string_view, std::string_view> kSpelt[] = {
        {"Austrailia", "Australia"},
        {"Newzealand", "New Zealand"},
        {"PNG", "Papua New Guinea"},
        {"Dominican", "Dominican Republic"},
    };
    for (const auto& [key, shown] : kSpelt) {
        if (team == key) return std::string(shown);
    }
    return std::string(team);
}

std::vector<std::string> ControllerScript::getArrayOfLeagueTeams() {
    return {LeagueTeams.begin(), LeagueTeams.end()};
}

std::string ControllerScript::getTeamNameInt(int TeamNumber) {
    setDifficultyLevel();

    const GameMode mode = GameModeManager::mode;
    if (TeamNumber == team1) {
        switch (mode) {
            case GameMode::QUICK_MATCH:
            case GameMode::PENALTY: {
                const int teams = static_cast<int>(getArrayOfTopInternationalTeams.size());
                do {
                    TeamNumber = Random::Range(0, teams);
                } while (TeamNumber == team1);
                break;
            }
            case GameMode::WORLDCUP:
            case GameMode::QUARTERFINAL:
                TeamNumber = kWorldCupStandIn;
                break;
            case GameMode::MAP:
                TeamNumber = kMapStandIn;
                break;
            default:
                break;
        }
    }

    std::string_view name;
    switch (mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL:
        case GameMode::PENALTY:
            if (TeamNumber < 0 ||
                TeamNumber >= static_cast<int>(getArrayOfTopInternationalTeams.size())) {
                Log::Warning("ControllerScript: no team number " + std::to_string(TeamNumber) +
                             " in the international list");
                return {};
            }
            name = getArrayOfTopInternationalTeams[TeamNumber];
            break;
        case GameMode::LEAGUE:
            if (TeamNumber < 0 || TeamNumber >= static_cast<int>(LeagueTeams.size())) {
                Log::Warning("ControllerScript: no team number " + std::to_string(TeamNumber) +
                             " in the league");
                return {};
            }
            name = LeagueTeams[TeamNumber];
            break;
        default:
            return {};  // this mode has no team table
    }
    team2Name = std::string(name);
    return team2Name;
}

int ControllerScript::drawQuickMatchOpponent() {
    // Number 0 is team1's, which getTeamNameInt would swap for a draw that can land on the
    // user's own name: the draw starts at 1 and compares names.
    const int teams = static_cast<int>(getArrayOfTopInternationalTeams.size());
    int opponent = Random::Range(1, teams);
    while (getArrayOfTopInternationalTeams[opponent] == team1Name) {
        Log::Debug("matched");
        opponent = Random::Range(1, teams);
    }
    setDifficultyLevel();
    team2 = opponent;
    team2Name = std::string(getArrayOfTopInternationalTeams[opponent]);
    MainMenuListener::randomOpponent = opponent;  // the versus screen's roulette stops here
    return opponent;
}

void ControllerScript::setDifficultyLevel() {
    const int wins = GameConstants::totalNumberOfMatchesWon();
    const OpponentStrength& s = wins >= 0 && wins < static_cast<int>(kStrengthByWins.size())
                                    ? kStrengthByWins[wins]
                                    : kVeteranStrength;
    GameConstants::ENEMY_SPEED_VALUE = s.speed;
    GameConstants::ENEMY_DEFENCE_VALUE = s.defence;
    GameConstants::ENEMY_ATTACK_VALUE = s.attack;
}

// ---- Persisted preferences ---------------------------------------------------------------

bool ControllerScript::isSoundOn() {
    return Prefs::GetInt(GameConstants::kSoundEnabledKey, GameConstants::kDefaultSoundEnabled) == 1;
}

void ControllerScript::toggleSoundOnOff(bool on) {
    setPrefAndFlush(GameConstants::kSoundEnabledKey, on ? 1 : 0);
    // The menu music follows the setting at once.
    SoundEffectManager* sfx = SoundEffectManager::mInstance;
    if (!sfx) return;
    if (on) {
        sfx->playMenuBackgroundSound();
    } else {
        // Off is silence: no loop of any kind plays on.
        sfx->stopMenuBackgroundSound();
        sfx->stopMatchSounds();
    }
}

bool ControllerScript::isPlayingFirstTime() {
    return Prefs::GetInt(GameConstants::kFirstMatchKey, 0) == 1;
}
void ControllerScript::playedFirstTime() {
    setPrefAndFlush(GameConstants::kFirstMatchKey, 1);
}

bool ControllerScript::isClickedFirstTime() {
    return Prefs::GetInt(GameConstants::kFirstClickKey, 0) == 1;
}
void ControllerScript::clickedFirstTime() {
    setPrefAndFlush(GameConstants::kFirstClickKey, 1);
}

bool ControllerScript::hasUserRatedApp() {
    return Prefs::GetInt(GameConstants::kIsAppRateKey, 0) == 1;
}
void ControllerScript::userHasRatedApp() {
    setPrefAndFlush(GameConstants::kIsAppRateKey, 1);
}

int ControllerScript::totalNumberOfMatchesWon() {
    return Prefs::GetInt(GameConstants::kMatchedWonKey, 0);
}
void ControllerScript::recordAMatchWon() {
    setPrefAndFlush(GameConstants::kMatchedWonKey, totalNumberOfMatchesWon() + 1);
}

int ControllerScript::getGamePlayTimeFactor() {
    const int factor = Prefs::GetInt(GameConstants::kGamePlayTimeCounterKey,
                                     GameConstants::kDefaultGamePlayTimeCounter);
    // The clock divides by this setting; a damaged value must not break the match.
    return isValidGamePlayTime(factor) ? factor : GameConstants::kDefaultGamePlayTimeCounter;
}

void ControllerScript::setGamePlayTimeFactor(int factor) {
    if (!isValidGamePlayTime(factor)) {
        Log::Warning("ControllerScript: match length " + std::to_string(factor) +
                     " is not 1..6; keeping " + std::to_string(getGamePlayTimeFactor()));
        return;
    }
    setPrefAndFlush(GameConstants::kGamePlayTimeCounterKey, factor);
}

void ControllerScript::increaseGamePlayTime() {
    const int factor = getGamePlayTimeFactor();
    setGamePlayTimeFactor(factor == kMaxGamePlayTime ? kMinGamePlayTime : factor + 1);
}

void ControllerScript::decreaseGamePlayTime() {
    const int factor = getGamePlayTimeFactor();
    setGamePlayTimeFactor(factor == kMinGamePlayTime ? kMaxGamePlayTime : factor - 1);
}

// ---- Scenes ------------------------------------------------------------------------------

void ControllerScript::loadSceneBehindLoadingScreen(std::string_view scene) {
    // A scene this build does not have changes nothing: no overlay that no load would
    // take down again, the time scale as it was. SceneManager says so in its one line.
    if (!SceneManager::IsRegistered(scene)) {
        SceneManager::LoadScene(scene);
        return;
    }
    // A paused match (time scale 0) must be able to leave through a scene load.
    Time::setTimeScale(1.0f);
    // The loading screen is optional: without it the scene still loads.
    if (auto loading = InstantiateMenuManager::Template("loadingMenu")) {
        GameObject::Instantiate(*loading);
    }
    SceneManager::LoadScene(scene);
}

void ControllerScript::LoadGamePlayScene() {
    loadSceneBehindLoadingScreen("Football_Match");
}
void ControllerScript::LoadPenaltyScene() {
    loadSceneBehindLoadingScreen("PenaltyScene");
}
void ControllerScript::LoadMainMenuScene() {
    loadSceneBehindLoadingScreen("MainMenuScene");
}
void ControllerScript::LoadLevelMenuScene() {
    loadSceneBehindLoadingScreen("MapScene");
}
void ControllerScript::LoadVictoryMenuScene() {
    loadSceneBehindLoadingScreen("Victory Scene");
}
void ControllerScript::LoadEntranceScene() {
    loadSceneBehindLoadingScreen("EntranceScene");
}
void ControllerScript::LoadNewMatchScene() {
    // The walk-out shows its banner instead of the advertising layer's full-screen
    // "playing" turn (see EntranceSceneManager).
    if (GameModeManager::mode != GameModeManager::GameMode::PENALTY &&
        SceneManager::IsRegistered("EntranceScene")) {
        LoadEntranceScene();
        return;
    }
    Advertising::Ask("OnPlaying");
    if (GameModeManager::mode == GameModeManager::GameMode::PENALTY) {
        LoadPenaltyScene();
    } else {
        LoadGamePlayScene();
    }
}

void ControllerScript::LoadTrainingScene() {
    loadSceneBehindLoadingScreen("Training_Match");
}

void ControllerScript::displayTutorial() {
    team2 = 1;
    GameModeManager::mode = GameMode::TUTORIAL;
    LoadGamePlayScene();
}

}  // namespace tl
